// The global database routines and the data module, on a database named "Data_Base" of the test's
// own.
#include "ErpFixture.h"
#include "ModalWatcher.h"
#include "ModalWatcher.h"

#include "plugin/U_Datamodule_Library.h"
#include "plugin/U_KELBO.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

// Each test gets a fresh ErpFixture and a connection named "Data_Base". The routines under test
// take no database argument, yet dropping this connection changes what they do.
class Kelbo : public ::testing::Test {
protected:
  // One QApplication serves the whole suite. argc and argv are static because QApplication keeps
  // references to them for as long as it lives.
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "test_plugin_kelbo";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
  }
  // Company 3 exists but has no logo, so LogotipoEmpresa can be checked for that case. It is
  // inserted before "Data_Base" connects.
  void SetUp() override {
    erp.exec(QStringLiteral("insert into KELBO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) "
                            "values (3, 'Sem Logotipo')"));
    dataBase = erp.connect(QStringLiteral("Data_Base"));
  }

  ErpFixture erp;
  // Resetting this pointer drops the "Data_Base" connection, which the tests use to check
  // behaviour with no database at all.
  std::unique_ptr<db::Database> dataBase;
};

// Sets the current company of the "Data_Base" connection through the package's SET_EMPRESA,
// binding the code as a float.
void setCompany(double code) {
  db::Query q(QStringLiteral("Data_Base"));
  q.setSql(QStringLiteral("BEGIN KELBO.PKG_KELBO.SET_EMPRESA(:empresa); END;"));
  q.paramByName(QStringLiteral("empresa")).setFloat(code);
  q.execSQL();
}

TEST_F(Kelbo, RazaoSocialEmpresa) {
  // Known codes give their company's name and an unknown code (99) gives an empty string. A code
  // of 0 or less gives "<Todas>".
  const struct { double code; const char* name; } cases[] = {
      {1, "FRIGORÍFICO MODELO LTDA"}, {2, "CARNES DO SUL S.A."}, {99, ""}, {0, "<Todas>"},
      {-5, "<Todas>"}};
  for (const auto& c : cases)
    EXPECT_EQ(RazaoSocialEmpresa(c.code), QString::fromUtf8(c.name)) << c.code;
  // 0 or less asks nothing: no database needed.
  dataBase.reset();
  EXPECT_EQ(RazaoSocialEmpresa(0), QStringLiteral("<Todas>"));
  // With the connection gone, a positive code has to query and so throws.
  EXPECT_THROW(RazaoSocialEmpresa(1), std::exception);
}

TEST_F(Kelbo, ValorCampoBindsTheKeyAsTextAndAddsTheExtraCondition) {
  erp.exec(QStringLiteral("insert into KELBO_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, NOME_FANTASIA, "
                          "RAZAO_SOCIAL) values (7, 'Zé', NULL)"));
  const QString t = QStringLiteral("KELBO_FIN.REPRESENTANTE");
  const QString k = QStringLiteral("CODIGO_REPRESENTANTE");
  // The key as int, text or double must all find the row with code 7. An extra condition that
  // excludes the row (> 7) gives a null, as does a missing key (8).
  const struct { const char* field; const char* extra; QVariant key; QVariant expect; } cases[] = {
      {"NOME_FANTASIA", "", 7, QStringLiteral("Zé")},
      {"NOME_FANTASIA", "", QStringLiteral("7"), QStringLiteral("Zé")},
      {"NOME_FANTASIA", "CODIGO_REPRESENTANTE > 5", 7.0, QStringLiteral("Zé")},
      {"NOME_FANTASIA", "CODIGO_REPRESENTANTE > 7", 7, QVariant()},
      {"RAZAO_SOCIAL", "", 7, QVariant()},  // a null value reads as no row
      {"NOME_FANTASIA", "", 8, QVariant()},
  };
  for (const auto& c : cases) {
    const QVariant v = ValorCampo(t, QString::fromLatin1(c.field), k, QString::fromLatin1(c.extra), c.key);
    EXPECT_EQ(v.isNull(), c.expect.isNull()) << c.field << " " << c.extra;
    if (!c.expect.isNull()) {
      EXPECT_EQ(v.toString(), c.expect.toString()) << c.extra;
    }
  }
  // An unknown field makes the statement fail, and the failure surfaces as an exception rather
  // than as a null.
  EXPECT_THROW(ValorCampo(t, QStringLiteral("NAO_EXISTE"), k, {}, 7), std::exception);
}

TEST_F(Kelbo, UserCompanyAndServerClock) {
  EXPECT_EQ(UsuarioBanco(), QStringLiteral("TESTE"));
  EXPECT_EQ(EmpresaAtual().toInt(), 0);  // no current company yet
  setCompany(2);
  EXPECT_EQ(EmpresaAtual(), QVariant(qint64(2)));
  // With the server one hour behind, local minus server is about 3600 s. The bounds leave room for
  // the server's whole seconds and the time between the calls.
  erp.setServerClockOffset(-3600);
  const QDateTime server = DataHoraServidor();
  const qint64 apart = server.secsTo(QDateTime::currentDateTime());
  EXPECT_GE(apart, 3599);
  EXPECT_LE(apart, 3602);
}

TEST_F(Kelbo, ParametrosSessaoBDEReadsInOrderAndDeletes) {
  // Rows are read by their last argument: 1, 2, then 3. Only names that start with "*BDE*" are
  // taken, and every "*BDE*" inside them is removed, so "*BDE*A*BDE*B" gives "AB=" with its null
  // value. Each line ends with CRLF. The rows read are deleted, so the second call returns an
  // empty string.
  erp.addSessionRow(*dataBase, "*BDE*DEFAULT COMPANY", "3", 2);
  erp.addSessionRow(*dataBase, "*BDE*LANGUAGE", "2", 1);
  erp.addSessionRow(*dataBase, "*BDE*A*BDE*B", QString(), 3);
  erp.addSessionRow(*dataBase, "NAO*BDE*", "x", 0);
  EXPECT_EQ(ParametrosSessaoBDE(), QStringLiteral("LANGUAGE=2\r\nDEFAULT COMPANY=3\r\nAB=\r\n"));
  EXPECT_EQ(erp.sessionNames(*dataBase), QStringList{"NAO*BDE*"});
  EXPECT_EQ(ParametrosSessaoBDE(), QString());
}

TEST_F(Kelbo, LogotipoEmpresaNeverFails) {
  db::Query q(*erp.admin);
  q.setSql(QStringLiteral("update KELBO_FIS.EMPRESA set LOGOTIPO = :logo where CODIGO_EMPRESA = 1"));
  q.paramByName(QStringLiteral("logo")).setBlob(erpdb::demoLogoBitmap());
  q.execSQL();
  setCompany(1);
  const QImage logo = LogotipoEmpresa();
  EXPECT_FALSE(logo.isNull());
  setCompany(3);  // no logo
  EXPECT_TRUE(LogotipoEmpresa().isNull());
  setCompany(42);  // no company
  EXPECT_TRUE(LogotipoEmpresa().isNull());
  // Even with no database, a null image comes back instead of an exception.
  dataBase.reset();  // no database at all
  EXPECT_TRUE(LogotipoEmpresa().isNull());
}

TEST_F(Kelbo, DataModuleFallbackParametersAndConnectHandler) {
  // Without the fixture's connection, Database1 of the data module is the only "Data_Base".
  dataBase.reset();
  erp.logCompanies();
  ModuleSettings s{erp.folder, erp.user, erp.password, erp.rolePassword, {}, {}};
  {
    TDataModule_Library dm;
    EXPECT_EQ(dm.Database1->databaseName(), QStringLiteral("Data_Base"));
    EXPECT_EQ(dm.Database1->param("PASSWORD"), QString());  // no built-in values
    dm.applySettings(s);
    EXPECT_EQ(dm.Database1->param("USER NAME"), erp.user);
    // The first query connects Database1. Its connect handler logs company 1 and makes it current.
    EXPECT_EQ(UsuarioBanco(), QStringLiteral("TESTE"));  // connects, handler runs
    EXPECT_EQ(erp.loggedCompanies(), QStringList{"1"});
    EXPECT_EQ(EmpresaAtual().toInt(), 1);
    dm.SetEmpresa(2);
    EXPECT_EQ(EmpresaAtual().toInt(), 2);
  }
  // A role password that a quoted identifier cannot hold is refused before any statement runs.
  for (const char* bad : {"a\"b", "", "x\ny"}) {
    // The log is cleared so each refused password starts with no logged companies.
    erp.exec("delete from KELBO.COMPANY_LOG");
    TDataModule_Library dm;
    s.rolePassword = QString::fromLatin1(bad);
    dm.applySettings(s);
    EXPECT_THROW(UsuarioBanco(), std::exception) << bad;
    EXPECT_TRUE(erp.loggedCompanies().isEmpty()) << bad;
  }
}

}  // namespace
