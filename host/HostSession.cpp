/*
 * Builds the host's ERP session. The settings file is looked up under XDG_CONFIG_HOME or
 * ~/.config, and its [Host] section is read into HostSettings. The constructor checks those
 * settings, opens an ORACLE-driver Database with them, and then sets the connection's current
 * company and language through KELBO.PKG_KELBO procedures. writeSessionRows later records the
 * settings, all but the password, as numbered rows in kelbo.kelbo_session.
 */
#include "host/HostSession.h"

#include <cmath>

#include "host/Arguments.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/grid/IniFile.h"

#include <QDir>
#include <QFileInfo>

#include <stdexcept>

namespace host {

QString defaultHostSettingsPath() {
  QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
  // An empty XDG_CONFIG_HOME falls back to ~/.config, just as an unset one does.
  if (config.isEmpty()) config = QDir::homePath() + QStringLiteral("/.config");
  return config + QStringLiteral("/kelbo/host.ini");
}

HostSettings loadHostSettings(const QString& path) {
  HostSettings s;
  // With no file, the defaults are returned: language "1", company "1", and empty server, user and
  // password, which the constructor then refuses.
  if (!QFileInfo::exists(path)) return s;
  const grid::IniFile ini = grid::IniFile::load(path, grid::IniFile::OwnerOnly, grid::IniFile::TrailingComments);
  const QString section = QStringLiteral("Host");
  s.server = ini.value(section, QStringLiteral("Server"));
  s.user = ini.value(section, QStringLiteral("User"));
  s.password = ini.value(section, QStringLiteral("Password"));
  // The same rules as the command line's --language and --company.
  const std::string where = " in " + path.toStdString();
  // Language is checked only when the key is present, and only "1", "2" or "3" passes.
  if (ini.contains(section, QStringLiteral("Language")))
    s.language = hostargs::language(ini.value(section, QStringLiteral("Language")), ("Language=" + where).c_str());
  if (ini.contains(section, QStringLiteral("Company"))) {
    s.company = ini.value(section, QStringLiteral("Company"));
    // The result is discarded: the call only validates, and the text stays as written, so "007"
    // passes and stays "007".
    hostargs::code(s.company, ("Company=" + where).c_str());
  }
  return s;
}

HostSession::HostSession(const HostSettings& settings)
    : settings_(settings), database_(std::make_unique<db::Database>(QStringLiteral("ERP_Host"))) {
  // These checks run before the database is touched, so an empty field never reaches the driver.
  if (settings_.server.isEmpty())
    throw std::runtime_error("No ERP database folder: give --server or Server= in the settings");
  if (settings_.user.isEmpty())
    throw std::runtime_error("No database user: give --user or User= in the settings");
  if (settings_.password.isEmpty())
    throw std::runtime_error("No database password: set KELBO_HOST_PASSWORD or Password= in the settings");
  database_->setDriverName(QStringLiteral("ORACLE"));
  database_->setParams({QStringLiteral("SERVER NAME=") + settings_.server,
                        QStringLiteral("USER NAME=") + settings_.user,
                        QStringLiteral("PASSWORD=") + settings_.password});
  database_->open();
  // Both calls need the open connection, and the company is set before the language.
  setCurrentCompany();
  setLanguage();
}

// The ERP host makes its default company the connection's current company at logon; a module
// that adopts the connection reads it from there.
void HostSession::setCurrentCompany() {
  bool ok = false;
  const double company = settings_.company.toDouble(&ok);
  if (!ok || !std::isfinite(company))
    throw std::runtime_error("The default company is not a number: " + settings_.company.toStdString());
  db::Query q(*database_);
  q.setSql(QStringLiteral("BEGIN KELBO.PKG_KELBO.SET_EMPRESA(:empresa); END;"));
  q.paramByName(QStringLiteral("empresa")).setFloat(company);
  q.execSQL();
}

// The ERP host gives the connection its user's interface language, which the database's error
// messages speak.
void HostSession::setLanguage() {
  db::Query q(*database_);
  q.setSql(QStringLiteral("BEGIN KELBO.PKG_KELBO.SET_IDIOMA(:idioma); END;"));
  // toInt gives 0 for text that is not a number.
  q.paramByName(QStringLiteral("idioma")).setInteger(settings_.language.toInt());
  q.execSQL();
}

HostSession::~HostSession() = default;

void HostSession::writeSessionRows() {
  const QList<std::pair<QString, QString>> rows = {
      {QStringLiteral("SERVER NAME"), settings_.server},
      {QStringLiteral("USER NAME"), settings_.user},
      {QStringLiteral("LANGUAGE"), settings_.language},
      {QStringLiteral("DEFAULT COMPANY"), settings_.company},
  };
  db::Query q(*database_);
  q.setSql(QStringLiteral("insert into kelbo.kelbo_session (name, c_value, n_value) "
                          "values (:name, :c_value, :n_value)"));
  // n_value numbers the rows 1 to 4 in the order listed above.
  int n = 0;
  for (const auto& [name, value] : rows) {
    // The one prepared insert is reused, with its parameters rebound for each row; the name
    // becomes, for example, "*BDE*USER NAME".
    q.paramByName(QStringLiteral("name")).setString(QStringLiteral("*BDE*") + name);
    q.paramByName(QStringLiteral("c_value")).setString(value);
    q.paramByName(QStringLiteral("n_value")).setInteger(++n);
    q.execSQL();
  }
}

void* HostSession::handle() const { return database_->handle(); }

}  // namespace host
