// Generated pages: device-independent lists of drawing commands in millimetres.
//
//   report::Page page;                       // size in mm (A4 portrait by default)
//   page.commands.push_back(cmd);            // boxes in mm from the paper's top left corner
//   report::renderPage(page, painter, targetRectInDevicePixels);   // see Render.h
//
// Pages are written to and read from the archive file with writeArchive/ArchiveReader (Devices.h).
#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>
#include <vector>

class QDataStream;

namespace report {

enum FontStyle : unsigned { Regular = 0, Bold = 1, Italic = 2, Underline = 4 };

struct Font {
  QString name = QStringLiteral("Arial");
  double size = 10;  // points
  unsigned style = Regular;
  QColor color = QColor(0, 0, 0);  // black, made without a call
  bool operator==(const Font&) const = default;
};

enum class Align : quint8 { Left, Right, Center };

struct DrawCommand {
  enum Kind : quint8 { Text, Line, Rect, Image, CheckBox };
  Kind kind = Text;
  QRectF box;         // mm; for a line, the segment from box.topLeft() to box.bottomRight()
  QString text;       // Text
  Font font;          // Text
  Align align = Align::Left;
  bool wrap = false;  // Text: word-wrapped within the box
  bool clip = false;  // Text, word-wrapped: cut at the box's bottom
  double scaleX = 1;  // Text, single line: drawn condensed by this factor about its anchor
  double weight = 0;  // Line and Rect outline: pen width in points (0: no outline)
  QColor color = QColor(0, 0, 0);  // Line and outline colour
  QColor fill;               // Rect: invalid = no fill
  bool checked = false;      // CheckBox: box is the square itself
  QImage image;              // Image: stretched to the box
};

struct Page {
  double widthMm = 210;
  double heightMm = 297;
  int number = 0;  // absolute page number, from 1
  std::vector<DrawCommand> commands;
};

QDataStream& operator<<(QDataStream& out, const Page& page);
QDataStream& operator>>(QDataStream& in, Page& page);

}  // namespace report
