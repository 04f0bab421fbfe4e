/*
 * Locates and reads the module's INI file. A path named in the environment wins; otherwise the XDG
 * config folder is used. The [Database] keys fill the connection fields, and the [Services]
 * section is copied whole, in file order.
 */
#include "plugin/ModuleSettings.h"

#include "platform/grid/IniFile.h"

#include <QDir>
#include <QFileInfo>

#include <stdexcept>

bool moduleSettingsNamed() { return !qEnvironmentVariableIsEmpty("KELBO_VEN107_SETTINGS"); }

QString moduleSettingsPath() {
  if (moduleSettingsNamed()) return qEnvironmentVariable("KELBO_VEN107_SETTINGS");
  QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
  // An empty XDG_CONFIG_HOME counts as unset, because the test is isEmpty.
  if (config.isEmpty()) config = QDir::homePath() + QStringLiteral("/.config");
  return config + QStringLiteral("/kelbo/ven107.ini");
}

ModuleSettings loadModuleSettings() { return loadModuleSettings(moduleSettingsPath(), moduleSettingsNamed()); }

ModuleSettings loadModuleSettings(const QString& path, bool required) {
  // A file named on purpose and missing (a typing error) is said, not read as no settings.
  if (!required && !QFileInfo::exists(path)) return {};
  // The INI reader's errors are rethrown as std::runtime_error prefixed with "Module settings: ",
  // which the start code catches as std::exception.
  const grid::IniFile ini = [&] {
    try {
      return grid::IniFile::load(path, grid::IniFile::OwnerOnly, grid::IniFile::TrailingComments);
    } catch (const grid::IniError& e) {
      throw std::runtime_error(std::string("Module settings: ") + e.what());
    }
  }();
  const QString section = QStringLiteral("Database");
  ModuleSettings s{ini.value(section, QStringLiteral("ServerAlias")),
                   ini.value(section, QStringLiteral("UserName")),
                   ini.value(section, QStringLiteral("Password")),
                   ini.value(section, QStringLiteral("RolePassword")),
                   ini.value(section, QStringLiteral("StatementTimeout")),
                   {}};
  // Without a [Services] section the list stays empty.
  if (const grid::IniFile::Section* services = ini.section(QStringLiteral("Services")))
    s.services = services->entries;
  return s;
}
