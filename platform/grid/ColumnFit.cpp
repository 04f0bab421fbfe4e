#include "platform/grid/ColumnFit.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <algorithm>

namespace grid {

namespace {

// The widths that fit the wanted ones into the room: each column keeps at
// least its title; above that, every column is cut at one level, the
// highest at which all fit, so that narrow columns stay whole.
std::vector<int> fitWidths(const std::vector<int>& title, const std::vector<int>& wanted, int room)
{
    auto total = [&](int level) {
        int sum = 0;
        for (size_t i = 0; i < wanted.size(); ++i)
            sum += std::max(title[i], std::min(wanted[i], level));
        return sum;
    };
    int low = 0;
    int high = wanted.empty() ? 0 : *std::max_element(wanted.begin(), wanted.end());
    while (low < high) {
        const int mid = (low + high + 1) / 2;
        if (total(mid) <= room)
            low = mid;
        else
            high = mid - 1;
    }
    std::vector<int> widths(wanted.size());
    for (size_t i = 0; i < wanted.size(); ++i)
        widths[i] = std::max(title[i], std::min(wanted[i], low));
    return widths;
}

} // namespace

void fitColumns(QTableView& view, const std::vector<int>& columns, const std::vector<int>& least)
{
    QHeaderView* header = view.horizontalHeader();
    QAbstractItemView& items = view;  // its size hints are public there
    std::vector<int> title;
    std::vector<int> wanted;
    for (size_t k = 0; k < columns.size(); ++k) {
        const int c = columns[k];
        title.push_back(std::max(header->sectionSizeHint(c), k < least.size() ? least[k] : 0));
        wanted.push_back(std::max(title.back(), items.sizeHintForColumn(c)));
    }
    if (columns.empty())
        return;
    int room = view.width() - 2 * view.frameWidth();
    if (!view.verticalHeader()->isHidden())
        room -= view.verticalHeader()->sizeHint().width();
    const int rowsHeight = view.height() - 2 * view.frameWidth() - header->sizeHint().height();
    const int rows = view.model() ? view.model()->rowCount() : 0;
    if (rows * view.verticalHeader()->defaultSectionSize() > rowsHeight)
        room -= view.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view.verticalScrollBar());
    const int count = view.model() ? view.model()->columnCount() : 0;
    for (int c = 0; c < count; ++c)
        if (!view.isColumnHidden(c) && std::find(columns.begin(), columns.end(), c) == columns.end())
            room -= view.columnWidth(c);
    const std::vector<int> widths = fitWidths(title, wanted, room);
    for (size_t k = 0; k < columns.size(); ++k)
        header->resizeSection(columns[k], widths[k]);
}

} // namespace grid
