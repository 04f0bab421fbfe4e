#pragma once
// The module's format settings: the short date format of every date text of the module, and the
// decimal and thousands separators. They start from the user's locale; library start sets the
// short date format.
//
//   lang::setShortDateFormat("dd/mm/yyyy");
//   QString s = lang::dateToStr(QDate(2026, 3, 1));   // "01/03/2026"
//
// Date formats use d, dd (day), m, mm (month), yy, yyyy (year); other characters stand as they are.
#include <QChar>
#include <QDate>
#include <QString>

namespace lang {

struct FormatSettings {
  QString shortDateFormat;
  QChar decimalSeparator;
  QChar thousandSeparator;
};

const FormatSettings& formatSettings();
void setShortDateFormat(const QString& format);
void setSeparators(QChar decimal, QChar thousand);

QString formatDate(const QString& format, const QDate& date);
QString dateToStr(const QDate& date);

}  // namespace lang
