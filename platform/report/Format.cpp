/*
 * Turns values into report text by spreadsheet-style formats. Numbers take up to three
 * ';'-separated sections (positive, negative, zero), each parsed into a literal prefix, a body of
 * 0, #, ',' and '.' and a literal suffix; dates take case-insensitive letter runs, with Portuguese
 * month and day names. formatValue picks the path by the value's type, and each path takes its
 * separators and default date format from FormatSettings.
 */
#include "platform/report/Format.h"

#include "platform/lang/Format.h"

#include <QDateTime>
#include <cmath>

namespace report {

// One shared static: each call copies in only the module's values that are set, so a field the
// module leaves null or empty keeps its earlier value.
FormatSettings& formatSettings() {
  // The module's separators and short date format, as library start and the user's locale set them.
  static FormatSettings settings;
  const lang::FormatSettings& module = lang::formatSettings();
  if (!module.decimalSeparator.isNull()) settings.decimalSeparator = module.decimalSeparator;
  if (!module.thousandSeparator.isNull()) settings.thousandSeparator = module.thousandSeparator;
  if (!module.shortDateFormat.isEmpty()) settings.shortDateFormat = module.shortDateFormat;
  return settings;
}

namespace {

// Splits a format at ';' outside quotes.
QStringList sections(const QString& format) {
  QStringList out;
  QString cur;
  QChar quote;
  for (QChar c : format) {
    if (!quote.isNull()) {
      if (c == quote) quote = QChar();
      cur += c;
    } else if (c == u'"' || c == u'\'') {
      quote = c;
      cur += c;
    } else if (c == u';') {
      out << cur;
      cur.clear();
    } else {
      cur += c;
    }
  }
  out << cur;
  return out;
}

// minInt counts the 0 before the point, maxDec every placeholder after it, minDec the position of
// the last 0 after it; grouping is a ',' before the point.
struct NumberPattern {
  QString prefix, suffix;
  int minInt = 0;
  int minDec = 0, maxDec = 0;
  bool grouping = false;
  bool hasPlaceholder = false;
};

// Quotes are dropped from the literals; once in the suffix, placeholders, ',' and '.' are literal
// too. For "R$ #,##0.0#": prefix "R$ ", grouping, minInt 1, minDec 1, maxDec 2.
NumberPattern parseNumber(const QString& s) {
  NumberPattern p;
  enum { Prefix, Body, Suffix } where = Prefix;
  bool afterPoint = false;
  QChar quote;
  for (int i = 0; i < s.size(); ++i) {
    const QChar c = s.at(i);
    if (!quote.isNull()) {
      if (c == quote) quote = QChar();
      else (where == Prefix ? p.prefix : p.suffix) += c;
      continue;
    }
    if (c == u'"' || c == u'\'') {
      quote = c;
      if (where == Body) where = Suffix;
      continue;
    }
    const bool placeholder = c == u'0' || c == u'#';
    if (placeholder || ((c == u',' || c == u'.') && where != Suffix)) {
      if (where == Suffix) {  // placeholders after literal text: treat as literal
        p.suffix += c;
        continue;
      }
      where = Body;
      if (placeholder) {
        p.hasPlaceholder = true;
        if (afterPoint) {
          ++p.maxDec;
          if (c == u'0') p.minDec = p.maxDec;
        } else if (c == u'0') {
          ++p.minInt;
        }
      } else if (c == u',') {
        if (!afterPoint) p.grouping = true;
      } else {
        afterPoint = true;
      }
      continue;
    }
    if (where == Body) where = Suffix;
    (where == Prefix ? p.prefix : p.suffix) += c;
  }
  return p;
}

QString digitsOf(double absValue, int decimals) {
  // Nudge by a relative epsilon so that values like 2.675 round as written.
  const double nudged = absValue * (1.0 + 4e-15);
  return QString::number(nudged, 'f', decimals);
}

// Rounds to maxDec, drops trailing zeros down to minDec, drops a lone 0 integer when minInt is 0,
// pads and groups by threes: 1234.5 with "#,##0.0#" gives 1, separator, 234, point, 5; 0.5 with
// "#.##" gives a bare point and 5.
QString applyNumber(double absValue, const NumberPattern& p, const FormatSettings& fs) {
  if (!p.hasPlaceholder) return p.prefix + p.suffix;
  QString s = digitsOf(absValue, p.maxDec);
  QString intPart = s, decPart;
  const int dot = s.indexOf(u'.');
  if (dot >= 0) {
    intPart = s.left(dot);
    decPart = s.mid(dot + 1);
  }
  while (decPart.size() > p.minDec && decPart.endsWith(u'0')) decPart.chop(1);
  if (intPart == u"0" && p.minInt == 0) intPart.clear();
  while (intPart.size() < p.minInt) intPart.prepend(u'0');
  if (p.grouping && intPart.size() > 3) {
    QString g;
    const int n = intPart.size();
    for (int i = 0; i < n; ++i) {
      if (i > 0 && (n - i) % 3 == 0) g += fs.thousandSeparator;
      g += intPart.at(i);
    }
    intPart = g;
  }
  QString out = p.prefix + intPart;
  if (!decPart.isEmpty()) out += fs.decimalSeparator + decPart;
  return out + p.suffix;
}

// Up to 15 significant digits, exponent form where 'g' chooses it.
QString plainNumber(double v, const FormatSettings& fs) {
  if (std::isnan(v) || std::isinf(v)) return QString::number(v);
  QString s = QString::number(v, 'g', 15);
  s.replace(u'.', fs.decimalSeparator);
  return s;
}

}  // namespace

// The zero test uses the positive section's decimals, so -0.001 with "0.00" counts as zero and
// shows no minus. A negative value with a second section gets that section's literals and no '-':
// -5 with "0;(0)" gives (5); without one the '-' goes before the prefix.
QString formatNumber(double value, const QString& format, const FormatSettings& fs) {
  if (format.isEmpty()) return plainNumber(value, fs);
  const QStringList secs = sections(format);
  const NumberPattern pos = parseNumber(secs.value(0));
  const double absValue = std::fabs(value);
  const QString rounded = digitsOf(absValue, pos.maxDec);
  bool roundsToZero = true;
  for (QChar c : rounded)
    if (c != u'0' && c != u'.') roundsToZero = false;
  if (roundsToZero) {
    if (secs.size() >= 3 && !secs.at(2).isEmpty()) return applyNumber(0, parseNumber(secs.at(2)), fs);
    return applyNumber(0, pos, fs);
  }
  if (value < 0) {
    if (secs.size() >= 2 && !secs.at(1).isEmpty()) return applyNumber(absValue, parseNumber(secs.at(1)), fs);
    return QStringLiteral("-") + applyNumber(absValue, pos, fs);
  }
  return applyNumber(absValue, pos, fs);
}

QString formatDateTime(const QDateTime& dt, const QString& format, const FormatSettings& fs) {
  static const char* const shortMonths[] = {"jan", "fev", "mar", "abr", "mai", "jun",
                                            "jul", "ago", "set", "out", "nov", "dez"};
  static const char* const longMonths[] = {"janeiro", "fevereiro", "março",    "abril",
                                           "maio",    "junho",     "julho",    "agosto",
                                           "setembro", "outubro",  "novembro", "dezembro"};
  static const char* const shortDays[] = {"seg", "ter", "qua", "qui", "sex", "sáb", "dom"};
  static const char* const longDays[] = {"segunda-feira", "terça-feira", "quarta-feira",
                                         "quinta-feira",  "sexta-feira", "sábado", "domingo"};
  if (!dt.date().isValid()) return QString();  // the name tables below need a real day and month
  const QDate d = dt.date();
  const QTime t = dt.time();
  QString out;
  bool lastWasHour = false;
  const int n = format.size();
  // Letters count in runs of one letter in either case, so "DD" and "dd" both pad the day; quoted
  // text is copied bare up to the closing quote or the end.
  for (int i = 0; i < n;) {
    const QChar c = format.at(i).toLower();
    int run = 1;
    while (i + run < n && format.at(i + run).toLower() == c) ++run;
    if (format.at(i) == u'"' || format.at(i) == u'\'') {
      const QChar q = format.at(i);
      int j = i + 1;
      while (j < n && format.at(j) != q) out += format.at(j++);
      i = j + 1;
      continue;
    }
    switch (c.unicode()) {
      case 'd':
        // The name tables start on Monday, matching QDate::dayOfWeek's 1.
        if (run == 1) out += QString::number(d.day());
        else if (run == 2) out += QStringLiteral("%1").arg(d.day(), 2, 10, QLatin1Char('0'));
        else if (run == 3) out += QString::fromUtf8(shortDays[d.dayOfWeek() - 1]);
        else out += QString::fromUtf8(longDays[d.dayOfWeek() - 1]);
        lastWasHour = false;
        break;
      case 'm':
        // m or mm after an hour run means minutes; literals, separators and quotes in between keep
        // the flag, so "hh:mm" and "h mm" both show minutes.
        if (lastWasHour && run <= 2) {
          out += run == 1 ? QString::number(t.minute())
                          : QStringLiteral("%1").arg(t.minute(), 2, 10, QLatin1Char('0'));
        } else if (run == 1) {
          out += QString::number(d.month());
        } else if (run == 2) {
          out += QStringLiteral("%1").arg(d.month(), 2, 10, QLatin1Char('0'));
        } else if (run == 3) {
          out += QString::fromUtf8(shortMonths[d.month() - 1]);
        } else {
          out += QString::fromUtf8(longMonths[d.month() - 1]);
        }
        lastWasHour = false;
        break;
      case 'y':
        // One or two y give the year's last two digits, padded; more give the whole year.
        out += run <= 2 ? QStringLiteral("%1").arg(d.year() % 100, 2, 10, QLatin1Char('0'))
                        : QString::number(d.year());
        lastWasHour = false;
        break;
      case 'h':
        out += run == 1 ? QString::number(t.hour())
                        : QStringLiteral("%1").arg(t.hour(), 2, 10, QLatin1Char('0'));
        lastWasHour = true;
        break;
      case 'n':
        out += run == 1 ? QString::number(t.minute())
                        : QStringLiteral("%1").arg(t.minute(), 2, 10, QLatin1Char('0'));
        lastWasHour = false;
        break;
      case 's':
        out += run == 1 ? QString::number(t.second())
                        : QStringLiteral("%1").arg(t.second(), 2, 10, QLatin1Char('0'));
        lastWasHour = false;
        break;
      case '/':
        // Each character of the run becomes one separator.
        out += QString(run, fs.dateSeparator);
        break;
      case ':':
        out += QString(run, fs.timeSeparator);
        break;
      default:
        out += format.mid(i, run);
        break;
    }
    i += run;
  }
  return out;
}

QString formatValue(const QVariant& value, const QString& format, const FormatSettings& fs) {
  if (!value.isValid() || value.isNull()) return QString();
  switch (value.typeId()) {
    case QMetaType::QDate:
      return formatDateTime(QDateTime(value.toDate(), QTime(0, 0)),
                            format.isEmpty() ? fs.shortDateFormat : format, fs);
    case QMetaType::QDateTime: {
      const QDateTime dt = value.toDateTime();
      if (!format.isEmpty()) return formatDateTime(dt, format, fs);
      QString s = formatDateTime(dt, fs.shortDateFormat, fs);
      // The time is added only when it is not midnight.
      if (dt.time() != QTime(0, 0)) s += u' ' + formatDateTime(dt, fs.longTimeFormat, fs);
      return s;
    }
    case QMetaType::Double:
    case QMetaType::Float:
      return formatNumber(value.toDouble(), format, fs);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
      // Integers without a format keep plain digits, with no separators.
      if (format.isEmpty()) return value.toString();
      return formatNumber(value.toDouble(), format, fs);
    case QMetaType::Bool:
      return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
      break;
  }
  // Other types with a format are parsed as numbers; text that does not parse is returned
  // unchanged.
  if (!format.isEmpty()) {
    bool ok = false;
    const double d = value.toString().toDouble(&ok);
    if (ok) return formatNumber(d, format, fs);
  }
  return value.toString();
}

}  // namespace report
