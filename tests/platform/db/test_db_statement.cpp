// The module's statement texts run unchanged on the engine: the parameter list of the flex
// statement, and both queries of the statement form on a tiny fixture.
#include "tests/platform/db/DbFixture.h"

namespace {

const QStringList kRelatorio = {
    "SELECT TMP.CODIGO_AGENTE,",
    "       TMP.NOME_FANTASIA_AGENTE,",
    "       TMP.DATA_EMISSAO_PEDIDO,",
    "       TMP.SEQUENCIAL_PEDIDO,",
    "       TMP.CODIGO_CLIENTE,",
    "       TMP.NOME_FANTASIA_CLIENTE,",
    "       TMP.CODIGO_PRODUTO,",
    "       TMP.DESCRICAO_PRODUTO,",
    "       TMP.PESO_ITEM,",
    "       tmp.quantidade_item,",
    "       tmp.peso_devolvido,",
    "       tmp.quantidade_devolvido,",
    "       TMP.VALOR_UNITARIO_TABELA,",
    "       TMP.VALOR_UNITARIO_VENDIDO,",
    "       ROUND((TMP.PESO_ITEM - TMP.PESO_DEVOLVIDO) * TMP.VALOR_UNITARIO_TABELA,2)  VALOR_ITEM_TABELA,",
    "       ROUND((TMP.PESO_ITEM - TMP.PESO_DEVOLVIDO) * TMP.VALOR_UNITARIO_VENDIDO,2)   VALOR_ITEM_VENDIDO,",
    "       TMP.SALDO_FLEX,",
    "       TMP.SITUACAO,",
    "       CASE WHEN TMP.INDICE = 1 THEN TMP.DATA_EMISSAO_PEDIDO ELSE NULL END P_DATA_EMISSAO_PEDIDO,",
    "       CASE WHEN TMP.INDICE = 1 THEN TMP.SEQUENCIAL_PEDIDO ELSE NULL END P_SEQUENCIAL_PEDIDO,",
    "       CASE WHEN TMP.INDICE = 1 THEN TMP.CODIGO_CLIENTE ELSE NULL END P_CODIGO_CLIENTE,",
    "       CASE WHEN TMP.INDICE = 1 THEN TMP.NOME_FANTASIA_CLIENTE ELSE NULL END P_NOME_FANTASIA_CLIENTE,",
    "       count(*) over (partition by tmp.sequencial_pedido order by tmp.sequencial_pedido) INDICE",
    "  FROM (",
    "",
    "          SELECT T.CODIGO_AGENTE,",
    "                 T.NOME_FANTASIA_AGENTE,",
    "                 T.DATA_EMISSAO_PEDIDO,",
    "                 T.SEQUENCIAL_PEDIDO,",
    "                 T.CODIGO_CLIENTE,",
    "                 T.NOME_FANTASIA_CLIENTE,",
    "                 T.CODIGO_PRODUTO,",
    "                 T.DESCRICAO_PRODUTO,",
    "                 T.PESO_ITEM,",
    "                 t.quantidade_item,",
    "                 SUM(T.peso_devolvido) peso_devolvido,",
    "                 SUM(T.quantidade_devolvido) quantidade_devolvido,",
    "                 T.VALOR_UNITARIO_TABELA,",
    "                 T.VALOR_UNITARIO_VENDIDO,",
    "                 T.VALOR_ITEM_TABELA,",
    "                 T.VALOR_ITEM_VENDIDO,",
    "                 SUM(T.SALDO_FLEX) SALDO_FLEX,",
    "                 T.SITUACAO,",
    "                 ROW_NUMBER() OVER(PARTITION BY T.NOME_FANTASIA_AGENTE, T.SEQUENCIAL_PEDIDO ORDER BY T.NOME_FANTASIA_AGENTE ASC, T.SEQUENCIAL_PEDIDO) INDICE",
    "            FROM (",
    "          SELECT RP.CODIGO_REPRESENTANTE CODIGO_AGENTE,",
    "                         RP.NOME_FANTASIA NOME_FANTASIA_AGENTE,",
    "                         CC.DATA_EMISSAO_PEDIDO,",
    "                         CC.SEQUENCIAL_PEDIDO,",
    "                         CL.CODIGO_CLIENTE,",
    "                         CL.NOME_FANTAZIA NOME_FANTASIA_CLIENTE,",
    "                         PR.CODIGO_PRODUTO,",
    "                         PR.DESCRICAO DESCRICAO_PRODUTO,",
    "                         CASE WHEN IP.EXPEDIDO = 1 THEN",
    "                           DECODE(NVL(IP.QUANTIDADE_PESO,0),0,IP.QUANTIDADE, NVL(IP.QUANTIDADE_PESO,0))",
    "                         ELSE",
    "                           DECODE(IP.TIPO_UNIDADE_MEDIDA, 'U', (IP.QUANTIDADE * NVL(IP.PESO_MEDIO_ESTOQUE,NVL(PR.PESO_LIQUIDO,0))) , NVL(IP.QUANTIDADE,0)) END PESO_ITEM,",
    "                         CASE WHEN IP.EXPEDIDO = 1 THEN",
    "                           DECODE(NVL(IP.QUANTIDADE_EXPEDIDO,0),0,IP.QUANTIDADE, NVL(IP.QUANTIDADE_EXPEDIDO,0))",
    "                         ELSE",
    "                           DECODE(IP.TIPO_UNIDADE_MEDIDA, 'U', IP.QUANTIDADE , (IP.QUANTIDADE / NVL(IP.PESO_MEDIO_ESTOQUE,NVL(PR.PESO_LIQUIDO,1)))) END QUANTIDADE_ITEM,",
    "                         0 peso_devolvido,",
    "                         0 quantidade_devolvido,",
    "                         CC.VALOR_UNITARIO_TABELA,",
    "                         CC.VALOR_UNITARIO_VENDIDO,",
    "                         CC.VALOR_ITEM_TABELA,",
    "                         CC.VALOR_ITEM_VENDIDO,",
    "                         CC.SALDO_FLEX,",
    "                         CC.SITUACAO",
    "                    FROM KELBO_VEN.CONTA_CORRENTE_FLEX CC,",
    "                         KELBO_VEN.PEDIDO PD,",
    "                         KELBO_VEN.ITEM_PEDIDO IP,",
    "                         KELBO_FIN.REPRESENTANTE RP,",
    "                         KELBO_FIN.CLIENTE CL,",
    "                         KELBO_VEN.PRODUTO PR",
    "                  WHERE PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO",
    "                    AND CL.CODIGO_CLIENTE = PD.CODIGO_CLIENTE",
    "                    AND RP.CODIGO_REPRESENTANTE = PD.CODIGO_REPRESENTANTE",
    "                    AND IP.SEQUENCIAL_ITEM_PEDIDO = CC.SEQUENCIAL_ITEM_PEDIDO",
    "                    AND PD.SEQUENCIAL_PEDIDO = CC.SEQUENCIAL_PEDIDO",
    "                    AND PD.CODIGO_EMPRESA = DECODE(:CODIGO_EMPRESA, 0, PD.CODIGO_EMPRESA, :CODIGO_EMPRESA)",
    "                    AND CL.CODIGO_CLIENTE = DECODE(:CODIGO_CLIENTE, 0, CL.CODIGO_CLIENTE, :CODIGO_CLIENTE)",
    "                    AND CC.CODIGO_REPRESENTANTE = DECODE(:CODIGO_REPRESENTANTE, 0, CC.CODIGO_REPRESENTANTE, :CODIGO_REPRESENTANTE)",
    "                    AND CC.DATA_EMISSAO_PEDIDO BETWEEN :DATA_INICIAL AND :DATA_FINAL",
    "                    and ((cc.saldo_flex <> 0) or (:exibirSaldoZero = 1))",
    "",
    "          UNION ALL",
    "",
    "          SELECT RP.CODIGO_REPRESENTANTE CODIGO_AGENTE,",
    "                         RP.NOME_FANTASIA NOME_FANTASIA_AGENTE,",
    "                         CC.DATA_EMISSAO_PEDIDO,",
    "                         CC.SEQUENCIAL_PEDIDO,",
    "                         CL.CODIGO_CLIENTE,",
    "                         CL.NOME_FANTAZIA NOME_FANTASIA_CLIENTE,",
    "                         PR.CODIGO_PRODUTO,",
    "                         PR.DESCRICAO DESCRICAO_PRODUTO,",
    "                         CASE WHEN IP.EXPEDIDO = 1 THEN",
    "                           DECODE(NVL(IP.QUANTIDADE_PESO,0),0,IP.QUANTIDADE, NVL(IP.QUANTIDADE_PESO,0))",
    "                         ELSE",
    "                           DECODE(IP.TIPO_UNIDADE_MEDIDA, 'U', (IP.QUANTIDADE * NVL(IP.PESO_MEDIO_ESTOQUE,NVL(PR.PESO_LIQUIDO,0))) , NVL(IP.QUANTIDADE,0)) END PESO_ITEM,",
    "                         CASE WHEN IP.EXPEDIDO = 1 THEN",
    "                           DECODE(NVL(IP.QUANTIDADE_EXPEDIDO,0),0,IP.QUANTIDADE, NVL(IP.QUANTIDADE_EXPEDIDO,0))",
    "                         ELSE",
    "                           DECODE(IP.TIPO_UNIDADE_MEDIDA, 'U', IP.QUANTIDADE , (IP.QUANTIDADE / NVL(IP.PESO_MEDIO_ESTOQUE,NVL(PR.PESO_LIQUIDO,1)))) END QUANTIDADE_ITEM,",
    "                         IBO.PESO peso_devolvido,",
    "                         ibo.quantidade quantidade_devolvido,",
    "                         CC.VALOR_UNITARIO_TABELA,",
    "                         CC.VALOR_UNITARIO_VENDIDO,",
    "                         CC.VALOR_ITEM_TABELA,",
    "                         CC.VALOR_ITEM_VENDIDO,",
    "                         (ROUND(IBO.PESO * CC.VALOR_UNITARIO_VENDIDO,2) - ROUND(IBO.PESO * CC.VALOR_UNITARIO_TABELA,2)) * (-1) SALDO_FLEX,",
    "                         CC.SITUACAO",
    "                    FROM KELBO_VEN.CONTA_CORRENTE_FLEX CC,",
    "                         KELBO_VEN.BOLETIM_OCORRENCIA_DEV BO,",
    "                         KELBO_VEN.BOLETIM_OCORRENCIA_DEV_ITEM IBO,",
    "                         KELBO_VEN.PEDIDO PD,",
    "                         KELBO_VEN.ITEM_PEDIDO IP,",
    "                         KELBO_FIN.REPRESENTANTE RP,",
    "                         KELBO_FIN.CLIENTE CL,",
    "                         KELBO_VEN.PRODUTO PR",
    "                  WHERE BO.SEQUENCIAL_PEDIDO = CC.SEQUENCIAL_PEDIDO",
    "                    AND IBO.ID_BOLETIM_OCORRENCIA_DEV = BO.ID_BOLETIM_OCORRENCIA_DEV",
    "                    AND IBO.SEQUENCIAL_ITEM_PEDIDO = CC.SEQUENCIAL_ITEM_PEDIDO",
    "                    AND PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO",
    "                    AND CL.CODIGO_CLIENTE = PD.CODIGO_CLIENTE",
    "                    AND RP.CODIGO_REPRESENTANTE = PD.CODIGO_REPRESENTANTE",
    "                    AND IP.SEQUENCIAL_ITEM_PEDIDO = CC.SEQUENCIAL_ITEM_PEDIDO",
    "                    AND PD.SEQUENCIAL_PEDIDO = CC.SEQUENCIAL_PEDIDO",
    "                    AND PD.CODIGO_EMPRESA = DECODE(:CODIGO_EMPRESA, 0, PD.CODIGO_EMPRESA, :CODIGO_EMPRESA)",
    "                    AND CL.CODIGO_CLIENTE = DECODE(:CODIGO_CLIENTE, 0, CL.CODIGO_CLIENTE, :CODIGO_CLIENTE)",
    "                    AND CC.CODIGO_REPRESENTANTE = DECODE(:CODIGO_REPRESENTANTE, 0, CC.CODIGO_REPRESENTANTE, :CODIGO_REPRESENTANTE)",
    "                    AND CC.DATA_EMISSAO_PEDIDO BETWEEN :DATA_INICIAL AND :DATA_FINAL",
    "                    and ((cc.saldo_flex <> 0) or (:exibirSaldoZero = 1))",
    "          )T GROUP BY T.CODIGO_AGENTE,",
    "                 T.NOME_FANTASIA_AGENTE,",
    "                 T.DATA_EMISSAO_PEDIDO,",
    "                 T.SEQUENCIAL_PEDIDO,",
    "                 T.CODIGO_CLIENTE,",
    "                 T.NOME_FANTASIA_CLIENTE,",
    "                 T.CODIGO_PRODUTO,",
    "                 T.DESCRICAO_PRODUTO,",
    "                 t.quantidade_item,",
    "                 T.PESO_ITEM,",
    "                 T.VALOR_UNITARIO_TABELA,",
    "                 T.VALOR_UNITARIO_VENDIDO,",
    "                 T.VALOR_ITEM_TABELA,",
    "                 T.VALOR_ITEM_VENDIDO,",
    "                 T.SITUACAO",
    "            ORDER BY T.NOME_FANTASIA_AGENTE ASC, T.SEQUENCIAL_PEDIDO",
    "",
    "        ) TMP",
    " ORDER BY TMP.NOME_FANTASIA_AGENTE, TMP.SEQUENCIAL_PEDIDO, TMP.INDICE"};

const QStringList kEmpresa = {
    "select * from(",
    "select codigo_empresa,",
    "       to_char(codigo_empresa,'09')||' - '||razao_social razao_social",
    "from kelbo_fis.empresa",
    "where KELBO.PERMISSAO_EMPRESA( empresa.codigo_empresa) = 1",
    "union all",
    "select 0 codigo_empresa,",
    "       to_char(0,'09') || ' - <Todas>' razao_social",
    "   from dual       ",
    ")order by razao_social",
};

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
};

} // namespace

TEST_F(Statement, ParameterListOfTheFlexStatement)
{
    db::Query q("ADMIN");
    q.setSql(kRelatorio);
    ASSERT_EQ(q.paramCount(), 18);
    const QStringList nine = {"CODIGO_EMPRESA", "CODIGO_EMPRESA", "CODIGO_CLIENTE", "CODIGO_CLIENTE",
                              "CODIGO_REPRESENTANTE", "CODIGO_REPRESENTANTE", "DATA_INICIAL", "DATA_FINAL",
                              "exibirSaldoZero"};
    QStringList got;
    for (int i = 0; i < q.paramCount(); ++i)
        got << q.paramName(i);
    EXPECT_EQ(got, nine + nine);
    EXPECT_EQ(q.bindingCount(), 6);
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
    ASSERT_EQ(q.fieldCount(), 23);
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.fieldByName("P_DATA_EMISSAO_PEDIDO").asDateTime(), QDateTime(QDate(2026, 3, 5), QTime(0, 0)));
    EXPECT_DOUBLE_EQ(q.fieldByName("PESO_ITEM").asFloat(), 10);
    EXPECT_DOUBLE_EQ(q.fieldByName("PESO_DEVOLVIDO").asFloat(), 1.75);
    EXPECT_DOUBLE_EQ(q.fieldByName("QUANTIDADE_DEVOLVIDO").asFloat(), 1);
    // (10 - 1.75) x 20 and x 22.5
    EXPECT_DOUBLE_EQ(q.fieldByName("VALOR_ITEM_TABELA").asFloat(), 165);
    EXPECT_DOUBLE_EQ(q.fieldByName("VALOR_ITEM_VENDIDO").asFloat(), 185.63);
    // 25 - (round(1.25 x 22.5, 2) - round(1.25 x 20, 2)) - (0.5 x 22.5 - 0.5 x 20)
    EXPECT_NEAR(q.fieldByName("SALDO_FLEX").asFloat(), 25 - (28.13 - 25) - (11.25 - 10), 1e-9);
    EXPECT_EQ(q.fieldByName("INDICE").asInteger(), 1);
    EXPECT_EQ(q.fieldByName("P_NOME_FANTASIA_CLIENTE").asString(), "CLIENTE");

    q.close();
    q.paramByName("DATA_INICIAL").setDate(QDate(2026, 3, 6));
    q.open();
    EXPECT_TRUE(q.isEmpty());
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
    EXPECT_EQ(rows, QStringList({"0| 00 - <Todas>", "1| 01 - ALFA", "100|### - CEM"}));
}
