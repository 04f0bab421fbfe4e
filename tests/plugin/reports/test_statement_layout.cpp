// The statement's layout printed from a few rows shaped like the statement query's.
#include "plugin/reports/U_RExtratoContaCorrenteFlexLayout.h"

#include "platform/report/Devices.h"
#include "platform/lang/Format.h"
#include "platform/report/Format.h"
#include "platform/report/Render.h"
#include "platform/report/Report.h"
#include "tests/platform/report/Fixture.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

const QStringList kColumns = {
    "CODIGO_AGENTE", "NOME_FANTASIA_AGENTE", "DATA_EMISSAO_PEDIDO", "SEQUENCIAL_PEDIDO", "CODIGO_CLIENTE",
    "NOME_FANTASIA_CLIENTE", "CODIGO_PRODUTO", "DESCRICAO_PRODUTO", "PESO_ITEM", "QUANTIDADE_ITEM",
    "PESO_DEVOLVIDO", "QUANTIDADE_DEVOLVIDO", "VALOR_UNITARIO_TABELA", "VALOR_UNITARIO_VENDIDO",
    "VALOR_ITEM_TABELA", "VALOR_ITEM_VENDIDO", "SALDO_FLEX", "SITUACAO", "P_DATA_EMISSAO_PEDIDO",
    "P_SEQUENCIAL_PEDIDO", "P_CODIGO_CLIENTE", "P_NOME_FANTASIA_CLIENTE", "INDICE"};

std::vector<QVariant> row(int agent, const char* agentName, int order, int index, int rows, double saldo) {
  const QDate d(2024, 3, 5);
  const bool first = index == 1;
  return {agent, agentName, d, order, 77, "CLIENTE", 1001, "PICANHA", 10.25, 2.0, 0.0, 0.0, 30.0, 31.5, 307.5,
          322.88, saldo, "A", first ? QVariant(d) : QVariant(), first ? QVariant(order) : QVariant(),
          first ? QVariant(77) : QVariant(), first ? QVariant("CLIENTE") : QVariant(), rows};
}

TEST(StatementLayout, PrintsTheStatement) {
  report::Report r;
  BuildRelatorioLayout(r);
  int elements = 0;
  for (report::Band* b : {&r.header(), &r.detail(), &r.footer(), &r.summary()}) elements += int(b->elements().size());
  for (auto& g : r.groups()) elements += int(g->header().elements().size() + g->footer().elements().size());
  EXPECT_EQ(elements, 77);
  ASSERT_EQ(r.groups().size(), 2u);
  EXPECT_TRUE(r.group("ppGroup2")->keepTogether);

  report::TablePipeline pipe(kColumns, {row(7, "JOAO", 500, 1, 2, 15.38), row(7, "JOAO", 500, 2, 2, -2.5),
                                        row(7, "JOAO", 501, 1, 1, 4)});
  r.setPipeline(&pipe);
  // The statement form's detail handler, reading INDICE of the current row.
  r.band("ppDetailBand2")->beforePrint = [&] {
    const bool single = pipe.value(22).toInt() == 1;
    r.band("ppGroupFooterBandPedido")->height = report::inch(single ? 0.0625 : 0.1875);
    r.element("ppDBTextSaldoDetalhe")->font.style = single ? report::Bold : report::Regular;
    r.element("ppLineTotalPedido")->visible = !single;
    r.element("ppDBCalcSaldoPedido")->visible = !single;
  };
  r.element("ppTxtAgente")->caption = "7 - JOAO";
  r.printDateTime = QDateTime(QDate(2024, 3, 6), QTime(14, 2));

  QTemporaryDir dir;
  dir.setAutoRemove(qEnvironmentVariableIsEmpty("KELBO_KEEP_OUTPUT"));
  const QString pdf = dir.filePath("statement.pdf");
  report::PdfDevice dev(pdf, r.documentName);
  ASSERT_EQ(report::printReport(r, dev), 1);
  const auto words = fixture::pdfWords(pdf);
  auto at = [&](const QString& text) {
    for (const auto& w : words)
      if (w.text == text) return w;
    ADD_FAILURE() << "missing " << text.toStdString();
    return fixture::Word{};
  };
  // Right-aligned title ends at its box's right edge; texts stand in their columns.
  EXPECT_NEAR(at("Flex").x1, 6.35 + 139.171 + 56.092, 0.6);
  EXPECT_NEAR(at("VEN107").x1, 6.35 + 183.092 + 12.435, 0.6);
  EXPECT_NEAR(at("05/03/2024").x0, 6.35 + 0, 0.6);
  EXPECT_NEAR(at("15,38").x1, 6.35 + 178.859 + 10.848, 0.6);
  EXPECT_NEAR(at("12,88").x1, 6.35 + 178.86 + 10.848, 0.6);       // order 500's sum
  EXPECT_NEAR(at("16,88").x1, 6.35 + 175.413 + 14.293, 0.6);      // the agent's and the report's
  EXPECT_EQ(at("TOTAL").page, 1);
  EXPECT_NEAR(at("10,3").x1, 6.35 + 106.332 + 9.794, 0.6);        // "#,0.0": 10.25 -> 10,3
  EXPECT_NEAR(at("14:02").y0, 297 - 6.35 - 7.673 + 0.529, 0.8);   // footer at the page's bottom
  EXPECT_NEAR(at("7").x0, 6.35 + 28.84, 0.6);  // a label set at print time, longer than its box
}

}  // namespace

namespace {

// A statement of one-row orders long enough for three-digit page numbers: every text of every
// page stays inside the printable area, the page number included.
TEST(StatementLayout, EveryTextOfALongStatementStaysPrintable) {
  report::Report r;
  BuildRelatorioLayout(r);
  std::vector<std::vector<QVariant>> rows;
  for (int order = 1; order <= 3000; ++order) rows.push_back(row(7, "JOAO", order, 1, 1, 1.25));
  report::TablePipeline pipe(kColumns, rows);
  r.setPipeline(&pipe);
  r.element("ppTxtAgente")->caption = "7 - JOAO";
  r.printDateTime = QDateTime(QDate(2024, 3, 6), QTime(14, 2));

  QTemporaryDir dir;
  dir.setAutoRemove(qEnvironmentVariableIsEmpty("KELBO_KEEP_OUTPUT"));
  const QString pdf = dir.filePath("long.pdf");
  report::PdfDevice dev(pdf, r.documentName);
  const int pages = report::printReport(r, dev);
  ASSERT_GE(pages, 100);
  const double left = r.marginLeft, right = r.paperWidth - r.marginRight;
  const double top = r.marginTop, bottom = r.paperHeight - r.marginBottom;
  int outside = 0;
  std::vector<fixture::Word> last(size_t(pages) + 1);  // each page's rightmost footer word
  const auto words = fixture::pdfWords(pdf);
  for (const auto& w : words) {
    const bool inside = w.x0 >= left - 0.05 && w.x1 <= right + 0.05 && w.y0 >= top - 0.05 && w.y1 <= bottom + 0.05;
    if (!inside && ++outside <= 5)
      ADD_FAILURE() << "page " << w.page << ": \"" << w.text.toStdString() << "\" at " << w.x0 << ".." << w.x1
                    << " x " << w.y0 << ".." << w.y1 << " mm";
    if (w.page <= pages && w.y0 > bottom - 10 && w.x1 > last[size_t(w.page)].x1) last[size_t(w.page)] = w;
  }
  EXPECT_EQ(outside, 0);
  // The page number ends the footer, right-aligned in its box. It keeps its digits' full width
  // from page 10 on: "Pagina" and, where they must, the texts before it make room, a space apart.
  const report::Font font{"Arial", 8};
  const double space = report::textWidthMm(font, " ");
  for (int page : {1, 9, 10, 99, 100, 101, pages}) {
    SCOPED_TRACE(page);
    EXPECT_TRUE(last[size_t(page)].text.endsWith(QString::number(page))) << last[size_t(page)].text.toStdString();
    EXPECT_NEAR(last[size_t(page)].x1, left + 194.597 + 1.588, 0.3);
    std::vector<fixture::Word> footer;
    for (const auto& w : words)
      if (w.page == page && w.y0 > bottom - 10) footer.push_back(w);
    std::sort(footer.begin(), footer.end(), [](const auto& a, const auto& b) { return a.x0 < b.x0; });
    ASSERT_GE(footer.size(), 2u);
    const auto& number = footer.back();
    const auto& caption = footer[footer.size() - 2];
    EXPECT_EQ(number.text.toStdString(), std::to_string(page));
    EXPECT_EQ(caption.text.toStdString(), "Pagina");
    EXPECT_GE(number.x0 - caption.x1, space * 0.95);
    for (const auto* w : {&number, &caption}) {
      const double natural = report::textWidthMm(font, w->text);
      EXPECT_NEAR(w->x1 - w->x0, natural, natural * 0.05) << w->text.toStdString();
    }
    for (size_t i = 1; i < footer.size(); ++i)
      EXPECT_GE(footer[i].x0 - footer[i - 1].x1, space * 0.5)
          << "'" << footer[i - 1].text.toStdString() << "' against '" << footer[i].text.toStdString() << "'";
  }
}

}  // namespace
