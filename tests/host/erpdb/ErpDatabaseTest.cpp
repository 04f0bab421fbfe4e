// The ERP database itself: its tables, its routines as the module calls them, its users and the
// demo data generator.

#include "tests/host/erpdb/ErpFixture.h"

#include "host/erpdb/ErpDatabase.h"
#include "host/erpdb/ErpSql.h"
#include "host/erpdb/ErpStatement.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using erpdbtest::ErpFixture;
using erpdbtest::null;

namespace {

// Binds the values by position, index 0 first, opens the statement and gives the first column of
// the first row, or an invalid QVariant when there is no row.
QVariant scalar(db::Database& d, const QStringList& sql, const QVariantList& values = {})
{
    db::Query q(d);
    q.setSql(sql);
    for (int i = 0; i < values.size(); ++i)
        q.binding(i).setValue(values[i]);
    q.open();
    return q.eof() ? QVariant() : q.field(0).value();
}

// The table name is joined into the text as it is, so it takes only the fixed names the tests
// pass.
int count(db::Database& d, const QString& table)
{
    return scalar(d, {QStringLiteral("SELECT COUNT(*) FROM ") + table}).toInt();
}

// Like scalar, with the same positional bindings, but for statements that return no rows.
void run(db::Database& d, const QStringList& sql, const QVariantList& values = {})
{
    db::Query q(d);
    q.setSql(sql);
    for (int i = 0; i < values.size(); ++i)
        q.binding(i).setValue(values[i]);
    q.execSQL();
}

} // namespace

TEST(ErpSchema, HoldsEveryTableAndColumnTheModuleReads)
{
    ErpFixture f;
    const std::pair<const char*, const char*> tables[] = {
        {"kelbo.kelbo_session", "name, c_value, n_value"},
        {"KELBO_FIS.INCONSISTENCIA_CONTABILIZACAO", "CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO"},
        {"KELBO_FIS.EMPRESA", "CODIGO_EMPRESA, RAZAO_SOCIAL, LOGOTIPO"},
        {"KELBO_FIN.REPRESENTANTE", "CODIGO_REPRESENTANTE, NOME_FANTASIA, RAZAO_SOCIAL"},
        {"KELBO_FIN.CLIENTE", "CODIGO_CLIENTE, NOME_FANTAZIA, RAZAO_SOCIAL"},
        {"KELBO_FIN.CLIENTE_REPRESENTANTE", "CODIGO_CLIENTE, CODIGO_REPRESENTANTE"},
        {"KELBO_VEN.CONTA_CORRENTE_FLEX",
         "SEQUENCIAL_PEDIDO, SEQUENCIAL_ITEM_PEDIDO, CODIGO_REPRESENTANTE, DATA_EMISSAO_PEDIDO, "
         "VALOR_UNITARIO_TABELA, VALOR_UNITARIO_VENDIDO, VALOR_ITEM_TABELA, VALOR_ITEM_VENDIDO, SALDO_FLEX, SITUACAO"},
        {"KELBO_VEN.PEDIDO", "SEQUENCIAL_PEDIDO, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, CODIGO_EMPRESA"},
        {"KELBO_VEN.ITEM_PEDIDO",
         "SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, EXPEDIDO, QUANTIDADE, QUANTIDADE_PESO, QUANTIDADE_EXPEDIDO, "
         "TIPO_UNIDADE_MEDIDA, PESO_MEDIO_ESTOQUE"},
        {"KELBO_VEN.PRODUTO", "SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, PESO_LIQUIDO"},
        {"KELBO_VEN.BOLETIM_OCORRENCIA_DEV", "ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PEDIDO"},
        {"KELBO_VEN.BOLETIM_OCORRENCIA_DEV_ITEM", "ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_ITEM_PEDIDO, PESO, QUANTIDADE"},
    };
    // WHERE 1 = 0 lets the statement compile and report its columns without needing any row, so
    // open succeeds only if the table and every listed column exist.
    for (const auto& [table, columns] : tables) {
        SCOPED_TRACE(table);
        db::Query q(f.admin());
        q.setSql(QStringLiteral("SELECT %1 FROM %2 WHERE 1 = 0").arg(QLatin1String(columns), QLatin1String(table)));
        EXPECT_NO_THROW(q.open());
        // The expected count is the commas plus one: "name, c_value, n_value" has 2 commas, so 3
        // fields.
        EXPECT_EQ(q.fieldCount(), QString::fromLatin1(columns).count(QLatin1Char(',')) + 1);
    }
}

TEST(ErpSchema, PrimaryKeysRefuseDuplicates)
{
    ErpFixture f;
    f.insert(QStringLiteral("KELBO_FIS.EMPRESA"), {"CODIGO_EMPRESA", "RAZAO_SOCIAL"}, {{1, "A"}});
    // The second row repeats CODIGO_EMPRESA 1, so this insert must fail with db::Error.
    EXPECT_THROW(f.insert(QStringLiteral("KELBO_FIS.EMPRESA"), {"CODIGO_EMPRESA", "RAZAO_SOCIAL"}, {{1, "B"}}),
                 db::Error);
}

class ErpRoutines : public ::testing::Test {
protected:
    // The user TESTE may see companies 1 and 2; company 3, inserted in SetUp, exists but is
    // outside the user's grant.
    ErpFixture f{QStringLiteral("TESTE"), {1, 2}};
    void SetUp() override
    {
        f.insert(QStringLiteral("KELBO_FIS.EMPRESA"), {"CODIGO_EMPRESA", "RAZAO_SOCIAL"},
                 {{1, "UM"}, {2, "DOIS"}, {3, "TRES"}});
    }
    // Each call opens its own session and connection on the fixture's server, logged on as the
    // fixture's user, with the role password and the given company.
    std::unique_ptr<erpdb::StatementSession> logon(double company = 1)
    {
        return std::make_unique<erpdb::StatementSession>(f.folder(), f.user(), f.password(), f.rolePassword(),
                                                         company);
    }
};

TEST_F(ErpRoutines, CurrentCompanyBelongsToTheConnection)
{
    auto a = logon(1);
    auto b = logon(2);
    const QStringList get = {"select KELBO.PKG_KELBO.Get_Empresa EMPRESA from dual"};
    // Each connection starts with the company it logged on with.
    EXPECT_EQ(scalar(a->database(), get).toInt(), 1);
    EXPECT_EQ(scalar(b->database(), get).toInt(), 2);
    // The company is bound as a double. Only connection a changes; b still reads 2 afterwards.
    run(a->database(), {"BEGIN KELBO.PKG_KELBO.SET_EMPRESA(:empresa); END;"}, {3.0});
    EXPECT_EQ(scalar(a->database(), get).toInt(), 3);
    EXPECT_EQ(scalar(b->database(), get).toInt(), 2);
    // the company's logo query of the module names the function without parentheses
    EXPECT_EQ(scalar(b->database(), {"SELECT RAZAO_SOCIAL FROM KELBO_FIS.EMPRESA",
                                     " WHERE CODIGO_EMPRESA = KELBO.PKG_KELBO.GET_EMPRESA"}).toString(),
              QStringLiteral("DOIS"));
}

TEST_F(ErpRoutines, CompanyPermissionFollowsTheUser)
{
    auto s = logon();
    // Companies 1 and 2 are granted, so 1; company 3 exists but is not granted and 99 does not
    // exist, so both give 0.
    for (const auto& [company, expected] : {std::pair{1, 1}, {2, 1}, {3, 0}, {99, 0}}) {
        EXPECT_EQ(scalar(s->database(), {"SELECT KELBO.PERMISSAO_EMPRESA(:c) FROM dual"}, {double(company)}).toInt(),
                  expected)
            << company;
    }
}

TEST_F(ErpRoutines, ErrorMessagesTranslateKnownCodesAndPassTheRest)
{
    auto s = logon();
    const std::pair<const char*, const char*> cases[] = {
        {"ORA-00001: unique constraint (KELBO_VEN.PK_PEDIDO) violated",
         "Registro já cadastrado. Não é permitido gravar um valor repetido."},
        {"ORA-02292: integrity constraint violated - child record found",
         "Registro possui dependências e não pode ser excluído."},
        // two codes: the smaller one decides
        {"ORA-06512: at line 1\nORA-01400: cannot insert NULL", "Campo obrigatório não preenchido."},
        {"Falha desconhecida no servidor", "Falha desconhecida no servidor"},
        {"ora-00001 in lower case is not a code", "ora-00001 in lower case is not a code"},
    };
    // Each text is bound as the only positional parameter; texts without a known code, a
    // lower-case code among them, come back unchanged.
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(scalar(s->database(), {"select kelbo.pkg_erro.mensagem_erro(:1) mensagem from dual"},
                         {QString::fromUtf8(text)}).toString(),
                  QString::fromUtf8(expected))
            << text;
}

TEST_F(ErpRoutines, AccountingInconsistenciesAreListedThenCleared)
{
    // Two source rows, dated 2 and 1 March, which the package copies into the inconsistency table.
    f.insert(QStringLiteral("KELBO_FIS.CONTABILIZACAO_ONLINE_ERRO"),
             {"CODIGO_EMPRESA", "DATA", "CHAVE", "ESPECIE", "DOCUMENTO", "DESCRICAO_ERRO"},
             {{1, QDate(2026, 3, 2), 10, "NF", "123", "Conta contábil não informada"},
              {1, QDate(2026, 3, 1), 11, "NF", "124", "Centro de custo inativo"}});
    auto s = logon();
    db::Database& d = s->database();
    // the blocks are run joined without separators
    run(d, {QStringLiteral("BEGIN") + "  KELBO_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;" + "END;"});
    run(d, {QStringLiteral("BEGIN") + "  KELBO_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;" + "END;"});
    db::Query list(d);
    list.setSql({"select i.*,", "       substr(i.descricao_erro, 1, 250) descricao",
                 "  from kelbo_fis.inconsistencia_contabilizacao i", "order by i.data,", "         i.especie", " "});
    list.open();
    ASSERT_EQ(list.recordCount(), 2);   // filled anew, not doubled
    // Ordered by date, so the first row is the 1 March one, document 124.
    list.first();
    EXPECT_EQ(list.fieldByName(QStringLiteral("DOCUMENTO")).asString(), QStringLiteral("124"));
    EXPECT_EQ(list.fieldByName(QStringLiteral("DESCRICAO")).asString(), QStringLiteral("Centro de custo inativo"));
    list.close();
    // Clears the source rows and empties the listing; both are checked afterwards, the source
    // through the administrative connection.
    run(d, {QStringLiteral("BEGIN") + "  KELBO_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;" +
            "  DELETE KELBO_FIS.INCONSISTENCIA_CONTABILIZACAO;" + "END;"});
    EXPECT_EQ(count(d, QStringLiteral("KELBO_FIS.INCONSISTENCIA_CONTABILIZACAO")), 0);
    EXPECT_EQ(count(f.admin(), QStringLiteral("KELBO_FIS.CONTABILIZACAO_ONLINE_ERRO")), 0);
}

// The session table holds rows per connection: another connection's rows, the administrative
// one's included, are never read, and a connection's rows go when it closes.
TEST_F(ErpRoutines, SessionTableHandsParametersOverOnItsOwnConnection)
{
    auto s = logon();
    auto other = logon();
    const QStringList insert = {"insert into kelbo.kelbo_session (name, c_value, n_value) values (:1, :2, :3)"};
    // The session inserts two *BDE* rows and one OTHER row; the other session and the
    // administrative connection each insert a *BDE*LANGUAGE row of their own.
    run(s->database(), insert, {"*BDE*DEFAULT COMPANY", "3", 2});
    run(s->database(), insert, {"*BDE*LANGUAGE", "2", 1});
    run(s->database(), insert, {"OTHER", "x", 0});
    run(other->database(), insert, {"*BDE*LANGUAGE", "3", 0});
    run(f.admin(), insert, {"*BDE*LANGUAGE", "1", 9});
    db::Query q(s->database());
    q.setSql(QStringList{"select * from kelbo.kelbo_session where name like '*BDE*%' order by n_value"});
    q.open();
    QStringList lines;
    for (q.first(); !q.eof(); q.next())
        lines << q.fieldByName(QStringLiteral("name")).asString() + "=" + q.fieldByName(QStringLiteral("c_value")).asString();
    // Only the session's own two *BDE* rows come back, ordered by n_value: LANGUAGE (1) before
    // DEFAULT COMPANY (2). The LANGUAGE rows of the other connections, with values 3 and 1, are
    // absent.
    EXPECT_EQ(lines, QStringList({"*BDE*LANGUAGE=2", "*BDE*DEFAULT COMPANY=3"}));
    q.setSql(QStringList{"delete kelbo.kelbo_session where name like '*BDE*%'"});
    q.execSQL();
    // After the delete each connection still sees exactly one row: the session its OTHER row, the
    // other two their own LANGUAGE rows.
    EXPECT_EQ(count(s->database(), QStringLiteral("kelbo.kelbo_session")), 1);
    EXPECT_EQ(count(other->database(), QStringLiteral("kelbo.kelbo_session")), 1);
    EXPECT_EQ(count(f.admin(), QStringLiteral("kelbo.kelbo_session")), 1);
    // The remaining row is committed before the session closes, so the zero count after
    // reconnecting comes from the connection closing, not from a rollback.
    run(s->database(), {"COMMIT"});
    s.reset();
    // A new logon sees neither the closed session's row nor the row of the other session.
    EXPECT_EQ(count(logon()->database(), QStringLiteral("kelbo.kelbo_session")), 0);
}

TEST(ErpUsers, RefuseNamesAndPasswordsThatCouldChangeTheStatement)
{
    ErpFixture f;
    const std::pair<const char*, const char*> bad[] = {
        {"X; DROP", "secret"}, {"1USER", "secret"}, {"", "secret"}, {"GOOD", ""},
        {"GOOD", "a\" OR \"b"}, {"GOOD", "line\nbreak"},
    };
    for (const auto& [name, password] : bad) {
        EXPECT_THROW(erpdb::createUser(f.admin(), QString::fromUtf8(name), QString::fromUtf8(password), {1}),
                     std::invalid_argument)
            << name << " / " << password;
    }
    // No refused call left behind a row granting companies.
    EXPECT_EQ(count(f.admin(), QStringLiteral("KELBO.USUARIO_EMPRESA")), 0);
}

TEST(ErpUsers, PasswordsAreNeverStoredInTheClear)
{
    ErpFixture f;
    // The password mixes a space, a single quote, a semicolon and a comment marker with a random
    // suffix, so a statement that pasted it in as text would break.
    const QString odd = QStringLiteral("Pa ss'w0rd;-- ") + erpdbtest::randomPassword();
    erpdb::createUser(f.admin(), QStringLiteral("OUTRO"), odd, {});
    f.admin().close();
    // the user can log on with it
    db::Database d(QStringLiteral("ERPDB_TEST_LOGON"));
    d.setDriverName(QStringLiteral("ORACLE"));
    d.setParams({"SERVER NAME=" + f.folder(), QStringLiteral("USER NAME=OUTRO"), "PASSWORD=" + odd});
    // The logon succeeds only if the stored form of the odd password can still be checked against
    // it.
    EXPECT_NO_THROW(d.open());
    d.close();
    // and no file of the server holds any of the passwords
    QDirIterator it(f.folder(), QDir::Files, QDirIterator::Subdirectories);
    // Every file under the server folder, subfolders included, is searched for the UTF-8 bytes of
    // the new user's, the fixture user's and the role's passwords.
    while (it.hasNext()) {
        QFile file(it.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        for (const QString& secret : {odd, f.password(), f.rolePassword()})
            EXPECT_FALSE(bytes.contains(secret.toUtf8())) << file.fileName().toStdString();
    }
}

TEST(ErpDemo, LeavesNoServerBehindWhenItFails)
{
    QTemporaryDir dir;
    erpdb::DemoServerOptions o;
    o.folder = dir.path() + "/demo";
    o.entries = 10;
    o.demoPassword = erpdbtest::randomPassword();
    // No role password is set, so the call is refused and no folder is left.
    EXPECT_THROW(erpdb::createDemoServer(o), std::invalid_argument);   // no role password
    EXPECT_FALSE(QDir(o.folder).exists());
    // a failure half-way takes the half-built server away again
    o.rolePassword = erpdbtest::randomPassword();
    o.entries = -1;
    // With the role password set, the negative entry count is what makes the call fail.
    EXPECT_THROW(erpdb::createDemoServer(o), std::invalid_argument);
    EXPECT_FALSE(QDir(o.folder).exists());
}

TEST(ErpDemo, GeneratesEveryKindOfRowTheStatementNeedsAndAlwaysTheSame)
{
    QTemporaryDir dir;
    erpdb::DemoServerOptions o;
    o.entries = 400;
    o.demoPassword = erpdbtest::randomPassword();
    o.rolePassword = erpdbtest::randomPassword();
    std::vector<erpdb::StatementResult> results;
    // Two servers are built from the same options in folders a and b; equal statement rows show
    // that the generator repeats itself exactly.
    for (const char* name : {"/a", "/b"}) {
        o.folder = dir.path() + name;
        const erpdb::DemoSummary sum = erpdb::createDemoServer(o);
        EXPECT_EQ(sum.entries, 400);
        erpdb::StatementSession s(o.folder, o.demoUser, o.demoPassword, o.rolePassword, 1);
        erpdb::StatementParams p;
        p.dataInicial = erpdb::demoFirstDate();
        // 364 days after the first date covers 365 days, both ends counted.
        p.dataFinal = p.dataInicial.addDays(364);
        p.exibirSaldoZero = true;
        results.push_back(s.statement(p));
    }
    ASSERT_EQ(results[0].rows, results[1].rows);
    EXPECT_EQ(results[0].rows.size(), 400u);   // one row per entry: every entry lies in the year

    // After the loop o.folder still names the second server, b.
    auto admin = erpdb::openAdmin(o.folder);
    db::Database& d = *admin;
    struct Check {
        const char* what;
        const char* sql;
    };
    const Check checks[] = {
        {"company 3 is hidden from the demo user",
         "SELECT COUNT(*) FROM KELBO_FIS.EMPRESA E WHERE NOT EXISTS (SELECT 1 FROM KELBO.USUARIO_EMPRESA U"
         " WHERE U.CODIGO_EMPRESA = E.CODIGO_EMPRESA AND U.USUARIO = 'DEMO')"},
        {"two agents share a trade name",
         "SELECT COUNT(*) FROM (SELECT NOME_FANTASIA FROM KELBO_FIN.REPRESENTANTE GROUP BY NOME_FANTASIA"
         " HAVING COUNT(*) > 1)"},
        {"zero balances", "SELECT COUNT(*) FROM KELBO_VEN.CONTA_CORRENTE_FLEX WHERE SALDO_FLEX = 0"},
        {"shipped items", "SELECT COUNT(*) FROM KELBO_VEN.ITEM_PEDIDO WHERE EXPEDIDO = 1"},
        {"items not shipped", "SELECT COUNT(*) FROM KELBO_VEN.ITEM_PEDIDO WHERE EXPEDIDO = 0"},
        {"unit U", "SELECT COUNT(*) FROM KELBO_VEN.ITEM_PEDIDO WHERE TIPO_UNIDADE_MEDIDA = 'U'"},
        {"weight units", "SELECT COUNT(*) FROM KELBO_VEN.ITEM_PEDIDO WHERE TIPO_UNIDADE_MEDIDA <> 'U'"},
        {"shipped without weight",
         "SELECT COUNT(*) FROM KELBO_VEN.ITEM_PEDIDO WHERE EXPEDIDO = 1 AND QUANTIDADE_PESO IS NULL"},
        {"an item with two return reports",
         "SELECT COUNT(*) FROM (SELECT SEQUENCIAL_ITEM_PEDIDO FROM KELBO_VEN.BOLETIM_OCORRENCIA_DEV_ITEM"
         " GROUP BY SEQUENCIAL_ITEM_PEDIDO HAVING COUNT(*) > 1)"},
        {"clients with their agents",
         "SELECT COUNT(*) FROM KELBO_FIN.CLIENTE_REPRESENTANTE"},
    };
    // Each check needs at least one matching row, so every case listed appears in the generated
    // data.
    for (const Check& c : checks)
        EXPECT_GE(scalar(d, {QString::fromLatin1(c.sql)}).toInt(), 1) << c.what;
    db::Query logo(d);
    logo.setSql(QStringLiteral("SELECT LOGOTIPO FROM KELBO_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1"));
    logo.open();
    // A BMP file begins with the bytes "BM".
    EXPECT_TRUE(logo.field(0).asBlob().startsWith("BM")) << "company 1 has a bitmap logo";
    // a full return: item values 0 in the statement
    const auto& rows = results[0].values;
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [](const QVariantList& v) {
        return v[10].toDouble() > 0 && v[10].toDouble() == v[8].toDouble() && v[14].toDouble() == 0;
    }));
    admin->close();
}
