// The statement PDF as its user waits for it: the whole headless host process, from its start to
// its end, beside a whole floor process doing the same work by hand.
//
//   BM_HostPdf/N   kelbo_host --headless, as scripts/run.sh runs it, on a demo server of N flex
//                  entries made by kelbo_erpdb create: logon, the module loaded, VEN107 opened and
//                  its statement of the demo's whole year (company 1) written through the print
//                  dialog into a PDF file. The floor (this program with --side=floor) runs the
//                  same query on raw SQLite and draws the same texts, lines, boxes and logo with
//                  QPainter onto QPdfWriter (StatementFloor.h).
//
// Both are whole processes, run alternately (KELBO_BENCH_REPS pairs, default 5, 3 at 1,000,000
// entries); each line gives the ratios of the medians of wall time, CPU time (user and system)
// and peak resident size, as wait4 reports them for each child. The servers and files go in a
// temporary folder, removed at the end (KELBO_BENCH_DIR keeps them, with the last PDF of each side).

#include "bench/DemoServers.h"
#include "bench/Sides.h"
#include "bench/StatementFloor.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

namespace {

constexpr int kCompany = 1;  // the host's --company, as scripts/run.sh gives it

QDate firstDay() { return QDate(2026, 1, 2); }  // the demo's first day: its entries span 365 days
QDate lastDay() { return firstDay().addDays(364); }

// ---- the floor's process

int floorSide(const bench::ChildOptions& o)
{
    const QString server = o.value("server"), out = o.value("out");
    const QDate from = QDate::fromString(o.value("from"), Qt::ISODate), to = QDate::fromString(o.value("to"), Qt::ISODate);
    sqlite3* db = bench::openRaw(server);
    const bench::FloorTexts texts{bench::rawCompanyCaption(db, kCompany), from, to};
    {
        QPdfWriter w(out);
        w.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        w.setTitle(QStringLiteral("Report"));
        QPainter p(&w);
        bench::FloorStatement floor(p, w.width() / 210.0, [&w] { w.newPage(); }, bench::rawLogo(db, kCompany), texts);
        bench::runRawQuery(db, kCompany, from, to, floor);
        p.end();
    }
    sqlite3_close(db);
    return 0;
}

// ---- the parent

struct Server {
    std::string folder, password;
};

// A demo server made as its user makes it (kelbo_erpdb create), once per size.
const Server& server(int entries)
{
    static std::map<int, Server> made;
    if (auto it = made.find(entries); it != made.end())
        return it->second;
    const QString root = bench::benchRoot();
    Server s{QStringLiteral("%1/server_%2").arg(root).arg(entries).toStdString(), bench::randomSecret().toStdString()};
    QDir(QString::fromStdString(s.folder)).removeRecursively();
    bench::runProcess({KELBO_ERPDB_PATH, "create", s.folder, "--entries", std::to_string(entries)},
                      {"KELBO_DEMO_PASSWORD=" + s.password, "KELBO_ROLE_PASSWORD=" + bench::randomSecret().toStdString()},
                      (root + QStringLiteral("/create.log")).toStdString());
    return made.emplace(entries, s).first->second;
}

// The settings the host would read from the machine's user are left out: an empty folder stands
// for the configuration folder, and no module settings file is named.
std::vector<std::string> childEnvironment(const Server& s)
{
    const QString config = bench::benchRoot() + QStringLiteral("/config");
    QDir().mkpath(config);
    return {"QT_QPA_PLATFORM=offscreen", "KELBO_HOST_PASSWORD=" + s.password,
            "XDG_CONFIG_HOME=" + config.toStdString(), "KELBO_VEN107_SETTINGS"};
}

bench::Sample sample(const bench::ProcessRun& r, const QString& pdf)
{
    bench::Sample s;
    s.seconds = r.seconds;
    s.cpuSeconds = r.cpuSeconds;
    s.peakKb = r.peakKb;
    s.pages = bench::pdfPages(pdf);
    return s;
}

bench::Sample hostSide(int entries)
{
    const Server& s = server(entries);
    const QString out = bench::benchRoot() + QStringLiteral("/host");
    const QString pdf = out + QStringLiteral("/ven107-statement.pdf");
    QFile::remove(pdf);
    const bench::ProcessRun r = bench::runProcess(
        {KELBO_HOST_PATH, "--server", s.folder, "--user", "DEMO", "--company", std::to_string(kCompany), "--out",
         out.toStdString(), "--from", firstDay().toString(Qt::ISODate).toStdString(), "--to",
         lastDay().toString(Qt::ISODate).toStdString(), "--headless"},
        childEnvironment(s), (bench::benchRoot() + QStringLiteral("/host.log")).toStdString());
    return sample(r, pdf);
}

bench::Sample floorSideRun(int entries)
{
    const Server& s = server(entries);
    const QString pdf = bench::benchRoot() + QStringLiteral("/floor.pdf");
    QFile::remove(pdf);
    const bench::ProcessRun r = bench::runProcess(
        {bench::selfPath(), "--side=floor", "--server=" + s.folder, "--out=" + pdf.toStdString(),
         "--from=" + firstDay().toString(Qt::ISODate).toStdString(), "--to=" + lastDay().toString(Qt::ISODate).toStdString()},
        childEnvironment(s), (bench::benchRoot() + QStringLiteral("/floor.log")).toStdString());
    return sample(r, pdf);
}

struct Line {
    int entries;
    bench::Pair pair;
};
std::vector<Line> lines;

void BM_HostPdf(benchmark::State& state)
{
    const int n = int(state.range(0));
    for (auto _ : state) {
        server(n);
        const bench::Pair p = bench::alternate(bench::repetitions(n >= 1000000 ? 3 : 5), [n] { return hostSide(n); },
                                               [n] { return floorSideRun(n); });
        const double hostCpu = bench::Pair::med(p.a, &bench::Sample::cpuSeconds);
        const double floorCpu = bench::Pair::med(p.b, &bench::Sample::cpuSeconds);
        state.counters["host_s"] = bench::Pair::med(p.a, &bench::Sample::seconds);
        state.counters["floor_s"] = bench::Pair::med(p.b, &bench::Sample::seconds);
        state.counters["ratio"] = p.ratio();
        state.counters["host_cpu_s"] = hostCpu;
        state.counters["floor_cpu_s"] = floorCpu;
        state.counters["cpu_ratio"] = hostCpu / floorCpu;
        state.counters["host_peak_MB"] = bench::Pair::medPeak(p.a) / 1024;
        state.counters["floor_peak_MB"] = bench::Pair::medPeak(p.b) / 1024;
        state.counters["peak_ratio"] = p.peakRatio();
        state.counters["pages"] = p.a.front().pages;
        lines.push_back({n, p});
    }
}

BENCHMARK(BM_HostPdf)->Arg(1000)->Arg(100000)->Arg(1000000)->Iterations(1)->Unit(benchmark::kSecond);

// Prints the table; false when the two sides did not draw the same pages.
bool printTable()
{
    std::printf("\n%8s %6s %8s %8s %6s %8s %8s %6s %8s %8s %6s\n", "entries", "pages", "host s", "floor s", "ratio",
                "host cpu", "floor", "ratio", "host MB", "floor MB", "ratio");
    bool same = true;
    for (const Line& l : lines) {
        const bench::Pair& p = l.pair;
        const double hc = bench::Pair::med(p.a, &bench::Sample::cpuSeconds);
        const double fc = bench::Pair::med(p.b, &bench::Sample::cpuSeconds);
        std::printf("%8d %6d %8.3f %8.3f %6.3f %8.3f %8.3f %6.3f %8.1f %8.1f %6.3f", l.entries, p.a.front().pages,
                    bench::Pair::med(p.a, &bench::Sample::seconds), bench::Pair::med(p.b, &bench::Sample::seconds),
                    p.ratio(), hc, fc, hc / fc, bench::Pair::medPeak(p.a) / 1024, bench::Pair::medPeak(p.b) / 1024,
                    p.peakRatio());
        if (l.entries >= 100000) {
            const bool met = p.ratio() <= 1.15 && hc / fc <= 1.15 && p.peakRatio() <= 1.3;
            std::printf("  %s", met ? "met" : "MISSED");
        }
        std::printf("\n");
        if (p.a.front().pages != p.b.front().pages) {
            std::printf("  FAIL: the floor drew %d pages\n", p.b.front().pages);
            same = false;
        }
    }
    std::printf("targets (100,000 entries and more): wall and CPU time within 1.15 of the floor, peak within 1.3\n");
    return same;
}

} // namespace

int main(int argc, char** argv)
{
    const bench::ChildOptions o(argc, argv);
    if (o.value("side") == QLatin1String("floor")) {
        QGuiApplication app(argc, argv);
        try {
            return floorSide(o);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "bench_host_pdf floor: %s\n", e.what());
            return 1;
        }
    }
    return bench::runBenchmarks(argc, argv, "bench_host_pdf", printTable);
}
