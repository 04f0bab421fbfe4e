/*
 * Runs a report into a viewer page by page. Generator::nextPage hands each page to
 * PageStore::append, which serializes and compresses it into a temporary file, or into memory when
 * there is none. PageStore::page reads it back, restores the shared pictures and keeps the last
 * few pages at hand. Viewer::pageImage renders a stored page for both PageArea, which caches one
 * image of the shown page, and ThumbnailModel, which caches pixmaps per row. PageArea reads the
 * viewer's current_, zoom_, percent_ and deadSpace_ directly as a friend, so every change to them
 * is followed by relayout() or invalidate(). setReport or printToDevices empties the store before
 * a new run.
 */
#include "platform/report/Viewer.h"

#include "platform/db/TemporaryFolder.h"

#include "platform/report/Generator.h"
#include "platform/report/Render.h"
#include "platform/report/PrintProgress.h"
#include "platform/report/Report.h"
#include "platform/report/Say_p.h"
#include "platform/ui/Language.h"

#include <QAbstractListModel>
#include <QDataStream>
#include <QDir>
#include <QTemporaryFile>
#include <QAbstractScrollArea>
#include <QDialog>
#include <QHBoxLayout>
#include <QHash>
#include <QListView>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cerrno>
#include <exception>
#include <optional>

namespace report {

namespace {
// Used both to render thumbnails and to size the list: the icon box is int(94.5)+2 = 96 pixels
// wide, and the list is 94+60 = 154 pixels wide.
constexpr double kThumbPixelsPerMm = 0.45;  // about 95 x 134 pixels for A4
constexpr int kScrollStep = 20;
// When shared() refuses a picture, that picture stays serialized inside each page that draws it.
constexpr size_t kSharedPictures = 32;  // more distinct pictures than that are kept with their pages
}  // namespace

// Shows the current page centred when it fits with its dead space on both sides; otherwise it is
// placed at the dead space minus the scroll position.
class PageArea : public QAbstractScrollArea {
 public:
  explicit PageArea(Viewer* v) : QAbstractScrollArea(v), v_(v) {
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    verticalScrollBar()->setSingleStep(kScrollStep);
    horizontalScrollBar()->setSingleStep(kScrollStep);
    setFocusPolicy(Qt::NoFocus);
  }

  // Pixels per millimetre. Example: PageWidth with an 800 px viewport and 30 px dead space gives
  // (800-60)/210 = 3.52. Percentage 100 at 96 dpi gives 96/25.4 = 3.78. A4 stands in when no page
  // is shown, and max(1, ...) keeps a viewport narrower than its dead space from giving zero or a
  // negative scale.
  double ppm() const {
    const auto p = current();
    const double w = p ? p->widthMm : 210, h = p ? p->heightMm : 297;
    const double vw = std::max(1, viewport()->width() - 2 * v_->deadSpace_);
    const double vh = std::max(1, viewport()->height() - 2 * v_->deadSpace_);
    switch (v_->zoom_) {
      case ZoomSetting::PageWidth: return vw / w;
      case ZoomSetting::WholePage: return std::min(vw / w, vh / h);
      case ZoomSetting::Percentage: break;
    }
    return v_->percent_ / 100.0 * logicalDpiX() / 25.4;
  }

  std::shared_ptr<const Page> current() const { return v_->page(v_->current_); }

  QSize pageSize() const {
    const auto p = current();
    const double s = ppm();
    return QSize(int(std::lround((p ? p->widthMm : 210) * s)), int(std::lround((p ? p->heightMm : 297) * s)));
  }

  // The scroll range is the page plus dead space on both sides, less the viewport, or zero when it
  // fits. Example: a 1046 px page, 30 px dead space and a 600 px viewport give 506. The cache is
  // dropped because the zoom or the page may have changed.
  void relayout() {
    const QSize ps = pageSize();
    const int dead = v_->deadSpace_;
    const QSize vp = viewport()->size();
    verticalScrollBar()->setRange(0, std::max(0, ps.height() + 2 * dead - vp.height()));
    verticalScrollBar()->setPageStep(vp.height());
    horizontalScrollBar()->setRange(0, std::max(0, ps.width() + 2 * dead - vp.width()));
    horizontalScrollBar()->setPageStep(vp.width());
    cache_ = QImage();
    viewport()->update();
  }

  // For a colour change: the page size is unchanged, so only the image is redrawn.
  void invalidate() {
    cache_ = QImage();
    viewport()->update();
  }

 protected:
  void resizeEvent(QResizeEvent* e) override {
    QAbstractScrollArea::resizeEvent(e);
    relayout();
  }
  // The scroll-bar values are read in paintEvent, so moving them only needs a repaint.
  void scrollContentsBy(int, int) override { viewport()->update(); }

  void paintEvent(QPaintEvent*) override {
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), v_->background_);
    if (!current()) return;
    const QSize ps = pageSize();
    const int dead = v_->deadSpace_;
    const QSize vp = viewport()->size();
    const int x = ps.width() + 2 * dead <= vp.width() ? (vp.width() - ps.width()) / 2 : dead - horizontalScrollBar()->value();
    const int y = ps.height() + 2 * dead <= vp.height() ? (vp.height() - ps.height()) / 2 : dead - verticalScrollBar()->value();
    // Renders again only when the size or the page changed; scrolling reuses the cache.
    if (cache_.size() != ps || cacheFor_ != v_->current_) {
      try {  // a page that cannot be read back shows as blank; nothing leaves a paint event
        cache_ = v_->pageImage(v_->current_, ppm());
      } catch (const std::exception&) {
        cache_ = QImage(ps, QImage::Format_RGB32);
        cache_.fill(v_->pageColor_);
      }
      // Set on failure too, so a blank page is not read back again at every paint.
      cacheFor_ = v_->current_;
    }
    p.fillRect(QRect(x + 4, y + 4, ps.width(), ps.height()), QColor(0, 0, 0, 90));  // shadow
    p.drawImage(QPoint(x, y), cache_);
  }

 private:
  Viewer* v_;
  QImage cache_;
  int cacheFor_ = 0;
};

// One row per generated page. Each page's pixmap is rendered on first display and kept by row.
class ThumbnailModel : public QAbstractListModel {
 public:
  explicit ThumbnailModel(Viewer* v) : QAbstractListModel(v), v_(v) {}
  int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : shown_; }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid()) return {};
    if (role == Qt::DisplayRole) return QString::number(index.row() + 1);
    if (role == Qt::DecorationRole) {
      auto it = pixmaps_.find(index.row());
      if (it == pixmaps_.end()) {
        // Past 200 pixmaps, the whole cache is dropped and rebuilt as rows are displayed.
        if (pixmaps_.size() > 200) pixmaps_.clear();
        QImage img;
        try {
          img = v_->pageImage(index.row() + 1, kThumbPixelsPerMm);
        } catch (const std::exception&) {
          // an unreadable page has no thumbnail
        }
        // A failed render stores a null pixmap, so that page is not tried again.
        it = pixmaps_.insert(index.row(), QPixmap::fromImage(img));
      }
      return *it;
    }
    return {};
  }
  // Pages never change in place. A shrink, as after clear(), resets the model and its pixmaps;
  // growth inserts rows, so the cached pixmaps and the selection stay.
  void sync() {
    const int n = v_->pageCount();
    if (n < shown_) {
      beginResetModel();
      shown_ = n;
      pixmaps_.clear();
      endResetModel();
    } else if (n > shown_) {
      beginInsertRows(QModelIndex(), shown_, n - 1);
      shown_ = n;
      endInsertRows();
    }
  }

 private:
  Viewer* v_;
  int shown_ = 0;
  mutable QHash<int, QPixmap> pixmaps_;
};

namespace {

QString cannotWritePages(const QString& file, const QString& reason) {
  return say("Falha ao gravar o arquivo \"%1\": %2", "Falla al escribir el archivo \"%1\": %2",
             "Writing the file \"%1\" failed: %2")
      .arg(file, reason);
}

QString cannotReadPages(const QString& file, const QString& reason) {
  return say("Falha ao ler o arquivo \"%1\": %2", "Falla al leer el archivo \"%1\": %2",
             "Reading the file \"%1\" failed: %2")
      .arg(file, reason);
}

}  // namespace

// Unbuffered, so that a write the disk refuses fails at once with the system's reason.
class PageStore::File : public QTemporaryFile {
 public:
  // QTemporaryFile replaces the XXXXXX, and by default it deletes the file when destroyed.
  File() : QTemporaryFile(QDir(db::temporaryFolder()).filePath(QStringLiteral("kelbo-pages.XXXXXX"))) {}
  // no folder for temporary files: the pages stay in memory
  bool create() {
    // A false result makes append() keep every page of the run in memory.
    return !db::temporaryFolder().isEmpty() && QTemporaryFile::open(QIODevice::ReadWrite | QIODevice::Unbuffered);
  }
  // The system's reason for the last failed step, in the interface language.
  QString reason(int error) const { return error != 0 ? ui::systemErrorText(error) : errorString(); }
};

PageStore::PageStore() = default;
PageStore::~PageStore() = default;

// Dropping file_ deletes the temporary file; fileFailed_ is cleared, so the next run tries to make
// a file again.
void PageStore::clear() {
  index_.clear();
  pictures_.clear();
  recent_.clear();
  file_.reset();
  fileFailed_ = false;
  end_ = 0;
}

// Pictures are matched by cacheKey, so copies of one QImage match while an equal but separately
// built picture does not. Returns the index, or -1 once 32 are held and this one is new.
int PageStore::shared(const QImage& picture) {
  for (size_t i = 0; i < pictures_.size(); ++i)
    if (pictures_[i].cacheKey() == picture.cacheKey()) return int(i);
  if (pictures_.size() >= kSharedPictures) return -1;
  pictures_.push_back(picture);
  return int(pictures_.size() - 1);
}

// The page is copied only when one of its pictures is shared, and the copy has those images
// blanked. Each pair (command, picture index) lets page() restore them.
void PageStore::append(const Page& page) {
  Stored s;
  std::optional<Page> without;  // the page with its shared pictures taken out
  for (size_t i = 0; i < page.commands.size(); ++i) {
    const DrawCommand& c = page.commands[i];
    if (c.kind != DrawCommand::Image || c.image.isNull()) continue;
    const int at = shared(c.image);
    if (at < 0) continue;
    if (!without) without = page;
    without->commands[i].image = QImage();
    s.pictures.emplace_back(int(i), at);
  }
  QByteArray raw;
  {
    QDataStream out(&raw, QIODevice::WriteOnly);
    // A fixed stream version, so page() reads with the same format it wrote.
    out.setVersion(QDataStream::Qt_6_4);
    out << (without ? *without : page);
  }
  const QByteArray packed = qCompress(raw, 1);
  // The file is made on the first append. After one failure, the rest of the run stays in memory.
  if (!file_ && !fileFailed_) {
    file_ = std::make_unique<File>();
    if (!file_->create()) {
      file_.reset();
      fileFailed_ = true;
    }
  }
  if (file_) {
    // Pages lie end to end: packed sizes 1200 and 900 get offsets 0 and 1200, with end_ at 2100.
    s.offset = end_;
    s.size = packed.size();
    // errno is cleared first so that a stale value is not reported. When it stays 0, the file's
    // own errorString is the reason.
    errno = 0;
    if (!file_->seek(s.offset) || file_->write(packed) != packed.size()) {
      const int error = errno;
      // Thrown before the page is indexed, so count() does not include it.
      throw Error(cannotWritePages(file_->fileName(), file_->reason(error)));
    }
    end_ += s.size;
  } else {
    s.bytes = packed;
  }
  index_.push_back(std::move(s));
}

// Returns nullptr outside 0..count()-1. The stream must read cleanly, and every recorded command
// must still exist and be an Image; otherwise it throws "damaged pages".
std::shared_ptr<const Page> PageStore::page(int index) const {
  if (index < 0 || index >= count()) return nullptr;
  for (const auto& r : recent_)
    if (r.first == index) return r.second;
  const Stored& s = index_[size_t(index)];
  QByteArray packed = s.bytes;
  if (file_) {
    errno = 0;
    if (!file_->seek(s.offset) || (packed = file_->read(s.size)).size() != s.size) {
      const int error = errno;
      throw Error(cannotReadPages(file_->fileName(), file_->reason(error)));
    }
  }
  auto p = std::make_shared<Page>();
  QDataStream in(qUncompress(packed));
  in.setVersion(QDataStream::Qt_6_4);
  in >> *p;
  auto holdsPictures = [&] {
    for (const auto& [command, picture] : s.pictures)
      if (size_t(command) >= p->commands.size() || p->commands[size_t(command)].kind != DrawCommand::Image) return false;
    return true;
  };
  if (in.status() != QDataStream::Ok || !holdsPictures())
    throw Error(cannotReadPages(file_ ? file_->fileName() : QString(),
                                say("páginas danificadas", "páginas dañadas", "damaged pages")));
  for (const auto& [command, picture] : s.pictures) p->commands[size_t(command)].image = pictures_[size_t(picture)];
  // At most six pages are kept, and the oldest added goes first; a hit does not move a page up.
  if (recent_.size() >= 6) recent_.erase(recent_.begin());
  recent_.emplace_back(index, p);
  return p;
}

// The viewer numbers pages from 1, the store from 0.
std::shared_ptr<const Page> Viewer::page(int number) const { return store_.page(number - 1); }

Viewer::Viewer(QWidget* parent) : QWidget(parent) {
  background_ = palette().color(QPalette::Dark);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  thumbs_ = new QListView(this);
  thumbs_->setObjectName(QStringLiteral("thumbnails"));
  thumbModel_ = new ThumbnailModel(this);
  thumbs_->setModel(thumbModel_);
  thumbs_->setViewMode(QListView::ListMode);
  thumbs_->setFlow(QListView::TopToBottom);
  thumbs_->setIconSize(QSize(int(210 * kThumbPixelsPerMm) + 2, int(297 * kThumbPixelsPerMm) + 2));
  thumbs_->setUniformItemSizes(true);
  thumbs_->setFixedWidth(int(210 * kThumbPixelsPerMm) + 60);
  thumbs_->setFocusPolicy(Qt::NoFocus);
  thumbs_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  area_ = new PageArea(this);
  layout->addWidget(thumbs_);
  layout->addWidget(area_, 1);
  // A throw cannot cross Qt's event loop, so it is caught here.
  connect(thumbs_, &QListView::clicked, this, [this](const QModelIndex& i) {
    try {  // from Qt's event loop: a failure shows in the status text
      showPage(i.row() + 1);
    } catch (const std::exception& e) {
      setStatus(QString::fromUtf8(e.what()));
    }
  });
  updateStatus();
}

Viewer::~Viewer() = default;

// Drops the run and its pages without generating anything.
void Viewer::setReport(Report* report) {
  report_ = report;
  gen_.reset();
  store_.clear();
  current_ = 0;
  thumbModel_->sync();
  area_->relayout();
  updateStatus();
}

void Viewer::printToDevices() {
  if (!report_) return;
  gen_.reset();
  store_.clear();
  current_ = 0;
  thumbModel_->sync();
  setStatus(QStringLiteral("Gerando páginas..."));
  // When the Generator cannot be made, the status is put back before the error goes to the caller.
  try {
    gen_ = std::make_unique<Generator>(*report_);
  } catch (...) {
    updateStatus();
    throw;
  }
  ensurePage(1);
  showPage(1);
}

// Generates until the store holds page pages, the generator is done, or nextPage returns false.
// Example: with 3 pages stored, gotoPage(5) makes pages 4 and 5. A throw drops the generator, so
// complete() becomes true and the pages made stay. Returns whether that page exists.
bool Viewer::ensurePage(int page) {
  while (store_.count() < page && gen_ && !gen_->done()) {
    Page p;
    try {
      if (!gen_->nextPage(p)) break;
    } catch (...) {
      gen_.reset();  // a failed run produces nothing more
      thumbModel_->sync();
      updateStatus();
      throw;
    }
    store_.append(p);
  }
  // Releasing a finished generator is what makes complete() true.
  if (gen_ && gen_->done()) gen_.reset();
  thumbModel_->sync();
  return page >= 1 && page <= store_.count();
}

void Viewer::generateAll() { ensurePage(std::numeric_limits<int>::max()); }

bool Viewer::complete() const { return !gen_; }

// Out-of-range numbers clamp: 9 with 7 pages shows 7. The page opens at its top, and pageChange
// fires only for a different page.
void Viewer::showPage(int page) {
  if (store_.count() == 0) {
    current_ = 0;
    area_->relayout();
    updateStatus();
    return;
  }
  page = std::clamp(page, 1, store_.count());
  const bool changed = page != current_;
  current_ = page;
  area_->relayout();
  area_->verticalScrollBar()->setValue(0);
  thumbs_->setCurrentIndex(thumbModel_->index(page - 1));
  updateStatus();
  if (changed) emit pageChange();
}

void Viewer::firstPage() { gotoPage(1); }
void Viewer::priorPage() { gotoPage(current_ - 1); }
void Viewer::nextPage() { gotoPage(current_ + 1); }
// Generates everything first, so the last page is the report's real last page.
void Viewer::lastPage() {
  generateAll();
  showPage(store_.count());
}

void Viewer::gotoPage(int page) {
  if (page < 1) page = 1;
  ensurePage(page);
  showPage(page);
}

void Viewer::setZoomSetting(ZoomSetting z) {
  zoom_ = z;
  area_->relayout();
  updateStatus();
}

void Viewer::setZoomPercentage(int percent) {
  percent_ = std::clamp(percent, 1, 1000);
  zoom_ = ZoomSetting::Percentage;
  area_->relayout();
  updateStatus();
}

double Viewer::pixelsPerMm() const { return area_->ppm(); }

// The inverse of ppm(): 3.52 px/mm at 96 dpi gives 3.52*25.4/96*100, which rounds to 93.
int Viewer::zoomPercentage() const {
  return int(std::lround(area_->ppm() * 25.4 / area_->logicalDpiX() * 100.0));
}

void Viewer::setDeadSpace(int px) {
  deadSpace_ = std::max(0, px);
  area_->relayout();
}

void Viewer::setBackgroundColor(const QColor& c) {
  background_ = c;
  area_->invalidate();
}

void Viewer::setPageColor(const QColor& c) {
  pageColor_ = c;
  area_->invalidate();
}

void Viewer::setThumbnailsVisible(bool on) { thumbs_->setVisible(on); }
bool Viewer::thumbnailsVisible() const { return !thumbs_->isHidden(); }

QAbstractScrollArea* Viewer::scrollBox() const { return area_; }
QScrollBar* Viewer::verticalScrollBar() const { return area_->verticalScrollBar(); }
QScrollBar* Viewer::horizontalScrollBar() const { return area_->horizontalScrollBar(); }

// Returns a null image for a page that does not exist, and is at least 1x1 pixel otherwise.
// Reading the page back may throw report::Error.
QImage Viewer::pageImage(int page, double ppm) const {
  const auto stored = this->page(page);
  if (!stored) return {};
  const Page& p = *stored;
  QImage img(std::max(1, int(std::lround(p.widthMm * ppm))), std::max(1, int(std::lround(p.heightMm * ppm))),
             QImage::Format_RGB32);
  img.fill(pageColor_);
  QPainter painter(&img);
  renderPage(p, painter, QRectF(0, 0, img.width(), img.height()));
  return img;
}

// Generates the remaining pages first, one at a time, counting each in the progress window; it
// stops early if a page is not produced. The window is hidden before printPages opens the dialog.
bool Viewer::print() {
  if (!report_) return false;
  PrintProgress progress(window());
  if (gen_) {  // the pages not generated yet are made first, shown in the progress
    while (gen_ && !gen_->done()) {
      if (!ensurePage(store_.count() + 1)) break;
      progress.pageMade(store_.count());
    }
    progress.hide();
  }
  return report_->printPages(store_.count(), [this](int i) { return *store_.page(i); }, window(), &progress);
}

// statusChange fires only when the text actually changes.
void Viewer::setStatus(const QString& s) {
  if (s == status_) return;
  status_ = s;
  emit statusChange();
}

void Viewer::updateStatus() {
  if (store_.count() == 0) {
    setStatus(gen_ ? QStringLiteral("Gerando páginas...") : QString());
    return;
  }
  // While generation runs the total is unknown, so only the current page is shown.
  if (gen_) setStatus(QStringLiteral("Página %1").arg(current_));
  else setStatus(QStringLiteral("Página %1 de %2").arg(current_).arg(store_.count()));
}

// Closing this window does not quit the application (WA_QuitOnClose is false). A failure in
// printToDevices throws before the window is shown.
void showPreview(Report& report, QWidget* parent) {
  QDialog dlg(parent);
  dlg.setWindowTitle(report.documentName);
  dlg.setAttribute(Qt::WA_QuitOnClose, false);
  auto* layout = new QVBoxLayout(&dlg);
  auto* viewer = new Viewer(&dlg);
  layout->addWidget(viewer);
  dlg.resize(900, 700);
  viewer->setReport(&report);
  viewer->printToDevices();
  dlg.exec();
}

}  // namespace report
