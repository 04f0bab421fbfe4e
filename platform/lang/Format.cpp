#include "platform/lang/Format.h"

#include <QLocale>

namespace lang {
namespace {

FormatSettings& settings() {
  static FormatSettings s = [] {
    const QLocale locale;
    QString format = locale.dateFormat(QLocale::ShortFormat).toLower();
    format.replace(QLatin1String("mmm"), QLatin1String("mm"));
    return FormatSettings{format, locale.decimalPoint().at(0), locale.groupSeparator().isEmpty()
                                                                   ? QChar(u',')
                                                                   : locale.groupSeparator().at(0)};
  }();
  return s;
}

}  // namespace

const FormatSettings& formatSettings() { return settings(); }

void setShortDateFormat(const QString& format) { settings().shortDateFormat = format; }

void setSeparators(QChar decimal, QChar thousand) {
  settings().decimalSeparator = decimal;
  settings().thousandSeparator = thousand;
}

QString formatDate(const QString& format, const QDate& date) {
  QString out;
  for (qsizetype i = 0; i < format.size();) {
    const QChar c = format[i].toLower();
    qsizetype n = 1;
    while (i + n < format.size() && format[i + n].toLower() == c) ++n;
    if (c == u'd' && n <= 2) {
      out += QString::number(date.day()).rightJustified(int(n), u'0');
    } else if (c == u'm' && n <= 2) {
      out += QString::number(date.month()).rightJustified(int(n), u'0');
    } else if (c == u'y' && (n == 2 || n == 4)) {
      out += n == 4 ? QString::number(date.year()).rightJustified(4, u'0')
                    : QString::number(date.year() % 100).rightJustified(2, u'0');
    } else {
      out += format.mid(i, n);
    }
    i += n;
  }
  return out;
}

QString dateToStr(const QDate& date) { return formatDate(settings().shortDateFormat, date); }

}  // namespace lang
