// Display formats in the report notation.
//
//   report::formatSettings()      // the module's separators and short date format (platform/lang)
//   report::formatValue(1234.5, "#,0.00;-#,0.00")   -> "1.234,50"
//   report::formatValue(QDateTime(...), "dd/mm/yyyy h:nn") -> "05/03/2024 9:07"
//   report::formatValue(12.5, "")                    -> "12,5" (plain display text)
#pragma once

#include <QString>
#include <QVariant>

class QDateTime;

namespace report {

struct FormatSettings {
  QChar decimalSeparator = QLatin1Char(',');
  QChar thousandSeparator = QLatin1Char('.');
  QChar dateSeparator = QLatin1Char('/');
  QChar timeSeparator = QLatin1Char(':');
  QString shortDateFormat = QStringLiteral("dd/mm/yyyy");
  QString longTimeFormat = QStringLiteral("hh:nn:ss");
};

// The settings every report formats with: the module's separators and short date format
// (lang::setSeparators, lang::setShortDateFormat), the rest as above.
FormatSettings& formatSettings();

// Number format: up to three sections "positive;negative;zero" of '0' and '#' placeholders,
// ',' for thousands grouping, '.' for the decimal point and literal text (quoted or not).
QString formatNumber(double value, const QString& format, const FormatSettings& fs = formatSettings());

// Date format: d dd ddd dddd m mm mmm mmmm yy yyyy h hh n nn s ss, '/' and ':' as the
// separators of the settings, quoted literal text; m right after an hour means minutes.
QString formatDateTime(const QDateTime& value, const QString& format,
                       const FormatSettings& fs = formatSettings());

// A field value as a report prints it: with the display format when one is given,
// else as the plain display text of its type. A null value prints as nothing.
QString formatValue(const QVariant& value, const QString& format,
                    const FormatSettings& fs = formatSettings());

}  // namespace report
