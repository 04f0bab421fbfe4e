// The grid translation file beside the program, read when the module starts. This program lives in
// a folder of its own, so the file it writes there is seen by no other program; its own tests all
// write that file, and CTest runs them one at a time (a resource lock).
#include "ModalWatcher.h"
#include "host/Module.h"
#include "platform/grid/Localizer.h"
#include "plugin/U_Datamodule_Library.h"

#include <QApplication>
#include <QFile>

#include <gtest/gtest.h>

namespace {

TEST(TranslationFile, ReadAtStartAndAFileThatCannotBeReadDoesNotStopIt) {
  static int argc = 1;
  static char name[] = "test_plugin_translation";
  static char* argv[] = {name, nullptr};
  if (!QApplication::instance()) new QApplication(argc, argv);
  qunsetenv("KELBO_VEN107_SETTINGS");  // and no default file: no module settings
  qputenv("XDG_CONFIG_HOME", "/nonexistent");
  const QString path = QCoreApplication::applicationDirPath() + "/traducaodevexpress.ini";
  const QString module = QStringLiteral(KELBO_MODULE_PATH);
  const struct { const char* text; bool error; } cases[] = {
      {nullptr, false},
      {"[Português]\nGrid.NoData=<Nenhum registro>\n[English]\nGrid.NoData=<No rows>\n", false},
      {"[Português]\nthis line is no INI line\n", true},
  };
  for (const auto& c : cases) {
    QFile::remove(path);
    if (c.text) {
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(c.text);
    }
    ModalWatcher watcher;
    host::Module m(module);
    ASSERT_EQ(watcher.seen().size(), c.error ? 1u : 0u) << (c.text ? c.text : "no file");
    if (c.error) {
      EXPECT_TRUE(watcher.seen()[0].text.contains("translation/traducaodevexpress.ini"))
          << watcher.seen()[0].text.toStdString();
    }
    bool started = false;  // start went on: the error dialog exists
    for (QWidget* w : QApplication::topLevelWidgets()) started |= w->objectName() == "F_Erro";
    EXPECT_TRUE(started);
    m.LibExit();
  }
  QFile::remove(path);
}

// A valid file with three languages: the data module's creation handler leaves the localizer
// switched on, on the file's first language.
TEST(TranslationFile, ValidFileLeavesTheLocalizerOnItsFirstLanguage) {
  static int argc = 1;
  static char name[] = "test_plugin_translation";
  static char* argv[] = {name, nullptr};
  if (!QApplication::instance()) new QApplication(argc, argv);
  const QString path = TDataModule_Library::translationFilePath();
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Português]\nGrid.NoData=<Nenhum registro>\n[Español]\nGrid.NoData=<Sin filas>\n"
            "[English]\nGrid.NoData=<No rows>\n");
  }
  grid::Localizer::instance().setLanguageIndex(3);
  {
    TDataModule_Library dm;
    dm.DataModuleCreate(&dm);
    EXPECT_EQ(dm.cxLocalizer.languageCount(), 3);
    EXPECT_EQ(dm.cxLocalizer.languageIndex(), 1);
    EXPECT_EQ(dm.cxLocalizer.languageName(1), QStringLiteral("Português"));
    EXPECT_EQ(dm.cxLocalizer.text(QStringLiteral("Grid.NoData"), QStringLiteral("<No data>")),
              QStringLiteral("<Nenhum registro>"));
  }
  QFile::remove(path);
  grid::Localizer::instance().reset();
}

}  // namespace
