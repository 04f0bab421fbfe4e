/*
 * A modal lookup dialog that lets the user pick one row of a caller's SELECT and returns one
 * column of it. Open wraps the SELECT with lookupsql::Wrap and an optional order field, opens it
 * and, in word-search style, shows the search panel and fills the field and operator lists.
 * B_LocalizaClick filters the query through lookupsql::Search; one hit confirms at once, while
 * several make the first row current and stop there. Tag carries the style from Open to FormShow,
 * which uses it to place the focus. QueryAfterOpen hides any ROWID column after each open, search
 * or reorder.
 */
#include "plugin/forms/C_PesquisaGlobal5.h"

#include "platform/grid/DataGrid.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Application.h"
#include "plugin/forms/C_Consult_Form5.h"
#include "plugin/forms/C_Global_Form5.h"
#include "plugin/forms/LookupDialog.h"

#include <QComboBox>
#include <QRadioButton>

TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* owner) : ui::Form(owner)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal5"));
    setWindowTitle(QStringLiteral("Pesquisa "));
    setClientSize(540, 438);

    ToolBarStrip strip = BuildToolBarStrip(this);
    Panel_ToolBar = strip.Panel_ToolBar;
    Bevel_Panel = strip.Bevel_Panel;
    Panel_TopToolBar = strip.Panel_TopToolBar;
    // BuildToolBarStrip returns its toolbar as ToolBar1; this form keeps it as ToolBar2 and
    // renames the widget to match.
    ToolBar2 = strip.ToolBar1;
    ToolBar2->setObjectName(QStringLiteral("ToolBar2"));
    B_OK = MakeToolButton(ToolBar2, "B_OK", QStringLiteral("&OK"), QString());
    B_Cancela = MakeToolButton(ToolBar2, "B_Cancela", QStringLiteral("&Cancela"), QString());
    ToolButton2 = MakeToolDivider(ToolBar2, "ToolButton2", 8);
    Panel2 = new ui::Panel(ToolBar2);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFixedSize(1, 26);
    B_Localiza = MakeToolButton(ToolBar2, "B_Localiza", QStringLiteral("&Localizar"),
                                QStringLiteral("Localiza um registro"));
    // Starts disabled; Word_SearchChange enables it only while the search field holds text.
    B_Localiza->setEnabled(false);
    B_Tabela = MakeToolButton(ToolBar2, "B_Tabela", QStringLiteral("&Tabela"), QString());
    // Hidden, and the constructor binds no click handler to it.
    B_Tabela->hide();
    LayOutToolBar(ToolBar2, {B_OK, B_Cancela, ToolButton2, Panel2, B_Localiza, B_Tabela}, 70);

    Panel1 = new ui::Panel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setAlign(ui::Panel::Align::Top, 54, 37);
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setGeometry(8, 6, 150, 22);
    ComboBox2 = MakeOperatorList(Panel1, kOperatorsLocaliza);
    ComboBox2->setGeometry(162, 6, 90, 22);
    Word_Search = new ui::Edit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    Word_Search->setGeometry(256, 6, 276, 22);
    const CaseOptions options = MakeCaseOptions(Panel1, {QPoint(8, 32), QPoint(112, 32), QPoint(216, 32)});
    RadioMaiuscula = options.RadioMaiuscula;
    RadioMinuscula = options.RadioMinuscula;
    RadioIdentico = options.RadioIdentico;
    setTabOrder(ComboBox1, ComboBox2);
    setTabOrder(ComboBox2, Word_Search);

    // A double click on the grid goes through DBGrid1DblClick, which clicks B_OK, so it confirms
    // the current row.
    DBGrid1 = MakeLookupGrid(this, DataSource1, [this] { DBGrid1DblClick(DBGrid1); });

    const LookupMenus menus = MakeLookupMenus(
        this, {"Pesquisar1", QStringLiteral("&Localizar"), ui::bind(this, &TF_PesquisaGlobal5::Pesquisar1Click)},
        ui::bind(this, &TF_PesquisaGlobal5::OK1Click), ui::bind(this, &TF_PesquisaGlobal5::Cancela1Click),
        {"Localizar1", QStringLiteral("Localizar"), ui::bind(this, &TF_PesquisaGlobal5::Localizar1Click)});
    std::tie(PopupMenu1, Pesquisar1, N1, OK1, Cancela1, PopupMenu2, Localizar1) = menus.Items();
    ui::setPopupMenu(this, PopupMenu1);
    ui::setPopupMenu(DBGrid1, PopupMenu1);
    ui::setPopupMenu(Word_Search, PopupMenu2);

    B_OK->onClick = ui::bind(this, &TF_PesquisaGlobal5::B_OKClick);
    B_Cancela->onClick = ui::bind(this, &TF_PesquisaGlobal5::B_CancelaClick);
    B_Localiza->onClick = ui::bind(this, &TF_PesquisaGlobal5::B_LocalizaClick);
    Word_Search->onChange = ui::bind(this, &TF_PesquisaGlobal5::Word_SearchChange);
    Word_Search->onKeyDown = ui::bind(this, &TF_PesquisaGlobal5::Word_SearchKeyDown);
    DBGrid1->onTitleClick = [this](grid::Column& c) { DBGrid1TitleClick(c); };
    onShow = ui::bind(this, &TF_PesquisaGlobal5::FormShow);
    // Placed once here so the grid fills the client area before the first resize event.
    placeGrid();
}

TF_PesquisaGlobal5::~TF_PesquisaGlobal5()
{
    // The grid goes before the query it shows.
    delete DBGrid1;
}

void TF_PesquisaGlobal5::resizeEvent(QResizeEvent* event)
{
    ui::Form::resizeEvent(event);
    placeGrid();
}

void TF_PesquisaGlobal5::placeGrid()
{
    // The grid starts below the 37-pixel toolbar strip, and also below the 54-pixel search panel
    // while it is shown: 91 in word-search style, 37 otherwise.
    PlaceBelow(DBGrid1, Panel1->isHidden() ? 37 : 37 + 54);
}

QVariant TF_PesquisaGlobal5::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style, const QString& OrderField)
{
    // Built before the query opens, so it is in place on every way out of Open, including a raise
    // from openQuery.
    const QueryCloser closer{Query, [this] { DBGrid1->refresh(); }};

    Query.close();
    Query.clearSql();
    // Each call replaces the previous SQL, so no filter or order from an earlier call carries
    // over.
    Query.setSql(lookupsql::Wrap(SQL, OrderField));
    openQuery();

    if (Style == pgWordSearch) {
        B_Localiza->show();
        Panel1->show();
        Pesquisar1->setEnabled(true);
        FillSearchLists(ComboBox1, ComboBox2, Query, DefaultField, DefaultOperator);
        // ROWID is hidden in the grid, so it is also kept out of the searchable fields; the
        // case-insensitive scan removes at most one entry.
        for (int i = ComboBox1->count() - 1; i >= 0; --i)
            if (ComboBox1->itemText(i).toUpper() == QLatin1String("ROWID")) {
                ComboBox1->removeItem(i);
                break;
            }
        // Tag 1 makes FormShow focus and select the search field; Tag 0 focuses the grid.
        Tag = 1;
    } else {
        B_Localiza->hide();
        Panel1->hide();
        Pesquisar1->setEnabled(false);
        Tag = 0;
    }
    placeGrid();

    // Any result other than mrOk, such as Cancel or closing the window, gives Null.
    if (showModal() != ui::mrOk)
        return QVariant();
    // ResultField counts from 1: ResultField 1 reads field 0 of the row that is current when the
    // dialog closes.
    return Query.field(ResultField - 1).value();
}

QString TF_PesquisaGlobal5::Predicado(const QString& operador, const QString&)
{
    // The value is not used here; the predicate depends on the operator alone, and the text goes
    // to Search separately.
    return lookupsql::Predicate(operador);
}

void TF_PesquisaGlobal5::openQuery()
{
    {
        // The grid is refreshed even if open raises; QueryAfterOpen runs only after a successful
        // open.
        const ScopeExit refresh([this] { DBGrid1->refresh(); });
        Query.open();
    }
    QueryAfterOpen();
}

void TF_PesquisaGlobal5::B_OKClick(QObject*) { setModalResult(ui::mrOk); }

void TF_PesquisaGlobal5::B_CancelaClick(QObject*) { setModalResult(ui::mrCancel); }

void TF_PesquisaGlobal5::DBGrid1DblClick(QObject*) { B_OK->click(); }

void TF_PesquisaGlobal5::DBGrid3D1DblClick(QObject*) { B_OK->click(); }

void TF_PesquisaGlobal5::OK1Click(QObject*) { B_OK->click(); }

void TF_PesquisaGlobal5::Cancela1Click(QObject*) { B_Cancela->click(); }

void TF_PesquisaGlobal5::Pesquisar1Click(QObject*) { B_Localiza->click(); }

void TF_PesquisaGlobal5::Localizar1Click(QObject*)
{
    B_Localiza->click();
    DBGrid1->setFocus(Qt::OtherFocusReason);
}

void TF_PesquisaGlobal5::Word_SearchKeyDown(QObject*, int& Key, Qt::KeyboardModifiers)
{
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter)
        B_Localiza->click();
}

void TF_PesquisaGlobal5::Word_SearchChange(QObject*) { B_Localiza->setEnabled(!Word_Search->text().isEmpty()); }

void TF_PesquisaGlobal5::FormShow(QObject*)
{
    if (Tag == 1) {
        Word_Search->setFocus(Qt::OtherFocusReason);
        Word_Search->selectAll();
    } else {
        DBGrid1->setFocus(Qt::OtherFocusReason);
    }
}

// After the reorder, QueryAfterOpen hides ROWID again.
void TF_PesquisaGlobal5::DBGrid1TitleClick(grid::Column& Column)
{
    ReordenaGrade(Column);
    QueryAfterOpen();
}

void TF_PesquisaGlobal5::B_LocalizaClick(QObject*)
{
    const CaseOptions options{RadioMaiuscula, RadioMinuscula, RadioIdentico};
    const QString op = ComboBox2->currentText();
    {
        const ScopeExit refresh([this] { DBGrid1->refresh(); });
        lookupsql::Search(Query, ComboBox1->currentText(), options.current(), op, Word_Search->text(),
                          Predicado(op, Word_Search->text()));
    }
    QueryAfterOpen();
    const int rows = Query.recordCount();
    // No match: the dialog stays open on an empty grid.
    if (rows == 0)
        return;
    if (rows == 1) {
        B_OK->click();
        return;
    }
    // Several rows: the first is current and the caller's next steps are
    // skipped, so the focus stays in the search field.
    Query.first();
    DBGrid1->refresh();
    ui::abort();
}

void TF_PesquisaGlobal5::QueryAfterOpen()
{
    // Each column is shown or hidden anew, so only a field named ROWID, in any case, stays hidden.
    for (int i = 0; i < DBGrid1->fieldCount(); ++i)
        DBGrid1->setColumnHidden(i, DBGrid1->column(i).fieldName().toUpper() == QLatin1String("ROWID"));
}

void TF_PesquisaGlobal5::B_SairClick(QObject*) { close(); }

void TF_PesquisaGlobal5::B_SairClick2(QObject*) { close(); }
