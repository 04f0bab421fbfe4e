// The VEN107 statement as a user runs it, beside a floor that does the same work by hand.
//
//   BM_StatementPdf/N     the module's statement form on a demo server of N flex entries: Imprime
//                         -> Q_Relatorio -> pipeline -> the form's own handlers -> PDF file; the
//                         floor runs the same query on raw SQLite and draws the same texts, lines,
//                         boxes and logo with QPainter onto QPdfWriter, page by page.
//   BM_ViewerFirstPage/N  from the click on Visualiza to page 1 drawn in the preview window; the
//                         floor runs the raw query and draws page 1.
//   BM_ViewerPageTurn/N   in the preview with page 1 shown, the next page generated and drawn,
//                         beside page 1 from the click.
//   BM_PeakAcrossPages/N  the form's peak memory at N entries (the target's at 100,000) for a
//                         tenth of the year and for the whole year (memory must not grow with
//                         the statement).
//
// Every side runs as a child process (this program with --side=...), so its time and its peak
// memory (the child's maximum resident size) are its own. Both sides alternate in each repetition
// (KELBO_BENCH_REPS, default 5; 3 at 100,000 entries) and the ratios are those of the medians.
// The demo servers are built once per run in a temporary folder (KELBO_BENCH_DIR to keep them
// and the last PDF files of each side).

#include "bench/DemoServers.h"
#include "bench/Sides.h"
#include "bench/StatementFloor.h"
#include "host/erpdb/ErpDatabase.h"
#include "host/erpdb/ErpSql.h"
#include "platform/db/Database.h"
#include "platform/grid/DateEdit.h"
#include "platform/grid/LookupComboBox.h"
#include "platform/lang/Format.h"
#include "platform/report/Format.h"
#include "platform/report/Report.h"
#include "platform/report/Viewer.h"
#include "platform/ui/Application.h"
#include "plugin/reports/U_RExtratoContaCorrenteFlex.h"
#include "plugin/reports/U_RExtratoContaCorrenteFlexLayout.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <memory>
#include <unordered_map>

namespace {

// ---- the child's arguments

struct Args {
    QString side, server, out, result;
    QDate from, to;
};

Args parseArgs(const QStringList& list)
{
    Args a;
    for (const QString& s : list) {
        auto value = [&s](const char* key) { return s.mid(int(std::strlen(key))); };
        if (s.startsWith(QLatin1String("--side=")))
            a.side = value("--side=");
        else if (s.startsWith(QLatin1String("--server=")))
            a.server = value("--server=");
        else if (s.startsWith(QLatin1String("--out=")))
            a.out = value("--out=");
        else if (s.startsWith(QLatin1String("--result=")))
            a.result = value("--result=");
        else if (s.startsWith(QLatin1String("--from=")))
            a.from = QDate::fromString(value("--from="), Qt::ISODate);
        else if (s.startsWith(QLatin1String("--to=")))
            a.to = QDate::fromString(value("--to="), Qt::ISODate);
    }
    return a;
}

// Fonts and the PDF engine loaded before anything is timed, on both sides alike.
void warmUp()
{
    QTemporaryFile f;
    if (!f.open())
        return;
    QPdfWriter w(f.fileName());
    QPainter p(&w);
    for (unsigned style : {0u, 1u, 2u}) {
        QFont font(QStringLiteral("Arial"));
        font.setPointSizeF(8);
        font.setBold(style == 1);
        font.setItalic(style == 2);
        p.setFont(font);
        p.drawText(QPointF(100, 100), QStringLiteral("Extrato 0123456789,."));
    }
}

// ---- the real path: the module's form

void connectDataBase(db::Database& d, const QString& server)
{
    d.setDriverName(QStringLiteral("ORACLE"));
    d.setParams({QStringLiteral("SERVER NAME=") + server, QStringLiteral("USER NAME=") + QLatin1String(erpdb::kDemoUser),
                 QStringLiteral("PASSWORD=") + qEnvironmentVariable("KELBO_BENCH_DEMO_PASSWORD")});
    d.open();
    const QString role = erpdb::quotedPassword(qEnvironmentVariable("KELBO_BENCH_ROLE_PASSWORD"), "role");
    erpdb::execute(d, QStringLiteral("SET ROLE %1 IDENTIFIED BY %2").arg(QLatin1String(erpdb::kRoleName), role));
    erpdb::execute(d, QStringLiteral("BEGIN KELBO.SET_NLS_PARAMETERS; END;"));
    erpdb::execute(d, QStringLiteral("BEGIN KELBO.PKG_KELBO.SET_EMPRESA(:empresa); END;"), {1});
}

[[noreturn]] void unexpected(QWidget* modal)
{
    std::fprintf(stderr, "bench_report: unexpected window %s\n", qPrintable(modal->objectName()));
    for (QLabel* l : modal->findChildren<QLabel*>())
        std::fprintf(stderr, "  %s\n", qPrintable(l->text()));
    std::_Exit(3);
}

// Imprime into a PDF file through the print dialog, or Visualiza until page 1 is drawn; with
// turn, the time from page 1 drawn to page 2 generated and drawn.
bench::Sample formSide(const Args& a, bool preview, bool turn = false)
{
    db::Database dataBase(QStringLiteral("Data_Base"));
    connectDataBase(dataBase, a.server);
    auto* form = ui::Application::instance().createForm<TF_RExtratoContaCorrenteFlex>();
    form->show();
    QApplication::processEvents();
    form->cmbEmpresa->setKeyValue(0);
    form->edtDataInicial->setDate(a.from);
    form->edtDataFinal->setDate(a.to);

    bench::Sample s;
    QElapsedTimer t;
    QTimer answer;
    answer.setInterval(0);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == form || modal->objectName() == QLatin1String("ppPrintProgress"))
            return; // the print run's progress goes with the run
        if (!preview && modal->objectName() == QLatin1String("ppPrintDialog")) {
            modal->findChild<QCheckBox*>(QStringLiteral("ckbPrintToFile"))->setChecked(true);
            auto* device = modal->findChild<QComboBox*>(QStringLiteral("cbxFileDevice"));
            device->setCurrentIndex(device->findText(QStringLiteral("PDF"), Qt::MatchContains));
            modal->findChild<QLineEdit*>(QStringLiteral("edtFileName"))->setText(a.out);
            modal->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
            return;
        }
        auto* viewer = modal->findChild<report::Viewer*>();
        if (!preview || !viewer)
            unexpected(modal);
        if (viewer->pageCount() < 1)
            return;
        (void)viewer->grab();  // page 1 drawn as the window shows it
        if (turn) {
            t.start();
            viewer->nextPage();
            (void)viewer->grab();
        }
        s.seconds = double(t.nsecsElapsed()) / 1e9;
        s.pages = viewer->pageCount();
        answer.stop();
        modal->close();
    });
    answer.start();
    t.start();
    (preview ? form->B_Visualiza : form->B_Imprime)->click();
    if (!preview) {
        s.seconds = double(t.nsecsElapsed()) / 1e9;
        s.pages = bench::pdfPages(a.out);
    }
    form->free();
    return s;
}

// ---- the floor: raw SQLite, QPainter (StatementFloor.h), all companies as the form side asks

bench::Sample floorSide(const Args& a, bool onePage)
{
    sqlite3* db = bench::openRaw(a.server);
    const QImage logo = bench::rawLogo(db, 1);  // the connection's company
    const bench::FloorTexts texts{bench::rawCompanyCaption(db, 0), a.from, a.to};
    bench::Sample s;
    QElapsedTimer t;
    if (onePage) {
        QImage page(840, 1188, QImage::Format_RGB32);  // 4 pixels a millimetre
        page.setDotsPerMeterX(4000);
        page.setDotsPerMeterY(4000);
        t.start();
        page.fill(Qt::white);
        QPainter p(&page);
        bench::FloorStatement floor(p, 4.0, [] {}, logo, texts);
        floor.onePage = true;
        bench::runRawQuery(db, 0, a.from, a.to, floor);
        p.end();
        s.pages = floor.pages();
    } else {
        t.start();
        QPdfWriter w(a.out);
        w.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        w.setTitle(QStringLiteral("Report"));
        QPainter p(&w);
        bench::FloorStatement floor(p, w.width() / 210.0, [&w] { w.newPage(); }, logo, texts);
        bench::runRawQuery(db, 0, a.from, a.to, floor);
        p.end();
        s.pages = floor.pages();
    }
    s.seconds = double(t.nsecsElapsed()) / 1e9;
    sqlite3_close(db);
    return s;
}

int runChildSide(const Args& a)
{
    warmUp();
    bench::Sample s;
    if (a.side == QLatin1String("form"))
        s = formSide(a, false);
    else if (a.side == QLatin1String("viewer"))
        s = formSide(a, true);
    else if (a.side == QLatin1String("viewer-turn"))
        s = formSide(a, true, true);
    else if (a.side == QLatin1String("floor"))
        s = floorSide(a, false);
    else if (a.side == QLatin1String("floor-page"))
        s = floorSide(a, true);
    else
        throw std::runtime_error("unknown side " + a.side.toStdString());
    bench::writeResult(a.result, s.seconds, s.pages);
    return 0;
}

// ---- the parent: demo servers, repetitions, ratios

int repetitions(int entries)
{
    return bench::repetitions(entries >= 100000 ? 3 : 5);
}

bench::Sample side(const char* name, int entries, int days = 365)
{
    const bench::DemoServer& s = bench::demoServer(entries, "report");
    qputenv("KELBO_BENCH_DEMO_PASSWORD", s.demoPassword.toUtf8());
    qputenv("KELBO_BENCH_ROLE_PASSWORD", s.rolePassword.toUtf8());
    const QDate from = erpdb::demoFirstDate();
    const QString out = bench::benchRoot() + QStringLiteral("/%1.pdf").arg(QLatin1String(name));
    bench::Sample r = bench::runChild({QStringLiteral("--side=") + QLatin1String(name), QStringLiteral("--server=") + s.folder,
                                       QStringLiteral("--out=") + out,
                                       QStringLiteral("--from=") + from.toString(Qt::ISODate),
                                       QStringLiteral("--to=") + from.addDays(days - 1).toString(Qt::ISODate)});
    if (qEnvironmentVariableIsEmpty("KELBO_BENCH_DIR"))
        QFile::remove(out);
    return r;
}

struct Line {
    std::string what;
    int entries;
    bench::Pair pair;
};
std::vector<Line> lines;

void report(benchmark::State& state, const char* what, int entries, const bench::Pair& p)
{
    state.counters["real_s"] = bench::Pair::med(p.a, &bench::Sample::seconds);
    state.counters["floor_s"] = bench::Pair::med(p.b, &bench::Sample::seconds);
    state.counters["ratio"] = p.ratio();
    state.counters["real_peak_MB"] = bench::Pair::medPeak(p.a) / 1024;
    state.counters["floor_peak_MB"] = bench::Pair::medPeak(p.b) / 1024;
    state.counters["pages"] = p.a.empty() ? 0 : p.a.front().pages;
    lines.push_back({what, entries, p});
}

void BM_StatementPdf(benchmark::State& state)
{
    const int n = int(state.range(0));
    for (auto _ : state) {
        const bench::Pair p = bench::alternate(repetitions(n), [n] { return side("form", n); },
                                               [n] { return side("floor", n); });
        report(state, "PDF", n, p);
    }
}

void BM_ViewerFirstPage(benchmark::State& state)
{
    const int n = int(state.range(0));
    for (auto _ : state) {
        const bench::Pair p = bench::alternate(repetitions(n), [n] { return side("viewer", n); },
                                               [n] { return side("floor-page", n); });
        report(state, "viewer page 1", n, p);
    }
}

// The preview's page turn (page 1 shown, the next one generated and drawn), beside page 1 from
// the click: a turn costs a small part of the first page.
void BM_ViewerPageTurn(benchmark::State& state)
{
    const int n = int(state.range(0));
    for (auto _ : state) {
        const bench::Pair p = bench::alternate(repetitions(n), [n] { return side("viewer-turn", n); },
                                               [n] { return side("viewer", n); });
        state.counters["turn_ms"] = bench::Pair::med(p.a, &bench::Sample::seconds) * 1e3;
        state.counters["page1_ms"] = bench::Pair::med(p.b, &bench::Sample::seconds) * 1e3;
        state.counters["ratio"] = p.ratio();
    }
}

// The form's peak for a tenth of the year against the whole year, on the same server.
void BM_PeakAcrossPages(benchmark::State& state)
{
    const int n = int(state.range(0));
    for (auto _ : state) {
        const bench::Pair p = bench::alternate(repetitions(n), [n] { return side("form", n, 365); },
                                               [n] { return side("form", n, 37); });
        state.counters["pages_year"] = p.a.front().pages;
        state.counters["pages_tenth"] = p.b.front().pages;
        state.counters["peak_year_MB"] = bench::Pair::medPeak(p.a) / 1024;
        state.counters["peak_tenth_MB"] = bench::Pair::medPeak(p.b) / 1024;
        lines.push_back({"peak across pages", n, p});
    }
}

BENCHMARK(BM_StatementPdf)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000)->Iterations(1)->Unit(benchmark::kSecond);
// Each also at 1,000 entries, the suite's smallest run.
BENCHMARK(BM_ViewerFirstPage)->Arg(1000)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_ViewerPageTurn)->Arg(1000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeakAcrossPages)->Arg(1000)->Arg(100000)->Iterations(1)->Unit(benchmark::kSecond);

void printTable()
{
    std::printf("\n%-18s %8s %6s %9s %9s %7s %12s %12s %7s\n", "", "entries", "pages", "real s", "floor s",
                "ratio", "real peak MB", "floor peak", "ratio");
    for (const Line& l : lines) {
        const bench::Pair& p = l.pair;
        if (l.what == "peak across pages") {
            const double year = bench::Pair::medPeak(p.a) / 1024, tenth = bench::Pair::medPeak(p.b) / 1024;
            std::printf("%-18s %8d form peak %.1f MB at %d pages, %.1f MB at %d pages: %+.1f MB (target < 5)\n",
                        l.what.c_str(), l.entries, year, p.a.front().pages, tenth, p.b.front().pages, year - tenth);
            continue;
        }
        std::printf("%-18s %8d %6d %9.3f %9.3f %7.3f %12.1f %12.1f %7.3f\n", l.what.c_str(), l.entries,
                    p.a.front().pages, bench::Pair::med(p.a, &bench::Sample::seconds),
                    bench::Pair::med(p.b, &bench::Sample::seconds), p.ratio(), bench::Pair::medPeak(p.a) / 1024,
                    bench::Pair::medPeak(p.b) / 1024, p.peakRatio());
        if (l.what == "PDF" && p.a.front().pages != p.b.front().pages)
            std::printf("  (the floor drew %d pages)\n", p.b.front().pages);
    }
    std::printf("targets: PDF time within 1.15 of the floor at 100000 entries, peak within 1.3; viewer page 1 "
                "within 1.2\n");
}

} // namespace

int main(int argc, char** argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    if (args.contains(QStringLiteral("--side"), Qt::CaseSensitive) ||
        std::any_of(args.begin(), args.end(), [](const QString& s) { return s.startsWith(QLatin1String("--side=")); })) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        lang::setSeparators(u',', u'.');  // the module's separators (pt_BR)
        try {
            return runChildSide(parseArgs(args));
        } catch (const std::exception& e) {
            std::fprintf(stderr, "bench_report child: %s\n", e.what());
            return 1;
        }
    }
    return bench::runBenchmarks(argc, argv, "bench_report", [] {
        printTable();
        return true;
    });
}
