// The grid pack's table view on a query: columns defined by the form (each
// bound to a field by name, or to none), check-box columns that edit the
// rows read (cached updates; the database is never written), hidden
// columns, and a custom-draw hook for the colours of each cell.
//
//   auto* view = new grid::TableView(form);
//   view->setDataSet(&Query);
//   grid::TableColumn& sel = view->addColumn("grdColunSelecionado");
//   sel.checkBox = true; sel.fieldName = "SEL"; sel.width = 41;
//   view->onCustomDrawCell = [](grid::CellDraw& c) { if (c.selected) c.background = Qt::darkBlue; };
//   Query.open(); view->refresh();               // re-read fields and rows
//
// Rows are shown in the query's order; the current row follows the query's.
#pragma once

#include "platform/ui/Controls.h"

#include <QColor>
#include <QTableView>
#include <functional>
#include <memory>
#include <vector>

namespace db {
class Query;
}

namespace grid {

struct TableColumn {
    QString name;
    QString fieldName;  // empty: bound to no field
    QString caption;
    bool visible = true;
    bool checkBox = false;  // shows 1 as ticked; a click writes 1 or 0 into the rows read
    bool headerCentered = false;
    int width = 64;
    int minWidth = 0;
};

// What a custom-draw handler may change for one cell before it is drawn.
struct CellDraw {
    int row;
    int column;
    bool selected;
    QColor background;
    QColor text;
};

class TableView : public QTableView, public ui::Control {
    Q_OBJECT
public:
    explicit TableView(QWidget* parent = nullptr);
    ~TableView() override;

    db::Query* dataSet() const { return m_query; }
    void setDataSet(db::Query* query);
    // Re-reads the query's rows and the columns' bindings, captions and
    // visibility.
    void refresh();

    TableColumn& addColumn(const QString& name);
    int columnCount() const { return int(m_columns.size()); }
    TableColumn& column(int index) { return *m_columns.at(size_t(index)); }
    // The query's field index of a column; -1 when it is bound to none.
    int fieldIndex(int column) const;

    // On: every refresh and resize fits the columns to their contents and
    // headers within the view's width (grid::fitColumns; never below a
    // column's minimum width), the last one taking what is left. Off: the
    // columns share the view's width. A check-box column keeps its own width
    // either way.
    void setBestFit(bool on);
    bool bestFit() const { return m_bestFit; }

    ui::NotifyEvent onDblClick;
    std::function<void(CellDraw& cell)> onCustomDrawCell;

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    class Model;
    class Delegate;
    void applyWidths();
    Model* m_model;
    db::Query* m_query = nullptr;
    std::vector<std::unique_ptr<TableColumn>> m_columns;
    bool m_bestFit = false;
};

} // namespace grid
