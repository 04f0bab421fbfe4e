// The statement's band layout generated to PDF at 1,000, 10,000 and 100,000 detail rows,
// beside the floor: the same texts, lines and boxes drawn directly with QPainter on
// QPdfWriter in the same run. Also the time until the viewer shows page 1.
// Prints pages per second, the growth of resident memory while writing, and the ratios.
#include "platform/report/Devices.h"
#include "platform/lang/Format.h"
#include "platform/report/Format.h"
#include "platform/report/Report.h"
#include "platform/report/Viewer.h"
#include "plugin/reports/U_RExtratoContaCorrenteFlexLayout.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>

namespace {

// Statement rows computed from the row number: orders of 1 to 4 rows, a new agent every
// 300 rows; nothing is held in memory.
class StatementRows : public report::DataPipeline {
 public:
  explicit StatementRows(int rows) : rows_(rows) {}
  QStringList fieldNames() const override {
    return {"CODIGO_AGENTE", "NOME_FANTASIA_AGENTE", "DATA_EMISSAO_PEDIDO", "SEQUENCIAL_PEDIDO", "CODIGO_CLIENTE",
            "NOME_FANTASIA_CLIENTE", "CODIGO_PRODUTO", "DESCRICAO_PRODUTO", "PESO_ITEM", "QUANTIDADE_ITEM",
            "PESO_DEVOLVIDO", "QUANTIDADE_DEVOLVIDO", "VALOR_UNITARIO_TABELA", "VALOR_UNITARIO_VENDIDO",
            "VALOR_ITEM_TABELA", "VALOR_ITEM_VENDIDO", "SALDO_FLEX", "SITUACAO", "P_DATA_EMISSAO_PEDIDO",
            "P_SEQUENCIAL_PEDIDO", "P_CODIGO_CLIENTE", "P_NOME_FANTASIA_CLIENTE", "INDICE"};
  }
  void first() override { row_ = 0; }
  bool eof() const override { return row_ >= rows_; }
  void next() override { ++row_; }
  QVariant value(int f) const override { return valueAt(row_, f); }

  static int orderOf(int r) { return r / 10 * 4 + (r % 10 < 1 ? 0 : r % 10 < 4 ? 1 : r % 10 < 6 ? 2 : 3); }
  static int orderRows(int r) {
    static const int n[] = {1, 3, 3, 3, 2, 2, 4, 4, 4, 4};
    return n[r % 10];
  }
  static bool firstOfOrder(int r) {
    const int m = r % 10;
    return m == 0 || m == 1 || m == 4 || m == 6;
  }
  static QVariant valueAt(int r, int f) {
    const int agent = r / 300;
    const bool first = firstOfOrder(r);
    const double peso = 10 + (r % 37) * 0.25;
    switch (f) {
      case 0: return agent + 1;
      case 1: return QStringLiteral("AGENTE %1").arg(agent + 1);
      case 2: return QDate(2024, 3, 1 + r % 28);
      case 3: return 100000 + orderOf(r);
      case 4: return 5000 + r % 97;
      case 5: return QStringLiteral("CLIENTE %1").arg(r % 97);
      case 6: return 1000 + r % 53;
      case 7: return QStringLiteral("PRODUTO %1").arg(r % 53);
      case 8: return peso;
      case 9: return double(1 + r % 5);
      case 10: return 0.0;
      case 11: return 0.0;
      case 12: return 30.0;
      case 13: return 31.5;
      case 14: return peso * 30.0;
      case 15: return peso * 31.5;
      case 16: return peso * 1.5;
      case 17: return QStringLiteral("A");
      case 18: return first ? valueAt(r, 2) : QVariant();
      case 19: return first ? valueAt(r, 3) : QVariant();
      case 20: return first ? valueAt(r, 4) : QVariant();
      case 21: return first ? valueAt(r, 5) : QVariant();
      case 22: return orderRows(r);
      default: return {};
    }
  }

 private:
  int rows_;
  int row_ = 0;
};

struct Statement {
  report::Report r;
  StatementRows rows;
  explicit Statement(int n) : rows(n) {
    BuildRelatorioLayout(r);
    r.setPipeline(&rows);
    r.element("ppTxtEmpresa")->caption = " 01 - EMPRESA DEMONSTRACAO";
    r.element("ppTxtAgente")->caption = "0 - < Todos >";
    r.element("ppTxtCliente")->caption = "0 - < Todos >";
    r.element("ppTxtPeriodo")->caption = "01/03/2024 à 31/03/2024";
    r.element("ppTxtNomeUsuario")->caption = "DEMO";
    r.band("ppDetailBand2")->beforePrint = [this] {
      const bool single = rows.value(22).toInt() == 1;
      r.band("ppGroupFooterBandPedido")->height = report::inch(single ? 0.0625 : 0.1875);
      r.element("ppDBTextSaldoDetalhe")->font.style = single ? report::Bold : report::Regular;
      r.element("ppLineTotalPedido")->visible = !single;
      r.element("ppDBCalcSaldoPedido")->visible = !single;
    };
  }
};

long rssKb() {
  QFile f("/proc/self/status");
  if (!f.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
  return 0;
}

// Samples resident memory after each page: the growth while writing.
class MeasuredPdf : public report::PdfDevice {
 public:
  using PdfDevice::PdfDevice;
  long start = rssKb(), peak = 0;
  void write(const report::Page& p) override {
    PdfDevice::write(p);
    if (p.number % 50 == 1) peak = std::max(peak, rssKb() - start);
  }
};

struct Result {
  double seconds = 0;
  int pages = 0;
  long rssGrowthKb = 0;
};
std::map<std::pair<std::string, int>, Result> results;

QString outFile(const char* name) { return QDir::temp().filePath(QString::fromLatin1(name)); }

void BM_EnginePdf(benchmark::State& state) {
  const int n = int(state.range(0));
  Result res;
  for (auto _ : state) {
    Statement s(n);
    MeasuredPdf dev(outFile("bench_engine.pdf"), "Report");
    QElapsedTimer t;
    t.start();
    res.pages = report::printReport(s.r, dev);
    res.seconds = t.nsecsElapsed() / 1e9;
    res.rssGrowthKb = dev.peak;
  }
  state.counters["pages"] = res.pages;
  state.counters["pages_per_s"] = res.pages / res.seconds;
  state.counters["rss_growth_MB"] = res.rssGrowthKb / 1024.0;
  results[{"engine", n}] = res;
}

// The floor: the statement's page drawn by hand, row by row, with the same fonts and texts.
void BM_FloorPdf(benchmark::State& state) {
  const int n = int(state.range(0));
  Result res;
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    const long start = rssKb();
    QPdfWriter w(outFile("bench_floor.pdf"));
    w.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QPainter p(&w);
    const double k = w.width() / 210.0;  // pixels per mm
    auto font = [&](double pt, bool bold, bool italic = false) {
      QFont f("Arial");
      f.setPointSizeF(pt);
      f.setBold(bold);
      f.setItalic(italic);
      return f;
    };
    const QFont f6 = font(6, false), f6b = font(6, true), f7b = font(7, true), f8 = font(8, false),
                f8i = font(8, false, true), f12b = font(12, true);
    auto text = [&](double x, double y, double wmm, const QString& s, Qt::Alignment a) {
      p.drawText(QRectF((6.35 + x) * k, y * k, wmm * k, 4 * k), int(a | Qt::AlignTop | Qt::TextDontClip | Qt::TextSingleLine), s);
    };
    auto line = [&](double y) { p.drawLine(QPointF(6.35 * k, y * k), QPointF((6.35 + 197.3) * k, y * k)); };
    auto num = [](double v, int d) { return report::formatNumber(v, d == 2 ? "#,0.00;-#,0.00" : "#,0.0;-#,0.0"); };
    const double top = 6.35, bodyTop = top + 51.065, bodyBottom = 297 - 6.35 - 7.673;
    double y = bodyTop;
    int page = 0;
    double saldoOrder = 0, saldoAgent = 0, saldoTotal = 0;
    auto header = [&] {
      ++page;
      if (page > 1) w.newPage();
      p.setFont(f12b);
      text(139.171, top + 10.583, 56.092, "Extrato Conta Corrente Flex", Qt::AlignRight);
      p.setFont(f8i);
      for (int i = 0; i < 8; ++i) text(16 + (i % 2) * 14, top + 19 + (i / 2) * 4, 24, "Cabeçalho", Qt::AlignLeft);
      p.setFont(f7b);
      for (int i = 0; i < 20; ++i) text(i * 9.8, top + 46.576, 9, "Coluna", Qt::AlignRight);
      for (double ly : {16.404, 37.043, 46.053, 50.809}) line(top + ly);
      for (int i = 0; i < 4; ++i) p.drawRect(QRectF((6.35 + 99.453 + i * 18) * k, (top + 42.068) * k, 18 * k, 8.724 * k));
      y = bodyTop;
    };
    auto footer = [&] {
      line(bodyBottom);
      p.setFont(f8);
      text(0.265, bodyBottom + 0.529, 27.5, "TRAMELUX Software", Qt::AlignLeft);
      text(149.617, bodyBottom + 0.529, 10.6, "Emissão", Qt::AlignLeft);
      text(161.523, bodyBottom + 0.529, 22, "06/03/2024 14:02", Qt::AlignLeft);
      text(184.807, bodyBottom + 0.529, 8.5, "Pagina", Qt::AlignLeft);
      text(194.597, bodyBottom + 0.529, 1.6, QString::number(page), Qt::AlignRight);
    };
    auto room = [&](double h) {
      if (y + h > bodyBottom) {
        footer();
        header();
      }
    };
    header();
    for (int r = 0; r < n; ++r) {
      auto v = [&](int f) { return StatementRows::valueAt(r, f); };
      if (r % 300 == 0) {
        room(5.821);
        p.setFont(f8);
        text(14.265, y + 0.794, 11.9, v(0).toString(), Qt::AlignRight);
        text(28.84, y + 0.794, 93.9, v(1).toString(), Qt::AlignLeft);
        line(y + 5.821);
        y += 5.821;
      }
      if (StatementRows::firstOfOrder(r)) room(StatementRows::orderRows(r) * 3.704 + 4.763);
      room(3.704);
      const bool single = v(22).toInt() == 1;
      p.setFont(f6);
      if (StatementRows::firstOfOrder(r)) {
        text(0, y + 0.529, 10.3, report::formatValue(v(18), "dd/mm/yyyy"), Qt::AlignLeft);
        text(13.493, y + 0.529, 9.5, v(19).toString(), Qt::AlignRight);
        text(23.51, y + 0.529, 10.3, v(20).toString(), Qt::AlignRight);
        text(35.202, y + 0.529, 24.3, v(21).toString(), Qt::AlignLeft);
      }
      text(60.847, y + 0.529, 9.8, v(6).toString(), Qt::AlignRight);
      text(71.951, y + 0.529, 25.1, v(7).toString(), Qt::AlignLeft);
      text(99.982, y + 0.529, 5.6, report::formatValue(v(9), ""), Qt::AlignRight);
      text(106.332, y + 0.529, 9.8, num(v(8).toDouble(), 1), Qt::AlignRight);
      text(118.004, y + 0.529, 5.6, report::formatValue(v(11), ""), Qt::AlignRight);
      text(124.364, y + 0.529, 9.8, num(v(10).toDouble(), 1), Qt::AlignRight);
      for (int f = 12; f <= 15; ++f) text(136 + (f - 12) * 10, y + 0.529, 8, num(v(f).toDouble(), 2), Qt::AlignRight);
      p.setFont(single ? f6b : f6);
      text(178.859, y + 0.529, 10.848, num(v(16).toDouble(), 2), Qt::AlignRight);
      p.setFont(f6);
      text(191.295, y + 0.529, 5.6, v(17).toString(), Qt::AlignLeft);
      saldoOrder += v(16).toDouble();
      y += 3.704;
      const bool lastOfOrder = r + 1 == n || StatementRows::firstOfOrder(r + 1);
      if (lastOfOrder) {
        const double h = single ? report::inch(0.0625) : report::inch(0.1875);
        room(h);
        if (!single) {
          p.drawLine(QPointF((6.35 + 175.413) * k, y * k), QPointF((6.35 + 189.7) * k, y * k));
          p.setFont(f7b);
          text(178.86, y + 0.528, 10.848, num(saldoOrder, 2), Qt::AlignRight);
        }
        y += h;
        saldoAgent += saldoOrder;
        saldoOrder = 0;
      }
      if (r + 1 == n || (r + 1) % 300 == 0) {
        room(6.879);
        line(y);
        p.setFont(f7b);
        text(175.413, y + 1.323, 14.293, num(saldoAgent, 2), Qt::AlignRight);
        y += 6.879;
        saldoTotal += saldoAgent;
        saldoAgent = 0;
      }
    }
    room(7.408);
    p.setFont(f8);
    text(0.794, y + 1.588, 9, "TOTAL", Qt::AlignLeft);
    p.setFont(f7b);
    text(175.414, y + 1.852, 14.293, num(saldoTotal, 2), Qt::AlignRight);
    line(y + 0.794);
    line(y + 5.027);
    footer();
    p.end();
    res.seconds = t.nsecsElapsed() / 1e9;
    res.pages = page;
    res.rssGrowthKb = rssKb() - start;
  }
  state.counters["pages"] = res.pages;
  state.counters["pages_per_s"] = res.pages / res.seconds;
  results[{"floor", n}] = res;
}

// Until the viewer shows page 1, and until all pages exist.
void BM_ViewerFirstPage(benchmark::State& state) {
  const int n = int(state.range(0));
  Result first, all;
  for (auto _ : state) {
    Statement s(n);
    report::Viewer v;
    v.resize(1000, 800);
    v.setReport(&s.r);
    const long start = rssKb();
    QElapsedTimer t;
    t.start();
    v.printToDevices();
    (void)v.pageImage(1, v.pixelsPerMm());  // page 1 drawn
    first.seconds = t.nsecsElapsed() / 1e9;
    v.generateAll();
    all.seconds = t.nsecsElapsed() / 1e9;
    all.pages = v.pageCount();
    all.rssGrowthKb = rssKb() - start;
  }
  state.counters["rss_growth_MB"] = all.rssGrowthKb / 1024.0;
  state.counters["first_page_s"] = first.seconds;
  state.counters["all_pages_s"] = all.seconds;
  results[{"viewer_first", n}] = first;
  results[{"viewer_all", n}] = all;
}

BENCHMARK(BM_EnginePdf)->Arg(1000)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorPdf)->Arg(1000)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewerFirstPage)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  lang::setSeparators(u',', u'.');  // the module's separators (pt_BR)
  {  // warm-up: fonts and the PDF engine loaded before anything is timed
    Statement warm(50);
    report::PdfDevice dev(outFile("bench_warmup.pdf"), "Report");
    report::printReport(warm.r, dev);
    QFile::remove(outFile("bench_warmup.pdf"));
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("\nrows      engine s  floor s  engine/floor  pages  rss growth MB (engine)\n");
  for (int n : {1000, 10000, 100000}) {
    auto e = results.find({"engine", n}), f = results.find({"floor", n});
    if (e == results.end() || f == results.end()) continue;
    std::printf("%-9d %8.2f %8.2f %12.2fx %6d %10.1f\n", n, e->second.seconds, f->second.seconds,
                e->second.seconds / f->second.seconds, e->second.pages, e->second.rssGrowthKb / 1024.0);
  }
  for (int n : {10000, 100000}) {
    auto a = results.find({"viewer_first", n}), b = results.find({"viewer_all", n});
    if (a == results.end() || b == results.end()) continue;
    std::printf("viewer %d rows: page 1 after %.3f s, all %d pages after %.2f s (%.4f of the whole), %.1f MB held\n", n,
                a->second.seconds, b->second.pages, b->second.seconds, a->second.seconds / b->second.seconds,
                b->second.rssGrowthKb / 1024.0);
  }
  QFile::remove(outFile("bench_engine.pdf"));
  QFile::remove(outFile("bench_floor.pdf"));
  return 0;
}
