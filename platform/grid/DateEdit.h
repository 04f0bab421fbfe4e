// A date edit with masked input ("dd/mm/yyyy") and no time part. An empty or incomplete entry has
// no date; its date value then reads -700000, as the grid pack's date edits report an empty date.
//
//   auto* e = new grid::DateEdit(form);
//   e->setDate(QDate::currentDate());
//   if (e->dateValue() <= 0) ...            // empty, or not after 30/12/1899
#pragma once

#include "platform/ui/Controls.h"

#include <QDate>

namespace grid {

class DateEdit : public ui::Edit {
  Q_OBJECT
 public:
  explicit DateEdit(QWidget* parent = nullptr);

  // The date typed; invalid when the entry is empty or not a date.
  QDate date() const;
  void setDate(const QDate& date);  // an invalid date empties the entry
  void clearDate() { setDate(QDate()); }
  // Days since 30/12/1899; -700000 without a date.
  double dateValue() const;

  static constexpr double kEmptyDate = -700000;
};

}  // namespace grid
