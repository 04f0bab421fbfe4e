/*
 * A modal lookup dialog configured through parametrosPesquisa that returns the chosen values as a
 * string list. Open builds the SQL with MontaSql around the caller's Sql, binds up to nine fields
 * to grid columns, runs a first search without confirmation and shows the dialog. On OK it reads
 * ResultField from the current row or, with multiple selection, from every row whose SEL field is
 * 1. When a status field is known, the Ativos and Inativos boxes narrow every search to rows with
 * status 1 or 0, and rows whose status is not 1 are drawn in red. The parameters are cleared after
 * a confirmed read, on any other close through FormCloseQuery and on failure, and Open catches
 * every exception.
 */
#include "plugin/forms/C_PesquisaGlobal5Report.h"

#include "platform/grid/TableView.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Glyphs.h"
#include "platform/ui/Screen.h"
#include "plugin/forms/C_Global_Form5.h"
#include "plugin/forms/LookupDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <utility>

TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report = nullptr;

namespace {
// Grid columns: 0 the selection, 1 to 9 the data, 10 the status.
constexpr int kDataColumns = 9;
// The column indexes follow the order of addColumn calls in the constructor: grdColunSelecionado
// first, then nine data columns, then grdAtivo.
constexpr int kStatusColumn = 10;
// Background of selected cells, which are drawn with white text.
const QColor kSelectedRow(10, 36, 106);

ui::Panel* makePanel(QWidget* parent, const char* name, const QRect& at)
{
    auto* p = new ui::Panel(parent);
    p->setObjectName(QString::fromLatin1(name));
    p->setGeometry(at);
    return p;
}
} // namespace

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget* owner) : ui::Form(owner)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal5Report"));
    setWindowTitle(QStringLiteral("Pesquisa "));
    setClientSize(526, 380);

    const ToolBarStrip strip = BuildToolBarStrip(this);
    Panel_ToolBar = strip.Panel_ToolBar;
    Bevel_Panel = strip.Bevel_Panel;
    Panel_TopToolBar = strip.Panel_TopToolBar;
    ToolBar1 = strip.ToolBar1;
    B_OK = MakeToolButton(ToolBar1, "B_OK", QStringLiteral("&OK"), QString());
    B_Cancela = MakeToolButton(ToolBar1, "B_Cancela", QStringLiteral("&Cancela"), QString());
    ToolButton2 = MakeToolDivider(ToolBar1, "ToolButton2", 8);
    B_Localiza = MakeToolButton(ToolBar1, "B_Localiza", QStringLiteral("&Localizar"),
                                QStringLiteral("Localiza um registro"));
    // Starts disabled; Word_SearchChange enables it only while the search field holds text.
    B_Localiza->setEnabled(false);
    B_Tabela = MakeToolButton(ToolBar1, "B_Tabela", QStringLiteral("&Tabela"), QString());
    B_Tabela->hide();
    LayOutToolBar(ToolBar1, {B_OK, B_Cancela, ToolButton2, B_Localiza, B_Tabela}, 70);

    Panel1 = new ui::Panel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    // These 57 pixels below the 37-pixel toolbar are the same numbers placeGrid uses for the
    // grid's top.
    Panel1->setAlign(ui::Panel::Align::Top, 57, 37);
    Panel3 = makePanel(Panel1, "Panel3", QRect(416, 0, 110, 57));
    const CaseOptions options = MakeCaseOptions(Panel3, {QPoint(6, 2), QPoint(6, 19), QPoint(6, 36)});
    RadioMaiuscula = options.RadioMaiuscula;
    RadioMinuscula = options.RadioMinuscula;
    RadioIdentico = options.RadioIdentico;
    Panel4 = makePanel(Panel1, "Panel4", QRect(0, 0, 416, 57));
    Panel5 = makePanel(Panel4, "Panel5", QRect(0, 0, 300, 57));
    ComboBox1 = new QComboBox(Panel5);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setGeometry(6, 4, 140, 22);
    ComboBox2 = MakeOperatorList(Panel5, kOperatorsLocaliza);
    ComboBox2->setGeometry(150, 4, 90, 22);
    Word_Search = new ui::Edit(Panel5);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    Word_Search->setGeometry(6, 30, 288, 22);
    pnlAtivo = makePanel(Panel4, "pnlAtivo", QRect(300, 0, 116, 57));
    chkAtivos = new QCheckBox(QStringLiteral("Ativos"), pnlAtivo);
    chkAtivos->setObjectName(QStringLiteral("chkAtivos"));
    chkAtivos->setGeometry(6, 6, 100, 18);
    // FormShow restores this state, active rows only, on every showing.
    chkAtivos->setChecked(true);
    chkInativos = new QCheckBox(QStringLiteral("Inativos"), pnlAtivo);
    chkInativos->setObjectName(QStringLiteral("chkInativos"));
    chkInativos->setGeometry(6, 30, 100, 18);
    setTabOrder(ComboBox1, ComboBox2);
    setTabOrder(ComboBox2, Word_Search);

    pnlMultiplasSelecao = new ui::Panel(this);
    pnlMultiplasSelecao->setObjectName(QStringLiteral("pnlMultiplasSelecao"));
    // Open shows this bar only in multiple-selection mode; placeGrid leaves its 25 pixels free
    // while it is visible.
    pnlMultiplasSelecao->setAlign(ui::Panel::Align::Bottom, 25);
    b_SelecionarTodos = new ui::SpeedButton(pnlMultiplasSelecao, QStringLiteral("b_SelecionarTodos"), QString(),
                                            QStringLiteral("Selecionar Todos"));
    b_DesmarcarTodos = new ui::SpeedButton(pnlMultiplasSelecao, QStringLiteral("b_DesmarcarTodos"), QString(),
                                           QStringLiteral("Desmarcar Todos"));
    b_InverterSelecao = new ui::SpeedButton(pnlMultiplasSelecao, QStringLiteral("b_InverterSelecao"), QString(),
                                            QStringLiteral("Inverter Seleção"));
    const struct {
        ui::SpeedButton* button;
        const char* name;
        QStyle::StandardPixmap fallback;
    } glyphs[] = {{b_SelecionarTodos, "edit-select-all", QStyle::SP_DialogApplyButton},
                  // A coloured minus: the theme's broom of "clear" is pale grey, as if disabled.
                  {b_DesmarcarTodos, "list-remove", QStyle::SP_DialogResetButton},
                  {b_InverterSelecao, "object-flip-horizontal", QStyle::SP_BrowserReload}};
    int left = 2;
    for (const auto& g : glyphs) {
        g.button->setGlyph(ui::glyph(g.name, g.fallback));
        g.button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        g.button->setIconSize(QSize(16, 16));
        g.button->setGeometry(left, 1, 23, 23);
        // Buttons 23 pixels wide on a 25-pixel step: left edges at 2, 27 and 52.
        left += 25;
    }

    cxGrid1DBTableView1 = new grid::TableView(this);
    cxGrid1DBTableView1->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    cxGrid1DBTableView1->setDataSet(DataSource1.dataSet());
    // Column 0 is the checkbox column; in multiple-selection mode Open binds it to the query's
    // first field.
    grdColunSelecionado = &cxGrid1DBTableView1->addColumn(QStringLiteral("grdColunSelecionado"));
    grdColunSelecionado->checkBox = true;
    grdColunSelecionado->width = 41;
    // Adds the nine data columns, at indexes 1 to 9, named with suffixes 2 to 10; only the first
    // has a minimum width.
    for (int i = 2; i <= kDataColumns + 1; ++i) {
        grid::TableColumn& c = cxGrid1DBTableView1->addColumn(QStringLiteral("cxGrid1DBTableView1Column%1").arg(i));
        c.headerCentered = true;
        c.minWidth = i == 2 ? 50 : 0;
    }
    grdAtivo = &cxGrid1DBTableView1->addColumn(QStringLiteral("grdAtivo"));
    grdAtivo->visible = false;

    const LookupMenus menus = MakeLookupMenus(
        this,
        {"Pesquisar1", QStringLiteral("&Localizar"), ui::bind(this, &TF_PesquisaGlobal5Report::Pesquisar1Click)},
        ui::bind(this, &TF_PesquisaGlobal5Report::OK1Click), ui::bind(this, &TF_PesquisaGlobal5Report::Cancela1Click),
        {"Localizar1", QStringLiteral("Localizar"), ui::bind(this, &TF_PesquisaGlobal5Report::Localizar1Click)});
    std::tie(PopupMenu1, Pesquisar1, N1, OK1, Cancela1, PopupMenu2, Localizar1) = menus.Items();
    ui::setPopupMenu(this, PopupMenu1);
    ui::setPopupMenu(Word_Search, PopupMenu2);

    B_OK->onClick = ui::bind(this, &TF_PesquisaGlobal5Report::B_OKClick);
    B_Cancela->onClick = ui::bind(this, &TF_PesquisaGlobal5Report::B_CancelaClick);
    B_Localiza->onClick = ui::bind(this, &TF_PesquisaGlobal5Report::B_LocalizaClick);
    Word_Search->onChange = ui::bind(this, &TF_PesquisaGlobal5Report::Word_SearchChange);
    Word_Search->onKeyDown = ui::bind(this, &TF_PesquisaGlobal5Report::Word_SearchKeyDown);
    b_SelecionarTodos->onClick = ui::bind(this, &TF_PesquisaGlobal5Report::b_SelecionarTodosClick);
    b_DesmarcarTodos->onClick = ui::bind(this, &TF_PesquisaGlobal5Report::b_DesmarcarTodosClick);
    b_InverterSelecao->onClick = ui::bind(this, &TF_PesquisaGlobal5Report::b_InverterSelecaoClick);
    // A click on either box reruns the search with confirmation through B_LocalizaClick, so a
    // single remaining row closes the dialog.
    connect(chkAtivos, &QCheckBox::clicked, this,
            [this] { ui::Application::instance().run(chkAtivos, [this] { chkAtivosClick(chkAtivos); }); });
    connect(chkInativos, &QCheckBox::clicked, this,
            [this] { ui::Application::instance().run(chkInativos, [this] { chkInativosClick(chkInativos); }); });
    cxGrid1DBTableView1->onDblClick = ui::bind(this, &TF_PesquisaGlobal5Report::cxGrid1DBTableView1DblClick);
    cxGrid1DBTableView1->onCustomDrawCell = [this](grid::CellDraw& c) { cxGrid1DBTableView1CustomDrawCell(c); };
    onCreate = ui::bind(this, &TF_PesquisaGlobal5Report::FormCreate);
    onShow = ui::bind(this, &TF_PesquisaGlobal5Report::FormShow);
    placeGrid();
}

TF_PesquisaGlobal5Report::~TF_PesquisaGlobal5Report()
{
    // The view goes before the query it shows.
    delete cxGrid1DBTableView1;
}

void TF_PesquisaGlobal5Report::resizeEvent(QResizeEvent* event)
{
    ui::Form::resizeEvent(event);
    placeGrid();
}

void TF_PesquisaGlobal5Report::placeGrid()
{
    // For example, a 380-pixel client with the selection bar shown gives the grid 380 - 94 - 25 =
    // 261 pixels.
    const int top = 37 + 57;
    const int bottom = pnlMultiplasSelecao->isHidden() ? 0 : 25;
    cxGrid1DBTableView1->setGeometry(0, top, width(), qMax(0, height() - top - bottom));
}

void TF_PesquisaGlobal5Report::refreshGrid() { cxGrid1DBTableView1->refresh(); }

void TF_PesquisaGlobal5Report::LimpaParametros() { parametrosPesquisa = TParametrosPesquisa(); }

void TF_PesquisaGlobal5Report::MontaSql()
{
    Query.close();
    // Rebuilt from parametrosPesquisa.Sql on every call, so a search never stacks onto the filter
    // of an earlier one.
    Query.setSql(QStringList{QStringLiteral("SELECT T.*  FROM ("), parametrosPesquisa.Sql, QStringLiteral(") T "),
                             lookupsql::kWhereMarker, lookupsql::kOrderMarker});
}

std::unique_ptr<QStringList> TF_PesquisaGlobal5Report::Open()
{
    // Stays null unless the user confirms.
    std::unique_ptr<QStringList> result;
    // Set once the list exists, so a raise while reading keeps the values read so far.
    bool reading = false;
    try {
        const QueryCloser closer{Query, [this] { refreshGrid(); }};
        TParametrosPesquisa& p = parametrosPesquisa;
        const bool multiple = p.utilizaMultiplasSelecao;
        pnlMultiplasSelecao->setVisible(multiple);
        // With no status field given, any occurrence of ATIVO in the SQL, in any case, selects a
        // field named ATIVO.
        if (p.nomeCampoAtivo.isEmpty() && p.Sql.toUpper().contains(QLatin1String("ATIVO")))
            p.nomeCampoAtivo = QStringLiteral("ATIVO");
        // The visibility of pnlAtivo is what search and the cell painter test to decide whether a
        // status field is in use.
        pnlAtivo->setVisible(!p.nomeCampoAtivo.isEmpty());
        grdAtivo->fieldName = p.nomeCampoAtivo;

        MontaSql();
        Query.open();
        B_Localiza->show();
        Panel1->show();
        Pesquisar1->setEnabled(true);
        ComboBox1->clear();
        ComboBox1->addItems(Query.fieldNames());

        // Every call binds the columns anew.
        for (int c = 0; c <= kDataColumns; ++c) {
            grid::TableColumn& column = cxGrid1DBTableView1->column(c);
            column.fieldName.clear();
            column.caption.clear();
            column.visible = c > 0 || multiple;
        }
        int status = -1;
        int selection = -1;
        const QStringList names = Query.fieldNames();
        for (int i = 0; i < names.size(); ++i) {
            const QString upper = names[i].toUpper();
            // The upper-cased field name is compared with nomeCampoAtivo as it stands.
            if (upper == p.nomeCampoAtivo)
                status = i;
            if (multiple && upper == QLatin1String("SEL"))
                selection = i;
            // With multiple selection field i goes to column i, so field 0 lands in the checkbox
            // column; otherwise to column i + 1. Fields past column 9 get no column: with 12
            // fields and single selection, fields 0 to 8 are shown.
            const int c = multiple ? i : i + 1;
            if (c <= kDataColumns) {
                cxGrid1DBTableView1->column(c).fieldName = names[i];
                cxGrid1DBTableView1->column(c).caption = names[i];
            }
        }
        // Nothing has been removed yet, so the status field's index in the list equals its field
        // index.
        if (status >= 0)
            ComboBox1->removeItem(status);
        const int n = ComboBox1->count();
        // Columns after the last bound one are hidden: with single selection and n = 4, columns 5
        // to 9.
        for (int c = multiple ? n : n + 1; c <= kDataColumns; ++c)
            cxGrid1DBTableView1->column(c).visible = false;
        if (multiple)
            grdColunSelecionado->caption.clear();
        refreshGrid();
        cxGrid1DBTableView1->setBestFit(n > 3);
        if (selection >= 0)
            ComboBox1->removeItem(status >= 0 && status < selection ? selection - 1 : selection);
        // Both defaults count from 1 and index the lists after the removals above.
        ComboBox1->setCurrentIndex(p.DefaultField - 1);
        ComboBox2->setCurrentIndex(p.DefaultOperator - 1);
        Tag = 1;
        placeGrid();

        // The showing's first search is part of the opening: it runs here,
        // before the dialog shows, so that its failure stays inside Open.
        const ui::NotifyEvent show = std::exchange(onShow, nullptr);
        const ScopeExit rebind([this, &show] { onShow = show; });
        FormShow(this);
        if (showModal() == ui::mrOk) {
            auto chosen = std::make_unique<QStringList>();
            result = std::move(chosen);
            reading = true;
            readChosen(*result);
            // Cleared only after the values are read, since readChosen reads the parameters.
            LimpaParametros();
        }
    } catch (...) {
        // Open never raises: the values read so far, or none.
        LimpaParametros();
        // A failure before OK returns null; a failure while reading returns the partial list.
        if (!reading)
            result.reset();
    }
    return result;
}

void TF_PesquisaGlobal5Report::readChosen(QStringList& into)
{
    const TParametrosPesquisa& p = parametrosPesquisa;
    if (!p.utilizaMultiplasSelecao) {
        // ResultField counts from 1 here and reads the current row.
        into << Query.field(p.ResultField - 1).asString();
        return;
    }
    // A single row is returned whether or not it is marked. In multiple mode ResultField is used
    // as a 0-based index, so ResultField 1 reads field 1, the field bound after the checkbox
    // column.
    if (Query.recordCount() == 1) {
        Query.first();
        into << Query.field(p.ResultField).asString();
        return;
    }
    db::Field& sel = Query.fieldByName(QStringLiteral("SEL"));
    // Walks every row from the first; the query is left at its end.
    for (Query.first(); !Query.eof(); Query.next())
        if (sel.asInteger() == 1)
            into << Query.field(p.ResultField).asString();
}

QString TF_PesquisaGlobal5Report::Predicado(const QString& operador, const QString&)
{
    // The value is not used; the predicate depends on the operator alone.
    return lookupsql::Predicate(operador);
}

void TF_PesquisaGlobal5Report::FormCreate(QObject*) { LimpaParametros(); }

void TF_PesquisaGlobal5Report::FormShow(QObject*)
{
    if (Tag == 1) {
        Word_Search->setFocus(Qt::OtherFocusReason);
        Word_Search->selectAll();
    } else {
        cxGrid1DBTableView1->setFocus(Qt::OtherFocusReason);
    }
    // Each showing resets the boxes to active rows only and searches without confirmation, so one
    // row does not close the dialog.
    chkInativos->setChecked(false);
    chkAtivos->setChecked(true);
    search(false);
}

void TF_PesquisaGlobal5Report::done(int result)
{
    bool CanClose = true;
    // FormCloseQuery here only clears the parameters and leaves CanClose true.
    ui::Application::instance().run(this, [&] { FormCloseQuery(this, CanClose); });
    if (CanClose)
        ui::Form::done(result);
}

void TF_PesquisaGlobal5Report::FormCloseQuery(QObject*, bool&)
{
    // A confirmed close keeps the parameters for Open to read the result.
    if (modalResult() != ui::mrOk)
        LimpaParametros();
}

void TF_PesquisaGlobal5Report::B_OKClick(QObject*) { setModalResult(ui::mrOk); }

void TF_PesquisaGlobal5Report::B_CancelaClick(QObject*) { setModalResult(ui::mrCancel); }

void TF_PesquisaGlobal5Report::OK1Click(QObject*) { B_OK->click(); }

void TF_PesquisaGlobal5Report::Cancela1Click(QObject*) { B_Cancela->click(); }

void TF_PesquisaGlobal5Report::Pesquisar1Click(QObject*) { B_Localiza->click(); }

void TF_PesquisaGlobal5Report::Localizar1Click(QObject*)
{
    B_Localiza->click();
    cxGrid1DBTableView1->setFocus(Qt::OtherFocusReason);
}

void TF_PesquisaGlobal5Report::Word_SearchChange(QObject*)
{
    B_Localiza->setEnabled(!Word_Search->text().isEmpty());
}

void TF_PesquisaGlobal5Report::Word_SearchKeyDown(QObject*, int& Key, Qt::KeyboardModifiers)
{
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter)
        B_Localiza->click();
}

void TF_PesquisaGlobal5Report::B_LocalizaClick(QObject*) { search(true); }

void TF_PesquisaGlobal5Report::chkAtivosClick(QObject*) { B_LocalizaClick(chkAtivos); }

void TF_PesquisaGlobal5Report::chkInativosClick(QObject*) { B_LocalizaClick(chkInativos); }

void TF_PesquisaGlobal5Report::search(bool confirm)
{
    const bool status = !pnlAtivo->isHidden();
    // With a status field and neither box checked the search is refused and the query is left as
    // it was.
    if (status && !chkAtivos->isChecked() && !chkInativos->isChecked()) {
        ui::messageDlg(QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"),
                       ui::MsgType::Information, ui::mbOK);
        return;
    }
    // Closes the query and rebuilds the SQL before PrepareSearch adds the filter.
    MontaSql();
    {
        const ScopeExit refresh([this] { refreshGrid(); });
        const ui::HourGlass busy;
        const CaseOptions options{RadioMaiuscula, RadioMinuscula, RadioIdentico};
        const QString op = ComboBox2->currentText();
        lookupsql::PrepareSearch(Query, ComboBox1->currentText(), options.current(), op, Word_Search->text(),
                                 Predicado(op, Word_Search->text()));
        if (status) {
            const QString column = lookupsql::Quoted(parametrosPesquisa.nomeCampoAtivo);
            const bool both = chkAtivos->isChecked() && chkInativos->isChecked();
            // Both boxes checked adds nothing; only Ativos adds status = 1, and only Inativos adds
            // status = 0.
            Query.addSql(both ? QString()
                              : QStringLiteral(" AND ") + column +
                                    (chkAtivos->isChecked() ? QStringLiteral(" = 1 ") : QStringLiteral(" = 0 ")));
        }
        Query.open();
    }
    // The unconfirmed search from FormShow stops here after opening.
    if (!confirm)
        return;
    const int rows = Query.recordCount();
    // One row confirms at once; several make the first current and abort the caller's remaining
    // steps; none leaves the dialog open.
    if (rows == 1) {
        B_OK->click();
    } else if (rows > 1) {
        Query.first();
        refreshGrid();
        ui::abort();
    }
}

void TF_PesquisaGlobal5Report::cxGrid1DBTableView1DblClick(QObject*)
{
    // A double click on an empty grid does nothing.
    if (Query.recordCount() == 0)
        return;
    if (parametrosPesquisa.utilizaMultiplasSelecao) {
        // Marks the double-clicked row so that readChosen returns it together with any rows
        // already marked.
        Query.setCachedValue(Query.row(), Query.fieldByName(QStringLiteral("SEL")).index(), 1);
        refreshGrid();
    }
    B_OK->click();
}

// value maps a row's current SEL to its new one: 1 selects, 0 clears, and 1 - current turns 0 into
// 1 and 1 into 0.
void TF_PesquisaGlobal5Report::setSelection(int (*value)(int current))
{
    if (Query.recordCount() == 0)
        return;
    if (!Query.isActive())
        Query.open();
    // The current row is put back after the loop, so marking does not move the cursor.
    const int remembered = Query.row();
    const int sel = Query.fieldByName(QStringLiteral("SEL")).index();
    for (int row = 0; row < Query.recordCount(); ++row)
        Query.setCachedValue(row, sel, value(Query.value(row, sel).toInt()));
    Query.setRow(remembered);
    refreshGrid();
}

void TF_PesquisaGlobal5Report::b_SelecionarTodosClick(QObject*)
{
    setSelection([](int) { return 1; });
}

void TF_PesquisaGlobal5Report::b_DesmarcarTodosClick(QObject*)
{
    setSelection([](int) { return 0; });
}

void TF_PesquisaGlobal5Report::b_InverterSelecaoClick(QObject*)
{
    setSelection([](int current) { return 1 - current; });
}

void TF_PesquisaGlobal5Report::cxGrid1DBTableView1CustomDrawCell(grid::CellDraw& Cell)
{
    if (Cell.selected) {
        Cell.background = kSelectedRow;
        Cell.text = Qt::white;
        return;
    }
    Cell.text = Qt::black;
    if (pnlAtivo->isHidden())
        return;
    const int field = cxGrid1DBTableView1->fieldIndex(kStatusColumn);
    // Rows whose status is not exactly "1", such as "0" or null, are drawn in red; if the status
    // column has no field, every unselected row is red.
    if (field < 0 || Query.value(Cell.row, field).toString() != QLatin1String("1"))
        Cell.text = Qt::red;
}

void TF_PesquisaGlobal5Report::DBGrid1DblClick(QObject*) { B_OK->click(); }

void TF_PesquisaGlobal5Report::DBGrid3D1DblClick(QObject*) { B_OK->click(); }

void TF_PesquisaGlobal5Report::B_SairClick(QObject*) { close(); }

void TF_PesquisaGlobal5Report::B_SairClick2(QObject*) { close(); }
