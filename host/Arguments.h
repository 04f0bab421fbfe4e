#pragma once
// Command-line values of the host's tools, read strictly: a failure names the option and the text.
//
//   QDate d = hostargs::date("2026-11-01", "--from");       // throws std::runtime_error otherwise
//   int n = hostargs::code("2147483648", "--company");      // throws: out of range, with the range
//   QString l = hostargs::language("4", "--language");      // throws: only 1, 2 or 3
//   hostargs::period(from, to);                             // throws when from is after to
//   hostargs::existingFile(path, "--settings");             // throws when no file has that name
#include <QDate>
#include <QFileInfo>
#include <QString>

#include <charconv>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

namespace hostargs {

// Exactly yyyy-mm-dd (ten characters, digits and two dashes) naming a real day.
inline QDate date(const QString& text, const char* option) {
  bool shape = text.size() == 10;
  for (qsizetype i = 0; shape && i < text.size(); ++i)
    shape = (i == 4 || i == 7) ? text.at(i) == u'-' : (text.at(i) >= u'0' && text.at(i) <= u'9');
  const QDate d = shape ? QDate::fromString(text, QStringLiteral("yyyy-MM-dd")) : QDate();
  if (!d.isValid())
    throw std::runtime_error(std::string(option) + ": not a date (yyyy-mm-dd): " + text.toStdString());
  return d;
}

// A whole number of 32 bits: an optional minus sign and digits, nothing else.
inline int code(const QString& text, const char* option) {
  const std::string s = text.toStdString();
  const char* first = s.data();
  const char* last = s.data() + s.size();
  bool digits = !s.empty() && s.find_first_not_of("0123456789", s[0] == '-' ? 1 : 0) == std::string::npos &&
                s != "-";
  int64_t v = 0;
  if (digits) {
    const auto [end, ec] = std::from_chars(first, last, v);
    if (ec == std::errc::result_out_of_range || (ec == std::errc() && end == last &&
                                                 (v < std::numeric_limits<int>::min() ||
                                                  v > std::numeric_limits<int>::max())))
      throw std::runtime_error(std::string(option) + ": out of range (" +
                               std::to_string(std::numeric_limits<int>::min()) + " to " +
                               std::to_string(std::numeric_limits<int>::max()) + "): " + s);
    digits = ec == std::errc() && end == last;
  }
  if (!digits) throw std::runtime_error(std::string(option) + ": not a whole number: " + s);
  return int(v);
}

// An interface language: 1 Portuguese, 2 Spanish, 3 English, written as that one digit.
inline QString language(const QString& text, const char* option) {
  if (text != u"1" && text != u"2" && text != u"3")
    throw std::runtime_error(std::string(option) + ": not a language (1 Portuguese, 2 Spanish, 3 English): " +
                             text.toStdString());
  return text;
}

// A period whose start is not after its end (equal dates pass), refused with the statement form's
// own words.
inline void period(const QDate& from, const QDate& to) {
  if (from > to)
    throw std::runtime_error("Atenção! A Data Final deverá ser maior ou igual a Data Inicial. Por favor verifique.");
}

// A file named on purpose: that it is missing is said, not taken as no file.
inline void existingFile(const QString& path, const char* option) {
  if (!QFileInfo::exists(path))
    throw std::runtime_error(std::string(option) + ": no such file: " + path.toStdString());
}

}  // namespace hostargs
