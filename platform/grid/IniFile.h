#pragma once
// A small INI reader that keeps the order of sections and keys and takes every value as plain
// UTF-8 text (commas, quotes and percent signs included).
//
//   grid::IniFile ini = grid::IniFile::load(path);                      // throws IniError
//   grid::IniFile s = grid::IniFile::load(path, grid::IniFile::OwnerOnly); // refuses a file others may read
//   QString v = ini.value("Database", "UserName");
//
//   grid::IniFile c = grid::IniFile::load(path, grid::IniFile::OwnerOnly, grid::IniFile::TrailingComments);
//
// Format: "[section]" lines, "key=value" lines (blanks around key and value are dropped), blank
// lines, and comment lines beginning with ";" or "#". A key before the first section belongs to the
// section "". Any other line makes the file invalid, and so does a section or a key given twice
// (names compared without regard to case, as lookups compare them). With TrailingComments (the settings files), a
// ";" or "#" after a blank also begins a comment to the line's end ("Key=value   ; what it is");
// without it (the grid translation file) both are plain text everywhere but at a line's start.
#include <QString>
#include <stdexcept>
#include <utility>
#include <vector>

namespace grid {

class IniError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

class IniFile {
public:
  enum Access { AnyMode, OwnerOnly };
  enum Comments { LineComments, TrailingComments };
  struct Section {
    QString name;
    std::vector<std::pair<QString, QString>> entries;
  };

  // Reads and parses the file. OwnerOnly refuses, before reading, a file that belongs to another
  // user or that its group or others may read or write (as ssh and pgpass do).
  static IniFile load(const QString& path, Access access = AnyMode, Comments comments = LineComments);
  static IniFile parse(const QByteArray& text, const QString& origin = {},
                       Comments comments = LineComments);

  const std::vector<Section>& sections() const { return sections_; }
  const Section* section(const QString& name) const;  // names match without regard to case
  bool contains(const QString& section, const QString& key) const;
  QString value(const QString& section, const QString& key, const QString& fallback = {}) const;

private:
  std::vector<Section> sections_;
};

}  // namespace grid
