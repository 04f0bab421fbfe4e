// The host program: plays the ERP host for the VEN107 module. It opens the ERP database, loads the
// module, writes the session rows, hands it the connection, and opens VEN107 from its window; with
// no display it opens VEN107 headless and writes what the module shows to image files.
#include "host/Arguments.h"
#include "host/HostSession.h"
#include "host/Module.h"
#include "platform/report/BesideFile.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCommandLineParser>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryFile>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <csignal>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>

#include <sys/stat.h>

namespace {

bool noDisplay() {
  return qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
         qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

// --headless, looked for before the application exists: it decides the application's platform.
bool headlessAsked(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--") == 0) return false;
    if (std::strcmp(argv[i], "--headless") == 0) return true;
  }
  return false;
}

// While the application starts, a platform that cannot start (a display that is gone) is a fatal
// message of Qt's, which would abort the program: it is said as the host's own failure instead,
// with exit status 2. Qt's warnings before it (which display, which plugin) go out as usual.
QtMessageHandler qtHandler = nullptr;
bool starting = false;

void startMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (starting && type == QtFatalMsg) {
    const QByteArray display = qgetenv("DISPLAY").isEmpty() ? qgetenv("WAYLAND_DISPLAY") : qgetenv("DISPLAY");
    if (display.isEmpty())
      std::fprintf(stderr, "kelbo_host: cannot start the window system (QT_QPA_PLATFORM=%s); "
                           "give --headless to run without a display\n", qgetenv("QT_QPA_PLATFORM").constData());
    else
      std::fprintf(stderr, "kelbo_host: cannot open the display %s; give --headless to run without one\n",
                   display.constData());
    std::fflush(stderr);
    std::_Exit(2);
  }
  qtHandler(type, context, message);
}

// The module's windows on screen that the host did not open itself.
QList<QWidget*> moduleWindows(const std::set<QWidget*>& own) {
  QList<QWidget*> shown;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && !own.count(w)) shown.append(w);
  return shown;
}

// Writes every window the module shows to <out>/<prefix>-<objectName>.png, each beside its name
// and renamed over it when whole (a link of that name is replaced, not written through); a file
// that cannot be written is named on standard error with the reason, and `failed` is set.
int saveWindows(const QList<QWidget*>& windows, const QString& out, const QString& prefix, bool& failed) {
  int n = 0;
  for (QWidget* w : windows) {
    const QString name = w->objectName().isEmpty() ? QStringLiteral("window") : w->objectName();
    const QString file = QDir(out).filePath(prefix + u'-' + name + QStringLiteral(".png"));
    report::BesideFile target(file);
    QImageWriter writer(&target, "png");
    QString reason;
    if (!target.create())
      reason = target.reason();
    else if (!writer.write(w->grab().toImage()))
      reason = target.error() != QFileDevice::NoError ? target.reason() : writer.errorString();
    else if (!target.commit())
      reason = target.reason();
    if (reason.isEmpty()) {
      std::printf("%s\n", qPrintable(file));
      ++n;
    } else {
      std::fprintf(stderr, "kelbo_host: cannot write %s: %s\n", qPrintable(file), qPrintable(reason));
      failed = true;
    }
  }
  return n;
}

// Which file a name stands for now (device and inode; a link itself, not its target): a file
// renamed into place is another.
struct FileId {
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  bool operator==(const FileId&) const = default;
};

FileId fileId(const QString& path) {
  struct stat st {};
  if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return {};
  return {true, st.st_dev, st.st_ino};
}

// What a dialog says: a message box's text, else the texts of its labels and text boxes.
QString dialogText(QWidget* dialog) {
  if (auto* box = qobject_cast<QMessageBox*>(dialog)) return box->text();
  QStringList texts;
  for (QLabel* l : dialog->findChildren<QLabel*>())
    if (!l->text().isEmpty()) texts << l->text();
  for (QPlainTextEdit* t : dialog->findChildren<QPlainTextEdit*>()) texts << t->toPlainText();
  for (QTextEdit* t : dialog->findChildren<QTextEdit*>()) texts << t->toPlainText();
  return texts.join(u'\n');
}

// A warning, an error box or the module's error dialog: the run failed.
bool reportsFailure(QWidget* dialog) {
  if (auto* box = qobject_cast<QMessageBox*>(dialog))
    return box->icon() == QMessageBox::Warning || box->icon() == QMessageBox::Critical;
  return dialog->objectName() == QLatin1String("F_Erro");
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

// Calls `shown` as soon as the event loop runs after a window is shown.
class ShowFilter : public QObject {
public:
  explicit ShowFilter(std::function<void()> shown) : shown_(std::move(shown)) {}

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())
      QTimer::singleShot(0, this, shown_);
    return false;
  }

private:
  std::function<void()> shown_;
};

// Headless: answers every modal dialog the module opens, from load to unload, as it appears (and
// on a timer besides). The statement form gets its period and is printed into
// <out>/ven107-statement.pdf through the report's print dialog; any other dialog is written as a
// picture, its text goes to standard error, and a warning or an error fails the run.
class Headless {
public:
  Headless(const QString& out, const Period& period)
      : out_(out), pdf_(QDir(out).filePath(QStringLiteral("ven107-statement.pdf"))), period_(period),
        shown_([this] { answer(); }) {
    watcher_.setInterval(50);
    QObject::connect(&watcher_, &QTimer::timeout, [this] { answer(); });
  }

  // The output folder must take the statement's file; says why not. A statement already there
  // stays until the new one replaces it whole.
  void checkOutput() {
    if (!QDir().mkpath(out_))
      throw std::runtime_error("cannot create the folder " + out_.toStdString());
    if (const QFileInfo name(pdf_); name.isDir() && !name.isSymLink())
      throw std::runtime_error("cannot write " + pdf_.toStdString() + ": it is a folder");
    QTemporaryFile probe(pdf_ + QStringLiteral(".XXXXXX"));
    if (!probe.open())
      throw std::runtime_error("cannot write " + pdf_.toStdString() + ": " + probe.errorString().toStdString());
    before_ = fileId(pdf_);
  }

  void start() {
    watcher_.start();
    qApp->installEventFilter(&shown_);
  }
  void stop() {
    qApp->removeEventFilter(&shown_);
    watcher_.stop();
  }

  // VEN107 without waiting, then modally (its window saved as it appears, printed, then closed).
  void run(host::Module& module) {
    const std::set<QWidget*> none;
    module.show(false);
    QApplication::processEvents();
    saved_ += saveWindows(moduleWindows(none), out_, QStringLiteral("ven107"), failed_);
    for (QWidget* w : moduleWindows(none)) w->close();
    module.show(true);
    if (pdfWritten()) {
      std::printf("%s\n", qPrintable(pdf_));
      ++saved_;
    } else {
      std::fprintf(stderr, "kelbo_host: the statement was not written to %s\n", qPrintable(pdf_));
    }
  }

  int saved() const { return saved_; }
  // Success: the statement's PDF was written (a new file took its name), every picture was
  // written and no dialog reported a failure.
  bool succeeded() const { return pdfWritten() && !failed_; }

private:
  bool pdfWritten() const {
    const FileId now = fileId(pdf_);
    return now.exists && !(now == before_);
  }

  void answer() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == statement_) return;
    if (modal->objectName() == QLatin1String("ppPrintProgress")) return;  // the print run's own, it goes with it
    if (modal->objectName() == QLatin1String("ppPrintDialog")) {
      printToPdf(modal, pdf_);
      return;
    }
    saved_ += saveWindows({modal}, out_, QStringLiteral("ven107-modal"), failed_);
    if (modal->objectName() == QLatin1String("F_RExtratoContaCorrenteFlex") && !statement_) {
      statement_ = modal;
      // Outside this handler: printing runs dialogs of its own that this watcher answers.
      QTimer::singleShot(0, modal, [this, modal] { printStatement(modal, period_); });
      return;
    }
    // The standard error box bears the program's name as its title: said once.
    const QString title = modal->windowTitle();
    const QString text = dialogText(modal);
    if (title.isEmpty() || title == QCoreApplication::applicationName())
      std::fprintf(stderr, "kelbo_host: %s\n", qPrintable(text));
    else
      std::fprintf(stderr, "kelbo_host: %s: %s\n", qPrintable(title), qPrintable(text));
    failed_ = failed_ || reportsFailure(modal);
    modal->close();
  }

  QString out_, pdf_;
  FileId before_;  // the statement's file before the run, if any
  Period period_;
  QPointer<QWidget> statement_;
  ShowFilter shown_;
  QTimer watcher_;
  int saved_ = 0;
  bool failed_ = false;
};

// A date option: absent, or a valid yyyy-mm-dd date.
QDate dateOption(const QCommandLineParser& parser, const QCommandLineOption& option) {
  if (!parser.isSet(option)) return {};
  return hostargs::date(parser.value(option), ("--" + option.names().first().toStdString()).c_str());
}

}  // namespace

int main(int argc, char** argv) {
#ifdef __GLIBC__
  // One heap for the whole process: the module makes a report's pages on a thread of its own and
  // this one frees them as they are written; with a heap of its own that thread's heap would grow
  // and shrink with every page, and this one's too.
  mallopt(M_ARENA_MAX, 1);
#endif
  // A write past the file size limit (ulimit -f) fails with EFBIG, which every writer reports,
  // instead of killing the process with no word.
  std::signal(SIGXFSZ, SIG_IGN);
  // Headless means the offscreen platform, whatever DISPLAY names.
  if (headlessAsked(argc, argv) || noDisplay()) qputenv("QT_QPA_PLATFORM", "offscreen");
  qtHandler = qInstallMessageHandler(startMessages);
  starting = true;
  QApplication app(argc, argv);
  starting = false;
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
    // Only the default files are optional: a file named on purpose must exist.
    if (parser.isSet(settingsOpt)) hostargs::existingFile(parser.value(settingsOpt), "--settings");
    if (!qEnvironmentVariableIsEmpty("KELBO_VEN107_SETTINGS"))
      hostargs::existingFile(qEnvironmentVariable("KELBO_VEN107_SETTINGS"), "KELBO_VEN107_SETTINGS");
    host::HostSettings settings = host::loadHostSettings(
        parser.isSet(settingsOpt) ? parser.value(settingsOpt) : host::defaultHostSettingsPath());
    if (parser.isSet(serverOpt)) settings.server = parser.value(serverOpt);
    if (parser.isSet(userOpt)) settings.user = parser.value(userOpt);
    if (qEnvironmentVariableIsSet("KELBO_HOST_PASSWORD"))
      settings.password = qEnvironmentVariable("KELBO_HOST_PASSWORD");
    if (parser.isSet(languageOpt)) settings.language = hostargs::language(parser.value(languageOpt), "--language");
    if (parser.isSet(companyOpt)) {
      hostargs::code(parser.value(companyOpt), "--company");  // a code of 32 bits, or refused
      settings.company = parser.value(companyOpt);
    }

    const bool headless = parser.isSet(headlessOpt) || noDisplay() ||
                          QApplication::platformName() == QLatin1String("offscreen");
    std::unique_ptr<Headless> run;
    if (headless) {
      const Period period{dateOption(parser, fromOpt), dateOption(parser, toOpt)};
      if (period.from.isValid() && period.to.isValid()) hostargs::period(period.from, period.to);
      run = std::make_unique<Headless>(
          parser.isSet(outOpt) ? parser.value(outOpt) : QStringLiteral("ven107-out"), period);
      run->checkOutput();
      run->start();  // from load to unload: the module may show a box while it loads
    }

    host::HostSession session(settings);
    auto module = std::make_unique<host::Module>(
        parser.isSet(moduleOpt) ? parser.value(moduleOpt) : host::defaultModulePath());
    const host::ExitBeforeUnload exitBeforeUnload(module);  // also when a failure leaves here
    // Right before the hand-over: a module that fails to load leaves no rows behind.
    session.writeSessionRows();
    module->DBSync(session.handle());

    int rc = 0;
    if (run) {
      run->run(*module);
      std::printf("%d file(s) written\n", run->saved());
      rc = run->succeeded() ? 0 : 1;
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
    if (run) run->stop();
    return rc;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kelbo_host: %s\n", e.what());
    return 2;
  }
}
