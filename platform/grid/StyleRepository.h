// The grid pack's style repository: named style sheets that grid views may take their colours and
// fonts from.
//
//   grid::StyleRepository repo;
//   repo.add("cxGridTableViewStyleSheet1", "Windows Standard");
#pragma once

#include <QString>
#include <vector>

namespace grid {

struct StyleSheet {
  QString name;
  QString caption;
};

class StyleRepository {
 public:
  StyleSheet& add(const QString& name, const QString& caption) {
    sheets_.push_back({name, caption});
    return sheets_.back();
  }
  int count() const { return int(sheets_.size()); }
  const StyleSheet& sheet(int index) const { return sheets_.at(size_t(index)); }

 private:
  std::vector<StyleSheet> sheets_;
};

}  // namespace grid
