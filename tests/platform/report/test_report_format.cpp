/*
 * Checks how the report module turns numbers, date-times and typed values into text. Most cases
 * pass explicit settings built by ptBR(), with a comma as the decimal separator and a dot for
 * thousands, to formatNumber, formatDateTime and formatValue. The last test calls formatValue
 * without settings, so the module's own lang settings apply; it saves them first and restores them
 * at the end.
 */
#include "platform/report/Format.h"

#include "platform/lang/Format.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

// Only the two separators are set; every other field keeps the FormatSettings default.
report::FormatSettings ptBR() {
  report::FormatSettings fs;
  fs.decimalSeparator = u',';
  fs.thousandSeparator = u'.';
  return fs;
}

struct NumberCase {
  double value;
  const char* format;
  const char* expected;
};

// Sections split by ';' apply to positive, negative and zero values. With "0.00;(0.00);zero", -5
// prints as "(5,00)" because the parentheses come from the negative section. Rounding happens
// before grouping, so 999.999 becomes 1000.00 and then "1.000,00".
TEST(ReportFormat, Numbers) {
  const NumberCase cases[] = {
      {1234.5, "#,0.00;-#,0.00", "1.234,50"},
      {-1234.5, "#,0.00;-#,0.00", "-1.234,50"},
      {0, "#,0.00;-#,0.00", "0,00"},
      {-0.001, "#,0.00;-#,0.00", "0,00"},  // rounds to zero: no sign
      {0.005, "#,0.00;-#,0.00", "0,01"},
      {2.675, "#,0.00;-#,0.00", "2,68"},   // rounds as written, not as stored
      {1234567.891, "#,0.00;-#,0.00", "1.234.567,89"},
      {999.999, "#,0.00;-#,0.00", "1.000,00"},
      {12.34, "#,0.0;-#,0.0", "12,3"},
      {-12.36, "#,0.0;-#,0.0", "-12,4"},
      {0.4, "#,0.0;-#,0.0", "0,4"},
      {-5, "#,0.00", "-5,00"},               // no negative section: sign in front
      {5, "0.00;(0.00);zero", "5,00"},
      {-5, "0.00;(0.00);zero", "(5,00)"},
      {0, "0.00;(0.00);zero", "zero"},
      {7, "000", "007"},
      {1.5, "#.##", "1,5"},
      {0.25, "#.##", ",25"},
      {42, "R$ #,0.00", "R$ 42,00"},
      {12.5, "", "12,5"},                    // plain display text
      {3, "", "3"},
  };
  // The value and format are streamed on failure so the report names the failing case.
  for (const auto& c : cases)
    EXPECT_EQ(report::formatNumber(c.value, QString::fromUtf8(c.format), ptBR()), QString::fromUtf8(c.expected))
        << c.value << " " << c.format;
}

// Each token is checked against 9:07:03 on 5 March 2024. "nn" is minutes; "mm" is the month except
// right after an hour token.
TEST(ReportFormat, DatesAndTimes) {
  const QDateTime dt(QDate(2024, 3, 5), QTime(9, 7, 3));
  struct Case {
    const char* format;
    const char* expected;
  } cases[] = {
      {"dd/mm/yyyy", "05/03/2024"},
      {"dd/mm/yyyy h:nn", "05/03/2024 9:07"},
      {"d/m/yy hh:nn:ss", "5/3/24 09:07:03"},
      {"hh:mm", "09:07"},  // m after an hour: minutes
      {"mmm yyyy", "mar 2024"},
  };
  for (const auto& c : cases) EXPECT_EQ(report::formatDateTime(dt, c.format, ptBR()), QString::fromUtf8(c.expected)) << c.format;
  // An invalid date-time has no day or month names to look up: nothing is printed.
  for (const char* f : {"ddd", "dddd", "mmm", "mmmm", "dd/mm/yyyy"})
    EXPECT_EQ(report::formatDateTime(QDateTime(), QString::fromUtf8(f), ptBR()), QString()) << f;
}

// formatValue picks its output by the variant's type. A null variant, even one typed Double, gives
// empty text. A date-time at midnight prints as a date only. An integer with no format prints
// without grouping. The string "10.5" is read as a number when a numeric format is given.
TEST(ReportFormat, ValuesByType) {
  const auto fs = ptBR();
  EXPECT_EQ(report::formatValue(QVariant(), "#,0.00", fs), "");
  EXPECT_EQ(report::formatValue(QVariant(QMetaType(QMetaType::Double)), "#,0.00", fs), "");
  EXPECT_EQ(report::formatValue(QDate(2024, 12, 31), "", fs), "31/12/2024");
  EXPECT_EQ(report::formatValue(QDateTime(QDate(2024, 12, 31), QTime(0, 0)), "", fs), "31/12/2024");
  EXPECT_EQ(report::formatValue(QDateTime(QDate(2024, 12, 31), QTime(13, 5, 0)), "", fs), "31/12/2024 13:05:00");
  EXPECT_EQ(report::formatValue(QVariant(qlonglong(1234)), "", fs), "1234");
  EXPECT_EQ(report::formatValue(QVariant(qlonglong(1234)), "#,0.00", fs), "1.234,00");
  EXPECT_EQ(report::formatValue(QString("abc"), "", fs), "abc");
  EXPECT_EQ(report::formatValue(QString("10.5"), "#,0.00", fs), "10,50");
}

}  // namespace

namespace {

// Separator changes take effect on the very next call, with no cached settings. setSeparators
// takes the decimal separator first: ('.', ',') turns 1234.5 into "1,234.50".
TEST(ReportFormat, FollowsTheModulesSettings) {
  const auto saved = lang::formatSettings();
  lang::setSeparators(u'.', u',');
  lang::setShortDateFormat("dd/mm/yyyy");
  EXPECT_EQ(report::formatValue(1234.5, "#,0.00;-#,0.00"), "1,234.50");
  EXPECT_EQ(report::formatValue(QDate(2024, 3, 5), ""), "05/03/2024");
  lang::setSeparators(u',', u'.');
  EXPECT_EQ(report::formatValue(1234.5, "#,0.00;-#,0.00"), "1.234,50");
  // These are EXPECTs, not ASSERTs, so the restore still runs after a failed check and later tests
  // see the original settings.
  lang::setSeparators(saved.decimalSeparator, saved.thousandSeparator);
  lang::setShortDateFormat(saved.shortDateFormat);
}

}  // namespace
