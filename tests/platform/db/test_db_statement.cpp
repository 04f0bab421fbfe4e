// The module's statement texts run unchanged on the engine: the parameter list of the flex
// statement, and both queries of the statement form on a tiny fixture.
#include "tests/platform/db/DbFixture.h"
#include "plugin/reports/U_RExtratoContaCorrenteFlexSql.h"

namespace {

// The module's own statement texts, run exactly as the statement form runs them.
const QStringList& kRelatorio = U_RExtratoContaCorrenteFlexSql::Q_Relatorio;
const QStringList& kEmpresa = U_RExtratoContaCorrenteFlexSql::Q_Empresa;

class Statement : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        for (const char* ddl : {
                 "CREATE TABLE KELBO_FIS.EMPRESA (CODIGO_EMPRESA NUMBER(4), RAZAO_SOCIAL VARCHAR2(60), LOGOTIPO BLOB)",
                 "CREATE TABLE KELBO.USUARIO_EMPRESA (USUARIO VARCHAR2(30), CODIGO_EMPRESA NUMBER(4))",
                 "CREATE TABLE KELBO_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE NUMBER, NOME_FANTASIA VARCHAR2(60), RAZAO_SOCIAL VARCHAR2(60))",
                 "CREATE TABLE KELBO_FIN.CLIENTE (CODIGO_CLIENTE NUMBER, NOME_FANTAZIA VARCHAR2(60), RAZAO_SOCIAL VARCHAR2(60))",
                 "CREATE TABLE KELBO_VEN.PEDIDO (SEQUENCIAL_PEDIDO NUMBER, CODIGO_CLIENTE NUMBER, CODIGO_REPRESENTANTE NUMBER, CODIGO_EMPRESA NUMBER)",
                 "CREATE TABLE KELBO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO NUMBER, SEQUENCIAL_PRODUTO NUMBER, EXPEDIDO NUMBER(1), QUANTIDADE NUMBER, QUANTIDADE_PESO NUMBER, QUANTIDADE_EXPEDIDO NUMBER, TIPO_UNIDADE_MEDIDA VARCHAR2(3), PESO_MEDIO_ESTOQUE NUMBER)",
                 "CREATE TABLE KELBO_VEN.PRODUTO (SEQUENCIAL_PRODUTO NUMBER, CODIGO_PRODUTO NUMBER, DESCRICAO VARCHAR2(60), PESO_LIQUIDO NUMBER)",
                 "CREATE TABLE KELBO_VEN.CONTA_CORRENTE_FLEX (SEQUENCIAL_PEDIDO NUMBER, SEQUENCIAL_ITEM_PEDIDO NUMBER, CODIGO_REPRESENTANTE NUMBER, DATA_EMISSAO_PEDIDO DATE, VALOR_UNITARIO_TABELA NUMBER, VALOR_UNITARIO_VENDIDO NUMBER, VALOR_ITEM_TABELA NUMBER, VALOR_ITEM_VENDIDO NUMBER, SALDO_FLEX NUMBER, SITUACAO VARCHAR2(1))",
                 "CREATE TABLE KELBO_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV NUMBER, SEQUENCIAL_PEDIDO NUMBER)",
                 "CREATE TABLE KELBO_VEN.BOLETIM_OCORRENCIA_DEV_ITEM (ID_BOLETIM_OCORRENCIA_DEV NUMBER, SEQUENCIAL_ITEM_PEDIDO NUMBER, PESO NUMBER, QUANTIDADE NUMBER)",
                 "INSERT INTO sys_routines(owner, package, name, kind, params, body) VALUES ('KELBO', '', "
                 "'PERMISSAO_EMPRESA', 'FUNCTION', 'P_EMPRESA', 'SELECT 1 FROM KELBO.USUARIO_EMPRESA "
                 "WHERE USUARIO = USER AND CODIGO_EMPRESA = :P_EMPRESA')",
                 "insert into kelbo_fis.empresa values (1, 'ALFA', null)",
                 "insert into kelbo_fis.empresa values (100, 'CEM', null)",
                 "insert into kelbo_fis.empresa values (2, 'OCULTA', null)",
                 "insert into kelbo.usuario_empresa values ('TESTE', 1)",
                 "insert into kelbo.usuario_empresa values ('TESTE', 100)",
                 "insert into kelbo_fin.representante values (7, 'AGENTE', 'AGENTE LTDA')",
                 "insert into kelbo_fin.cliente values (9, 'CLIENTE', 'CLIENTE SA')",
                 "insert into kelbo_ven.produto values (1, 501, 'PICANHA', 1.5)",
                 "insert into kelbo_ven.pedido values (10, 9, 7, 1)",
                 "insert into kelbo_ven.item_pedido values (11, 1, 1, 4, 10, 4, 'KG', null)",
                 "insert into kelbo_ven.conta_corrente_flex values (10, 11, 7, '2026-03-05 00:00:00', 20, 22.5, 200, 225, 25, 'A')",
                 "insert into kelbo_ven.boletim_ocorrencia_dev values (1, 10)",
                 "insert into kelbo_ven.boletim_ocorrencia_dev values (2, 10)",
                 "insert into kelbo_ven.boletim_ocorrencia_dev_item values (1, 11, 1.25, 1)",
                 "insert into kelbo_ven.boletim_ocorrencia_dev_item values (2, 11, 0.5, 0)",
             })
            exec(QString::fromUtf8(ddl));
    }

    // The flex statement of agent 7 over one day, as the form binds it.
    static void bindDay(db::Query& q, const QDate& day)
    {
        // Binds every one of the nine names, as the form does: 0 for company and client, agent 7,
        // the same day as both ends of the range, and 0 for exibirSaldoZero.
        q.setSql(kRelatorio);
        q.paramByName("CODIGO_EMPRESA").setFloat(0);
        q.paramByName("CODIGO_REPRESENTANTE").setFloat(7);
        q.paramByName("CODIGO_CLIENTE").setFloat(0);
        q.paramByName("DATA_INICIAL").setDate(day);
        q.paramByName("DATA_FINAL").setDate(day);
        q.paramByName("exibirSaldoZero").setInteger(0);
    }
};

} // namespace

// The statement is never opened here, so the unopened ADMIN query is enough to read its parameter
// list.
TEST_F(Statement, ParameterListOfTheFlexStatement)
{
    db::Query q("ADMIN");
    q.setSql(kRelatorio);
    // The list holds one entry per occurrence: the same nine names appear twice, 2 x 9 = 18, while
    // `bindingCount()` counts the 6 distinct names.
    ASSERT_EQ(q.paramCount(), 18);
    const QStringList nine = {"CODIGO_EMPRESA", "CODIGO_EMPRESA", "CODIGO_CLIENTE", "CODIGO_CLIENTE",
                              "CODIGO_REPRESENTANTE", "CODIGO_REPRESENTANTE", "DATA_INICIAL", "DATA_FINAL",
                              "exibirSaldoZero"};
    QStringList got;
    for (int i = 0; i < q.paramCount(); ++i)
        got << q.paramName(i);
    EXPECT_EQ(got, nine + nine);
    EXPECT_EQ(q.bindingCount(), 6);
    // The lookup ignores case, and it returns the object at index 15, the second occurrence of
    // DATA_INICIAL (9 + 6), not the first at index 6.
    EXPECT_EQ(&q.paramByName("data_inicial"), &q.param(15));
}

TEST_F(Statement, FlexStatementRunsUnchanged)
{
    auto d = logon("Data_Base");
    db::Query q("Data_Base");
    q.setSql(kRelatorio);
    q.paramByName("CODIGO_EMPRESA").setFloat(0);
    q.paramByName("CODIGO_REPRESENTANTE").setFloat(7);
    q.paramByName("CODIGO_CLIENTE").setFloat(0);
    q.paramByName("DATA_INICIAL").setDate(QDate(2026, 3, 5));
    q.paramByName("DATA_FINAL").setDate(QDate(2026, 3, 5));
    q.paramByName("exibirSaldoZero").setInteger(0);
    q.open();
    // 23 columns and a single row: only order 10 of agent 7 falls on 2026-03-05 in the fixture.
    ASSERT_EQ(q.fieldCount(), 23);
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.fieldByName("P_DATA_EMISSAO_PEDIDO").asDateTime(), QDateTime(QDate(2026, 3, 5), QTime(0, 0)));
    EXPECT_DOUBLE_EQ(q.fieldByName("PESO_ITEM").asFloat(), 10);
    // The two return lines of item 11 weigh 1.25 and 0.5, summing to 1.75; their quantities 1 and
    // 0 give the 1 below.
    EXPECT_DOUBLE_EQ(q.fieldByName("PESO_DEVOLVIDO").asFloat(), 1.75);
    EXPECT_DOUBLE_EQ(q.fieldByName("QUANTIDADE_DEVOLVIDO").asFloat(), 1);
    // (10 - 1.75) x 20 and x 22.5
    EXPECT_DOUBLE_EQ(q.fieldByName("VALOR_ITEM_TABELA").asFloat(), 165);
    // (10 - 1.75) x 22.5 = 185.625, which the statement rounds to two places.
    EXPECT_DOUBLE_EQ(q.fieldByName("VALOR_ITEM_VENDIDO").asFloat(), 185.63);
    // 25 - (round(1.25 x 22.5, 2) - round(1.25 x 20, 2)) - (0.5 x 22.5 - 0.5 x 20)
    EXPECT_NEAR(q.fieldByName("SALDO_FLEX").asFloat(), 25 - (28.13 - 25) - (11.25 - 10), 1e-9);
    EXPECT_EQ(q.fieldByName("INDICE").asInteger(), 1);
    EXPECT_EQ(q.fieldByName("P_NOME_FANTASIA_CLIENTE").asString(), "CLIENTE");

    // The query is closed before a parameter changes and then reopened. The range from 2026-03-06
    // to 2026-03-05 holds no day, so no row comes back.
    q.close();
    q.paramByName("DATA_INICIAL").setDate(QDate(2026, 3, 6));
    q.open();
    EXPECT_TRUE(q.isEmpty());
}

// Most of an item's weight returned: (14.943 - 14.573) x 28.50 is 10.545 exactly and rounds to
// 10.55 (binary doubles give 10.54); an average weight of 0 divides by zero as in production.
TEST_F(Statement, ItemValuesAreExactAndZeroWeightDividesByZero)
{
    // Order 20 is dated 2026-03-06, so the one-day binding of `bindDay` sees it alone and not the
    // fixture's order 10.
    for (const char* dml : {
             "insert into kelbo_ven.pedido values (20, 9, 7, 1)",
             "insert into kelbo_ven.item_pedido values (21, 1, 1, 15, 14.943, 15, 'KG', null)",
             "insert into kelbo_ven.conta_corrente_flex values (20, 21, 7, '2026-03-06 00:00:00', 28.50, 29.50, "
             "425.88, 440.82, 14.94, 'A')",
             "insert into kelbo_ven.boletim_ocorrencia_dev values (3, 20)",
             "insert into kelbo_ven.boletim_ocorrencia_dev_item values (3, 21, 14.573, 14)",
         })
        exec(QString::fromUtf8(dml));
    auto d = logon("Data_Base");
    db::Query q("Data_Base");
    bindDay(q, QDate(2026, 3, 6));
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    // The text is compared, not a double, so the decimal rounding of 0.37 x 28.50 = 10.545 is
    // checked exactly.
    EXPECT_EQ(q.fieldByName("VALOR_ITEM_TABELA").asString(), "10.55");
    EXPECT_EQ(q.fieldByName("VALOR_ITEM_VENDIDO").asString(), "10.92");  // 10.915
    q.close();

    // With the item not shipped and an average stock weight of 0, the statement's division meets a
    // zero divisor, matching the error the statement raises in production.
    exec("update kelbo_ven.item_pedido set expedido = 0, peso_medio_estoque = 0 where sequencial_item_pedido = 21");
    try {
        q.open();
        // `ADD_FAILURE` records a failure only if `open()` returns, so the test fails unless the
        // open throws.
        ADD_FAILURE() << "a zero average weight ran";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.message(), "ORA-01476: divisor is equal to zero");
    }
}

TEST_F(Statement, CompanyListRunsUnchanged)
{
    auto d = logon("Data_Base");
    db::Query q("Data_Base");
    q.setSql(kEmpresa);
    q.open();
    QStringList rows;
    for (q.first(); !q.eof(); q.next())
        rows << q.fieldByName("codigo_empresa").asString() + "|" + q.fieldByName("RAZAO_SOCIAL").asString();
    // The fixture links user TESTE to companies 1 and 100 only, and company 2 (OCULTA) is absent
    // from the list. Row 0 has no table row, so the statement produces it itself. Company 100 does
    // not fit a two-digit slot and shows as ###.
    EXPECT_EQ(rows, QStringList({"0| 00 - <Todas>", "1| 01 - ALFA", "100|### - CEM"}));
}
