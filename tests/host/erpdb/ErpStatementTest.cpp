// The VEN107 statement texts (Q_Relatorio, Q_Empresa) run unchanged through the engine on a small
// hand-built ERP database; the expected rows are computed by hand below.

#include "tests/host/erpdb/ErpFixture.h"

#include "host/erpdb/ErpStatement.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "plugin/reports/U_RExtratoContaCorrenteFlexSql.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using erpdbtest::ErpFixture;
using erpdbtest::null;

namespace {

// Orders (company, client, agent, issue date), items and flex entries, return reports:
//   1001 co 1, client 500, agent 10, 01/03  item 1 shipped, weighed 100, shipped qty 9;   balance 50
//                                           item 2 'U' not shipped, 4 x net weight 5;     balance -20
//        return report 1: item 1 20 kg/2, item 2 5 kg/1; report 2: item 2 3 kg/1  (item 2: two reports)
//   1002 co 2, client 500, agent 20, 05/03  item 3 shipped without weight (qty 50);        balance 20
//        return report 3: item 3 50 kg/50 (full return)
//   1003 co 1, client 600, agent 10, 10/03  item 4 'U' not shipped, 3 x avg 4.5;          balance 0
//                                           item 5 KG not shipped, 30, no avg, no net wt; balance 30
//        return report 4: item 4 4.5 kg/1 (a return of a zero-balance entry)
//   1004 co 1, client 600, agent 20, 31/03  item 6 KG not shipped, 10 / avg 4 = 2.5 units; balance 2.5
//   1005 co 1, client 500, agent 10, 01/04  item 7 (after the period)
//   1006 co 5, client 600, agent 20, 15/03  item 8 shipped, weighed 7.5, shipped qty 7;   balance 7.5
//   1007 co 1, client 500, agent 10, 28/02  item 9 (before the period)
//   1000 co 1, client 600, agent 30, 20/03  item 10 shipped, 5 kg;                          balance -2.5
//        (agent 30 has the trade name of agent 20: their orders share one agent group)
class StatementFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        fx_ = new ErpFixture(QStringLiteral("TESTE"), {1, 2, 100});
        ErpFixture& f = *fx_;
        f.insert(QStringLiteral("KELBO_FIS.EMPRESA"), {"CODIGO_EMPRESA", "RAZAO_SOCIAL"},
                 {{1, "ALFA CARNES LTDA"}, {2, "BETA FRIGORIFICO"}, {5, "OCULTA S/A"},
                  {100, "CENTRO DISTRIBUICAO"}});
        f.insert(QStringLiteral("KELBO_FIN.REPRESENTANTE"), {"CODIGO_REPRESENTANTE", "NOME_FANTASIA", "RAZAO_SOCIAL"},
                 {{10, "AGENTE NORTE", "NORTE REPRESENTACOES LTDA"}, {20, "AGENTE SUL", "SUL REPRESENTACOES LTDA"},
                  {30, "AGENTE SUL", "SUL NOVA REPRESENTACOES LTDA"}});
        f.insert(QStringLiteral("KELBO_FIN.CLIENTE"), {"CODIGO_CLIENTE", "NOME_FANTAZIA", "RAZAO_SOCIAL"},
                 {{500, "CLIENTE A", "A LTDA"}, {600, "CLIENTE B", "B LTDA"}});
        f.insert(QStringLiteral("KELBO_FIN.CLIENTE_REPRESENTANTE"), {"CODIGO_CLIENTE", "CODIGO_REPRESENTANTE"},
                 {{500, 10}, {500, 20}, {600, 10}, {600, 20}});
        f.insert(QStringLiteral("KELBO_VEN.PRODUTO"), {"SEQUENCIAL_PRODUTO", "CODIGO_PRODUTO", "DESCRICAO", "PESO_LIQUIDO"},
                 {{1, 1001, "PICANHA KG", null()}, {2, 1002, "CAIXA LINGUICA", 5}});
        f.insert(QStringLiteral("KELBO_VEN.PEDIDO"),
                 {"SEQUENCIAL_PEDIDO", "CODIGO_EMPRESA", "CODIGO_CLIENTE", "CODIGO_REPRESENTANTE"},
                 {{1001, 1, 500, 10}, {1002, 2, 500, 20}, {1003, 1, 600, 10}, {1004, 1, 600, 20},
                  {1005, 1, 500, 10}, {1006, 5, 600, 20}, {1007, 1, 500, 10}, {1000, 1, 600, 30}});
        f.insert(QStringLiteral("KELBO_VEN.ITEM_PEDIDO"),
                 {"SEQUENCIAL_ITEM_PEDIDO", "SEQUENCIAL_PEDIDO", "SEQUENCIAL_PRODUTO", "EXPEDIDO", "QUANTIDADE",
                  "QUANTIDADE_PESO", "QUANTIDADE_EXPEDIDO", "TIPO_UNIDADE_MEDIDA", "PESO_MEDIO_ESTOQUE"},
                 {{1, 1001, 1, 1, 10, 100, 9, "KG", null()},
                  {2, 1001, 2, 0, 4, null(), null(), "U", null()},
                  {3, 1002, 1, 1, 50, null(), 0, "KG", null()},
                  {4, 1003, 2, 0, 3, null(), null(), "U", 4.5},
                  {5, 1003, 1, 0, 30, null(), null(), "KG", null()},
                  {6, 1004, 1, 0, 10, null(), null(), "KG", 4},
                  {7, 1005, 1, 1, 10, 10, 10, "KG", null()},
                  {8, 1006, 1, 1, 8, 7.5, 7, "KG", null()},
                  {9, 1007, 1, 1, 10, 10, 10, "KG", null()},
                  {10, 1000, 1, 1, 5, 5, 5, "KG", null()}});
        const auto d = [](int m, int day) { return QVariant(QDate(2026, m, day)); };
        f.insert(QStringLiteral("KELBO_VEN.CONTA_CORRENTE_FLEX"),
                 {"SEQUENCIAL_PEDIDO", "SEQUENCIAL_ITEM_PEDIDO", "CODIGO_REPRESENTANTE", "DATA_EMISSAO_PEDIDO",
                  "VALOR_UNITARIO_TABELA", "VALOR_UNITARIO_VENDIDO", "VALOR_ITEM_TABELA", "VALOR_ITEM_VENDIDO",
                  "SALDO_FLEX", "SITUACAO"},
                 {{1001, 1, 10, d(3, 1), 10, 10.5, 1000, 1050, 50, "C"},
                  {1001, 2, 10, d(3, 1), 8, 7, 160, 140, -20, "D"},
                  {1002, 3, 20, d(3, 5), 12, 12.4, 600, 620, 20, "C"},
                  {1003, 4, 10, d(3, 10), 9, 9, 121.5, 121.5, 0, "C"},
                  {1003, 5, 10, d(3, 10), 10, 11, 300, 330, 30, "C"},
                  {1004, 6, 20, d(3, 31), 5, 5.25, 50, 52.5, 2.5, "C"},
                  {1005, 7, 10, d(4, 1), 10, 10.5, 100, 105, 5, "C"},
                  {1006, 8, 20, d(3, 15), 20, 21, 150, 157.5, 7.5, "C"},
                  {1007, 9, 10, d(2, 28), 10, 10.1, 100, 101, 1, "C"},
                  {1000, 10, 30, d(3, 20), 10, 9.5, 50, 47.5, -2.5, "D"}});
        f.insert(QStringLiteral("KELBO_VEN.BOLETIM_OCORRENCIA_DEV"), {"ID_BOLETIM_OCORRENCIA_DEV", "SEQUENCIAL_PEDIDO"},
                 {{1, 1001}, {2, 1001}, {3, 1002}, {4, 1003}});
        f.insert(QStringLiteral("KELBO_VEN.BOLETIM_OCORRENCIA_DEV_ITEM"),
                 {"ID_BOLETIM_OCORRENCIA_DEV", "SEQUENCIAL_ITEM_PEDIDO", "PESO", "QUANTIDADE"},
                 {{1, 1, 20, 2}, {1, 2, 5, 1}, {2, 2, 3, 1}, {3, 3, 50, 50}, {4, 4, 4.5, 1}});
    }
    static void TearDownTestSuite()
    {
        delete fx_;
        fx_ = nullptr;
    }

    static std::unique_ptr<erpdb::StatementSession> session()
    {
        return std::make_unique<erpdb::StatementSession>(fx_->folder(), fx_->user(), fx_->password(),
                                                         fx_->rolePassword(), 1);
    }

    static ErpFixture* fx_;
};
ErpFixture* StatementFixture::fx_ = nullptr;

// One statement row of an item, computed by hand from the fixture.
struct ItemRow {
    int agent;
    const char* agentName;
    QDate date;
    int order;
    int client;
    const char* clientName;
    int product;
    const char* description;
    double peso, quantidade, pesoDevolvido, quantidadeDevolvido;
    double unitarioTabela, unitarioVendido, itemTabela, itemVendido, saldo;
    const char* situacao;
};

const std::map<int, ItemRow>& items()
{
    static const std::map<int, ItemRow> rows = {
        // return of 20 kg: balance 50 - (210 - 200); item values at 80 kg
        {1, {10, "AGENTE NORTE", QDate(2026, 3, 1), 1001, 500, "CLIENTE A", 1001, "PICANHA KG",
             100, 9, 20, 2, 10, 10.5, 800, 840, 40, "C"}},
        // two reports, 5 kg and 3 kg: balance -20 + (40 - 35) + (24 - 21); item values at 12 kg
        {2, {10, "AGENTE NORTE", QDate(2026, 3, 1), 1001, 500, "CLIENTE A", 1002, "CAIXA LINGUICA",
             20, 4, 8, 2, 8, 7, 96, 84, -12, "D"}},
        // full return: item values 0, balance 20 - (620 - 600)
        {3, {20, "AGENTE SUL", QDate(2026, 3, 5), 1002, 500, "CLIENTE A", 1001, "PICANHA KG",
             50, 50, 50, 50, 12, 12.4, 0, 0, 0, "C"}},
        // zero balance with its return of 4.5 kg: item values at 9 kg
        {4, {10, "AGENTE NORTE", QDate(2026, 3, 10), 1003, 600, "CLIENTE B", 1002, "CAIXA LINGUICA",
             13.5, 3, 4.5, 1, 9, 9, 81, 81, 0, "C"}},
        {5, {10, "AGENTE NORTE", QDate(2026, 3, 10), 1003, 600, "CLIENTE B", 1001, "PICANHA KG",
             30, 30, 0, 0, 10, 11, 300, 330, 30, "C"}},
        // the quantity is a true division: 10 / 4 = 2.5
        {6, {20, "AGENTE SUL", QDate(2026, 3, 31), 1004, 600, "CLIENTE B", 1001, "PICANHA KG",
             10, 2.5, 0, 0, 5, 5.25, 50, 52.5, 2.5, "C"}},
        {8, {20, "AGENTE SUL", QDate(2026, 3, 15), 1006, 600, "CLIENTE B", 1001, "PICANHA KG",
             7.5, 7, 0, 0, 20, 21, 150, 157.5, 7.5, "C"}},
        {10, {30, "AGENTE SUL", QDate(2026, 3, 20), 1000, 600, "CLIENTE B", 1001, "PICANHA KG",
              5, 5, 0, 0, 10, 9.5, 50, 47.5, -2.5, "D"}},
    };
    return rows;
}

// Checks the statement's rows: orders in the given sequence, each with its items in any order
// (the order of rows within an order is not defined), INDICE the order's row count, and the four
// P_ columns filled on the first row of each order only.
void expectRows(const erpdb::StatementResult& r, const std::vector<std::vector<int>>& orders)
{
    size_t expectedRows = 0;
    for (const auto& o : orders)
        expectedRows += o.size();
    ASSERT_EQ(r.values.size(), expectedRows);
    size_t at = 0;
    for (const auto& o : orders) {
        std::vector<int> left = o;
        for (size_t k = 0; k < o.size(); ++k, ++at) {
            const QVariantList& v = r.values[at];
            SCOPED_TRACE(QStringLiteral("row %1: %2").arg(at).arg(r.rows[at].join(QLatin1Char('|'))).toStdString());
            ASSERT_EQ(v.size(), 23);
            // find which item this row is, by order and product
            auto it = std::find_if(left.begin(), left.end(), [&](int item) {
                const ItemRow& e = items().at(item);
                return e.order == v[3].toInt() && e.product == v[6].toInt();
            });
            ASSERT_NE(it, left.end()) << "unexpected row";
            const ItemRow& e = items().at(*it);
            left.erase(it);
            EXPECT_EQ(v[0].toInt(), e.agent);
            EXPECT_EQ(v[1].toString(), QLatin1String(e.agentName));
            EXPECT_EQ(v[2].toDate(), e.date);
            EXPECT_EQ(v[4].toInt(), e.client);
            EXPECT_EQ(v[5].toString(), QLatin1String(e.clientName));
            EXPECT_EQ(v[7].toString(), QLatin1String(e.description));
            const double nums[] = {e.peso, e.quantidade, e.pesoDevolvido, e.quantidadeDevolvido, e.unitarioTabela,
                                   e.unitarioVendido, e.itemTabela, e.itemVendido, e.saldo};
            for (int c = 0; c < 9; ++c) {
                EXPECT_FALSE(v[8 + c].isNull()) << r.columns[8 + c].toStdString();
                EXPECT_NEAR(v[8 + c].toDouble(), nums[c], 1e-9) << r.columns[8 + c].toStdString();
            }
            EXPECT_EQ(v[17].toString(), QLatin1String(e.situacao));
            if (k == 0) {
                EXPECT_EQ(v[18].toDate(), e.date);
                EXPECT_EQ(v[19].toInt(), e.order);
                EXPECT_EQ(v[20].toInt(), e.client);
                EXPECT_EQ(v[21].toString(), QLatin1String(e.clientName));
            } else {
                for (int c = 18; c <= 21; ++c)
                    EXPECT_TRUE(v[c].isNull()) << r.columns[c].toStdString();
            }
            EXPECT_EQ(v[22].toInt(), int(o.size()));
        }
    }
}

} // namespace

TEST_F(StatementFixture, ResultColumnsInPipelineOrder)
{
    auto s = session();
    erpdb::StatementParams p;
    p.dataInicial = QDate(2026, 3, 1);
    p.dataFinal = QDate(2026, 3, 31);
    const erpdb::StatementResult r = s->statement(p);
    const QStringList expected = {
        "CODIGO_AGENTE", "NOME_FANTASIA_AGENTE", "DATA_EMISSAO_PEDIDO", "SEQUENCIAL_PEDIDO", "CODIGO_CLIENTE",
        "NOME_FANTASIA_CLIENTE", "CODIGO_PRODUTO", "DESCRICAO_PRODUTO", "PESO_ITEM", "QUANTIDADE_ITEM",
        "PESO_DEVOLVIDO", "QUANTIDADE_DEVOLVIDO", "VALOR_UNITARIO_TABELA", "VALOR_UNITARIO_VENDIDO",
        "VALOR_ITEM_TABELA", "VALOR_ITEM_VENDIDO", "SALDO_FLEX", "SITUACAO", "P_DATA_EMISSAO_PEDIDO",
        "P_SEQUENCIAL_PEDIDO", "P_CODIGO_CLIENTE", "P_NOME_FANTASIA_CLIENTE", "INDICE"};
    EXPECT_EQ(r.columns, expected);
}

// The tool's path hands each line on as it reads it: the same lines the collected result holds.
TEST_F(StatementFixture, EachLineGivesTheColumnsThenEveryRow)
{
    auto s = session();
    erpdb::StatementParams p;
    p.dataInicial = QDate(2026, 1, 1);
    p.dataFinal = QDate(2026, 12, 31);
    const erpdb::StatementResult r = s->statement(p);
    std::vector<QStringList> lines;
    EXPECT_EQ(s->eachLine(p, [&](const QStringList& l) { lines.push_back(l); }), int(r.rows.size()));
    ASSERT_EQ(lines.size(), r.rows.size() + 1);
    EXPECT_EQ(lines[0], r.columns);
    for (size_t i = 0; i < r.rows.size(); ++i)
        EXPECT_EQ(lines[i + 1], r.rows[i]);
    EXPECT_GT(r.rows.size(), 0u);
}

TEST_F(StatementFixture, RowsForEachSelection)
{
    struct Case {
        const char* what;
        double empresa, representante, cliente;
        bool saldoZero;
        std::vector<std::vector<int>> orders;   // items per order, in the statement's order
    };
    const Case cases[] = {
        // company 1: returns reduce 1001's balances; 1003's zero entry (and its return) left out
        // agents 30 and 20 share a trade name: their orders follow each other by order number
        {"company 1", 1, 0, 0, false, {{1, 2}, {5}, {10}, {6}}},
        {"company 1 with zero balances", 1, 0, 0, true, {{1, 2}, {4, 5}, {10}, {6}}},
        // all companies of client 500: 1002 is listed although its balance after the full return is 0
        {"company 0 with a client", 0, 0, 500, false, {{1, 2}, {3}}},
        // the hidden company's order is listed too: the statement does not check permissions
        {"one agent, all companies", 0, 20, 0, false, {{3}, {6}, {8}}},
        {"agent and client", 0, 10, 600, true, {{4, 5}}},
        {"agent of another company", 2, 10, 0, true, {}},
    };
    auto s = session();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        erpdb::StatementParams p;
        p.codigoEmpresa = c.empresa;
        p.codigoRepresentante = c.representante;
        p.codigoCliente = c.cliente;
        p.dataInicial = QDate(2026, 3, 1);
        p.dataFinal = QDate(2026, 3, 31);
        p.exibirSaldoZero = c.saldoZero;
        expectRows(s->statement(p), c.orders);
    }
}

TEST_F(StatementFixture, PeriodBoundsAreDatesAndBothIncluded)
{
    struct Case {
        QDate from, to;
        std::vector<std::vector<int>> orders;
    };
    const Case cases[] = {
        {QDate(2026, 3, 1), QDate(2026, 3, 1), {{1, 2}}},
        {QDate(2026, 3, 31), QDate(2026, 3, 31), {{6}}},
        {QDate(2026, 3, 2), QDate(2026, 3, 30), {{5}, {10}}},
        {QDate(2026, 4, 2), QDate(2026, 4, 30), {}},
    };
    auto s = session();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from.toString(Qt::ISODate).toStdString());
        erpdb::StatementParams p;
        p.codigoEmpresa = 1;
        p.dataInicial = c.from;
        p.dataFinal = c.to;
        expectRows(s->statement(p), c.orders);
    }
}

TEST_F(StatementFixture, StatementParametersAreEighteenOccurrencesOfSixNames)
{
    db::Query q(fx_->admin());
    q.setSql(U_RExtratoContaCorrenteFlexSql::Q_Relatorio);
    const QStringList once = {"CODIGO_EMPRESA", "CODIGO_EMPRESA", "CODIGO_CLIENTE", "CODIGO_CLIENTE",
                              "CODIGO_REPRESENTANTE", "CODIGO_REPRESENTANTE", "DATA_INICIAL", "DATA_FINAL",
                              "EXIBIRSALDOZERO"};
    ASSERT_EQ(q.paramCount(), 18);
    for (int i = 0; i < 18; ++i)
        EXPECT_EQ(q.paramName(i).toUpper(), once[i % 9]) << i;
    EXPECT_EQ(q.bindingCount(), 6);
    EXPECT_EQ(U_RExtratoContaCorrenteFlexSql::Q_Relatorio.size(), 152);
}

TEST_F(StatementFixture, CompanyListOfTheUser)
{
    // the all-companies row first (blank sign, "00"); 100 does not fit "09" and shows the overflow mark;
    // company 5 is not the user's
    auto s = session();
    const std::vector<QStringList> expected = {
        {"0", " 00 - <Todas>"},
        {"1", " 01 - ALFA CARNES LTDA"},
        {"2", " 02 - BETA FRIGORIFICO"},
        {"100", "### - CENTRO DISTRIBUICAO"},
    };
    EXPECT_EQ(s->companies(), expected);
}
