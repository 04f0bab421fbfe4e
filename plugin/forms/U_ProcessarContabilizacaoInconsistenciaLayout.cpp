/*
 * Sets up the inconsistency printout on A4 paper: the page settings, the header, detail and footer
 * bands, and the elements placed in them. Each row of kElements gives the band, the element's
 * name, its kind, its caption or field name, left, top, width and height, font, alignment and
 * display format. The headings in the header band share their left and width with the detail
 * fields under them; for example, Data is at 17.992 and 16.933 wide in both. The page starts on
 * the Screen device; the form's print button switches it to the printer.
 */
#include "plugin/forms/U_ProcessarContabilizacaoInconsistenciaLayout.h"

#include "platform/report/Report.h"

#include <iterator>

namespace {

using report::Bold;
using report::Italic;
using report::Regular;
using K = report::Kind;
// Short names for the alignments used in the rows.
constexpr report::Align L = report::Align::Left;
constexpr report::Align R = report::Align::Right;

// Positions and sizes in millimetres from the band's top left corner.
const report::ElementRow kElements[] = {
    {"ppHeaderBand1", "ppLabel1", K::Label, "Relação Inconsistências Contabilização", 97.3, 4.233, 100, 6.35, {"Arial", 14, Bold}, R, ""},
    {"ppHeaderBand1", "ppLabel2", K::Label, "Empresa:", 0, 15.875, 16.404, 4.233, {"Arial", 9, Italic}, R, ""},
    {"ppHeaderBand1", "pplbEmpresa", K::Label, "-", 17.992, 15.875, 100, 4.233, {"Arial", 9, Italic}, L, ""},
    {"ppHeaderBand1", "ppLabel3", K::Label, "Período:", 0, 21.167, 16.404, 4.233, {"Arial", 9, Italic}, R, ""},
    {"ppHeaderBand1", "pplbPeriodo", K::Label, "-", 17.992, 21.167, 100, 4.233, {"Arial", 9, Italic}, L, ""},
    {"ppHeaderBand1", "ppLine1", K::Line, "", 0, 27.252, 197.3, 1.058, {}, L, ""},
    {"ppHeaderBand1", "ppLine2", K::Line, "", 0, 30.427, 197.3, 1.058, {}, L, ""},
    {"ppHeaderBand1", "ppLabel4", K::Label, "Empresa", 0, 32.279, 14.817, 3.704, {"Arial", 8, Regular}, R, ""},
    {"ppHeaderBand1", "ppLabel5", K::Label, "Data", 17.992, 32.279, 16.933, 3.704, {"Arial", 8, Regular}, L, ""},
    {"ppHeaderBand1", "ppLabel6", K::Label, "Chave", 35.983, 32.279, 15.875, 3.704, {"Arial", 8, Regular}, R, ""},
    {"ppHeaderBand1", "ppLabel7", K::Label, "Espécie", 55.033, 32.279, 30.163, 3.704, {"Arial", 8, Regular}, L, ""},
    {"ppHeaderBand1", "ppLabel8", K::Label, "Documento", 87.313, 32.279, 30.163, 3.704, {"Arial", 8, Regular}, L, ""},
    {"ppHeaderBand1", "ppLabel9", K::Label, "Descrição", 119.592, 32.279, 77.708, 3.704, {"Arial", 8, Regular}, L, ""},
    {"ppHeaderBand1", "ppLine3", K::Line, "", 0, 36.777, 197.3, 1.058, {}, L, ""},

    {"ppDetailBand1", "ppDBText1", K::DBText, "CODIGO_EMPRESA", 0, 0.265, 14.817, 3.44, {"Arial", 8, Regular}, R, ""},
    {"ppDetailBand1", "ppDBText2", K::DBText, "DATA", 17.992, 0.265, 16.933, 3.44, {"Arial", 8, Regular}, L, "dd/mm/yyyy"},
    {"ppDetailBand1", "ppDBText3", K::DBText, "CHAVE", 35.983, 0.265, 15.875, 3.44, {"Arial", 8, Regular}, R, ""},
    {"ppDetailBand1", "ppDBText4", K::DBText, "ESPECIE", 55.033, 0.265, 30.163, 3.44, {"Arial", 8, Regular}, L, ""},
    {"ppDetailBand1", "ppDBText5", K::DBText, "DOCUMENTO", 87.313, 0.265, 30.163, 3.44, {"Arial", 8, Regular}, L, ""},
    {"ppDetailBand1", "ppDBMemo1", K::DBMemo, "DESCRICAO_ERRO", 119.592, 0.265, 77.708, 3.44, {"Arial", 8, Regular}, L, ""},

    {"ppFooterBand1", "ppLine4", K::Line, "", 0, 0, 197.3, 1.058, {}, L, ""},
    {"ppFooterBand1", "ppLabel10", K::Label, "TRAMELUX Software", 0, 0.794, 40, 3.969, {"Arial", 9, Regular}, L, ""},
    {"ppFooterBand1", "ppLabel11", K::Label, "Emissão:", 120.65, 0.794, 14, 3.969, {"Arial", 9, Regular}, L, ""},
    {"ppFooterBand1", "ppSystemVariable1", K::SystemVariable, "", 135.203, 0.794, 20, 3.969, {"Arial", 9, Regular}, L, "dd/mm/yyyy"},
    {"ppFooterBand1", "ppLabel12", K::Label, "Pag.:", 178.594, 0.794, 8.5, 3.969, {"Arial", 9, Regular}, L, ""},
    {"ppFooterBand1", "ppSystemVariable2", K::SystemVariable, "", 187.325, 0.794, 9.975, 3.969, {"Arial", 9, Regular}, R, ""},
};

}  // namespace

void BuildRelatorioInconsistenciaLayout(report::Report& r) {
  r.paperName = QStringLiteral("A4");
  r.paperWidth = 210;
  r.paperHeight = 297;
  // 210 wide minus 6.35 on each side leaves 197.3, the width of every line element.
  r.marginLeft = r.marginRight = r.marginTop = 6.35;
  r.marginBottom = 19.05;
  r.documentName = QStringLiteral("Report");
  r.deviceType = QStringLiteral("Screen");
  r.showPrintDialog = true;
  r.allowPrintToFile = true;
  r.allowPrintToArchive = true;
  r.defaultFileDevice = QStringLiteral("PDF");
  r.archiveFileName = QStringLiteral("($MyDocuments)\\ReportArchive.raf");
  r.textFileName = QStringLiteral("($MyDocuments)\\Report.pdf");

  r.header().setName(QStringLiteral("ppHeaderBand1"));
  // Tall enough for the last header line, which ends at 36.777 + 1.058 = 37.835.
  r.header().height = 38.1;
  r.detail().setName(QStringLiteral("ppDetailBand1"));
  r.detail().height = 3.704;
  // The detail band stretches together with the memo, so a long error description makes its row
  // taller instead of being cut off.
  r.detail().stretch = true;
  r.footer().setName(QStringLiteral("ppFooterBand1"));
  r.footer().height = 5.027;
  r.hasSummary = false;

  // The rows are added first; after that, the fields the rows cannot express are set on the
  // elements by name.
  r.addElements(std::begin(kElements), std::end(kElements));
  r.element(QStringLiteral("ppDBMemo1"))->stretch = true;
  // The two system variables print the date and the page number.
  r.element(QStringLiteral("ppSystemVariable1"))->variable = report::SystemVar::PrintDate;
  r.element(QStringLiteral("ppSystemVariable2"))->variable = report::SystemVar::PageNumber;
}
