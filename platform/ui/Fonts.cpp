#include "platform/ui/Fonts.h"

#include <QFont>
#include <QStringList>

namespace ui {

namespace {

// Layout font -> installed font (Debian: fonts-liberation, fonts-dejavu-core), and why.
struct Mapping {
  const char* layout;
  const char* installed;
};
const Mapping kMappings[] = {
    // Liberation Sans has Arial's advance widths glyph for glyph.
    {"Arial", "Liberation Sans"},
    // The forms' 8-point system font was drawn on Arial's proportions (its successor's outlines
    // match Arial's widths within a few per cent); Liberation Sans keeps the captions within the
    // boxes the layouts give, where the default DejaVu Sans is about 10 % wider.
    {"MS Sans Serif", "Liberation Sans"},
    {"Microsoft Sans Serif", "Liberation Sans"},
    // Tahoma is a little wider than Arial and clearly narrower than Verdana: of the installed
    // fonts, Liberation Sans is the closest without overflowing the boxes made for it.
    {"Tahoma", "Liberation Sans"},
    // Verdana is a wide sans; DejaVu Sans (from Bitstream Vera) was drawn on its proportions.
    {"Verdana", "DejaVu Sans"},
    // The metric-compatible partners of the other two core fonts.
    {"Times New Roman", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
    {"Arial Narrow", "Liberation Sans Narrow"},
};

}  // namespace

void installLayoutFonts() {
  static const bool installed = [] {
    for (const Mapping& m : kMappings)
      QFont::insertSubstitution(QString::fromLatin1(m.layout), QString::fromLatin1(m.installed));
    return true;
  }();
  (void)installed;
}

QString layoutFontFamily(const QString& layoutFamily) {
  for (const Mapping& m : kMappings)
    if (layoutFamily.compare(QLatin1String(m.layout), Qt::CaseInsensitive) == 0) return QString::fromLatin1(m.installed);
  return layoutFamily;
}

}  // namespace ui
