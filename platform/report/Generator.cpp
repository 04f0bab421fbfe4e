#include "platform/report/Generator.h"

#include "platform/report/Format.h"
#include "platform/report/Render.h"
#include "platform/report/Report.h"

#include <QThread>

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace report {

namespace {

constexpr double kEps = 1e-6;

struct RenderedBand {
  double height = 0;
  std::vector<DrawCommand> commands;
  std::vector<size_t> pageNumberSlots;  // text commands that show the page number
  std::vector<QString> pageNumberFormats;
};

// Single-line texts of one band that would run into each other: the one reaching further past its
// own box is condensed about its anchor until it ends short of the other (never narrower than its
// box, nor than half its width). Every character stays on the paper.
class Spacing {
 public:
  explicit Spacing(std::vector<DrawCommand>& commands) : cmds_(commands) {
    for (size_t i = 0; i < cmds_.size(); ++i) {
      const DrawCommand& c = cmds_[i];
      if (c.kind != DrawCommand::Text || c.wrap || c.text.isEmpty()) continue;
      texts_.push_back({i, lineWidthMm(c.font, c.text, c.box.width())});
      overflow_ = overflow_ || texts_.back().width > c.box.width() + kEps;
    }
  }

  // A text grown past its box on the side away from its anchor (a page number: known only when
  // its page closes, and from some page on wider than the box the layout gave it) keeps its full
  // width. The texts on its line on that side move away, nearest first, each as far as it takes
  // to keep the gap it had to the next text (kGap to twice that), never past the band's edge.
  void makeRoom(size_t command, double bandWidth) {
    for (const Text& t : texts_) {
      if (t.index != command) continue;
      const Ink i = ink(t);
      const QRectF& b = cmd(t).box;
      if (i.left < b.left() - kEps) push(t, -1, bandWidth);
      if (i.right > b.right() + kEps) push(t, 1, bandWidth);
    }
  }

  void apply() {
    if (!overflow_) return;
    // Two texts that both keep within their boxes are left as they are: only a text past its box
    // is ever condensed, and a condensed one is marked again.
    std::vector<char> past(texts_.size());
    for (size_t i = 0; i < texts_.size(); ++i) past[i] = excess(texts_[i]) > 0;
    for (int pass = 0; pass < 4; ++pass) {
      bool changed = false;
      for (size_t a = 0; a < texts_.size(); ++a)
        for (size_t b = a + 1; b < texts_.size(); ++b) {
          if (!past[a] && !past[b]) continue;
          if (!separate(texts_[a], texts_[b])) continue;
          changed = true;
          past[a] = excess(texts_[a]) > 0;
          past[b] = excess(texts_[b]) > 0;
        }
      if (!changed) return;
    }
  }

 private:
  static constexpr double kGap = 0.8;       // mm kept between two texts: a wide space
  static constexpr double kMinScale = 0.5;  // a text is never condensed below half its width
  struct Text {
    size_t index;
    double width;  // natural width in mm
  };
  struct Ink {
    double left, right;
  };

  DrawCommand& cmd(const Text& t) { return cmds_[t.index]; }

  Ink ink(const Text& t) {
    const DrawCommand& c = cmd(t);
    const double w = t.width * c.scaleX;
    switch (c.align) {
      case Align::Left: return {c.box.left(), c.box.left() + w};
      case Align::Right: return {c.box.right() - w, c.box.right()};
      case Align::Center: break;
    }
    return {c.box.center().x() - w / 2, c.box.center().x() + w / 2};
  }

  double excess(const Text& t) {
    const Ink i = ink(t);
    const QRectF& b = cmd(t).box;
    return std::max(0.0, b.left() - i.left) + std::max(0.0, i.right - b.right());
  }

  bool separate(Text& a, Text& b) {
    const QRectF &ba = cmd(a).box, &bb = cmd(b).box;
    const double shared = std::min(ba.bottom(), bb.bottom()) - std::max(ba.top(), bb.top());
    if (shared <= 0.25 * std::min(ba.height(), bb.height())) return false;
    const Ink ia = ink(a), ib = ink(b);
    if (ia.right + kGap <= ib.left || ib.right + kGap <= ia.left) return false;
    Text& k = excess(a) >= excess(b) ? a : b;
    const Ink other = &k == &a ? ib : ia;
    return condense(k, other);
  }

  // Narrows k so that its ink ends kGap short of `other`, on the side facing it.
  bool condense(Text& k, const Ink& other) {
    DrawCommand& c = cmd(k);
    const Ink own = ink(k);
    const bool otherRight = other.left + other.right > own.left + own.right;
    double room = 0;  // the widest k may be
    if (otherRight && c.align == Align::Left) room = other.left - kGap - c.box.left();
    else if (otherRight && c.align == Align::Center) room = 2 * (other.left - kGap - c.box.center().x());
    else if (!otherRight && c.align == Align::Right) room = c.box.right() - (other.right + kGap);
    else if (!otherRight && c.align == Align::Center) room = 2 * (c.box.center().x() - other.right - kGap);
    else return false;  // its anchor faces the other: narrowing would not move that side
    room = std::max({room, std::min(c.box.width(), k.width), k.width * kMinScale});
    const double scale = std::min(c.scaleX, room / k.width);
    if (scale >= c.scaleX - 1e-4) return false;
    c.scaleX = scale;
    return true;
  }

  bool sameLine(const Text& a, const Text& b) {
    const QRectF &ba = cmd(a).box, &bb = cmd(b).box;
    const double shared = std::min(ba.bottom(), bb.bottom()) - std::max(ba.top(), bb.top());
    return shared > 0.25 * std::min(ba.height(), bb.height());
  }

  // Moves the texts on `grown`'s side `dir` (-1 left, 1 right) away from it. Worked in
  // coordinates mirrored for dir 1, so that texts always move towards lower x.
  void push(const Text& grown, int dir, double bandWidth) {
    const auto toward = [dir](const Ink& i) { return dir < 0 ? i.right : -i.left; };  // the edge facing grown
    const auto away = [dir](const Ink& i) { return dir < 0 ? i.left : -i.right; };
    const double edge = dir < 0 ? 0 : -bandWidth;
    const QRectF& gb = cmd(grown).box;
    const double centre = -dir * gb.center().x();  // mirrored too
    struct Placed {
      const Text* text;
      Ink before, now;
    };
    std::vector<Placed> placed{{&grown, {gb.left(), gb.right()}, ink(grown)}};
    std::vector<const Text*> side;
    for (const Text& t : texts_) {
      const Ink i = ink(t);
      if (&t != &grown && -dir * (i.left + i.right) / 2 < centre) side.push_back(&t);
    }
    std::sort(side.begin(), side.end(), [&](const Text* a, const Text* b) { return toward(ink(*a)) > toward(ink(*b)); });
    for (const Text* t : side) {
      const Ink before = ink(*t);
      double limit = toward(before);  // the furthest its facing edge may reach
      for (const Placed& p : placed) {
        if (!sameLine(*t, *p.text)) continue;
        const double gap = std::clamp(away(p.before) - toward(before), kGap, 2 * kGap);
        limit = std::min(limit, away(p.now) - gap - 1e-3);
      }
      const double shift = std::min(toward(before) - limit, std::max(0.0, away(before) - edge));
      if (shift > kEps) cmd(*t).box.translate(dir * shift, 0);
      placed.push_back({t, before, ink(*t)});
    }
  }

  std::vector<DrawCommand>& cmds_;
  std::vector<Text> texts_;
  bool overflow_ = false;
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
  size_t lastPageCommands = 0;
  // The commands of the page handed out last, emptied: the next page's room, so that no page
  // takes a block of its own between the device's large buffers of the page before.
  std::vector<DrawCommand> spare;
  // Emptied command lists of bands placed: a band's list is a block of some kilobytes, taken
  // again for every row's band instead of anew.
  std::vector<std::vector<DrawCommand>> bandRoom;
  double y = 0, bodyTop = 0, bodyBottom = 0;
  std::deque<Page> ready;

  // Bands of kept-together groups wait here until their outermost group is complete.
  int keepDepth = 0;
  std::vector<RenderedBand> held;

  static constexpr size_t kBandRoom = 8;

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
    if (!bandRoom.empty()) {
      out.commands = std::move(bandRoom.back());
      bandRoom.pop_back();
    }
    out.commands.reserve(band.elements().size());
    for (const auto& ep : band.elements()) {
      const Element& e = *ep;
      if (!e.visible) continue;
      switch (e.kind) {
        case Kind::Label: {
          out.commands.push_back(text(e, e.caption));
          break;
        }
        case Kind::DBText: {
          DrawCommand c = text(e, formatValue(fieldValue(e, row), e.displayFormat));
          if (c.text.isEmpty()) break;  // nothing to draw
          out.commands.push_back(std::move(c));
          break;
        }
        case Kind::DBCalc: {
          const auto it = sumIndex.find(&e);
          const double v = it == sumIndex.end() ? 0.0 : sums[it->second].total;
          out.commands.push_back(text(e, formatValue(QVariant(v), e.displayFormat)));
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
          // A square at the box's left edge, as tall as its font's capitals, centred on the
          // box's height: the size of a check box character of that font beside a caption.
          const double side = std::min({capHeightMm(e.font), e.width, e.height});
          c.box = QRectF(e.left, e.top + (e.height - side) / 2, side, side);
          c.checked = e.checked;
          c.weight = e.weight;
          c.color = e.font.color;
          out.commands.push_back(std::move(c));
          break;
        }
      }
    }
    Spacing(out.commands).apply();
    return out;
  }

  void append(RenderedBand& rb, double top) {
    for (size_t i = 0; i < rb.pageNumberSlots.size(); ++i) {
      DrawCommand& c = rb.commands[rb.pageNumberSlots[i]];
      c.text = formatValue(QVariant(pageNo), rb.pageNumberFormats[i]);
    }
    // The page number is known only now: it keeps its width, its neighbours make room for it.
    if (!rb.pageNumberSlots.empty()) {
      Spacing spacing(rb.commands);
      for (size_t slot : rb.pageNumberSlots) spacing.makeRoom(slot, r.printableWidth());
      spacing.apply();
    }
    for (DrawCommand& c : rb.commands) {
      c.box.translate(r.marginLeft, top);
      page.commands.push_back(std::move(c));
    }
    rb.commands.clear();
    if (bandRoom.size() < kBandRoom) bandRoom.push_back(std::move(rb.commands));
  }

  void openPage() {
    if (pageOpen) return;
    ++pageNo;
    page = Page();
    page.widthMm = r.paperWidth;
    page.heightMm = r.paperHeight;
    page.number = pageNo;
    page.commands = std::move(spare);
    page.commands.reserve(lastPageCommands);  // pages of a report take about as many as the last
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
    lastPageCommands = page.commands.size();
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
  if (page.commands.capacity() > s.spare.capacity()) {
    s.spare = std::move(page.commands);
    s.spare.clear();
  }
  page = std::move(s.ready.front());
  s.ready.pop_front();
  return true;
}

bool Generator::done() const { return d_->stage == State::Stage::Done && d_->ready.empty(); }

int Generator::pagesProduced() const { return d_->pageNo; }

PagesAhead::PagesAhead(Report& report, bool ahead) : gen_(report) {
  if (!ahead) return;
  thread_.reset(QThread::create([this] { run(); }));
  thread_->setObjectName(QStringLiteral("report pages"));
  thread_->start();
  threaded_ = thread_->isRunning() || thread_->isFinished();
}

PagesAhead::~PagesAhead() {
  if (!threaded_) return;
  {
    std::lock_guard<std::mutex> lock(m_);
    stop_ = true;
  }
  cv_.notify_all();
  thread_->wait();
}

void PagesAhead::run() {
  try {
    const OwnMeasuring measuring;
    Page page;
    for (;;) {
      {
        std::unique_lock<std::mutex> lock(m_);
        cv_.wait(lock, [this] { return stop_ || ready_.size() < kAhead; });
        if (stop_) return;
        if (!emptied_.empty() && page.commands.capacity() == 0) {
          page.commands = std::move(emptied_.back());
          emptied_.pop_back();
        }
      }
      const bool more = gen_.nextPage(page);
      {
        // Told under the lock: once the caller sees the end it may destroy this at once.
        std::lock_guard<std::mutex> lock(m_);
        if (more) ready_.push_back(std::move(page));
        else done_ = true;
        cv_.notify_all();
      }
      if (!more) return;
      page = Page();
    }
  } catch (...) {
    std::lock_guard<std::mutex> lock(m_);
    error_ = std::current_exception();
    done_ = true;
    cv_.notify_all();
  }
}

bool PagesAhead::next(Page& page) {
  if (!threaded_) return gen_.nextPage(page);
  std::vector<DrawCommand> emptied = std::move(page.commands);
  emptied.clear();
  std::unique_lock<std::mutex> lock(m_);
  if (emptied.capacity() > 0 && emptied_.size() < kAhead + 1) emptied_.push_back(std::move(emptied));
  cv_.wait(lock, [this] { return !ready_.empty() || done_; });
  if (ready_.empty()) {
    if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
    return false;
  }
  page = std::move(ready_.front());
  ready_.pop_front();
  lock.unlock();
  cv_.notify_all();
  return true;
}

int PagesAhead::pagesProduced() const { return gen_.pagesProduced(); }

}  // namespace report
