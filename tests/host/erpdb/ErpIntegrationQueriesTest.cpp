// The query texts of the trip-monitoring and traceability integrations run unchanged through the
// engine on a small hand-built ERP database; the expected rows are computed by hand below.

#include "tests/host/erpdb/ErpFixture.h"

#include "host/erpdb/ErpSql.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "services/auxiliary/monitoramento/U_IntegracaoMonitoramento.h"
#include "services/auxiliary/rastreabilidade/U_IntegracaoSafeTrace.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

using erpdbtest::ErpFixture;
using erpdbtest::null;

namespace {

// Every date falls in 2026; a QDateTime in the QVariant makes the column bind as a date and time,
// at midnight unless hour and minute are given.
QVariant day(int m, int d, int h = 0, int mi = 0) { return QDateTime(QDate(2026, m, d), QTime(h, mi)); }

// Company 1 (city 10 through its CEP), sales region 5, driver 70 (entity 700), weighing 900.
// Load lists:
//   100  own orders; no transshipment
//   101  master with transshipment lists (POSSUI_ROMANEIO_TRANSBORDO 1), no driver, no weighing
//   102  transshipment of load of 101 (TRANSBORDO_CARGA 1)
//   103  names 101 as its master but is no transshipment of load
// Orders (client, delivery place, loading position, delivery date; invoice):
//   on 100: 1 (501, place 7, 2, 12/03; NS 10 issued)    2 (501, -, 1, -; NS 11 issued, leaves 11/03 08:00)
//           3 (502, -, 3, 13/03; NS 12 issued)          4 (502, -, 4, 20/03; NS 13 cancelled)
//           5 (501, place 7, 5, 14/03; NS 14 issued)
//   on 101: 6 (502, -, 1, 15/03; NS 15)   on 102: 7 (502, -, 1, 16/03; NS 16)   on 103: 8 (501; NS 17)
class IntegrationQueries : public ::testing::Test {
protected:
    // Built once for the whole suite and shared by all its tests, which only read; the user TESTE
    // may see company 1.
    static void SetUpTestSuite()
    {
        fx_ = new ErpFixture(QStringLiteral("TESTE"), {1});
        ErpFixture& f = *fx_;
        // Both companies share the CEP 01310100, which the next rows tie to city 10 and through it
        // to the municipal code 3550308.
        f.insert(QStringLiteral("KELBO_FIS.EMPRESA"),
                 {"CODIGO_EMPRESA", "RAZAO_SOCIAL", "CGC", "CEP", "SIF", "UF", "CIDADE"},
                 {{1, "ALFA CARNES LTDA", "11.222.333/0001-81", "01310100", "1234", "SP", "SAO PAULO"},
                  {2, "BETA FRIGORIFICO", "22.333.444/0001-90", "01310100", "5678", "SP", "SAO PAULO"}});
        f.insert(QStringLiteral("KELBO_FIN.CEP"), {"CEP", "CODIGO_CIDADE"}, {{"01310100", 10}});
        f.insert(QStringLiteral("KELBO_FIN.CIDADE"), {"CODIGO", "ID_CIDADE", "DESCRICAO", "UF", "CODIGO_MUNICIPIO_IBGE"},
                 {{10, 10, "SAO PAULO", "SP", 3550308}});
        f.insert(QStringLiteral("KELBO_FIN.REGIAO_VENDA"), {"SEQUENCIAL_REGIAO_VENDA", "NOME"}, {{5, "GRANDE SP"}});
        // Driver 70's entity 700 holds the phone the trip reports.
        f.insert(QStringLiteral("KELBO_VEN.ENTIDADE"), {"ID_ENTIDADE", "NOME", "FONE"},
                 {{700, "JOAO MOTORISTA", "11 99999-0000"}});
        f.insert(QStringLiteral("KELBO_RH.FUNCIONARIO"), {"CODIGO_FUNCIONARIO", "NOME", "ID_ENTIDADE"},
                 {{70, "JOAO DA SILVA", 700}});
        // Weighing 900, gross 12500.5, gives load list 100's trip its weight.
        f.insert(QStringLiteral("KELBO_PEC.PESAGEM"), {"ID_PESAGEM", "PESO_BRUTO"}, {{900, 12500.5}});
        // Company 1 has every setting; company 2 has monitoring off and its traceability switch
        // empty; company 3 has no row, so its parameter queries return nothing.
        f.insert(QStringLiteral("KELBO_VEN.PARAMETROS"),
                 {"CODIGO_EMPRESA", "UTILIZA_MONITORAMENTO_VIAGEM", "WEB_SERVICE_HOST", "WEB_SERVICE_URL",
                  "WEB_SERVICE_USUARIO", "WEB_SERVICE_SENHA", "CAMINHO_EXPORTACAO_XML", "CODIGO_CANCELAMENTO",
                  "TIPO_MONITORAMENTO", "LAYOUT_INTEGRACAO", "TEMPERATURA_MAXIMA", "TEMPERATURA_MINIMA",
                  "INTEGRA_SAFE_TRACE", "DESTINATARIO_SAFE_TRACE", "HOST_SAFE_TRACE", "URL_SAFE_TRACE",
                  "USUARIO_SAFE_TRACE", "SENHA_SAFE_TRACE", "ID_AUTO_TEXTO_SAFE_TRACE"},
                 {{1, 1, "monitor.example", "/ws/full.asmx", "kelbo", "s3nha", "/srv/xml", "9", "T", "L2", -12, -18, 1,
                   "rastreio@example", "trace.example", "/LeitorCarnesWS", "alfa", "tr4ce", 77},
                  {2, 0, null(), null(), null(), null(), null(), null(), null(), null(), null(), null(), null(),
                   "outro@example", null(), null(), null(), null(), null()}});
        // List 200 belongs to company 2 and leaves on 20/03; only list 100 has a driver and a
        // weighing.
        f.insert(QStringLiteral("KELBO_VEN.ROMANEIO"),
                 {"SEQUENCIAL_ROMANEIO", "CODIGO_EMPRESA", "SEQUENCIAL_REGIAO_VENDA", "SEQUENCIAL_TRANSPORTADORA",
                  "PLACA_VEICULO", "CODIGO_MOTORISTA", "ID_PESAGEM", "DATA_SAIDA", "POSSUI_ROMANEIO_TRANSBORDO",
                  "SEQUENCIAL_ROMANEIO_MESTRE", "TRANSBORDO_CARGA"},
                 {{100, 1, 5, 44, "ABC1D23", 70, 900, day(3, 10), 0, null(), 0},
                  {101, 1, 5, 45, "XYZ9K87", null(), null(), day(3, 15), 1, null(), 0},
                  {102, 1, 5, 45, "XYZ9K87", null(), null(), day(3, 15), 0, 101, 1},
                  {103, 1, 5, 46, "QWE4R56", null(), null(), day(3, 15), 0, 101, 0},
                  {200, 2, 5, 47, "BBB2B22", null(), null(), day(3, 20), 0, null(), 0}});
        f.insert(QStringLiteral("KELBO_FIN.REPRESENTANTE"),
                 {"CODIGO_REPRESENTANTE", "NOME_FANTASIA", "RAZAO_SOCIAL", "FONE", "E_MAIL"},
                 {{31, "NORTE", "NORTE REPRESENTACOES", "11 3333-1000", "norte@example"},
                  {32, "SUL", "SUL REPRESENTACOES", null(), null()}});
        // Client 501's CGC is punctuated and 502's is digits only; 503's CGC_MATRIZ equals 501's
        // CGC. Only 501 has the traceability flag set to 1; 503's is empty.
        f.insert(QStringLiteral("KELBO_FIN.CLIENTE"),
                 {"CODIGO_CLIENTE", "RAZAO_SOCIAL", "CGC", "CGC_MATRIZ", "ENDERECO", "NUMERO", "BAIRRO", "CIDADE",
                  "LATITUDE", "LONGITUDE", "ATIVO_SAFE_TRACE"},
                 {{501, "MERCADO UM LTDA", "01.234.567/0001-89", null(), "RUA A", "10", "CENTRO", "SAO PAULO", -23.5,
                   -46.625, 1},
                  {502, "ACOUGUE DOIS", "98765432000100", null(), "RUA B", "20", "MOOCA", "SAO PAULO", null(), null(),
                   0},
                  // A branch of 501's group: takes part through its head office.
                  {503, "MERCADO UM FILIAL", "01.234.567/0002-60", "01.234.567/0001-89", "RUA C", "30", "LAPA",
                   "SAO PAULO", null(), null(), null()}});
        // Delivery place 7 belongs to client 501; its code LE-7 is what the deliveries report as
        // the code.
        f.insert(QStringLiteral("KELBO_FIN.LOCAL_ENTREGA"),
                 {"SEQUENCIAL_LOCAL_ENTREGA", "CODIGO_CLIENTE", "CODIGO_LOCAL", "ENDERECO", "NUMERO", "BAIRRO",
                  "CIDADE", "LATITUDE", "LONGITUDE"},
                 {{7, 501, "LE-7", "AV. DEPOSITO", "300", "INDUSTRIAL", "GUARULHOS", -23.4375, -46.5}});
        // Besides the orders listed above the class, order 9 of branch 503 sits on list 100 at
        // loading position 6, and order 20 of company 2 on list 200.
        f.insert(QStringLiteral("KELBO_VEN.PEDIDO"),
                 {"SEQUENCIAL_PEDIDO", "CODIGO_EMPRESA", "CODIGO_CLIENTE", "CODIGO_REPRESENTANTE",
                  "SEQUENCIAL_ROMANEIO", "SEQUENCIAL_LOCAL_ENTREGA", "ORDEM_CARREGAMENTO", "DATA_ENTREGA"},
                 {{1, 1, 501, 31, 100, 7, 2, day(3, 12)},
                  {2, 1, 501, 31, 100, null(), 1, null()},
                  {3, 1, 502, 32, 100, null(), 3, day(3, 13)},
                  {4, 1, 502, 32, 100, null(), 4, day(3, 20)},
                  {5, 1, 501, 31, 100, 7, 5, day(3, 14)},
                  {6, 1, 502, 32, 101, null(), 1, day(3, 15)},
                  {7, 1, 502, 32, 102, null(), 1, day(3, 16)},
                  {8, 1, 501, 31, 103, null(), 1, day(3, 17)},
                  {9, 1, 503, 31, 100, null(), 6, day(3, 12)},
                  {20, 2, 501, 31, 200, null(), 1, day(3, 21)}});
        f.insert(QStringLiteral("KELBO_MAT.NOTA_SAIDA"),
                 {"SEQUENCIAL_NOTA_SAIDA", "SEQUENCIAL_PEDIDO", "SEQUENCIAL_ROMANEIO", "NOTA_SAIDA", "SERIE",
                  "SITUACAO", "DATA_SAIDA", "PESO_BRUTO", "PESO_LIQUIDO", "VALOR_TOTAL", "OBSERVACOES_CORPO",
                  "OBSERVACOES_ADICIONAIS"},
                 {{10, 1, 100, 1001, 1, "I", day(3, 11, 7), 100.5, 95, 1500.75, "FRAGIL", "ENTREGAR CEDO"},
                  {11, 2, 100, 1002, 1, "I", day(3, 11, 8), 50, 48, 700, "SEM OBS", null()},
                  {12, 3, 100, 1003, 2, "I", day(3, 11, 9), 10, 9, 99.9, null(), null()},
                  {13, 4, 100, 1004, 1, "C", day(3, 11, 9), 10, 9, 10, null(), null()},
                  {14, 5, 100, 1005, 1, "I", day(3, 11, 10), 20, 19, 300, null(), null()},
                  {15, 6, 101, 1006, 1, "I", day(3, 12), 5, 5, 50, null(), null()},
                  {16, 7, 102, 1007, 1, "I", day(3, 12), 6, 6, 60, null(), null()},
                  {17, 8, 103, 1008, 1, "I", day(3, 12), 7, 7, 70, null(), null()},
                  {19, 9, 100, 1009, 1, "C", day(3, 12), 1, 1, 1, null(), null()}});
        // Items of invoice 10 (order 1): product 1 with two lots, product 2 with a lot of no
        // weight (shipped in bulk), product 3 not in the order (no lots at all).
        f.insert(QStringLiteral("KELBO_MAT.UNIDADE_MEDIDA"), {"CODIGO_UNIDADE_MEDIDA", "DESCRICAO"},
                 {{1, "KG"}, {2, "CX"}});
        f.insert(QStringLiteral("KELBO_VEN.EMBALAGEM"), {"ID_EMBALAGEM", "PESO"}, {{1, 0.5}});
        // Product 1's description is longer than the 25 characters file two keeps; products 2 and
        // 3 have no packaging data.
        f.insert(QStringLiteral("KELBO_VEN.PRODUTO"),
                 {"SEQUENCIAL_PRODUTO", "CODIGO_PRODUTO", "DESCRICAO", "CODIGO_BARRA", "CODIGO_UNIDADE_MEDIDA",
                  "TIPO_CLASSIFICACAO", "EMBALAGEM_INDIVIDUAL", "EMBALAGEM_COLETIVA", "QUANTIDADE_EMBALAGEM",
                  "TARA_PRODUCAO", "ID_EMBALAGEM"},
                 {{1, 1001, "PICANHA BOVINA RESFRIADA EMBALADA A VACUO", "7890000000011", 1, "ABC", 0.2, 0.3, 5, 0.1, 1},
                  {2, 1002, "COSTELA", "7890000000028", 1, "CCO", null(), null(), null(), null(), null()},
                  {3, 1003, "SEBO", "7890000000035", 2, "CCO", null(), null(), null(), null(), null()}});
        // Items 11 and 12 belong to order 1, item 12 shipped in bulk (mode B); item 13 belongs to
        // order 5.
        f.insert(QStringLiteral("KELBO_VEN.ITEM_PEDIDO"),
                 {"SEQUENCIAL_ITEM_PEDIDO", "SEQUENCIAL_PEDIDO", "SEQUENCIAL_PRODUTO", "QUANTIDADE", "QUANTIDADE_PESO",
                  "MODO_EMBARQUE", "QUANTIDADE_PESO_BRUTO", "QUANTIDADE_FATURAR"},
                 {{11, 1, 1, 3, 10.5, "P", 12, 3}, {12, 1, 2, 2, 8, "B", 8.25, 2}, {13, 5, 3, 1, 5, "P", 5, 1}});
        // Item 11 has lots of 1234.5 and 4.5 kg, item 12 one lot of 0 kg, item 13 lots of 2 and 3
        // kg.
        f.insert(QStringLiteral("KELBO_VEN.ITEM_PEDIDO_LOTE"), {"ID_ITEM_PEDIDO_LOTE", "SEQUENCIAL_ITEM_PEDIDO", "PESO"},
                 {{111, 11, 1234.5}, {112, 11, 4.5}, {121, 12, 0}, {131, 13, 2}, {132, 13, 3}});
        // Entry lots: 1 to 3 the boxes of order 1; 4 received raw material; 10, 14, 16 carcass
        // quarters (received from plants 2, 3, 5), 11 the cut deboned from quarter 10, 12 and 13
        // the boxes of table 70, 15 of table 72 (12 and 15 shipped for order 5).
        f.insert(QStringLiteral("KELBO_PCP.LOTE_ENTRADA"),
                 {"ID_LOTE_ENTRADA", "SEQUENCIAL_PRODUTO", "ID_TABELA_PCP", "ID_ITEM_PEDIDO_LOTE",
                  "ID_ITEM_RECEPCAO_PRODUTO", "ID_PALLET_EXPEDICAO", "NUMERO_CAIXA", "CODIGO_SIF", "DATA_PRODUCAO",
                  "DATA_VALIDADE", "DATA_ABATE", "QUANTIDADE", "TARA_TOTAL"},
                 {{1, 1, 50, 111, null(), 9001, "0001234567890123456", "1234", day(3, 1), day(4, 30), day(2, 25), 4, 0.9},
                  {2, 1, 50, 112, null(), 9001, "CX2", "1234", day(2, 27), day(4, 28), null(), null(), null()},
                  {3, 2, 51, 121, null(), 9002, "CX3", "1234", day(3, 5), day(3, 20), null(), null(), null()},
                  {4, 2, null(), null(), 800, null(), null(), null(), null(), null(), null(), null(), null()},
                  {10, 2, null(), null(), 810, null(), null(), null(), null(), null(), null(), null(), null()},
                  {11, 2, 60, null(), null(), null(), null(), null(), null(), null(), null(), null(), null()},
                  {12, 3, 70, 131, null(), null(), null(), "4321", null(), null(), null(), null(), null()},
                  {13, 3, 70, null(), null(), null(), null(), "4321", null(), null(), null(), null(), null()},
                  {14, 2, null(), null(), 811, null(), null(), null(), null(), null(), null(), null(), null()},
                  {15, 3, 72, 132, null(), null(), null(), null(), null(), null(), null(), null(), null()},
                  {16, 2, null(), null(), 812, null(), null(), null(), null(), null(), null(), null(), null()}});
        // Invoice 10's lines give each product's quantity, weight and price; product 2's line
        // names unit 2 (CX), while the other two lines leave the unit to the product.
        f.insert(QStringLiteral("KELBO_VEN.ITEM_SAIDA_PRODUTO"),
                 {"SEQUENCIAL_NOTA_SAIDA", "SEQUENCIAL_PRODUTO", "CODIGO_UNIDADE_MEDIDA", "QUANTIDADE", "PESO",
                  "VALOR_UNITARIO"},
                 {{10, 1, null(), 3, 10.5, 20}, {10, 2, 2, 2, 4, 7.5}, {10, 3, null(), 1, 1.25, 2}, {11, 1, 1, 1, 1, 1}});
        traceabilityRows(f);
        // The server's clock at 10/03/2026 12:00:00.
        const qint64 offset = QDateTime::currentDateTime().secsTo(QDateTime(QDate(2026, 3, 10), QTime(12, 0)));
        // The offset is the distance from now to 10/03/2026 12:00; stored in the server's
        // settings, it moves the clock the queries see to that moment, which the expected
        // estimates and day counts rely on.
        erpdb::Statement(f.admin(), QStringLiteral("UPDATE sys_settings SET value = :V WHERE name = 'clock_offset_seconds'"))
            .run({offset});
    }
    // Sent traceability files, EAN codes, production orders and tables, and one slaughter record
    // (cattle purchase 1 from a rural property, slaughter lot 1, carcass weighing 1) whose quarters
    // 10 and 14 were deboned (weighings 7001, 7003 for order 600 of table 60) into the cut lot 11,
    // which weighing 7002 (no slaughter record of its own) took into order 700 of table 70
    // (family DIANTEIRO); weighings 7005 and 7006 carry record 1 into order 702 of table 72.
    static void traceabilityRows(ErpFixture& f)
    {
        // List 103's file has SITUACAO P, not E, and so does not count as sent in the date window.
        f.insert(QStringLiteral("KELBO_VEN.SAFETRACE"), {"ID_SAFETRACE", "SEQUENCIAL_ROMANEIO", "DATA_GERACAO", "SITUACAO"},
                 {{1, 101, day(3, 5, 15, 30), "E"}, {2, 102, day(3, 7, 10), "E"}, {3, 103, day(3, 8, 9), "P"},
                  {4, 100, day(3, 9, 11), "E"}});
        // Product 1 has EAN-13 and EAN-14 codes for company 1; product 2's only EAN-13 is for
        // company 2, so for company 1's orders file two falls back to its bar code.
        f.insert(QStringLiteral("KELBO_VEN.PRODUTO_EAN"), {"SEQUENCIAL_PRODUTO", "CODIGO_EMPRESA", "PADRAO", "CODIGO_EAN"},
                 {{1, 1, "13", "7891234567895"}, {1, 1, "14", "17891234567892"}, {2, 2, "13", "7899999999999"}});
        // Reception item 800 carries a slaughter date and SIF; 810, 811 and 812 have neither.
        f.insert(QStringLiteral("KELBO_VEN.ITEM_RECEPCAO_PRODUTO"), {"ID_ITEM_RECEPCAO_PRODUTO", "DATA_ABATE", "SIF"},
                 {{800, day(1, 15), "321"}, {810, null(), null()}, {811, null(), null()}, {812, null(), null()}});
        // Reception 810 came from plants 2 and 4, 811 from plant 3 and 812 from plant 5.
        f.insert(QStringLiteral("KELBO_VEN.CONSISTENCIA_ITEM_RECEPCAO"),
                 {"ID_ITEM_RECEPCAO_PRODUTO", "CODIGO_EMPRESA_ORIGEM"}, {{810, 2}, {810, 4}, {811, 3}, {812, 5}});
        // Plant 4 has no link, so it never shows among the link results.
        f.insert(QStringLiteral("KELBO.UNIDADE"), {"CODIGO_EMPRESA", "DBLINK"},
                 {{2, "PLANTA2_LINK"}, {3, "PLANTA3_LINK"}, {4, null()}, {5, "PLANTA5_LINK"}});
        f.insert(QStringLiteral("KELBO_PCP.FAMILIA"), {"ID_FAMILIA", "DESCRICAO"}, {{5, "DIANTEIRO"}});
        // Tables 70 and 72 belong to family 5, DIANTEIRO, which file one reports as the quarter's
        // name.
        f.insert(QStringLiteral("KELBO_PCP.TABELA_PCP"), {"ID_TABELA_PCP", "ID_FAMILIA"},
                 {{50, null()}, {51, null()}, {60, null()}, {70, 5}, {72, 5}});
        // Production order 500 gives table 50 a slaughter date and SIF 999; order 501 gives table
        // 51 only SIF 998.
        f.insert(QStringLiteral("KELBO_PCP.ORDEM_PRODUCAO"), {"ID_ORDEM_PRODUCAO", "ID_TABELA_PCP", "DATA_ABATE", "SIF"},
                 {{500, 50, day(2, 20), "999"}, {501, 51, null(), "998"}, {600, 60, null(), null()},
                  {700, 70, null(), null()}, {702, 72, null(), null()}});
        // Weighings 7001 and 7003 debone quarters 10 and 14 into order 600, 7002 takes cut lot 11
        // into order 700, and 7005 and 7006 carry slaughter record 1 into order 702.
        f.insert(QStringLiteral("KELBO_PEC.PESAGEM_DESOSSA"),
                 {"ID_PESAGEM_DESOSSA", "ID_LOTE_ENTRADA", "ID_ORDEM_PRODUCAO", "ID_REGISTRO_ABATE", "DATA_MOVIMENTO"},
                 {{7001, 10, 600, null(), day(2, 21, 8)}, {7002, 11, 700, null(), day(2, 22)},
                  {7003, 14, 600, null(), day(2, 21, 9)}, {7005, 14, 702, 1, day(2, 23)}, {7006, 16, 702, 1, day(2, 23)}});
        // Quarters 10 and 16 are side 1 of record 1, quarter 14 its side 2.
        f.insert(QStringLiteral("KELBO_PCP.QUARTEIO"), {"ID_QUARTEIO", "ID_LOTE_ENTRADA", "ID_REGISTRO_ABATE", "BANDA"},
                 {{1, 10, 1, 1}, {2, 14, 1, 2}, {3, 16, 1, 1}});
        f.insert(QStringLiteral("KELBO_PEC.QUALIDADE_CARCACA"), {"ID_QUALIDADE_CARCACA", "DESCRICAO"}, {{1, "MEDIANA"}});
        // Weighing 1 holds the side weights 1234.5 and 130.25, which file one reports as the hot
        // carcass weights of side 1 and side 2.
        f.insert(QStringLiteral("KELBO_PEC.CARCACA_PESAGEM"), {"ID_CARCACA_PESAGEM", "ID_QUALIDADE_CARCACA", "PESO1", "PESO2"},
                 {{1, 1, 1234.5, 130.25}, {2, 1, 100, 100}});
        // Records 1 and 2 belong to slaughter lot 1; only record 1 is tied to quarters.
        f.insert(QStringLiteral("KELBO_PEC.REGISTRO_ABATE"),
                 {"ID_REGISTRO_ABATE", "ID_LOTE_ABATE", "ID_CARCACA_PESAGEM", "CODIGO_EMPRESA", "SEQUENCIA_ABATE", "SEXO",
                  "NUMERO_DENTES"},
                 {{1, 1, 1, 1, 17, "M", 4}, {2, 1, 2, 1, 18, "F", 2}});
        f.insert(QStringLiteral("KELBO_PEC.LOTE_ABATE"), {"ID_LOTE_ABATE", "ID_ORDEM_COMPRA_GADO", "DATA", "SEQUENCIA"},
                 {{1, 1, day(2, 20, 6, 30), 3}});
        f.insert(QStringLiteral("KELBO_PEC.ORDEM_COMPRA_GADO"),
                 {"ID_ORDEM_COMPRA_GADO", "ID_ENTIDADE_PROPRIETARIO", "ID_PROPRIEDADE_RURAL"}, {{1, 800, 1}});
        f.insert(QStringLiteral("KELBO_VEN.ENTIDADE"), {"ID_ENTIDADE", "NOME", "CPF_CNPJ"},
                 {{800, "FAZENDEIRO JOSE", "123.456.789-09"}});
        f.insert(QStringLiteral("KELBO_PEC.PROPRIEDADE_RURAL"),
                 {"ID_PROPRIEDADE_RURAL", "DESCRICAO", "CNPJ_PROPRIEDADE", "NIRF", "NUMERO_CAR", "CEP"},
                 {{1, "FAZENDA BOA VISTA", null(), "1234567-8", "SP-123", "14000000"}});
        f.insert(QStringLiteral("KELBO_FIN.CEP"), {"CEP", "CODIGO_CIDADE"}, {{"14000000", 20}});
        f.insert(QStringLiteral("KELBO_FIN.CIDADE"), {"CODIGO", "ID_CIDADE", "DESCRICAO", "UF", "LATITUDE", "LONGITUDE"},
                 {{20, 20, "RIBEIRAO PRETO", "SP", -21.17, -47.81}});
        f.insert(QStringLiteral("KELBO_PEC.RECEBIMENTO_GADO"), {"ID_RECEBIMENTO_GADO", "ID_ORDEM_COMPRA_GADO"}, {{1, 1}});
        // Two producer invoices and two GTAs for the same purchase; file one reports 556 and 9002.
        f.insert(QStringLiteral("KELBO_PEC.NOTA_FISCAL_PRODUTOR"),
                 {"ID_NOTA_FISCAL_PRODUTOR", "ID_ORDEM_COMPRA_GADO", "NUMERO_NOTA_FISCAL_PRODUTOR"}, {{1, 1, 555}, {2, 1, 556}});
        f.insert(QStringLiteral("KELBO_PEC.GTA"), {"ID_GTA", "ID_RECEBIMENTO_GADO", "NUMERO_GTA"}, {{1, 1, 9001}, {2, 1, 9002}});
        f.insert(QStringLiteral("KELBO_PEC.GRUPO_ESPECIE"), {"ID_GRUPO_ESPECIE", "DESCRICAO"}, {{1, "BOVINO"}, {2, "AVES"}});
        f.insert(QStringLiteral("KELBO_PEC.ESPECIE_GADO"), {"ID_ESPECIE_GADO", "ID_GRUPO_ESPECIE"}, {{1, 1}});
        // Species 1 is in group BOVINO, which file one gives as the protein type.
        f.insert(QStringLiteral("KELBO_PEC.ITEM_RECEBIMENTO_GADO"), {"ID_RECEBIMENTO_GADO", "ID_ESPECIE_GADO"}, {{1, 1}});
    }

    static void TearDownTestSuite()
    {
        // Deleting the fixture closes the administrative connection and removes its temporary
        // folder.
        delete fx_;
        fx_ = nullptr;
    }

    // Runs a text unchanged with its parameters bound by name; every row as "COLUMN=value"
    // texts, dates as ISO texts.
    static std::vector<std::map<std::string, std::string>> run(const char* text,
                                                               std::initializer_list<std::pair<const char*, QVariant>> params)
    {
        db::Query q(fx_->admin());
        q.setSql(QString::fromUtf8(text));
        for (const auto& [name, value] : params)
            q.paramByName(QString::fromUtf8(name)).setValue(value);
        q.open();
        std::vector<std::map<std::string, std::string>> rows;
        for (q.first(); !q.eof(); q.next()) {
            std::map<std::string, std::string> row;
            for (int c = 0; c < q.fieldCount(); ++c) {
                db::Field& f = q.field(c);
                // Null shows as "<null>", dates and times as ISO text such as
                // "2026-03-10T12:00:00", everything else through asString.
                std::string v = f.isNull() ? "<null>"
                                : f.dataType() == db::FieldType::DateTime || f.dataType() == db::FieldType::Date
                                    ? f.asDateTime().toString(Qt::ISODate).toStdString()
                                    : f.asString().toStdString();
                // Keyed by column name, so a repeated column name keeps only its last value.
                row[f.fieldName().toStdString()] = v;
            }
            rows.push_back(std::move(row));
        }
        return rows;
    }

    // A raw pointer, so the fixture can be made in SetUpTestSuite and deleted in
    // TearDownTestSuite, with the static helpers reaching it directly.
    static ErpFixture* fx_;
};

ErpFixture* IntegrationQueries::fx_ = nullptr;

std::string at(const std::map<std::string, std::string>& row, const std::string& column)
{
    auto it = row.find(column);
    // A missing column gives a readable marker instead of an empty value, so a failed comparison
    // names the column.
    return it == row.end() ? "<no column " + column + ">" : it->second;
}

TEST_F(IntegrationQueries, MonitoringParametersOfTheCompany)
{
    // The names are taken as the text writes them, here in lower case.
    auto rows = run(monitoring::SQL_PARAMETROS_MONITORAMENTO, {{"codigo_empresa", 1}});
    ASSERT_EQ(rows.size(), 1u);
    const std::map<std::string, std::string> expected = {
        {"UTILIZA_MONITORAMENTO_VIAGEM", "1"}, {"WEB_SERVICE_HOST", "monitor.example"},
        {"WEB_SERVICE_URL", "/ws/full.asmx"}, {"WEB_SERVICE_USUARIO", "kelbo"}, {"WEB_SERVICE_SENHA", "s3nha"},
        {"CAMINHO_EXPORTACAO_XML", "/srv/xml"}, {"CODIGO_CANCELAMENTO", "9"}, {"TIPO_MONITORAMENTO", "T"},
        {"LAYOUT_INTEGRACAO", "L2"}};
    EXPECT_EQ(rows[0], expected);
    // Company 3 has no parameters row.
    EXPECT_TRUE(run(monitoring::SQL_PARAMETROS_MONITORAMENTO, {{"codigo_empresa", 3}}).empty());
}

TEST_F(IntegrationQueries, TripOfALoadListWithAndWithoutDriverAndWeighing)
{
    auto rows = run(monitoring::SQL_VIAGEM_MONITORAMENTO, {{"sequencial_romaneio", 100}});
    ASSERT_EQ(rows.size(), 1u);
    // CODIGO_DESTINO 5 and DESTINO come from sales region 5, CODIGO_ORIGEM 3550308 from company
    // 1's CEP through city 10, PESO from weighing 900 and the temperatures from company 1's
    // limits; both estimates are the server clock's 10/03 12:00.
    std::map<std::string, std::string> expected = {
        {"CNPJ_UNIDADE", "11.222.333/0001-81"}, {"CODIGO_DESTINO", "5"}, {"CODIGO_ORIGEM", "3550308"},
        {"CUBAGEM", "0"}, {"DESTINO", "GRANDE SP"}, {"ESTIMATIVA_FIM", "2026-03-10T12:00:00"},
        {"ESTIMATIVA_INICIO", "2026-03-10T12:00:00"}, {"FONE_MOTORISTA", "11 99999-0000"}, {"ID_CLIENTE", "0"},
        {"ID_COOPERATIVA", "0"}, {"ID_EMBARCADOR", "0"}, {"IDENTIFICADOR", "100"}, {"ID_TRANSPORTADORA", "44"},
        {"ID_UNIDADE", "0"}, {"MOTORISTA", "JOAO DA SILVA"}, {"OBSERVACOES", " "}, {"ORIGEM", " "},
        {"PESO", "12500.5"}, {"PLACA", "ABC1D23"}, {"PRODUTO", " "}, {"TEMPERATURA_MAXIMA", "-12"},
        {"TEMPERATURA_MINIMA", "-18"}, {"TIPO", "T"}, {"VALOR", "0"}, {"VIAGEM_PRIORITARIA", "0"}};
    // The clock moves on while the test runs: compare the minute.
    for (const char* c : {"ESTIMATIVA_FIM", "ESTIMATIVA_INICIO"}) rows[0][c] = rows[0][c].substr(0, 16) + ":00";
    // Each estimate was cut to 16 characters and given :00, so 2026-03-10T12:00:37 compares as
    // 2026-03-10T12:00:00.
    EXPECT_EQ(rows[0], expected);

    // No driver and no weighing: the outer joins keep the trip with empty values.
    rows = run(monitoring::SQL_VIAGEM_MONITORAMENTO, {{"sequencial_romaneio", 101}});
    ASSERT_EQ(rows.size(), 1u);
    // List 101 has neither a driver nor a weighing.
    EXPECT_EQ(at(rows[0], "MOTORISTA"), "<null>");
    EXPECT_EQ(at(rows[0], "FONE_MOTORISTA"), "<null>");
    EXPECT_EQ(at(rows[0], "PESO"), "<null>");
    EXPECT_EQ(at(rows[0], "PLACA"), "XYZ9K87");
    // An unknown list gives no row.
    EXPECT_TRUE(run(monitoring::SQL_VIAGEM_MONITORAMENTO, {{"sequencial_romaneio", 999}}).empty());
}

TEST_F(IntegrationQueries, DeliveriesAreOneRowPerDeliveryPlaceInLoadingOrder)
{
    auto rows = run(monitoring::SQL_ENTREGAS_MONITORAMENTO, {{"sequencial_romaneio", 100}});
    // Client 501 without a place (order 2), client 502 (order 3; order 4 is cancelled), the
    // branch 503 (order 9 has only a cancelled invoice: no row), place 7 (orders 1 and 5).
    ASSERT_EQ(rows.size(), 3u);
    const std::string latest = "2026-03-14T00:00:00";  // order 5's delivery date, over all rows
    const std::vector<std::map<std::string, std::string>> expected = {
        {{"BAIRRO", "CENTRO"}, {"CIDADE", "SAO PAULO"}, {"CODIGO", "01.234.567/0001-89"}, {"CUBAGEM", "0"},
         {"ENDERECO", "RUA A 10"}, {"ESTIMATIVA_FIM", latest}, {"ESTIMATIVA_INICIO", latest},
         {"LATITUDE", "-23.5"}, {"LONGITUDE", "-46.625"}, {"PESO", "0"}, {"SEQUENCIA", "1"},
         {"REFERENCIA", "MERCADO UM LTDA"}, {"VALOR", "0"}, {"CODIGO_CLIENTE", "501"},
         {"SEQUENCIAL_LOCAL_ENTREGA", "0"}, {"QTDE_REG", "3"}},
        {{"BAIRRO", "MOOCA"}, {"CIDADE", "SAO PAULO"}, {"CODIGO", "98765432000100"}, {"CUBAGEM", "0"},
         {"ENDERECO", "RUA B 20"}, {"ESTIMATIVA_FIM", latest}, {"ESTIMATIVA_INICIO", latest},
         {"LATITUDE", "0"}, {"LONGITUDE", "0"}, {"PESO", "0"}, {"SEQUENCIA", "3"},
         {"REFERENCIA", "ACOUGUE DOIS"}, {"VALOR", "0"}, {"CODIGO_CLIENTE", "502"},
         {"SEQUENCIAL_LOCAL_ENTREGA", "0"}, {"QTDE_REG", "3"}},
        {{"BAIRRO", "INDUSTRIAL"}, {"CIDADE", "GUARULHOS"}, {"CODIGO", "LE-7"}, {"CUBAGEM", "0"},
         {"ENDERECO", "AV. DEPOSITO 300"}, {"ESTIMATIVA_FIM", latest}, {"ESTIMATIVA_INICIO", latest},
         {"LATITUDE", "-23.4375"}, {"LONGITUDE", "-46.5"}, {"PESO", "0"}, {"SEQUENCIA", "5"},
         {"REFERENCIA", "MERCADO UM LTDA"}, {"VALOR", "0"}, {"CODIGO_CLIENTE", "501"},
         {"SEQUENCIAL_LOCAL_ENTREGA", "7"}, {"QTDE_REG", "3"}},
    };
    // Compared as an ordered vector, so the rows must come in loading order. SEQUENCIA 1 and 3 are
    // the positions of orders 2 and 3; place 7 gets 5, the later of its orders 1 (position 2) and
    // 5 (position 5). QTDE_REG is the row count, 3, and client 502's missing coordinates come out
    // as 0.
    EXPECT_EQ(rows, expected);
}

TEST_F(IntegrationQueries, AMasterLoadListContributesOnlyItsTransshipmentsOfLoad)
{
    // 101's own order 6 and 103's order 8 stay out; 102's order 7 is the one delivery.
    auto rows = run(monitoring::SQL_ENTREGAS_MONITORAMENTO, {{"sequencial_romaneio", 101}});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(at(rows[0], "CODIGO_CLIENTE"), "502");
    // The estimate is order 7's delivery date, 16/03.
    EXPECT_EQ(at(rows[0], "ESTIMATIVA_INICIO"), "2026-03-16T00:00:00");
    EXPECT_EQ(at(rows[0], "QTDE_REG"), "1");
    // The invoices are asked for under the master list 101, yet the one returned, 1007, is order
    // 7's on list 102.
    auto notes = run(monitoring::SQL_NOTAS_FISCAIS_MONITORAMENTO,
                     {{"sequencial_romaneio", 101}, {"sequencial_local_entrega", 0}, {"codigo_cliente", 502}});
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(at(notes[0], "NUMERO"), "1007");
    // A transshipment list on its own has no transshipments: its own orders.
    EXPECT_EQ(run(monitoring::SQL_ENTREGAS_MONITORAMENTO, {{"sequencial_romaneio", 102}}).size(), 1u);
}

// Sorted, so the comparison does not depend on the order the rows come in.
std::vector<std::string> column(const std::vector<std::map<std::string, std::string>>& rows, const std::string& c)
{
    std::vector<std::string> out;
    for (const auto& r : rows) out.push_back(at(r, c));
    std::sort(out.begin(), out.end());
    return out;
}

TEST_F(IntegrationQueries, InvoicesOfADeliveryPlace)
{
    // Place 7: orders 1 and 5; and the invoices of client 501's orders without a place (order 2).
    auto rows = run(monitoring::SQL_NOTAS_FISCAIS_MONITORAMENTO,
                    {{"sequencial_romaneio", 100}, {"sequencial_local_entrega", 7}, {"codigo_cliente", 501}});
    // Invoices 1001 and 1005 are place 7's, 1002 is order 2's; invoice 1004 is cancelled and order
    // 3 belongs to client 502.
    EXPECT_EQ(column(rows, "NUMERO"), (std::vector<std::string>{"1001", "1002", "1005"}));
    auto first = std::find_if(rows.begin(), rows.end(), [](const auto& r) { return at(r, "NUMERO") == "1001"; });
    ASSERT_NE(first, rows.end());
    // SEQUENCIA 2 is order 1's loading position; the estimates are 14/03, the latest delivery date
    // among the three invoices' orders (12/03, none, 14/03); OBSERVACOES joins the body and
    // additional remarks with a space; the seller fields come from representative 31.
    const std::map<std::string, std::string> expected = {
        {"CODIGO_PROMOTOR", " "}, {"CODIGO_SUPERVISOR", " "}, {"CODIGO_VENDEDOR", "31"}, {"CUBAGEM", "0"},
        {"ESTIMATIVA_FIM", "2026-03-14T00:00:00"}, {"ESTIMATIVA_INICIO", "2026-03-14T00:00:00"},
        {"NUMERO", "1001"}, {"OBSERVACOES", "FRAGIL ENTREGAR CEDO"}, {"PESO", "100.5"},
        {"REFERENCIA", "MERCADO UM LTDA"}, {"SEQUENCIA", "2"}, {"VALOR", "1500.75"}, {"CODIGO_GERENTE", " "},
        {"EMAIL_GERENTE", " "}, {"EMAIL_PROMOTOR", " "}, {"EMAIL_VENDEDOR", "norte@example"},
        {"EMAIL_SUPERVISOR", " "}, {"FONE_GERENTE", " "}, {"FONE_PROMOTOR", " "}, {"FONE_SUPERVISOR", " "},
        {"FONE_VENDEDOR", "11 3333-1000"}, {"NOME_GERENTE", " "}, {"NOME_PROMOTOR", " "},
        {"NOME_SUPERVISOR", " "}, {"NOME_VENDEDOR", "NORTE REPRESENTACOES"}, {"PESO_LIQUIDO", "95"},
        {"TIPO_OPERACAO", "E"}, {"SERIE", "1"}, {"DIVISAO_EMPRESARIAL", "1"}, {"SEQUENCIAL_NOTA_SAIDA", "10"},
        {"QTDE_REG", "3"}};
    EXPECT_EQ(*first, expected);
    auto second = std::find_if(rows.begin(), rows.end(), [](const auto& r) { return at(r, "NUMERO") == "1002"; });
    ASSERT_NE(second, rows.end());
    EXPECT_EQ(at(*second, "OBSERVACOES"), "SEM OBS ");  // the additional remarks are empty
}

TEST_F(IntegrationQueries, DeliveryPlaceZeroTakesTheClientsOrdersWithoutAPlace)
{
    auto rows = run(monitoring::SQL_NOTAS_FISCAIS_MONITORAMENTO,
                    {{"sequencial_romaneio", 100}, {"sequencial_local_entrega", 0}, {"codigo_cliente", 501}});
    // Only order 2 of client 501 has no delivery place.
    EXPECT_EQ(column(rows, "NUMERO"), (std::vector<std::string>{"1002"}));
    // Client 502: order 3 only; order 4's invoice is cancelled.
    rows = run(monitoring::SQL_NOTAS_FISCAIS_MONITORAMENTO,
               {{"sequencial_romaneio", 100}, {"sequencial_local_entrega", 0}, {"codigo_cliente", 502}});
    EXPECT_EQ(column(rows, "NUMERO"), (std::vector<std::string>{"1003"}));
    // Representative 32 has no e-mail, and invoice 1003 has no remarks at all, which come out as a
    // single space.
    EXPECT_EQ(at(rows[0], "EMAIL_VENDEDOR"), "<null>");
    EXPECT_EQ(at(rows[0], "OBSERVACOES"), " ");
}

TEST_F(IntegrationQueries, ItemsOfAnInvoiceWithTheirLots)
{
    // Here the text writes its parameter name in upper case.
    auto rows = run(monitoring::SQL_ITENS_MONITORAMENTO, {{"SEQUENCIAL_NOTA_SAIDA", 10}});
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(column(rows, "SEQUENCIA"), (std::vector<std::string>{"1", "2", "3"}));
    std::map<std::string, std::map<std::string, std::string>> byCode;
    for (auto r : rows) {
        // SEQUENCIA is dropped before keying by product code, so each product's expectation does
        // not depend on the number its row received.
        r.erase("SEQUENCIA");
        byCode[at(r, "CODIGO")] = r;
    }
    // Product 1: lots of 1234.5 and 4.5 kg; tares 0.9 recorded (and 4 x 0.2 + 0.5 + 0.3 = 1.6, 0.8
    // worked out): 1239 + 0.9. Validity 28/04 from 10/03 12:00 is 48.5 days.
    const std::map<std::string, std::string> picanha = {
        {"CODIGO", "1001"}, {"DESCRICAO", "PICANHA BOVINA RESFRIADA EMBALADA A VACUO"}, {"PESO_UNITARIO", "10.5"},
        {"QUANTIDADE", "3"}, {"UNIDADE", "KG"}, {"VALOR_UNITARIO", "20"}, {"CUBAGEM_UNITARIO", "0"},
        {"DIAS_VALIDADE", "48"}, {"FABRICADO_EM", "2026-02-27T00:00:00"}, {"LOTE", " "},
        {"PESO_LIQUIDO_UNITARIO", "0"}, {"PESO_TOTAL_BRUTO", "1239.9"}, {"PESO_TOTAL_LIQUIDO", "10.5"},
        {"VALIDO_ATE", "2026-04-28T00:00:00"}, {"QTDE_REG", "3"}};
    // Of product 1's two lots, manufacture and validity take the earlier dates: lot 2's 27/02 and
    // 28/04 over lot 1's 01/03 and 30/04; the 48.5 days are cut to 48. UNIDADE KG is the product's
    // own unit, since the invoice line names none.
    EXPECT_EQ(byCode["1001"], picanha);
    // Product 2: its lot weighs 0, so the shipped gross weight of the bulk item: 8.25.
    EXPECT_EQ(at(byCode["1002"], "PESO_TOTAL_BRUTO"), "8.25");
    // Product 2's invoice line names unit 2, CX, over the product's own unit 1.
    EXPECT_EQ(at(byCode["1002"], "UNIDADE"), "CX");
    // Lot 3's validity, 20/03, lies 9.5 days after 10/03 12:00, cut to 9.
    EXPECT_EQ(at(byCode["1002"], "DIAS_VALIDADE"), "9");
    // Product 3 has no lot: it appears, with empty lot values.
    for (const char* c : {"FABRICADO_EM", "VALIDO_ATE", "DIAS_VALIDADE", "PESO_TOTAL_BRUTO"})
        EXPECT_EQ(at(byCode["1003"], c), "<null>") << c;
    // Product 3's own unit is 2, CX.
    EXPECT_EQ(at(byCode["1003"], "UNIDADE"), "CX");
}

TEST_F(IntegrationQueries, ANameTwiceInATextIsOneParameter)
{
    for (const char* text : {monitoring::SQL_ENTREGAS_MONITORAMENTO, monitoring::SQL_NOTAS_FISCAIS_MONITORAMENTO,
                             monitoring::SQL_ITENS_MONITORAMENTO}) {
        db::Query q(fx_->admin());
        q.setSql(QString::fromUtf8(text));
        EXPECT_EQ(q.bindingCount() + 1, q.paramCount()) << text;
    }
}

TEST_F(IntegrationQueries, TraceabilityParametersAndDateWindow)
{
    // Company 1's traceability settings, with the integration switched on.
    auto rows = run(traceability::SQL_PARAMETROS_RASTREABILIDADE, {{"CODIGO_EMPRESA", 1}});
    ASSERT_EQ(rows.size(), 1u);
    const std::map<std::string, std::string> expected = {
        {"INTEGRA_SAFE_TRACE", "1"}, {"HOST_SAFE_TRACE", "trace.example"}, {"URL_SAFE_TRACE", "/LeitorCarnesWS"},
        {"USUARIO_SAFE_TRACE", "alfa"}, {"SENHA_SAFE_TRACE", "tr4ce"}, {"DESTINATARIO_SAFE_TRACE", "rastreio@example"},
        {"ID_AUTO_TEXTO_SAFE_TRACE", "77"}};
    EXPECT_EQ(rows[0], expected);

    // Load list 100 leaves on 10/03: the window ends on 09/03 and starts on the day of the latest
    // file sent for another load list of the company (07/03; 08/03 was not sent, 09/03 is its own).
    rows = run(traceability::SQL_PERIODO_RASTREABILIDADE, {{"SEQUENCIAL_ROMANEIO", 100}});
    ASSERT_EQ(rows.size(), 1u);
    // DATA_INICIAL is list 102's file of 07/03 10:00, cut to the day; DATA_FINAL is the day before
    // list 100 leaves.
    EXPECT_EQ(rows[0], (std::map<std::string, std::string>{{"CODIGO_EMPRESA", "1"},
                                                           {"DATA_FINAL", "2026-03-09T00:00:00"},
                                                           {"DATA_INICIAL", "2026-03-07T00:00:00"}}));
    // Company 2 has sent nothing: both ends are the day before departure.
    rows = run(traceability::SQL_PERIODO_RASTREABILIDADE, {{"SEQUENCIAL_ROMANEIO", 200}});
    // List 200 leaves on 20/03, so both ends fall on 19/03.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(at(rows[0], "DATA_INICIAL"), "2026-03-19T00:00:00");
    EXPECT_EQ(at(rows[0], "DATA_FINAL"), "2026-03-19T00:00:00");
}

TEST_F(IntegrationQueries, TakingPartOrdersOfALoadList)
{
    // Client 501's group (501 and its branch 503) is active; 502's is not.
    auto rows = run(traceability::SQL_PEDIDOS_RASTREABILIDADE, {{"SEQUENCIAL_ROMANEIO", 100}, {"SEQUENCIAL_PEDIDO", 0}});
    // Orders 1, 2 and 5 of client 501 and order 9 of its branch 503 take part, order 9 although
    // its only invoice is cancelled; QTDE_REG is the row count and SIF 1234 is company 1's.
    EXPECT_EQ(column(rows, "SEQUENCIAL_PEDIDO"), (std::vector<std::string>{"1", "2", "5", "9"}));
    for (const auto& r : rows) {
        EXPECT_EQ(at(r, "DESTINATARIO_SAFE_TRACE"), "rastreio@example");
        EXPECT_EQ(at(r, "SIF"), "1234");
        EXPECT_EQ(at(r, "QTDE_REG"), "4");
    }
    // A nonzero order narrows the result to that order, and QTDE_REG counts only it; 0 takes every
    // order of the list.
    rows = run(traceability::SQL_PEDIDOS_RASTREABILIDADE, {{"SEQUENCIAL_ROMANEIO", 100}, {"SEQUENCIAL_PEDIDO", 5}});
    EXPECT_EQ(column(rows, "SEQUENCIAL_PEDIDO"), (std::vector<std::string>{"5"}));
    EXPECT_EQ(at(rows[0], "QTDE_REG"), "1");
    // Order 3 belongs to client 502, so it gives no row even when asked for by number.
    EXPECT_TRUE(run(traceability::SQL_PEDIDOS_RASTREABILIDADE, {{"SEQUENCIAL_ROMANEIO", 100}, {"SEQUENCIAL_PEDIDO", 3}})
                    .empty());
    // Company 2 has the integration off (empty counts as 0), though client 501 takes part.
    EXPECT_TRUE(run(traceability::SQL_PEDIDOS_RASTREABILIDADE, {{"SEQUENCIAL_ROMANEIO", 200}, {"SEQUENCIAL_PEDIDO", 0}})
                    .empty());
}

TEST_F(IntegrationQueries, FileTwoHasOneRowPerShippedBox)
{
    // Order 1's boxes are entry lots 1 and 2 (order lots 111 and 112 of item 11) and lot 3 (order
    // lot 121 of item 12).
    auto rows = run(traceability::SQL_ARQUIVO2_RASTREABILIDADE, {{"SEQUENCIAL_PEDIDO", 1}});
    ASSERT_EQ(rows.size(), 3u);
    std::map<std::string, std::map<std::string, std::string>> byLot;
    for (const auto& r : rows) byLot[at(r, "ID_LOTE_ENTRADA")] = r;
    // NOME_PRODUTO keeps the first 25 characters; weights carry thousands separators and three
    // decimals, so 1234.5 is "1,234.500"; ID_CAIXA is the first 15 of the box number's 19
    // characters; CNPJ_DESTINO is client 501's CGC reduced to digits; the EAN-13 of company 1 wins
    // over the bar code; dates carry " UTC".
    const std::map<std::string, std::string> first = {
        {"CODIGO_ARQUIVO", "2"}, {"NUMERO_PEDIDO", "1"}, {"CODIGO_PRODUTO", "7891234567895"},
        {"NOME_PRODUTO", "PICANHA BOVINA RESFRIADA "}, {"PESO_LIQUIDO_PRODUTO", "1,234.500"},
        {"ID_CAIXA", "000123456789012"}, {"DATA_DESOSSA", "2026-03-01 00:00:00 UTC"}, {"LOTE_DESOSSA", "50"},
        {"ID_LOTE_ENTRADA", "1"}, {"INT", "2026-02-25 UTC"}, {"SIF_FRIGORIFICO", "1234"}, {"NUMERO_NOTA", "1001"},
        {"PALETE", "9001"}, {"CNPJ_DESTINO", "01234567000189"}, {"ID_TABELA_PCP", "50"}, {"QTDE_REG", "3"},
        {"NUMERO_CAIXA", "0001234567890123456"}, {"SEQUENCIAL_ITEM_PEDIDO", "11"}, {"SEQUENCIAL_PRODUTO", "1"}};
    EXPECT_EQ(byLot["1"], first);
    // No slaughter date: empty, not " UTC".
    EXPECT_EQ(at(byLot["2"], "INT"), "<null>");
    // Lot 2's order lot 112 weighs 4.5.
    EXPECT_EQ(at(byLot["2"], "PESO_LIQUIDO_PRODUTO"), "4.500");
    // Product 2 has no EAN-13 of the order's company: its bar code.
    EXPECT_EQ(at(byLot["3"], "CODIGO_PRODUTO"), "7890000000028");
    // Lot 3's order lot 121 weighs 0.
    EXPECT_EQ(at(byLot["3"], "PESO_LIQUIDO_PRODUTO"), "0.000");
    // Order 3's client does not take part.
    EXPECT_TRUE(run(traceability::SQL_ARQUIVO2_RASTREABILIDADE, {{"SEQUENCIAL_PEDIDO", 3}}).empty());
}

TEST_F(IntegrationQueries, FileOneHasTheSlaughterAndOriginOfEachQuarter)
{
    auto rows = run(traceability::SQL_ARQUIVO1_RASTREABILIDADE, {});
    ASSERT_EQ(rows.size(), 2u);  // quarters 10 and 14; the two boxes of table 70 are one row
    // BANDA is compared as text; "1" sorts before "2".
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return at(a, "BANDA") < at(b, "BANDA"); });
    // The side 1 row is quarter 10: weighing 7001 at 21/02 08:00, reception 810 and side weight
    // 1234.5. The farm data come through purchase order 1, its owner entity 800 (CPF reduced to
    // digits as CNPJ_PROPRIEDADE) and the property's CEP 14000000 in city 20; SIF_DESOSSA 4321 is
    // that of table 70's boxes.
    const std::map<std::string, std::string> side1 = {
        {"CODIGO_ARQUIVO", "1"}, {"NUMERO_PEDIDO", "60"}, {"DATA_ABATE", "2026-02-20 06:30:00 UTC"},
        {"LOTE_ABATE", "3"}, {"SEQUENCIAL_ABATE_LOTE", "17"}, {"SEXO", "M"}, {"BANDA", "1"}, {"QTDE_DENTES", "4"},
        {"ACABAMENTO", "MEDIANA"}, {"PESO_CARCACA_QUENTE", "1,234.500"},
        {"DATA_DESOSSA", "2026-02-21 08:00:00 UTC"}, {"LOTE_DESOSSA", "7001"}, {"NOME_QUARTO", "DIANTEIRO"},
        {"SIF_FRIGORIFICO", "1234"}, {"RAZAO_SOCIAL_FRIGORIFICO", "ALFA CARNES LTDA"},
        {"CNPJ_FRIGORIFICO", "11222333000181"}, {"UF_FRIGORIFICO", "SP"}, {"MUNICIPIO_FRIGORIFICO", "SAO PAULO"},
        {"NOME_PROPRIEDADE", "FAZENDA BOA VISTA"}, {"RAZAO_SOCIAL_PROPRIEDADE", "FAZENDEIRO JOSE"},
        {"CNPJ_PROPRIEDADE", "12345678909"}, {"UF_PROPRIEDADE", "SP"}, {"NIRF_PROPRIEDADE", "1234567-8"},
        {"MUNICIPIO_PROPRIEDADE", "RIBEIRAO PRETO"}, {"LATITUDE_PROPRIEDADE", "-21.17"},
        {"LONGITUDE_PROPRIEDADE", "-47.81"}, {"CAR", "SP-123"}, {"CODIGO_PROPRIEDADE", "1"},
        {"NF_PROPRIEDADE", "556"}, {"GTA", "9002"}, {"SIF_DESOSSA", "4321"}, {"TIPO_PROTEINA", "BOVINO"},
        {"ID_ITEM_RECEPCAO_PRODUTO", "810"}};
    EXPECT_EQ(rows[0], side1);
    // Quarter 14, side 2, takes weight 130.25, weighing 7003 and reception 811.
    EXPECT_EQ(at(rows[1], "PESO_CARCACA_QUENTE"), "130.250");
    EXPECT_EQ(at(rows[1], "LOTE_DESOSSA"), "7003");
    EXPECT_EQ(at(rows[1], "ID_ITEM_RECEPCAO_PRODUTO"), "811");
}

TEST_F(IntegrationQueries, SlaughterOfAnEntryLotCountAndPlantLinks)
{
    // Each call returns the slaughter date and SIF of one entry lot. Lot 1 has its own date,
    // 25/02, and the SIF 999 of table 50's order 500.
    const auto lot = [](int id) { return run(traceability::SQL_ABATE_LOTE_RASTREABILIDADE, {{"ID_LOTE_ENTRADA", id}}); };
    using Row = std::map<std::string, std::string>;
    // The lot's own date, else its production order's; a received lot: the reception item's.
    EXPECT_EQ(lot(1), (std::vector<Row>{{{"INT_MATERIA_PRIMA", "2026-02-25 UTC"}, {"SIF", "999"}}}));
    // Lot 2 has no date of its own, so it takes order 500's 20/02.
    EXPECT_EQ(lot(2), (std::vector<Row>{{{"INT_MATERIA_PRIMA", "2026-02-20 UTC"}, {"SIF", "999"}}}));
    // Lot 3's table 51 has order 501, which has no date, only SIF 998.
    EXPECT_EQ(lot(3), (std::vector<Row>{{{"INT_MATERIA_PRIMA", "<null>"}, {"SIF", "998"}}}));
    // Lot 4 was received, so it takes reception item 800's 15/01 and SIF 321.
    EXPECT_EQ(lot(4), (std::vector<Row>{{{"INT_MATERIA_PRIMA", "2026-01-15 UTC"}, {"SIF", "321"}}}));

    auto count = run(traceability::SQL_QTDE_ABATES_RASTREABILIDADE, {});
    ASSERT_EQ(count.size(), 1u);
    EXPECT_EQ(at(count[0], "QTDE"), "2");

    // Order 5's boxes of tables 70 and 72: plant 2 (and plant 4, without a link) through the
    // deboned cut, plant 3 both ways, plant 5 only through the weighings with a slaughter record.
    auto links = run(traceability::SQL_DBLINKS_RASTREABILIDADE, {{"SEQUENCIAL_PEDIDO", 5}});
    // Order 5's boxes are lots 12 (table 70) and 15 (table 72); plant 4's empty link drops out,
    // and plant 3, reached two ways, appears once.
    EXPECT_EQ(column(links, "DBLINK"), (std::vector<std::string>{"PLANTA2_LINK", "PLANTA3_LINK", "PLANTA5_LINK"}));
    // Order 1's boxes belong to tables 50 and 51, which no deboning weighing reaches, so there are
    // no links.
    EXPECT_TRUE(run(traceability::SQL_DBLINKS_RASTREABILIDADE, {{"SEQUENCIAL_PEDIDO", 1}}).empty());
}

TEST_F(IntegrationQueries, DigitsOfATaxNumber)
{
    // Runs the function with a named parameter and reads its single column, null as "<null>".
    const auto digits = [](const QVariant& v) {
        db::Query q(fx_->admin());
        q.setSql(QStringLiteral("SELECT KELBO.SO_NUMERO(:t) N FROM DUAL"));
        q.paramByName(QStringLiteral("t")).setValue(v);
        q.open();
        return q.field(0).isNull() ? QStringLiteral("<null>") : q.field(0).asString();
    };
    // Punctuation goes, the leading zero stays.
    EXPECT_EQ(digits(QStringLiteral("01.234.567/0001-89")), QStringLiteral("01234567000189"));
    // A text with no digits gives null, like a null input.
    EXPECT_EQ(digits(QStringLiteral("ABC")), QStringLiteral("<null>"));
    EXPECT_EQ(digits(QVariant()), QStringLiteral("<null>"));
}

}  // namespace
