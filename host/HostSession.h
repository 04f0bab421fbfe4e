#pragma once
// The host's database session: the ERP connection in the engine's Default session and the session
// rows that hand its parameters to a module.
//
// Settings come from an INI file (section [Host]: Server, User, Password, Language, Company),
// which is refused when others may read it, and from the command line (all but the password).
#include <QString>

#include <memory>

namespace db {
class Database;
}

namespace host {

struct HostSettings {
  QString server;    // the ERP database folder
  QString user;
  QString password;
  QString language = QStringLiteral("1");
  QString company = QStringLiteral("1");
};

QString defaultHostSettingsPath();
// No file: the defaults. A file that others may read, or that is not valid, throws.
HostSettings loadHostSettings(const QString& path);

class HostSession {
public:
  // Opens the ERP database and makes the default company the connection's current company and
  // the interface language its language; throws with the engine's text when it cannot.
  explicit HostSession(const HostSettings& settings);
  ~HostSession();

  // Writes the rows "*BDE*SERVER NAME", "*BDE*USER NAME", "*BDE*LANGUAGE" and
  // "*BDE*DEFAULT COMPANY" into kelbo.kelbo_session. The password is not written: a secret
  // never goes into a table.
  void writeSessionRows();
  // The open connection's handle, as DBSync takes it.
  void* handle() const;
  db::Database& database() const { return *database_; }

private:
  void setCurrentCompany();
  void setLanguage();

  HostSettings settings_;
  std::unique_ptr<db::Database> database_;
};

}  // namespace host
