#pragma once
// TF_PesquisaGlobal2: the older lookup dialog. Like TF_PesquisaGlobal5 it
// wraps a caller's SELECT, filters it by one column and sorts it by a title
// click, but its search button sits in the search panel, a search only shows
// the rows it finds, and it starts without an order of its own.
//
//   QVariant code = F_PesquisaGlobal2->Open(sql, 1, 2, 1, pgWordSearch);
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "plugin/forms/LookupSql.h"

#include <QVariant>

class QComboBox;
class QRadioButton;
namespace grid {
class Column;
class DataGrid;
}

class TF_PesquisaGlobal2 : public ui::Form {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget* owner = nullptr);
    ~TF_PesquisaGlobal2() override;

    // SQL: a complete SELECT; the fields are numbered from 1. Returns the
    // ResultField-th column of the current row when the user confirms, Null
    // otherwise. A query that fails to open raises to the caller.
    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style);
    // The predicate of one operator on the bound search parameter.
    QString Predicado(const QString& operador, const QString& valor);

    int ResultField = 0;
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
    QComboBox* ComboBox1;
    QComboBox* ComboBox2;
    ui::Edit* Word_Search;
    ui::SpeedButton* B_Pesquisa;
    QRadioButton* RadioMaiuscula;
    QRadioButton* RadioMinuscula;
    QRadioButton* RadioIdentico;
    grid::DataGrid* DBGrid1;
    db::Query Query{QStringLiteral("Data_Base")};
    db::DataSource DataSource1{&Query, false};  // links Query to the grid
    ui::PopupMenu* PopupMenu1;
    ui::MenuItem* Pesquisar1;
    QAction* N1;
    ui::MenuItem* OK1;
    ui::MenuItem* Cancela1;
    ui::PopupMenu* PopupMenu2;
    ui::MenuItem* Localizar1;

    virtual void B_OKClick(QObject* Sender);
    virtual void B_CancelaClick(QObject* Sender);
    virtual void DBGrid1DblClick(QObject* Sender);
    virtual void DBGrid3D1DblClick(QObject* Sender);
    virtual void OK1Click(QObject* Sender);
    virtual void Cancela1Click(QObject* Sender);
    virtual void Pesquisar1Click(QObject* Sender);
    virtual void Localizar1Click(QObject* Sender);
    virtual void Word_SearchKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    virtual void Word_SearchChange(QObject* Sender);
    virtual void DBGrid1KeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    virtual void FormShow(QObject* Sender);
    virtual void DBGrid1TitleClick(grid::Column& Column);
    virtual void B_PesquisaClick(QObject* Sender);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeGrid();
};

extern TF_PesquisaGlobal2* F_PesquisaGlobal2;
