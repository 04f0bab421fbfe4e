#pragma once
// TF_PesquisaGlobal5Report: the report-parameter lookup dialog. The caller
// fills parametrosPesquisa; the dialog wraps the SELECT with the marker
// lines, filters by an "Ativos"/"Inativos" status column when the SELECT
// has one, lets the user tick several rows when asked to (a first column
// SEL holding 0), and returns the chosen values as a list of strings.
//
//   F_PesquisaGlobal5Report->parametrosPesquisa.Sql = "select 0 SEL, CODIGO, NOME from ...";
//   F_PesquisaGlobal5Report->parametrosPesquisa.ResultField = 1;    // CODIGO (after SEL)
//   F_PesquisaGlobal5Report->parametrosPesquisa.utilizaMultiplasSelecao = true;
//   std::unique_ptr<QStringList> codes = F_PesquisaGlobal5Report->Open();
//   if (codes) use(*codes);                                          // null: cancelled
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "plugin/forms/LookupSql.h"

#include <QStringList>
#include <memory>

class QCheckBox;
class QComboBox;
class QRadioButton;
namespace grid {
struct CellDraw;
class TableView;
struct TableColumn;
}

struct TParametrosPesquisa {
    QString Sql;
    // Single selection: 1-based column; multiple: 0-based field number, so
    // that 1 is the first column after SEL.
    int ResultField = 1;
    int DefaultField = 2;
    int DefaultOperator = 3;  // "Contendo"
    QString nomeCampoAtivo;   // the status column (1 active, 0 inactive); empty for none
    pgStyle Style = pgWordSearch;
    bool utilizaMultiplasSelecao = false;
};

class TF_PesquisaGlobal5Report : public ui::Form {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5Report(QWidget* owner = nullptr);
    ~TF_PesquisaGlobal5Report() override;

    // The chosen values, or null when the user cancels or Open fails before
    // the values are read. Never raises; the parameters are reset.
    std::unique_ptr<QStringList> Open();
    QString Predicado(const QString& operador, const QString& valor);

    TParametrosPesquisa parametrosPesquisa;
    int Tag = 0;

    ui::Panel* Panel_ToolBar;
    ui::Panel* Bevel_Panel;
    ui::Panel* Panel_TopToolBar;
    ui::Panel* ToolBar1;
    ui::SpeedButton* B_OK;
    ui::SpeedButton* B_Cancela;
    QWidget* ToolButton2;
    ui::SpeedButton* B_Localiza;
    ui::SpeedButton* B_Tabela;
    ui::Panel* Panel1;
    ui::Panel* Panel3;
    QRadioButton* RadioMaiuscula;
    QRadioButton* RadioMinuscula;
    QRadioButton* RadioIdentico;
    ui::Panel* Panel4;
    ui::Panel* Panel5;
    QComboBox* ComboBox1;
    QComboBox* ComboBox2;
    ui::Edit* Word_Search;
    ui::Panel* pnlAtivo;
    QCheckBox* chkAtivos;
    QCheckBox* chkInativos;
    ui::Panel* pnlMultiplasSelecao;
    ui::SpeedButton* b_SelecionarTodos;
    ui::SpeedButton* b_DesmarcarTodos;
    ui::SpeedButton* b_InverterSelecao;
    grid::TableView* cxGrid1DBTableView1;
    grid::TableColumn* grdColunSelecionado;
    grid::TableColumn* grdAtivo;
    // Cached updates: the SEL ticks change the rows read, never the database.
    db::Query Query{QStringLiteral("Data_Base")};
    db::DataSource DataSource1{&Query, false};  // links Query to the grid
    ui::PopupMenu* PopupMenu1;
    ui::MenuItem* Pesquisar1;
    QAction* N1;
    ui::MenuItem* OK1;
    ui::MenuItem* Cancela1;
    ui::PopupMenu* PopupMenu2;
    ui::MenuItem* Localizar1;

    virtual void FormCreate(QObject* Sender);
    virtual void FormShow(QObject* Sender);
    virtual void FormCloseQuery(QObject* Sender, bool& CanClose);
    virtual void B_OKClick(QObject* Sender);
    virtual void B_CancelaClick(QObject* Sender);
    virtual void OK1Click(QObject* Sender);
    virtual void Cancela1Click(QObject* Sender);
    virtual void Pesquisar1Click(QObject* Sender);
    virtual void Localizar1Click(QObject* Sender);
    virtual void Word_SearchChange(QObject* Sender);
    virtual void Word_SearchKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    virtual void B_LocalizaClick(QObject* Sender);
    virtual void chkAtivosClick(QObject* Sender);
    virtual void chkInativosClick(QObject* Sender);
    virtual void cxGrid1DBTableView1DblClick(QObject* Sender);
    virtual void cxGrid1DBTableView1CustomDrawCell(grid::CellDraw& Cell);
    virtual void b_SelecionarTodosClick(QObject* Sender);
    virtual void b_DesmarcarTodosClick(QObject* Sender);
    virtual void b_InverterSelecaoClick(QObject* Sender);
    virtual void DBGrid1DblClick(QObject* Sender);
    virtual void DBGrid3D1DblClick(QObject* Sender);
    virtual void B_SairClick(QObject* Sender);
    virtual void B_SairClick2(QObject* Sender);

protected:
    void done(int result) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void LimpaParametros();
    void MontaSql();
    // The search; confirm: one row found confirms, several end silently.
    void search(bool confirm);
    void placeGrid();
    void refreshGrid();
    // Sets SEL of every row from its current value, in the shown order.
    void setSelection(int (*value)(int current));
    // Appends the chosen values to the list.
    void readChosen(QStringList& into);
};

extern TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report;
