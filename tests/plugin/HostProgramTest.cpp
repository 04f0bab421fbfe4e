// The host program, run as a user runs it: headless, on a fixture database.
#include "ErpFixture.h"
#include "ModalWatcher.h"
#include "platform/ui/Language.h"
#include "tests/FullDisk.h"
#include "tests/platform/report/Fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <cerrno>
#include <tuple>

#include <gtest/gtest.h>

#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>

namespace {

struct HostRun {
  int exitCode;
  QString out;
  QString err;
};

HostRun runHost(const QStringList& args, const QProcessEnvironment& env) {
  QProcess p;
  p.setProcessEnvironment(env);
  p.start(QStringLiteral(KELBO_HOST_PATH), args);
  EXPECT_TRUE(p.waitForFinished(120000));
  return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
          QString::fromUtf8(p.readAllStandardError())};
}

class HostProgram : public ::testing::Test {
protected:
  QProcessEnvironment env() const {
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.remove(QStringLiteral("DISPLAY"));
    e.remove(QStringLiteral("WAYLAND_DISPLAY"));
    e.remove(QStringLiteral("QT_QPA_PLATFORM"));
    e.remove(QStringLiteral("KELBO_VEN107_SETTINGS"));  // no settings file of the module's or the host's
    e.insert(QStringLiteral("XDG_CONFIG_HOME"), erp.dir.filePath(QStringLiteral("config")));
    return e;
  }
  ErpFixture erp;
};

TEST_F(HostProgram, OpensVen107HeadlessAndWritesWhatItShows) {
  const QString out = erp.dir.filePath(QStringLiteral("out"));
  QProcessEnvironment e = env();
  e.insert(QStringLiteral("KELBO_HOST_PASSWORD"), erp.password);
  const HostRun r = runHost(
      {"--server", erp.folder, "--user", erp.user, "--language", "2", "--company", "2", "--out", out}, e);
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_TRUE(QFile::exists(out + "/ven107-F_RExtratoContaCorrenteFlex.png")) << r.out.toStdString();
  EXPECT_TRUE(QFile::exists(out + "/ven107-modal-F_RExtratoContaCorrenteFlex.png"));
  // The statement printed through the report's print dialog into a PDF file.
  EXPECT_TRUE(QFile::exists(out + "/ven107-statement.pdf")) << r.out.toStdString();
  // The host's default company is the connection's current company, which the statement shows.
  QProcess text;
  text.start(QStringLiteral("pdftotext"), {out + "/ven107-statement.pdf", QStringLiteral("-")});
  ASSERT_TRUE(text.waitForFinished(30000));
  EXPECT_TRUE(QString::fromUtf8(text.readAllStandardOutput()).contains(QStringLiteral("Carnes do Sul")));
  EXPECT_FALSE(r.out.contains(erp.password));
  EXPECT_FALSE(r.err.contains(erp.password));
}

// The statement printed headless through the print dialog, which lists the printers: libcups is
// never loaded into the host (the listing program loads it, in a process of its own). The dynamic
// loader's own account of each process says which libraries it loaded.
TEST_F(HostProgram, PrintingTheStatementNeverLoadsLibcupsIntoTheHost) {
  const QString out = erp.dir.filePath(QStringLiteral("out"));
  const QString log = erp.dir.filePath(QStringLiteral("ld"));
  ASSERT_TRUE(QDir().mkpath(log));
  QProcessEnvironment e = env();
  e.insert(QStringLiteral("KELBO_HOST_PASSWORD"), erp.password);
  e.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));
  e.insert(QStringLiteral("LD_DEBUG_OUTPUT"), log + QStringLiteral("/ld"));
  QProcess p;
  p.setProcessEnvironment(e);
  p.start(QStringLiteral(KELBO_HOST_PATH), {"--server", erp.folder, "--user", erp.user, "--out", out});
  ASSERT_TRUE(p.waitForStarted(120000));
  const qint64 pid = p.processId();
  ASSERT_TRUE(p.waitForFinished(120000));
  ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  ASSERT_TRUE(QFile::exists(out + "/ven107-statement.pdf"));
  QByteArray host, others;
  for (const QFileInfo& f : QDir(log).entryInfoList(QDir::Files)) {
    QFile file(f.filePath());
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    (f.fileName() == QStringLiteral("ld.%1").arg(pid) ? host : others) += file.readAll();
  }
  EXPECT_TRUE(host.contains("libkelbo_ven107")) << "no account of the host's loading";
  EXPECT_FALSE(host.contains("libcups"));
  EXPECT_TRUE(others.contains("libcups"));  // the printers were listed, by the listing program
}

TEST_F(HostProgram, RefusesSettingsOthersMayReadAndAWrongPassword) {
  const QString settings = erp.dir.filePath(QStringLiteral("host.ini"));
  QFile f(settings);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QStringLiteral("[Host]\nServer=%1\nUser=%2\nPassword=%3\n")
              .arg(erp.folder, erp.user, erp.password)
              .toUtf8());
  f.close();
  ::chmod(QFile::encodeName(settings).constData(), 0644);
  HostRun r = runHost({"--settings", settings}, env());
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_TRUE(r.err.contains(QStringLiteral("chmod 600"))) << r.err.toStdString();

  ::chmod(QFile::encodeName(settings).constData(), 0600);
  QProcessEnvironment e = env();
  e.insert(QStringLiteral("KELBO_HOST_PASSWORD"), QStringLiteral("errada"));  // beats the file
  r = runHost({"--settings", settings, "--out", erp.dir.filePath("out")}, e);
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_TRUE(r.err.contains(QStringLiteral("ORA-01017"))) << r.err.toStdString();
}

// The settings file's values follow the rules of the command line's, and a password that is
// given nowhere is named as such.
TEST_F(HostProgram, SettingsFollowTheCommandLinesRulesAndAMissingPasswordIsNamed) {
  const QString settings = erp.dir.filePath(QStringLiteral("host.ini"));
  const QString base = QStringLiteral("[Host]\nServer=%1\nUser=%2\n").arg(erp.folder, erp.user);
  const struct { const char* lines; const char* err; } cases[] = {
      {"Company=99999999999\n", "Company= in %1: out of range (-2147483648 to 2147483647): 99999999999"},
      {"Company=1.5\n", "Company= in %1: not a whole number: 1.5"},
      {"Language=4   ; Portuguese\n", "Language= in %1: not a language (1 Portuguese, 2 Spanish, 3 English): 4"},
      {"", "No database password: set KELBO_HOST_PASSWORD or Password= in the settings"},
      {"Password=x\nuser=other\n", "%1, line 5: the key user appears a second time in [Host]"},
  };
  for (const auto& c : cases) {
    QFile f(settings);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write((base + QString::fromUtf8(c.lines)).toUtf8());
    f.close();
    ::chmod(QFile::encodeName(settings).constData(), 0600);
    const HostRun r = runHost({"--settings", settings, "--out", erp.dir.filePath("out")}, env());
    EXPECT_EQ(r.exitCode, 2) << c.lines;
    EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.err).arg(settings))) << r.err.toStdString();
    EXPECT_FALSE(r.err.contains(QStringLiteral("ORA-"))) << r.err.toStdString();
  }
}

// --headless takes the offscreen platform whatever DISPLAY names; without it, a display that
// cannot be opened is said and the run ends with status 2, not with Qt's abort.
TEST_F(HostProgram, HeadlessRunsBesideADisplayThatIsGone) {
  if (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X9797"))) GTEST_SKIP() << "display :9797 exists";
  QProcessEnvironment e = env();
  e.insert(QStringLiteral("KELBO_HOST_PASSWORD"), erp.password);
  e.insert(QStringLiteral("DISPLAY"), QStringLiteral(":9797"));
  const QString out = erp.dir.filePath(QStringLiteral("out"));
  const QStringList args = {"--server", erp.folder, "--user", erp.user, "--out", out};
  HostRun r = runHost(args, e);
  EXPECT_EQ(r.exitCode, 2) << r.err.toStdString();
  EXPECT_TRUE(r.err.contains(QStringLiteral("kelbo_host: cannot open the display :9797; give --headless")))
      << r.err.toStdString();
  r = runHost(args + QStringList{"--headless"}, e);
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_TRUE(QFile::exists(out + "/ven107-statement.pdf")) << r.out.toStdString();
}

// The main job's script gives the host the platforms of the displays it finds, then offscreen: on a
// Wayland or an X display that cannot be opened the host runs headless and writes the statement.
TEST_F(HostProgram, TheRunScriptFallsBackToHeadlessOnADisplayThatIsGone) {
  const QString runtime = erp.dir.filePath(QStringLiteral("runtime"));  // holds no Wayland socket
  ASSERT_TRUE(QDir().mkpath(runtime));
  ::chmod(QFile::encodeName(runtime).constData(), 0700);
  if (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X9797"))) GTEST_SKIP() << "display :9797 exists";
  const struct { const char* display; const char* wayland; const char* platform; } cases[] = {
      {nullptr, "wayland-97", "wayland;offscreen"},
      {":9797", nullptr, "xcb;offscreen"},
      {":9797", "wayland-97", "wayland;xcb;offscreen"},
  };
  const QString out = erp.dir.filePath(QStringLiteral("out"));
  for (const auto& c : cases) {
    QProcessEnvironment e = env();
    e.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    if (c.display) e.insert(QStringLiteral("DISPLAY"), QString::fromUtf8(c.display));
    if (c.wayland) e.insert(QStringLiteral("WAYLAND_DISPLAY"), QString::fromUtf8(c.wayland));
    QProcess script;
    script.setProcessEnvironment(e);
    script.start(QStringLiteral("bash"), {QStringLiteral("-c"), QStringLiteral("source \"$0\" && kelbo_qpa_platform"),
                                          QStringLiteral(KELBO_DISPLAY_SCRIPT)});
    ASSERT_TRUE(script.waitForFinished(30000));
    const QString platform = QString::fromUtf8(script.readAllStandardOutput()).trimmed();
    EXPECT_EQ(platform, QString::fromUtf8(c.platform));
    e.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    e.insert(QStringLiteral("KELBO_HOST_PASSWORD"), erp.password);
    QFile::remove(out + "/ven107-statement.pdf");
    const HostRun r = runHost({"--server", erp.folder, "--user", erp.user, "--out", out}, e);
    EXPECT_EQ(r.exitCode, 0) << c.platform << ": " << r.err.toStdString();
    EXPECT_TRUE(QFile::exists(out + "/ven107-statement.pdf")) << c.platform;
  }
}

// A failure that leaves the host after DBSync: LibExit still runs, before the module is unloaded.
TEST_F(HostProgram, CallsLibExitBeforeUnloadingWhenAFailureLeaves) {
  QProcessEnvironment e = env();
  e.insert(QStringLiteral("KELBO_HOST_PASSWORD"), erp.password);
  const HostRun r = runHost({"--server", erp.folder, "--user", erp.user, "--out", erp.dir.filePath("out"),
                             "--module", KELBO_FAILING_MODULE_PATH},
                            e);
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_TRUE(r.err.contains(QStringLiteral("the statement form failed"))) << r.err.toStdString();
  const qsizetype exit = r.err.indexOf(QStringLiteral("failing module: LibExit"));
  const qsizetype unloaded = r.err.indexOf(QStringLiteral("failing module: unloaded"));
  ASSERT_GE(exit, 0) << r.err.toStdString();
  EXPECT_GT(unloaded, exit) << r.err.toStdString();
  EXPECT_EQ(r.err.count(QStringLiteral("failing module: LibExit")), 1);
}

// Library start runs after every initialiser of the module: they all live in the core library,
// which the loader initialises before the library the host loads, whose constructor is the start.
TEST_F(HostProgram, ModuleStartsAfterEveryInitialiserOfTheModule) {
  QProcessEnvironment e = env();
  e.insert(QStringLiteral("KELBO_HOST_PASSWORD"), erp.password);
  e.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));
  const HostRun r = runHost({"--server", erp.folder, "--user", erp.user, "--out", erp.dir.filePath("out")}, e);
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  QStringList inits;
  for (const QString& line : r.err.split(QLatin1Char('\n')))
    if (const qsizetype at = line.indexOf(QLatin1String("calling init: ")); at >= 0)
      inits << QFileInfo(line.mid(at + 14).trimmed()).fileName();
  const qsizetype core = inits.indexOf(QStringLiteral("libkelbo_ven107_core.so"));
  const qsizetype module = inits.indexOf(QStringLiteral("libkelbo_ven107.so"));
  ASSERT_GE(core, 0) << inits.join(' ').toStdString();
  ASSERT_GE(module, 0) << inits.join(' ').toStdString();
  EXPECT_LT(core, module);
}

// The demo statement over a year, as the main job prints it: every text drawn whole, none over
// another, the page number apart from its caption on every page.
TEST_F(HostProgram, DemoStatementDrawsEveryTextWholeAndApart) {
  erpdb::DemoServerOptions o;
  o.folder = erp.dir.filePath(QStringLiteral("demo"));
  o.entries = 1000;
  o.demoPassword = erp.password;
  o.rolePassword = erp.rolePassword;
  erpdb::createDemoServer(o);
  const QString out = erp.dir.filePath(QStringLiteral("out"));
  QProcessEnvironment e = env();
  e.insert(QStringLiteral("KELBO_HOST_PASSWORD"), erp.password);
  const HostRun r = runHost({"--server", o.folder, "--user", o.demoUser, "--company", "1", "--out", out,
                             "--from", "2026-01-02", "--to", "2026-12-31"},
                            e);
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QString pdf = out + "/ven107-statement.pdf";
  const int pages = fixture::pdfPages(pdf);
  ASSERT_GE(pages, 10);
  const auto words = fixture::pdfWords(pdf);

  int overlaps = 0;
  for (size_t i = 0; i < words.size(); ++i)
    for (size_t j = i + 1; j < words.size() && words[j].page == words[i].page; ++j) {
      const auto &a = words[i], &b = words[j];
      const double w = std::min(a.x1, b.x1) - std::max(a.x0, b.x0);
      const double h = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
      if (w > 0.05 && h > 0.3 && ++overlaps <= 5)
        ADD_FAILURE() << "page " << a.page << ": '" << a.text.toStdString() << "' over '" << b.text.toStdString() << "'";
    }
  EXPECT_EQ(overlaps, 0);

  std::vector<int> numbered(pages + 1, 0);
  for (size_t i = 0; i + 1 < words.size(); ++i) {
    if (words[i].text != QLatin1String("Pagina")) continue;
    const auto& n = words[i + 1];
    EXPECT_GT(n.x0, words[i].x1 + 0.5) << "page " << n.page;
    if (n.text == QString::number(n.page)) ++numbered[n.page];
  }
  for (int p = 1; p <= pages; ++p) EXPECT_EQ(numbered[p], 1) << "page " << p;

  // Texts wider than their columns keep every character.
  const QString all = fixture::run("pdftotext", {"-layout", pdf, "-"});
  for (const char* text : {"COSTELA BOVINA CONGELADA", "SUPERMERCADO PRIMAVERA", "Exibir itens sem movimentação Flex"})
    EXPECT_TRUE(all.contains(QString::fromUtf8(text))) << text;
}

// A headless run exits 0 only when the statement was written: bad arguments (dates, a period
// that ends before it starts, a settings file named and missing) are refused before anything
// runs, a dialog of the module is reported on standard error and fails the run, and an output
// that cannot take the statement is named with its reason.
TEST_F(HostProgram, HeadlessRunFailsWhenTheStatementIsNotWritten) {
  QProcessEnvironment e = env();
  e.insert(QStringLiteral("KELBO_HOST_PASSWORD"), erp.password);
  const QString out = erp.dir.filePath(QStringLiteral("out"));
  const QStringList base = {"--server", erp.folder, "--user", erp.user, "--out", out};
  const QString absent = erp.dir.filePath(QStringLiteral("absent.ini"));
  struct Case {
    QStringList args;
    int exitCode;
    QString err;
    QString moduleSettings = {};  // KELBO_VEN107_SETTINGS, when set
  };
  const Case cases[] = {
      {{"--settings", absent}, 2, "--settings: no such file: " + absent},
      {{}, 2, "KELBO_VEN107_SETTINGS: no such file: " + absent, absent},
      {{"--from", "2026-02-01", "--to", "2026-01-31"}, 2,
       "kelbo_host: Atenção! A Data Final deverá ser maior ou igual a Data Inicial. Por favor verifique."},
      {{"--from", "yesterday"}, 2, "--from: not a date (yyyy-mm-dd): yesterday"},
      {{"--to", "2026-02-30"}, 2, "--to: not a date (yyyy-mm-dd): 2026-02-30"},
      {{"--from", "2026-11-01junk"}, 2, "--from: not a date (yyyy-mm-dd): 2026-11-01junk"},
      {{"--to", "2026-11-01 00:00:00"}, 2, "--to: not a date (yyyy-mm-dd): 2026-11-01 00:00:00"},
      {{"--company", "2147483648"}, 2, "--company: out of range (-2147483648 to 2147483647): 2147483648"},
      {{"--language", "4"}, 2, "--language: not a language (1 Portuguese, 2 Spanish, 3 English): 4"},
      {{"--language", "0"}, 2, "--language: not a language (1 Portuguese, 2 Spanish, 3 English): 0"},
      {{"--language", "abc"}, 2, "--language: not a language (1 Portuguese, 2 Spanish, 3 English): abc"},
  };
  for (const Case& c : cases) {
    QProcessEnvironment ce = e;
    if (!c.moduleSettings.isEmpty()) ce.insert(QStringLiteral("KELBO_VEN107_SETTINGS"), c.moduleSettings);
    const HostRun r = runHost(base + c.args, ce);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.err.toStdString();
    EXPECT_TRUE(r.err.contains(c.err)) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(out + "/ven107-statement.pdf"));
  }
  ASSERT_TRUE(QDir().mkpath(out + "/ven107-statement.pdf"));  // a folder where the file should go
  const HostRun r = runHost(base, e);
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_TRUE(r.err.contains(QStringLiteral("cannot write ") + out + "/ven107-statement.pdf: ")) << r.err.toStdString();
}

QByteArray contents(const QString& file) {
  QFile f(file);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

// A name of the output that is a symbolic link is replaced by the file, and the file the link
// points to, outside the output folder, stays as it was.
TEST_F(HostProgram, WritesReplaceLinksAndLeaveTheirTargets) {
  QProcessEnvironment e = env();
  e.insert(QStringLiteral("KELBO_HOST_PASSWORD"), erp.password);
  const QString out = erp.dir.filePath(QStringLiteral("out"));
  const QStringList args = {"--server", erp.folder, "--user", erp.user, "--out", out};
  HostRun r = runHost(args, e);
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QStringList names = QDir(out).entryList(QDir::Files);
  ASSERT_EQ(names.size(), 3) << names.join(' ').toStdString();
  const QDir elsewhere(erp.dir.filePath(QStringLiteral("elsewhere")));
  ASSERT_TRUE(elsewhere.mkpath("."));
  for (const QString& name : names) {
    QFile target(elsewhere.filePath(name));
    ASSERT_TRUE(target.open(QIODevice::WriteOnly));
    target.write("not to be written: " + name.toUtf8());
    target.close();
    ASSERT_TRUE(QFile::remove(out + '/' + name));
    ASSERT_TRUE(QFile::link(target.fileName(), out + '/' + name));
  }
  r = runHost(args, e);
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  for (const QString& name : names) {
    SCOPED_TRACE(name.toStdString());
    EXPECT_EQ(contents(elsewhere.filePath(name)).toStdString(), "not to be written: " + name.toStdString());
    const QFileInfo written(out + '/' + name);
    EXPECT_FALSE(written.isSymLink());
    EXPECT_TRUE(contents(written.filePath()).startsWith(name.endsWith(".pdf") ? "%PDF" : "\x89PNG"));
  }
  EXPECT_EQ(QDir(out).entryList(QDir::Files | QDir::Hidden), names);
}

// The host speaks language 1: the reason of a failed write is the system's text in it.
const QString kNoSpace = ui::systemErrorText(ENOSPC);

// An output disk that fills up: a picture or the statement that cannot be written whole fails
// the run, naming the file and the reason; the statement already there stays as it was, and no
// half file is left under a final name.
TEST_F(HostProgram, AFullDiskFailsTheRunAndKeepsTheOldStatement) {
  FullDisk disk(8192);
  if (!disk.mounted()) GTEST_SKIP() << disk.why().toStdString();
  QProcessEnvironment e = env();
  e.insert(QStringLiteral("KELBO_HOST_PASSWORD"), erp.password);
  const QString out = disk.path(QStringLiteral("out"));
  const QString pdf = out + "/ven107-statement.pdf";
  const QStringList args = {"--server", erp.folder, "--user", erp.user, "--out", out};
  HostRun r = runHost(args, e);
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_TRUE(r.out.contains(QStringLiteral("3 file(s) written"))) << r.out.toStdString();
  qint64 pictures = 0;  // KiB
  for (const QString& png : QDir(out).entryList({"*.png"}, QDir::Files)) {
    pictures += (QFileInfo(out + '/' + png).size() + 4095) / 4096 * 4;  // KiB in whole pages
    QFile::remove(out + '/' + png);
  }
  ASSERT_GT(QFileInfo(pdf).size(), 16 * 1024);
  QFile old(pdf);
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("the old statement");
  old.close();

  // Room for the pictures, not for the statement.
  disk.fill(int(pictures) + 8);
  r = runHost(args, e);
  EXPECT_EQ(r.exitCode, 1) << r.out.toStdString();
  EXPECT_TRUE(r.err.contains(QStringLiteral("Falha ao gravar o arquivo \"%1\": %2").arg(pdf, kNoSpace)))
      << r.err.toStdString();
  EXPECT_FALSE(r.out.contains(pdf)) << r.out.toStdString();  // not listed as written
  EXPECT_EQ(contents(pdf), "the old statement");

  // No room for a picture either.
  for (const QString& png : QDir(out).entryList({"*.png"}, QDir::Files)) QFile::remove(out + '/' + png);
  disk.empty();
  disk.fill(0);
  r = runHost(args, e);
  EXPECT_EQ(r.exitCode, 1) << r.out.toStdString();
  EXPECT_TRUE(r.err.contains(QStringLiteral("kelbo_host: cannot write %1/ven107-").arg(out))) << r.err.toStdString();
  EXPECT_TRUE(r.err.contains(QStringLiteral(".png: ") + kNoSpace)) << r.err.toStdString();
  EXPECT_EQ(contents(pdf), "the old statement");
  EXPECT_EQ(QDir(out).entryList(QDir::Files | QDir::Hidden), QStringList{"ven107-statement.pdf"});

  disk.empty();
  r = runHost(args, e);
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_GT(fixture::pdfPages(pdf), 0);
}

// Under a file size limit (ulimit -f) a write past it fails and the run says so, the whole text in
// the interface language: the host is not killed by the signal the kernel sends (it starts with
// the default action here, as from a shell), and no half or temporary file is left in the output
// (what fits, the error dialog's picture, may be).
TEST_F(HostProgram, AFileSizeLimitFailsTheRunWithAMessage) {
  QProcessEnvironment e = env();
  e.insert(QStringLiteral("KELBO_HOST_PASSWORD"), erp.password);
  const struct {
    const char* language;
    const char* message;
  } cases[] = {
      {"1", "Falha ao gravar o arquivo \"%1\": Arquivo maior que o limite de tamanho de arquivo do processo "
            "(ulimit -f: 8192 bytes)"},
      {"2", "Falla al escribir el archivo \"%1\": Archivo mayor que el límite de tamaño de archivo del proceso "
            "(ulimit -f: 8192 bytes)"},
      {"3", "Writing the file \"%1\" failed: File larger than the process's file size limit (ulimit -f: 8192 bytes)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    const QString out = erp.dir.filePath(QStringLiteral("out-") + QLatin1String(c.language));
    QProcess p;
    p.setProcessEnvironment(e);
    p.setChildProcessModifier([] {
      ::signal(SIGXFSZ, SIG_DFL);
      const rlimit limit{8192, 8192};
      ::setrlimit(RLIMIT_FSIZE, &limit);
    });
    p.start(QStringLiteral(KELBO_HOST_PATH),
            {"--server", erp.folder, "--user", erp.user, "--out", out, "--language", c.language});
    ASSERT_TRUE(p.waitForFinished(120000));
    const QString err = QString::fromUtf8(p.readAllStandardError());
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << "killed by signal " << p.exitCode();
    EXPECT_NE(p.exitCode(), 0);
    const QString pdf = out + "/ven107-statement.pdf";
    EXPECT_TRUE(err.contains(QString::fromUtf8(c.message).arg(pdf))) << err.toStdString();
    EXPECT_FALSE(QFile::exists(pdf));
    for (const QString& name : QDir(out).entryList(QDir::Files | QDir::Hidden))
      EXPECT_TRUE(name.startsWith(QStringLiteral("ven107-")) && name.endsWith(QStringLiteral(".png"))) << name.toStdString();
  }
}

// A settings file the module refuses makes it show an error box while it loads: the headless
// host answers it, reports it and fails instead of waiting for ever.
TEST_F(HostProgram, HeadlessRunAnswersTheBoxesOfTheModulesLoad) {
  QProcessEnvironment e = env();
  e.insert(QStringLiteral("KELBO_HOST_PASSWORD"), erp.password);
  auto write = [&](const char* name, const QByteArray& text) {
    const QString file = erp.dir.filePath(QString::fromUtf8(name));
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    f.close();
    ::chmod(QFile::encodeName(file).constData(), 0600);
    return file;
  };
  const QString garbage = write("garbage.ini", "\x01\x02 not ini\n");
  const QString twice = write("twice.ini", "[Database]\nUserName=a\nUSERNAME=b\n");
  const struct { QString settings, err; } cases[] = {
      {garbage, garbage + ", line 1: neither a [section] nor a key=value line"},
      {erp.dir.path(), erp.dir.path()},
      {twice, twice + ", line 3: the key USERNAME appears a second time in [Database]"},
  };
  for (const auto& [settings, err] : cases) {
    e.insert(QStringLiteral("KELBO_VEN107_SETTINGS"), settings);
    const HostRun r = runHost({"--server", erp.folder, "--user", erp.user, "--out", erp.dir.filePath("out")}, e);
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(err)) << r.err.toStdString();
    EXPECT_FALSE(r.err.contains(QStringLiteral("kelbo_host: kelbo_host:"))) << r.err.toStdString();
  }
}

// The session rows belong to the run that writes them: rows of another connection, or of a run
// that failed, never reach a run, and two hosts at once keep their own languages. The language
// shows in the title of the module's warning about the server's clock: "Advertencia" in Spanish
// (2), "Warning" in languages 1 and 3.
TEST_F(HostProgram, SessionRowsBelongToTheRunThatWritesThem) {
  QProcessEnvironment e = env();
  e.insert(QStringLiteral("KELBO_HOST_PASSWORD"), erp.password);
  erp.setServerClockOffset(86400);
  const auto args = [&](const char* language, const char* out) {
    return QStringList{"--server", erp.folder, "--user", erp.user, "--language", language,
                       "--out", erp.dir.filePath(QString::fromLatin1(out))};
  };
  const HostRun failed = runHost(args("2", "failed") + QStringList{"--module", erp.dir.filePath("none.so")}, e);
  EXPECT_NE(failed.exitCode, 0);
  auto stale = erp.connect(QStringLiteral("Stale"));
  for (int n : {0, 99}) {
    erp.addSessionRow(*stale, "*BDE*LANGUAGE", "2", n);
    erp.addSessionRow(*erp.admin, "*BDE*LANGUAGE", "2", n);
  }
  const HostRun one = runHost(args("1", "one"), e);
  EXPECT_TRUE(one.err.contains(QStringLiteral("kelbo_host: Warning: "))) << one.err.toStdString();
  EXPECT_FALSE(one.err.contains(QStringLiteral("Advertencia"))) << one.err.toStdString();

  QProcess spanish, english;
  for (auto [p, language, out] : {std::tuple{&spanish, "2", "es"}, std::tuple{&english, "3", "en"}}) {
    p->setProcessEnvironment(e);
    p->start(QStringLiteral(KELBO_HOST_PATH), args(language, out));
  }
  ASSERT_TRUE(spanish.waitForFinished(120000));
  ASSERT_TRUE(english.waitForFinished(120000));
  const QString es = QString::fromUtf8(spanish.readAllStandardError());
  const QString en = QString::fromUtf8(english.readAllStandardError());
  EXPECT_TRUE(es.contains(QStringLiteral("kelbo_host: Advertencia: "))) << es.toStdString();
  EXPECT_FALSE(es.contains(QStringLiteral("kelbo_host: Warning: "))) << es.toStdString();
  EXPECT_TRUE(en.contains(QStringLiteral("kelbo_host: Warning: "))) << en.toStdString();
  EXPECT_FALSE(en.contains(QStringLiteral("Advertencia"))) << en.toStdString();
}

}  // namespace
