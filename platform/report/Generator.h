// Page generation: turns a report and its pipeline's rows into pages, one at a time.
//
//   report::Generator gen(report);      // runs the report's before-print handler, goes to row 1
//   report::Page page;
//   while (gen.nextPage(page)) device.write(page);   // pages stream: none is held afterwards
//
// Generation pulls only as many rows as the next page needs, so a viewer can show page 1
// before the rest exist and a file device never holds more than one page.
#pragma once

#include "platform/report/Page.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <vector>

class QThread;

namespace report {

class Report;

class Generator {
 public:
  explicit Generator(Report& report);
  ~Generator();
  Generator(const Generator&) = delete;
  Generator& operator=(const Generator&) = delete;

  // The next page into `page`; false when the report is complete.
  bool nextPage(Page& page);
  bool done() const;
  int pagesProduced() const;

 private:
  struct State;
  std::unique_ptr<State> d_;
};

// A generator run on a thread of its own a few pages ahead of the device that writes them: the
// rows are read and the pages made while the pages before are drawn and compressed.
//
//   report::PagesAhead pages(report, report.pagesAhead);  // the report's before-print handler runs here
//   report::Page page;
//   while (pages.next(page)) device.write(page);
//
// The generation's failure comes out of next() on the caller's thread. Destroyed early (a
// cancel), it stops the generation and waits for it. Nothing else may use the report, its
// pipeline or its query while the pages are being made. Not ahead (or where the system gives no
// thread), the pages are made on the caller's thread as next() asks for them.
class PagesAhead {
 public:
  PagesAhead(Report& report, bool ahead);
  ~PagesAhead();
  PagesAhead(const PagesAhead&) = delete;
  PagesAhead& operator=(const PagesAhead&) = delete;

  bool next(Page& page);
  int pagesProduced() const;

 private:
  void run();

  static constexpr size_t kAhead = 1;
  Generator gen_;
  std::mutex m_;
  std::condition_variable cv_;
  std::deque<Page> ready_;
  std::vector<std::vector<DrawCommand>> emptied_;  // the lists of pages written, for the next ones
  bool done_ = false, stop_ = false, threaded_ = false;
  std::exception_ptr error_;
  std::unique_ptr<QThread> thread_;
};

}  // namespace report
