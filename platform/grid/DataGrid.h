// A read-only data grid on a query: one column per field of the query (its
// display name as title), one row per record, row lines, a selected column.
//
//   grid::DataGrid* g = new grid::DataGrid(form);
//   g->setDataSet(&Q_Consulta);                   // a db::Query, not owned
//   Q_Consulta.open(); g->refresh();              // re-read after the query opened
//   g->onTitleClick = [this](grid::Column& c) { CliqueTitulo(c); };
//   g->setSelectedIndex(2);                       // the selected column
//   g->setFitColumns(true);                       // columns sized to their contents
//
// The grid follows the query's current record: selecting a row moves it.
#pragma once

#include "platform/ui/Controls.h"

#include <QTableView>
#include <functional>
#include <memory>
#include <vector>

namespace db {
class Query;
}

namespace grid {

class DataGrid;

// The grid pack's look-and-feel kinds; every kind draws with the style's own look here.
enum LookAndFeelKind { lfFlat, lfStandard, lfUltraFlat, lfOffice11 };

// A column of a data grid, bound to one field of the grid's query.
class Column {
public:
    DataGrid* grid() const { return m_grid; }
    int index() const { return m_index; }
    QString fieldName() const;
    QString title() const;

private:
    friend class DataGrid;
    Column(DataGrid* grid, int index) : m_grid(grid), m_index(index) {}
    DataGrid* m_grid;
    int m_index;
};

class DataGrid : public QTableView, public ui::Control {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);
    ~DataGrid() override;

    db::Query* dataSet() const { return m_query; }
    void setDataSet(db::Query* query);
    // Re-reads the query's fields and rows (after it opened or closed).
    void refresh();

    int fieldCount() const;
    int columnCount() const { return fieldCount(); }
    Column& column(int index);
    int selectedIndex() const;
    void setSelectedIndex(int index);

    std::function<void(Column& column)> onTitleClick;

    // Each refresh sizes the columns to their contents and titles within the
    // grid's width: a title is never cut; where the contents do not fit, the
    // widest columns give way; the last column takes what is left.
    void setFitColumns(bool on);
    bool fitColumns() const { return m_fitColumns; }

    LookAndFeelKind lookAndFeelKind() const { return m_lookAndFeel; }
    void setLookAndFeelKind(LookAndFeelKind kind) { m_lookAndFeel = kind; }

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    class Model;
    void fit();
    Model* m_model;
    db::Query* m_query = nullptr;
    std::vector<std::unique_ptr<Column>> m_columns;
    int m_selected = 0;
    LookAndFeelKind m_lookAndFeel = lfStandard;
    bool m_fitColumns = false;
};

} // namespace grid
