// Export of the VEN107 statement query's rows (100,000 demo flex entries; 1,000 for the suite's
// smallest run) to a workbook: the print form's exportar_excel2, as the export dialog runs it,
// beside the same cells written directly with libxlsxwriter (constant-memory mode, same cell
// types), the floor. The query is opened once; both sides read it from the first row. Sides
// alternate (KELBO_BENCH_REPS, default 5); the ratio is of the medians. The floor calls the
// library the writer has loaded (its file calls taken over there, so this program does not link
// it: a copy loaded with the program would keep its own), outside any writer's calls, where
// they are the library's own.
#include "bench/DemoServers.h"
#include "bench/Sides.h"
#include "host/erpdb/ErpDatabase.h"
#include "host/erpdb/ErpStatement.h"
#include "platform/db/OracleDriver.h"
#include "platform/db/Query.h"
#include "platform/office/WriterFiles_p.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "plugin/forms/C_Print_Form5.h"
#include "plugin/reports/U_RExtratoContaCorrenteFlexSql.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

double floorSide(db::Query& q, const QString& file)
{
    if (const QString why = office::detail::loadProblem(); !why.isEmpty())
        qFatal("%s", qPrintable(why));
    const office::detail::XlsxCalls& x = office::detail::xlsx();
    QElapsedTimer t;
    t.start();
    lxw_workbook_options o{};
    o.constant_memory = LXW_TRUE;
    lxw_workbook* wb = x.workbook_new_opt(file.toUtf8().constData(), &o);
    lxw_worksheet* ws = x.workbook_add_worksheet(wb, "Relatório");
    lxw_format* date = x.workbook_add_format(wb);
    x.format_set_num_format(date, "dd/mm/yyyy");
    lxw_format* dateTime = x.workbook_add_format(wb);
    x.format_set_num_format(dateTime, "dd/mm/yyyy hh:mm:ss");
    q.first();
    for (int c = 0; c < q.fieldCount(); ++c) {
        x.worksheet_write_string(ws, 0, lxw_col_t(c), q.field(c).displayName().toUtf8().constData(), nullptr);
        x.worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), LXW_DEF_COL_WIDTH, nullptr);
    }
    for (lxw_row_t r = 1; !q.eof(); q.next(), ++r) {
        for (int c = 0; c < q.fieldCount(); ++c) {
            const db::Field& f = q.field(c);
            if (f.isNull())
                continue;
            switch (f.dataType()) {
            case db::FieldType::Float:
            case db::FieldType::Integer: x.worksheet_write_number(ws, r, lxw_col_t(c), f.asFloat(), nullptr); break;
            case db::FieldType::Date:
            case db::FieldType::DateTime: {
                const QDateTime d = f.asDateTime();
                lxw_datetime when{d.date().year(), d.date().month(), d.date().day(), d.time().hour(),
                                  d.time().minute(), double(d.time().second())};
                x.worksheet_write_datetime(ws, r, lxw_col_t(c), &when, d.time() == QTime(0, 0) ? date : dateTime);
                break;
            }
            default: x.worksheet_write_string(ws, r, lxw_col_t(c), f.asString().toUtf8().constData(), nullptr);
            }
        }
    }
    x.workbook_close(wb);
    return double(t.nsecsElapsed()) / 1e9;
}

void BM_Export(benchmark::State& state)
{
    const int entries = int(state.range(0));
    QTemporaryDir dir;
    db::oracle::setPasswordIterations(1000);  // quick logons: no part of what is timed
    erpdb::DemoServerOptions o;
    o.folder = dir.filePath(QStringLiteral("demo"));
    o.entries = entries;
    o.demoPassword = bench::randomSecret();
    o.rolePassword = bench::randomSecret();
    erpdb::createDemoServer(o);
    erpdb::StatementSession session(o.folder, QString::fromLatin1(erpdb::kDemoUser), o.demoPassword, o.rolePassword, 1);
    db::Query q(session.database());
    q.setSql(U_RExtratoContaCorrenteFlexSql::Q_Relatorio);
    const erpdb::StatementParams p = [] {
        erpdb::StatementParams s;
        s.dataInicial = erpdb::demoFirstDate();
        s.dataFinal = s.dataInicial.addDays(364);
        return s;
    }();
    erpdb::bindStatement(q, p);
    q.open();

    ui::setDialogObserver([](QMessageBox&) -> std::optional<int> { return ui::mrNo; });
    auto* form = ui::Application::instance().createForm<TF_Print_Form5>();
    const QString exported = dir.filePath(QStringLiteral("export.xlsx"));
    const QString floor = dir.filePath(QStringLiteral("floor.xlsx"));
    for (auto _ : state) {
        const bench::Pair pair = bench::alternate(
            bench::repetitions(5),
            [&] {
                QElapsedTimer t;
                t.start();
                form->exportar_excel2(q, exported);
                return bench::Sample{double(t.nsecsElapsed()) / 1e9, 0, 0};
            },
            [&] { return bench::Sample{floorSide(q, floor), 0, 0}; });
        state.counters["rows"] = q.recordCount();
        state.counters["export_s"] = bench::Pair::med(pair.a, &bench::Sample::seconds);
        state.counters["floor_s"] = bench::Pair::med(pair.b, &bench::Sample::seconds);
        state.counters["ratio"] = pair.ratio();
        std::printf("export of %d rows: %.3f s, libxlsxwriter directly %.3f s, ratio %.2f (files %lld / %lld bytes)\n",
                    q.recordCount(), bench::Pair::med(pair.a, &bench::Sample::seconds),
                    bench::Pair::med(pair.b, &bench::Sample::seconds), pair.ratio(),
                    QFileInfo(exported).size(), QFileInfo(floor).size());
    }
    form->free();
    ui::setDialogObserver(nullptr);
}
BENCHMARK(BM_Export)->Arg(1000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Before the application object, which sets the process's locale from the environment: the
    // library reads the numbers of its flags (--benchmark_min_time=0.01) in that locale.
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ui::Application::shutdown();
    return 0;
}
