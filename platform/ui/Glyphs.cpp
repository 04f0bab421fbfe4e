#include "platform/ui/Glyphs.h"

#include <QApplication>
#include <QFile>

namespace ui {

QIcon glyph(const char* themeName, QStyle::StandardPixmap fallback) {
  // Read from the theme's folder, not through Qt's theme lookup: the host's theme setting is
  // not the module's to change.
  QIcon icon;
  for (const char* size : {"24x24", "48x48"}) {
    const QString file = QStringLiteral("/usr/share/icons/Adwaita/%1/legacy/%2.png")
                             .arg(QLatin1String(size), QLatin1String(themeName));
    if (QFile::exists(file)) icon.addFile(file);
  }
  if (!icon.isNull()) return icon;
  return QApplication::style()->standardIcon(fallback);
}

}  // namespace ui
