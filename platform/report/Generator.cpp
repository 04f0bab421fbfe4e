#include "platform/report/Generator.h"

#include "platform/report/Format.h"
#include "platform/report/Render.h"
#include "platform/report/Report.h"

#include <unordered_map>

namespace report {

namespace {

constexpr double kEps = 1e-6;

struct RenderedBand {
  double height = 0;
  std::vector<DrawCommand> commands;
  std::vector<size_t> pageNumberSlots;  // text commands that show the page number
  std::vector<QString> pageNumberFormats;
};

}  // namespace

struct Generator::State {
  Report& r;
  DataPipeline* pipe = nullptr;
  int fieldCount = 0;
  QDateTime printTime;

  enum class Stage { Rows, Done } stage = Stage::Rows;
  std::vector<QVariant> cur, prev;
  bool rowsSeen = false;
  std::vector<int> groupFields;

  struct Sum {
    Element* element;
    double total = 0;
  };
  std::vector<Sum> sums;
  std::unordered_map<const Element*, size_t> sumIndex;
  std::unordered_map<const Element*, std::pair<QString, int>> fieldCache;

  // Page under construction
  bool pageOpen = false;
  Page page;
  int pageNo = 0;
  double y = 0, bodyTop = 0, bodyBottom = 0;
  std::deque<Page> ready;

  // Bands of kept-together groups wait here until their outermost group is complete.
  int keepDepth = 0;
  std::vector<RenderedBand> held;

  explicit State(Report& report) : r(report) {}

  const std::vector<QVariant>& rowForPage() const { return rowsSeen || !cur.empty() ? cur : prev; }

  int fieldOf(const Element& e) {
    auto it = fieldCache.find(&e);
    if (it != fieldCache.end() && it->second.first == e.field) return it->second.second;
    if (!pipe) throw Error(QStringLiteral("Report has no data pipeline for field '%1'").arg(e.field));
    const int idx = pipe->fieldIndex(e.field);
    if (idx < 0) throw Error(QStringLiteral("Field '%1' not found in the data pipeline").arg(e.field));
    fieldCache[&e] = {e.field, idx};
    return idx;
  }

  QVariant fieldValue(const Element& e, const std::vector<QVariant>& row) {
    const int idx = fieldOf(e);
    return idx < int(row.size()) ? row[idx] : QVariant();
  }

  void readRow() {
    cur.resize(fieldCount);
    for (int i = 0; i < fieldCount; ++i) cur[i] = pipe->value(i);
  }

  static DrawCommand text(const Element& e, QString s) {
    DrawCommand c;
    c.kind = DrawCommand::Text;
    c.box = QRectF(e.left, e.top, e.width, e.height);
    c.font = e.font;
    c.align = e.alignment;
    c.text = std::move(s);
    return c;
  }

  // A data text is cut at its box (drawn clipped, so the whole text stays in the output);
  // a label with auto size runs past it. Only texts that overflow pay for the clip.
  static void cutToBox(DrawCommand& c) {
    if (c.text.isEmpty() || c.box.width() <= 0) return;
    c.clip = !fitsWidth(c.font, c.text, c.box.width() + 0.01);
  }

  RenderedBand render(Band& band, const std::vector<QVariant>& row) {
    RenderedBand out;
    if (band.beforePrint) band.beforePrint();
    if (!band.visible) return out;
    double height = band.height;
    if (band.stretch) {
      for (const auto& ep : band.elements()) {
        const Element& e = *ep;
        if (!e.visible || !e.stretch || (e.kind != Kind::Memo && e.kind != Kind::DBMemo)) continue;
        const QString s = e.kind == Kind::Memo ? e.caption : formatValue(fieldValue(e, row), e.displayFormat);
        height = std::max(height, e.top + std::max(e.height, wrappedHeightMm(e.font, s, e.width)));
      }
    }
    out.height = height;
    out.commands.reserve(band.elements().size());
    for (const auto& ep : band.elements()) {
      const Element& e = *ep;
      if (!e.visible) continue;
      switch (e.kind) {
        case Kind::Label: {
          DrawCommand c = text(e, e.caption);
          if (!e.autoSize) cutToBox(c);
          out.commands.push_back(std::move(c));
          break;
        }
        case Kind::DBText: {
          DrawCommand c = text(e, formatValue(fieldValue(e, row), e.displayFormat));
          if (c.text.isEmpty()) break;  // nothing to draw
          cutToBox(c);
          out.commands.push_back(std::move(c));
          break;
        }
        case Kind::DBCalc: {
          const auto it = sumIndex.find(&e);
          const double v = it == sumIndex.end() ? 0.0 : sums[it->second].total;
          DrawCommand c = text(e, formatValue(QVariant(v), e.displayFormat));
          cutToBox(c);
          out.commands.push_back(std::move(c));
          break;
        }
        case Kind::Memo:
        case Kind::DBMemo: {
          DrawCommand c = text(e, e.kind == Kind::Memo ? e.caption : formatValue(fieldValue(e, row), e.displayFormat));
          c.wrap = true;
          if (e.stretch) c.box.setHeight(std::max(e.height, height - e.top));
          else c.clip = true;
          out.commands.push_back(std::move(c));
          break;
        }
        case Kind::SystemVariable: {
          DrawCommand c = text(e, QString());
          if (e.variable == SystemVar::PageNumber) {
            out.pageNumberSlots.push_back(out.commands.size());
            out.pageNumberFormats.push_back(e.displayFormat);
          } else if (e.variable == SystemVar::PrintDate) {
            c.text = formatValue(QVariant(printTime.date()), e.displayFormat);
          } else {
            c.text = formatValue(QVariant(printTime), e.displayFormat);
          }
          out.commands.push_back(std::move(c));
          break;
        }
        case Kind::Line: {
          DrawCommand c;
          c.kind = DrawCommand::Line;
          c.weight = e.weight;
          c.color = e.font.color;
          const double h = e.stretchWithParent ? std::max(e.height, height - e.top) : e.height;
          const double l = e.left, t = e.top, r = e.left + e.width, b = e.top + h;
          switch (e.linePosition) {
            case LinePosition::Top: c.box = QRectF(QPointF(l, t), QPointF(r, t)); break;
            case LinePosition::Bottom: c.box = QRectF(QPointF(l, b), QPointF(r, b)); break;
            case LinePosition::Left: c.box = QRectF(QPointF(l, t), QPointF(l, b)); break;
            case LinePosition::Right: c.box = QRectF(QPointF(r, t), QPointF(r, b)); break;
          }
          out.commands.push_back(std::move(c));
          break;
        }
        case Kind::Shape: {
          DrawCommand c;
          c.kind = DrawCommand::Rect;
          c.box = QRectF(e.left, e.top, e.width, e.stretchWithParent ? std::max(e.height, height - e.top) : e.height);
          c.fill = e.fillColor;
          c.weight = e.outline ? e.weight : 0;
          c.color = e.font.color;
          out.commands.push_back(std::move(c));
          break;
        }
        case Kind::Image: {
          if (e.picture.isNull()) break;
          DrawCommand c;
          c.kind = DrawCommand::Image;
          c.box = QRectF(e.left, e.top, e.width, e.height);
          c.image = e.picture;
          out.commands.push_back(std::move(c));
          break;
        }
        case Kind::CheckBox: {
          DrawCommand c;
          c.kind = DrawCommand::CheckBox;
          c.box = QRectF(e.left, e.top, e.width, e.height);
          c.checked = e.checked;
          c.weight = e.weight;
          c.color = e.font.color;
          out.commands.push_back(std::move(c));
          break;
        }
      }
    }
    return out;
  }

  void append(RenderedBand& rb, double top) {
    for (size_t i = 0; i < rb.pageNumberSlots.size(); ++i) {
      DrawCommand& c = rb.commands[rb.pageNumberSlots[i]];
      c.text = formatValue(QVariant(pageNo), rb.pageNumberFormats[i]);
    }
    for (DrawCommand& c : rb.commands) {
      c.box.translate(r.marginLeft, top);
      page.commands.push_back(std::move(c));
    }
  }

  void openPage() {
    if (pageOpen) return;
    ++pageNo;
    page = Page();
    page.widthMm = r.paperWidth;
    page.heightMm = r.paperHeight;
    page.number = pageNo;
    pageOpen = true;
    RenderedBand h = render(r.header(), rowForPage());
    append(h, r.marginTop);
    bodyTop = r.marginTop + h.height;
    y = bodyTop;
    bodyBottom = r.paperHeight - r.marginBottom - (r.footer().visible ? r.footer().height : 0);
  }

  void closePage() {
    if (!pageOpen) return;
    RenderedBand f = render(r.footer(), rowForPage());
    append(f, r.paperHeight - r.marginBottom - f.height);
    ready.push_back(std::move(page));
    page = Page();
    pageOpen = false;
  }

  bool pageHasBody() const { return pageOpen && y > bodyTop + kEps; }

  void placeNow(RenderedBand& rb) {
    openPage();
    if (y + rb.height > bodyBottom + kEps && pageHasBody()) {
      closePage();
      openPage();
    }
    append(rb, y);
    y += rb.height;
  }

  void place(RenderedBand rb) {
    if (keepDepth > 0) held.push_back(std::move(rb));
    else placeNow(rb);
  }

  void flushHeld() {
    double total = 0;
    for (const RenderedBand& b : held) total += b.height;
    openPage();
    if (y + total > bodyBottom + kEps && pageHasBody() && total <= bodyBottom - bodyTop + kEps) {
      closePage();
      openPage();
    }
    for (RenderedBand& b : held) placeNow(b);
    held.clear();
  }

  void startGroup(size_t g) {
    Group& grp = *r.groups()[g];
    if (grp.newPage && pageHasBody() && keepDepth == 0) closePage();
    for (Sum& s : sums)
      if (s.element->resetGroup == &grp) s.total = 0;
    if (grp.keepTogether) ++keepDepth;
    place(render(grp.header(), cur));
  }

  void endGroup(size_t g) {
    Group& grp = *r.groups()[g];
    place(render(grp.footer(), prev));
    if (grp.keepTogether && keepDepth > 0 && --keepDepth == 0) flushHeld();
  }

  void accumulate() {
    for (Sum& s : sums) {
      const QVariant v = fieldValue(*s.element, cur);
      if (!v.isNull()) s.total += v.toDouble();
    }
  }

  // One row, or the end of the report.
  void step() {
    const size_t ngroups = r.groups().size();
    if (!pipe || pipe->eof()) {
      if (rowsSeen) {
        for (size_t g = ngroups; g-- > 0;) endGroup(g);
      }
      if (r.hasSummary) place(render(r.summary(), prev));
      if (keepDepth > 0) {
        keepDepth = 0;
        flushHeld();
      }
      openPage();  // a report without rows still prints its header and footer
      closePage();
      stage = Stage::Done;
      return;
    }
    readRow();
    size_t level = 0;
    if (rowsSeen) {
      level = ngroups;
      for (size_t g = 0; g < ngroups; ++g) {
        if (cur[groupFields[g]] != prev[groupFields[g]]) {
          level = g;
          break;
        }
      }
      for (size_t g = ngroups; g-- > level;) endGroup(g);
    }
    for (size_t g = level; g < ngroups; ++g) startGroup(g);
    accumulate();
    place(render(r.detail(), cur));
    prev = cur;
    rowsSeen = true;
    pipe->next();
  }
};

Generator::Generator(Report& report) : d_(std::make_unique<State>(report)) {
  State& s = *d_;
  s.printTime = report.printDateTime.isValid() ? report.printDateTime : QDateTime::currentDateTime();
  if (report.beforePrint) report.beforePrint();
  s.pipe = report.pipeline();
  if (s.pipe) {
    s.fieldCount = int(s.pipe->fieldNames().size());
    for (auto& g : report.groups()) {
      const int idx = s.pipe->fieldIndex(g->breakField);
      if (idx < 0) throw Error(QStringLiteral("Field '%1' not found in the data pipeline").arg(g->breakField));
      s.groupFields.push_back(idx);
    }
  } else if (!report.groups().empty()) {
    throw Error(QStringLiteral("Report has groups but no data pipeline"));
  }
  auto collect = [&](Band& b) {
    for (auto& e : b.elements())
      if (e->kind == Kind::DBCalc) {
        s.sumIndex[e.get()] = s.sums.size();
        s.sums.push_back({e.get(), 0});
      }
  };
  collect(report.header());
  collect(report.detail());
  collect(report.summary());
  collect(report.footer());
  for (auto& g : report.groups()) {
    collect(g->header());
    collect(g->footer());
  }
  for (const State::Sum& sum : s.sums) s.fieldOf(*sum.element);
  if (s.pipe) s.pipe->first();
}

Generator::~Generator() = default;

bool Generator::nextPage(Page& page) {
  State& s = *d_;
  while (s.ready.empty() && s.stage != State::Stage::Done) s.step();
  if (s.ready.empty()) return false;
  page = std::move(s.ready.front());
  s.ready.pop_front();
  return true;
}

bool Generator::done() const { return d_->stage == State::Stage::Done && d_->ready.empty(); }

int Generator::pagesProduced() const { return d_->pageNo; }

}  // namespace report
