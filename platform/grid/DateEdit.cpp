#include "platform/grid/DateEdit.h"

namespace grid {

namespace {
const QString kFormat = QStringLiteral("dd/MM/yyyy");
}

DateEdit::DateEdit(QWidget* parent) : ui::Edit(parent) { setInputMask(QStringLiteral("99/99/9999;_")); }

QDate DateEdit::date() const { return QDate::fromString(text(), kFormat); }

void DateEdit::setDate(const QDate& date) {
  if (date.isValid())
    setText(date.toString(kFormat));
  else
    clear();
}

double DateEdit::dateValue() const {
  const QDate d = date();
  if (!d.isValid()) return kEmptyDate;
  return double(QDate(1899, 12, 30).daysTo(d));
}

}  // namespace grid
