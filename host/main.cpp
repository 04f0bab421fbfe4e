// The host program: plays the ERP host for the VEN107 module. It opens the ERP database, writes the
// session rows, loads the module, hands it the connection, and opens VEN107 from its window; with
// no display it opens VEN107 headless and writes what the module shows to image files.
#include "host/HostSession.h"
#include "host/Module.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>
#include <exception>
#include <memory>
#include <set>

namespace {

bool noDisplay() {
  return qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
         qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

// The module's windows on screen that the host did not open itself.
QList<QWidget*> moduleWindows(const std::set<QWidget*>& own) {
  QList<QWidget*> shown;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && !own.count(w)) shown.append(w);
  return shown;
}

// Writes every window the module shows to <out>/<prefix>-<objectName>.png.
int saveWindows(const QList<QWidget*>& windows, const QString& out, const QString& prefix) {
  int n = 0;
  for (QWidget* w : windows) {
    const QString name = w->objectName().isEmpty() ? QStringLiteral("window") : w->objectName();
    const QString file = QDir(out).filePath(prefix + u'-' + name + QStringLiteral(".png"));
    if (w->grab().toImage().save(file)) {
      std::printf("%s\n", qPrintable(file));
      ++n;
    }
  }
  return n;
}

// Headless: VEN107 without waiting, then modally (its window saved and closed as it appears).
int runHeadless(host::Module& module, const QString& out) {
  QDir().mkpath(out);
  const std::set<QWidget*> none;
  module.show(false);
  QApplication::processEvents();
  int saved = saveWindows(moduleWindows(none), out, QStringLiteral("ven107"));
  for (QWidget* w : moduleWindows(none)) w->close();

  QTimer watcher;
  watcher.setInterval(50);
  QObject::connect(&watcher, &QTimer::timeout, [&] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      saved += saveWindows({modal}, out, QStringLiteral("ven107-modal"));
      modal->close();
    }
  });
  watcher.start();
  module.show(true);
  watcher.stop();
  return saved;
}

}  // namespace

int main(int argc, char** argv) {
  if (noDisplay()) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("kelbo_host"));

  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral(
      "Plays the ERP host for the VEN107 module. The database password comes from the environment "
      "variable KELBO_HOST_PASSWORD or from the settings file, never from the command line."));
  parser.addHelpOption();
  const QCommandLineOption serverOpt(QStringLiteral("server"),
                                     QStringLiteral("The ERP database folder."), QStringLiteral("folder"));
  const QCommandLineOption userOpt(QStringLiteral("user"), QStringLiteral("The database user."),
                                   QStringLiteral("name"));
  const QCommandLineOption settingsOpt(
      QStringLiteral("settings"),
      QStringLiteral("The host's settings file (default: $XDG_CONFIG_HOME/kelbo/host.ini)."),
      QStringLiteral("file"));
  const QCommandLineOption languageOpt(QStringLiteral("language"),
                                       QStringLiteral("1 Portuguese, 2 Spanish, 3 English."),
                                       QStringLiteral("n"));
  const QCommandLineOption companyOpt(QStringLiteral("company"), QStringLiteral("The default company."),
                                      QStringLiteral("code"));
  const QCommandLineOption moduleOpt(QStringLiteral("module"), QStringLiteral("The module to load."),
                                     QStringLiteral("library"));
  const QCommandLineOption headlessOpt(QStringLiteral("headless"),
                                       QStringLiteral("Open VEN107 without a window of the host and save "
                                                      "what it shows (the default without a display)."));
  const QCommandLineOption outOpt(QStringLiteral("out"),
                                  QStringLiteral("Folder for the headless images (default: ven107-out)."),
                                  QStringLiteral("folder"));
  parser.addOptions({serverOpt, userOpt, settingsOpt, languageOpt, companyOpt, moduleOpt, headlessOpt,
                     outOpt});
  parser.process(app);

  try {
    host::HostSettings settings = host::loadHostSettings(
        parser.isSet(settingsOpt) ? parser.value(settingsOpt) : host::defaultHostSettingsPath());
    if (parser.isSet(serverOpt)) settings.server = parser.value(serverOpt);
    if (parser.isSet(userOpt)) settings.user = parser.value(userOpt);
    if (qEnvironmentVariableIsSet("KELBO_HOST_PASSWORD"))
      settings.password = qEnvironmentVariable("KELBO_HOST_PASSWORD");
    if (parser.isSet(languageOpt)) settings.language = parser.value(languageOpt);
    if (parser.isSet(companyOpt)) settings.company = parser.value(companyOpt);

    host::HostSession session(settings);
    session.writeSessionRows();
    auto module = std::make_unique<host::Module>(
        parser.isSet(moduleOpt) ? parser.value(moduleOpt) : host::defaultModulePath());
    module->DBSync(session.handle());

    int rc = 0;
    if (parser.isSet(headlessOpt) || noDisplay() ||
        QApplication::platformName() == QLatin1String("offscreen")) {
      const int saved = runHeadless(*module, parser.isSet(outOpt) ? parser.value(outOpt)
                                                                 : QStringLiteral("ven107-out"));
      std::printf("%d image(s) written\n", saved);
      rc = saved > 0 ? 0 : 1;
    } else {
      QWidget window;
      window.setWindowTitle(QStringLiteral("Kelbo ERP"));
      auto* layout = new QVBoxLayout(&window);
      layout->addWidget(new QLabel(QStringLiteral("VEN107 - Extrato Conta Corrente Flex"), &window));
      auto* buttons = new QHBoxLayout;
      auto* modal = new QPushButton(QStringLiteral("Abrir (modal)"), &window);
      auto* modeless = new QPushButton(QStringLiteral("Abrir"), &window);
      buttons->addWidget(modal);
      buttons->addWidget(modeless);
      layout->addLayout(buttons);
      auto open = [&](bool isModal) {
        try {
          module->show(isModal);
        } catch (const std::exception& e) {
          QMessageBox::critical(&window, window.windowTitle(), QString::fromUtf8(e.what()));
        } catch (...) {
          QMessageBox::critical(&window, window.windowTitle(), QStringLiteral("Unknown failure"));
        }
      };
      QObject::connect(modal, &QPushButton::clicked, [&] { open(true); });
      QObject::connect(modeless, &QPushButton::clicked, [&] { open(false); });
      window.show();
      rc = QApplication::exec();
    }
    module->LibExit();
    module.reset();
    return rc;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kelbo_host: %s\n", e.what());
    return 2;
  }
}
