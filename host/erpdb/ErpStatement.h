#pragma once
// Runs the VEN107 statement texts on an ERP database the way the module runs them: a logon with
// user name and password, the application role, the language settings and the current company,
// then the company list and the statement bound by name. Used by the main job, the tests of the
// statement texts and the benchmark.
//
//   erpdb::StatementSession s(folder, "DEMO", demoPassword, rolePassword, 1);
//   erpdb::StatementParams p; p.dataInicial = ...; p.dataFinal = ...;
//   erpdb::StatementResult r = s.statement(p);      // r.rows: display texts, 23 columns

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

namespace db {
class Database;
class Query;
}

namespace erpdb {

struct StatementParams {
    double codigoEmpresa = 0;        // 0: every company
    double codigoRepresentante = 0;  // 0: every sales agent
    double codigoCliente = 0;        // 0: every client
    QDate dataInicial;
    QDate dataFinal;
    bool exibirSaldoZero = false;
};

struct StatementResult {
    QStringList columns;
    std::vector<QStringList> rows;        // display texts
    std::vector<QVariantList> values;     // the values as the engine gives them
};

// Closes q (Q_Relatorio) and binds its parameters by name, as the statement form binds them.
void bindStatement(db::Query& q, const StatementParams& p);

class StatementSession {
public:
    // Logs on to the server folder and prepares the connection as the module's connect handler
    // does: SET ROLE KELBO_USER, KELBO.SET_NLS_PARAMETERS, KELBO.PKG_KELBO.SET_EMPRESA(company).
    StatementSession(const QString& folder, const QString& user, const QString& password,
                     const QString& rolePassword, double company);
    ~StatementSession();
    StatementSession(const StatementSession&) = delete;
    StatementSession& operator=(const StatementSession&) = delete;

    db::Database& database();

    // Q_Empresa: rows of (codigo_empresa, razao_social).
    std::vector<QStringList> companies();
    // Q_Relatorio bound by name; the same query object serves every call (closed and reopened).
    StatementResult statement(const StatementParams& p);
    // Q_Relatorio row by row as it is read: `line` gets the column names, then each row's display
    // texts; nothing is kept. Gives the row count.
    int eachLine(const StatementParams& p, const std::function<void(const QStringList&)>& line);
    // Only opens Q_Relatorio and walks its rows; gives the row count (the benchmark's path).
    int statementRowCount(const StatementParams& p);

private:
    std::unique_ptr<db::Database> database_;
    std::unique_ptr<db::Query> relatorio_;
};

} // namespace erpdb
