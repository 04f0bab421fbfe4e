#include "platform/grid/Localizer.h"

#include "platform/grid/IniFile.h"

#include <algorithm>

namespace grid {

Localizer& Localizer::instance() {
  static Localizer localizer;
  return localizer;
}

void Localizer::loadFromFile(const QString& path) {
  const IniFile ini = IniFile::load(path);
  std::vector<Language> languages;
  for (const IniFile::Section& s : ini.sections()) {
    if (s.name.isEmpty())
      throw IniError(QStringLiteral("%1: texts before the first [language] section")
                         .arg(path)
                         .toStdString());
    languages.push_back({s.name, s.entries});
  }
  languages_ = std::move(languages);
  setLanguageIndex(index_);
}

void Localizer::reset() {
  languages_.clear();
  index_ = 0;
  active_ = false;
}

QString Localizer::languageName(int index) const {
  return index >= 1 && index <= languageCount() ? languages_[index - 1].name : QString();
}

void Localizer::setLanguageIndex(int index) {
  index_ = languages_.empty() ? 0 : std::clamp(index, 1, languageCount());
}

QString Localizer::text(const QString& id, const QString& builtIn) const {
  if (!active_ || index_ < 1) return builtIn;
  for (const auto& [key, value] : languages_[index_ - 1].texts)
    if (key == id) return value;
  return builtIn;
}

}  // namespace grid
