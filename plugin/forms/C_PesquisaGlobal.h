#pragma once
// TF_PesquisaGlobal: the lookup dialog over a query that the caller writes
// whole, with a parameter WordSearch where the search word applies. The
// dialog binds the user's word into it as a LIKE pattern, sorts by a click
// on a column title (ascending, then descending) and returns one column of
// the chosen row, keeping all of its columns for GetResults.
//
//   F_PesquisaGlobal->Query.setSql("select CODIGO, NOME from KELBO.PRODUTO\n"
//                                  "where upper(NOME) like :WordSearch");
//   F_PesquisaGlobal->ResultField = 1;
//   F_PesquisaGlobal->WordSearch = true;
//   QVariant code = F_PesquisaGlobal->Open();        // Null: cancelled
//   QVariant name = F_PesquisaGlobal->GetResults(2);
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

#include <QVariant>
#include <QVariantList>

class QLabel;
class QRadioButton;
namespace grid {
class Column;
class DataGrid;
}

// Re-sorts a grid's query by a column on its whole text: the condition
// after the first "where" stays, an order after the first "order by" gives
// way to the column (quoted) with " ASC /* ORDER ASC */", or DESC when that
// same ascending order is already there; parameters keep their values. A
// query that then fails to open shows "Erro no filtro!", gets its old text
// back and opens again, and the routine ends with the silent abort.
void OrdenaGrid(grid::DataGrid* Grid, grid::Column& Column);

class TF_PesquisaGlobal : public ui::Form {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget* owner = nullptr);
    ~TF_PesquisaGlobal() override;

    // Shows the dialog: the ResultField-th column of the chosen row, Null
    // when the user cancels. The query is closed afterwards.
    QVariant Open();
    // The index-th column (from 1) of the row chosen last.
    QVariant GetResults(int index) const;

    int ResultField = 1;
    bool WordSearch = false;
    ui::Form* TableForm = nullptr;

    ui::Panel* Panel_ToolBar;
    ui::Panel* Bevel_Panel;
    ui::Panel* Panel_TopToolBar;
    ui::Panel* ToolBar1;
    ui::SpeedButton* B_OK;
    ui::SpeedButton* B_Cancela;
    QWidget* ToolButton1;
    ui::SpeedButton* B_Tabela;
    ui::Panel* Panel1;
    QLabel* Label1;
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QRadioButton* RadioButton3;
    ui::Edit* Word_Search;
    ui::SpeedButton* B_Pesquisa;
    grid::DataGrid* DBGrid1;
    db::Query Query{QStringLiteral("Data_Base")};
    db::DataSource DataSource1{&Query, false};  // links Query to the grid
    ui::PopupMenu* PopupMenu1;
    ui::MenuItem* Pesquisar1;
    QAction* N1;
    ui::MenuItem* OK1;
    ui::MenuItem* Cancela1;
    ui::PopupMenu* PopupMenu2;
    ui::MenuItem* Pesquisar2;

    virtual void B_OKClick(QObject* Sender);
    virtual void B_CancelaClick(QObject* Sender);
    virtual void DBGrid1DblClick(QObject* Sender);
    virtual void DBGrid3D1DblClick(QObject* Sender);
    virtual void OK1Click(QObject* Sender);
    virtual void Cancela1Click(QObject* Sender);
    virtual void Pesquisar1Click(QObject* Sender);
    virtual void Pesquisar2Click(QObject* Sender);
    virtual void DBGrid1TitleClick(grid::Column& Column);
    virtual void FormShow(QObject* Sender);
    virtual void B_PesquisaClick(QObject* Sender);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeGrid();
    // Binds the search text as the pattern of the selected mode.
    void bindWordSearch();
    void reopen();

    QVariantList Results;
};

extern TF_PesquisaGlobal* F_PesquisaGlobal;
