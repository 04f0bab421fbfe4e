// The inconsistency printout: its description memo stretches the detail band.
#include "plugin/forms/U_ProcessarContabilizacaoInconsistenciaLayout.h"

#include "platform/report/Devices.h"
#include "platform/lang/Format.h"
#include "platform/report/Format.h"
#include "platform/report/Report.h"
#include "tests/platform/report/Fixture.h"
#include "tests/platform/ui/UiTestSupport.h"

#include <QTemporaryDir>

namespace {

// Two rows are printed: the first has a description long enough to wrap, and the second is short
// and must print below it.
TEST(InconsistencyPrintout, DescriptionStretchesItsRow) {
  lang::setSeparators(u',', u'.');
  report::Report r;
  BuildRelatorioInconsistenciaLayout(r);
  // Each phrase is 23 characters, so twelve of them plus "FIM" make 279 characters. The DESCRICAO
  // column gets only the first 250, which leaves "FIM" out of it.
  const QString longText = QString("ERRO NA CONTA CONTABIL ").repeated(12) + "FIM";
  report::TablePipeline pipe({"CODIGO_EMPRESA", "DATA", "CHAVE", "ESPECIE", "DOCUMENTO", "DESCRICAO_ERRO", "DESCRICAO"},
                             {{1, QDate(2024, 3, 5), 10, "NF", "123", longText, longText.left(250)},
                              {2, QDate(2024, 3, 6), 11, "CT", "456", "CURTO", "CURTO"}});
  r.setPipeline(&pipe);
  r.beforePrint = [&] {
    r.element("pplbEmpresa")->caption = "EMPRESA DEMONSTRACAO";
    r.element("pplbPeriodo")->caption = "05/03/2024 a 05/03/2024";
  };
  // A fixed print time makes the printed date 07/03/2024, which the page check below looks for.
  r.printDateTime = QDateTime(QDate(2024, 3, 7), QTime(8, 0));
  QTemporaryDir dir;
  report::PdfDevice dev(dir.filePath("inc.pdf"), "Report");
  ASSERT_EQ(report::printReport(r, dev), 1);
  const auto words = fixture::pdfWords(dir.filePath("inc.pdf"));
  // This returns the first extracted word with exactly this text. A missing word records a failure
  // and returns an empty Word, so the remaining checks still run.
  auto first = [&](const QString& t) {
    for (const auto& w : words)
      if (w.text == t) return w;
    ADD_FAILURE() << "missing " << t.toStdString();
    return fixture::Word{};
  };
  // Each row is found by its ESPECIE value, which appears once. y0 grows down the page, so later
  // lines have larger values.
  const double row1 = first("NF").y0, row2 = first("CT").y0;
  const double fim = first("FIM").y0;
  EXPECT_GT(fim - row1, 3 * 3.0);          // the description wraps over several lines
  EXPECT_GT(row2, fim + 2.5);              // and the next row starts below it
  EXPECT_LT(first("FIM").x1, 6.35 + 119.592 + 77.708 + 0.5);  // within the memo's width
  EXPECT_EQ(first("EMPRESA").page, 1);
  EXPECT_EQ(first("07/03/2024").page, 1);
  EXPECT_NEAR(first("Pag.:").y0, 297 - 19.05 - 5.027 + 0.794, 0.8);
}

}  // namespace
