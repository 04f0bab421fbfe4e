// A lookup combo box on a query: its list shows the list field of the query's rows, and its value
// is the key field of the chosen row. A key that the list does not hold is kept as the value and
// shows no text.
//
//   auto* c = new grid::LookupComboBox(form);
//   c->setListSource(&Q_Empresa, "CODIGO_EMPRESA", "RAZAO_SOCIAL");
//   Q_Empresa.close(); Q_Empresa.open(); c->refreshList();
//   c->setKeyValue(2);  double key = c->keyValue().toDouble();  QString shown = c->text();
#pragma once

#include <QComboBox>
#include <QString>
#include <QVariant>

namespace db {
class Query;
}

namespace grid {

class LookupComboBox : public QComboBox {
  Q_OBJECT
 public:
  explicit LookupComboBox(QWidget* parent = nullptr);

  void setListSource(db::Query* query, const QString& keyField, const QString& listField);
  // Reads the rows of the (open) list query again; the value stays.
  void refreshList();

  QVariant keyValue() const { return key_; }
  void setKeyValue(const QVariant& key);
  // The list text of the value's row; empty when the list does not hold the value.
  QString text() const { return currentIndex() < 0 ? QString() : currentText(); }

 private:
  void showKey();
  db::Query* query_ = nullptr;
  QString keyField_, listField_;
  QVariant key_;
};

}  // namespace grid
