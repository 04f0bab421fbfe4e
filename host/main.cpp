// The host program: plays the ERP host for the VEN107 module. It opens the ERP database, writes the
// session rows, loads the module, hands it the connection, and opens VEN107 from its window; with
// no display it opens VEN107 headless and writes what the module shows to image files.
#include "host/HostSession.h"
#include "host/Module.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCommandLineParser>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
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

// The period of the headless statement; invalid dates keep the form's own.
struct Period {
  QDate from, to;
};

template <class T>
T* child(QWidget* w, const char* name) {
  return w->findChild<T*>(QLatin1String(name));
}

// The statement form shown modally: its period set, then printed through the report's print
// dialog into <out>/ven107-statement.pdf; the form is closed afterwards.
void printStatement(QWidget* form, const Period& period) {
  auto setDate = [&](const char* name, const QDate& d) {
    if (auto* e = child<QLineEdit>(form, name); e && d.isValid())
      e->setText(d.toString(QStringLiteral("dd/MM/yyyy")));
  };
  setDate("edtDataInicial", period.from);
  setDate("edtDataFinal", period.to);
  if (auto* print = child<QAbstractButton>(form, "B_Imprime")) print->click();
  form->close();
}

// Answers the report's print dialog: into a PDF file.
void printToPdf(QWidget* dialog, const QString& file) {
  auto* toFile = child<QCheckBox>(dialog, "ckbPrintToFile");
  auto* device = child<QComboBox>(dialog, "cbxFileDevice");
  auto* name = child<QLineEdit>(dialog, "edtFileName");
  auto* ok = child<QAbstractButton>(dialog, "btnOK");
  if (!toFile || !device || !name || !ok) {
    dialog->close();
    return;
  }
  toFile->setChecked(true);
  device->setCurrentIndex(device->findText(QStringLiteral("PDF"), Qt::MatchContains));
  name->setText(file);
  ok->click();
}

// Headless: VEN107 without waiting, then modally (its window saved as it appears, the statement
// printed into a PDF file, then closed).
int runHeadless(host::Module& module, const QString& out, const Period& period) {
  QDir().mkpath(out);
  const std::set<QWidget*> none;
  module.show(false);
  QApplication::processEvents();
  int saved = saveWindows(moduleWindows(none), out, QStringLiteral("ven107"));
  for (QWidget* w : moduleWindows(none)) w->close();

  const QString pdf = QDir(out).filePath(QStringLiteral("ven107-statement.pdf"));
  QFile::remove(pdf);
  QPointer<QWidget> statement;
  QTimer watcher;
  watcher.setInterval(50);
  QObject::connect(&watcher, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == statement) return;
    if (modal->objectName() == QLatin1String("ppPrintDialog")) {
      printToPdf(modal, pdf);
      return;
    }
    saved += saveWindows({modal}, out, QStringLiteral("ven107-modal"));
    if (modal->objectName() == QLatin1String("F_RExtratoContaCorrenteFlex") && !statement) {
      statement = modal;
      // Outside this handler: printing runs dialogs of its own that this watcher answers.
      QTimer::singleShot(0, modal, [&period, modal] { printStatement(modal, period); });
      return;
    }
    modal->close();
  });
  watcher.start();
  module.show(true);
  watcher.stop();
  if (QFile::exists(pdf)) {
    std::printf("%s\n", qPrintable(pdf));
    ++saved;
  }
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
                                  QStringLiteral("Folder for the headless images and the statement's PDF "
                                                 "(default: ven107-out)."),
                                  QStringLiteral("folder"));
  const QCommandLineOption fromOpt(QStringLiteral("from"),
                                   QStringLiteral("Start date of the headless statement (yyyy-mm-dd)."),
                                   QStringLiteral("date"));
  const QCommandLineOption toOpt(QStringLiteral("to"),
                                 QStringLiteral("End date of the headless statement (yyyy-mm-dd)."),
                                 QStringLiteral("date"));
  parser.addOptions({serverOpt, userOpt, settingsOpt, languageOpt, companyOpt, moduleOpt, headlessOpt,
                     outOpt, fromOpt, toOpt});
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
      const Period period{QDate::fromString(parser.value(fromOpt), Qt::ISODate),
                          QDate::fromString(parser.value(toOpt), Qt::ISODate)};
      const int saved = runHeadless(*module, parser.isSet(outOpt) ? parser.value(outOpt)
                                                                 : QStringLiteral("ven107-out"), period);
      std::printf("%d file(s) written\n", saved);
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
