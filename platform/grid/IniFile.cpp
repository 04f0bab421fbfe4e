#include "platform/grid/IniFile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace grid {

namespace {

// The line up to a ";" or "#" that follows a blank.
QString withoutTrailingComment(const QString& line) {
  for (qsizetype i = 1; i < line.size(); ++i)
    if ((line[i] == u';' || line[i] == u'#') && (line[i - 1] == u' ' || line[i - 1] == u'\t'))
      return line.left(i);
  return line;
}

}  // namespace

IniFile IniFile::load(const QString& path, Access access, Comments comments) {
  if (access == OwnerOnly) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
      throw IniError(QStringLiteral("Cannot read \"%1\": %2")
                         .arg(path, QString::fromLocal8Bit(std::strerror(errno)))
                         .toStdString());
    if (st.st_uid != ::geteuid())
      throw IniError(QStringLiteral("The file \"%1\" holds passwords and belongs to another user; "
                                    "it is refused.")
                         .arg(path)
                         .toStdString());
    if ((st.st_mode & (S_IRWXG | S_IRWXO)) != 0)
      throw IniError(QStringLiteral("The file \"%1\" holds passwords and may be read or changed by "
                                    "others (permissions %2); it is refused. Restrict it with: "
                                    "chmod 600 \"%1\"")
                         .arg(path)
                         .arg(st.st_mode & 0777, 4, 8, QLatin1Char('0'))
                         .toStdString());
  }
  if (QFileInfo(path).isDir())
    throw IniError(QStringLiteral("Cannot read \"%1\": it is a folder").arg(path).toStdString());
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw IniError(
        QStringLiteral("Cannot read \"%1\": %2").arg(path, file.errorString()).toStdString());
  return parse(file.readAll(), path, comments);
}

IniFile IniFile::parse(const QByteArray& text, const QString& origin, Comments comments) {
  IniFile ini;
  const QString all = QString::fromUtf8(text);
  const QStringList lines = all.split(u'\n');
  auto fail = [&](qsizetype i, const QString& what) {
    throw IniError(QStringLiteral("%1, line %2: %3")
                       .arg(origin.isEmpty() ? QStringLiteral("INI text") : origin)
                       .arg(i + 1)
                       .arg(what)
                       .toStdString());
  };
  for (qsizetype i = 0; i < lines.size(); ++i) {
    QString line = lines[i].trimmed();
    if (i == 0 && line.startsWith(QChar(0xFEFF))) line = line.mid(1).trimmed();
    if (comments == TrailingComments) line = withoutTrailingComment(line).trimmed();
    if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#')) continue;
    if (line.startsWith(u'[') && line.endsWith(u']')) {
      const QString name = line.mid(1, line.size() - 2).trimmed();
      // A second section of a name would be silently shadowed by the first.
      if (ini.section(name)) fail(i, QStringLiteral("the section [%1] appears a second time").arg(name));
      ini.sections_.push_back({name, {}});
      continue;
    }
    const qsizetype eq = line.indexOf(u'=');
    if (eq <= 0)
      // The line itself is not quoted: it may hold a secret.
      fail(i, QStringLiteral("neither a [section] nor a key=value line"));
    if (ini.sections_.empty()) ini.sections_.push_back({});
    Section& section = ini.sections_.back();
    const QString key = line.left(eq).trimmed();
    // As with a section, a second key of a name (in any case) would be silently shadowed.
    for (const auto& [k, v] : section.entries)
      if (k.compare(key, Qt::CaseInsensitive) == 0)
        fail(i, QStringLiteral("the key %1 appears a second time in [%2]").arg(key, section.name));
    section.entries.emplace_back(key, line.mid(eq + 1).trimmed());
  }
  return ini;
}

const IniFile::Section* IniFile::section(const QString& name) const {
  for (const Section& s : sections_)
    if (s.name.compare(name, Qt::CaseInsensitive) == 0) return &s;
  return nullptr;
}

bool IniFile::contains(const QString& sectionName, const QString& key) const {
  if (const Section* s = section(sectionName))
    for (const auto& [k, v] : s->entries)
      if (k.compare(key, Qt::CaseInsensitive) == 0) return true;
  return false;
}

QString IniFile::value(const QString& sectionName, const QString& key,
                       const QString& fallback) const {
  if (const Section* s = section(sectionName))
    for (const auto& [k, v] : s->entries)
      if (k.compare(key, Qt::CaseInsensitive) == 0) return v;
  return fallback;
}

}  // namespace grid
