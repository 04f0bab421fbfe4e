#pragma once
// The module's own settings: what a connection that the module opens itself needs (server alias,
// user name, password) and the password of the application role that its connect handler enables.
//
// The file is $KELBO_VEN107_SETTINGS, which must then exist, or else the optional
// $XDG_CONFIG_HOME/kelbo/ven107.ini ($HOME/.config/kelbo/ven107.ini without XDG_CONFIG_HOME):
//
//   [Database]
//   ServerAlias=/srv/kelbo/erp
//   UserName=kelbo
//   Password=...
//   RolePassword=...
//   StatementTimeout=300                          ; seconds a statement may run, 0: no limit
//   [Services]
//   FreightTargetNamespace=http://tempuri.org/    ; the service clients' namespace settings
//
// It holds passwords, so a file that anyone but its owner may read or change is refused.
#include <QString>

#include <utility>
#include <vector>

struct ModuleSettings {
  QString serverAlias;
  QString userName;
  QString password;
  QString rolePassword;
  // Seconds a statement of the module's own connection may run; empty: the engine's default.
  QString statementTimeout;
  // The [Services] section: settings of the service clients, in file order.
  std::vector<std::pair<QString, QString>> services;
};

QString moduleSettingsPath();
// Whether KELBO_VEN107_SETTINGS names the file: a file named so must exist.
bool moduleSettingsNamed();

// No file: every value empty, unless the file is `required`. A file that is required and
// missing, refused, unreadable or not valid throws std::runtime_error with a message that names
// the file and never a value of it.
ModuleSettings loadModuleSettings(const QString& path, bool required = false);
// The file moduleSettingsPath() names, required when moduleSettingsNamed().
ModuleSettings loadModuleSettings();
