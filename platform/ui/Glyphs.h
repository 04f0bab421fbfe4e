// Button glyphs: a picture of the free icon theme that Debian installs (Adwaita, its legacy
// full-colour set), else the style's standard picture of the same meaning. The icon's disabled
// state is the glyph's second state. Each kind is made once, at its first use, and shared by
// every button showing it until the module's application object goes.
//
//   button->setGlyph(ui::glyph("document-print", QStyle::SP_FileDialogDetailedView));
//   button->setGlyph(ui::standardGlyph(QStyle::SP_FileDialogContentsView));  // the style's own
#pragma once

#include <QIcon>
#include <QStyle>

namespace ui {

QIcon glyph(const char* themeName, QStyle::StandardPixmap fallback);
QIcon standardGlyph(QStyle::StandardPixmap kind);

}  // namespace ui
