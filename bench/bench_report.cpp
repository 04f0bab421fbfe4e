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
#include "bench/StatementFloorSql.h"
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

QString periodText(const Args& a)
{
    return a.from.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" à ") +
           a.to.toString(QStringLiteral("dd/MM/yyyy"));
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

// Pages of a PDF file, read in pieces (the file is not held: it would count in the peak).
int pdfPages(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray page("/Type /Page"), pages("/Type /Pages");
    QByteArray carry;
    int n = 0;
    while (!f.atEnd()) {
        const QByteArray b = carry + f.read(1 << 16);
        n += int(b.count(page) - b.count(pages));
        carry = b.right(pages.size() - 1);  // a mark cut at the piece's end is counted in the next
        n -= int(carry.count(page) - carry.count(pages));
    }
    return n + int(carry.count(page) - carry.count(pages));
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
        s.pages = pdfPages(a.out);
    }
    form->free();
    return s;
}

// ---- the floor: raw SQLite, QPainter

sqlite3* openRaw(const QString& folder)
{
    sqlite3* db = nullptr;
    const QByteArray main = QFile::encodeName(folder + QStringLiteral("/system.db"));
    if (sqlite3_open_v2(main.constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open the demo server");
    for (const char* schema : {"kelbo", "kelbo_fis", "kelbo_fin", "kelbo_ven"}) {
        const QByteArray sql = QStringLiteral("ATTACH DATABASE '%1/%2.db' AS %3")
                                   .arg(folder, QLatin1String(schema), QString::fromLatin1(schema).toUpper())
                                   .toUtf8();
        if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
    }
    return db;
}

QImage rawLogo(sqlite3* db)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT LOGOTIPO FROM KELBO_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1", -1, &st, nullptr);
    QImage img;
    if (st && sqlite3_step(st) == SQLITE_ROW)
        img.loadFromData(static_cast<const uchar*>(sqlite3_column_blob(st, 0)), sqlite3_column_bytes(st, 0), "BMP");
    sqlite3_finalize(st);
    return img;
}

constexpr int kColumns = 23;
enum Col { kAgente = 1, kPedido = 3, kSaldo = 16, kIndice = 22 };

// The statement's bands drawn by hand from the layout's positions, fonts and formats; the
// pagination of the report engine (order groups kept together, page header and footer).
class FloorStatement {
public:
    FloorStatement(QPainter& p, double pxPerMm, std::function<void()> newPage, const QImage& logo, const Args& a)
        : p_(p), k_(pxPerMm), newPage_(std::move(newPage))
    {
        BuildRelatorioLayout(r_);
        r_.element(QStringLiteral("ppImage1"))->picture = logo;
        r_.element(QStringLiteral("ppTxtEmpresa"))->caption = QStringLiteral(" 00 - <Todas>");
        r_.element(QStringLiteral("ppTxtPeriodo"))->caption = periodText(a);
        r_.element(QStringLiteral("ppTxtAgente"))->caption = QStringLiteral("0 - < Todos >");
        r_.element(QStringLiteral("ppTxtCliente"))->caption = QStringLiteral("0 - < Todos >");
        r_.element(QStringLiteral("ppTxtNomeUsuario"))->caption = QString::fromLatin1(erpdb::kDemoUser);
        printTime_ = QDateTime::currentDateTime();
        agentHeader_ = &r_.groups()[0]->header();
        agentFooter_ = &r_.groups()[0]->footer();
        orderFooter_ = &r_.groups()[1]->footer();
        const QStringList names = {"CODIGO_AGENTE", "NOME_FANTASIA_AGENTE", "DATA_EMISSAO_PEDIDO", "SEQUENCIAL_PEDIDO",
                                   "CODIGO_CLIENTE", "NOME_FANTASIA_CLIENTE", "CODIGO_PRODUTO", "DESCRICAO_PRODUTO",
                                   "PESO_ITEM", "QUANTIDADE_ITEM", "PESO_DEVOLVIDO", "QUANTIDADE_DEVOLVIDO",
                                   "VALOR_UNITARIO_TABELA", "VALOR_UNITARIO_VENDIDO", "VALOR_ITEM_TABELA",
                                   "VALOR_ITEM_VENDIDO", "SALDO_FLEX", "SITUACAO", "P_DATA_EMISSAO_PEDIDO",
                                   "P_SEQUENCIAL_PEDIDO", "P_CODIGO_CLIENTE", "P_NOME_FANTASIA_CLIENTE", "INDICE"};
        for (report::Band* b : {&r_.detail(), agentHeader_})
            for (auto& e : b->elements())
                if (e->kind == report::Kind::DBText)
                    column_[e.get()] = int(names.indexOf(e->field));
    }

    bool onePage = false;  // stop after page 1
    int pages() const { return page_; }
    bool done() const { return onePage && page_ >= 1 && !open_; }

    // One row of the query, as the statement's columns.
    void row(sqlite3_stmt* st)
    {
        Row row;
        for (int c = 0; c < kColumns; ++c) {
            switch (sqlite3_column_type(st, c)) {
            case SQLITE_NULL:
                break;
            case SQLITE_TEXT:
                row.v[c] = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                                             sqlite3_column_bytes(st, c));
                break;
            default:
                row.v[c] = sqlite3_column_double(st, c);
            }
        }
        const bool newAgent = !seen_ || row.v[kAgente] != last_.v[kAgente];
        const bool newOrder = newAgent || row.v[kPedido] != last_.v[kPedido];
        if (seen_ && newOrder)
            endOrder();
        if (seen_ && newAgent)
            endAgent();
        if (newAgent) {
            sumAgent_ = 0;
            placeNow(agentHeader_->height, [this, row] { drawBand(*agentHeader_, row, 0); });
        }
        if (newOrder)
            sumOrder_ = 0;
        const bool single = row.v[kIndice].toDouble() == 1;
        lastSingle_ = single;
        const double saldo = row.v[kSaldo].toDouble();
        sumOrder_ += saldo;
        sumAgent_ += saldo;
        sumTotal_ += saldo;
        held_.push_back({r_.detail().height, [this, row, single] { drawDetail(row, single); }});
        last_ = std::move(row);
        seen_ = true;
    }

    void finish()
    {
        if (seen_) {
            endOrder();
            endAgent();
        }
        report::Band& summary = r_.summary();
        placeNow(summary.height, [this, &summary] { drawBand(summary, {}, sumTotal_); });
        openPage();
        closePage();
    }

private:
    struct Row {
        QVariant v[kColumns];
    };
    struct Held {
        double height;
        std::function<void()> draw;
    };

    void endOrder()
    {
        const bool single = lastSingle_;
        const double h = report::inch(single ? 0.0625 : 0.1875), sum = sumOrder_;
        held_.push_back({h, [this, single, sum] {
                             if (!single)
                                 drawBand(*orderFooter_, {}, sum);
                         }});
        double total = 0;
        for (const Held& b : held_)
            total += b.height;
        openPage();
        if (y_ + total > bodyBottom_ + 1e-6 && hasBody() && total <= bodyBottom_ - bodyTop_ + 1e-6) {
            closePage();
            openPage();
        }
        for (Held& b : held_)
            placeNow(b.height, b.draw);
        held_.clear();
    }

    void endAgent()
    {
        const double sum = sumAgent_;
        placeNow(agentFooter_->height, [this, sum] { drawBand(*agentFooter_, {}, sum); });
    }

    bool hasBody() const { return open_ && y_ > bodyTop_ + 1e-6; }

    void openPage()
    {
        if (open_ || done())
            return;
        if (page_ > 0)
            newPage_();
        ++page_;
        open_ = true;
        y_ = r_.marginTop;
        drawBand(r_.header(), {}, 0);
        bodyTop_ = r_.marginTop + r_.header().height;
        y_ = bodyTop_;
        bodyBottom_ = r_.paperHeight - r_.marginBottom - r_.footer().height;
    }

    void closePage()
    {
        if (!open_)
            return;
        y_ = r_.paperHeight - r_.marginBottom - r_.footer().height;
        drawBand(r_.footer(), {}, 0);
        open_ = false;
    }

    void placeNow(double height, const std::function<void()>& draw)
    {
        if (done())
            return;
        openPage();
        if (y_ + height > bodyBottom_ + 1e-6 && hasBody()) {
            closePage();
            if (done())
                return;
            openPage();
        }
        draw();
        y_ += height;
    }

    const QFont& font(const report::Font& f)
    {
        const QString key = f.name + QString::number(f.size) + QLatin1Char('/') + QString::number(f.style);
        auto it = fonts_.find(key);
        if (it == fonts_.end()) {
            QFont q(f.name);
            q.setPointSizeF(f.size);
            q.setBold(f.style & report::Bold);
            q.setItalic(f.style & report::Italic);
            it = fonts_.emplace(key, q).first;
        }
        return it->second;
    }

    QRectF box(const report::Element& e) const
    {
        return QRectF((r_.marginLeft + e.left) * k_, (y_ + e.top) * k_, e.width * k_, e.height * k_);
    }

    void text(const report::Element& e, const QString& s, const report::Font& f)
    {
        if (s.isEmpty())
            return;
        p_.setFont(font(f));
        const Qt::Alignment a = e.alignment == report::Align::Right    ? Qt::AlignRight
                                : e.alignment == report::Align::Center ? Qt::AlignHCenter
                                                                       : Qt::AlignLeft;
        p_.drawText(box(e), int(a | Qt::AlignTop | Qt::TextDontClip | Qt::TextSingleLine), s);
    }

    void pen(double points)
    {
        QPen pen(Qt::black);
        pen.setWidthF(points / 72.0 * 25.4 * k_);
        p_.setPen(pen);
    }

    void drawElement(const report::Element& e, const Row& row, double sum, const report::Font& f)
    {
        using report::Kind;
        switch (e.kind) {
        case Kind::Label:
            text(e, e.caption, f);
            break;
        case Kind::DBText: {
            const QVariant& v = row.v[column_.at(&e)];
            if (v.isNull())
                break;
            if (v.metaType().id() == QMetaType::QString && e.displayFormat.startsWith(QLatin1String("dd"))) {
                const QString d = v.toString();  // 'YYYY-MM-DD HH:MM:SS' shown as dd/mm/yyyy
                text(e, d.mid(8, 2) + QLatin1Char('/') + d.mid(5, 2) + QLatin1Char('/') + d.left(4), f);
            } else {
                text(e, report::formatValue(v, e.displayFormat), f);
            }
            break;
        }
        case Kind::DBCalc:
            text(e, report::formatNumber(sum, e.displayFormat), f);
            break;
        case Kind::SystemVariable:
            text(e, e.variable == report::SystemVar::PageNumber ? QString::number(page_)
                                                                : report::formatValue(printTime_, e.displayFormat),
                 f);
            break;
        case Kind::Line: {
            pen(e.weight);
            const QRectF b = box(e);
            const double yy = e.linePosition == report::LinePosition::Bottom ? b.bottom() : b.top();
            p_.drawLine(QPointF(b.left(), yy), QPointF(b.right(), yy));
            break;
        }
        case Kind::Shape:
            pen(e.outline ? e.weight : 0);
            if (!e.outline)
                p_.setPen(Qt::NoPen);
            p_.setBrush(e.fillColor.isValid() ? QBrush(e.fillColor) : QBrush());
            p_.drawRect(box(e));
            p_.setBrush(QBrush());
            p_.setPen(Qt::black);
            break;
        case Kind::Image:
            if (!e.picture.isNull())
                p_.drawImage(box(e), e.picture);
            break;
        case Kind::CheckBox:
            pen(e.weight);
            p_.drawRect(box(e));
            break;
        default:
            break;
        }
    }

    void drawBand(const report::Band& b, const Row& row, double sum)
    {
        for (const auto& e : b.elements())
            if (e->visible)
                drawElement(*e, row, sum, e->font);
    }

    // The detail row as the form's detail handler leaves it: a single-row order's balance bold.
    void drawDetail(const Row& row, bool single)
    {
        for (const auto& e : r_.detail().elements()) {
            report::Font f = e->font;
            if (e->name == QLatin1String("ppDBTextSaldoDetalhe"))
                f.style = single ? report::Bold : report::Regular;
            drawElement(*e, row, 0, f);
        }
    }

    QPainter& p_;
    double k_;
    std::function<void()> newPage_;
    report::Report r_;
    report::Band* agentHeader_;
    report::Band* agentFooter_;
    report::Band* orderFooter_;
    std::unordered_map<const report::Element*, int> column_;
    std::unordered_map<QString, QFont> fonts_;
    QDateTime printTime_;
    int page_ = 0;
    bool open_ = false;
    double y_ = 0, bodyTop_ = 0, bodyBottom_ = 0;
    double sumOrder_ = 0, sumAgent_ = 0, sumTotal_ = 0;
    bool seen_ = false, lastSingle_ = false;
    Row last_;
    std::vector<Held> held_;
};

// The raw query, its rows handed to the floor until it has drawn what it must.
void runRawQuery(sqlite3* db, const Args& a, FloorStatement& floor)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, bench::kFloorSql, -1, &st, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    const QByteArray from = a.from.toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toUtf8();
    const QByteArray to = a.to.toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toUtf8();
    for (const char* zero : {":E", ":C", ":R", ":Z"})
        sqlite3_bind_double(st, sqlite3_bind_parameter_index(st, zero), 0);
    sqlite3_bind_text(st, sqlite3_bind_parameter_index(st, ":DI"), from.constData(), -1, SQLITE_STATIC);
    sqlite3_bind_text(st, sqlite3_bind_parameter_index(st, ":DF"), to.constData(), -1, SQLITE_STATIC);
    int rc;
    while (!floor.done() && (rc = sqlite3_step(st)) == SQLITE_ROW)
        floor.row(st);
    sqlite3_finalize(st);
    if (!floor.done())
        floor.finish();
}

bench::Sample floorSide(const Args& a, bool onePage)
{
    sqlite3* db = openRaw(a.server);
    const QImage logo = rawLogo(db);
    bench::Sample s;
    QElapsedTimer t;
    if (onePage) {
        QImage page(840, 1188, QImage::Format_RGB32);  // 4 pixels a millimetre
        page.setDotsPerMeterX(4000);
        page.setDotsPerMeterY(4000);
        t.start();
        page.fill(Qt::white);
        QPainter p(&page);
        FloorStatement floor(p, 4.0, [] {}, logo, a);
        floor.onePage = true;
        runRawQuery(db, a, floor);
        p.end();
        s.pages = floor.pages();
    } else {
        t.start();
        QPdfWriter w(a.out);
        w.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        w.setTitle(QStringLiteral("Report"));
        QPainter p(&w);
        FloorStatement floor(p, w.width() / 210.0, [&w] { w.newPage(); }, logo, a);
        runRawQuery(db, a, floor);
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
    // Before the application object, which sets the process's locale from the environment: the
    // library reads the numbers of its flags (--benchmark_min_time=0.01) in that locale.
    benchmark::Initialize(&argc, argv);
    QCoreApplication app(argc, argv);
    try {
        benchmark::RunSpecifiedBenchmarks();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_report: %s\n", e.what());
        return 1;
    }
    printTable();
    benchmark::Shutdown();
    return 0;
}
