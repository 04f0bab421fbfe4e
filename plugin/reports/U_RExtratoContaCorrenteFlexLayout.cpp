/*
 * Builds the flex statement report as data. It sets up the page and names the four fixed bands,
 * then adds two groups, one breaking on the agent's name and one on the order sequence. Next it
 * adds every element from kElements to the band named in each row, and finally sets the properties
 * that the table has no column for. The form looks up several of these names (ppImage1, the ppTxt
 * captions, ppGroupFooterBandPedido and the parts its detail handler changes), so renaming a row
 * here breaks its element() and band() calls.
 */
#include "plugin/reports/U_RExtratoContaCorrenteFlexLayout.h"

#include "platform/report/Report.h"

#include <iterator>

namespace {

using report::Bold;
using report::Italic;
using report::Regular;
using A = report::Align;
using K = report::Kind;
// One-letter alignment names keep each table row short enough to read as a line.
constexpr A L = A::Left;
constexpr A R = A::Right;
constexpr A C = A::Center;

// Positions and sizes in millimetres from the band's top left corner.
const report::ElementRow kElements[] = {
    // ppHeaderBand2
    {"ppHeaderBand2", "ppImage1", K::Image, "", 0.794, 1.058, 48.948, 14.552, {}, L, ""},
    {"ppHeaderBand2", "ppLabel26", K::Label, "Extrato Conta Corrente Flex", 139.171, 10.583, 56.092, 5.027, {"Arial", 12, Bold}, R, ""},
    {"ppHeaderBand2", "ppLine15", K::Line, "", 0, 16.404, 197.3, 1.058, {}, L, ""},
    {"ppHeaderBand2", "ppLabel29", K::Label, "Empresa:", 15.61, 19.05, 12.171, 3.175, {"Arial", 8, Italic}, R, ""},
    {"ppHeaderBand2", "ppTxtEmpresa", K::Label, "", 28.84, 19.05, 14.023, 3.175, {"Arial", 8, Italic}, L, ""},
    // The check box takes its caption's font size: its square is as tall as those capitals.
    {"ppHeaderBand2", "myCheckBoxItensSaldoZero", K::CheckBox, "", 131.234, 18.785, 6.35, 4.763, {"Arial", 8}, L, ""},
    {"ppHeaderBand2", "ppLabel19", K::Label, "Exibir itens sem movimentação Flex", 135.996, 19.315, 47.625, 3.704, {"Arial", 8, Italic}, L, ""},
    {"ppHeaderBand2", "ppLabel27", K::Label, "Agente de Vendas:", 3.44, 23.019, 24.341, 3.704, {"Arial", 8, Italic}, R, ""},
    {"ppHeaderBand2", "ppTxtAgente", K::Label, "", 28.84, 23.019, 12.435, 3.175, {"Arial", 8, Italic}, L, ""},
    {"ppHeaderBand2", "ppLabel28", K::Label, "Cliente:", 17.727, 26.988, 10.054, 3.704, {"Arial", 8, Italic}, R, ""},
    {"ppHeaderBand2", "ppTxtCliente", K::Label, "", 28.84, 26.988, 12.435, 3.175, {"Arial", 8, Italic}, L, ""},
    {"ppHeaderBand2", "ppLabel5", K::Label, "Período:", 16.933, 30.692, 10.848, 3.704, {"Arial", 8, Italic}, R, ""},
    {"ppHeaderBand2", "ppTxtPeriodo", K::Label, "", 28.84, 30.693, 12.435, 3.175, {"Arial", 8, Italic}, L, ""},
    {"ppHeaderBand2", "ppShape40", K::Shape, "", 181.24, 30.693, 15.875, 6.35, {}, L, ""},
    {"ppHeaderBand2", "ppLabel792", K::Label, "VEN107", 183.092, 32.28, 12.435, 4.233, {"Arial", 10, Bold}, R, ""},
    {"ppHeaderBand2", "ppLine7", K::Line, "", 0, 37.043, 197.3, 1.058, {}, L, ""},
    {"ppHeaderBand2", "ppShape4", K::Shape, "", 99.453, 42.068, 17.993, 8.724, {}, L, ""},
    {"ppHeaderBand2", "ppLabel24", K::Label, "Venda", 100.776, 42.33, 16.142, 3.705, {"Arial", 7, Bold}, C, ""},
    {"ppHeaderBand2", "ppShape3", K::Shape, "", 116.945, 42.078, 17.993, 8.724, {}, L, ""},
    {"ppHeaderBand2", "ppLabel21", K::Label, "Devolução", 117.741, 42.335, 16.142, 3.705, {"Arial", 7, Bold}, C, ""},
    {"ppHeaderBand2", "ppShape2", K::Shape, "", 134.673, 42.078, 19.315, 8.724, {}, L, ""},
    {"ppHeaderBand2", "ppLabel4", K::Label, "Valor Unitário", 135.996, 42.34, 17.992, 3.704, {"Arial", 7, Bold}, C, ""},
    {"ppHeaderBand2", "ppShape1", K::Shape, "", 153.732, 42.078, 24.071, 8.724, {}, L, ""},
    {"ppHeaderBand2", "ppLabel6", K::Label, "Valor Item", 153.732, 42.342, 23.541, 3.704, {"Arial", 7, Bold}, C, ""},
    {"ppHeaderBand2", "ppLine1", K::Line, "", 0, 46.053, 197.3, 1.058, {}, L, ""},
    {"ppHeaderBand2", "ppLabel1", K::Label, "Data", 0, 46.576, 10.318, 3.705, {"Arial", 7, Bold}, L, ""},
    {"ppHeaderBand2", "ppLabel2", K::Label, "Pedido", 13.49, 46.576, 9.525, 3.705, {"Arial", 7, Bold}, R, ""},
    {"ppHeaderBand2", "ppLabel3", K::Label, "Cliente", 23.51, 46.576, 10.319, 3.705, {"Arial", 7, Bold}, R, ""},
    {"ppHeaderBand2", "ppLabel18", K::Label, "Nome Fantasia", 35.732, 46.576, 21.167, 3.705, {"Arial", 7, Bold}, L, ""},
    {"ppHeaderBand2", "ppLabel14", K::Label, "Produto", 60.835, 46.576, 9.789, 2.911, {"Arial", 7, Bold}, R, ""},
    {"ppHeaderBand2", "ppLabel12", K::Label, "Descrição", 71.951, 46.576, 14.287, 3.705, {"Arial", 7, Bold}, L, ""},
    {"ppHeaderBand2", "ppLabel15", K::Label, "Qtde", 99.981, 46.566, 5.555, 3.705, {"Arial", 7, Bold}, R, ""},
    {"ppHeaderBand2", "ppLabel23", K::Label, "Peso", 106.331, 46.566, 9.795, 3.705, {"Arial", 7, Bold}, R, ""},
    {"ppHeaderBand2", "ppLabel20", K::Label, "Qtde", 118.003, 46.57, 5.555, 3.705, {"Arial", 7, Bold}, R, ""},
    {"ppHeaderBand2", "ppLabel22", K::Label, "Peso", 124.363, 46.566, 9.795, 3.705, {"Arial", 7, Bold}, R, ""},
    {"ppHeaderBand2", "ppLabel9", K::Label, "Tabela", 135.996, 46.576, 7.939, 3.705, {"Arial", 7, Bold}, R, ""},
    {"ppHeaderBand2", "ppLabel7", K::Label, "Venda", 144.727, 46.576, 8.467, 3.705, {"Arial", 7, Bold}, R, ""},
    {"ppHeaderBand2", "ppLabel10", K::Label, "Tabela", 153.997, 46.576, 10.58, 3.705, {"Arial", 7, Bold}, R, ""},
    {"ppHeaderBand2", "ppLabel13", K::Label, "Venda", 165.368, 46.576, 11.375, 3.705, {"Arial", 7, Bold}, R, ""},
    {"ppHeaderBand2", "ppLabel16", K::Label, "Saldo", 178.859, 46.576, 10.848, 3.705, {"Arial", 7, Bold}, R, ""},
    {"ppHeaderBand2", "ppLabel17", K::Label, "Tipo", 191.295, 46.576, 5.29, 3.705, {"Arial", 7, Bold}, L, ""},
    {"ppHeaderBand2", "ppLine2", K::Line, "", 0, 49.751, 197.3, 1.058, {}, L, ""},
    // ppDetailBand2
    {"ppDetailBand2", "ppDBText2", K::DBText, "P_DATA_EMISSAO_PEDIDO", 0, 0.529, 10.317, 3.175, {"Arial", 6, Regular}, L, "dd/mm/yyyy"},
    {"ppDetailBand2", "ppDBText4", K::DBText, "P_SEQUENCIAL_PEDIDO", 13.493, 0.529, 9.522, 3.175, {"Arial", 6, Regular}, R, ""},
    {"ppDetailBand2", "ppDBText10", K::DBText, "P_CODIGO_CLIENTE", 23.51, 0.529, 10.32, 3.175, {"Arial", 6, Regular}, R, ""},
    {"ppDetailBand2", "ppDBText3", K::DBText, "P_NOME_FANTASIA_CLIENTE", 35.202, 0.529, 24.337, 3.175, {"Arial", 6, Regular}, L, ""},
    {"ppDetailBand2", "ppDBText15", K::DBText, "CODIGO_PRODUTO", 60.847, 0.529, 9.79, 3.175, {"Arial", 6, Regular}, R, ""},
    {"ppDetailBand2", "ppDBText14", K::DBText, "DESCRICAO_PRODUTO", 71.951, 0.529, 25.126, 3.175, {"Arial", 6, Regular}, L, ""},
    {"ppDetailBand2", "ppDBText7", K::DBText, "QUANTIDADE_ITEM", 99.982, 0.526, 5.555, 3.175, {"Arial", 6, Regular}, R, ""},
    {"ppDetailBand2", "ppDBText11", K::DBText, "PESO_ITEM", 106.332, 0.529, 9.794, 3.175, {"Arial", 6, Regular}, R, "#,0.0;-#,0.0"},
    {"ppDetailBand2", "ppDBText17", K::DBText, "QUANTIDADE_DEVOLVIDO", 118.004, 0.526, 5.555, 3.175, {"Arial", 6, Regular}, R, ""},
    {"ppDetailBand2", "ppDBText16", K::DBText, "PESO_DEVOLVIDO", 124.364, 0.528, 9.794, 3.175, {"Arial", 6, Regular}, R, "#,0.0;-#,0.0"},
    {"ppDetailBand2", "ppDBText12", K::DBText, "VALOR_UNITARIO_TABELA", 135.997, 0.529, 7.94, 3.175, {"Arial", 6, Regular}, R, "#,0.00;-#,0.00"},
    {"ppDetailBand2", "ppDBText13", K::DBText, "VALOR_UNITARIO_VENDIDO", 144.727, 0.529, 8.466, 3.175, {"Arial", 6, Regular}, R, "#,0.00;-#,0.00"},
    {"ppDetailBand2", "ppDBText9", K::DBText, "VALOR_ITEM_TABELA", 153.997, 0.529, 10.58, 3.175, {"Arial", 6, Regular}, R, "#,0.00;-#,0.00"},
    {"ppDetailBand2", "ppDBText8", K::DBText, "VALOR_ITEM_VENDIDO", 165.368, 0.529, 11.375, 3.175, {"Arial", 6, Regular}, R, "#,0.00;-#,0.00"},
    {"ppDetailBand2", "ppDBTextSaldoDetalhe", K::DBText, "SALDO_FLEX", 178.859, 0.529, 10.848, 3.175, {"Arial", 6, Regular}, R, "#,0.00;-#,0.00"},
    {"ppDetailBand2", "ppDBText6", K::DBText, "SITUACAO", 191.295, 0.529, 5.555, 3.175, {"Arial", 6, Regular}, L, ""},
    // ppFooterBand2
    {"ppFooterBand2", "ppLine22", K::Line, "", 0, 0, 197.3, 1.058, {}, L, ""},
    {"ppFooterBand2", "ppLabel46", K::Label, "TRAMELUX Software", 0.265, 0.529, 27.516, 3.704, {"Arial", 8, Regular}, L, ""},
    {"ppFooterBand2", "ppTxtNomeUsuario", K::Label, "", 84.858, 0.529, 21.167, 3.175, {"Arial", 8, Regular}, L, ""},
    {"ppFooterBand2", "ppLabel47", K::Label, "Emissão", 149.617, 0.529, 10.583, 3.704, {"Arial", 8, Regular}, L, ""},
    {"ppFooterBand2", "ppSystemVariable1", K::SystemVariable, "", 161.523, 0.529, 22.013, 3.26, {"Arial", 8, Regular}, L, "dd/mm/yyyy h:nn"},
    {"ppFooterBand2", "ppLabel48", K::Label, "Pagina", 184.807, 0.529, 8.467, 3.704, {"Arial", 8, Regular}, L, ""},
    // Right-aligned: from page 10 on the number grows towards "Pagina", never past the printable edge.
    {"ppFooterBand2", "ppSystemVariable2", K::SystemVariable, "", 194.597, 0.529, 1.588, 3.704, {"Arial", 8, Regular}, R, ""},
    // ppSummaryBand1
    {"ppSummaryBand1", "ppLine5", K::Line, "", 0, 0.794, 197.3, 0.794, {}, L, ""},
    {"ppSummaryBand1", "ppLabel11", K::Label, "TOTAL", 0.794, 1.588, 8.996, 3.175, {"Arial", 8, Regular}, L, ""},
    {"ppSummaryBand1", "ppDBCalc2", K::DBCalc, "SALDO_FLEX", 175.414, 1.852, 14.293, 3.704, {"Arial", 7, Bold}, R, "#,0.00;-#,0.00"},
    {"ppSummaryBand1", "ppLine8", K::Line, "", 0, 5.027, 197.3, 0.794, {}, L, ""},
    // ppGroupHeaderBand1
    {"ppGroupHeaderBand1", "ppLabel8", K::Label, "Agente:", 1.323, 0.794, 11.377, 3.704, {"Arial", 8, Bold}, R, ""},
    {"ppGroupHeaderBand1", "ppDBText5", K::DBText, "CODIGO_AGENTE", 14.265, 0.794, 11.908, 3.175, {"Arial", 8, Regular}, R, ""},
    {"ppGroupHeaderBand1", "ppDBText1", K::DBText, "NOME_FANTASIA_AGENTE", 28.84, 0.794, 93.927, 3.175, {"Arial", 8, Regular}, L, ""},
    {"ppGroupHeaderBand1", "ppLine6", K::Line, "", 0, 4.763, 197.3, 1.058, {}, L, ""},
    // ppGroupFooterBand1
    {"ppGroupFooterBand1", "ppLine4", K::Line, "", 0, 0, 197.3, 0.794, {}, L, ""},
    {"ppGroupFooterBand1", "ppDBCalc3", K::DBCalc, "SALDO_FLEX", 175.413, 1.323, 14.293, 3.175, {"Arial", 7, Bold}, R, "#,0.00;-#,0.00"},
    // ppGroupFooterBandPedido
    {"ppGroupFooterBandPedido", "ppLineTotalPedido", K::Line, "", 175.413, 0, 14.293, 2.381, {}, L, ""},
    {"ppGroupFooterBandPedido", "ppDBCalcSaldoPedido", K::DBCalc, "SALDO_FLEX", 178.86, 0.528, 10.848, 4.498, {"Arial", 7, Bold}, R, "#,0.00;-#,0.00"},
};

}  // namespace

// Band heights and element positions are in millimetres; report::inch converts the group footer's
// inch size.
void BuildRelatorioLayout(report::Report& r) {
  // A4 is 210 × 297 mm. Margins of 6.35 mm (1/4 inch) on each side leave 210 - 12.7 = 197.3 mm of
  // width, which is the length of every full-width line in kElements.
  r.paperName = QStringLiteral("A4");
  r.paperWidth = 210;
  r.paperHeight = 297;
  r.marginLeft = r.marginTop = r.marginRight = r.marginBottom = 6.35;
  r.units = QStringLiteral("Inches");
  r.documentName = QStringLiteral("Report");
  r.deviceType = QStringLiteral("Screen");
  // With this switched on, the form's Imprime path asks for a printer before printing.
  r.showPrintDialog = true;
  r.allowPrintToFile = true;
  r.allowPrintToArchive = true;
  r.defaultFileDevice = QStringLiteral("PDF");
  r.textFileName = QStringLiteral("($MyDocuments)\\Report.pdf");
  r.archiveFileName = QStringLiteral("($MyDocuments)\\ReportArchive.raf");

  r.header().setName(QStringLiteral("ppHeaderBand2"));
  // Tall enough for the lowest header row: ppLine2 starts at 49.751 and is 1.058 high, ending at
  // 50.809.
  r.header().height = 51.065;
  r.detail().setName(QStringLiteral("ppDetailBand2"));
  r.detail().height = 3.704;
  // Stretch lets a row grow when a text such as the product description needs more than its 3.704
  // mm.
  r.detail().stretch = true;
  r.footer().setName(QStringLiteral("ppFooterBand2"));
  r.footer().height = 7.673;
  r.summary().setName(QStringLiteral("ppSummaryBand1"));
  r.summary().height = 7.408;

  // The agent group breaks whenever NOME_FANTASIA_AGENTE changes. Its header prints the agent's
  // code and name, and its footer prints ppDBCalc3.
  report::Group& agent = r.addGroup(QStringLiteral("ppGroup1"), QStringLiteral("NOME_FANTASIA_AGENTE"));
  agent.header().setName(QStringLiteral("ppGroupHeaderBand1"));
  agent.header().height = 5.821;
  agent.footer().setName(QStringLiteral("ppGroupFooterBand1"));
  agent.footer().height = 6.879;
  // The order group breaks on SEQUENCIAL_PEDIDO and has no visible header (height 0). Its footer
  // starts at 3/16 inch (4.7625 mm), the height that ppDetailBand2BeforePrint restores, or shrinks
  // to 1/16 inch (1.5875 mm).
  report::Group& order = r.addGroup(QStringLiteral("ppGroup2"), QStringLiteral("SEQUENCIAL_PEDIDO"));
  order.keepTogether = true;
  order.header().setName(QStringLiteral("ppGroupHeaderBand2"));
  order.header().height = 0;
  order.footer().setName(QStringLiteral("ppGroupFooterBandPedido"));
  order.footer().height = report::inch(0.1875);

  // Elements are added after the bands and groups exist because each row names the band it goes
  // into.
  r.addElements(std::begin(kElements), std::end(kElements));

  // Draws these rules along the bottom of their boxes: under the column titles and under the agent
  // line.
  for (const char* name : {"ppLine2", "ppLine6"}) r.element(QString::fromLatin1(name))->linePosition = report::LinePosition::Bottom;
  // The footer rule stretches with its band.
  r.element(QStringLiteral("ppLine22"))->stretchWithParent = true;
  // Fills the box behind the "VEN107" label.
  r.element(QStringLiteral("ppShape40"))->setFill(report::colorFromValue(15658734), false);
  // Print date and time, shown in the table's "dd/mm/yyyy h:nn" format.
  r.element(QStringLiteral("ppSystemVariable1"))->variable = report::SystemVar::PrintDateTime;
  r.element(QStringLiteral("ppSystemVariable2"))->variable = report::SystemVar::PageNumber;
  // ppDBCalc3 restarts for each agent and ppDBCalcSaldoPedido for each order. ppDBCalc2 never
  // restarts, so the summary shows SALDO_FLEX over every row of the report.
  r.element(QStringLiteral("ppDBCalc3"))->resetGroup = &agent;
  r.element(QStringLiteral("ppDBCalcSaldoPedido"))->resetGroup = &order;
  r.element(QStringLiteral("ppDBCalc2"))->resetGroup = nullptr;  // the whole report
}
