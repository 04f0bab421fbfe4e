// Button glyphs: a picture of the free icon theme that Debian installs (Adwaita, its legacy
// full-colour set), else the style's standard picture of the same meaning. The icon's disabled
// state is the glyph's second state.
//
//   button->setGlyph(ui::glyph("document-print", QStyle::SP_FileDialogDetailedView));
#pragma once

#include <QIcon>
#include <QStyle>

namespace ui {

QIcon glyph(const char* themeName, QStyle::StandardPixmap fallback);

}  // namespace ui
