#include "platform/ui/Glyphs.h"

#include "platform/ui/Application.h"

#include <QApplication>
#include <QFile>
#include <QPointer>

#include <map>
#include <string>
#include <utility>

namespace ui {

namespace {

// One icon per kind, shared by every button that shows it: each icon holds its pictures decoded.
// The module's application object owns the cache, so it goes at the module's unload, while the
// QApplication its pictures need is still there.
class GlyphCache : public QObject {
public:
  using QObject::QObject;
  std::map<std::pair<std::string, int>, QIcon> icons;
};

std::map<std::pair<std::string, int>, QIcon>& cache() {
  static QPointer<GlyphCache> c;
  if (!c) c = new GlyphCache(&Application::instance());
  return c->icons;
}

// The icon of (name, kind), made by `make` at its first need.
template <class Make>
QIcon cached(std::string name, QStyle::StandardPixmap kind, Make make) {
  auto& icons = cache();
  const auto key = std::make_pair(std::move(name), int(kind));
  auto it = icons.find(key);
  if (it == icons.end()) it = icons.emplace(key, make()).first;
  return it->second;
}

QIcon themeGlyph(const char* themeName, QStyle::StandardPixmap fallback) {
  // Read from the theme's folder, not through Qt's theme lookup: the host's theme setting is
  // not the module's to change.
  QIcon icon;
  for (const char* size : {"24x24", "48x48"}) {
    const QString file = QStringLiteral("/usr/share/icons/Adwaita/%1/legacy/%2.png")
                             .arg(QLatin1String(size), QLatin1String(themeName));
    if (QFile::exists(file)) icon.addFile(file);
  }
  if (!icon.isNull()) return icon;
  return standardGlyph(fallback);
}

}  // namespace

QIcon glyph(const char* themeName, QStyle::StandardPixmap fallback) {
  return cached(themeName, fallback, [&] { return themeGlyph(themeName, fallback); });
}

QIcon standardGlyph(QStyle::StandardPixmap kind) {
  // Theme names are never empty: the empty name keys the style's own pictures.
  return cached(std::string(), kind, [kind] { return QApplication::style()->standardIcon(kind); });
}

}  // namespace ui
