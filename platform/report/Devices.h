// Output devices: where generated pages go. Each takes pages one at a time and keeps none.
// A file device writes beside its final name and renames the file over it in finish(), when
// every write has succeeded (BesideFile): a link of that name is replaced, not written through,
// and a failure or a kill leaves the file that was there before (or none).
//
//   report::PdfDevice pdf("/tmp/statement.pdf", "Report");      // fonts embedded as subsets
//   report::printReport(report, pdf);                             // generate and stream
//
//   report::PrinterDevice printer("Office", "Report", 2, &progress);  // a print system (CUPS) queue
//   report::printReport(report, printer, 2, 3);                   // pages 2 and 3, two copies
//
//   report::ArchiveDevice archive(path);   report::ArchiveReader in(path);  in.read(page) ...
#pragma once

#include "platform/report/BesideFile.h"
#include "platform/report/Page.h"

#include <QDataStream>
#include <QFile>
#include <QString>
#include <memory>

class QIODevice;
class QPainter;
class QPdfWriter;

namespace report {

class Report;
class PrintProgress;
struct Destination;

// Pages drawn into a PDF document on a device, fonts embedded as subsets: the one PDF of the
// file and printer devices.
class PdfPages {
 public:
  PdfPages(QIODevice& out, const QString& title);
  ~PdfPages();
  bool write(const Page& page);  // false: the device took no new page
  bool end();                    // false: the document could not be completed
  int count() const { return pages_; }

 private:
  QIODevice& out_;
  QString title_;
  std::unique_ptr<QPdfWriter> writer_;
  std::unique_ptr<QPainter> painter_;
  int pages_ = 0;
};

class PageDevice {
 public:
  virtual ~PageDevice() = default;
  virtual void write(const Page& page) = 0;
  // Completes the output; a failure throws report::Error.
  virtual void finish() = 0;
};

class PdfDevice : public PageDevice {
 public:
  PdfDevice(const QString& fileName, const QString& title);
  ~PdfDevice() override;
  void write(const Page& page) override;
  void finish() override;

 private:
  QString fileName_, title_;
  std::unique_ptr<BesideFile> file_;  // outlives the pages that write into it
  std::unique_ptr<PdfPages> pdf_;
};

// A queue of the print system (CUPS). The pages go into a PDF document in the temporary folder;
// finish() submits it as one job (application/pdf, one Print-Job request, see PrintSystem_p.h)
// and waits for the print system's answer: a job it refuses, a send that fails, a print system
// that cannot be reached or does not answer are a report::Error with the reason, and no job is
// left behind. A job the queue holds (a stopped queue) is printed later by the print system: not
// a failure. With a progress, the sending shows in it and its Cancel ends with ui::Abort.
class PrinterDevice : public PageDevice {
 public:
  // printer: the queue's name ("queue" or "queue/instance"); empty: the print system's default.
  PrinterDevice(const QString& printer, const QString& title, int copies = 1, PrintProgress* progress = nullptr);
  ~PrinterDevice() override;
  void write(const Page& page) override;
  void finish() override;

  // Finds the queue now (finish() does it otherwise); throws report::Error when there is none:
  // no printer installed, a named one gone, a print system that cannot be reached.
  void locate();
  // The queue found, as "queue" or "queue/instance" (empty before locate()).
  QString destination() const;

 private:
  void submit();
  QString printer_, title_;
  int copies_;
  PrintProgress* progress_;
  std::unique_ptr<Destination> dest_;
  QString media_;
  bool landscape_ = false;
  std::unique_ptr<BesideFile> spool_;
  std::unique_ptr<PdfPages> pdf_;
};

// The archive file of generated pages: a header and the pages' drawing commands.
class ArchiveDevice : public PageDevice {
 public:
  explicit ArchiveDevice(const QString& fileName);
  void write(const Page& page) override;
  void finish() override;

 private:
  QString fileName_;
  BesideFile file_;
  QDataStream out_;
};

class ArchiveReader {
 public:
  explicit ArchiveReader(const QString& fileName);  // throws report::Error when it is no archive
  bool read(Page& page);                            // false at the end

 private:
  QFile file_;
  QDataStream in_;
};

// Generates the report and sends its pages [fromPage, toPage] (0: no limit) to the device, each
// page made shown in `progress` (whose Cancel ends the run with ui::Abort). Returns the number of
// pages generated.
int printReport(Report& report, PageDevice& device, int fromPage = 0, int toPage = 0, PrintProgress* progress = nullptr);

}  // namespace report
