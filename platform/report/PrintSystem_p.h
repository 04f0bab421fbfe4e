// A connection to the print system (CUPS) for one step of a print run: the destinations it
// knows, and a job sent as one Print-Job request. Its requests are bounded (PrintSystem::timeout)
// and name the interface language, so the print system's own reasons come in it.
//
//   report::PrintConnection c(&progress);                // throws Error: cannot be reached
//   const auto all = c.destinations();                   // throws Error: does not answer, ...
//   c.printJob(all[0], "Report", options, spool, "Office");
//
// A job is created only when its whole document has reached the print system: the last byte is
// held back until the print system has read the others, so a Cancel or a print system that stops
// answering leaves no job behind. Cancel ends a step with ui::Abort. Once the job is made, the
// outcome is told whole (JobSent): a Cancel that came too late to stop it, an answer that cannot
// be read.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

#include <cups/cups.h>

#include "platform/report/Report.h"

class QFileDevice;

namespace report {

// libcups, loaded at the first request rather than with the program: it brings some twenty
// libraries of its own (Kerberos, TLS, service discovery) that a process that never prints
// need not map and relocate. Loaded once and kept (it leaves handlers of its own in the
// process); throws Error when it cannot be loaded.
#define KELBO_CUPS_CALLS(X)                                                                                       \
  X(cupsAddOption) X(cupsDoRequest) X(cupsEncodeOptions2) X(cupsEncryption) X(cupsFreeDests) X(cupsFreeOptions) \
  X(cupsGetDests2) X(cupsLastError) X(cupsLastErrorString) X(cupsSendRequest) X(cupsServer) X(cupsUser)          \
  X(cupsWriteRequestData) X(httpAddrFamily) X(httpAddrFreeList) X(httpAddrGetList) X(httpAddrLength)             \
  X(httpAssembleURI) X(httpClose) X(httpConnect2) X(httpError) X(httpFlushWrite) X(httpGetFd) X(httpGetReady)    \
  X(httpGetStatus) X(httpGets) X(httpRead2) X(httpSetTimeout) X(httpStatus) X(httpUpdate) X(ippAddInteger)       \
  X(ippAddString) X(ippDelete) X(ippErrorString) X(ippFindAttribute) X(ippGetInteger) X(ippGetStatusCode)        \
  X(ippGetString) X(ippLength) X(ippNew) X(ippNewRequest) X(ippPort) X(ippReadIO) X(ippSetString)             \
  X(httpGetField) X(ippAddBoolean) X(ippAddStrings) X(ippFirstAttribute) X(ippNextAttribute) X(ippGetName)      \
  X(ippGetGroupTag)

struct CupsCalls {
#define KELBO_CUPS_MEMBER(name) decltype(&::name) name = nullptr;
  KELBO_CUPS_CALLS(KELBO_CUPS_MEMBER)
#undef KELBO_CUPS_MEMBER
};
const CupsCalls& cups();

class PrintProgress;
struct Destination;

// The job reached the print system and what became of it is told in the message, whole (not a
// failure to print): a late Cancel that could not stop it, an answer that could not be read.
class JobSent : public Error {
 public:
  using Error::Error;
};

// What kelbo_printers writes on its standard output: lines of a keyword, a space and a value,
// the value's bytes as they are but for a backslash and a newline (written \\ and \n):
//
//   kelbo-printers 1      the first line
//   server <name>         the print system asked (as soon as it is known)
//   queue <name>          each queue, in the print system's order: "queue" or "queue/instance"
//                         (the bytes libcups gives; read as UTF-8)
//   default <name>        the default among them, if any
//   problem <text>        why there is no list
//   end                   the last line: the answer is whole
namespace listing {
QByteArray head(const QByteArray& server);  // the first line, and the server's when not empty
// The rest, "end" included: the queues and their default, or why there are none.
QByteArray body(const std::vector<Destination>& destinations);
QByteArray body(const QString& problem);
// The answer read: nullopt when it is not of that form. A cut answer (no "end" yet) is read as
// far as it goes only with `whole` false.
struct Answer {
  QByteArray server;
  QStringList names;
  QString defaultName, problem;
  bool ended = false;
};
std::optional<Answer> read(const QByteArray& output, bool whole = true);
}  // namespace listing

// A destination as the print system lists it, options of an instance among its options.
struct Destination {
  QByteArray name, instance;
  std::vector<std::pair<QByteArray, QByteArray>> options;
  bool isDefault = false;
  QString label() const;  // "queue" or "queue/instance"
};

// Options of a job, freed with it.
struct JobOptions {
  int count = 0;
  cups_option_t* options = nullptr;
  JobOptions() = default;
  JobOptions(const JobOptions&) = delete;
  JobOptions& operator=(const JobOptions&) = delete;
  ~JobOptions() {
    if (options) cups().cupsFreeOptions(count, options);
  }
  void add(const char* name, const QByteArray& value) { count = cups().cupsAddOption(name, value.constData(), count, &options); }
};

class PrintConnection {
 public:
  explicit PrintConnection(PrintProgress* progress = nullptr);
  ~PrintConnection();
  PrintConnection(const PrintConnection&) = delete;
  PrintConnection& operator=(const PrintConnection&) = delete;

  std::vector<Destination> destinations();
  // Sends `document` (read from its start) as one job; `label` names the printer in the
  // progress. Returns the job's id.
  int printJob(const Destination& dest, const QString& title, const JobOptions& options, QFileDevice& document,
               const QString& label);

  // Whether to go on waiting (libcups' timeout callback): events processed, Cancel and the
  // time bound checked.
  // errno is as it was on entry.
  bool keepWaiting();

 private:
  void connect(double slice);
  ipp_t* answer();
  bool waitMore();
  bool lateNow();
  void arm(bool honourCancel = true);
  void answered();
  [[noreturn]] void fail(http_status_t status);
  http_status_t answerBeforeClosing();
  void sendHeldBack(QFileDevice& document, qint64 size);
  [[noreturn]] void cancelLate(const QByteArray& printer, int job, const QString& label);
  QString cancelJob(const QByteArray& printer, int job);
  int jobState(const QByteArray& printer, int job);
  [[noreturn]] void unreadable(const QByteArray& printer, const QString& title, const QString& label, qint64 since);

  http_t* http_ = nullptr;
  PrintProgress* progress_ = nullptr;
  QElapsedTimer since_;
  bool honourCancel_ = true;
  bool timedOut_ = false;
  bool cancelled_ = false;
  bool waitingShown_ = false;
  QString unreadable_;  // why the answer just read is no IPP answer (empty: it is, or none came)
};

}  // namespace report
