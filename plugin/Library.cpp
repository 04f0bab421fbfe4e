// The module's life: the start routine that runs when the library loads, the three exports the host
// calls (DBSync, Ex_F_RExtratoContaCorrenteFlex, LibExit), and the unload step. The library the host
// loads (Entry.cpp) calls them; it depends on this one, so the loader has run every initialiser of
// this library before that library's start routine runs.
//
// The exports catch nothing: a failure reaches the host as the C++ exception that raised it.
#include "plugin/Library.h"

#include "platform/db/Database.h"
#include "platform/grid/Pack.h"
#include "platform/lang/Dispatcher.h"
#include "platform/ui/Application.h"
#include "platform/lang/Format.h"
#include "platform/report/Format.h"
#include "platform/ui/Dialogs.h"
#include "plugin/ModuleSettings.h"
#include "plugin/U_Datamodule_Library.h"
#include "plugin/U_KELBO.h"
#include "plugin/forms/C_PesquisaGlobal.h"
#include "plugin/forms/C_PesquisaGlobal2.h"
#include "plugin/forms/C_PesquisaGlobal5.h"
#include "plugin/forms/C_PesquisaGlobal5Report.h"
#include "plugin/forms/U_Erro.h"
#include "plugin/reports/U_RExtratoContaCorrenteFlex.h"

#include <QApplication>
#include <QStringList>

#if KELBO_HAS_CARGAS
#include "services/cargas/Namespaces.h"
#include "services/Clients.h"
#endif

#include <cstdio>
#include <stdexcept>
#include <string_view>
#include <type_traits>

namespace {

bool g_started = false;

// The module's settings, read once at load: the service clients take their namespace settings
// before they register, the data module its fallback connection settings.
struct LoadedSettings {
  ModuleSettings values;
  QString error;
};

LoadedSettings readSettings() {
  LoadedSettings s;
  try {
    s.values = loadModuleSettings();
  } catch (const std::exception& e) {
    s.error = QString::fromUtf8(e.what());
  }
  return s;
}

// The service clients register with the SOAP runtime in a fixed order: the trip-monitoring,
// traceability and postal-code clients right after the runtime's own registrations, then the
// waybill, manifest and invoice clients, and the cargo client last. Returns the [Services] keys
// that no client knows; they are ignored.
QStringList RegisterServiceClients(const ModuleSettings& settings) {
  QStringList unknown;
#if KELBO_HAS_CARGAS
  for (const auto& [key, value] : settings.services) {
    if (freight::IsNamespaceSettingKey(key.toStdString()))
      freight::SetNamespaceSetting(key.toStdString(), value.toStdString());
    else
      unknown << key;
  }
  services::RegisterClients();
#else
  for (const auto& entry : settings.services) unknown << entry.first;
#endif
  return unknown;
}

// A misspelt key would leave the default in force without a word: each unknown key is named in
// the standard error box, and start goes on.
void ReportUnknownServiceSettings(const QStringList& keys) {
  if (keys.isEmpty()) return;
  QStringList known;
#if KELBO_HAS_CARGAS
  for (std::string_view k : freight::kNamespaceSettingKeys)
    known << QString::fromUtf8(k.data(), qsizetype(k.size()));
#endif
  QString text = QStringLiteral("Module settings: %1:").arg(moduleSettingsPath());
  for (const QString& key : keys)
    text += QStringLiteral("\nunknown key '%1' in [Services], ignored").arg(key);
  text += known.isEmpty() ? QStringLiteral("\nThis build of the module has no service settings.")
                          : QStringLiteral("\nThe keys of [Services] are %1.").arg(known.join(QStringLiteral(", ")));
  ui::Application::instance().run([&text] { throw std::runtime_error(text.toStdString()); });
}

void LibraryStart(const LoadedSettings& settings) {
  grid::initialize();
  ui::Application& app = ui::Application::instance();
  F_PesquisaGlobal = app.createForm<TF_PesquisaGlobal>();
  F_PesquisaGlobal2 = app.createForm<TF_PesquisaGlobal2>();
  F_PesquisaGlobal5 = app.createForm<TF_PesquisaGlobal5>();
  F_PesquisaGlobal5Report = app.createForm<TF_PesquisaGlobal5Report>();
  F_Erro = app.createForm<TF_Erro>();
  DataModule_Library = TDataModule_Library::create(settings.values, settings.error);
  lang::setShortDateFormat(QStringLiteral("dd/mm/yyyy"));
  report::formatSettings().shortDateFormat = QStringLiteral("dd/mm/yyyy");  // the reports' copy
}

// Clears the global reference, then frees the object (a form runs its destruction handler).
template <class T>
void freeGlobal(T*& global) {
  T* object = global;
  global = nullptr;
  if (!object) return;
  if constexpr (std::is_base_of_v<ui::Form, T>)
    object->free();
  else
    delete object;
}

bool g_exited = false;

void requireStarted() {
  if (!g_started) throw std::runtime_error("The module has not started (see its start messages)");
  if (g_exited) throw std::runtime_error("The module has been shut down by LibExit");
}

}  // namespace

extern "C" {

KELBO_EXPORT void kelbo_ven107_start() {
  if (!QApplication::instance()) {
    std::fputs("libkelbo_ven107: loaded without a QApplication; the module does not start\n",
               stderr);
    return;
  }
  try {
    const LoadedSettings settings = readSettings();
    const QStringList unknownServiceKeys = RegisterServiceClients(settings.values);
    LibraryStart(settings);
    ReportUnknownServiceSettings(unknownServiceKeys);
    g_started = true;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "libkelbo_ven107: the module failed to start: %s\n", e.what());
  } catch (...) {
    std::fputs("libkelbo_ven107: the module failed to start\n", stderr);
  }
}

// The application object goes at unload, and with it the statement forms still alive. The grid
// pack then checks that LibExit ran.
KELBO_EXPORT void kelbo_ven107_unload() {
  if (!g_started) return;
  F_PesquisaGlobal = nullptr;
  F_PesquisaGlobal2 = nullptr;
  F_PesquisaGlobal5 = nullptr;
  F_PesquisaGlobal5Report = nullptr;
  F_Erro = nullptr;
  DataModule_Library = nullptr;
  ui::Application::shutdown();
#if KELBO_HAS_CARGAS
  services::FinalizeClients();
#endif
}

}  // extern "C"

void ExibeFormulario(TF_RExtratoContaCorrenteFlex* form, bool modal) {
  QDateTime server;
  try {
    server = DataHoraServidor();
  } catch (...) {
    form->free();  // never shown: it does not linger hidden
    throw;
  }
  const QDateTime local = QDateTime::currentDateTime();
  if (!modal) {
    form->show();
    return;
  }
  struct Free {
    TF_RExtratoContaCorrenteFlex* form;
    ~Free() { form->free(); }
  } freeAfterwards{form};
  constexpr qint64 tolerance = 3 * 60 * 60 * 1000;  // 0.125 day
  const qint64 apart = local.msecsTo(server);        // server - local
  if (apart > tolerance || apart < -tolerance) {
    ui::messageDlg(QStringLiteral("Data/hora do servidor é muito diferente do computador local."),
                   ui::MsgType::Warning, ui::mbOK);
    return;
  }
  form->showModal();
}

extern "C" {

KELBO_EXPORT void kelbo_ven107_DBSync(void*, void* handle, void*) {
  requireStarted();
  ui::Application& app = ui::Application::instance();
  app.createHandle();
  app.setExceptionHandler([](QObject* sender, const std::exception& e) {
    if (F_Erro)
      F_Erro->Translate(sender, e);
    else  // after LibExit, for a statement form still on screen
      ui::showErrorBox(QString::fromUtf8(e.what()));
  });
  db::Database* database = DataModule_Library->Database1;
  database->closeDataSets();
  database->close();
  database->adoptHandle(static_cast<db::Handle*>(handle));
  const QString lines = ParametrosSessaoBDE();
  database->releaseHandle();
  database->setParams(lines.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts));
  database->adoptHandle(static_cast<db::Handle*>(handle));
  bool ok = false;
  const int language = database->param(QStringLiteral("LANGUAGE")).toInt(&ok);
  DataModule_Library->siLangDispatcher_Main->setActiveLanguage(ok ? language : 1);
}

KELBO_EXPORT void kelbo_ven107_Ex_F_RExtratoContaCorrenteFlex(void*, unsigned char modal) {
  requireStarted();
  auto* form = ui::Application::instance().createForm<TF_RExtratoContaCorrenteFlex>();
  ExibeFormulario(form, modal != 0);
}

KELBO_EXPORT void kelbo_ven107_LibExit() {
  requireStarted();
  freeGlobal(F_PesquisaGlobal);
  freeGlobal(F_PesquisaGlobal2);
  freeGlobal(F_PesquisaGlobal5);
  freeGlobal(F_PesquisaGlobal5Report);
  freeGlobal(F_Erro);
  freeGlobal(DataModule_Library);
  grid::finalize();
  g_exited = true;
}

}  // extern "C"
