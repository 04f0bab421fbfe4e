// The integrations' query texts in the loaded module: the module is loaded as the host loads it and
// each of the 13 texts is found there by its name, equal to the source's constant.
#include "host/Module.h"
#include "services/auxiliary/monitoramento/U_IntegracaoMonitoramento.h"
#include "services/auxiliary/rastreabilidade/U_IntegracaoSafeTrace.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstring>

namespace {

TEST(QueryTexts, TheLoadedModuleHoldsEachTextUnderItsName) {
  static int argc = 1;
  static char name[] = "test_plugin_query_texts";
  static char* argv[] = {name, nullptr};
  if (!QApplication::instance()) new QApplication(argc, argv);
  qunsetenv("KELBO_VEN107_SETTINGS");  // and no default file: no module settings
  qputenv("XDG_CONFIG_HOME", "/nonexistent");
  const QString path = QStringLiteral(KELBO_MODULE_PATH);
  host::Module module(path);
  // the module as loaded: a handle to the mapped library, whose scope holds its own libraries
  void* loaded = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(loaded, nullptr);

  const struct { const char* name; const char* source; } texts[] = {
      {"SQL_PARAMETROS_MONITORAMENTO", monitoring::SQL_PARAMETROS_MONITORAMENTO},
      {"SQL_VIAGEM_MONITORAMENTO", monitoring::SQL_VIAGEM_MONITORAMENTO},
      {"SQL_ENTREGAS_MONITORAMENTO", monitoring::SQL_ENTREGAS_MONITORAMENTO},
      {"SQL_NOTAS_FISCAIS_MONITORAMENTO", monitoring::SQL_NOTAS_FISCAIS_MONITORAMENTO},
      {"SQL_ITENS_MONITORAMENTO", monitoring::SQL_ITENS_MONITORAMENTO},
      {"SQL_PARAMETROS_RASTREABILIDADE", traceability::SQL_PARAMETROS_RASTREABILIDADE},
      {"SQL_PERIODO_RASTREABILIDADE", traceability::SQL_PERIODO_RASTREABILIDADE},
      {"SQL_PEDIDOS_RASTREABILIDADE", traceability::SQL_PEDIDOS_RASTREABILIDADE},
      {"SQL_ARQUIVO2_RASTREABILIDADE", traceability::SQL_ARQUIVO2_RASTREABILIDADE},
      {"SQL_ARQUIVO1_RASTREABILIDADE", traceability::SQL_ARQUIVO1_RASTREABILIDADE},
      {"SQL_ABATE_LOTE_RASTREABILIDADE", traceability::SQL_ABATE_LOTE_RASTREABILIDADE},
      {"SQL_QTDE_ABATES_RASTREABILIDADE", traceability::SQL_QTDE_ABATES_RASTREABILIDADE},
      {"SQL_DBLINKS_RASTREABILIDADE", traceability::SQL_DBLINKS_RASTREABILIDADE},
  };
  for (const auto& t : texts) {
    const void* found = ::dlsym(loaded, t.name);
    ASSERT_NE(found, nullptr) << t.name << " is not in the loaded module";
    // the module's own copy, not this program's
    Dl_info info{};
    ASSERT_NE(::dladdr(found, &info), 0) << t.name;
    EXPECT_EQ(QFileInfo(QString::fromLocal8Bit(info.dli_fname)).fileName(),
              QStringLiteral("libkelbo_ven107_core.so"))
        << t.name;
    const char* text = *static_cast<const char* const*>(found);
    ASSERT_NE(text, nullptr) << t.name;
    EXPECT_STREQ(text, t.source) << t.name;
    EXPECT_GT(std::strlen(text), 30u) << t.name;
  }
  ::dlclose(loaded);
  module.LibExit();
}

}  // namespace
