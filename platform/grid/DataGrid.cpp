#include "platform/grid/DataGrid.h"

#include "platform/grid/ColumnFit.h"

#include "platform/db/Query.h"
#include "platform/lang/Format.h"
#include "platform/ui/Application.h"

#include <QAbstractTableModel>
#include <QFocusEvent>
#include <QHeaderView>
#include <vector>

namespace grid {

// The query's rows as a table model.
class DataGrid::Model : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;
    db::Query* query = nullptr;

    void reload()
    {
        beginResetModel();
        endResetModel();
    }
    bool active() const { return query && query->isActive(); }
    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() || !active() ? 0 : query->recordCount();
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() || !active() ? 0 : query->fieldCount();
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!active() || !index.isValid() || (role != Qt::DisplayRole && role != Qt::TextAlignmentRole))
            return {};
        const db::FieldType type = query->field(index.column()).dataType();
        const bool number = type == db::FieldType::Integer || type == db::FieldType::Float;
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::Alignment((number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
        if (query->isNull(index.row(), index.column()))
            return QString();
        const QVariant v = query->value(index.row(), index.column());
        switch (type) {
        case db::FieldType::Date: return lang::dateToStr(v.toDate());
        case db::FieldType::DateTime: {
            const QDateTime dt = v.toDateTime();
            return lang::dateToStr(dt.date()) + QLatin1Char(' ') + dt.time().toString(QStringLiteral("hh:mm:ss"));
        }
        case db::FieldType::Float: {
            QString s = QString::number(v.toDouble(), 'g', 15);
            s.replace(QLatin1Char('.'), lang::formatSettings().decimalSeparator);
            return s;
        }
        default: return v.toString();
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole || !active())
            return {};
        if (orientation == Qt::Horizontal)
            return section < query->fieldCount() ? query->field(section).displayName() : QString();
        return {};
    }
};

QString Column::fieldName() const
{
    db::Query* q = m_grid->dataSet();
    return q && m_index < q->fieldCount() ? q->field(m_index).fieldName() : QString();
}

QString Column::title() const
{
    db::Query* q = m_grid->dataSet();
    return q && m_index < q->fieldCount() ? q->field(m_index).displayName() : QString();
}

DataGrid::DataGrid(QWidget* parent) : QTableView(parent), ui::Control(this), m_model(new Model(this))
{
    setModel(m_model);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setShowGrid(true);
    setTabKeyNavigation(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setSectionsClickable(true);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (!onTitleClick || section < 0 || section >= fieldCount())
            return;
        ui::Application::instance().run(this, [this, section] { onTitleClick(column(section)); });
    });
}

DataGrid::~DataGrid() = default;

void DataGrid::setDataSet(db::Query* query)
{
    m_query = query;
    m_model->query = query;
    refresh();
}

void DataGrid::refresh()
{
    m_model->reload();
    if (m_model->rowCount() > 0) {
        const int row = m_query->row() >= 0 && m_query->row() < m_model->rowCount() ? m_query->row() : 0;
        const int col = m_selected < m_model->columnCount() ? m_selected : 0;
        setCurrentIndex(m_model->index(row, col));
    }
    if (m_fitColumns)
        fit();
}

void DataGrid::setFitColumns(bool on)
{
    m_fitColumns = on;
    horizontalHeader()->setStretchLastSection(on);
    if (on)
        fit();
}

void DataGrid::resizeEvent(QResizeEvent* e)
{
    QTableView::resizeEvent(e);
    if (m_fitColumns)
        fit();
}

void DataGrid::fit()
{
    std::vector<int> shown;
    for (int i = 0; i < fieldCount(); ++i)
        if (!isColumnHidden(i))
            shown.push_back(i);
    grid::fitColumns(*this, shown);
}

int DataGrid::fieldCount() const { return m_model->columnCount(); }

Column& DataGrid::column(int index)
{
    while (int(m_columns.size()) <= index)
        m_columns.push_back(std::unique_ptr<Column>(new Column(this, int(m_columns.size()))));
    return *m_columns[size_t(index)];
}

int DataGrid::selectedIndex() const { return m_selected; }

void DataGrid::setSelectedIndex(int index)
{
    m_selected = index;
    const QModelIndex current = currentIndex();
    if (m_model->rowCount() > 0 && index >= 0 && index < fieldCount())
        setCurrentIndex(m_model->index(current.isValid() ? current.row() : 0, index));
}

void DataGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (!current.isValid())
        return;
    m_selected = current.column();
    if (m_query && m_query->isActive() && current.row() != m_query->row())
        m_query->setRow(current.row());
}

void DataGrid::focusInEvent(QFocusEvent* e)
{
    QTableView::focusInEvent(e);
    focusInHook(e->reason());
}

void DataGrid::focusOutEvent(QFocusEvent* e)
{
    QTableView::focusOutEvent(e);
    focusOutHook(e->reason());
}

} // namespace grid
