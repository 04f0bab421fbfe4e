// The report viewer: one page at a time on a background with dead space around it, zoom,
// page thumbnails beside the page, navigation and status texts.
//
//   report::Viewer v;  v.setReport(&report);
//   v.printToDevices();           // the producer generates: page 1 is shown at once, later
//                                 // pages are generated when navigation reaches them
//   v.nextPage(); v.gotoPage(5); v.lastPage();
//   v.setZoomSetting(report::ZoomSetting::WholePage);  v.setZoomPercentage(150);
//   v.verticalScrollBar()->setValue(v.verticalScrollBar()->maximum());   // page bottom
//   connect(&v, &report::Viewer::pageChange, ...); connect(&v, &report::Viewer::statusChange, ...);
//   v.print();                    // the report's print dialog, for the pages shown
//
// Navigation that has to generate pages throws report::Error (or the handler's failure) to the
// caller; the pages generated until then stay.
#pragma once

#include "platform/report/Page.h"

#include <QColor>
#include <QWidget>
#include <memory>
#include <vector>

class QAbstractScrollArea;
class QTemporaryFile;
class QListView;
class QScrollBar;

namespace report {

class Generator;
class Report;
class PageArea;
class ThumbnailModel;

enum class ZoomSetting { PageWidth, WholePage, Percentage };

// The pages a viewer has generated, kept compressed in a temporary file (in memory when no
// file can be made), with the few pages shown last at hand. A page the file cannot take or give
// back is a report::Error that names the file and the system's reason. A picture that pages share
// (a logo in the page header) is kept once, in memory, and every page gives back that same
// picture: a PDF made of the pages embeds it once, as one made while generating does.
class PageStore {
 public:
  PageStore();
  ~PageStore();
  void clear();
  void append(const Page& page);
  int count() const { return int(index_.size()); }
  std::shared_ptr<const Page> page(int index) const;  // from 0

 private:
  struct Stored {
    qint64 offset = 0, size = 0;
    QByteArray bytes;  // when there is no file
    std::vector<std::pair<int, int>> pictures;  // command, index in pictures_: drawn without it
  };
  int shared(const QImage& picture);
  class File;
  std::unique_ptr<File> file_;
  bool fileFailed_ = false;
  qint64 end_ = 0;
  std::vector<Stored> index_;
  std::vector<QImage> pictures_;  // shared by the pages, each once
  mutable std::vector<std::pair<int, std::shared_ptr<const Page>>> recent_;
};

class Viewer : public QWidget {
  Q_OBJECT
 public:
  explicit Viewer(QWidget* parent = nullptr);
  ~Viewer() override;

  void setReport(Report* report);
  Report* report() const { return report_; }

  // The producer: runs the report anew into this viewer and shows page 1.
  void printToDevices();
  // Generates the remaining pages.
  void generateAll();
  bool complete() const;

  int absolutePageNo() const { return current_; }
  int pageCount() const { return store_.count(); }  // generated so far
  std::shared_ptr<const Page> page(int number) const;  // nullptr outside the pages generated

  void firstPage();
  void priorPage();
  void nextPage();
  void lastPage();
  // Pages outside the report show the nearest page that exists.
  void gotoPage(int page);

  void setZoomSetting(ZoomSetting z);
  ZoomSetting zoomSetting() const { return zoom_; }
  void setZoomPercentage(int percent);  // chooses ZoomSetting::Percentage
  int zoomPercentage() const;           // in effect now
  double pixelsPerMm() const;           // in effect now

  int deadSpace() const { return deadSpace_; }
  void setDeadSpace(int px);
  void setBackgroundColor(const QColor& c);
  void setPageColor(const QColor& c);
  void setThumbnailsVisible(bool on);
  bool thumbnailsVisible() const;

  QAbstractScrollArea* scrollBox() const;
  QScrollBar* verticalScrollBar() const;
  QScrollBar* horizontalScrollBar() const;
  QListView* thumbnails() const { return thumbs_; }

  QString status() const { return status_; }

  // The report's print dialog and the chosen device, for the generated pages (all generated
  // first, shown in the run's progress window). Returns false when the dialog was cancelled;
  // Cancel in the progress window ends with ui::Abort.
  bool print();

  // The page shown, rendered at the current zoom (for checks and thumbnails).
  QImage pageImage(int page, double pixelsPerMm) const;

 signals:
  void pageChange();
  void statusChange();

 private:
  friend class PageArea;
  bool ensurePage(int page);
  void showPage(int page);
  void setStatus(const QString& s);
  void updateStatus();
  void layoutPage();

  Report* report_ = nullptr;
  std::unique_ptr<Generator> gen_;
  PageStore store_;
  int current_ = 0;
  ZoomSetting zoom_ = ZoomSetting::PageWidth;
  int percent_ = 100;
  int deadSpace_ = 30;
  QColor background_;
  QColor pageColor_ = Qt::white;
  QString status_;
  PageArea* area_ = nullptr;
  QListView* thumbs_ = nullptr;
  ThumbnailModel* thumbModel_ = nullptr;
};

// A modal window with a viewer on the report (the report's own "Screen" device).
void showPreview(Report& report, QWidget* parent);

}  // namespace report
