#include "platform/grid/LookupComboBox.h"

#include "platform/db/Query.h"

namespace grid {

LookupComboBox::LookupComboBox(QWidget* parent) : QComboBox(parent) {
  setEditable(false);
  connect(this, qOverload<int>(&QComboBox::activated), this, [this](int index) {
    if (index >= 0) key_ = itemData(index);
  });
}

void LookupComboBox::setListSource(db::Query* query, const QString& keyField, const QString& listField) {
  query_ = query;
  keyField_ = keyField;
  listField_ = listField;
}

void LookupComboBox::refreshList() {
  clear();
  if (query_ && query_->isActive()) {
    for (query_->first(); !query_->eof(); query_->next())
      addItem(query_->fieldByName(listField_).asString(), query_->fieldByName(keyField_).value());
    query_->first();
  }
  showKey();
}

void LookupComboBox::setKeyValue(const QVariant& key) {
  key_ = key;
  showKey();
}

void LookupComboBox::showKey() {
  int found = -1;
  if (!key_.isNull())
    for (int i = 0; i < count() && found < 0; ++i) {
      const QVariant v = itemData(i);
      bool a = false, b = false;
      const double x = v.toDouble(&a), y = key_.toDouble(&b);
      if ((a && b) ? x == y : v.toString() == key_.toString()) found = i;
    }
  setCurrentIndex(found);
}

}  // namespace grid
