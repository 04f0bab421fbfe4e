// The widgets and steps that the lookup dialogs share: their toolbar row,
// the column and operator lists, the case options, the grid below the
// search panel, the context menus and the closing of the query when Open
// ends. Each dialog keeps its own components and handlers; these helpers
// only build and place them.
//
//   LayOutToolBar(ToolBar1, {B_OK, B_Cancela, ToolButton1, B_Tabela}, 76);
//   CaseOptions c = MakeCaseOptions(Panel1, {{8, 32}, {112, 32}, {216, 32}});
//   lookupsql::Case option = c.current();
//   ComboBox2 = MakeOperatorList(Panel1, kOperatorsLocaliza);
//   LookupMenus m = MakeLookupMenus(this, {"Pesquisar1", "&Localizar", search}, ok, cancel,
//                                   {"Localizar1", "Localizar", locate});
//   QueryCloser closer{Query, [this] { DBGrid1->refresh(); }};   // Open's every way out
#pragma once

#include "plugin/forms/LookupSql.h"

#include <QPoint>
#include <QStringList>
#include <array>
#include <functional>
#include <tuple>
#include <initializer_list>

class QAction;
class QComboBox;
class QObject;
class QRadioButton;
class QWidget;
namespace db {
class DataSource;
class Query;
}
namespace grid {
class DataGrid;
}
namespace ui {
class Edit;
class MenuItem;
class PopupMenu;
class SpeedButton;
}

// Operator lists: the newer dialogs' order and the older dialog's.
extern const QStringList kOperatorsLocaliza;
extern const QStringList kOperatorsPesquisa;

// Puts the widgets at the start of a toolbar strip's row, in order; speed
// buttons get the dialog's button width.
void LayOutToolBar(QWidget* toolBar, std::initializer_list<QWidget*> widgets, int buttonWidth);

// "&Maiúsculas" (selected), "Mi&núsculas", "&Idêntico" at the given places.
struct CaseOptions {
    QRadioButton* RadioMaiuscula = nullptr;
    QRadioButton* RadioMinuscula = nullptr;
    QRadioButton* RadioIdentico = nullptr;
    lookupsql::Case current() const;
};
CaseOptions MakeCaseOptions(QWidget* parent, const std::array<QPoint, 3>& at);

QComboBox* MakeOperatorList(QWidget* parent, const QStringList& operators);

// Fills the column list with the query's field names and selects the
// defaults (1-based; out of range selects nothing).
void FillSearchLists(QComboBox* columns, QComboBox* operators, const db::Query& query, int defaultField,
                     int defaultOperator);

// The read-only grid of a lookup dialog: bold titles, the query as its data
// set; a double click runs the handler through the application object.
grid::DataGrid* MakeLookupGrid(QWidget* form, const db::DataSource& source, std::function<void()> onDblClick);
// Fills the form's width below the given top edge.
void PlaceBelow(QWidget* grid, int top);

// PopupMenu1 (search item, separator, "OK" Enter, "Cancela" Esc) as the
// form's and the grid's context menu, and PopupMenu2 with one Enter item.
struct MenuEntry {
    const char* name;
    QString caption;
    std::function<void(QObject*)> handler;
};
struct LookupMenus {
    ui::PopupMenu* PopupMenu1 = nullptr;
    ui::MenuItem* Pesquisar1 = nullptr;
    QAction* N1 = nullptr;
    ui::MenuItem* OK1 = nullptr;
    ui::MenuItem* Cancela1 = nullptr;
    ui::PopupMenu* PopupMenu2 = nullptr;
    ui::MenuItem* Localizar = nullptr;
    // The items in declaration order, for a dialog to take into its own fields with std::tie.
    auto Items() const { return std::tuple(PopupMenu1, Pesquisar1, N1, OK1, Cancela1, PopupMenu2, Localizar); }
};
LookupMenus MakeLookupMenus(QWidget* form, const MenuEntry& search, std::function<void(QObject*)> ok,
                            std::function<void(QObject*)> cancel, const MenuEntry& enterItem);

// Closes the query (and lets the view follow) when the scope ends.
class QueryCloser {
public:
    QueryCloser(db::Query& query, std::function<void()> after) : m_query(query), m_after(std::move(after)) {}
    ~QueryCloser();
    QueryCloser(const QueryCloser&) = delete;
    QueryCloser& operator=(const QueryCloser&) = delete;

private:
    db::Query& m_query;
    std::function<void()> m_after;
};

// Runs a function when the scope ends, a failure included.
class ScopeExit {
public:
    explicit ScopeExit(std::function<void()> f) : m_f(std::move(f)) {}
    ~ScopeExit() { m_f(); }
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

private:
    std::function<void()> m_f;
};
