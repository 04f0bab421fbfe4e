#include "platform/report/PrintSystem.h"

#include "platform/report/PrintProgress.h"
#include "platform/report/PrintSystem_p.h"
#include "platform/report/Report.h"
#include "platform/report/Say_p.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Language.h"
#include "platform/ui/ModuleFolder.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileDevice>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <cerrno>
#include <charconv>
#include <string_view>

#include <memory>
#include <utility>

#include <dlfcn.h>
#include <linux/sockios.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace report {

namespace {

int g_timeoutMs = 20000;
constexpr double kWaitSliceSeconds = 0.05;  // events are processed at least this often
constexpr int kShowWaitingMs = 500;         // a longer wait is shown in the progress window

QString server() { return QString::fromUtf8(cups().cupsServer()); }

// One turn of a wait on the print system: events processed and, past kShowWaitingMs from
// `since`, the progress window saying that it waits (`shown` set). False when the user cancelled.
bool waitTurn(PrintProgress* progress, const QElapsedTimer& since, bool& shown) {
  if (!progress) {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return true;
  }
  if (since.elapsed() >= kShowWaitingMs) {
    progress->waiting(true);
    shown = true;
  }
  return progress->poll(true);
}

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

// `name` empty: the print system's name is not known (its listing program did not say it).
QString notAnswering(const QString& name) {
  if (name.isEmpty())
    return say("O sistema de impressão não responde.", "El sistema de impresión no responde.",
               "The print system does not answer.");
  return say("O sistema de impressão (%1) não responde.", "El sistema de impresión (%1) no responde.",
             "The print system (%1) does not answer.")
      .arg(name);
}

QString notAnswering() { return notAnswering(server()); }

QString cannotUse(const QString& reason) {
  return say("O sistema de impressão não pode ser usado: %1", "No se puede usar el sistema de impresión: %1",
             "The print system cannot be used: %1")
      .arg(reason);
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
  return say("resposta inesperada do sistema de impressão: %1", "respuesta inesperada del sistema de impresión: %1",
             "unexpected answer of the print system: %1")
             .arg(QString::fromUtf8(cups().httpStatus(status))) +
         QStringLiteral(" (HTTP %1)").arg(int(status));
}

// A reason in the words libcups (or the print system) gave, after a sentence of the module's own:
// libcups has its texts in English only.
QString givenReason(const QString& sentence, const char* reason) {
  if (!reason || !*reason) return sentence;
  return sentence + say(" Motivo informado: %1", " Motivo indicado: %1", " Reason given: %1").arg(QString::fromUtf8(reason));
}

QString requestFailed() {
  return givenReason(say("O pedido ao sistema de impressão (%1) falhou.", "La solicitud al sistema de impresión (%1) falló.",
                         "The request to the print system (%1) failed.")
                         .arg(server()),
                     cups().cupsLastErrorString());
}

// Why the print system refused a request, from its answer: its own message (asked in the
// interface language), else the status's name.
QString refusal(ipp_t* response) {
  ipp_attribute_t* message = cups().ippFindAttribute(response, "status-message", IPP_TAG_TEXT);
  const char* reason = message ? cups().ippGetString(message, 0, nullptr) : nullptr;
  return givenReason(say("O sistema de impressão recusou o pedido.", "El sistema de impresión rechazó la solicitud.",
                         "The print system refused the request."),
                     reason && *reason ? reason : cups().ippErrorString(cups().ippGetStatusCode(response)));
}

QString jobStateText(int state) {
  switch (state) {
    case IPP_JSTATE_PENDING: return say("pendente", "pendiente", "pending");
    case IPP_JSTATE_HELD: return say("retido", "retenido", "held");
    case IPP_JSTATE_PROCESSING: return say("em impressão", "en impresión", "printing");
    case IPP_JSTATE_STOPPED: return say("parado", "detenido", "stopped");
    case IPP_JSTATE_CANCELED: return say("cancelado", "cancelado", "cancelled");
    case IPP_JSTATE_ABORTED: return say("abortado", "abortado", "aborted");
    case IPP_JSTATE_COMPLETED: return say("concluído", "completado", "completed");
    default: return QString::number(state);
  }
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
  if (!loaded.problem.isEmpty()) throw Error(cannotUse(loaded.problem));
  return loaded.calls;
}

void PrintSystem::setTimeout(int msec) { g_timeoutMs = std::max(1, msec); }
int PrintSystem::timeout() { return g_timeoutMs; }

namespace {

// The queues as this process's libcups lists them.
Printers listPrintersHere(PrintProgress* progress) {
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

}  // namespace

namespace listing {

namespace {

constexpr char kFirstLine[] = "kelbo-printers 1";

void addLine(QByteArray& out, const char* keyword, const QByteArray& value) {
  out += keyword;
  out += ' ';
  for (const char c : value) {
    if (c == '\\') out += "\\\\";
    else if (c == '\n') out += "\\n";
    else out += c;
  }
  out += '\n';
}

// A value as written (escaped): nullopt for a backslash that escapes nothing known.
std::optional<QByteArray> unescaped(QByteArrayView value) {
  QByteArray out;
  out.reserve(value.size());
  for (qsizetype i = 0; i < value.size(); ++i) {
    if (value[i] != '\\') {
      out += value[i];
      continue;
    }
    if (++i == value.size()) return std::nullopt;
    if (value[i] == '\\') out += '\\';
    else if (value[i] == 'n') out += '\n';
    else return std::nullopt;
  }
  return out;
}

}  // namespace

QByteArray head(const QByteArray& server) {
  QByteArray out = QByteArray(kFirstLine) + '\n';
  if (!server.isEmpty()) addLine(out, "server", server);
  return out;
}

QByteArray body(const std::vector<Destination>& destinations) {
  QByteArray out, defaultName;
  for (const Destination& d : destinations) {
    const QByteArray label = d.label().toUtf8();
    addLine(out, "queue", label);
    if (d.isDefault) defaultName = label;
  }
  if (!defaultName.isEmpty()) addLine(out, "default", defaultName);
  return out + "end\n";
}

QByteArray body(const QString& problem) {
  QByteArray out;
  addLine(out, "problem", problem.toUtf8());
  return out + "end\n";
}

std::optional<Answer> read(const QByteArray& output, bool whole) {
  Answer a;
  QByteArrayView rest(output);
  bool first = true, hasDefault = false, hasProblem = false;
  while (!rest.isEmpty()) {
    const qsizetype end = rest.indexOf('\n');
    if (end < 0) {
      if (whole) return std::nullopt;  // a line cut short
      break;
    }
    const QByteArrayView line = rest.first(end);
    rest = rest.sliced(end + 1);
    if (a.ended) return std::nullopt;  // nothing after the end
    if (first) {
      if (line != kFirstLine) return std::nullopt;
      first = false;
      continue;
    }
    if (line == "end") {
      a.ended = true;
      continue;
    }
    const qsizetype space = line.indexOf(' ');
    if (space < 0) return std::nullopt;
    const QByteArrayView keyword = line.first(space);
    const std::optional<QByteArray> value = unescaped(line.sliced(space + 1));
    if (!value || value->contains('\0')) return std::nullopt;
    if (keyword == "server" && a.server.isEmpty() && a.names.isEmpty()) {
      a.server = *value;
    } else if (keyword == "queue" && !hasDefault && !hasProblem) {
      a.names << QString::fromUtf8(*value);
    } else if (keyword == "default" && !hasDefault && !hasProblem) {
      a.defaultName = QString::fromUtf8(*value);
      if (a.defaultName.isEmpty() || !a.names.contains(a.defaultName)) return std::nullopt;
      hasDefault = true;
    } else if (keyword == "problem" && !hasProblem) {
      a.problem = QString::fromUtf8(*value);
      if (a.problem.isEmpty()) return std::nullopt;
      hasProblem = true;
    } else {
      return std::nullopt;
    }
  }
  if (first || (whole && !a.ended)) return std::nullopt;
  return a;
}

}  // namespace listing

namespace {

QString g_listingProgram;  // empty: the one beside the module

// kelbo_printers beside the module; empty when it is not there.
QString programBesideModule() {
  const QString folder = ui::moduleFolder();
  if (folder.isEmpty()) return QString();
  const QFileInfo program(folder + QStringLiteral("/kelbo_printers"));
  return program.isFile() && program.isExecutable() ? program.absoluteFilePath() : QString();
}

QString programEnded(const QString& program) {
  return say("o programa %1 terminou de forma anormal", "el programa %1 terminó de forma anormal",
             "the program %1 ended abnormally")
      .arg(program);
}

QString programFailed(const QString& program, int code) {
  return say("o programa %1 terminou com o código %2", "el programa %1 terminó con el código %2",
             "the program %1 ended with code %2")
      .arg(program)
      .arg(code);
}

QString programGarbled(const QString& program) {
  return say("o programa %1 deu uma resposta inválida", "el programa %1 dio una respuesta no válida",
             "the program %1 gave an invalid answer")
      .arg(program);
}

// The listing by `program`, waited for as a request is (events processed, Cancel, the bound):
// nullopt when the program cannot be started. Killed at Cancel (ui::Abort) and past the bound
// with a margin for its own start.
std::optional<Printers> listApart(const QString& program, PrintProgress* progress) {
  QProcess lister;
  lister.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  lister.setStandardInputFile(QProcess::nullDevice());
  // It goes with this process, whatever ends it.
  lister.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
  const int bound = g_timeoutMs;
  lister.start(program, {QStringLiteral("--language"), QString::number(language()), QStringLiteral("--timeout"),
                         QString::number(bound)});
  if (!lister.waitForStarted(std::max(bound, 1000))) return std::nullopt;

  QElapsedTimer since;
  since.start();
  bool shown = false, cancelled = false, late = false;
  const int sliceMs = int(kWaitSliceSeconds * 1000);
  while (!lister.waitForFinished(sliceMs) && lister.state() != QProcess::NotRunning) {
    cancelled = !waitTurn(progress, since, shown);
    // The bound read anew: it may have been shortened meanwhile.
    late = !cancelled && since.elapsed() >= qint64(g_timeoutMs) + std::min(g_timeoutMs, 2000);
    if (cancelled || late) {
      lister.kill();
      lister.waitForFinished(-1);
      break;
    }
  }
  if (shown && progress) progress->waiting(false);
  if (cancelled) ui::abort();

  const QByteArray output = lister.readAllStandardOutput();
  Printers p;
  if (late) {
    const std::optional<listing::Answer> cut = listing::read(output, false);
    p.problem = notAnswering(cut ? QString::fromUtf8(cut->server) : QString());
  } else if (lister.exitStatus() == QProcess::CrashExit) {
    p.problem = cannotUse(programEnded(program));
  } else if (lister.exitCode() != 0) {
    p.problem = cannotUse(programFailed(program, lister.exitCode()));
  } else if (const std::optional<listing::Answer> a = listing::read(output)) {
    p.names = a->names;
    p.defaultName = a->defaultName;
    p.problem = a->problem;
  } else {
    p.problem = cannotUse(programGarbled(program));
  }
  return p;
}

}  // namespace

void PrintSystem::setListingProgram(const QString& path) { g_listingProgram = path; }

Printers PrintSystem::printers(PrintProgress* progress) {
  const QString program = g_listingProgram.isEmpty() ? programBesideModule() : g_listingProgram;
  if (!program.isEmpty())
    if (std::optional<Printers> p = listApart(program, progress)) return std::move(*p);
  return listPrintersHere(progress);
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
  if (!waitTurn(progress_, since_, waitingShown_)) cancelled_ = true;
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
  throw Error(requestFailed());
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
    throw Error(givenReason(say("O sistema de impressão (%1) não deu a lista de impressoras.",
                                "El sistema de impresión (%1) no dio la lista de impresoras.",
                                "The print system (%1) gave no list of printers.")
                                .arg(server()),
                            cups().cupsLastErrorString()));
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

  const qint64 sentFrom = QDateTime::currentSecsSinceEpoch();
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
  if (!response) {
    if (!unreadable_.isEmpty()) unreadable(dest.name, title, label, sentFrom);
    fail(cups().httpGetStatus(http_));
  }
  answered();
  if (cups().ippGetStatusCode(response.get()) >= IPP_STATUS_ERROR_BAD_REQUEST) throw Error(refusal(response.get()));
  const int job = cups().ippGetInteger(cups().ippFindAttribute(response.get(), "job-id", IPP_TAG_INTEGER), 0);
  // A Cancel while the answer was awaited, or among the events that came with it.
  if (cancelled_ || (progress_ && !progress_->poll(true))) cancelLate(dest.name, job, label);
  return job;
}

// The answer to the request sent, read whole (null: it failed, httpGetStatus says how, or it is
// no IPP answer: unreadable_ says why); every wait for more of it goes through keepWaiting,
// within the step's bound.
ipp_t* PrintConnection::answer() {
  unreadable_.clear();
  http_status_t status;
  do status = cups().httpUpdate(http_);
  while (status == HTTP_STATUS_CONTINUE);
  if (status != HTTP_STATUS_OK) return nullptr;
  // A body of another type is not read: it may have no end the connection shows.
  const QByteArray type = QByteArray(cups().httpGetField(http_, HTTP_FIELD_CONTENT_TYPE)).trimmed();
  if (!type.toLower().startsWith("application/ipp")) {
    unreadable_ = say(" A resposta não é IPP (%1).", " La respuesta no es IPP (%1).", " The answer is not IPP (%1).")
                      .arg(type.isEmpty() ? say("sem tipo", "sin tipo", "no type") : QString::fromUtf8(type));
    return nullptr;
  }
  Ipp response(cups().ippNew());
  if (cups().ippReadIO(http_, readBody, 1, nullptr, response.get()) != IPP_STATE_DATA) {
    // Short of time or cancelled, it is no answer; else what came cannot be read.
    if (!lateNow() && !(cancelled_ && honourCancel_))
      unreadable_ = givenReason(QString(), cups().cupsLastErrorString());
    if (unreadable_.isEmpty() && !lateNow() && !(cancelled_ && honourCancel_))
      unreadable_ = say(" A resposta não segue o IPP.", " La respuesta no sigue el IPP.", " The answer does not follow IPP.");
    return nullptr;
  }
  return response.release();
}

// A Cancel that came once the job was made: the job cancelled while it can still be stopped, and
// ui::Abort; else the user is told what became of it (JobSent). A finished job is not asked to
// cancel.
void PrintConnection::cancelLate(const QByteArray& printer, int job, const QString& label) {
  const int state = jobState(printer, job);
  if (state == IPP_JSTATE_COMPLETED)
    throw JobSent(say("O trabalho %1 já foi impresso em \"%2\": não pôde ser cancelado.",
                      "El trabajo %1 ya se imprimió en \"%2\": no se pudo cancelar.",
                      "Job %1 was already printed on \"%2\": it could not be cancelled.")
                      .arg(job)
                      .arg(label));
  if (state == IPP_JSTATE_CANCELED || state == IPP_JSTATE_ABORTED) ui::abort();
  if (const QString refused = cancelJob(printer, job); !refused.isEmpty())
    throw JobSent(say("O trabalho %1 já foi enviado para \"%2\" e não pôde ser cancelado. %3",
                      "El trabajo %1 ya se envió a \"%2\" y no se pudo cancelar. %3",
                      "Job %1 was already sent to \"%2\" and could not be cancelled. %3")
                      .arg(job)
                      .arg(label, refused));
  if (state == IPP_JSTATE_PROCESSING)
    throw JobSent(say("O trabalho %1 já estava sendo impresso em \"%2\" quando foi cancelado: parte dele pode ter sido "
                      "impressa.",
                      "El trabajo %1 ya se estaba imprimiendo en \"%2\" cuando se canceló: parte de él puede haberse "
                      "impreso.",
                      "Job %1 was already printing on \"%2\" when it was cancelled: part of it may have been printed.")
                      .arg(job)
                      .arg(label));
  ui::abort();
}

// The job's state as the print system says it; 0 when it cannot say.
int PrintConnection::jobState(const QByteArray& printer, int job) {
  if (job <= 0) return 0;
  Ipp request = newRequest(IPP_OP_GET_JOB_ATTRIBUTES);
  addPrinterUri(request.get(), printer);
  cups().ippAddInteger(request.get(), IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", job);
  cups().ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "job-state");
  arm(false);
  Ipp response(cups().cupsDoRequest(http_, request.release(), "/jobs/"));
  answered();
  if (!response || cups().ippGetStatusCode(response.get()) >= IPP_STATUS_ERROR_BAD_REQUEST) return 0;
  ipp_attribute_t* state = cups().ippFindAttribute(response.get(), "job-state", IPP_TAG_ENUM);
  return state ? cups().ippGetInteger(state, 0) : 0;
}

// An answer to the job that cannot be read: the job may have been made. Said at once, with what
// the print system says of the newest job of that name since `since` (seconds since the epoch).
void PrintConnection::unreadable(const QByteArray& printer, const QString& title, const QString& label, qint64 since) {
  answered();
  const QString why = unreadable_;
  QString message = say("A resposta do sistema de impressão (%1) ao trabalho para \"%2\" não pôde ser lida: o trabalho "
                        "pode ter sido impresso.",
                        "No se pudo leer la respuesta del sistema de impresión (%1) al trabajo para \"%2\": el trabajo "
                        "puede haberse impreso.",
                        "The answer of the print system (%1) to the job for \"%2\" could not be read: the job may have "
                        "been printed.")
                        .arg(server(), label);
  try {
    connect(kWaitSliceSeconds);  // what is left of that answer stays with the old connection
    Ipp request = newRequest(IPP_OP_GET_JOBS);
    addPrinterUri(request.get(), printer);
    cups().ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "all");
    cups().ippAddBoolean(request.get(), IPP_TAG_OPERATION, "my-jobs", 1);
    static const char* const wanted[] = {"job-id", "job-name", "job-state", "time-at-creation"};
    cups().ippAddStrings(request.get(), IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 4, nullptr, wanted);
    arm(false);
    Ipp response(cups().cupsDoRequest(http_, request.release(), "/"));
    answered();
    if (response && cups().ippGetStatusCode(response.get()) < IPP_STATUS_ERROR_BAD_REQUEST) {
      const QByteArray name = title.toUtf8();
      int found = 0, foundState = 0;
      // Each job is a group of its own: its attributes up to the next group's first.
      int id = 0, state = 0, created = 0;
      bool named = false;
      auto close = [&] {
        if (id > found && named && created >= since - 2) {
          found = id;
          foundState = state;
        }
        id = state = created = 0;
        named = false;
      };
      for (ipp_attribute_t* a = cups().ippFirstAttribute(response.get()); a; a = cups().ippNextAttribute(response.get())) {
        const char* n = cups().ippGetName(a);
        if (!n || cups().ippGetGroupTag(a) != IPP_TAG_JOB) {
          close();
          continue;
        }
        const std::string_view attr(n);
        if (attr == "job-id") id = cups().ippGetInteger(a, 0);
        else if (attr == "job-state") state = cups().ippGetInteger(a, 0);
        else if (attr == "time-at-creation") created = cups().ippGetInteger(a, 0);
        else if (attr == "job-name") named = name == cups().ippGetString(a, 0, nullptr);
      }
      close();
      if (found > 0)
        message += say(" O sistema de impressão registra o trabalho %1 como %2.",
                       " El sistema de impresión registra el trabajo %1 como %2.", " The print system lists job %1 as %2.")
                       .arg(found)
                       .arg(jobStateText(foundState));
      else
        message += say(" O sistema de impressão não registra esse trabalho.", " El sistema de impresión no registra ese trabajo.",
                       " The print system lists no such job.");
    }
  } catch (const Error&) {
    // the print system cannot say: the job may have been printed, as said
  }
  throw JobSent(message + why);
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

// Empty when the print system cancelled the job; else why it did not, in the interface language.
QString PrintConnection::cancelJob(const QByteArray& printer, int job) {
  if (job <= 0) return say("O sistema de impressão não deu o número do trabalho.",
                           "El sistema de impresión no dio el número del trabajo.",
                           "The print system gave no job number.");
  Ipp request = newRequest(IPP_OP_CANCEL_JOB);
  addPrinterUri(request.get(), printer);
  cups().ippAddInteger(request.get(), IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", job);
  arm(false);
  Ipp response(cups().cupsDoRequest(http_, request.release(), "/jobs/"));
  answered();
  if (!response) return timedOut_ ? notAnswering() : requestFailed();
  if (cups().ippGetStatusCode(response.get()) >= IPP_STATUS_ERROR_BAD_REQUEST) return refusal(response.get());
  return QString();
}

}  // namespace report
