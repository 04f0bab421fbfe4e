// The module's life as the host drives it: loaded with dlopen, handed a connection, asked for the
// statement form, shut down and unloaded.
#include "ErpFixture.h"
#include "ModalWatcher.h"
#include "host/Module.h"
#include "platform/db/Query.h"

#include "platform/db/Error.h"
#include "platform/db/Session.h"

#include <QApplication>
#include <QAbstractButton>
#include <QFile>

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/stat.h>

namespace {

const QStringList kDialogs = {"F_PesquisaGlobal", "F_PesquisaGlobal2", "F_PesquisaGlobal5",
                              "F_PesquisaGlobal5Report", "F_Erro"};
const QString kStatementForm = QStringLiteral("F_RExtratoContaCorrenteFlex");
const QString kClockWarning =
    QStringLiteral("Data/hora do servidor é muito diferente do computador local.");

QString modulePath() { return QStringLiteral(KELBO_MODULE_PATH); }

QList<QWidget*> windows(const QString& objectName) {
  QList<QWidget*> found;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == objectName) found << w;
  return found;
}

int visibleCount(const QString& objectName) {
  int n = 0;
  for (QWidget* w : windows(objectName)) n += w->isVisible() ? 1 : 0;
  return n;
}

db::Database* moduleDatabase() { return db::Session::defaultSession().findDatabase("data_base"); }

class Lifecycle : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "test_plugin_lifecycle";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
  }

  void SetUp() override { writeSettings(erp.folder, erp.user, erp.password, erp.rolePassword); }
  void TearDown() override {
    module.reset();
    qunsetenv("KELBO_VEN107_SETTINGS");
  }

  // more: further lines of the file, after the [Database] section
  void writeSettings(const QString& alias, const QString& user, const QString& password,
                     const QString& rolePassword, mode_t mode = 0600, const QString& more = {}) {
    const QString path = erp.dir.filePath(QStringLiteral("ven107.ini"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QStringLiteral("[Database]\nServerAlias=%1\nUserName=%2\nPassword=%3\nRolePassword=%4\n")
                .arg(alias, user, password, rolePassword)
                .toUtf8());
    f.write(more.toUtf8());
    f.close();
    ::chmod(QFile::encodeName(path).constData(), mode);
    qputenv("KELBO_VEN107_SETTINGS", QFile::encodeName(path));
  }

  void load() { module = std::make_unique<host::Module>(modulePath()); }

  // The title of the clock warning shown for a modal statement form, which tells the language.
  QString clockWarningTitle() {
    erp.setServerClockOffset(86400);
    ModalWatcher watcher;
    module->show(true);
    EXPECT_EQ(watcher.seen().size(), 1u);
    if (watcher.seen().empty()) return {};
    EXPECT_EQ(watcher.seen()[0].text, kClockWarning);
    return watcher.seen()[0].title;
  }

  ErpFixture erp;
  std::unique_ptr<host::Module> module;
};

TEST_F(Lifecycle, StartCreatesTheModuleWideObjectsAndLibExitFreesThemBeforeUnloading) {
  ModalWatcher watcher;
  load();
  for (const QString& name : kDialogs) {
    ASSERT_EQ(windows(name).size(), 1) << name.toStdString();
    EXPECT_FALSE(windows(name)[0]->isVisible()) << name.toStdString();
    EXPECT_FALSE(windows(name)[0]->testAttribute(Qt::WA_QuitOnClose)) << name.toStdString();
  }
  EXPECT_EQ(windows("F_PesquisaGlobal5")[0]->windowTitle(), QStringLiteral("Pesquisa "));
  EXPECT_EQ(windows("F_Erro")[0]->windowTitle(), QStringLiteral("Mensagem"));
  // The print system's library (and the twenty it brings) comes at the first print, not at load;
  // the spreadsheet library (with minizip and libcrypto, through our library of its file calls)
  // at the first workbook.
  EXPECT_EQ(::dlopen("libcups.so.2", RTLD_NOW | RTLD_NOLOAD), nullptr);
  EXPECT_EQ(::dlopen(KELBO_XLSXWRITER_SONAME, RTLD_NOW | RTLD_NOLOAD), nullptr);
  EXPECT_EQ(::dlopen("libkelbo_xlsxcalls.so", RTLD_NOW | RTLD_NOLOAD), nullptr);

  // Loaded: Database1 not connected, holding the fallback parameters with the settings' values.
  db::Database* d = moduleDatabase();
  ASSERT_NE(d, nullptr);
  EXPECT_FALSE(d->connected());
  EXPECT_EQ(d->driverName(), QStringLiteral("ORACLE"));
  EXPECT_EQ(d->params().size(), 21);
  EXPECT_EQ(d->param("SERVER NAME"), erp.folder);
  EXPECT_EQ(d->param("USER NAME"), erp.user);
  EXPECT_EQ(d->param("PASSWORD"), erp.password);
  EXPECT_EQ(d->param("SQLPASSTHRU MODE"), QStringLiteral("SHARED AUTOCOMMIT"));
  EXPECT_EQ(d->param("BLOB SIZE"), QStringLiteral("8192"));
  EXPECT_EQ(d->param("DEFAULT COMPANY"), QStringLiteral("1"));
  EXPECT_TRUE(d->hasParam("SCHEMA CACHE DIR"));
  EXPECT_TRUE(watcher.seen().empty());  // no translation file beside the program: no message

  // LibExit frees the objects in the order of creation, the data module (with Database1) last.
  QStringList freed;
  for (const QString& name : kDialogs)
    QObject::connect(windows(name)[0], &QObject::destroyed, [&freed, name] {
      freed << name + (moduleDatabase() ? "" : " after the data module");
    });
  module->LibExit();
  EXPECT_EQ(freed, kDialogs);
  for (const QString& name : kDialogs) EXPECT_TRUE(windows(name).isEmpty()) << name.toStdString();
  EXPECT_EQ(moduleDatabase(), nullptr);
  // Exited: a further call fails clearly instead of reaching freed objects.
  EXPECT_THROW(module->DBSync(nullptr), std::runtime_error);
  EXPECT_THROW(module->show(true), std::runtime_error);
  EXPECT_THROW(module->LibExit(), std::runtime_error);

  testing::internal::CaptureStderr();
  module->unload();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err.find("dxFinalize"), std::string::npos) << err;
  EXPECT_FALSE(host::Module::isMapped(modulePath()));
}

TEST_F(Lifecycle, UnloadingWithoutLibExitReportsIt) {
  load();
  testing::internal::CaptureStderr();
  module->unload();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("Need call dxFinalize before free library!"), std::string::npos) << err;
  for (const QString& name : kDialogs) EXPECT_TRUE(windows(name).isEmpty()) << name.toStdString();
}

// A file others may read, and a file that KELBO_VEN107_SETTINGS names and that is missing, are
// said at start, which goes on without the settings.
TEST_F(Lifecycle, SettingsThatOthersMayReadOrThatAreMissingAreRefusedAtStart) {
  const QString absent = erp.dir.filePath(QStringLiteral("absent.ini"));
  const struct { bool missing; QString text; } cases[] = {
      {false, QStringLiteral("chmod 600")},
      {true, QStringLiteral("Module settings: Cannot read \"%1\"").arg(absent)},
  };
  for (const auto& c : cases) {
    writeSettings(erp.folder, erp.user, erp.password, erp.rolePassword, 0644);
    if (c.missing) qputenv("KELBO_VEN107_SETTINGS", QFile::encodeName(absent));
    ModalWatcher watcher;
    load();
    ASSERT_EQ(watcher.seen().size(), 1u);  // the standard error box
    EXPECT_TRUE(watcher.seen()[0].text.contains(c.text)) << watcher.seen()[0].text.toStdString();
    EXPECT_FALSE(watcher.seen()[0].text.contains(erp.password));
    db::Database* d = moduleDatabase();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->param("SERVER NAME"), QString());
    EXPECT_EQ(d->param("PASSWORD"), QString());
    EXPECT_EQ(windows("F_Erro").size(), 1);  // start went on
    module->LibExit();
    module.reset();
  }
}

// A key of [Services] that no client knows is named at start; the known ones and start go on.
TEST_F(Lifecycle, UnknownServiceSettingsAreNamedAtStart) {
  const struct { const char* services; QStringList unknown; } cases[] = {
      {"FreightTargetNamespace=http://target.example/\nDataContractNamespaceHost=http://dc.example\n"
       "SerializationNamespaceHost=http://ser.example\n", {}},
      {"FreightTargetNamspace=http://target.example/\nSerializationNamespaceHost=http://ser.example\n",
       {"FreightTargetNamspace"}},
      {"dataContractNamespaceHost=http://dc.example\nProxy=http://proxy.example:3128\n",
       {"dataContractNamespaceHost", "Proxy"}},
  };
  for (const auto& c : cases) {
    writeSettings(erp.folder, erp.user, erp.password, erp.rolePassword, 0600,
                  QStringLiteral("[Services]\n") + QString::fromUtf8(c.services));
    ModalWatcher watcher;
    load();
    ASSERT_EQ(watcher.seen().size(), c.unknown.isEmpty() ? 0u : 1u) << c.services;
    if (!c.unknown.isEmpty()) {
      const QString text = watcher.seen()[0].text;
      EXPECT_TRUE(text.contains(erp.dir.filePath(QStringLiteral("ven107.ini")))) << text.toStdString();
      for (const QString& key : c.unknown)
        EXPECT_TRUE(text.contains(QStringLiteral("unknown key '%1' in [Services]").arg(key))) << text.toStdString();
      EXPECT_TRUE(text.contains(QStringLiteral("FreightTargetNamespace, DataContractNamespaceHost, "
                                               "SerializationNamespaceHost")))
          << text.toStdString();
      EXPECT_FALSE(text.contains(QStringLiteral("example"))) << "values stay out: " << text.toStdString();
    }
    // start went on, with the database settings
    EXPECT_EQ(windows("F_Erro").size(), 1);
    ASSERT_NE(moduleDatabase(), nullptr);
    EXPECT_EQ(moduleDatabase()->param("SERVER NAME"), erp.folder);
    module->LibExit();
    module.reset();
  }
}

// The indented example under "## The module's settings" of docs/settings.md, as a user copies it.
QByteArray documentedSettingsExample() {
  QFile f(QStringLiteral(KELBO_SETTINGS_DOC_PATH));
  if (!f.open(QIODevice::ReadOnly)) return {};
  QByteArray block;
  bool inSection = false;
  for (const QByteArray& line : f.readAll().split('\n')) {
    if (line.startsWith("## ")) {
      if (inSection) break;
      inSection = line == "## The module's settings";
    } else if (inSection && line.startsWith("    ")) {
      block += line.mid(4) + '\n';
    } else if (inSection && !block.isEmpty() && !line.trimmed().isEmpty()) {
      break;  // the block's end; blank lines inside it stay
    } else if (!block.isEmpty()) {
      block += '\n';
    }
  }
  return block;
}

// The documented settings example, comments and all, is read as written: no box at start, and
// the values without their comments.
TEST_F(Lifecycle, TheDocumentedSettingsExampleIsReadAsWritten) {
  const QByteArray example = documentedSettingsExample();
  ASSERT_TRUE(example.contains("[Database]") && example.contains("[Services]")) << example.toStdString();
  const QString path = erp.dir.filePath(QStringLiteral("ven107.ini"));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(example);
  f.close();
  ASSERT_TRUE(f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
  ModalWatcher watcher;
  load();
  EXPECT_TRUE(watcher.seen().empty()) << (watcher.seen().empty() ? "" : watcher.seen()[0].text.toStdString());
  db::Database* d = moduleDatabase();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->param("SERVER NAME"), QStringLiteral("/srv/kelbo/erp"));
  EXPECT_EQ(d->param("USER NAME"), QStringLiteral("KELBO"));
  EXPECT_EQ(d->param("PASSWORD"), QStringLiteral("..."));
  EXPECT_EQ(d->param("STATEMENT TIMEOUT"), QStringLiteral("300"));
  module->LibExit();
}

// The settings' statement time limit reaches the module's own connection; without it the
// fallback parameters are the 21 lines above and the engine's default holds.
TEST_F(Lifecycle, SettingsGiveTheOwnConnectionItsStatementTimeLimit) {
  QFile f(erp.dir.filePath(QStringLiteral("ven107.ini")));
  ASSERT_TRUE(f.open(QIODevice::Append));
  f.write("StatementTimeout=0.5\n");
  f.close();
  load();
  db::Database* d = moduleDatabase();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->param("STATEMENT TIMEOUT"), QStringLiteral("0.5"));
  EXPECT_EQ(d->params().size(), 22);
  module->LibExit();
}

TEST_F(Lifecycle, DBSyncHandsOverTheSessionParametersAndTheHandle) {
  auto host = erp.connect();
  erp.addSessionRow(*host, "*BDE*LANGUAGE", "2", 2);
  erp.addSessionRow(*host, "*BDE*SERVER NAME", erp.folder, 1);
  erp.addSessionRow(*host, "*BDE*X*BDE*Y", QString(), 3);
  erp.addSessionRow(*host, "OUTRO", "fica", 0);
  erp.addSessionRow(*host, "x*BDE*", "fica", 4);
  erp.addSessionRow(*erp.admin, "*BDE*LANGUAGE", "3", 5);  // another connection's: never read
  load();
  module->DBSync(host->handle());

  db::Database* d = moduleDatabase();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->params(), (QStringList{"SERVER NAME=" + erp.folder, "LANGUAGE=2", "XY="}));
  EXPECT_TRUE(d->connected());
  EXPECT_TRUE(d->handleAdopted());
  EXPECT_EQ(d->handle(), host->handle());
  EXPECT_EQ(erp.sessionNames(*host), (QStringList{"OUTRO", "x*BDE*"}));
  EXPECT_EQ(erp.sessionNames(*erp.admin), QStringList{"*BDE*LANGUAGE"});
  EXPECT_EQ(clockWarningTitle(), QStringLiteral("Advertencia"));  // Spanish
  module->show(false);
  ASSERT_EQ(windows(kStatementForm).size(), 1);
  QWidget* form = windows(kStatementForm)[0];
  EXPECT_EQ(form->findChild<QAbstractButton*>("B_Visualiza")->text(), QStringLiteral("&Ver"));
  EXPECT_EQ(form->findChild<QAbstractButton*>("B_Sair")->text(), QStringLiteral("&Salir"));
  form->close();

  // A second DBSync finds no rows: an empty parameter list and language 1. It closes the data
  // sets open on Database1 first: the form's company list and a query of the host's own.
  db::Query open(QStringLiteral("Data_Base"));
  open.setSql(QStringLiteral("select 1 from dual"));
  open.open();
  ASSERT_TRUE(open.isActive());
  module->DBSync(host->handle());
  EXPECT_FALSE(open.isActive());
  EXPECT_TRUE(d->params().isEmpty());
  EXPECT_TRUE(d->handleAdopted());
  EXPECT_EQ(clockWarningTitle(), QStringLiteral("Warning"));
  module->LibExit();
}

TEST_F(Lifecycle, LanguageComesFromTheSessionOrIsTheFirst) {
  const struct { const char* value; const char* title; } cases[] = {
      {"2", "Advertencia"}, {"3", "Warning"}, {"dois", "Warning"}, {nullptr, "Warning"}};
  auto host = erp.connect();
  load();
  for (const auto& c : cases) {
    if (c.value) erp.addSessionRow(*host, "*BDE*LANGUAGE", QString::fromLatin1(c.value), 1);
    module->DBSync(host->handle());
    EXPECT_EQ(clockWarningTitle(), QString::fromLatin1(c.title)) << (c.value ? c.value : "none");
  }
  module->LibExit();
}

TEST_F(Lifecycle, AHandleOfAnotherSessionFailsDBSync) {
  db::Session other(QStringLiteral("Other"));
  db::Database foreign(QStringLiteral("Foreign"), &other);
  foreign.setDriverName(QStringLiteral("ORACLE"));
  foreign.setParams({"SERVER NAME=" + erp.folder, "USER NAME=" + erp.user, "PASSWORD=" + erp.password});
  foreign.open();
  load();
  try {
    module->DBSync(foreign.handle());
    ADD_FAILURE() << "DBSync took the handle";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Database handle owned by a different session");
  }
  module->LibExit();
}

// The server clock reads whole seconds, the local one milliseconds: a server 10801 s ahead can
// read as 10800.2 s ahead, whenever in its second the call comes. 10802 s is the least whole
// offset past the 3 h that no phase of the second brings back within them (the two clocks are
// read one right after the other), so no case hangs on when the form's creation ends.
TEST_F(Lifecycle, ModalFormAndTheClocks) {
  const struct { int offset; bool shown; } cases[] = {
      {0, true}, {10800, true}, {10802, false}, {-10801, false}, {-86400, false}};
  auto host = erp.connect();
  load();
  module->DBSync(host->handle());
  for (const auto& c : cases) {
    erp.setServerClockOffset(c.offset);
    ModalWatcher watcher;
    module->show(true);
    ASSERT_EQ(watcher.seen().size(), 1u) << c.offset;
    const SeenWindow& w = watcher.seen()[0];
    if (c.shown) {
      EXPECT_EQ(w.objectName, kStatementForm) << c.offset;
      EXPECT_EQ(w.title, QStringLiteral("VEN107 - Extrato Conta Corrente Flex"));
    } else {
      EXPECT_EQ(w.text, kClockWarning) << c.offset;
    }
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(windows(kStatementForm).isEmpty()) << c.offset;  // freed in both cases
  }
  module->LibExit();
}

TEST_F(Lifecycle, FormsShownWithoutWaitingStayUntilUnload) {
  erp.setServerClockOffset(86400);  // not compared without waiting
  auto host = erp.connect();
  load();
  module->DBSync(host->handle());
  ModalWatcher watcher;
  module->show(false);
  module->show(false);
  EXPECT_TRUE(watcher.seen().empty());
  ASSERT_EQ(visibleCount(kStatementForm), 2);
  QWidget* first = windows(kStatementForm)[0];
  EXPECT_FALSE(first->testAttribute(Qt::WA_QuitOnClose));
  first->close();
  EXPECT_EQ(visibleCount(kStatementForm), 1);
  EXPECT_EQ(windows(kStatementForm).size(), 2);  // closing hides
  module->LibExit();
  EXPECT_EQ(windows(kStatementForm).size(), 2);  // not freed by LibExit
  module->unload();
  EXPECT_TRUE(windows(kStatementForm).isEmpty());
}

TEST_F(Lifecycle, AFailingClockQueryFailsTheExportInBothModes) {
  auto host = erp.connect();
  load();
  module->DBSync(host->handle());  // no session rows: no parameters to connect with
  host->close();                   // the adopted connection goes with the host's
  for (bool modal : {true, false}) {
    ModalWatcher watcher;
    EXPECT_THROW(module->show(modal), std::exception) << modal;
    EXPECT_TRUE(watcher.seen().empty()) << modal;
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(visibleCount(kStatementForm), 0) << modal;
  }
  module->LibExit();
}

TEST_F(Lifecycle, AConnectionOfTheModulesOwnEnablesRoleLanguageAndCompany) {
  erp.logCompanies();
  erp.setServerClockOffset(0);
  load();  // Loaded: the first query connects with the fallback parameters
  ModalWatcher watcher;
  module->show(true);
  ASSERT_EQ(watcher.seen().size(), 1u);
  EXPECT_EQ(watcher.seen()[0].objectName, kStatementForm);
  EXPECT_EQ(erp.loggedCompanies(), QStringList{"1"});
  db::Database* d = moduleDatabase();
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(d->connected());
  EXPECT_FALSE(d->handleAdopted());
  module->LibExit();
}

TEST_F(Lifecycle, AWrongRolePasswordFailsTheQueryThatConnected) {
  writeSettings(erp.folder, erp.user, erp.password, QStringLiteral("errada"));
  erp.logCompanies();
  load();
  ModalWatcher watcher;
  try {
    module->show(true);
    ADD_FAILURE() << "shown";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("ORA-01979"), std::string::npos) << e.what();
  }
  EXPECT_TRUE(watcher.seen().empty());
  EXPECT_TRUE(erp.loggedCompanies().isEmpty());  // the remaining statements did not run
  module->LibExit();
}

TEST_F(Lifecycle, AfterDBSyncTheModuleReconnectsWithTheSessionLines) {
  erp.logCompanies();
  const struct { const char* company; const char* set; } cases[] = {
      {"2", "2"}, {"dois", "1"}, {"nan", "1"}, {"inf", "1"}, {nullptr, "1"}};
  load();
  for (const auto& c : cases) {
    auto host = erp.connect();
    erp.exec("delete from KELBO.COMPANY_LOG");
    erp.addSessionRow(*host, "*BDE*SERVER NAME", erp.folder, 1);
    erp.addSessionRow(*host, "*BDE*USER NAME", erp.user, 2);
    erp.addSessionRow(*host, "*BDE*PASSWORD", erp.password, 3);
    if (c.company) erp.addSessionRow(*host, "*BDE*DEFAULT COMPANY", c.company, 4);
    module->DBSync(host->handle());
    host->close();  // the module's next query opens a connection of its own
    erp.setServerClockOffset(0);
    ModalWatcher watcher;
    module->show(true);
    EXPECT_EQ(watcher.seen().size(), 1u);
    EXPECT_EQ(erp.loggedCompanies(), QStringList{QString::fromLatin1(c.set)})
        << (c.company ? c.company : "none");
    EXPECT_FALSE(moduleDatabase()->hasParam("BLOB SIZE"));  // the fallback lines are gone
  }
  module->LibExit();
}

}  // namespace
