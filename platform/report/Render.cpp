#include "platform/report/Render.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <deque>
#include <vector>

namespace report {

namespace {

constexpr double kMeasureDpi = 1200.0;
constexpr double kMmPerInch = 25.4;

QFont makeFont(const Font& f, double pointSize) {
  QFont q(f.name);
  q.setPointSizeF(pointSize > 0 ? pointSize : 1);
  q.setBold(f.style & Bold);
  q.setItalic(f.style & Italic);
  q.setUnderline(f.style & Underline);
  return q;
}

// Fonts measured on a paint device at a fine resolution, so that hinting does not move widths.
struct MeasureCache {
  QImage device;
  struct Entry {
    Font font;
    QFontMetricsF metrics;
    std::vector<float> latin1;  // advances of the first 256 characters, in pixels
  };
  std::vector<Entry> entries;
  MeasureCache() : device(1, 1, QImage::Format_RGB32) {
    const int dpm = int(kMeasureDpi / kMmPerInch * 1000.0 + 0.5);
    device.setDotsPerMeterX(dpm);
    device.setDotsPerMeterY(dpm);
  }
  Entry& entry(const Font& f) {
    for (Entry& e : entries)
      if (e.font.name == f.name && e.font.size == f.size && e.font.style == f.style) return e;
    if (entries.size() > 64) entries.clear();
    entries.push_back({f, QFontMetricsF(makeFont(f, f.size), &device), {}});
    Entry& e = entries.back();
    e.latin1.resize(256);
    for (int c = 0; c < 256; ++c) e.latin1[c] = float(e.metrics.horizontalAdvance(QChar(c)));
    return e;
  }
  const QFontMetricsF& metrics(const Font& f) { return entry(f).metrics; }
};

MeasureCache& cache() {
  static MeasureCache c;
  return c;
}

constexpr double pxToMm(double px) { return px * kMmPerInch / kMeasureDpi; }

}  // namespace

QFont qfont(const Font& font, double pixelsPerMm, double deviceDpi) {
  // A point is 1/72 inch on paper; on the device that is pixelsPerMm * 25.4 / 72 pixels,
  // which the device's own resolution turns back into its point size.
  const double scale = pixelsPerMm * kMmPerInch / deviceDpi;
  return makeFont(font, font.size * scale);
}

double textWidthMm(const Font& font, const QString& text) {
  return pxToMm(cache().metrics(font).horizontalAdvance(text));
}

bool fitsWidth(const Font& font, const QString& text, double widthMm) {
  // The sum of the characters' own advances first: shaping only changes it by kerning,
  // so a text clearly inside the width needs no shaping.
  MeasureCache::Entry& e = cache().entry(font);
  const double limitPx = widthMm * kMeasureDpi / kMmPerInch;
  double sum = 0;
  for (QChar c : text) {
    if (c.unicode() > 255) return e.metrics.horizontalAdvance(text) <= limitPx;
    sum += e.latin1[c.unicode()];
  }
  if (sum <= limitPx * 0.97) return true;
  return e.metrics.horizontalAdvance(text) <= limitPx;
}

double lineHeightMm(const Font& font) { return pxToMm(cache().metrics(font).height()); }

double wrappedHeightMm(const Font& font, const QString& text, double widthMm) {
  if (text.isEmpty()) return 0;
  const QFontMetricsF& fm = cache().metrics(font);
  const double widthPx = widthMm * kMeasureDpi / kMmPerInch;
  const QRectF r = fm.boundingRect(QRectF(0, 0, widthPx, 1e9), Qt::TextWordWrap | Qt::AlignLeft, text);
  return pxToMm(r.height());
}

void renderPage(const Page& page, QPainter& p, const QRectF& target) {
  const double sx = target.width() / page.widthMm;
  const double sy = target.height() / page.heightMm;
  const double dpi = p.device() ? p.device()->logicalDpiY() : 96.0;
  auto X = [&](double mm) { return target.left() + mm * sx; };
  auto Y = [&](double mm) { return target.top() + mm * sy; };
  auto box = [&](const QRectF& r) { return QRectF(X(r.left()), Y(r.top()), r.width() * sx, r.height() * sy); };
  auto penWidth = [&](double pt) { return pt * kMmPerInch / 72.0 * sx; };

  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setRenderHint(QPainter::SmoothPixmapTransform, true);

  // Fonts of this page, built once each.
  struct FontSlot {
    Font font;
    QFont qf;
  };
  std::deque<FontSlot> fonts;  // stable addresses
  const Font* current = nullptr;
  QColor currentPenColor;

  for (const DrawCommand& c : page.commands) {
    switch (c.kind) {
      case DrawCommand::Text: {
        if (!current || !(*current == c.font)) {
          const FontSlot* slot = nullptr;
          for (const FontSlot& s : fonts)
            if (s.font == c.font) slot = &s;
          if (!slot) {
            fonts.push_back({c.font, qfont(c.font, sx, dpi)});
            slot = &fonts.back();
          }
          p.setFont(slot->qf);
          current = &slot->font;
        }
        if (currentPenColor != c.font.color) {
          p.setPen(c.font.color);
          currentPenColor = c.font.color;
        }
        int flags = Qt::AlignTop;
        flags |= c.align == Align::Right ? Qt::AlignRight : c.align == Align::Center ? Qt::AlignHCenter : Qt::AlignLeft;
        flags |= c.wrap ? Qt::TextWordWrap : Qt::TextSingleLine;
        flags |= Qt::TextDontClip;
        if (c.clip && !c.wrap) {
          // Cut at the box's sides only: a line may be a little taller than its box.
          const QRectF b = box(c.box);
          p.save();
          p.setClipRect(QRectF(b.left(), b.top() - b.height(), b.width(), b.height() * 3));
          p.drawText(b, flags, c.text);
          p.restore();
        } else if (c.clip) {
          p.save();
          p.setClipRect(box(c.box));
          p.drawText(box(c.box), flags, c.text);
          p.restore();
        } else {
          p.drawText(box(c.box), flags, c.text);
        }
        break;
      }
      case DrawCommand::Line: {
        QPen pen(c.color);
        pen.setWidthF(std::max(penWidth(c.weight), 0.5));
        pen.setCapStyle(Qt::FlatCap);
        p.setPen(pen);
        currentPenColor = QColor();
        p.drawLine(QPointF(X(c.box.left()), Y(c.box.top())), QPointF(X(c.box.right()), Y(c.box.bottom())));
        break;
      }
      case DrawCommand::Rect: {
        if (c.fill.isValid()) p.fillRect(box(c.box), c.fill);
        if (c.weight > 0) {
          QPen pen(c.color);
          pen.setWidthF(penWidth(c.weight));
          pen.setJoinStyle(Qt::MiterJoin);
          p.setPen(pen);
          p.setBrush(Qt::NoBrush);
          p.drawRect(box(c.box));
          currentPenColor = QColor();
        }
        break;
      }
      case DrawCommand::Image:
        if (!c.image.isNull()) p.drawImage(box(c.box), c.image);
        break;
      case DrawCommand::CheckBox: {
        // A square as high as the smaller side, centred in the box, with a tick when checked.
        const QRectF b = box(c.box);
        const double side = std::min(b.width(), b.height()) * 0.8;
        const QRectF sq(b.center().x() - side / 2, b.center().y() - side / 2, side, side);
        QPen pen(c.color);
        pen.setWidthF(std::max(penWidth(c.weight > 0 ? c.weight : 0.75), 0.5));
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(sq);
        if (c.checked) {
          const QPointF a(sq.left() + side * 0.2, sq.top() + side * 0.55);
          const QPointF m(sq.left() + side * 0.42, sq.top() + side * 0.78);
          const QPointF e(sq.left() + side * 0.82, sq.top() + side * 0.22);
          pen.setWidthF(pen.widthF() * 1.6);
          p.setPen(pen);
          p.drawPolyline(QList<QPointF>{a, m, e});
        }
        currentPenColor = QColor();
        break;
      }
    }
  }
  p.restore();
}

}  // namespace report
