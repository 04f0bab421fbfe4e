// A small report with two group levels (agent, order), sums per order, agent and report,
// a kept-together order group and a detail handler that changes the order footer.
#pragma once

#include "platform/report/Report.h"

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <memory>
#include <vector>

namespace fixture {

using report::Align;
using report::Font;
using report::Kind;

// One input record; agent is the outer group and order the inner one.
struct Row {
  const char* agent;
  int order;
  double value;
};

// Builds a four-column table whose INDICE column counts the rows that share each row's order. For
// example, orders {1, 1, 2} give INDICE values 2, 2 and 1. The count is quadratic in the number of
// rows.
inline std::unique_ptr<report::TablePipeline> pipeline(const std::vector<Row>& rows) {
  // INDICE: number of rows of the row's order, as the statement query gives it.
  std::vector<std::vector<QVariant>> data;
  for (const Row& r : rows) {
    int n = 0;
    for (const Row& o : rows) n += o.order == r.order ? 1 : 0;
    data.push_back({QString::fromUtf8(r.agent), r.order, r.value, n});
  }
  return std::make_unique<report::TablePipeline>(QStringList{"AGENTE", "PEDIDO", "VALOR", "INDICE"}, std::move(data));
}

struct Fixture {
  report::Report r;
  std::unique_ptr<report::TablePipeline> pipe;
  int detailRuns = 0;

  // detailHeight lets a test change the detail band's height, which changes how many rows fit on a
  // page.
  explicit Fixture(const std::vector<Row>& rows, double detailHeight = 20) : pipe(pipeline(rows)) {
    r.setPipeline(pipe.get());
    // A fixed print time keeps the footer's date text independent of when the test runs.
    r.printDateTime = QDateTime(QDate(2024, 3, 5), QTime(9, 7));
    r.header().height = 20;
    r.header().add(Kind::Label, "lblTitle", "Fixture Report", 100, 5, 97.3, 6, Font{"Arial", 12, report::Bold}, Align::Right);
    r.header().add(Kind::Line, "lnHeader", "", 0, 18, 197.3, 1);
    r.footer().height = 10;
    r.footer().add(Kind::Label, "lblPage", "Pagina", 170, 2, 10, 4, Font{"Arial", 8});
    auto& pg = r.footer().add(Kind::SystemVariable, "sysPage", "", 185, 2, 10, 4, Font{"Arial", 8}, Align::Right);
    pg.variable = report::SystemVar::PageNumber;
    auto& dt = r.footer().add(Kind::SystemVariable, "sysDate", "", 100, 2, 30, 4, Font{"Arial", 8}, Align::Left, "dd/mm/yyyy h:nn");
    dt.variable = report::SystemVar::PrintDateTime;

    report::Group& agent = r.addGroup("grpAgent", "AGENTE");
    agent.header().height = 6;
    agent.header().add(Kind::DBText, "txtAgent", "AGENTE", 0, 1, 60, 4, Font{"Arial", 8, report::Bold});
    agent.footer().height = 6;
    agent.footer().add(Kind::Label, "lblAgentSum", "Agente", 120, 1, 20, 4, Font{"Arial", 8});
    agent.footer().add(Kind::DBCalc, "sumAgent", "VALOR", 160, 1, 30, 4, Font{"Arial", 8}, Align::Right, "#,0.00;-#,0.00")
        .resetGroup = &agent;

    report::Group& order = r.addGroup("grpOrder", "PEDIDO");
    order.keepTogether = true;
    // The height is given in inches: 0.1875 in here, which the detail handler switches to 0.0625
    // for orders with a single row.
    order.footer().height = report::inch(0.1875);
    order.footer().add(Kind::Line, "lnOrder", "", 160, 0, 30, 1);
    order.footer().add(Kind::DBCalc, "sumOrder", "VALOR", 160, 0.5, 30, 4, Font{"Arial", 7, report::Bold}, Align::Right,
                       "#,0.00;-#,0.00")
        .resetGroup = &order;

    r.detail().height = detailHeight;
    r.detail().add(Kind::DBText, "txtOrder", "PEDIDO", 10, 0.5, 20, 4, Font{"Arial", 8}, Align::Right);
    r.detail().add(Kind::DBText, "txtValue", "VALOR", 160, 0.5, 30, 4, Font{"Arial", 8}, Align::Right, "#,0.00;-#,0.00");
    // Runs once per detail row, counted in detailRuns. It reads INDICE (column 3) of the current
    // row, and for a single-row order it shrinks the order footer, bolds the value, and hides the
    // line and the order sum. It captures this, so a copied or moved Fixture would still point at
    // the original one.
    r.detail().beforePrint = [this] {
      ++detailRuns;
      const bool single = pipe->value(3).toInt() == 1;
      r.group("grpOrder")->footer().height = report::inch(single ? 0.0625 : 0.1875);
      r.element("txtValue")->font.style = single ? report::Bold : report::Regular;
      r.element("lnOrder")->visible = !single;
      r.element("sumOrder")->visible = !single;
    };

    r.summary().height = 8;
    r.summary().add(Kind::Label, "lblTotal", "TOTAL", 1, 2, 10, 4, Font{"Arial", 8});
    r.summary().add(Kind::DBCalc, "sumTotal", "VALOR", 160, 2, 30, 4, Font{"Arial", 7, report::Bold}, Align::Right,
                    "#,0.00;-#,0.00");
  }
};

// A word of `pdftotext -bbox`, its box in millimetres from the page's top left corner.
struct Word {
  int page;
  QString text;
  double x0, y0, x1, y1;
};

// Waits up to a minute and returns only standard output; the exit code and stderr are ignored, and
// a missing program gives an empty string.
inline QString run(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  p.waitForFinished(60000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

inline std::vector<Word> pdfWords(const QString& pdf) {
  const QString html = run("pdftotext", {"-bbox", pdf, "-"});
  std::vector<Word> words;
  int page = 0;
  // The pattern matches either a page opening or a whole word element, so each word is counted
  // under the latest page seen, starting from page 1.
  static const QRegularExpression re(
      R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
  // pdftotext gives coordinates in points (1/72 inch), so 72 pt becomes 25.4 mm.
  constexpr double mm = 25.4 / 72.0;
  for (auto it = re.globalMatch(html); it.hasNext();) {
    const auto m = it.next();
    if (m.captured(0).startsWith("<page")) {
      ++page;
      continue;
    }
    words.push_back({page, m.captured(5), m.captured(1).toDouble() * mm, m.captured(2).toDouble() * mm,
                     m.captured(3).toDouble() * mm, m.captured(4).toDouble() * mm});
  }
  return words;
}

// Gives 0 when the output has no "Pages:" line, since an empty capture converts to 0.
inline int pdfPages(const QString& pdf) {
  static const QRegularExpression re(R"(Pages:\s+(\d+))");
  return re.match(run("pdfinfo", {pdf})).captured(1).toInt();
}

}  // namespace fixture
