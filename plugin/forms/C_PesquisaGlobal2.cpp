/*
 * Implements a second lookup dialog whose query text arrives with each call to Open. Open wraps
 * the text with lookupsql::Wrap, opens it, fills the field and operator lists when the style is
 * pgWordSearch, and then runs the dialog modally. A search hands the chosen field, case option,
 * operator, word and predicate to lookupsql::Search on the same query. A column title click
 * re-sorts through ReordenaGrade, the marker-based sort of the consult form.
 */
#include "plugin/forms/C_PesquisaGlobal2.h"

#include "platform/grid/DataGrid.h"
#include "platform/ui/Application.h"
#include "plugin/forms/C_Consult_Form5.h"
#include "plugin/forms/C_Global_Form5.h"
#include "plugin/forms/LookupDialog.h"

#include <QComboBox>
#include <QRadioButton>

TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* owner) : ui::Form(owner)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal2"));
    setWindowTitle(QStringLiteral("Pesquisa "));
    setClientSize(705, 440);
    setKeyPreview(true);
    setCenterOnShow(true);
    centerOnScreen();

    ToolBarStrip strip = BuildToolBarStrip(this);
    Panel_ToolBar = strip.Panel_ToolBar;
    Bevel_Panel = strip.Bevel_Panel;
    Panel_TopToolBar = strip.Panel_TopToolBar;
    ToolBar1 = strip.ToolBar1;
    B_OK = MakeToolButton(ToolBar1, "B_OK", QStringLiteral("&OK"), QString());
    B_Cancela = MakeToolButton(ToolBar1, "B_Cancela", QStringLiteral("&Cancela"), QString());
    ToolButton1 = MakeToolDivider(ToolBar1, "ToolButton1", 8);
    B_Tabela = MakeToolButton(ToolBar1, "B_Tabela", QStringLiteral("&Tabela"), QString());
    B_Tabela->hide();
    LayOutToolBar(ToolBar1, {B_OK, B_Cancela, ToolButton1, B_Tabela}, 76);

    Panel1 = new ui::Panel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    // A 54-pixel band below the 37-pixel strip, matching placeGrid's 37 + 54 = 91.
    Panel1->setAlign(ui::Panel::Align::Top, 54, 37);
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setGeometry(8, 6, 180, 22);
    // The entries come from kOperatorsPesquisa; Predicado turns the chosen one into a predicate.
    ComboBox2 = MakeOperatorList(Panel1, kOperatorsPesquisa);
    ComboBox2->setGeometry(192, 6, 100, 22);
    QFont bold = ComboBox2->font();
    bold.setBold(true);
    ComboBox2->setFont(bold);
    Word_Search = new ui::Edit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    Word_Search->setGeometry(296, 6, 300, 22);
    B_Pesquisa = new ui::SpeedButton(Panel1, QStringLiteral("B_Pesquisa"), QStringLiteral("&Pesquisar"), QString());
    B_Pesquisa->setGeometry(600, 4, 97, 26);
    const CaseOptions options = MakeCaseOptions(Panel1, {QPoint(8, 32), QPoint(112, 32), QPoint(216, 32)});
    RadioMaiuscula = options.RadioMaiuscula;
    RadioMinuscula = options.RadioMinuscula;
    RadioIdentico = options.RadioIdentico;
    setTabOrder(ComboBox1, ComboBox2);
    setTabOrder(ComboBox2, Word_Search);

    DBGrid1 = MakeLookupGrid(this, DataSource1, [this] { DBGrid1DblClick(DBGrid1); });

    const LookupMenus menus = MakeLookupMenus(
        this, {"Pesquisar1", QStringLiteral("&Pesquisar"), ui::bind(this, &TF_PesquisaGlobal2::Pesquisar1Click)},
        ui::bind(this, &TF_PesquisaGlobal2::OK1Click), ui::bind(this, &TF_PesquisaGlobal2::Cancela1Click),
        {"Localizar1", QStringLiteral("&Localizar"), ui::bind(this, &TF_PesquisaGlobal2::Localizar1Click)});
    std::tie(PopupMenu1, Pesquisar1, N1, OK1, Cancela1, PopupMenu2, Localizar1) = menus.Items();
    // Unlike TF_PesquisaGlobal, the form itself also carries PopupMenu1, so its shortcuts work
    // outside the grid too.
    ui::setPopupMenu(this, PopupMenu1);
    ui::setPopupMenu(DBGrid1, PopupMenu1);
    ui::setPopupMenu(Panel1, PopupMenu2);

    B_OK->onClick = ui::bind(this, &TF_PesquisaGlobal2::B_OKClick);
    B_Cancela->onClick = ui::bind(this, &TF_PesquisaGlobal2::B_CancelaClick);
    B_Pesquisa->onClick = ui::bind(this, &TF_PesquisaGlobal2::B_PesquisaClick);
    // Enter in the search text runs the search; Enter in the grid accepts the row.
    Word_Search->onKeyDown = ui::bind(this, &TF_PesquisaGlobal2::Word_SearchKeyDown);
    DBGrid1->onKeyDown = ui::bind(this, &TF_PesquisaGlobal2::DBGrid1KeyDown);
    DBGrid1->onTitleClick = [this](grid::Column& c) { DBGrid1TitleClick(c); };
    onShow = ui::bind(this, &TF_PesquisaGlobal2::FormShow);
    placeGrid();
}

// After the body, members go in reverse order of declaration, DataSource1 before Query.
TF_PesquisaGlobal2::~TF_PesquisaGlobal2()
{
    // The grid goes before the query it shows.
    delete DBGrid1;
}

void TF_PesquisaGlobal2::resizeEvent(QResizeEvent* event)
{
    ui::Form::resizeEvent(event);
    placeGrid();
}

void TF_PesquisaGlobal2::placeGrid()
{
    PlaceBelow(DBGrid1, Panel1->isHidden() ? 37 : 37 + 54);
}

QVariant TF_PesquisaGlobal2::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style)
{
    // closer is made before the text is replaced, so its close and grid refresh apply on every way
    // out, a failing open or a cancel included.
    const QueryCloser closer{Query, [this] { DBGrid1->refresh(); }};

    // The old text is cleared before the wrapped one is set, and the query is already open when
    // FillSearchLists receives it.
    Query.close();
    Query.clearSql();
    Query.setSql(lookupsql::Wrap(SQL));
    Query.open();
    DBGrid1->refresh();

    // Any other style hides the search panel and button and disables Pesquisar1, which leaves only
    // the listing with OK and Cancel.
    if (Style == pgWordSearch) {
        B_Pesquisa->show();
        Panel1->show();
        Pesquisar1->setEnabled(true);
        FillSearchLists(ComboBox1, ComboBox2, Query, DefaultField, DefaultOperator);
    } else {
        B_Pesquisa->hide();
        Panel1->hide();
        Pesquisar1->setEnabled(false);
    }
    // Called after the panel's visibility changes, so the grid starts at 37 or 91.
    placeGrid();

    if (showModal() != ui::mrOk)
        return QVariant();
    // ResultField counts from 1, and the result is Null on cancel; no other columns are kept,
    // unlike TF_PesquisaGlobal::Open.
    return Query.field(ResultField - 1).value();
}

// The search word is ignored; the predicate depends on the operator alone.
QString TF_PesquisaGlobal2::Predicado(const QString& operador, const QString&)
{
    return lookupsql::Predicate(operador);
}

void TF_PesquisaGlobal2::B_OKClick(QObject*) { setModalResult(ui::mrOk); }

void TF_PesquisaGlobal2::B_CancelaClick(QObject*) { setModalResult(ui::mrCancel); }

void TF_PesquisaGlobal2::DBGrid1DblClick(QObject*) { B_OK->click(); }

void TF_PesquisaGlobal2::DBGrid3D1DblClick(QObject*) { B_OK->click(); }

void TF_PesquisaGlobal2::OK1Click(QObject*) { B_OK->click(); }

void TF_PesquisaGlobal2::Cancela1Click(QObject*) { B_Cancela->click(); }

void TF_PesquisaGlobal2::Pesquisar1Click(QObject*) { B_Pesquisa->click(); }

void TF_PesquisaGlobal2::Localizar1Click(QObject*)
{
    B_Pesquisa->click();
    DBGrid1->setFocus(Qt::OtherFocusReason);
}

void TF_PesquisaGlobal2::Word_SearchKeyDown(QObject*, int& Key, Qt::KeyboardModifiers)
{
    // Return and the keypad's Enter both count.
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter)
        B_Pesquisa->click();
}

void TF_PesquisaGlobal2::Word_SearchChange(QObject*) { B_Pesquisa->setEnabled(!Word_Search->text().isEmpty()); }

void TF_PesquisaGlobal2::DBGrid1KeyDown(QObject*, int& Key, Qt::KeyboardModifiers)
{
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter)
        B_OK->click();
}

void TF_PesquisaGlobal2::FormShow(QObject*)
{
    // Checked against the form, so the text gets the focus only while Panel1 is shown, as Open
    // arranges for pgWordSearch.
    if (Word_Search->isVisibleTo(this) && Word_Search->isEnabled())
        Word_Search->setFocus(Qt::OtherFocusReason);
}

// With the marker-based sort, a text without the ORDER BY marker gets the WHERE and ORDER BY
// markers appended on the first click.
void TF_PesquisaGlobal2::DBGrid1TitleClick(grid::Column& Column) { ReordenaGrade(Column); }

void TF_PesquisaGlobal2::B_PesquisaClick(QObject*)
{
    const CaseOptions options{RadioMaiuscula, RadioMinuscula, RadioIdentico};
    const QString op = ComboBox2->currentText();
    // Set before the search, so the grid is refreshed even when Search throws.
    const ScopeExit refresh([this] { DBGrid1->refresh(); });
    lookupsql::Search(Query, ComboBox1->currentText(), options.current(), op, Word_Search->text(),
                      Predicado(op, Word_Search->text()));
}
