// The module in real windows: an X server of its own (Xvfb) and Qt's xcb platform, driven the way
// the host's window drives it: VEN107 without waiting and modally, the Empresa list, the message
// boxes of a code not found and of a period the wrong way round, Imprime's dialog and the error
// dialog of a file that cannot be written, Visualiza to the preview and its Ctrl+P print dialog, Esc
// back, Sair by its Alt key through the X server's input focus, LibExit. Each window a step opens
// is checked in what the X server shows in its rectangle (the root window's pixels, as a user sees
// them, not the widget's own picture). A screenshot of the screen after each step is kept in <build>/tests/xvfb/ (or $KELBO_XVFB_OUT).
// Skipped, with a message, where Xvfb is not installed.
#include "ErpFixture.h"
#include "host/Module.h"
#include "tests/platform/report/PrivateCups.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHash>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QWindow>

#include <cstdlib>
#include <functional>
#include <utility>

#include <gtest/gtest.h>

#include <xcb/xcb.h>


namespace {

class WindowedXvfb : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()) return;
    // A display of this server's own: Xvfb takes a free number itself and writes it out when it
    // is ready (two tests that chose a number each could meet on one display).
    server_ = new QProcess;
    server_->start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                           QStringLiteral("0"), QStringLiteral("1600x1200x24"),
                                           QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    QByteArray number;
    while (!number.contains('\n') && server_->waitForReadyRead(30000)) number += server_->readAllStandardOutput();
    bool ok = false;
    const int n = number.trimmed().toInt(&ok);
    if (ok) {
      display_ = QStringLiteral(":%1").arg(n);
    } else {
      server_->kill();
      server_->waitForFinished();
      delete server_;
      server_ = nullptr;
    }
    if (display_.isEmpty()) return;
    qputenv("DISPLAY", display_.toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "xcb");
    static int argc = 1;
    static char name[] = "test_plugin_windowed";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
    // The save dialog's remembered state (column widths, folders) is the test's own, not the user's.
    settings_ = new QTemporaryDir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings_->path());
  }
  static void TearDownTestSuite() {
    delete qApp;
    delete settings_;
    settings_ = nullptr;
    if (server_) {
      server_->terminate();
      server_->waitForFinished(5000);
      delete server_;
      server_ = nullptr;
    }
  }

  void SetUp() override {
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
      GTEST_SKIP() << "Xvfb is not installed (scripts/setup.sh installs xvfb): the windowed road is not tested";
    ASSERT_FALSE(display_.isEmpty()) << "Xvfb did not start";
    ASSERT_EQ(QApplication::platformName(), QStringLiteral("xcb"));
    out_ = qEnvironmentVariableIsEmpty("KELBO_XVFB_OUT")
               ? qEnvironmentVariable("KELBO_BINARY_DIR", QDir::currentPath()) + QStringLiteral("/tests/xvfb")
               : qEnvironmentVariable("KELBO_XVFB_OUT");
    ASSERT_TRUE(QDir().mkpath(out_));
  }

  // Every window on the screen exposed: the X server maps and exposes a window in its own time,
  // which a busy machine stretches (until then the screen shows black, or what was there before).
  static bool allExposed() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && w->windowHandle() && !w->windowHandle()->isExposed()) return false;
    return true;
  }

  // The whole screen as the user sees it (the X server's root window), kept as <out>/<step>.png.
  QImage screenshot(const QString& step) {
    (void)QTest::qWaitFor(allExposed, 20000);  // what the screen shows then is what the step checks
    QApplication::processEvents();
    QTest::qWait(150);
    const QImage shot = QApplication::primaryScreen()->grabWindow(0).toImage();
    const QString file = QDir(out_).filePath(step + QStringLiteral(".png"));
    EXPECT_TRUE(shot.save(file)) << file.toStdString();
    std::printf("screenshot: %s\n", qPrintable(file));
    ++shots_;
    return shot;
  }

  // The X server's pixels in `w`'s rectangle: how many are black, of how many, and whether they
  // show more than one colour (all 0 where the rectangle is off the screen).
  struct Drawn {
    qint64 black = 0, all = 0;
    bool varied = false;
    bool ok() const { return all > 0 && black * 4 < all && varied; }
  };
  static Drawn drawnOnScreen(const QImage& shot, QWidget* w) {
    // The screenshot is in the screen's pixels, the geometry in Qt's (they differ when Qt scales);
    // a part beyond the screen's edge is not looked at (a copy would fill it with black).
    const qreal dpr = shot.devicePixelRatio();
    const QRect frame = w->frameGeometry();
    const QRect pixels(QPoint(qRound(frame.x() * dpr), qRound(frame.y() * dpr)),
                       QSize(qRound(frame.width() * dpr), qRound(frame.height() * dpr)));
    const QImage area = shot.copy(pixels & shot.rect());
    Drawn d;
    if (area.isNull()) return d;
    QRgb first = area.pixel(0, 0);
    for (int y = 0; y < area.height(); ++y)
      for (int x = 0; x < area.width(); ++x) {
        const QRgb c = area.pixel(x, y) & 0xffffff;
        d.black += c == 0;
        d.varied = d.varied || c != (first & 0xffffff);
      }
    d.all = qint64(area.width()) * area.height();
    return d;
  }

  // The window `w` is drawn on the screen: in its rectangle the X server shows more than one
  // colour and mostly no black (a window whose paint was lost shows black there, on a server
  // without a compositor, even when the widget's own picture is whole).
  void expectDrawn(QWidget* w, const QString& step) {
    ASSERT_NE(w, nullptr) << step.toStdString();
    // A paint that a busy machine delays comes in the end; one that was lost never does.
    const auto drawnNow = [w] { return drawnOnScreen(QApplication::primaryScreen()->grabWindow(0).toImage(), w).ok(); };
    (void)QTest::qWaitFor(drawnNow, 20000);
    const QImage shot = screenshot(step);
    const Drawn d = drawnOnScreen(shot, w);
    ASSERT_GT(d.all, 0) << step.toStdString();
    EXPECT_LT(d.black * 4, d.all) << step.toStdString() << ": " << d.black << " of " << d.all
                                  << " pixels black on the screen";
    EXPECT_TRUE(d.varied) << step.toStdString() << ": one colour on the screen";
  }

  // The columns, in screen pixels, where the X server shows ink (pixels far from the colour
  // most common in `rect`, the widget's background) inside the widget `w`'s rectangle `rect`;
  // empty when there is none.
  static std::pair<int, int> inkColumns(const QImage& shot, QWidget* w, const QRect& rect) {
    const qreal dpr = shot.devicePixelRatio();
    const QPoint at = w->mapToGlobal(rect.topLeft());
    const QRect pixels = QRect(QPoint(qRound(at.x() * dpr), qRound(at.y() * dpr)),
                               QSize(qRound(rect.width() * dpr), qRound(rect.height() * dpr))) &
                         shot.rect();
    QHash<QRgb, int> counts;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
      for (int x = pixels.left(); x <= pixels.right(); ++x) ++counts[shot.pixel(x, y) & 0xffffff];
    QRgb background = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
      if (it.value() > most) {
        most = it.value();
        background = it.key();
      }
    int first = -1, last = -1;
    for (int x = pixels.left(); x <= pixels.right(); ++x)
      for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        const QRgb c = shot.pixel(x, y);
        if (std::abs(qGray(c) - qGray(background)) > 60) {
          if (first < 0) first = x;
          last = x;
          break;
        }
      }
    return {first - pixels.left(), last - pixels.left()};
  }

  // A text drawn in `rect` of `w` shows whole on the screen: its ink is as wide as the font
  // draws the text (no character cut off or scrolled away, none run together) and ends inside.
  void expectWholeText(const QImage& shot, QWidget* w, const QRect& rect, const QString& text,
                       const QString& step) {
    const auto [first, last] = inkColumns(shot, w, rect);
    ASSERT_GE(first, 0) << step.toStdString() << ": no text on the screen";
    const int drawn = QFontMetrics(w->font()).boundingRect(text).width();
    const qreal dpr = shot.devicePixelRatio();
    EXPECT_GE(last - first + 1, qRound(drawn * dpr) - 3) << step.toStdString() << ": \"" << text.toStdString()
                                                          << "\" shows " << last - first + 1 << " of " << drawn << " pixels";
    EXPECT_LT(last, qRound(rect.width() * dpr) - 1) << step.toStdString() << ": \"" << text.toStdString()
                                                     << "\" runs to the edge";
  }

  // Runs `act` on the first visible modal window named `name` (its object or class name) once it
  // is up (inside its loop).
  static void whenModal(const QString& name, std::function<void(QWidget*)> act) {
    auto* timer = new QTimer;
    timer->setInterval(30);
    QObject::connect(timer, &QTimer::timeout, [timer, name, act] {
      QWidget* w = QApplication::activeModalWidget();
      if (!w || !w->isVisible()) return;
      if (w->objectName() != name && QLatin1String(w->metaObject()->className()) != name) return;
      timer->stop();
      timer->deleteLater();
      act(w);
    });
    timer->start();
  }

  // DBSync on the host's connection, then VEN107 without waiting: its form once it is on the
  // screen (null, with a failure, when it is not).
  static QWidget* showForm(host::Module& module, void* handle) {
    module.DBSync(handle);
    module.show(false);  // not modal: the form stays on screen and the call returns
    QWidget* form = visibleWindow(QStringLiteral("F_RExtratoContaCorrenteFlex"));
    if (!form || !QTest::qWaitForWindowExposed(form, 30000)) {  // the X server's own time, on a busy machine too
      ADD_FAILURE() << "the statement form is not on the screen";
      return nullptr;
    }
    QApplication::setActiveWindow(form);
    return form;
  }

  // Alt and the key of `letter` as a keyboard gives them: the X server's key events to the window
  // that has its input focus. False when that is no window of this program (the keys are lost).
  static bool altKeyToInputFocus(char letter) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c) return false;
    xcb_get_input_focus_reply_t* focus = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
    const xcb_window_t window = focus ? focus->focus : xcb_window_t(XCB_NONE);
    std::free(focus);
    bool ours = false;
    for (QWindow* w : QGuiApplication::allWindows()) ours = ours || (w->handle() && w->winId() == window);
    if (!ours) return false;
    const xcb_setup_t* setup = xcb_get_setup(c);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t* map =
        xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, setup->min_keycode, count), nullptr);
    if (!map) return false;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
    xcb_keycode_t code = 0;
    for (int i = 0; i < count * map->keysyms_per_keycode && !code; ++i)
      if (syms[i] == xcb_keysym_t(letter)) code = xcb_keycode_t(setup->min_keycode + i / map->keysyms_per_keycode);
    std::free(map);
    if (!code) return false;
    for (const uint8_t type : {uint8_t(XCB_KEY_PRESS), uint8_t(XCB_KEY_RELEASE)}) {
      xcb_key_press_event_t key{};
      key.response_type = type;
      key.detail = code;
      key.time = XCB_CURRENT_TIME;
      key.root = xcb_setup_roots_iterator(setup).data->root;
      key.event = window;
      key.state = XCB_MOD_MASK_1;  // Alt
      key.same_screen = 1;
      xcb_send_event(c, 0, window, type == XCB_KEY_PRESS ? XCB_EVENT_MASK_KEY_PRESS : XCB_EVENT_MASK_KEY_RELEASE,
                     reinterpret_cast<const char*>(&key));
    }
    xcb_flush(c);
    return true;
  }

  // Alt and Sair's mnemonic through the X server's input focus: the form hides (else a failure,
  // and Sair is clicked).
  static void sairByKeyboard(QWidget* form) {
    auto* sair = form->findChild<QAbstractButton*>(QStringLiteral("B_Sair"));
    ASSERT_NE(sair, nullptr);
    const QString caption = sair->text();
    const qsizetype amp = caption.indexOf(u'&');
    ASSERT_GE(amp, 0) << caption.toStdString();
    const bool sent = altKeyToInputFocus(caption.at(amp + 1).toLower().toLatin1());
    EXPECT_TRUE(sent) << "the keyboard's focus is on no window of the module";
    if (sent) {
      EXPECT_TRUE(QTest::qWaitFor([&] { return !form->isVisible(); }, 20000))
          << "Alt+" << caption.at(amp + 1).toLatin1() << " did not reach the form";
    }
    if (form->isVisible()) sair->click();
    QApplication::processEvents();
  }

  // The text `rect` of `w` shows on the screen is as wide as `text` drawn in w's font (within a
  // few pixels, the text cursor's among them): that text, not a longer or shorter one.
  void expectTextWidth(const QImage& shot, QWidget* w, const QRect& rect, const QString& text, const QString& step) {
    const auto [first, last] = inkColumns(shot, w, rect);
    ASSERT_GE(first, 0) << step.toStdString() << ": no text on the screen";
    const int drawn = qRound(QFontMetrics(w->font()).boundingRect(text).width() * shot.devicePixelRatio());
    EXPECT_NEAR(last - first + 1, drawn, 4) << step.toStdString() << ": the screen shows " << last - first + 1
                                            << " pixels of text where \"" << text.toStdString() << "\" is " << drawn;
  }

  static QWidget* visibleWindow(const QString& name) {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == name && w->isVisible()) return w;
    return nullptr;
  }

  static inline QProcess* server_ = nullptr;
  static inline QTemporaryDir* settings_ = nullptr;
  static inline QString display_;
  QString out_;
  int shots_ = 0;
  ErpFixture erp;
};

TEST_F(WindowedXvfb, FormPreviewAndBackInRealWindows) {
  auto host = erp.connect();
  auto module = std::make_unique<host::Module>(QStringLiteral(KELBO_MODULE_PATH));
  const host::ExitBeforeUnload exitFirst(module);
  QWidget* form = showForm(*module, host->handle());
  ASSERT_NE(form, nullptr);
  expectDrawn(form, QStringLiteral("01-form"));

  // The Empresa list drops down over the form.
  auto* empresa = form->findChild<QComboBox*>(QStringLiteral("cmbEmpresa"));
  ASSERT_NE(empresa, nullptr);
  empresa->showPopup();
  expectDrawn(QApplication::activePopupWidget(), QStringLiteral("02-empresa-list"));
  empresa->hidePopup();

  // A message box raised from a field's exit: a code that is not found, then Tab.
  auto* agente = form->findChild<QLineEdit*>(QStringLiteral("edtAgenteVendas"));
  ASSERT_NE(agente, nullptr);
  agente->setFocus();
  agente->selectAll();
  QTest::keyClicks(agente, QStringLiteral("987654"));
  QString text;
  whenModal(QStringLiteral("QMessageBox"), [&](QWidget* box) {
    text = static_cast<QMessageBox*>(box)->text();
    expectDrawn(box, QStringLiteral("03-agente-not-found"));
    static_cast<QDialog*>(box)->reject();
  });
  QTest::keyClick(agente, Qt::Key_Tab);
  EXPECT_TRUE(text.contains(QStringLiteral("Agente de Vendas não localizado"))) << text.toStdString();
  agente->setFocus();
  agente->selectAll();
  QTest::keyClicks(agente, QStringLiteral("0"));

  // A message box raised from a button: the period the wrong way round.
  auto* inicial = form->findChild<QLineEdit*>(QStringLiteral("edtDataInicial"));
  ASSERT_NE(inicial, nullptr);
  const QString today = inicial->text();
  inicial->setText(QStringLiteral("31/12/2099"));
  text.clear();
  whenModal(QStringLiteral("QMessageBox"), [&](QWidget* box) {
    text = static_cast<QMessageBox*>(box)->text();
    expectDrawn(box, QStringLiteral("04-period-refused"));
    static_cast<QDialog*>(box)->reject();
  });
  form->findChild<QAbstractButton*>(QStringLiteral("B_Visualiza"))->click();
  EXPECT_TRUE(text.contains(QStringLiteral("Data Final deverá ser maior"))) << text.toStdString();
  inicial->setText(today);

  // Imprime's dialog, to a file that cannot be written (a folder inside a file): the error dialog.
  bool erroSeen = false;
  whenModal(QStringLiteral("ppPrintDialog"), [&](QWidget* dialog) {
    expectDrawn(dialog, QStringLiteral("05-imprime-dialog"));
    auto* toFile = dialog->findChild<QAbstractButton*>(QStringLiteral("ckbPrintToFile"));
    auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("edtFileName"));
    if (!toFile || !file) {
      ADD_FAILURE() << "the print dialog has no file fields";
      static_cast<QDialog*>(dialog)->reject();
      return;
    }
    toFile->setChecked(true);
    file->setText(QDir(out_).filePath(QStringLiteral("01-form.png/statement.pdf")));
    whenModal(QStringLiteral("F_Erro"), [&](QWidget* erro) {
      erroSeen = true;
      expectDrawn(erro, QStringLiteral("06-error-dialog"));
      erro->findChild<QAbstractButton*>(QStringLiteral("SpeedButton1"))->click();
    });
    dialog->findChild<QAbstractButton*>(QStringLiteral("btnOK"))->click();
  });
  form->findChild<QAbstractButton*>(QStringLiteral("B_Imprime"))->click();
  EXPECT_TRUE(erroSeen);

  // Visualiza: the preview, modal, with its pages; Ctrl+P opens its print dialog, which is
  // cancelled; Esc closes the preview.
  bool previewSeen = false;
  bool printSeen = false;
  whenModal(QStringLiteral("F_Preview"), [&](QWidget* preview) {
    previewSeen = true;
    QTest::qWait(300);  // the pages are generated as the page field takes the focus
    expectDrawn(preview, QStringLiteral("07-preview"));
    QApplication::setActiveWindow(preview);
    QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : preview;
    whenModal(QStringLiteral("ppPrintDialog"), [&](QWidget* dialog) {
      printSeen = true;
      expectDrawn(dialog, QStringLiteral("08-preview-print-dialog"));
      static_cast<QDialog*>(dialog)->reject();
    });
    QTest::keyClick(focus, Qt::Key_P, Qt::ControlModifier);
    focus = QApplication::focusWidget() ? QApplication::focusWidget() : preview;
    QTest::keyClick(focus, Qt::Key_Escape);
  });
  form->findChild<QAbstractButton*>(QStringLiteral("B_Visualiza"))->click();
  EXPECT_TRUE(previewSeen);
  EXPECT_TRUE(printSeen);
  EXPECT_EQ(visibleWindow(QStringLiteral("F_Preview")), nullptr);
  expectDrawn(form, QStringLiteral("09-back-from-preview"));

  // Back on the form the keyboard is the form's, with no window manager to give it back: Alt+S,
  // as the X server gives it to the window with its input focus, is Sair, which hides the form;
  // the host goes on.
  sairByKeyboard(form);
  EXPECT_FALSE(form->isVisible());
  screenshot(QStringLiteral("10-after-sair"));

  // Modal: the call returns once the form is closed with Sair.
  bool modalSeen = false;
  whenModal(QStringLiteral("F_RExtratoContaCorrenteFlex"), [&](QWidget* modal) {
    modalSeen = true;
    expectDrawn(modal, QStringLiteral("11-modal-form"));
    modal->findChild<QAbstractButton*>(QStringLiteral("B_Sair"))->click();
  });
  module->show(true);
  EXPECT_TRUE(modalSeen);

  module->LibExit();
  screenshot(QStringLiteral("12-after-libexit"));
  module.reset();
  EXPECT_EQ(shots_, 12);
}

// The preview's page field, its print dialog's file field, the save dialog of its "..." and the
// error dialog of a file that cannot be created in each interface language, on the screen: the
// page on view in the field after a page typed past the last and a click on the page, the path
// whole in its field, the save dialog's headers and files' types whole and translated, a folder's
// type and the dates in the language's words, the error's text in the language; back from the
// preview, Sair's Alt key reaches the form. A print system with a printer leaves the dialog no
// notice to widen it: the narrowest it gets.
TEST_F(WindowedXvfb, PrintAndSaveDialogsInEachLanguage) {
  fixture::PrivateCups cups;
  if (cups.ready()) EXPECT_TRUE(cups.addQueue(QStringLiteral("escritorio")));
  else std::printf("no print system of the test's own (%s): the print dialog shows its notice\n", qPrintable(cups.why()));
  const QString folder = QDir(out_).filePath(QStringLiteral("dialogs"));
  ASSERT_TRUE(QDir().mkpath(QDir(folder).filePath(QStringLiteral("pasta"))));
  const char* const files[] = {"carga.log", "setup.sh"};  // types wider than Qt's room for them
  for (const char* f : files) {
    QFile file(QDir(folder).filePath(QString::fromLatin1(f)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n");
  }
  const struct {
    const char* language;
    const char* name;
    const char* folderType;
    const char* fileTypes[2];  // the shared MIME database's words
    const char* modified;      // the last header
    const char* cannotCreate;  // the error dialog's lead
  } cases[] = {{"3", "en", "Folder", {"application log", "shell script"}, "Date Modified", "Could not create the file"},
               {"1", "pt", "Pasta", {"Registro de aplicativo", "Script shell"}, "Data de modificação",
                "Não foi possível criar o arquivo"},
               {"2", "es", "Carpeta", {"registro de aplicación", "secuencia de órdenes en shell"}, "Última modificación",
                "No se pudo crear el archivo"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString name = QString::fromLatin1(c.name);
    auto host = erp.connect();
    ErpFixture::addSessionRow(*host, QStringLiteral("*BDE*LANGUAGE"), QString::fromLatin1(c.language), 1);
    auto module = std::make_unique<host::Module>(QStringLiteral(KELBO_MODULE_PATH));
    {
      const host::ExitBeforeUnload exitFirst(module);
      QWidget* form = showForm(*module, host->handle());
      ASSERT_NE(form, nullptr);

      bool printSeen = false, saveSeen = false;
      QString erroText;
      whenModal(QStringLiteral("ppPrintDialog"), [&](QWidget* dialog) {
        printSeen = true;
        auto* toFile = dialog->findChild<QAbstractButton*>(QStringLiteral("ckbPrintToFile"));
        auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("edtFileName"));
        QAbstractButton* browse = nullptr;
        for (auto* b : dialog->findChildren<QAbstractButton*>())
          if (b->text() == QLatin1String("...")) browse = b;
        if (!toFile || !file || !browse) {
          ADD_FAILURE() << "the print dialog has no file fields";
          static_cast<QDialog*>(dialog)->reject();
          return;
        }
        toFile->setChecked(true);
        file->end(false);
        const QImage shot = screenshot(QStringLiteral("13-print-dialog-") + name);
        expectWholeText(shot, file, file->contentsRect().adjusted(2, 2, -2, -2), file->text(),
                        QStringLiteral("print dialog's file field, ") + name);

        file->setText(QDir(folder).filePath(QStringLiteral("statement.pdf")));
        whenModal(QStringLiteral("dlgFileName"), [&](QWidget* save) {
          saveSeen = true;
          auto* tree = save->findChild<QTreeView*>(QStringLiteral("treeView"));
          if (!tree) {
            ADD_FAILURE() << "the save dialog has no detail view";
            static_cast<QDialog*>(save)->reject();
            return;
          }
          static_cast<QFileDialog*>(save)->setViewMode(QFileDialog::Detail);
          QAbstractItemModel* model = tree->model();
          const auto rowOf = [&](const char* entry) {
            for (int r = 0; r < model->rowCount(tree->rootIndex()); ++r)
              if (model->index(r, 0, tree->rootIndex()).data().toString() == QLatin1String(entry)) return r;
            return -1;
          };
          EXPECT_TRUE(QTest::qWaitFor([&] { return rowOf("pasta") >= 0 && rowOf(files[0]) >= 0 && rowOf(files[1]) >= 0; },
                                      30000));
          // The dialog widens for its headers and rows as the server resizes it, in its own time.
          QHeaderView* const columns = tree->header();
          (void)QTest::qWaitFor([&] {
            const int last = columns->logicalIndex(columns->count() - 1);
            return columns->sectionViewportPosition(last) + columns->sectionSize(last) <= tree->viewport()->width();
          }, 20000);
          QTest::qWait(300);
          const int row = rowOf("pasta");
          EXPECT_EQ(model->index(row, 2, tree->rootIndex()).data().toString(), QString::fromUtf8(c.folderType));
          const QString date = model->index(row, 3, tree->rootIndex()).data().toString();
          EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{1,2}/\\d{1,2}/\\d{2,4} ")).match(date).hasMatch())
              << date.toStdString();
          expectDrawn(save, QStringLiteral("14-save-dialog-") + name);
          const QImage shot = screenshot(QStringLiteral("15-save-dialog-headers-") + name);
          QHeaderView* header = tree->header();
          EXPECT_EQ(model->headerData(header->count() - 1, Qt::Horizontal).toString(), QString::fromUtf8(c.modified));
          for (int i = 0; i < header->count(); ++i) {
            const QString label = model->headerData(i, Qt::Horizontal).toString();
            const int x = header->sectionViewportPosition(i);
            EXPECT_LE(x + header->sectionSize(i), tree->viewport()->width()) << label.toStdString() << " past the view";
            // The label's own room: the section less its edges (the separator line at the right).
            const QRect section(x + 2, 2, header->sectionSize(i) - 6, header->height() - 4);
            if (i != header->sortIndicatorSection())
              expectWholeText(shot, header->viewport(), section, label, QStringLiteral("save dialog's header, ") + name);
          }
          // Each file's type whole in its column, in the language's words.
          for (int f = 0; f < 2; ++f) {
            const QModelIndex type = model->index(rowOf(files[f]), 2, tree->rootIndex());
            EXPECT_EQ(type.data().toString().toStdString(), c.fileTypes[f]) << files[f];
            expectWholeText(shot, tree->viewport(), tree->visualRect(type).adjusted(0, 1, 0, -1), type.data().toString(),
                            QStringLiteral("save dialog's type of %1, ").arg(QLatin1String(files[f])) + name);
          }
          static_cast<QDialog*>(save)->reject();
        });
        browse->click();
        // A file that cannot be created (a folder inside a file): the error dialog says so whole
        // in the interface language.
        file->setText(QDir(folder).filePath(QStringLiteral("carga.log/statement.pdf")));
        whenModal(QStringLiteral("F_Erro"), [&](QWidget* erro) {
          erroText = erro->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))->toPlainText();
          expectDrawn(erro, QStringLiteral("16-error-dialog-") + name);
          erro->findChild<QAbstractButton*>(QStringLiteral("SpeedButton1"))->click();
        });
        dialog->findChild<QAbstractButton*>(QStringLiteral("btnOK"))->click();
      });
      // The preview's Ctrl+P: the dialog knows the page count, so its page boxes are narrow.
      whenModal(QStringLiteral("F_Preview"), [&](QWidget* preview) {
        QTest::qWait(300);  // the pages are generated as the page field takes the focus
        QApplication::setActiveWindow(preview);
        // A page typed past the last, then a click on the page: the field shows the page on view.
        auto* field = preview->findChild<QLineEdit*>(QStringLiteral("NumEdit1"));
        auto* viewer = preview->findChild<QWidget*>(QStringLiteral("ppViewer1"));
        if (field && viewer) {
          field->setFocus();
          field->selectAll();
          QTest::keyClicks(field, QStringLiteral("99999"));
          QWidget* sheet = viewer->childAt(viewer->rect().center());
          QTest::mouseClick(sheet ? sheet : viewer, Qt::LeftButton, {}, (sheet ? sheet : viewer)->rect().center());
          const QImage shot = screenshot(QStringLiteral("17-preview-page-field-") + name);
          EXPECT_EQ(field->text(), QStringLiteral("1"));
          expectTextWidth(shot, field, field->contentsRect().adjusted(2, 2, -2, -2), QStringLiteral("1"),
                          QStringLiteral("preview's page field after 99999 and a click on the page, ") + name);
        } else {
          ADD_FAILURE() << "the preview has no page field";
        }
        QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : preview;
        QTest::keyClick(focus, Qt::Key_P, Qt::ControlModifier);
        focus = QApplication::focusWidget() ? QApplication::focusWidget() : preview;
        QTest::keyClick(focus, Qt::Key_Escape);
      });
      form->findChild<QAbstractButton*>(QStringLiteral("B_Visualiza"))->click();
      EXPECT_TRUE(printSeen);
      EXPECT_TRUE(saveSeen);
      EXPECT_TRUE(erroText.contains(QString::fromUtf8(c.cannotCreate))) << erroText.toStdString();
      // Back from the preview, the keyboard is the form's.
      sairByKeyboard(form);
      EXPECT_FALSE(form->isVisible());
      module->LibExit();
    }
    module.reset();
  }
}

// The window that has the X server's input focus is `w`'s, once the events that give it are
// through.
static bool keyboardOn(QWidget* w) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* c = x11 ? x11->connection() : nullptr;
  if (!c || !w) return false;
  xcb_get_input_focus_reply_t* focus = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
  const bool on = focus && focus->focus == xcb_window_t(w->window()->winId());
  std::free(focus);
  return on;
}

static void expectKeyboardOn(QWidget* w, const char* after) {
  EXPECT_TRUE(QTest::qWaitFor([w] { return keyboardOn(w); }, 20000))
      << "after " << after << " the keyboard is not on " << (w ? w->objectName().toStdString() : "the window");
}

// A window of another program (a connection of its own to the X server) that takes the keyboard,
// as a program does without a window manager; it goes with the object, and the keyboard goes to
// `back`, as the user's click there gives it (at the server's time: a program's own request
// carries the time of the last event it saw, older than this program's, and would be ignored).
struct OtherProgramsWindow {
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  xcb_window_t window = 0, back = 0;
  explicit OtherProgramsWindow(QWidget* backTo) : back(xcb_window_t(backTo->window()->winId())) {
    if (xcb_connection_has_error(c)) return;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    window = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 200, 100, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screen->root_visual, 0, nullptr);
    xcb_map_window(c, window);
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));  // mapped: no manager to ask
    xcb_set_input_focus(c, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
    xcb_flush(c);
  }
  ~OtherProgramsWindow() {
    if (window) {
      xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, back, XCB_CURRENT_TIME);
      xcb_destroy_window(c, window);
      std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    }
    xcb_disconnect(c);
  }
};

// Every window the module opens gives the keyboard back to the window that opened it when it
// closes, with no window manager, in each interface language: the form's print dialog by its Alt
// key and by the mouse, the save dialog over it, the print system's waiting window of a job sent,
// the error dialog of a failed print, the preview's Ctrl+P dialog, the preview itself. The page
// field shows the page on view once another program's window takes the keyboard, whatever was
// typed; a long file name shows whole in the save dialog's Name column.
TEST_F(WindowedXvfb, KeyboardComesBackAfterEveryWindow) {
  fixture::PrivateCups cups;
  const bool printer = cups.ready() && cups.addQueue(QStringLiteral("escritorio"));
  if (!printer) std::printf("no print system of the test's own (%s): no job is sent\n", qPrintable(cups.why()));
  const QString folder = QDir(out_).filePath(QStringLiteral("keyboard"));
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString longName = QStringLiteral("um nome de arquivo bem comprido para ver a coluna toda.png");
  ASSERT_EQ(longName.size(), 58);
  {
    QFile file(QDir(folder).filePath(longName));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  const char* const typedPages[] = {"0", "-1", "99999", "2"};
  int jobs = 0;
  for (const char* language : {"1", "2", "3"}) {
    SCOPED_TRACE(language);
    const QString name = QString::fromLatin1(language);
    auto host = erp.connect();
    ErpFixture::addSessionRow(*host, QStringLiteral("*BDE*LANGUAGE"), name, 1);
    auto module = std::make_unique<host::Module>(QStringLiteral(KELBO_MODULE_PATH));
    const host::ExitBeforeUnload exitFirst(module);
    QWidget* form = showForm(*module, host->handle());
    ASSERT_NE(form, nullptr);
    form->activateWindow();  // the user's click on it
    expectKeyboardOn(form, "the form shows");
    auto* imprime = form->findChild<QAbstractButton*>(QStringLiteral("B_Imprime"));
    ASSERT_NE(imprime, nullptr);

    // Alt and Imprime's letter: its dialog, the save dialog of its "...", Cancel.
    bool closed = false, saveSeen = false;
    whenModal(QStringLiteral("ppPrintDialog"), [&](QWidget* dialog) {
      QAbstractButton* browse = nullptr;
      for (auto* b : dialog->findChildren<QAbstractButton*>())
        if (b->text() == QLatin1String("...")) browse = b;
      auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("edtFileName"));
      dialog->findChild<QAbstractButton*>(QStringLiteral("ckbPrintToFile"))->setChecked(true);
      file->setText(QDir(folder).filePath(QStringLiteral("statement.pdf")));
      whenModal(QStringLiteral("dlgFileName"), [&](QWidget* save) {
        saveSeen = true;
        auto* tree = save->findChild<QTreeView*>(QStringLiteral("treeView"));
        static_cast<QFileDialog*>(save)->setViewMode(QFileDialog::Detail);
        QAbstractItemModel* model = tree->model();
        QModelIndex cell;
        // the rows and the widened column come when the X server and the file system are done,
        // which a busy machine stretches: the check below is on what shows, not on this wait
        (void)QTest::qWaitFor([&] {
          for (int r = 0; r < model->rowCount(tree->rootIndex()); ++r)
            if (model->index(r, 0, tree->rootIndex()).data().toString() == longName) cell = model->index(r, 0, tree->rootIndex());
          return cell.isValid() && tree->header()->sectionSize(0) >= static_cast<QAbstractItemView*>(tree)->sizeHintForColumn(0);
        }, 30000);
        ASSERT_TRUE(cell.isValid());
        const QImage shot = screenshot(QStringLiteral("18-save-dialog-long-name-") + name);
        const QRect text = tree->visualRect(cell).adjusted(tree->iconSize().width() + 6, 1, 0, -1);
        expectWholeText(shot, tree->viewport(), text, longName, QStringLiteral("save dialog's Name column, ") + name);
        EXPECT_LE(save->frameGeometry().right(), save->screen()->geometry().right());
        static_cast<QDialog*>(save)->reject();
      });
      browse->click();
      expectKeyboardOn(dialog, "the save dialog");
      static_cast<QDialog*>(dialog)->reject();
      closed = true;
    });
    const QString caption = imprime->text();
    ASSERT_TRUE(altKeyToInputFocus(caption.at(caption.indexOf(u'&') + 1).toLower().toLatin1()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return closed; }, 20000)) << "Alt+Imprime opened no dialog";
    EXPECT_TRUE(saveSeen);
    expectKeyboardOn(form, "the print dialog opened by Alt");

    // By the mouse, to the printer: the progress window while the job is made and sent.
    if (printer) {
      bool progressSeen = false;
      QTimer watch;
      QObject::connect(&watch, &QTimer::timeout, [&] {
        progressSeen = progressSeen || visibleWindow(QStringLiteral("ppPrintProgress"));
      });
      watch.start(5);
      whenModal(QStringLiteral("ppPrintDialog"), [&](QWidget* dialog) {
        auto* box = dialog->findChild<QComboBox*>(QStringLiteral("cbxPrinterName"));
        box->setCurrentIndex(box->findData(QStringLiteral("escritorio")));
        dialog->findChild<QAbstractButton*>(QStringLiteral("btnOK"))->click();
      });
      QTest::mouseClick(imprime, Qt::LeftButton);
      watch.stop();
      EXPECT_TRUE(progressSeen);
      EXPECT_EQ(cups.waitForDocuments(QStringLiteral("escritorio"), ++jobs).size(), jobs);
      expectKeyboardOn(form, "the print dialog and the print system's waiting window");
    }

    // A print that fails: the error dialog, closed.
    bool erroSeen = false;
    whenModal(QStringLiteral("ppPrintDialog"), [&](QWidget* dialog) {
      dialog->findChild<QAbstractButton*>(QStringLiteral("ckbPrintToFile"))->setChecked(true);
      dialog->findChild<QLineEdit*>(QStringLiteral("edtFileName"))
          ->setText(QDir(folder).filePath(longName + QStringLiteral("/statement.pdf")));
      whenModal(QStringLiteral("F_Erro"), [&](QWidget* erro) {
        erroSeen = true;
        expectKeyboardOn(erro, "the error dialog shows");
        erro->findChild<QAbstractButton*>(QStringLiteral("SpeedButton1"))->click();
      });
      dialog->findChild<QAbstractButton*>(QStringLiteral("btnOK"))->click();
    });
    QTest::mouseClick(imprime, Qt::LeftButton);
    EXPECT_TRUE(erroSeen);
    expectKeyboardOn(form, "the error dialog of a failed print");

    // The preview: its page field when another program's window takes the keyboard, its Ctrl+P
    // dialog, Esc.
    bool previewSeen = false;
    whenModal(QStringLiteral("F_Preview"), [&](QWidget* preview) {
      previewSeen = true;
      auto* field = preview->findChild<QLineEdit*>(QStringLiteral("NumEdit1"));
      ASSERT_NE(field, nullptr);
      EXPECT_TRUE(QTest::qWaitFor([&] { return keyboardOn(preview) && field->hasFocus(); }, 20000));
      const QString shown = field->text();
      for (const char* typed : typedPages) {
        SCOPED_TRACE(typed);
        field->selectAll();
        QTest::keyClicks(field, QString::fromLatin1(typed));
        {
          const OtherProgramsWindow other(preview);
          EXPECT_TRUE(QTest::qWaitFor([&] { return !field->hasFocus(); }, 20000)) << "the field kept the focus";
          const QImage shot = screenshot(QStringLiteral("19-page-field-left-") + name + QLatin1Char('-') +
                                         QString::fromLatin1(typed));
          EXPECT_EQ(field->text(), shown);
          expectTextWidth(shot, field, field->contentsRect().adjusted(2, 2, -2, -2), shown,
                          QStringLiteral("preview's page field after %1 and another window, ").arg(QLatin1String(typed)) +
                              name);
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return keyboardOn(preview) && field->hasFocus(); }, 20000));
      }
      bool printSeen = false;
      whenModal(QStringLiteral("ppPrintDialog"), [&](QWidget* dialog) {
        printSeen = true;
        static_cast<QDialog*>(dialog)->reject();
      });
      QTest::keyClick(field, Qt::Key_P, Qt::ControlModifier);
      EXPECT_TRUE(printSeen);
      expectKeyboardOn(preview, "the preview's print dialog");
      QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : preview, Qt::Key_Escape);
    });
    form->findChild<QAbstractButton*>(QStringLiteral("B_Visualiza"))->click();
    EXPECT_TRUE(previewSeen);
    expectKeyboardOn(form, "the preview");
    sairByKeyboard(form);
    EXPECT_FALSE(form->isVisible());
    module->LibExit();
  }
}

}  // namespace
