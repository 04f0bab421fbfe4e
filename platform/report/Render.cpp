#include "platform/report/Render.h"

#include <QFont>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QCoreApplication>
#include <deque>
#include <unordered_map>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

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
    QFont measured;  // at the measuring resolution's point size
    QFontMetricsF metrics;
    std::vector<float> latin1;  // advances of the first 256 characters, in pixels; < 0: a control character
    std::unordered_map<QString, double> widths;  // shaped widths of texts, in pixels
    double width(const QString& text) {
      auto it = widths.find(text);
      if (it != widths.end()) return it->second;
      if (widths.size() >= kMaxWidths) widths.clear();
      return widths.emplace(text, metrics.horizontalAdvance(text)).first->second;
    }
  };
  static constexpr size_t kMaxWidths = 1024;  // per font: a statement repeats its names and dates
  std::vector<Entry> entries;
  size_t last = 0;
  MeasureCache() : device(1, 1, QImage::Format_RGB32) {
    const int dpm = int(kMeasureDpi / kMmPerInch * 1000.0 + 0.5);
    device.setDotsPerMeterX(dpm);
    device.setDotsPerMeterY(dpm);
  }
  // The font of the text measured last is most often the next one's too.
  static bool sameFont(const Font& a, const Font& b) {
    return a.size == b.size && a.style == b.style && (a.name.constData() == b.name.constData() ? a.name.size() == b.name.size() : a.name == b.name);
  }
  Entry& entry(const Font& f) {
    if (last < entries.size() && sameFont(entries[last].font, f)) return entries[last];
    for (size_t i = 0; i < entries.size(); ++i)
      if (sameFont(entries[i].font, f)) return entries[last = i];
    if (entries.size() > 64) entries.clear();
    last = entries.size();
    const QFont q = makeFont(f, f.size);
    entries.push_back({f, q, QFontMetricsF(q, &device), {}, {}});
    Entry& e = entries.back();
    e.latin1.resize(256);
    // Control characters have no glyph in a text font: measuring one alone would look for it in
    // every fallback font the system has (loading each). A text that holds one is shaped instead.
    for (int c = 0; c < 256; ++c)
      e.latin1[c] = QChar(c).category() == QChar::Other_Control ? -1.0f : float(e.metrics.horizontalAdvance(QChar(c)));
    return e;
  }
  const QFontMetricsF& metrics(const Font& f) { return entry(f).metrics; }
};

}  // namespace

struct OwnMeasuring::Cache : MeasureCache {};

namespace {

// The thread's own cache while an OwnMeasuring lives on it (a plain pointer: a thread-local
// object with a destructor would keep the module loaded), else the process's.
thread_local OwnMeasuring::Cache* tOwnCache = nullptr;

MeasureCache& cache() {
  if (tOwnCache) return *tOwnCache;
  static MeasureCache c;
  return c;
}

constexpr double pxToMm(double px) { return px * kMmPerInch / kMeasureDpi; }

// Qt's string hash on a processor with 256-bit AES instructions (every font lookup of a text
// drawn hashes its family names) returns with the upper halves of the vector registers in use.
// Until they are cleared, every SSE instruction after it runs slower: the compression of each
// PDF page by a quarter. Cleared after each text drawn, they cost those instructions nothing.
#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("avx"))) void zeroUpperAvx() { _mm256_zeroupper(); }
void clearUpperVectorState() {
  static const bool avx = __builtin_cpu_supports("avx");
  if (avx) zeroUpperAvx();
}
#else
void clearUpperVectorState() {}
#endif

// A device at the measuring resolution or finer draws texts with its own layout: hinting moves no
// advance there by a visible amount. On a coarser one (the viewer at any zoom) hinted advances are
// wider or narrower than the outlines' own, so a single-line text is drawn with the glyph
// positions generation measured, scaled to the device: it occupies the width it was given.
bool coarseDevice(double pixelsPerMm) { return pixelsPerMm < kMeasureDpi / kMmPerInch * 0.99; }

// A single-line text laid out at the measuring resolution: its glyph runs and natural width.
struct MeasuredLine {
  QList<QGlyphRun> runs;
  double width = 0;
};

// Lines laid out once and drawn again at every zoom, on every page that repeats them (headers,
// labels, dates, names), with the device sizes of their fonts: a font keeps its glyph cache
// across pages. Bounded: full, it starts over.
class LineCache {
 public:
  const MeasuredLine& line(const DrawCommand& c) {
    const Key key{c.text, c.font.name, c.font.size, c.font.style};
    auto it = lines_.find(key);
    if (it != lines_.end()) return it->second;
    if (lines_.size() >= kMaxLines) lines_.clear();
    return lines_.emplace(key, layOut(c)).first->second;
  }

  const QRawFont& deviceFont(const QRawFont& measured, double ratio) {
    const double size = measured.pixelSize() * ratio;
    for (const DeviceFont& e : fonts_)
      if (e.size == size && e.measured == measured) return e.device;
    if (fonts_.size() >= kMaxFonts) fonts_.clear();
    QRawFont device = measured;
    device.setPixelSize(size);
    fonts_.push_back({measured, size, device});
    return fonts_.back().device;
  }

  // A report font as a page's painter uses it, built once for the device scale and resolution
  // of the pages drawn last and kept for the next ones (another zoom of the viewer starts over:
  // the fonts of every zoom seen would keep their glyphs).
  struct PageFont {
    Font font;
    double pixelsPerMm, dpi;
    QFont qf;
    QFontMetricsF metrics;  // on the device
  };
  const PageFont& pageFont(const Font& font, double pixelsPerMm, const QPaintDevice* device) {
    const double dpi = device ? device->logicalDpiY() : 96.0;
    if (!pageFonts_.empty() && (pageFonts_.front().pixelsPerMm != pixelsPerMm || pageFonts_.front().dpi != dpi))
      pageFonts_.clear();
    for (const PageFont& e : pageFonts_)
      if (e.font == font) return e;
    if (pageFonts_.size() >= kMaxFonts) pageFonts_.clear();
    const QFont qf = qfont(font, pixelsPerMm, dpi);
    pageFonts_.push_back({font, pixelsPerMm, dpi, qf, QFontMetricsF(qf, device)});
    return pageFonts_.back();
  }

  void clear() {
    lines_.clear();
    fonts_.clear();
    pageFonts_.clear();
  }

 private:
  static constexpr size_t kMaxLines = 4096;
  static constexpr size_t kMaxFonts = 64;
  struct Key {
    QString text, font;
    double size;
    unsigned style;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const {
      return qHashMulti(0, k.text, k.font, k.size, k.style);
    }
  };
  struct DeviceFont {
    QRawFont measured;
    double size;
    QRawFont device;
  };

  static MeasuredLine layOut(const DrawCommand& c) {
    QString text = c.text;
    text.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    QTextLayout layout(text, cache().entry(c.font).measured, &cache().device);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid()) return {};
    return {layout.glyphRuns(), line.naturalTextWidth()};
  }

  std::unordered_map<Key, MeasuredLine, KeyHash> lines_;
  std::deque<DeviceFont> fonts_;  // stable addresses
  std::deque<PageFont> pageFonts_;
};

// Font engines go before the application that made them: the cache empties as the application
// ends, or goes as this code is unloaded (the module) if that comes first.
void clearLines();
struct Lines {
  LineCache cache;
  bool hooked = false;  // cleared as the application ends
  ~Lines() { qRemovePostRoutine(clearLines); }
};

Lines& linesHolder() {
  static Lines l;
  return l;
}

void clearLines() {
  linesHolder().cache.clear();
  linesHolder().hooked = false;
}

LineCache& lines() {
  Lines& l = linesHolder();
  if (!l.hooked) {
    qAddPostRoutine(clearLines);
    l.hooked = true;
  }
  return l.cache;
}

// A single-line text with the glyphs and positions of its layout at the measuring resolution,
// `ratio` device pixels to a measuring one, its baseline `ascent` below the box's top.
void drawMeasured(QPainter& p, const DrawCommand& c, const QRectF& b, double ratio, double ascent) {
  const MeasuredLine& line = lines().line(c);
  if (line.runs.isEmpty()) return;
  const double scaleX = std::min(c.scaleX, 1.0);
  const double width = line.width * ratio * scaleX;
  const double x = c.align == Align::Right ? b.right() - width
                   : c.align == Align::Center ? b.center().x() - width / 2
                                              : b.left();
  const bool condensed = scaleX < 1;
  if (condensed) {
    p.save();
    p.translate(x, b.top() + ascent);
    p.scale(scaleX, 1);
  }
  const QPointF origin = condensed ? QPointF() : QPointF(x, b.top() + ascent);
  for (QGlyphRun run : line.runs) {
    QList<QPointF> positions = run.positions();
    for (QPointF& at : positions) at = origin + QPointF(at.x() * ratio, 0);
    run.setPositions(positions);
    run.setRawFont(lines().deviceFont(run.rawFont(), ratio));
    p.drawGlyphRun(QPointF(), run);
  }
  if (condensed) p.restore();
}

// A single-line text is drawn whole: it runs past its box on the side away from its alignment
// (a right-aligned text grows to the left, a centred one both ways). Only word-wrapped text
// keeps to its box, and is cut at its bottom when the box does not stretch.
void drawText(QPainter& p, const DrawCommand& c, const QRectF& b) {
  int flags = Qt::AlignTop | Qt::TextDontClip;
  flags |= c.align == Align::Right ? Qt::AlignRight : c.align == Align::Center ? Qt::AlignHCenter : Qt::AlignLeft;
  if (!c.wrap) {
    if (c.scaleX >= 1) {
      p.drawText(b, flags | Qt::TextSingleLine, c.text);
      return;
    }
    // Condensed about the anchor: the left edge, the right edge or the centre of the box.
    const double ax = c.align == Align::Right ? b.right() : c.align == Align::Center ? b.center().x() : b.left();
    p.save();
    p.translate(ax, 0);
    p.scale(c.scaleX, 1);
    p.drawText(QRectF((b.left() - ax) / c.scaleX, b.top(), b.width() / c.scaleX, b.height()),
               flags | Qt::TextSingleLine, c.text);
    p.restore();
    return;
  }
  flags |= Qt::TextWordWrap;
  if (!c.clip) {
    p.drawText(b, flags, c.text);
    return;
  }
  p.save();
  p.setClipRect(b);
  p.drawText(b, flags, c.text);
  p.restore();
}

}  // namespace

OwnMeasuring::OwnMeasuring() : cache_(new Cache), before_(tOwnCache) { tOwnCache = cache_; }

OwnMeasuring::~OwnMeasuring() {
  tOwnCache = before_;
  delete cache_;
}

QFont qfont(const Font& font, double pixelsPerMm, double deviceDpi) {
  // A point is 1/72 inch on paper; on the device that is pixelsPerMm * 25.4 / 72 pixels,
  // which the device's own resolution turns back into its point size.
  const double scale = pixelsPerMm * kMmPerInch / deviceDpi;
  return makeFont(font, font.size * scale);
}

double textWidthMm(const Font& font, const QString& text) { return pxToMm(cache().entry(font).width(text)); }

double lineWidthMm(const Font& font, const QString& text, double boxWidthMm) {
  // The sum of the characters' own advances first: shaping only changes it by kerning, so a
  // text clearly inside its box needs no shaping.
  MeasureCache::Entry& e = cache().entry(font);
  double sum = 0;
  for (QChar c : text) {
    if (c.unicode() > 255 || e.latin1[c.unicode()] < 0) return textWidthMm(font, text);
    sum += e.latin1[c.unicode()];
  }
  const double mm = pxToMm(sum);
  return mm <= boxWidthMm * 0.97 ? mm : textWidthMm(font, text);
}

double capHeightMm(const Font& font) { return pxToMm(cache().metrics(font).capHeight()); }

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
  auto X = [&](double mm) { return target.left() + mm * sx; };
  auto Y = [&](double mm) { return target.top() + mm * sy; };
  auto box = [&](const QRectF& r) { return QRectF(X(r.left()), Y(r.top()), r.width() * sx, r.height() * sy); };
  auto penWidth = [&](double pt) { return pt * kMmPerInch / 72.0 * sx; };

  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setRenderHint(QPainter::SmoothPixmapTransform, true);

  const bool coarse = coarseDevice(sx);
  const double ratio = sx / (kMeasureDpi / kMmPerInch);  // device pixels to a measuring one
  const LineCache::PageFont* current = nullptr;
  QColor currentPenColor;

  for (const DrawCommand& c : page.commands) {
    switch (c.kind) {
      case DrawCommand::Text: {
        if (!current || !(current->font == c.font)) {
          current = &lines().pageFont(c.font, sx, p.device());
          p.setFont(current->qf);
          // The painter's font finds its engines at their first use, a lookup that leaves the
          // vector state in use: found here for the common and the Latin script, the drawing
          // of the text after runs clear.
          const QFontMetricsF engines(p.font());
          (void)engines.leading();
          (void)engines.horizontalAdvance(QLatin1Char('a'));
          clearUpperVectorState();
        }
        if (currentPenColor != c.font.color) {
          p.setPen(c.font.color);
          currentPenColor = c.font.color;
        }
        if (coarse && !c.wrap) drawMeasured(p, c, box(c.box), ratio, current->metrics.ascent());
        else drawText(p, c, box(c.box));
        clearUpperVectorState();
        break;
      }
      case DrawCommand::Line: {
        QPen pen(c.color);
        pen.setWidthF(std::max(penWidth(c.weight), 0.5));
        pen.setCapStyle(Qt::FlatCap);
        p.setPen(pen);
        currentPenColor = c.color;  // a text draws with the pen's colour alone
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
          currentPenColor = c.color;  // a text draws with the pen's colour alone
        }
        break;
      }
      case DrawCommand::Image:
        if (!c.image.isNull()) p.drawImage(box(c.box), c.image);
        break;
      case DrawCommand::CheckBox: {
        // The generator sized the box to the square itself.
        const QRectF sq = box(c.box);
        const double side = sq.width();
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
        currentPenColor = c.color;  // a text draws with the pen's colour alone
        break;
      }
    }
  }
  p.restore();
}

}  // namespace report
