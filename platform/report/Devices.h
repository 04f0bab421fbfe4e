// Output devices: where generated pages go. Each takes pages one at a time and keeps none.
// A file device writes beside its final name and renames the file over it in finish(), when
// every write has succeeded (BesideFile): a link of that name is replaced, not written through,
// and a failure or a kill leaves the file that was there before (or none).
//
//   report::PdfDevice pdf("/tmp/statement.pdf", "Report");      // fonts embedded as subsets
//   report::printReport(report, pdf);                             // generate and stream
//
//   report::ArchiveDevice archive(path);   report::ArchiveReader in(path);  in.read(page) ...
#pragma once

#include "platform/report/BesideFile.h"
#include "platform/report/Page.h"

#include <QDataStream>
#include <QFile>
#include <QString>
#include <memory>

class QPainter;
class QPdfWriter;
class QPrinter;

namespace report {

class Report;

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
  std::unique_ptr<BesideFile> file_;  // outlives the writer and the painter that write into it
  std::unique_ptr<QPdfWriter> writer_;
  std::unique_ptr<QPainter> painter_;
  int pages_ = 0;
};

// A printer of the machine (QPrinter set up by the caller: name, copies).
class PrinterDevice : public PageDevice {
 public:
  explicit PrinterDevice(QPrinter& printer);
  ~PrinterDevice() override;
  void write(const Page& page) override;
  void finish() override;

 private:
  QPrinter& printer_;
  std::unique_ptr<QPainter> painter_;
  int pages_ = 0;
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

// Generates the report and sends its pages [fromPage, toPage] (0: no limit) to the device.
// Returns the number of pages generated.
int printReport(Report& report, PageDevice& device, int fromPage = 0, int toPage = 0);

}  // namespace report
