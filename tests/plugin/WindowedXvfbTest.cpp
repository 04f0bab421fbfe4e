// The module in real windows: an X server of its own (Xvfb) and Qt's xcb platform, driven the way
// the host's window drives it: VEN107 without waiting and modally, Visualiza to the preview, Esc
// back, Sair, LibExit. A screenshot of the screen after each step is kept in
// <build>/tests/xvfb/ (or $KELBO_XVFB_OUT). Skipped, with a message, where Xvfb is not installed.
#include "ErpFixture.h"
#include "host/Module.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>


namespace {

class WindowedXvfb : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()) return;
    // A display of this server's own: Xvfb takes a free number itself and writes it out when it
    // is ready (two tests that chose a number each could meet on one display).
    server_ = new QProcess;
    server_->start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                           QStringLiteral("0"), QStringLiteral("1280x1024x24"),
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
  }
  static void TearDownTestSuite() {
    delete qApp;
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

  // The whole screen as the user sees it, kept as <out>/<step>.png.
  void screenshot(const QString& step) {
    QApplication::processEvents();
    QTest::qWait(150);
    const QImage shot = QApplication::primaryScreen()->grabWindow(0).toImage();
    const QString file = QDir(out_).filePath(step + QStringLiteral(".png"));
    EXPECT_TRUE(shot.save(file)) << file.toStdString();
    std::printf("screenshot: %s\n", qPrintable(file));
    ++shots_;
  }

  // Runs `act` on the first visible modal window named `name` once it is up (inside its loop).
  static void whenModal(const QString& name, std::function<void(QWidget*)> act) {
    auto* timer = new QTimer;
    timer->setInterval(30);
    QObject::connect(timer, &QTimer::timeout, [timer, name, act] {
      QWidget* w = QApplication::activeModalWidget();
      if (!w || w->objectName() != name || !w->isVisible()) return;
      timer->stop();
      timer->deleteLater();
      act(w);
    });
    timer->start();
  }

  static QWidget* visibleWindow(const QString& name) {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == name && w->isVisible()) return w;
    return nullptr;
  }

  static inline QProcess* server_ = nullptr;
  static inline QString display_;
  QString out_;
  int shots_ = 0;
  ErpFixture erp;
};

TEST_F(WindowedXvfb, FormPreviewAndBackInRealWindows) {
  auto host = erp.connect();
  auto module = std::make_unique<host::Module>(QStringLiteral(KELBO_MODULE_PATH));
  const host::ExitBeforeUnload exitFirst(module);
  module->DBSync(host->handle());

  // Not modal: the form stays on screen and the call returns.
  module->show(false);
  QWidget* form = visibleWindow(QStringLiteral("F_RExtratoContaCorrenteFlex"));
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
  screenshot(QStringLiteral("1-form"));

  // Visualiza: the preview, modal, with its pages; Esc closes it.
  bool previewSeen = false;
  whenModal(QStringLiteral("F_Preview"), [&](QWidget* preview) {
    previewSeen = true;
    QTest::qWait(300);  // the pages are generated as the page field takes the focus
    screenshot(QStringLiteral("2-preview"));
    QApplication::setActiveWindow(preview);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : preview, Qt::Key_Escape);
  });
  form->findChild<QAbstractButton*>(QStringLiteral("B_Visualiza"))->click();
  EXPECT_TRUE(previewSeen);
  EXPECT_EQ(visibleWindow(QStringLiteral("F_Preview")), nullptr);
  screenshot(QStringLiteral("3-back-from-preview"));

  // Sair hides the form; the host goes on.
  form->findChild<QAbstractButton*>(QStringLiteral("B_Sair"))->click();
  QApplication::processEvents();
  EXPECT_FALSE(form->isVisible());
  screenshot(QStringLiteral("4-after-sair"));

  // Modal: the call returns once the form is closed with Sair.
  bool modalSeen = false;
  whenModal(QStringLiteral("F_RExtratoContaCorrenteFlex"), [&](QWidget* modal) {
    modalSeen = true;
    screenshot(QStringLiteral("5-modal-form"));
    modal->findChild<QAbstractButton*>(QStringLiteral("B_Sair"))->click();
  });
  module->show(true);
  EXPECT_TRUE(modalSeen);

  module->LibExit();
  screenshot(QStringLiteral("6-after-libexit"));
  module.reset();
  EXPECT_EQ(shots_, 6);
}

}  // namespace
