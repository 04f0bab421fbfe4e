#pragma once
// A fresh ERP database in a temporary folder for one test: schema and routines, the role
// KELBO_USER and one user, each with a random password, and helpers to insert rows.

#include "host/erpdb/ErpDatabase.h"

#include <QDate>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include <initializer_list>
#include <memory>

namespace db {
class Database;
}

namespace erpdbtest {

QString randomPassword();

class ErpFixture {
public:
    // `companies`: what the user may see.
    explicit ErpFixture(const QString& user = QStringLiteral("TESTE"), const QList<int>& companies = {});
    ~ErpFixture();

    const QString& folder() const { return folder_; }
    const QString& user() const { return user_; }
    const QString& password() const { return password_; }
    const QString& rolePassword() const { return rolePassword_; }
    db::Database& admin() { return *admin_; }

    // INSERT INTO table (columns) VALUES (...) once per row.
    void insert(const QString& table, const QStringList& columns,
                std::initializer_list<QVariantList> rows);

private:
    QTemporaryDir dir_;
    QString folder_;
    QString user_;
    QString password_;
    QString rolePassword_;
    std::unique_ptr<db::Database> admin_;
};

// A null value of a column for insert rows.
inline QVariant null() { return QVariant(); }

} // namespace erpdbtest
