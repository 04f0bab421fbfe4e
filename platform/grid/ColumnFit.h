// Fitting a table view's columns to their contents and titles within the view's width, as the
// grids of the lookups do:
//
//   grid::fitColumns(view, {1, 2, 3});          // the shown columns to fit
//   grid::fitColumns(view, {1, 2}, {50, 0});    // with a least width each
//
// A title is never cut; where the contents do not fit, the widest columns give way (cut at one
// level, so that narrow columns stay whole). The view's other shown columns keep their widths
// and their room. The room is measured from the view's own size (it holds before the view first
// shows), less a vertical scroll bar when the rows need one.
#pragma once

#include <vector>

class QTableView;

namespace grid {

void fitColumns(QTableView& view, const std::vector<int>& columns, const std::vector<int>& least = {});

} // namespace grid
