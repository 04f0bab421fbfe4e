#pragma once
// Small helpers over the database engine for the scripts that build the ERP database:
// one-off statements, prepared inserts run many times, and a transaction that rolls back
// unless committed.
//
//   erpdb::Transaction tx(admin);
//   erpdb::Statement ins(admin, "INSERT INTO KELBO_FIN.CLIENTE (CODIGO_CLIENTE, NOME_FANTAZIA) VALUES (:C, :N)");
//   ins.run({1, "MERCADO"});          // values in the order the parameters first occur
//   tx.commit();

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <memory>

namespace db {
class Database;
class Query;
}

namespace erpdb {

// Creates an empty server folder (catalogue and schema files).
void createServerFolder(const QString& folder);

// A password as it travels inside CREATE USER / CREATE ROLE / SET ROLE: a quoted identifier.
// Refuses (std::invalid_argument naming `what`) an empty one, one over 128 characters, and one
// holding a double quote or a control character, which could end the quote.
QString quotedPassword(const QString& password, const char* what);

// Runs one statement; values bind to the distinct parameter names in order of first occurrence.
void execute(db::Database& database, const QString& sql, const QVariantList& values = {});

class Statement {
public:
    Statement(db::Database& database, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    void run(const QVariantList& values);

private:
    std::unique_ptr<db::Query> query_;
};

class Transaction {
public:
    explicit Transaction(db::Database& database);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    db::Database& database_;
    bool open_ = false;
};

} // namespace erpdb
