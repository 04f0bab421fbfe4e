/*
 * Opens one connection per session, sets the role, the language settings and the current company
 * in that order, and then prepares the report query once. `companies` opens its own short-lived
 * query. `statement`, `eachLine` and `statementRowCount` each rebind and reopen the same report
 * query through `bindStatement`, so calls on one session must not overlap. `display` turns each
 * field into the text shown for it: empty for NULL, day/month/year for dates, and the engine's
 * string otherwise.
 */
#include "host/erpdb/ErpStatement.h"

#include "host/erpdb/ErpDatabase.h"
#include "host/erpdb/ErpSql.h"
#include "plugin/reports/U_RExtratoContaCorrenteFlexSql.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <atomic>

namespace erpdb {

namespace {

QString uniqueDatabaseName()
{
    // The atomic counter gives each session in the process its own connection name, such as
    // ERPDB_STATEMENT_1 and then ERPDB_STATEMENT_2, even when sessions are created from several
    // threads.
    static std::atomic<int> counter{0};
    return QStringLiteral("ERPDB_STATEMENT_%1").arg(++counter);
}

QString display(const db::Field& f)
{
    if (f.isNull())
        return QString();
    // Date and DateTime fields both print as dd/MM/yyyy, so the time part of a DateTime is
    // dropped.
    if (f.dataType() == db::FieldType::Date || f.dataType() == db::FieldType::DateTime)
        return f.asDateTime().toString(QStringLiteral("dd/MM/yyyy"));
    return f.asString();
}

} // namespace

StatementSession::StatementSession(const QString& folder, const QString& user, const QString& password,
                                   const QString& rolePassword, double company)
    : database_(std::make_unique<db::Database>(uniqueDatabaseName()))
{
    // The role password is checked before the connection opens, so a bad one throws without
    // logging on.
    const QString role = quotedPassword(rolePassword, "role");
    database_->setDriverName(QStringLiteral("ORACLE"));
    database_->setParams({QStringLiteral("SERVER NAME=") + folder, QStringLiteral("USER NAME=") + user,
                          QStringLiteral("PASSWORD=") + password});
    database_->open();
    execute(*database_, QStringLiteral("SET ROLE %1 IDENTIFIED BY %2").arg(QLatin1String(kRoleName), role));
    execute(*database_, QStringLiteral("BEGIN KELBO.SET_NLS_PARAMETERS; END;"));
    // The company is bound as a double, the same type as the `StatementParams` codes.
    execute(*database_, QStringLiteral("BEGIN KELBO.PKG_KELBO.SET_EMPRESA(:empresa); END;"), {company});
    // The report query is prepared only after the session setup, and every later call reuses it.
    relatorio_ = std::make_unique<db::Query>(*database_);
    relatorio_->setSql(U_RExtratoContaCorrenteFlexSql::Q_Relatorio);
}

StatementSession::~StatementSession()
{
    // The query is released before the connection closes, because the query refers to that
    // connection.
    relatorio_.reset();
    database_->close();
}

db::Database& StatementSession::database() { return *database_; }

std::vector<QStringList> StatementSession::companies()
{
    db::Query q(*database_);
    q.setSql(U_RExtratoContaCorrenteFlexSql::Q_Empresa);
    q.open();
    std::vector<QStringList> out;
    for (q.first(); !q.eof(); q.next())
        out.push_back({display(q.fieldByName(QStringLiteral("codigo_empresa"))),
                       display(q.fieldByName(QStringLiteral("razao_social")))});
    return out;
}

void bindStatement(db::Query& q, const StatementParams& p)
{
    // Closing first releases the previous result set, so the parameters can be rebound for the
    // next open.
    q.close();
    q.paramByName(QStringLiteral("CODIGO_EMPRESA")).setFloat(p.codigoEmpresa);
    q.paramByName(QStringLiteral("CODIGO_REPRESENTANTE")).setFloat(p.codigoRepresentante);
    q.paramByName(QStringLiteral("CODIGO_CLIENTE")).setFloat(p.codigoCliente);
    q.paramByName(QStringLiteral("DATA_INICIAL")).setDate(p.dataInicial);
    q.paramByName(QStringLiteral("DATA_FINAL")).setDate(p.dataFinal);
    // The flag is bound as the integer 1 or 0.
    q.paramByName(QStringLiteral("exibirSaldoZero")).setInteger(p.exibirSaldoZero ? 1 : 0);
}

StatementResult StatementSession::statement(const StatementParams& p)
{
    bindStatement(*relatorio_, p);
    db::Query& q = *relatorio_;
    q.open();
    StatementResult r;
    r.columns = q.fieldNames();
    for (q.first(); !q.eof(); q.next()) {
        QStringList texts;
        QVariantList values;
        for (int i = 0; i < q.fieldCount(); ++i) {
            texts << display(q.field(i));
            // `values` runs parallel to `rows`, so index k in one is the same record in the other.
            values << q.field(i).value();
        }
        r.rows.push_back(std::move(texts));
        r.values.push_back(std::move(values));
    }
    return r;
}

int StatementSession::eachLine(const StatementParams& p, const std::function<void(const QStringList&)>& line)
{
    bindStatement(*relatorio_, p);
    db::Query& q = *relatorio_;
    q.open();
    // The header reaches the callback before any row, even when the result is empty.
    line(q.fieldNames());
    int n = 0;
    // One list is reused for every row, so a callback that keeps a row must copy it.
    QStringList texts;
    // `n` advances in the loop's step, so it ends at the number of rows passed to `line`.
    for (q.first(); !q.eof(); q.next(), ++n) {
        texts.clear();
        for (int i = 0; i < q.fieldCount(); ++i)
            texts << display(q.field(i));
        line(texts);
    }
    return n;
}

int StatementSession::statementRowCount(const StatementParams& p)
{
    bindStatement(*relatorio_, p);
    db::Query& q = *relatorio_;
    q.open();
    int n = 0;
    // Rows are only stepped through and counted, never formatted.
    for (q.first(); !q.eof(); q.next())
        ++n;
    return n;
}

} // namespace erpdb
