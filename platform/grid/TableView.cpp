#include "platform/grid/TableView.h"

#include "platform/grid/ColumnFit.h"

#include "platform/db/Query.h"
#include "platform/ui/Application.h"

#include <QAbstractTableModel>
#include <QFocusEvent>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

namespace grid {

class TableView::Model : public QAbstractTableModel {
public:
    explicit Model(TableView* view) : QAbstractTableModel(view), m_view(view) {}

    void reload()
    {
        beginResetModel();
        endResetModel();
    }
    db::Query* query() const
    {
        db::Query* q = m_view->m_query;
        return q && q->isActive() ? q : nullptr;
    }
    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() || !query() ? 0 : query()->recordCount();
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : m_view->columnCount();
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (m_view->column(index.column()).checkBox && m_view->fieldIndex(index.column()) >= 0)
            f |= Qt::ItemIsUserCheckable;
        return f;
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        const int field = m_view->fieldIndex(index.column());
        if (!query() || field < 0)
            return {};
        const QVariant v = query()->value(index.row(), field);
        if (m_view->column(index.column()).checkBox)
            return role == Qt::CheckStateRole ? QVariant(v.toInt() == 1 ? Qt::Checked : Qt::Unchecked) : QVariant();
        if (role != Qt::DisplayRole)
            return {};
        return query()->isNull(index.row(), field) ? QString() : v.toString();
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        const int field = m_view->fieldIndex(index.column());
        if (role != Qt::CheckStateRole || !query() || field < 0)
            return false;
        const bool ticked = value.toInt() == Qt::Checked;
        query()->setCachedValue(index.row(), field, ticked ? 1 : 0);
        emit dataChanged(index, index);
        return true;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || section >= m_view->columnCount())
            return {};
        const TableColumn& c = m_view->column(section);
        if (role == Qt::DisplayRole)
            return c.caption;
        if (role == Qt::TextAlignmentRole && c.headerCentered)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
        return {};
    }

private:
    TableView* m_view;
};

// Fills each cell with the colours the custom-draw handler chose, then lets
// the view draw the text (or the check box) on it.
class TableView::Delegate : public QStyledItemDelegate {
public:
    explicit Delegate(TableView* view) : QStyledItemDelegate(view), m_view(view) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        CellDraw cell{index.row(), index.column(), selected,
                      option.palette.color(selected ? QPalette::Highlight : QPalette::Base),
                      option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text)};
        if (m_view->onCustomDrawCell)
            m_view->onCustomDrawCell(cell);
        painter->fillRect(option.rect, cell.background);
        QStyleOptionViewItem o = option;
        o.state &= ~QStyle::State_Selected;
        o.palette.setColor(QPalette::Text, cell.text);
        QStyledItemDelegate::paint(painter, o, index);
    }

private:
    TableView* m_view;
};

TableView::TableView(QWidget* parent) : QTableView(parent), ui::Control(this), m_model(new Model(this))
{
    setModel(m_model);
    setItemDelegate(new Delegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    connect(this, &QAbstractItemView::doubleClicked, this, [this] {
        if (onDblClick)
            ui::Application::instance().run(this, [this] { onDblClick(this); });
    });
}

TableView::~TableView() = default;

void TableView::setDataSet(db::Query* query)
{
    m_query = query;
    refresh();
}

TableColumn& TableView::addColumn(const QString& name)
{
    m_columns.push_back(std::make_unique<TableColumn>());
    m_columns.back()->name = name;
    refresh();
    return *m_columns.back();
}

int TableView::fieldIndex(int column) const
{
    const TableColumn& c = *m_columns.at(size_t(column));
    if (!m_query || !m_query->isActive() || c.fieldName.isEmpty())
        return -1;
    const db::Field* f = m_query->findField(c.fieldName);
    return f ? f->index() : -1;
}

void TableView::refresh()
{
    m_model->reload();
    for (int i = 0; i < columnCount(); ++i)
        setColumnHidden(i, !column(i).visible);
    applyWidths();
    if (m_query && m_model->rowCount() > 0) {
        const int row = m_query->row() >= 0 && m_query->row() < m_model->rowCount() ? m_query->row() : 0;
        setCurrentIndex(m_model->index(row, 0));
    }
}

void TableView::setBestFit(bool on)
{
    m_bestFit = on;
    applyWidths();
}

void TableView::applyWidths()
{
    QHeaderView* header = horizontalHeader();
    header->setStretchLastSection(m_bestFit);
    std::vector<int> fitted;
    std::vector<int> least;
    for (int i = 0; i < columnCount(); ++i) {
        const TableColumn& c = column(i);
        if (c.checkBox) {
            header->setSectionResizeMode(i, QHeaderView::Fixed);
            setColumnWidth(i, qMax(c.width, c.minWidth));
        } else if (m_bestFit) {
            header->setSectionResizeMode(i, QHeaderView::Interactive);
            if (c.visible) {
                fitted.push_back(i);
                least.push_back(c.minWidth);
            }
        } else {
            header->setSectionResizeMode(i, QHeaderView::Stretch);
        }
    }
    if (m_bestFit)
        grid::fitColumns(*this, fitted, least);
}

void TableView::resizeEvent(QResizeEvent* e)
{
    QTableView::resizeEvent(e);
    if (m_bestFit)
        applyWidths();
}

void TableView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (current.isValid() && m_query && m_query->isActive() && current.row() != m_query->row())
        m_query->setRow(current.row());
}

void TableView::focusInEvent(QFocusEvent* e)
{
    QTableView::focusInEvent(e);
    focusInHook(e->reason());
}

void TableView::focusOutEvent(QFocusEvent* e)
{
    QTableView::focusOutEvent(e);
    focusOutHook(e->reason());
}

} // namespace grid
