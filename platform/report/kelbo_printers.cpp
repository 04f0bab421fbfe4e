// kelbo_printers: lists the print system's queues on its standard output (the form is in
// PrintSystem_p.h) and exits. The module runs it to keep libcups, the libraries it brings and
// whatever a print system that hangs or a library that crashes does, out of its own process.
//
//   kelbo_printers --language 3 --timeout 20000
//
// --language: the interface language of the texts (1 Portuguese, 2 Spanish, 3 English);
// --timeout: the longest wait for one answer of the print system, in milliseconds. Exit code 0
// when the whole answer was written (a failure of the print system is an answer), 2 for a wrong
// command line, 1 when the output could not be written.
#include "platform/lang/Dispatcher.h"
#include "platform/report/PrintSystem.h"
#include "platform/report/PrintSystem_p.h"
#include "platform/report/Report.h"
#include "platform/ui/Language.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string_view>

#include <unistd.h>

namespace {

bool writeAll(const QByteArray& data) {
  const char* p = data.constData();
  qsizetype left = data.size();
  while (left > 0) {
    const ssize_t n = ::write(STDOUT_FILENO, p, size_t(left));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    left -= n;
  }
  return true;
}

bool number(const char* text, int& out) {
  const std::string_view s(text);
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

int main(int argc, char** argv) {
  int language = lang::Portuguese;
  int timeout = report::PrintSystem::timeout();
  for (int i = 1; i < argc; ++i) {
    const std::string_view option(argv[i]);
    int* value = option == "--language" ? &language : option == "--timeout" ? &timeout : nullptr;
    if (!value || i + 1 == argc || !number(argv[++i], *value)) {
      std::fputs("usage: kelbo_printers [--language 1|2|3] [--timeout MILLISECONDS]\n", stderr);
      return 2;
    }
  }
  lang::Dispatcher languages;
  languages.setActiveLanguage(language);
  ui::setActiveLanguage(languages.activeLanguage());
  report::PrintSystem::setTimeout(timeout);

  // The server first, on its own: a listing that never ends still says whom it asked.
  QByteArray server;
  try {
    server = report::cups().cupsServer();
  } catch (const report::Error&) {
    // libcups cannot be loaded: the listing says so
  }
  if (!writeAll(report::listing::head(server))) return 1;
  QByteArray rest;
  try {
    report::PrintConnection connection;
    rest = report::listing::body(connection.destinations());
  } catch (const report::Error& e) {
    rest = report::listing::body(QString::fromUtf8(e.what()));
  }
  return writeAll(rest) ? 0 : 1;
}
