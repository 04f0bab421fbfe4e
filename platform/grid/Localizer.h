#pragma once
// The grid pack's localizer: replaces the built-in texts of the grid controls by those of a
// translation file while it is active.
//
//   grid::Localizer& l = grid::Localizer::instance();
//   l.setActive(false); l.loadFromFile(path); l.setLanguageIndex(1); l.setActive(true);
//   QString t = grid::localized("DateEdit.Today", "Today");   // the built-in text when not active
//
// The translation file is an INI file: one section per language, named after the language, in
// the order that numbers them from 1; each line "TextId=translated text". See docs/settings.md.
#include <QString>

#include <vector>

namespace grid {

class Localizer {
public:
  static Localizer& instance();

  // Reads a translation file; throws grid::IniError when it cannot be read or is not valid (the
  // texts loaded before stay then). The file replaces the languages held before.
  void loadFromFile(const QString& path);
  void reset();  // no languages, not active, language 0

  int languageCount() const { return int(languages_.size()); }
  QString languageName(int index) const;  // 1-based
  int languageIndex() const { return index_; }
  // Selects a language of the file; the number is kept within 1..languageCount() (0 with none).
  void setLanguageIndex(int index);
  bool active() const { return active_; }
  void setActive(bool active) { active_ = active; }

  // The text for `id` in the selected language while active and present, else `builtIn`.
  QString text(const QString& id, const QString& builtIn) const;

private:
  struct Language {
    QString name;
    std::vector<std::pair<QString, QString>> texts;
  };
  std::vector<Language> languages_;
  int index_ = 0;
  bool active_ = false;
};

inline QString localized(const QString& id, const QString& builtIn) {
  return Localizer::instance().text(id, builtIn);
}

}  // namespace grid
