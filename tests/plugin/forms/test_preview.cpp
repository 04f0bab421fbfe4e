#include "plugin/forms/U_Preview.h"

#include "platform/lang/Format.h"
#include "platform/report/Format.h"
#include "platform/report/PrintDialog.h"
#include "platform/report/Report.h"
#include "platform/report/Viewer.h"
#include "platform/ui/Application.h"
#include "platform/ui/Language.h"
#include "plugin/forms/NumEdit.h"
#include "tests/platform/report/PrivateCups.h"
#include "tests/platform/ui/UiTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QListView>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTimer>
#include <functional>
#include <stdexcept>

namespace {

// Acts on the report's print dialog once it is the active modal window (the progress window of
// the run may come first).
void whenPrintDialog(QObject* context, std::function<void(report::PrintDialog*)> act) {
  auto* watch = new QTimer(context);
  watch->setInterval(10);
  QObject::connect(watch, &QTimer::timeout, context, [watch, act] {
    auto* dlg = qobject_cast<report::PrintDialog*>(QApplication::activeModalWidget());
    if (!dlg) return;
    watch->stop();
    watch->deleteLater();
    act(dlg);
  });
  watch->start();
}

// 72 rows of 20 mm: twelve to a page, six pages.
struct SixPages {
  report::Report r;
  report::TablePipeline pipe{{"N"}};
  int runs = 0;
  bool fail = false;
  int failAtRow = 0;  // a detail row whose handler fails (0: none)
  SixPages() {
    for (int i = 1; i <= 72; ++i) pipe.rows().push_back({i});
    r.setPipeline(&pipe);
    r.header().height = 10;
    r.footer().height = 10;
    r.detail().height = 20;
    r.detail().add(report::Kind::DBText, "txtN", "N", 0, 0, 20, 5);
    r.detail().beforePrint = [this] {
      if (failAtRow && pipe.value(0).toInt() == failAtRow) throw std::runtime_error("falha na linha");
    };
    r.beforePrint = [this] {
      ++runs;
      if (fail) throw std::runtime_error("ORA-00942: table or view does not exist");
    };
  }
};

class PreviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    lang::setSeparators(u',', u'.');
    ui::Application::instance().setExceptionHandler(
        [this](QObject*, const std::exception& e) { failures << QString::fromUtf8(e.what()); });
    form = new TF_Preview();
  }
  void TearDown() override {
    delete form;
    ui::Application::instance().clearExceptionHandler();
  }
  // Shows the window without waiting, as Execute does modally.
  void open() {
    form->ppViewer1->setReport(&data.r);
    form->show();
    QApplication::setActiveWindow(form);
    QApplication::processEvents();
  }
  QScrollBar* vbar() const { return form->ppViewer1->verticalScrollBar(); }
  int page() const { return form->ppViewer1->absolutePageNo(); }
  void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(k), m);
    QApplication::processEvents();
  }

  SixPages data;
  TF_Preview* form = nullptr;
  QStringList failures;
};

TEST_F(PreviewTest, LayoutAndTabOrder) {
  EXPECT_EQ(form->windowTitle(), "Visualização");
  EXPECT_EQ(form->B_Sair->caption(), "&Sair");
  EXPECT_EQ(form->B_Imprime->hint(), "Imprimir o relatório");
  EXPECT_EQ(form->NumEdit1->toolTip(), "Ir para a página ...");
  EXPECT_EQ(form->NumEdit1->Decimals(), 0);
  EXPECT_EQ(form->L_Status->text(), "...");
  QStringList zoom;
  for (int i = 0; i < form->ZoomComboBox1->count(); ++i) zoom << form->ZoomComboBox1->itemText(i);
  EXPECT_EQ(zoom, (QStringList{"Largura da Página", "Página Inteira", "Tamanho Normal", "10%", "25%", "50%", "75%",
                               "100%", "150%"}));
  EXPECT_EQ(form->Imprime1->shortcut(), QKeySequence("Ctrl+P"));
  EXPECT_EQ(form->Irparapgina1->shortcut(), QKeySequence("Ctrl+G"));
  EXPECT_EQ(form->Zoom1->shortcut(), QKeySequence("Ctrl+Z"));
  EXPECT_EQ(form->Sair1->shortcut(), QKeySequence(Qt::Key_Escape));
  open();
  EXPECT_EQ(QApplication::focusWidget(), form->NumEdit1);  // first in tab order
  EXPECT_EQ(form->ZoomComboBox1->currentIndex(), 0);
  EXPECT_EQ(form->ppViewer1->zoomSetting(), report::ZoomSetting::PageWidth);
}

TEST_F(PreviewTest, GeneratesOncePerShowing) {
  open();
  EXPECT_EQ(data.runs, 1);
  EXPECT_TRUE(form->executed());
  EXPECT_EQ(page(), 1);
  EXPECT_EQ(form->ppViewer1->pageCount(), 1);  // page 1 first; the rest when reached
  EXPECT_TRUE(form->L_Status->text().startsWith("Página 1")) << form->L_Status->text().toStdString();
  form->ZoomComboBox1->setFocus();
  QApplication::processEvents();
  form->NumEdit1->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(data.runs, 1);
  form->hide();
  QApplication::processEvents();
  open();
  EXPECT_EQ(data.runs, 2);
}

TEST_F(PreviewTest, FailedRunGoesToTheHandlerAndRunsAgain) {
  data.fail = true;
  open();
  ASSERT_EQ(failures.size(), 1);
  EXPECT_TRUE(failures[0].contains("ORA-00942"));
  EXPECT_FALSE(form->executed());
  EXPECT_EQ(form->L_Status->text(), "");
  data.fail = false;
  form->ZoomComboBox1->setFocus();
  QApplication::processEvents();
  form->NumEdit1->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(data.runs, 2);
  EXPECT_TRUE(form->executed());
  EXPECT_EQ(page(), 1);
}

TEST_F(PreviewTest, FailureAfterPageOneGoesToTheHandlerAndKeepsThePages) {
  data.failAtRow = 40;  // the first row after page 3: pages 1 and 2 are complete
  open();
  ASSERT_TRUE(failures.isEmpty());
  key(Qt::Key_End, Qt::ControlModifier);
  ASSERT_EQ(failures.size(), 1);
  EXPECT_EQ(failures[0], "falha na linha");
  EXPECT_EQ(form->ppViewer1->pageCount(), 2);
  EXPECT_EQ(page(), 1);
  form->SpeedButton6->click();  // nothing more to generate: the last page generated
  EXPECT_EQ(page(), 2);
  EXPECT_EQ(form->NumEdit1->Value(), 2);
}

TEST_F(PreviewTest, PagingKeys) {
  open();
  form->ZoomComboBox1->setCurrentIndex(8);  // "150%"
  ASSERT_GT(vbar()->maximum(), 10 * vbar()->singleStep());  // the page is taller than the window
  form->SpeedButton5->click();
  EXPECT_EQ(page(), 2);
  EXPECT_EQ(form->NumEdit1->Value(), 2);

  key(Qt::Key_PageDown);  // not at the bottom yet: ten steps down
  EXPECT_EQ(page(), 2);
  EXPECT_EQ(vbar()->value(), 10 * vbar()->singleStep());
  key(Qt::Key_End);
  EXPECT_EQ(vbar()->value(), vbar()->maximum());
  key(Qt::Key_PageDown);  // at the bottom of page 2: page 3 from its top
  EXPECT_EQ(page(), 3);
  EXPECT_EQ(vbar()->value(), 0);
  EXPECT_EQ(form->NumEdit1->Value(), 3);
  key(Qt::Key_PageUp);  // at the top of page 3: page 2 from its bottom
  EXPECT_EQ(page(), 2);
  EXPECT_EQ(vbar()->value(), vbar()->maximum());
  key(Qt::Key_Up);
  EXPECT_EQ(vbar()->value(), vbar()->maximum() - vbar()->singleStep());
  key(Qt::Key_Home);
  EXPECT_EQ(vbar()->value(), 0);
  EXPECT_EQ(page(), 2);

  key(Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(page(), 6);
  EXPECT_EQ(form->NumEdit1->Value(), 6);
  EXPECT_TRUE(form->L_Status->text().contains("6 de 6")) << form->L_Status->text().toStdString();
  key(Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(page(), 1);
  key(Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);  // not exactly Ctrl: scrolls
  EXPECT_EQ(page(), 1);
  EXPECT_EQ(vbar()->value(), vbar()->maximum());
}

TEST_F(PreviewTest, TypedPageAndEnter) {
  open();
  form->NumEdit1->selectAll();
  QTest::keyClicks(form->NumEdit1, "5");
  key(Qt::Key_Return);
  EXPECT_EQ(page(), 5);
  EXPECT_EQ(QApplication::focusWidget(), form->NumEdit1);
  form->NumEdit1->selectAll();
  QTest::keyClicks(form->NumEdit1, "99");  // past the end: the viewer shows the last page
  key(Qt::Key_Return);
  EXPECT_EQ(page(), 6);
  form->NumEdit1->selectAll();
  QTest::keyClicks(form->NumEdit1, "99");  // on the last page already: the field shows it again
  key(Qt::Key_Return);
  EXPECT_EQ(page(), 6);
  EXPECT_EQ(form->NumEdit1->Value(), 6);
  EXPECT_TRUE(failures.isEmpty());
  form->NumEdit1->SetValue(1e12);  // no integer: the conversion fails to the handler
  key(Qt::Key_Return);
  ASSERT_EQ(failures.size(), 1);
  EXPECT_EQ(failures[0], "'1000000000000' não é um número de página válido.");
  EXPECT_EQ(page(), 6);
  EXPECT_EQ(form->NumEdit1->Value(), 6);
}

// Whatever is typed, Enter or Tab leaves the field on the page the viewer shows: past the end the
// last page, below 1 the first, and a number past any integer is refused in the interface
// language, the viewer staying where it was.
TEST_F(PreviewTest, TypedPageLeavesTheFieldOnThePageShown) {
  open();
  const struct {
    const char* typed;
    int key;
    int page;
    const char* refused;  // the message in Portuguese, Spanish, English; null: accepted
    int language;
  } cases[] = {
      {"4", Qt::Key_Return, 4, nullptr, 1},
      {"7", Qt::Key_Tab, 6, nullptr, 1},
      {"99999", Qt::Key_Return, 6, nullptr, 1},
      {"2147483647", Qt::Key_Return, 6, nullptr, 1},
      {"0", Qt::Key_Return, 1, nullptr, 1},
      {"-5", Qt::Key_Return, 1, nullptr, 1},
      {"2147483648", Qt::Key_Return, 3, "'2147483648' não é um número de página válido.", 1},
      {"99999999999", Qt::Key_Tab, 3, "'99999999999' não é um número de página válido.", 1},
      {"99999999999", Qt::Key_Return, 3, "'99999999999' no es un número de página válido.", 2},
      {"-99999999999", Qt::Key_Return, 3, "'-99999999999' is not a valid page number.", 3},
      {"12345678901234567890", Qt::Key_Return, 3, "'1,23456789012346e+19' is not a valid page number.", 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    ui::setActiveLanguage(c.language);
    form->ppViewer1->gotoPage(3);
    failures.clear();
    form->NumEdit1->setFocus();
    form->NumEdit1->selectAll();
    QTest::keyClicks(form->NumEdit1, c.typed);
    key(c.key);
    EXPECT_EQ(page(), c.page);
    EXPECT_EQ(form->NumEdit1->Value(), page());
    EXPECT_EQ(failures, c.refused ? QStringList{QString::fromUtf8(c.refused)} : QStringList{});
    form->ZoomComboBox1->setFocus();  // unfocused, the field draws the page shown
    QApplication::processEvents();
    EXPECT_EQ(form->NumEdit1->DisplayText(), QString::number(page()));
  }
  ui::setActiveLanguage(1);
}

// The field left by a click where the focus cannot go (the page, the thumbnails, a tool button,
// the status line) goes to the page typed, as Enter does; the window losing the focus gives the
// field back the page shown. The field never keeps a number the viewer does not show.
TEST_F(PreviewTest, TypedPageLeftByAClickOrAnotherWindow) {
  open();
  QWidget* sheet = form->ppViewer1->childAt(form->ppViewer1->rect().center());
  QWidget* thumbs = form->ppViewer1->findChild<QListView*>();
  ASSERT_NE(sheet, nullptr);
  ASSERT_NE(thumbs, nullptr);
  QWidget other;  // another window of the application
  const struct {
    const char* typed;
    QWidget* clicked;  // null: another window takes the focus
    int page;
    bool refused;
  } cases[] = {
      {"5", sheet, 5, false},
      {"99999", sheet, 6, false},
      {"0", thumbs, 1, false},
      {"1039", form->L_Status, 6, false},
      {"2", form->SpeedButton5, 3, false},  // page 2, then the next
      {"99999999999", sheet, 3, true},      // refused: the page stays
      {"4", nullptr, 3, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    form->ppViewer1->gotoPage(3);
    QApplication::setActiveWindow(form);
    failures.clear();
    form->NumEdit1->setFocus();
    form->NumEdit1->selectAll();
    QTest::keyClicks(form->NumEdit1, c.typed);
    if (c.clicked) {
      QTest::mouseClick(c.clicked, Qt::LeftButton, {}, c.clicked->rect().center());
    } else {
      other.show();
      QApplication::setActiveWindow(&other);
    }
    QApplication::processEvents();
    EXPECT_EQ(page(), c.page);
    EXPECT_EQ(form->NumEdit1->text().toStdString(), std::to_string(page()));
    EXPECT_EQ(failures.size(), c.refused ? 1 : 0) << failures.join("; ").toStdString();
    other.hide();
  }
}

// 1,039 pages of one row each.
struct ThousandPages {
  report::Report r;
  report::TablePipeline pipe{{"N"}};
  ThousandPages() {
    for (int i = 1; i <= 1039; ++i) pipe.rows().push_back({i});
    r.setPipeline(&pipe);
    r.detail().height = 200;
    r.detail().add(report::Kind::DBText, "txtN", "N", 0, 0, 20, 5);
  }
};

// Every page number up to the last can be typed and shows whole, focused and not: the field widens
// (its neighbours moving along) where four digits and a separator do not fit its 34 pixels, and the
// window never gets narrower than the tool bar.
TEST_F(PreviewTest, PageFieldTakesFourDigitPages) {
  ThousandPages many;
  form->ppViewer1->setReport(&many.r);
  form->show();
  QApplication::setActiveWindow(form);
  QApplication::processEvents();
  ASSERT_EQ(form->ppViewer1->pageCount(), 1);  // the rest not generated yet
  const auto shownWhole = [&](const char* when) {
    TNumEdit* e = form->NumEdit1;
    EXPECT_LE(e->WidthFor(e->text()), e->width()) << when << ": " << e->text().toStdString();
    EXPECT_LE(e->WidthFor(e->DisplayText()), e->width()) << when << ": " << e->DisplayText().toStdString();
    EXPECT_LE(e->geometry().right(), form->SpeedButton5->x()) << when;
    EXPECT_LE(form->SpeedButton5->geometry().right(), form->SpeedButton6->x()) << when;
    EXPECT_LE(form->SpeedButton6->geometry().right(), form->Panel2->width()) << when;
    EXPECT_LE(form->Panel2->geometry().right(), form->Panel3->x()) << when;
    // The window cannot get narrower than the tool bar's last control.
    EXPECT_LE(form->ZoomComboBox1->mapTo(form, QPoint(form->ZoomComboBox1->width(), 0)).x(), form->minimumWidth())
        << when;
  };
  const struct {
    const char* typed;
    int page;
  } cases[] = {{"1000", 1000}, {"5", 5}, {"1039", 1039}, {"1040", 1039}, {"99999", 1039}, {"1", 1}};
  for (const auto& c : cases) {
    form->NumEdit1->selectAll();
    QTest::keyClicks(form->NumEdit1, c.typed);
    EXPECT_EQ(form->NumEdit1->text(), QString::fromLatin1(c.typed));
    shownWhole(c.typed);
    key(Qt::Key_Return);
    EXPECT_EQ(page(), c.page) << c.typed;
    EXPECT_EQ(form->NumEdit1->Value(), c.page) << c.typed;
    shownWhole(c.typed);
  }
  form->SpeedButton6->click();
  form->ZoomComboBox1->setFocus();  // unfocused, the field draws "1.039"
  QApplication::processEvents();
  EXPECT_EQ(form->NumEdit1->DisplayText(), "1.039");
  shownWhole("unfocused");
  // A number past every page, drawn with its separators, fits too.
  form->NumEdit1->SetValue(99999999999.0L);
  QApplication::processEvents();
  EXPECT_EQ(form->NumEdit1->DisplayText(), "99.999.999.999");
  shownWhole("unfocused, eleven digits");
  form->resize(226, 400);
  EXPECT_GE(form->width(), form->minimumWidth());
  if (!qEnvironmentVariableIsEmpty("KELBO_PICTURE_DIR"))
    form->ToolBar1->grab().save(qEnvironmentVariable("KELBO_PICTURE_DIR") + "/preview_toolbar_1039.png");
  EXPECT_TRUE(failures.isEmpty()) << failures.join("; ").toStdString();
}

TEST_F(PreviewTest, ZoomList) {
  open();
  // Every item fits the list's 124 pixels in the form's font.
  QStyleOptionComboBox opt;
  opt.initFrom(form->ZoomComboBox1);
  const QRect field = form->ZoomComboBox1->style()->subControlRect(QStyle::CC_ComboBox, &opt,
                                                                   QStyle::SC_ComboBoxEditField, form->ZoomComboBox1);
  for (int i = 0; i < form->ZoomComboBox1->count(); ++i)
    EXPECT_LE(form->ZoomComboBox1->fontMetrics().horizontalAdvance(form->ZoomComboBox1->itemText(i)), field.width())
        << form->ZoomComboBox1->itemText(i).toStdString();
  key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(QApplication::focusWidget(), form->ZoomComboBox1);
  form->ZoomComboBox1->setCurrentIndex(1);  // "Página Inteira"
  QApplication::processEvents();
  EXPECT_EQ(form->ppViewer1->zoomSetting(), report::ZoomSetting::WholePage);
  EXPECT_EQ(QApplication::focusWidget(), form->NumEdit1);
  EXPECT_EQ(vbar()->maximum(), 0);  // the whole page fits
  form->ZoomComboBox1->setCurrentIndex(2);  // "Tamanho Normal"
  const double normal = form->ppViewer1->pixelsPerMm();
  form->ZoomComboBox1->setCurrentIndex(7);  // "100%"
  EXPECT_DOUBLE_EQ(form->ppViewer1->pixelsPerMm(), normal);
  EXPECT_EQ(form->ppViewer1->zoomPercentage(), 100);
  form->ZoomComboBox1->setCurrentIndex(3);
  EXPECT_EQ(form->ppViewer1->zoomPercentage(), 10);
  key(Qt::Key_G, Qt::ControlModifier);
  EXPECT_EQ(QApplication::focusWidget(), form->NumEdit1);
  EXPECT_EQ(data.runs, 1);
}

TEST_F(PreviewTest, EscClosesTheModalWindow) {
  bool pressed = false;
  QTimer::singleShot(0, form, [&] {
    QApplication::setActiveWindow(form);
    QTest::keyClick(form->NumEdit1, Qt::Key_Escape);
    pressed = true;
  });
  form->Execute(&data.r);  // returns when the window closes
  EXPECT_TRUE(pressed);
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(data.runs, 1);
}

TEST_F(PreviewTest, CtrlPPrintsThroughTheReportsPrintDialog) {
  QTemporaryDir dir;
  data.r.allowPrintToFile = true;
  data.r.textFileName = dir.filePath("preview.pdf");
  open();
  bool dialogShown = false;
  whenPrintDialog(form, [&](report::PrintDialog* dlg) {
    dialogShown = true;
    EXPECT_EQ(dlg->fileDeviceBox()->currentText(), "PDF");
    EXPECT_EQ(dlg->fileNameEdit()->text(), data.r.textFileName);
    dlg->toFileBox()->setChecked(true);
    dlg->accept();
  });
  key(Qt::Key_P, Qt::ControlModifier);
  EXPECT_TRUE(dialogShown);
  EXPECT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
  EXPECT_TRUE(QFileInfo(data.r.textFileName).size() > 0);
  EXPECT_EQ(form->ppViewer1->pageCount(), 6);
  EXPECT_EQ(data.runs, 1);  // the pages shown are printed, the report does not run again
}

// Imprime on a queue that refuses jobs: the failure, with the print system's reason, goes to the
// application's exception handler; the range boxes stop at the last of the six pages.
TEST_F(PreviewTest, RefusedPrintJobGoesToTheHandler) {
  fixture::PrivateCups cups;
  if (!cups.ready()) GTEST_SKIP() << cups.why().toStdString();
  ASSERT_TRUE(cups.addQueue("refuse") && cups.tool("cupsreject", {"refuse"})) << cups.why().toStdString();
  open();
  int last = 0;
  whenPrintDialog(form, [&](report::PrintDialog* dlg) {
    last = dlg->toBox()->maximum();
    dlg->printerBox()->setCurrentIndex(dlg->printerBox()->findData("refuse"));
    dlg->accept();
  });
  QTest::mouseClick(form->B_Imprime, Qt::LeftButton);  // as the user clicks: through the application
  EXPECT_EQ(last, 6);
  ASSERT_EQ(failures.size(), 1);
  EXPECT_TRUE(failures[0].startsWith("Falha na impressão em \"refuse\": ")) << failures[0].toStdString();
  EXPECT_TRUE(failures[0].contains("\"refuse\"", Qt::CaseSensitive) && !failures[0].endsWith(": "));
  EXPECT_EQ(form->ppViewer1->pageCount(), 6);
}

}  // namespace
