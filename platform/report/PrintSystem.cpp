#include "platform/report/PrintSystem.h"

#include "platform/report/PrintProgress.h"
#include "platform/report/PrintSystem_p.h"
#include "platform/report/Report.h"
#include "platform/report/Say_p.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Language.h"

#include <QCoreApplication>
#include <QFileDevice>
#include <QThread>

#include <cerrno>
#include <charconv>
#include <string_view>

#include <memory>
#include <utility>

#include <dlfcn.h>
#include <linux/sockios.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace report {

namespace {

int g_timeoutMs = 20000;
constexpr double kWaitSliceSeconds = 0.05;  // events are processed at least this often
constexpr int kShowWaitingMs = 500;         // a longer wait is shown in the progress window

QString server() { return QString::fromUtf8(cups().cupsServer()); }

QString cannotReach(int error) {
  return say("O sistema de impressão (%1) não pode ser acessado: %2",
             "No se puede acceder al sistema de impresión (%1): %2", "The print system (%1) cannot be reached: %2")
      .arg(server(), ui::systemErrorText(error));
}

QString connectionFailed(int error) {
  return say("A conexão com o sistema de impressão (%1) falhou: %2",
             "La conexión con el sistema de impresión (%1) falló: %2",
             "The connection to the print system (%1) failed: %2")
      .arg(server(), ui::systemErrorText(error));
}

QString notAnswering() {
  return say("O sistema de impressão (%1) não responde.", "El sistema de impresión (%1) no responde.",
             "The print system (%1) does not answer.")
      .arg(server());
}

// The HTTP answers a print system gives instead of an IPP one, in the interface language.
struct HttpText {
  http_status_t status;
  const char *pt, *es, *en;
};
constexpr HttpText kHttpTexts[] = {
    {HTTP_STATUS_BAD_REQUEST, "pedido inválido", "solicitud no válida", "bad request"},
    {HTTP_STATUS_UNAUTHORIZED, "autenticação exigida", "autenticación requerida", "authentication required"},
    {HTTP_STATUS_FORBIDDEN, "acesso negado", "acceso denegado", "access denied"},
    {HTTP_STATUS_NOT_FOUND, "não encontrado", "no encontrado", "not found"},
    {HTTP_STATUS_REQUEST_TOO_LARGE, "o documento excede o tamanho que o sistema de impressão aceita",
     "el documento excede el tamaño que acepta el sistema de impresión",
     "the document is larger than the print system accepts"},
    {HTTP_STATUS_UPGRADE_REQUIRED, "conexão criptografada exigida", "se requiere una conexión cifrada",
     "an encrypted connection is required"},
    {HTTP_STATUS_SERVER_ERROR, "erro interno do sistema de impressão", "error interno del sistema de impresión",
     "internal error of the print system"},
    {HTTP_STATUS_SERVICE_UNAVAILABLE, "serviço indisponível", "servicio no disponible", "service unavailable"},
};

QString httpText(http_status_t status) {
  for (const HttpText& t : kHttpTexts)
    if (t.status == status) return say(t.pt, t.es, t.en) + QStringLiteral(" (HTTP %1)").arg(int(status));
  return QString::fromUtf8(cups().httpStatus(status)) + QStringLiteral(" (HTTP %1)").arg(int(status));
}

const char* naturalLanguage() {
  switch (language()) {
    case lang::Spanish: return "es";
    case lang::English: return "en";
    default: return "pt-br";
  }
}

struct IppFree {
  void operator()(ipp_t* ipp) const { cups().ippDelete(ipp); }
};
using Ipp = std::unique_ptr<ipp_t, IppFree>;

// A request that asks for the print system's messages in the interface language.
Ipp newRequest(ipp_op_t op) {
  Ipp request(cups().ippNewRequest(op));
  ipp_attribute_t* language = cups().ippFindAttribute(request.get(), "attributes-natural-language", IPP_TAG_LANGUAGE);
  if (language) cups().ippSetString(request.get(), &language, 0, naturalLanguage());
  cups().ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cups().cupsUser());
  return request;
}

void addPrinterUri(ipp_t* request, const QByteArray& printer) {
  char uri[HTTP_MAX_URI];
  const QByteArray resource = "/printers/" + printer;
  cups().httpAssembleURI(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", cups().ippPort(),
                         resource.constData());
  cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
}

// Why no connection can be made to the server: libcups leaves no reliable errno (it closes its
// sockets on the way out), so one plain connect to each of its addresses says it.
int whyUnreachable() {
  const QByteArray port = QByteArray::number(cups().ippPort());
  http_addrlist_t* list = cups().httpAddrGetList(cups().cupsServer(), AF_UNSPEC, port.constData());
  if (!list) return EHOSTUNREACH;
  int error = ECONNREFUSED;
  for (http_addrlist_t* a = list; a; a = a->next) {
    const int fd = ::socket(cups().httpAddrFamily(&a->addr), SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
      error = errno;
      continue;
    }
    const timeval bound{std::max(1, g_timeoutMs / 1000), 0};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &bound, sizeof bound);
    const bool connected = ::connect(fd, &a->addr.addr, socklen_t(cups().httpAddrLength(&a->addr))) == 0;
    error = connected ? 0 : errno;
    ::close(fd);
    if (error != 0) break;  // the first address's reason
  }
  cups().httpAddrFreeList(list);
  return error != 0 ? error : ECONNRESET;  // it accepts now: it went away in between
}

int onTimeout(http_t*, void* connection) { return static_cast<PrintConnection*>(connection)->keepWaiting() ? 1 : 0; }

// More of an answer's body, as much as asked unless it ends first: every wait for it goes through
// the connection's timeout callback (libcups' own reading of an answer waits a single slice,
// without asking, for a body that has not come with the head).
ssize_t readBody(void* http, ipp_uchar_t* buffer, size_t length) {
  size_t got = 0;
  while (got < length) {
    const ssize_t n = cups().httpRead2(static_cast<http_t*>(http), reinterpret_cast<char*>(buffer) + got, length - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += size_t(n);
  }
  return got == 0 && length > 0 ? -1 : ssize_t(got);
}

struct DestsFree {
  int count;
  cups_dest_t* dests;
  ~DestsFree() { cups().cupsFreeDests(count, dests); }
};

}  // namespace

const CupsCalls& cups() {
  struct Loaded {
    CupsCalls calls;
    QString problem;
  };
  // Never closed: libcups leaves handlers of its own in the process (its per-thread data, those
  // of the libraries it loads), so it stays when the module that loaded it is unloaded.
  static const Loaded loaded = [] {
    Loaded l;
    void* library = ::dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!library) {
      l.problem = QString::fromLocal8Bit(::dlerror());
      return l;
    }
#define KELBO_CUPS_RESOLVE(name)                                                     \
  l.calls.name = reinterpret_cast<decltype(&::name)>(::dlsym(library, #name)); \
  if (!l.calls.name && l.problem.isEmpty()) l.problem = QStringLiteral(#name);
    KELBO_CUPS_CALLS(KELBO_CUPS_RESOLVE)
#undef KELBO_CUPS_RESOLVE
    return l;
  }();
  if (!loaded.problem.isEmpty())
    throw Error(say("O sistema de impressão não pode ser usado: %1", "No se puede usar el sistema de impresión: %1",
                    "The print system cannot be used: %1")
                    .arg(loaded.problem));
  return loaded.calls;
}

void PrintSystem::setTimeout(int msec) { g_timeoutMs = std::max(1, msec); }
int PrintSystem::timeout() { return g_timeoutMs; }

Printers PrintSystem::printers(PrintProgress* progress) {
  Printers p;
  try {
    PrintConnection connection(progress);
    for (const Destination& d : connection.destinations()) {
      p.names << d.label();
      if (d.isDefault) p.defaultName = d.label();
    }
  } catch (const Error& e) {
    p.problem = QString::fromUtf8(e.what());
  }
  return p;
}

QString Destination::label() const {
  const QString queue = QString::fromUtf8(name);
  return instance.isEmpty() ? queue : queue + u'/' + QString::fromUtf8(instance);
}

PrintConnection::PrintConnection(PrintProgress* progress) : progress_(progress) {
  connect(kWaitSliceSeconds);
  since_.start();  // until a step arms it
}

// A new connection whose waits hand over to keepWaiting every `slice` seconds.
void PrintConnection::connect(double slice) {
  if (http_) cups().httpClose(std::exchange(http_, nullptr));
  http_ = cups().httpConnect2(cups().cupsServer(), cups().ippPort(), nullptr, AF_UNSPEC, cups().cupsEncryption(), 1, g_timeoutMs, nullptr);
  if (!http_) throw Error(cannotReach(whyUnreachable()));
  cups().httpSetTimeout(http_, slice, onTimeout, this);
}

PrintConnection::~PrintConnection() {
  if (http_) cups().httpClose(http_);  // a request cut short here is no request: the print system drops it
}

void PrintConnection::arm(bool honourCancel) {
  honourCancel_ = honourCancel;
  timedOut_ = false;
  since_.start();
}

void PrintConnection::answered() {
  if (waitingShown_ && progress_) progress_->waiting(false);
  waitingShown_ = false;
}

bool PrintConnection::keepWaiting() {
  // libcups reads errno right after asking (its send or read just failed with EAGAIN): what the
  // events processed here leave in errno (a path looked up, a font found) is not the connection's.
  const int error = errno;
  const bool keep = waitMore();
  errno = error;
  return keep;
}

bool PrintConnection::waitMore() {
  if (timedOut_ || (cancelled_ && honourCancel_)) return false;
  if (progress_) {
    if (since_.elapsed() >= kShowWaitingMs) {
      progress_->waiting(true);
      waitingShown_ = true;
    }
    if (!progress_->poll(true)) cancelled_ = true;
  } else {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }
  if (cancelled_ && honourCancel_) return false;
  if (lateNow()) return false;
  return true;
}

// Whether the step has run out of its time: also when libcups gave up in a wait of its own.
bool PrintConnection::lateNow() {
  if (!timedOut_ && since_.elapsed() >= g_timeoutMs) timedOut_ = true;
  return timedOut_;
}

// Why the step that just failed failed: Cancel, no answer in time, the print system's HTTP
// answer, the connection's own failure, else what libcups recorded for it.
void PrintConnection::fail(http_status_t status) {
  answered();
  if (cancelled_ && honourCancel_) ui::abort();
  if (timedOut_) throw Error(notAnswering());
  const bool late = lateNow();  // before answerBeforeClosing() arms anew
  if (status >= HTTP_STATUS_MULTIPLE_CHOICES) throw Error(httpText(status));
  if (const http_status_t answer = answerBeforeClosing(); answer >= HTTP_STATUS_MULTIPLE_CHOICES)
    throw Error(httpText(answer));
  if (late) throw Error(notAnswering());  // no answer in time, whatever errno libcups kept
  if (const int e = cups().httpError(http_); e != 0) throw Error(connectionFailed(e));
  throw Error(QString::fromUtf8(cups().cupsLastErrorString()));
}

// A print system that refuses a request while it comes (too large) answers and closes: the send
// then fails, and its answer is still there to read, in libcups' buffer or on the socket.
http_status_t PrintConnection::answerBeforeClosing() {
  if (cups().httpGetReady(http_) == 0) {
    char peek = 0;
    if (::recv(cups().httpGetFd(http_), &peek, 1, MSG_PEEK | MSG_DONTWAIT) != 1) return HTTP_STATUS_NONE;
  }
  arm(false);
  char line[256];
  for (int i = 0; i < 16 && cups().httpGets(line, sizeof line, http_); ++i) {
    const std::string_view text(line);
    if (!text.starts_with("HTTP/")) continue;
    const size_t space = text.find(' ');
    int code = 0;
    if (space == std::string_view::npos ||
        std::from_chars(text.data() + space + 1, text.data() + text.size(), code).ec != std::errc())
      continue;
    if (code >= HTTP_STATUS_MULTIPLE_CHOICES) return http_status_t(code);
  }
  return HTTP_STATUS_NONE;
}

std::vector<Destination> PrintConnection::destinations() {
  arm();
  cups_dest_t* dests = nullptr;
  int n = cups().cupsGetDests2(http_, &dests);
  // libcups reads the listing's answers itself, and waits a single slice (without asking
  // keepWaiting) for a body that has not come with its head: a print system slow between the two
  // (on a busy machine) leaves the listing, or its default, cut short (EINVAL). The listing only
  // reads, so it is asked again on a new connection with a longer slice, within the step's bound.
  for (double slice = kWaitSliceSeconds * 10; cups().httpError(http_) == EINVAL && slice <= 5 && !timedOut_ &&
                                              !cancelled_ && !lateNow();
       slice *= 10) {
    cups().cupsFreeDests(n, dests);
    dests = nullptr;
    connect(std::min(slice, std::max(0.001, (g_timeoutMs - since_.elapsed()) / 1000.0)));
    n = cups().cupsGetDests2(http_, &dests);
  }
  const DestsFree release{n, dests};
  answered();
  if (cancelled_) ui::abort();
  if (timedOut_) throw Error(notAnswering());
  const ipp_status_t status = cups().cupsLastError();
  // No queue is an answer too (not found); any other failure leaves the list unknown.
  if (n == 0 && status > IPP_STATUS_OK_EVENTS_COMPLETE && status != IPP_STATUS_ERROR_NOT_FOUND) {
    if (lateNow()) throw Error(notAnswering());
    if (const int e = cups().httpError(http_); e != 0) throw Error(connectionFailed(e));
    throw Error(QString::fromUtf8(cups().cupsLastErrorString()));
  }
  std::vector<Destination> out;
  for (int i = 0; i < n; ++i) {
    Destination d;
    d.name = dests[i].name;
    if (dests[i].instance) d.instance = dests[i].instance;
    d.isDefault = dests[i].is_default != 0;
    for (int o = 0; o < dests[i].num_options; ++o)
      d.options.emplace_back(dests[i].options[o].name, dests[i].options[o].value);
    out.push_back(std::move(d));
  }
  return out;
}

int PrintConnection::printJob(const Destination& dest, const QString& title, const JobOptions& options,
                              QFileDevice& document, const QString& label) {
  Ipp request = newRequest(IPP_OP_PRINT_JOB);
  addPrinterUri(request.get(), dest.name);
  cups().ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, title.toUtf8().constData());
  cups().cupsEncodeOptions2(request.get(), options.count, options.options, IPP_TAG_OPERATION);
  cups().cupsEncodeOptions2(request.get(), options.count, options.options, IPP_TAG_JOB);
  const QByteArray resource = "/printers/" + dest.name;
  const qint64 size = document.size();
  auto cannotRead = [&document] {
    return Error(document.fileName() + QStringLiteral(": ") + document.errorString());
  };
  if (size < 1 || !document.seek(0)) throw cannotRead();

  arm();
  const http_status_t started = cups().cupsSendRequest(http_, request.get(), resource.constData(), cups().ippLength(request.get()) + size_t(size));
  if (started != HTTP_STATUS_CONTINUE) fail(started);
  answered();
  std::vector<char> buffer(64 * 1024);
  qint64 sent = 0;
  while (sent < size - 1) {
    const qint64 n = document.read(buffer.data(), std::min<qint64>(qint64(buffer.size()), size - 1 - sent));
    if (n <= 0) throw cannotRead();
    arm();
    if (const http_status_t s = cups().cupsWriteRequestData(http_, buffer.data(), size_t(n)); s != HTTP_STATUS_CONTINUE) fail(s);
    answered();
    sent += n;
    if (progress_) progress_->sending(label, sent, size);
  }
  sendHeldBack(document, size);

  // The whole request is there: its answer is awaited also after a Cancel, to cancel the job.
  arm(false);
  Ipp response(answer());
  if (!response) fail(cups().httpGetStatus(http_));
  answered();
  if (cups().ippGetStatusCode(response.get()) >= IPP_STATUS_ERROR_BAD_REQUEST) {
    ipp_attribute_t* message = cups().ippFindAttribute(response.get(), "status-message", IPP_TAG_TEXT);
    throw Error(QString::fromUtf8(message ? cups().ippGetString(message, 0, nullptr) : cups().ippErrorString(cups().ippGetStatusCode(response.get()))));
  }
  const int job = cups().ippGetInteger(cups().ippFindAttribute(response.get(), "job-id", IPP_TAG_INTEGER), 0);
  if (cancelled_) {
    cancelJob(dest.name, job);
    ui::abort();
  }
  return job;
}

// The answer to the request sent, read whole (null: it failed, httpGetStatus says how); every
// wait for more of it goes through keepWaiting, within the step's bound.
ipp_t* PrintConnection::answer() {
  http_status_t status;
  do status = cups().httpUpdate(http_);
  while (status == HTTP_STATUS_CONTINUE);
  if (status != HTTP_STATUS_OK) return nullptr;
  Ipp response(cups().ippNew());
  if (cups().ippReadIO(http_, readBody, 1, nullptr, response.get()) != IPP_STATE_DATA) return nullptr;
  return response.release();
}

// The document's last byte goes only once the print system has read all the others (the
// connection's send queue is empty): until then, closing the connection leaves no job.
void PrintConnection::sendHeldBack(QFileDevice& document, qint64 size) {
  arm();
  if (cups().httpFlushWrite(http_) < 0) fail(HTTP_STATUS_ERROR);
  for (;;) {
    int queued = 0;
    if (::ioctl(cups().httpGetFd(http_), SIOCOUTQ, &queued) != 0 || queued <= 0) break;
    if (!keepWaiting()) fail(HTTP_STATUS_ERROR);
    QThread::msleep(10);
  }
  answered();
  char last = 0;
  if (!document.seek(size - 1) || document.read(&last, 1) != 1)
    throw Error(document.fileName() + QStringLiteral(": ") + document.errorString());
  arm();
  if (const http_status_t s = cups().cupsWriteRequestData(http_, &last, 1); s != HTTP_STATUS_CONTINUE) fail(s);
}

void PrintConnection::cancelJob(const QByteArray& printer, int job) {
  if (job <= 0) return;
  Ipp request = newRequest(IPP_OP_CANCEL_JOB);
  addPrinterUri(request.get(), printer);
  cups().ippAddInteger(request.get(), IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", job);
  arm(false);
  cups().ippDelete(cups().cupsDoRequest(http_, request.release(), "/jobs/"));
}

}  // namespace report
