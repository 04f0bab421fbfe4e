// The printers listed by the module's listing program, in a process of its own: the queues and
// their default as the print system gives them, nothing of libcups in this process, and what the
// user is told when the program hangs, dies or answers nonsense. This test program has no libcups.
#include "PrivateCups.h"
#include "platform/lang/Dispatcher.h"
#include "platform/report/PrintProgress.h"
#include "platform/report/PrintSystem.h"
#include "platform/ui/Abort.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>

#include <dlfcn.h>

namespace {

const QString kProgram = QStringLiteral(KELBO_PRINTERS_PROGRAM);

// Whether libcups is mapped into this process, by either account of it.
bool libcupsMapped() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  const bool inMaps = maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libcups.so");
  void* loaded = ::dlopen("libcups.so.2", RTLD_LAZY | RTLD_NOLOAD);
  if (loaded) ::dlclose(loaded);
  return inMaps || loaded;
}

// The listing with a program of the test's own, the module's again afterwards.
struct Program {
  explicit Program(const QString& path) { report::PrintSystem::setListingProgram(path); }
  ~Program() { report::PrintSystem::setListingProgram(kProgram); }
};

// A shell script as the listing program.
QString script(const QTemporaryDir& dir, const QString& name, const QByteArray& body) {
  const QString path = dir.filePath(name);
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write("#!/bin/sh\n" + body + "\n") > 0);
  f.close();
  EXPECT_TRUE(f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
  return path;
}

class Listing : public ::testing::Test {
 protected:
  void SetUp() override { report::PrintSystem::setListingProgram(kProgram); }
  void TearDown() override { EXPECT_FALSE(libcupsMapped()); }
  QTemporaryDir dir;
};

// On a print system of the test's own: the queues in its order, an instance of the user's
// (lpoptions) beside its queue, the default (the server's, or the user's instance), each name's
// bytes whole; a print system that is down cannot be reached, in the interface language.
TEST_F(Listing, TheProgramListsTheQueuesAndTheDefault) {
  fixture::PrivateCups cups;
  if (!cups.ready()) GTEST_SKIP() << cups.why().toStdString();
  ASSERT_TRUE(cups.addQueue("office") && cups.addQueue("good") && cups.tool("lpadmin", {"-d", "office"}))
      << cups.why().toStdString();
  const QByteArray oldHome = qgetenv("HOME");
  qputenv("HOME", QFile::encodeName(dir.path()));  // the user's options, for the listing program
  ASSERT_TRUE(QDir(dir.path()).mkpath(".cups"));
  lang::Dispatcher languages;
  struct Case {
    const char* name;
    const char* lpoptions;  // the user's options (empty: none)
    int language;
    const char* names;
    const char* defaultName;
  } cases[] = {
      {"the server's", "", lang::Portuguese, "good office", "office"},
      {"an instance", "Dest good/rascunho-ção sides=one-sided\n", lang::English, "good good/rascunho-ção office",
       "office"},
      {"the user's default instance", "Default good/rascunho-ção\n", lang::Spanish, "good good/rascunho-ção office",
       "good/rascunho-ção"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    languages.setActiveLanguage(c.language);
    QFile options(dir.filePath(".cups/lpoptions"));
    ASSERT_TRUE(options.open(QIODevice::WriteOnly) && options.write(c.lpoptions) >= 0);
    options.close();
    const report::Printers p = report::PrintSystem::printers();
    EXPECT_EQ(p.problem.toStdString(), "");
    EXPECT_EQ(p.names.join(' ').toStdString(), c.names);
    EXPECT_EQ(p.defaultName.toStdString(), c.defaultName);
  }
  qputenv("HOME", oldHome);
  cups.stop();
  for (const auto& [language, text] : {std::pair{lang::Portuguese, "O sistema de impressão (%1) não pode ser acessado: "},
                                       std::pair{lang::English, "The print system (%1) cannot be reached: "}}) {
    languages.setActiveLanguage(language);
    const report::Printers p = report::PrintSystem::printers();
    EXPECT_TRUE(p.names.isEmpty());
    EXPECT_TRUE(p.problem.startsWith(QString::fromUtf8(text).arg(cups.socket()))) << p.problem.toStdString();
    EXPECT_FALSE(p.problem.endsWith(": ")) << p.problem.toStdString();
  }
}

// What the program writes, read as it is meant (any byte of a name but a newline, which comes
// escaped as a backslash does), and what becomes of an answer that is not whole or not of that
// form, or of a program that fails: the print system cannot be used, in the interface language.
TEST_F(Listing, TheProgramsAnswerOrItsEnd) {
  lang::Dispatcher languages;
  const char* const kInvalid = "The print system cannot be used: the program %1 gave an invalid answer";
  struct Case {
    const char* name;
    const char* body;  // the script's
    int language;
    const char* names;  // joined by '|'
    const char* defaultName;
    const char* problem;  // %1: the program
  } cases[] = {
      {"bytes of names", R"(printf 'kelbo-printers 1\nserver s\nqueue a\\\\b\nqueue \303\251/x\\n\nqueue \377z\ndefault a\\\\b\nend\n')",
       lang::Portuguese, "a\\b|é/x\n|\xEF\xBF\xBDz", "a\\b", ""},
      {"no queue", R"(printf 'kelbo-printers 1\nend\n')", lang::Portuguese, "", "", ""},
      {"the print system's problem", R"(printf 'kelbo-printers 1\nserver s\nproblem Gone:\\nfor now\nend\n')",
       lang::English, "", "", "Gone:\nfor now"},
      {"nonsense", "echo hello", lang::Portuguese, "", "",
       "O sistema de impressão não pode ser usado: o programa %1 deu uma resposta inválida"},
      {"nothing", "true", lang::Spanish, "", "",
       "No se puede usar el sistema de impresión: el programa %1 dio una respuesta no válida"},
      {"cut short", R"(printf 'kelbo-printers 1\nqueue a\n')", lang::English, "", "",
       kInvalid},
      {"a line cut short", R"(printf 'kelbo-printers 1\nqueue a\nend')", lang::English, "", "",
       kInvalid},
      {"more after the end", R"(printf 'kelbo-printers 1\nend\nqueue a\n')", lang::English, "", "",
       kInvalid},
      {"an unknown escape", R"(printf 'kelbo-printers 1\nqueue a\\tb\nend\n')", lang::English, "", "",
       kInvalid},
      {"a default not listed", R"(printf 'kelbo-printers 1\nqueue a\ndefault b\nend\n')", lang::English, "", "",
       kInvalid},
      {"another version", R"(printf 'kelbo-printers 2\nend\n')", lang::English, "", "",
       kInvalid},
      {"crashed", R"(printf 'kelbo-printers 1\n'; kill -SEGV $$)", lang::Portuguese, "", "",
       "O sistema de impressão não pode ser usado: o programa %1 terminou de forma anormal"},
      {"crashed after a whole answer", R"(printf 'kelbo-printers 1\nqueue a\nend\n'; kill -ABRT $$)",
       lang::English, "", "", "The print system cannot be used: the program %1 ended abnormally"},
      {"failed", R"(printf 'kelbo-printers 1\nqueue a\nend\n'; exit 3)", lang::Spanish, "", "",
       "No se puede usar el sistema de impresión: el programa %1 terminó con el código 3"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    languages.setActiveLanguage(c.language);
    const QString path = script(dir, QString::number(++n), c.body);
    const Program program(path);
    const report::Printers p = report::PrintSystem::printers();
    EXPECT_EQ(p.names.join('|').toStdString(), c.names);
    EXPECT_EQ(p.defaultName.toStdString(), c.defaultName);
    const QString problem = QString::fromUtf8(c.problem);
    EXPECT_EQ(p.problem, problem.contains(u"%1") ? problem.arg(path) : problem);
  }
}

// A program that never ends is killed: at Cancel in the progress window, once it says the print
// system keeps the run waiting (the run ends silently), and past the bound (the print system does
// not answer, named when the program said which it asked). Events go on meanwhile. The program
// notes its id once it has said all it says: from then on it hangs, and only then does the test
// cancel or shorten the bound (a program that starts slowly on a busy machine is waited for).
TEST_F(Listing, AProgramThatHangsIsKilled) {
  struct Case {
    const char* name;
    bool cancel;
    const char* server;  // what the program says before it hangs (empty: nothing)
    const char* problem;
  } cases[] = {
      {"cancelled", true, "/run/somewhere.sock", ""},
      {"past the bound", false, "/run/somewhere.sock", "O sistema de impressão (/run/somewhere.sock) não responde."},
      {"past the bound, unnamed", false, "", "O sistema de impressão não responde."},
  };
  const int bound = report::PrintSystem::timeout();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString pidFile = dir.filePath(QStringLiteral("pid"));
    QFile::remove(pidFile);
    QByteArray body = "printf 'kelbo-printers 1\\n'\n";
    if (*c.server) body += "printf 'server %s\\n' '" + QByteArray(c.server) + "'\n";
    body += "echo $$ > '" + QFile::encodeName(pidFile) + ".part' && mv '" + QFile::encodeName(pidFile) + ".part' '" +
            QFile::encodeName(pidFile) + "'\n";
    const Program program(script(dir, QStringLiteral("hang"), body + "exec sleep 600"));
    QTimer ticks;
    int ticked = 0;
    bool clicked = false;
    QObject::connect(&ticks, &QTimer::timeout, [&] {
      ++ticked;
      if (!QFile::exists(pidFile)) return;  // not hanging yet
      if (!c.cancel) {
        report::PrintSystem::setTimeout(1);  // the bound, read anew at the wait's next turn
        return;
      }
      QWidget* w = QApplication::activeModalWidget();
      if (clicked || !w || w->objectName() != "ppPrintProgress") return;
      if (w->findChild<QLabel*>("lblStatus")->text().isEmpty()) return;  // not yet waiting
      clicked = true;
      w->findChild<QPushButton*>("btnCancel")->click();
    });
    ticks.start(20);
    report::Printers p;
    bool aborted = false;
    if (c.cancel) {
      report::PrintProgress progress;
      try {
        p = report::PrintSystem::printers(&progress);
      } catch (const ui::Abort&) {
        aborted = true;
      }
    } else {
      p = report::PrintSystem::printers();
      report::PrintSystem::setTimeout(bound);
    }
    EXPECT_EQ(aborted, c.cancel);
    EXPECT_EQ(clicked, c.cancel);
    EXPECT_GE(ticked, 1);
    EXPECT_EQ(p.problem.toStdString(), c.problem);
    QFile f(pidFile);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const pid_t pid = f.readAll().trimmed().toInt();
    ASSERT_GT(pid, 0);
    errno = 0;
    EXPECT_EQ(::kill(pid, 0), -1);  // gone, and reaped
    EXPECT_EQ(errno, ESRCH);
    f.remove();
  }
}

}  // namespace
