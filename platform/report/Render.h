// One painter path for every device: a page's drawing commands onto a QPainter.
//
//   report::renderPage(page, painter, QRectF(0, 0, deviceWidthPx, deviceHeightPx));
//
// The target rectangle is where the whole paper lands on the device, in device pixels;
// millimetres scale to it, and font sizes follow so that text keeps its size on the paper.
// Text measurement for generation (widths, line heights, wrapping) is device independent, and a
// single-line text keeps that width on every device: one coarser than the measuring resolution
// (the viewer at any zoom) draws it with the glyph positions measured, scaled to the device.
#pragma once

#include "platform/report/Page.h"

class QPainter;
class QFont;

namespace report {

void renderPage(const Page& page, QPainter& painter, const QRectF& target);

// A report font as a QFont for a device at `pixelsPerMm` pixels per millimetre whose
// logical resolution is `deviceDpi`.
QFont qfont(const Font& font, double pixelsPerMm, double deviceDpi);

// Measurement in millimetres.
double textWidthMm(const Font& font, const QString& text);
double lineHeightMm(const Font& font);
// A single line's width; exact where it comes near boxWidthMm, a close estimate inside it.
double lineWidthMm(const Font& font, const QString& text, double boxWidthMm);
double capHeightMm(const Font& font);
double wrappedHeightMm(const Font& font, const QString& text, double widthMm);

// While it lives, the measurement on the thread that made it uses fonts of its own (another
// thread makes pages while this one draws): made and destroyed on that thread.
class OwnMeasuring {
 public:
  OwnMeasuring();
  ~OwnMeasuring();
  OwnMeasuring(const OwnMeasuring&) = delete;
  OwnMeasuring& operator=(const OwnMeasuring&) = delete;
  struct Cache;  // the fonts measured with (Render.cpp)

 private:
  Cache* cache_;
  Cache* before_;
};

}  // namespace report
