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

#include <deque>
#include <memory>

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

}  // namespace report
