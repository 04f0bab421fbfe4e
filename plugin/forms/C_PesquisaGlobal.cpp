/*
 * Implements a lookup dialog over a query that the caller fills in, plus OrdenaGrid, which
 * re-sorts a grid by rewriting its query text. FormShow clears the search word, shows the search
 * panel only when WordSearch is set, binds the pattern and reopens the query. B_Pesquisa rebinds
 * and reopens. OK or Cancel ends the modal run started by Open; on OK, Open copies every column of
 * the current row into Results. OrdenaGrid splits the text at its first where and order by,
 * carries bound values across the new text and falls back to the old text on failure.
 */
#include "plugin/forms/C_PesquisaGlobal.h"

#include "platform/grid/DataGrid.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Screen.h"
#include "plugin/forms/C_Global_Form5.h"
#include "plugin/forms/LookupDialog.h"

#include <QLabel>
#include <QRadioButton>
#include <utility>
#include <vector>

TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;

namespace {

// The parts of a query text around its first "where" and "order by".
struct SplitText {
    // Text before the first where, or before the first order by when there is no where, or the
    // whole text.
    QString head;
    QString condition;
    QString order;
    bool hasCondition = false;
};

// OrdenaGrid ends every joined line with a line break; dropping the last one lets a trailing
// clause compare without it.
QString withoutFinalBreak(QString s)
{
    if (s.endsWith(QLatin1Char('\n')))
        s.chop(1);
    return s;
}

SplitText splitText(const QString& text)
{
    const QString lower = text.toLower();
    const int w = lower.indexOf(QLatin1String("where"));
    const int o = lower.indexOf(QLatin1String("order by"));
    SplitText s;
    s.hasCondition = w >= 0;
    // Each offset skips the keyword and the one character after it: where (5) + 1 = 6, order by
    // (8) + 1 = 9. For the lines select A from T, where X = 1, order by F joined as OrdenaGrid
    // does, head is 'select A from T' and its line break, condition 'X = 1' and its line break,
    // order 'F'.
    if (o >= 0)
        s.order = withoutFinalBreak(text.mid(o + 9));
    if (w >= 0 && o > w)
        s.condition = text.mid(w + 6, o - (w + 6));
    else if (w >= 0)
        s.condition = withoutFinalBreak(text.mid(w + 6));
    s.head = text.left(w >= 0 ? w : o >= 0 ? o : int(text.size()));
    return s;
}

using SavedParams = std::vector<std::pair<QString, QVariant>>;

SavedParams saveParams(db::Query& q)
{
    SavedParams saved;
    // Only parameters that hold a value are kept, paired with their names.
    for (int i = 0; i < q.bindingCount(); ++i)
        if (q.binding(i).isBound())
            saved.emplace_back(q.binding(i).name(), q.binding(i).value());
    return saved;
}

void restoreParams(db::Query& q, const SavedParams& saved)
{
    // Restores by name; a saved name that the new text no longer has is skipped.
    for (const auto& [name, value] : saved)
        if (db::Param* p = q.findParam(name))
            p->setValue(value);
}

} // namespace

void OrdenaGrid(grid::DataGrid* Grid, grid::Column& Column)
{
    db::Query* query = Grid->dataSet();
    if (!query)
        return;
    const ui::HourGlass busy;
    const QStringList oldLines = query->sql();
    QString text;
    for (const QString& line : oldLines)
        text += line + QLatin1Char('\n');
    const SavedParams params = saveParams(*query);

    const SplitText parts = splitText(text);
    QString sorted = parts.head;
    // The condition goes back after one space-padded where, trimmed of surrounding white space.
    if (parts.hasCondition)
        sorted += QStringLiteral(" where ") + parts.condition.trimmed();
    const QString field = lookupsql::Quoted(Column.fieldName());
    const QString ascending = QStringLiteral(" ASC /* ORDER ASC */");
    const QString direction = text.contains(QStringLiteral(" order by ") + field + ascending)
                                  ? QStringLiteral(" DESC /* ORDER DESC */")
                                  : ascending;
    // The old order is compared whole with the quoted name, so an order that is just that name,
    // with no direction, is dropped and not replaced.
    if (parts.order != field)
        sorted += QStringLiteral(" order by ") + field + direction;

    // Set before the text changes, so the grid is refreshed on every way out, the abort included.
    const ScopeExit refresh([Grid] { Grid->refresh(); });
    query->setSql(QStringList{sorted});
    restoreParams(*query, params);
    try {
        query->close();
        query->open();
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception&) {
        ui::messageDlg(QStringLiteral("Erro no filtro!"), ui::MsgType::Error, ui::mbOK);
        // The old lines and parameter values come back and the query reopens, so the grid shows
        // the earlier rows before ui::abort leaves the routine.
        query->setSql(oldLines);
        restoreParams(*query, params);
        query->close();
        query->open();
        ui::abort();
    }
}

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget* owner) : ui::Form(owner)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal"));
    setWindowTitle(QStringLiteral("Pesquisa "));
    setClientSize(426, 336);
    setCenterOnShow(true);
    centerOnScreen();

    const ToolBarStrip strip = BuildToolBarStrip(this);
    Panel_ToolBar = strip.Panel_ToolBar;
    Bevel_Panel = strip.Bevel_Panel;
    Panel_TopToolBar = strip.Panel_TopToolBar;
    ToolBar1 = strip.ToolBar1;
    B_OK = MakeToolButton(ToolBar1, "B_OK", QStringLiteral("&OK"), QString());
    B_Cancela = MakeToolButton(ToolBar1, "B_Cancela", QStringLiteral("&Cancela"), QString());
    ToolButton1 = MakeToolDivider(ToolBar1, "ToolButton1", 8);
    B_Tabela = MakeToolButton(ToolBar1, "B_Tabela", QStringLiteral("&Tabela"), QString());
    B_Tabela->hide();
    LayOutToolBar(ToolBar1, {B_OK, B_Cancela, ToolButton1, B_Tabela}, 70);

    Panel1 = new ui::Panel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setAlign(ui::Panel::Align::Top, 62, 37);
    Label1 = new QLabel(QStringLiteral("Modo de Pesquisa:"), Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(8, 4, 120, 16);
    auto mode = [this](const char* name, const QString& caption, const QString& hint, int left) {
        auto* r = new QRadioButton(caption, Panel1);
        r->setObjectName(QString::fromLatin1(name));
        r->setToolTip(hint);
        r->setGeometry(left, 20, 110, 18);
        return r;
    };
    RadioButton1 = mode("RadioButton1", QStringLiteral("Conteúdo"),
                        QStringLiteral("Considera o conteúdo do campo para executar a pesquisa"), 8);
    RadioButton2 = mode("RadioButton2", QStringLiteral("Iniciado por"),
                        QStringLiteral("Considera o início do campo para executar a pesquisa"), 120);
    RadioButton3 = mode("RadioButton3", QStringLiteral("Finalizado por"),
                        QStringLiteral("Considera o final do campo para executar a pesquisa"), 232);
    RadioButton1->setChecked(true);
    Word_Search = new ui::Edit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    Word_Search->setGeometry(8, 39, 300, 21);
    Word_Search->setText(QStringLiteral("%"));
    B_Pesquisa = new ui::SpeedButton(Panel1, QStringLiteral("B_Pesquisa"), QStringLiteral("&Pesquisar"), QString());
    B_Pesquisa->setGeometry(316, 36, 97, 24);
    setTabOrder(Word_Search, RadioButton1);

    DBGrid1 = MakeLookupGrid(this, DataSource1, [this] { DBGrid1DblClick(DBGrid1); });
    const LookupMenus menus = MakeLookupMenus(
        this, {"Pesquisar1", QStringLiteral("&Pesquisar"), ui::bind(this, &TF_PesquisaGlobal::Pesquisar1Click)},
        ui::bind(this, &TF_PesquisaGlobal::OK1Click), ui::bind(this, &TF_PesquisaGlobal::Cancela1Click),
        {"Pesquisar2", QStringLiteral("&Localizar"), ui::bind(this, &TF_PesquisaGlobal::Pesquisar2Click)});
    std::tie(PopupMenu1, Pesquisar1, N1, OK1, Cancela1, PopupMenu2, Pesquisar2) = menus.Items();
    // No context menu of the form: the grid's keys work in the grid only.
    ui::setPopupMenu(DBGrid1, PopupMenu1);
    // The search panel's menu offers Localizar, which searches and then focuses the grid.
    ui::setPopupMenu(Panel1, PopupMenu2);

    B_OK->onClick = ui::bind(this, &TF_PesquisaGlobal::B_OKClick);
    B_Cancela->onClick = ui::bind(this, &TF_PesquisaGlobal::B_CancelaClick);
    B_Pesquisa->onClick = ui::bind(this, &TF_PesquisaGlobal::B_PesquisaClick);
    DBGrid1->onTitleClick = [this](grid::Column& c) { DBGrid1TitleClick(c); };
    onShow = ui::bind(this, &TF_PesquisaGlobal::FormShow);
    placeGrid();
}

TF_PesquisaGlobal::~TF_PesquisaGlobal()
{
    // The grid goes before the query it shows.
    delete DBGrid1;
}

void TF_PesquisaGlobal::resizeEvent(QResizeEvent* event)
{
    ui::Form::resizeEvent(event);
    placeGrid();
}

// The grid starts at 37 while the panel is hidden and at 37 + 62 = 99 while it is shown.
void TF_PesquisaGlobal::placeGrid() { PlaceBelow(DBGrid1, Panel1->isHidden() ? 37 : 37 + 62); }

QVariant TF_PesquisaGlobal::Open()
{
    // closer is made first, so its close and grid refresh apply on every way out, cancel included.
    const QueryCloser closer{Query, [this] { DBGrid1->refresh(); }};
    if (showModal() != ui::mrOk)
        return QVariant();
    // Filled only after OK; a cancel leaves the results of the last accepted row.
    Results.clear();
    for (int i = 0; i < Query.fieldCount(); ++i)
        Results << Query.field(i).value();
    return Query.field(ResultField - 1).value();
}

// QList::value gives a null QVariant outside the list, so index 0 or one past the column count
// reads Null.
QVariant TF_PesquisaGlobal::GetResults(int index) const { return Results.value(index - 1); }

void TF_PesquisaGlobal::B_OKClick(QObject*) { setModalResult(ui::mrOk); }

void TF_PesquisaGlobal::B_CancelaClick(QObject*) { setModalResult(ui::mrCancel); }

void TF_PesquisaGlobal::DBGrid1DblClick(QObject*) { B_OK->click(); }

void TF_PesquisaGlobal::DBGrid3D1DblClick(QObject*) { B_OK->click(); }

void TF_PesquisaGlobal::OK1Click(QObject*) { B_OK->click(); }

void TF_PesquisaGlobal::Cancela1Click(QObject*) { B_Cancela->click(); }

void TF_PesquisaGlobal::Pesquisar1Click(QObject*) { B_Pesquisa->click(); }

void TF_PesquisaGlobal::Pesquisar2Click(QObject*)
{
    B_Pesquisa->click();
    DBGrid1->setFocus(Qt::OtherFocusReason);
}

void TF_PesquisaGlobal::DBGrid1TitleClick(grid::Column& Column) { OrdenaGrid(DBGrid1, Column); }

void TF_PesquisaGlobal::FormShow(QObject*)
{
    // Pesquisar1 and the panel follow WordSearch; without it, this handler binds no WordSearch
    // value before the query opens.
    Pesquisar1->setEnabled(WordSearch);
    Word_Search->clear();
    Panel1->setVisible(WordSearch);
    placeGrid();
    if (WordSearch) {
        Word_Search->setFocus(Qt::OtherFocusReason);
        // With the word just cleared, each mode binds '%' or '%%', which LIKE treats as any text.
        bindWordSearch();
    }
    reopen();
}

void TF_PesquisaGlobal::B_PesquisaClick(QObject*)
{
    bindWordSearch();
    reopen();
}

void TF_PesquisaGlobal::bindWordSearch()
{
    // Upper-cased and trimmed: ' abc ' becomes 'ABC', bound as 'ABC%' for Iniciado por, '%ABC' for
    // Finalizado por and '%ABC%' otherwise.
    const QString v = Word_Search->text().toUpper().trimmed();
    const QString pattern = RadioButton2->isChecked()   ? v + QLatin1Char('%')
                            : RadioButton3->isChecked() ? QLatin1Char('%') + v
                                                        : QLatin1Char('%') + v + QLatin1Char('%');
    Query.paramByName(QStringLiteral("WordSearch")).setString(pattern);
}

void TF_PesquisaGlobal::reopen()
{
    const ScopeExit refresh([this] { DBGrid1->refresh(); });
    Query.close();
    Query.open();
}
