/*
 * Builds the shared data module: the one database object named Data_Base that every query uses, a
 * language dispatcher whose changes are copied into the platform's active language, and the grid
 * localizer. create() hands it to the application object, turns the settings into fallback
 * connection parameters and runs the creation handler, which loads grid texts when their file
 * exists. After each connect, Database1's handler enables the application role, sets the session's
 * NLS parameters and chooses the company from DEFAULT COMPANY.
 */
#include "plugin/U_Datamodule_Library.h"

#include <cmath>

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/grid/Localizer.h"
#include "platform/lang/Dispatcher.h"
#include "platform/ui/Application.h"
#include "platform/ui/Language.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <stdexcept>

// Set by library start; the destructor clears it only while it still points at the object being
// destroyed.
TDataModule_Library* DataModule_Library = nullptr;

namespace {

// The role password travels inside the statement text (SET ROLE takes no bind), so it is written
// as a quoted identifier; a password that a quoted identifier cannot hold is refused.
QString quotedRolePassword(const QString& password) {
  // Checked at each connect, so a missing RolePassword makes the after-connect handler throw this
  // message.
  if (password.isEmpty())
    throw std::runtime_error("The module's settings hold no role password (RolePassword)");
  // Double quotes would end the quoted identifier, and control characters (category Cc, such as a
  // tab or newline) are rejected as well.
  for (const QChar c : password)
    if (c == u'"' || c.category() == QChar::Other_Control)
      throw std::runtime_error(
          "The role password of the module's settings holds a double quote or a control "
          "character, which the role's password cannot contain");
  return u'"' + password + u'"';
}

}  // namespace

// database_ is declared before Database1, so it is built first and Database1 is initialised with a
// valid pointer that it borrows.
TDataModule_Library::TDataModule_Library(QObject* owner)
    : QObject(owner),
      database_(std::make_unique<db::Database>(QString::fromLatin1(Data_Base))),
      Database1(database_.get()),
      siLangDispatcher_Main(new lang::Dispatcher(this)),
      cxLocalizer(grid::Localizer::instance()) {
  setObjectName(QStringLiteral("DataModule_Library"));
  cxStyleRepository1.add(QStringLiteral("cxGridTableViewStyleSheet1"), QStringLiteral("Windows Standard"));
  cxStyleRepository1.add(QStringLiteral("cxGridTableViewStyleSheet2"), QStringLiteral("Windows Standard"));
  siLangDispatcher_Main->setObjectName(QStringLiteral("siLangDispatcher_Main"));
  // Message dialogs and toolbars of the platform follow the dispatcher.
  ui::setActiveLanguage(siLangDispatcher_Main->activeLanguage());
  // With this as the context object, Qt drops the forwarding when the data module is destroyed.
  connect(siLangDispatcher_Main, &lang::Dispatcher::activeLanguageChanged, this,
          [](int language) { ui::setActiveLanguage(language); });

  // In the Default session; no login prompt: the parameters carry the logon.
  Database1->setDriverName(QStringLiteral("ORACLE"));
  // Placeholders with an empty alias, user and password; create() replaces them through
  // applySettings while the database is still unconnected.
  Database1->setParams(fallbackParams({}));
  Database1->setAfterConnect([this](db::Database& database) { Database1AfterConnect(database); });
}

TDataModule_Library::~TDataModule_Library() {
  if (DataModule_Library == this) DataModule_Library = nullptr;
}

TDataModule_Library* TDataModule_Library::create(const ModuleSettings& settings,
                                                 const QString& settingsError) {
  ui::Application& app = ui::Application::instance();
  auto* dm = new TDataModule_Library;
  app.adopt(dm);
  dm->applySettings(settings);
  // The error is raised inside app.run, so it passes through the application's exception handling.
  // Creation then goes on with the empty settings that a failed read leaves.
  if (!settingsError.isEmpty())
    app.run(dm, [&settingsError] { throw std::runtime_error(settingsError.toStdString()); });
  app.run(dm, [dm] { dm->DataModuleCreate(dm); });
  return dm;
}

// Twenty-one NAME=VALUE lines, of which only SERVER NAME, USER NAME and PASSWORD come from the
// settings. For example, StatementTimeout=300 appends a 22nd line, STATEMENT TIMEOUT=300.
QStringList TDataModule_Library::fallbackParams(const ModuleSettings& s) {
  QStringList params{QStringLiteral("SERVER NAME=") + s.serverAlias,
          QStringLiteral("NET PROTOCOL=TNS"),
          QStringLiteral("OPEN MODE=READ/WRITE"),
          QStringLiteral("SCHEMA CACHE SIZE=8"),
          QStringLiteral("LANGDRIVER=BLLT1PT0"),
          QStringLiteral("SQLQRYMODE=SERVER"),
          QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"),
          QStringLiteral("SCHEMA CACHE TIME=-1"),
          QStringLiteral("MAX ROWS=-1"),
          QStringLiteral("BATCH COUNT=200"),
          QStringLiteral("ENABLE SCHEMA CACHE=FALSE"),
          QStringLiteral("SCHEMA CACHE DIR="),
          QStringLiteral("ENABLE BCD=FALSE"),
          QStringLiteral("ENABLE INTEGERS=FALSE"),
          QStringLiteral("LIST SYNONYMS=NONE"),
          QStringLiteral("ROWSET SIZE=20"),
          QStringLiteral("BLOBS TO CACHE=6144"),
          QStringLiteral("BLOB SIZE=8192"),
          QStringLiteral("USER NAME=") + s.userName,
          QStringLiteral("PASSWORD=") + s.password,
          QStringLiteral("DEFAULT COMPANY=1")};
  // The engine's statement time limit, when the settings name one (else its default holds).
  if (!s.statementTimeout.isEmpty())
    params << QStringLiteral("STATEMENT TIMEOUT=") + s.statementTimeout;
  return params;
}

void TDataModule_Library::applySettings(const ModuleSettings& settings) {
  rolePassword_ = settings.rolePassword;
  // An open connection keeps its parameters, and only the role password is updated.
  if (!Database1->connected()) Database1->setParams(fallbackParams(settings));
}

QString TDataModule_Library::translationFilePath() {
  // The file in the program's folder, named with one separator, as messages show it.
  return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("traducaodevexpress.ini"));
}

void TDataModule_Library::DataModuleCreate(QObject*) {
  const QString path = translationFilePath();
  if (!QFileInfo::exists(path)) return;
  // The localizer is switched off around the load and the choice of language index 1, then
  // switched on again.
  cxLocalizer.setActive(false);
  cxLocalizer.loadFromFile(path);
  cxLocalizer.setLanguageIndex(1);
  cxLocalizer.setActive(true);
}

void TDataModule_Library::Database1AfterConnect(db::Database& Sender) {
  db::Query q;
  q.setDatabaseName(QString::fromLatin1(Data_Base));
  // If the password is rejected, quotedRolePassword throws before any statement runs.
  q.setSql(QStringList{QStringLiteral("SET ROLE KELBO_USER IDENTIFIED BY ") +
                        quotedRolePassword(rolePassword_)});
  q.execSQL();
  q.setSql(QStringList{QStringLiteral("BEGIN KELBO.SET_NLS_PARAMETERS; END;")});
  q.execSQL();
  bool ok = false;
  // The fallback parameters set DEFAULT COMPANY to 1, and a missing, non-numeric or non-finite
  // value also gives 1. For example, DEFAULT COMPANY=12 selects company 12, and "abc" selects 1.
  const double company = Sender.param(QStringLiteral("DEFAULT COMPANY")).toDouble(&ok);
  q.setSql(QStringList{QStringLiteral("BEGIN KELBO.PKG_KELBO.SET_EMPRESA(:empresa); END;")});
  // "nan" and "inf" read as doubles too, but are no number of a company
  q.paramByName(QStringLiteral("empresa")).setFloat(ok && std::isfinite(company) ? company : 1);
  q.execSQL();
}

void TDataModule_Library::SetEmpresa(double codigo_empresa) {
  db::Query q;
  q.setDatabaseName(QString::fromLatin1(Data_Base));
  q.setSql(QStringList{QStringLiteral("BEGIN KELBO.PKG_KELBO.SET_EMPRESA(:empresa); END;")});
  q.paramByName(QStringLiteral("empresa")).setFloat(codigo_empresa);
  q.execSQL();
}
