/*
 * Reproduces the statement with bare SQLite and QPainter. openRaw gives the connection, and
 * rawLogo and rawCompanyCaption read what FloorStatement's constructor writes into the layout's
 * header. runRawQuery then steps the query, hands each row to FloorStatement::row, and calls
 * finish once at the end. row holds an order's detail bands until the next order or agent starts,
 * then places them as one block through placeNow, which opens and closes pages with their header
 * and footer. The query's columns must follow the constructor's name list, and each agent's and
 * each order's rows must be adjacent, since breaks compare a row only with the one before it.
 */
#pragma once
// The VEN107 statement drawn by hand, the floor of the benchmarks that write it: the raw query on
// SQLite (StatementFloorSql.h), the bands drawn from the layout's positions, fonts and formats
// with QPainter, paginated as the report engine does (order groups kept together, page header and
// footer).
//
//   sqlite3* db = bench::openRaw(serverFolder);
//   bench::FloorStatement floor(painter, pxPerMm, [&] { writer.newPage(); }, bench::rawLogo(db, 1),
//                               {bench::rawCompanyCaption(db, 1), from, to});
//   bench::runRawQuery(db, 1, from, to, floor);

#include "bench/StatementFloorSql.h"
#include "host/erpdb/ErpDatabase.h"
#include "platform/report/Format.h"
#include "platform/report/Report.h"
#include "plugin/reports/U_RExtratoContaCorrenteFlexLayout.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QVariant>

#include <sqlite3.h>

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace bench {

// The header's texts that come from the form: the company as its box shows it, the period.
struct FloorTexts {
    QString company;
    // Formatted dd/MM/yyyy and joined by " à " into the ppTxtPeriodo caption.
    QDate from, to;
};

// The demo server's files opened read-only, its schemas attached under their names.
inline sqlite3* openRaw(const QString& folder)
{
    sqlite3* db = nullptr;
    const QByteArray main = QFile::encodeName(folder + QStringLiteral("/system.db"));
    // sqlite3_open_v2 usually returns a handle even when it fails, so the handle is closed before
    // throwing.
    if (sqlite3_open_v2(main.constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("cannot open the demo server");
    }
    // Each schema is attached under its upper-case name, e.g. <folder>/kelbo_ven.db AS KELBO_VEN,
    // which is the qualified name the queries use.
    for (const char* schema : {"kelbo", "kelbo_fis", "kelbo_fin", "kelbo_ven"}) {
        const QByteArray sql = QStringLiteral("ATTACH DATABASE '%1/%2.db' AS %3")
                                   .arg(folder, QLatin1String(schema), QString::fromLatin1(schema).toUpper())
                                   .toUtf8();
        if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            const std::string why = sqlite3_errmsg(db);
            sqlite3_close(db);
            throw std::runtime_error(why);
        }
    }
    return db;
}

// The logo of the connection's current company.
inline QImage rawLogo(sqlite3* db, int company)
{
    sqlite3_stmt* st = nullptr;
    // If there is no row, or the blob does not load as a BMP, the image stays null, and
    // drawElement then draws nothing for ppImage1.
    sqlite3_prepare_v2(db, "SELECT LOGOTIPO FROM KELBO_FIS.EMPRESA WHERE CODIGO_EMPRESA = ?", -1, &st, nullptr);
    sqlite3_bind_int(st, 1, company);
    QImage img;
    if (st && sqlite3_step(st) == SQLITE_ROW)
        img.loadFromData(static_cast<const uchar*>(sqlite3_column_blob(st, 0)), sqlite3_column_bytes(st, 0), "BMP");
    sqlite3_finalize(st);
    return img;
}

// The Col values are positions in the constructor's name list: 1 NOME_FANTASIA_AGENTE, 3
// SEQUENCIAL_PEDIDO, 16 SALDO_FLEX, 22 INDICE.
inline constexpr int kColumns = 23;
enum Col { kAgente = 1, kPedido = 3, kSaldo = 16, kIndice = 22 };

// The statement's bands drawn by hand from the layout's positions, fonts and formats; the
// pagination of the report engine (order groups kept together, page header and footer).
class FloorStatement {
public:
    FloorStatement(QPainter& p, double pxPerMm, std::function<void()> newPage, const QImage& logo,
                   const FloorTexts& texts)
        : p_(p), k_(pxPerMm), newPage_(std::move(newPage))
    {
        // Captions and the picture are written into the built layout once, so every page header
        // drawn later repeats them.
        BuildRelatorioLayout(r_);
        r_.element(QStringLiteral("ppImage1"))->picture = logo;
        r_.element(QStringLiteral("ppTxtEmpresa"))->caption = texts.company;
        r_.element(QStringLiteral("ppTxtPeriodo"))->caption =
            texts.from.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" à ") +
            texts.to.toString(QStringLiteral("dd/MM/yyyy"));
        r_.element(QStringLiteral("ppTxtAgente"))->caption = QStringLiteral("0 - < Todos >");
        r_.element(QStringLiteral("ppTxtCliente"))->caption = QStringLiteral("0 - < Todos >");
        r_.element(QStringLiteral("ppTxtNomeUsuario"))->caption = QString::fromLatin1(erpdb::kDemoUser);
        printTime_ = QDateTime::currentDateTime();
        // Group 0 breaks on the agent and group 1 on the order; of the order group, only its
        // footer is drawn.
        agentHeader_ = &r_.groups()[0]->header();
        agentFooter_ = &r_.groups()[0]->footer();
        orderFooter_ = &r_.groups()[1]->footer();
        const QStringList names = {"CODIGO_AGENTE", "NOME_FANTASIA_AGENTE", "DATA_EMISSAO_PEDIDO", "SEQUENCIAL_PEDIDO",
                                   "CODIGO_CLIENTE", "NOME_FANTASIA_CLIENTE", "CODIGO_PRODUTO", "DESCRICAO_PRODUTO",
                                   "PESO_ITEM", "QUANTIDADE_ITEM", "PESO_DEVOLVIDO", "QUANTIDADE_DEVOLVIDO",
                                   "VALOR_UNITARIO_TABELA", "VALOR_UNITARIO_VENDIDO", "VALOR_ITEM_TABELA",
                                   "VALOR_ITEM_VENDIDO", "SALDO_FLEX", "SITUACAO", "P_DATA_EMISSAO_PEDIDO",
                                   "P_SEQUENCIAL_PEDIDO", "P_CODIGO_CLIENTE", "P_NOME_FANTASIA_CLIENTE", "INDICE"};
        // Each DBText is mapped to its field's query column. drawElement looks it up with at(), so
        // a DBText in any other band would throw std::out_of_range.
        for (report::Band* b : {&r_.detail(), agentHeader_})
            for (auto& e : b->elements())
                if (e->kind == report::Kind::DBText)
                    column_[e.get()] = int(names.indexOf(e->field));
    }

    // With onePage set, done() becomes true once page 1 is closed. From then on placeNow and
    // openPage do nothing, and runRawQuery stops stepping.
    bool onePage = false;  // stop after page 1
    int pages() const { return page_; }
    bool done() const { return onePage && page_ >= 1 && !open_; }

    // One row of the query, as the statement's columns.
    void row(sqlite3_stmt* st)
    {
        // NULL stays an invalid QVariant, which DBText skips; text becomes a QString; any other
        // column type is read as a double.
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
        // A new agent always starts a new order. The order is closed before the agent, so its
        // footer comes before the agent's footer.
        const bool newAgent = !seen_ || row.v[kAgente] != last_.v[kAgente];
        const bool newOrder = newAgent || row.v[kPedido] != last_.v[kPedido];
        if (seen_ && newOrder)
            endOrder();
        if (seen_ && newAgent)
            endAgent();
        // The agent header is placed at once, while the detail rows wait in held_ until their
        // order ends.
        if (newAgent) {
            sumAgent_ = 0;
            placeNow(agentHeader_->height, [this, row] { drawBand(*agentHeader_, row, 0); });
        }
        if (newOrder)
            sumOrder_ = 0;
        // An INDICE of 1 marks a single-row order: its balance is drawn bold, and its order footer
        // is only a blank gap.
        const bool single = row.v[kIndice].toDouble() == 1;
        lastSingle_ = single;
        const double saldo = row.v[kSaldo].toDouble();
        // The order and agent sums restart at their breaks; the total never restarts and feeds the
        // summary.
        sumOrder_ += saldo;
        sumAgent_ += saldo;
        sumTotal_ += saldo;
        // The row is copied into the closure because last_ is overwritten by later rows before the
        // order's block is drawn.
        held_.push_back({r_.detail().height, [this, row, single] { drawDetail(row, single); }});
        last_ = std::move(row);
        seen_ = true;
    }

    // Called once after the last row. With no rows at all, it still draws page 1 with its header,
    // the summary and the footer.
    void finish()
    {
        if (seen_) {
            endOrder();
            endAgent();
        }
        report::Band& summary = r_.summary();
        placeNow(summary.height, [this, &summary] { drawBand(summary, {}, sumTotal_); });
        openPage();
        // Draws the last page's footer.
        closePage();
    }

private:
    struct Row {
        QVariant v[kColumns];
    };
    // A band waiting to be placed: its height decides where it goes, and draw paints it at
    // whatever y_ is when placeNow runs it.
    struct Held {
        double height;
        std::function<void()> draw;
    };

    void endOrder()
    {
        const bool single = lastSingle_;
        // The gap is 1/16 inch after a single-row order and 3/16 inch otherwise, converted by
        // report::inch into the layout's unit.
        const double h = report::inch(single ? 0.0625 : 0.1875), sum = sumOrder_;
        held_.push_back({h, [this, single, sum] {
                             if (!single)
                                 drawBand(*orderFooter_, {}, sum);
                         }});
        double total = 0;
        for (const Held& b : held_)
            total += b.height;
        openPage();
        // Keeps the order together by breaking before it when it does not fit and the page already
        // has body. Example: body 250 high with y_ 200 below bodyTop_ and a block of 60 gives a
        // new page. A block of 300 is taller than any body, so there is no early break and
        // placeNow splits it band by band.
        if (y_ + total > bodyBottom_ + 1e-6 && hasBody() && total <= bodyBottom_ - bodyTop_ + 1e-6) {
            closePage();
            openPage();
        }
        // Rows are drawn only now, so each closure sees y_ at its own slot.
        for (Held& b : held_)
            placeNow(b.height, b.draw);
        held_.clear();
    }

    void endAgent()
    {
        const double sum = sumAgent_;
        placeNow(agentFooter_->height, [this, sum] { drawBand(*agentFooter_, {}, sum); });
    }

    // When the page body is still empty, placeNow draws a band that does not fit anyway
    // (overflowing), rather than leaving an empty page behind.
    bool hasBody() const { return open_ && y_ > bodyTop_ + 1e-6; }

    void openPage()
    {
        if (open_ || done())
            return;
        // newPage_ runs only before pages after the first; page 1 is painted on whatever page the
        // painter already has.
        if (page_ > 0)
            newPage_();
        ++page_;
        open_ = true;
        y_ = r_.marginTop;
        drawBand(r_.header(), {}, 0);
        // The body runs from under the header to above the footer, with y_ measured from the
        // paper's top, margins included.
        bodyTop_ = r_.marginTop + r_.header().height;
        y_ = bodyTop_;
        bodyBottom_ = r_.paperHeight - r_.marginBottom - r_.footer().height;
    }

    void closePage()
    {
        if (!open_)
            return;
        // The footer sits at a fixed spot at the bottom of the paper, however much of the body was
        // used.
        y_ = r_.paperHeight - r_.marginBottom - r_.footer().height;
        drawBand(r_.footer(), {}, 0);
        open_ = false;
    }

    void placeNow(double height, const std::function<void()>& draw)
    {
        if (done())
            return;
        openPage();
        // The 1e-6 absorbs rounding in the summed heights.
        if (y_ + height > bodyBottom_ + 1e-6 && hasBody()) {
            closePage();
            // In one-page mode the break itself ends drawing, and the band that did not fit is
            // dropped.
            if (done())
                return;
            openPage();
        }
        draw();
        y_ += height;
    }

    // The painter's font set only when a text's differs from the last one's.
    void useFont(const report::Font& f)
    {
        // current_ points into fonts_, which is a deque so that adding a font leaves that pointer
        // valid.
        if (current_ && current_->first == f)
            return;
        current_ = nullptr;
        for (const auto& known : fonts_)
            if (known.first == f)
                current_ = &known;
        if (!current_) {
            QFont q(f.name);
            q.setPointSizeF(f.size);
            // The style is a bit set, so a bold italic font sets both flags.
            q.setBold(f.style & report::Bold);
            q.setItalic(f.style & report::Italic);
            fonts_.emplace_back(f, q);
            current_ = &fonts_.back();
        }
        p_.setFont(current_->second);
    }

    QRectF box(const report::Element& e) const
    {
        // Element positions are relative to the left margin and to the band's top (y_), and are
        // scaled by pxPerMm.
        return QRectF((r_.marginLeft + e.left) * k_, (y_ + e.top) * k_, e.width * k_, e.height * k_);
    }

    void text(const report::Element& e, const QString& s, const report::Font& f)
    {
        if (s.isEmpty())
            return;
        useFont(f);
        const Qt::Alignment a = e.alignment == report::Align::Right    ? Qt::AlignRight
                                : e.alignment == report::Align::Center ? Qt::AlignHCenter
                                                                       : Qt::AlignLeft;
        // TextDontClip lets text wider than its box run past it, as one line from the box's top.
        p_.drawText(box(e), int(a | Qt::AlignTop | Qt::TextDontClip | Qt::TextSingleLine), s);
    }

    void pen(double points)
    {
        QPen pen(Qt::black);
        // Converts points to millimetres (/72 * 25.4), then to pixels: 1 pt at 10 px/mm is about
        // 3.53 px.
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
            // Dates come from SQLite as text. With a format starting with dd, '2026-03-07
            // 00:00:00' is cut into 07/03/2026 without calling formatValue.
            if (v.metaType().id() == QMetaType::QString && e.displayFormat.startsWith(QLatin1String("dd"))) {
                const QString d = v.toString();  // 'YYYY-MM-DD HH:MM:SS' shown as dd/mm/yyyy
                text(e, d.mid(8, 2) + QLatin1Char('/') + d.mid(5, 2) + QLatin1Char('/') + d.left(4), f);
            } else {
                text(e, report::formatValue(v, e.displayFormat), f);
            }
            break;
        }
        // Shows the sum the band was drawn with: the order, agent or grand total. Detail rows pass
        // 0.
        case Kind::DBCalc:
            text(e, report::formatNumber(sum, e.displayFormat), f);
            break;
        case Kind::SystemVariable:
            // printTime_ is fixed at construction, so every page shows the same time.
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
            // A shape without an outline gets no pen. Pen and brush are reset afterwards so that
            // later drawing starts black and unfilled.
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
    // The query column of each DBText element, filled in the constructor.
    std::unordered_map<const report::Element*, int> column_;
    std::deque<std::pair<report::Font, QFont>> fonts_;  // stable addresses
    // The font last set on the painter, an entry of fonts_, or null before the first text.
    const std::pair<report::Font, QFont>* current_ = nullptr;
    QDateTime printTime_;
    // The number of pages begun; it is also the page number drawn.
    int page_ = 0;
    bool open_ = false;
    // y_ is the top of the next band. The body limits are set again by each openPage.
    double y_ = 0, bodyTop_ = 0, bodyBottom_ = 0;
    double sumOrder_ = 0, sumAgent_ = 0, sumTotal_ = 0;
    // seen_ means last_ holds the previous row for the group breaks. lastSingle_ is that row's
    // INDICE flag, which endOrder uses.
    bool seen_ = false, lastSingle_ = false;
    Row last_;
    // The open order's detail bands and its footer gap, not yet placed.
    std::vector<Held> held_;
};

// The raw query for `company` (0: all), its rows handed to the floor until it has drawn what it must.
inline void runRawQuery(sqlite3* db, int company, const QDate& fromDate, const QDate& toDate, FloorStatement& floor)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, bench::kFloorSql, -1, &st, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    // The dates are bound as text at midnight, in the 'YYYY-MM-DD HH:MM:SS' form the date columns
    // carry.
    const QByteArray from = fromDate.toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toUtf8();
    const QByteArray to = toDate.toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toUtf8();
    for (const char* zero : {":C", ":R", ":Z"})
        sqlite3_bind_double(st, sqlite3_bind_parameter_index(st, zero), 0);
    sqlite3_bind_double(st, sqlite3_bind_parameter_index(st, ":E"), company);
    // SQLITE_STATIC holds because from and to outlive the stepping and the finalize.
    sqlite3_bind_text(st, sqlite3_bind_parameter_index(st, ":DI"), from.constData(), -1, SQLITE_STATIC);
    sqlite3_bind_text(st, sqlite3_bind_parameter_index(st, ":DF"), to.constData(), -1, SQLITE_STATIC);
    int rc;
    // In one-page mode stepping stops as soon as page 1 is closed, and the remaining rows are
    // never read.
    while (!floor.done() && (rc = sqlite3_step(st)) == SQLITE_ROW)
        floor.row(st);
    sqlite3_finalize(st);
    // After done(), the single page already has its footer, so finish is skipped.
    if (!floor.done())
        floor.finish();
}

// The company as the form's box shows it (" 01 - NAME", " 00 - <Todas>" for all).
inline QString rawCompanyCaption(sqlite3* db, int company)
{
    // The code is padded to two digits after a space: 1 gives " 01 - " followed by the name, and 0
    // returns " 00 - <Todas>" without a query.
    const QString code = QStringLiteral(" %1 - ").arg(company, 2, 10, QLatin1Char('0'));
    if (company == 0)
        return code + QStringLiteral("<Todas>");
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT RAZAO_SOCIAL FROM KELBO_FIS.EMPRESA WHERE CODIGO_EMPRESA = ?", -1, &st, nullptr);
    sqlite3_bind_int(st, 1, company);
    // An unknown company leaves the name empty, so only the code is shown.
    QString name;
    if (st && sqlite3_step(st) == SQLITE_ROW)
        name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return code + name;
}

} // namespace bench
