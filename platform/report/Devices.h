// Output devices: where generated pages go. Each takes pages one at a time and keeps none.
// A file device writes beside its final name and renames the file into place in finish(), when
// every write has succeeded: a failure or a kill leaves the file that was there before (or none).
//
//   report::PdfDevice pdf("/tmp/statement.pdf", "Report");      // fonts embedded as subsets
//   report::printReport(report, pdf);                             // generate and stream
//
//   report::ArchiveDevice archive(path);   report::ArchiveReader in(path);  in.read(page) ...
#pragma once

#include "platform/report/Page.h"

#include <QDataStream>
#include <QFile>
#include <QString>
#include <QTemporaryFile>
#include <memory>

class QPainter;
class QPdfWriter;
class QPrinter;

namespace report {

class Report;

// A file written beside its final name: a temporary file in the same folder, which the device
// renames over the name when it is whole, so that the name is replaced (a symbolic link too,
// never written through). It keeps the system's error of a write that the disk took only in
// part, which Qt leaves without a text of its own.
class BesideFile : public QTemporaryFile {
 public:
  explicit BesideFile(const QString& fileName);
  bool create();
  // Why the last step failed: the system's error of a failed write or open, else `error`
  // (an errno taken right after the step), else Qt's text.
  QString reason(int error = 0) const;

 protected:
  qint64 writeData(const char* data, qint64 len) override;

 private:
  int writeError_ = 0;
  int openError_ = 0;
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
