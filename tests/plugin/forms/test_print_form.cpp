/*
 * Tests the print form base through a subclass that adds a whole-number code field, a plain edit
 * and an Imprime button bound to the same handler as Visualiza. Each fixture creates the form
 * through the application, shows and activates it, and leaves the focus in the code field. Because
 * the focus starts there, the field's exit check is still pending when a test first clicks. The
 * shared log records, in order, each exit check and each handler run. This lets tests check that
 * the guard runs the check before the action and refuses a click that arrives while a report is
 * running.
 */
#include "plugin/forms/C_Print_Form5.h"

#include "platform/lang/Dispatcher.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Language.h"
#include "platform/ui/Screen.h"
#include "plugin/forms/NumEdit.h"
#include "tests/platform/ui/UiTestSupport.h"

#include "platform/lang/Format.h"
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <stdexcept>

using uitest::DialogRecorder;

namespace {

// A report form as a descendant builds one: a code field whose exit check
// rejects 99 with a message, and one handler behind both buttons.
class TF_RTeste : public TF_Print_Form5 {
public:
    // Zero decimals keep Value an integer, so the exit check's comparison with 99 is exact.
    explicit TF_RTeste(QWidget* owner = nullptr) : TF_Print_Form5(owner)
    {
        edtCodigo = new TNumEdit(this);
        edtCodigo->setObjectName("edtCodigo");
        edtCodigo->setGeometry(135, 69, 77, 21);
        edtCodigo->SetDecimals(0);
        // Logs first, so the log shows the check running even when it rejects the value; on 99 the
        // check shows its message and then aborts silently.
        edtCodigo->onExit = [this](QObject*) {
            log << "exit check";
            if (edtCodigo->Value() == 99) {
                ui::messageDlg("Atenção! Código não localizado. Por favor verifique.", ui::MsgType::Error, ui::mbOK);
                ui::abort();
            }
        };
        edtOutro = new ui::Edit(this);
        edtOutro->setObjectName("edtOutro");
        edtOutro->setGeometry(135, 96, 77, 21);
        // Binding through the base pointer still reaches the override below, because the handler
        // is virtual, so Imprime logs "run B_Imprime" with itself as sender.
        B_Imprime->onClick = ui::bind(static_cast<TF_Print_Form5*>(this), &TF_Print_Form5::B_VisualizaClick);
    }
    void FormCreate(QObject* sender) override
    {
        TF_Print_Form5::FormCreate(sender);
        created = true;
    }
    // Runs the test's hook after logging, so a test can click again mid-run, throw or abort while
    // the report counts as running.
    void B_VisualizaClick(QObject* sender) override
    {
        log << "run " + sender->objectName();
        if (during)
            during();
    }
    TNumEdit* edtCodigo;
    ui::Edit* edtOutro;
    QStringList log;
    std::function<void()> during;
    bool created = false;
};

struct PrintFormTest : ::testing::Test {
    void SetUp() override
    {
        lang::setSeparators(QLatin1Char(','), QLatin1Char('.'));
        form = ui::Application::instance().createForm<TF_RTeste>();
        form->show();
        QApplication::setActiveWindow(form);
        // The focus can only move within the active window, so the hasFocus assertion below
        // depends on this wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        form->edtCodigo->setFocus();
        ASSERT_TRUE(form->edtCodigo->hasFocus());
        // Each test's log starts empty, whatever setup produced.
        form->log.clear();
    }
    void TearDown() override { form->free(); }
    TF_RTeste* form = nullptr;
};

} // namespace

TEST_F(PrintFormTest, LayoutAndToolbar)
{
    EXPECT_TRUE(form->created);
    EXPECT_EQ(form->windowTitle(), "Relatorio");
    EXPECT_TRUE(form->keyPreview());
    EXPECT_EQ(form->Panel_ToolBar->height(), 37);
    EXPECT_EQ(form->Panel_ToolBar->width(), form->width());
    EXPECT_TRUE(form->B_Exportar->isHidden());
    EXPECT_TRUE(form->B_Envia->isHidden());
    // Hidden buttons take no room.
    EXPECT_EQ(form->B_Visualiza->x(), 0);
    // Buttons are 65 wide and packed from the left; Exportar and Envia are hidden, so Sair lands
    // at 130 rather than 260.
    EXPECT_EQ(form->B_Imprime->x(), 65);
    EXPECT_EQ(form->B_Sair->x(), 130);
    EXPECT_EQ(form->B_Visualiza->size(), QSize(65, 26));
    // A glyph above each caption, both within the 26 pixels of the button.
    for (ui::SpeedButton* b : {form->B_Visualiza, form->B_Imprime, form->B_Exportar, form->B_Envia, form->B_Sair}) {
        EXPECT_FALSE(b->icon().isNull()) << b->objectName().toStdString();
        EXPECT_EQ(b->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        // The icon and one line of text must fit in 26 pixels with two to spare.
        EXPECT_LE(b->iconSize().height() + b->fontMetrics().height(), 26 - 2) << b->objectName().toStdString();
        EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text().remove(QLatin1Char('&'))), 65);
    }
    EXPECT_FALSE(form->reportRunning());
    form->B_Sair->click();
    EXPECT_FALSE(form->isVisible());
}

// The guard: a click while the focused field's exit check rejects its value
// shows the check's message and still runs the action, with the button as
// sender; Imprime runs the same handler.
TEST_F(PrintFormTest, GuardRunsExitCheckFirst)
{
    DialogRecorder dialogs;
    form->edtCodigo->setText("99");
    QTest::mouseClick(form->B_Visualiza, Qt::LeftButton);
    EXPECT_EQ(form->log, (QStringList{"exit check", "run B_Visualiza"}));
    EXPECT_EQ(dialogs.texts(), QStringList{"Atenção! Código não localizado. Por favor verifique."});
    // After the rejected check, no control is left active.
    EXPECT_EQ(form->activeControl(), nullptr);

    form->log.clear();
    form->edtOutro->setFocus();
    QTest::keyClick(form->edtOutro, Qt::Key_I, Qt::AltModifier);
    EXPECT_EQ(form->log, QStringList{"run B_Imprime"});
    EXPECT_EQ(form->edtOutro->text(), "");
}

// A second click while a report runs does nothing; after a failing handler
// the flag is clear and the next click runs.
TEST_F(PrintFormTest, GuardRefusesSecondClickAndRecovers)
{
    DialogRecorder dialogs;
    // Both the click and Alt+V arrive while the first run is still inside the handler; a single
    // "run" in the log shows that both were refused.
    form->during = [this] {
        EXPECT_TRUE(form->reportRunning());
        QTest::mouseClick(form->B_Imprime, Qt::LeftButton);
        QTest::keyClick(form, Qt::Key_V, Qt::AltModifier);
    };
    QTest::mouseClick(form->B_Visualiza, Qt::LeftButton);
    // The check runs because edtCodigo still holds the focus from setup.
    EXPECT_EQ(form->log, (QStringList{"exit check", "run B_Visualiza"}));
    EXPECT_FALSE(form->reportRunning());

    struct Case {
        const char* name;
        std::function<void()> fail;
        QStringList shown;
    } cases[] = {
        {"failure", [] { throw std::runtime_error("ORA-01013"); }, {"ORA-01013"}},
        {"silent abort", [] { ui::abort(); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.shown.clear();
        form->during = c.fail;
        QTest::mouseClick(form->B_Imprime, Qt::LeftButton);
        EXPECT_FALSE(form->reportRunning());
        EXPECT_EQ(dialogs.texts(), c.shown);
        form->during = nullptr;
        form->log.clear();
        QTest::mouseClick(form->B_Visualiza, Qt::LeftButton);
        // The first click took the focus off the code field, so these runs log no exit check.
        EXPECT_EQ(form->log, QStringList{"run B_Visualiza"});
    }
}

// Enter: in an edit the focus moves on and nothing reaches the edit; in a
// grid the column moves right, wrapping; in a memo a new line starts.
TEST_F(PrintFormTest, EnterNavigation)
{
    auto* grid = new QTableView(form);
    QStandardItemModel model(2, 3);
    grid->setModel(&model);
    grid->setGeometry(240, 69, 200, 80);
    auto* memo = new ui::Memo(form);
    memo->setGeometry(240, 150, 200, 40);
    grid->show();
    memo->show();
    QWidget::setTabOrder(form->edtOutro, grid);
    QWidget::setTabOrder(grid, memo);

    int typed = 0;
    // Counts keys that reach the edit; Return must move the focus without passing through here.
    form->edtCodigo->onKeyPress = [&](QObject*, QChar&) { ++typed; };
    const int beeps = ui::beepCount();
    form->edtCodigo->setText("5");
    QTest::keyClick(form->edtCodigo, Qt::Key_Return);
    EXPECT_TRUE(form->edtOutro->hasFocus());
    EXPECT_EQ(typed, 0);
    // Enter in an edit moves on without beeping.
    EXPECT_EQ(ui::beepCount(), beeps);

    grid->setFocus();
    grid->setCurrentIndex(model.index(1, 1));
    QTest::keyClick(grid, Qt::Key_Return);
    // From row 1, column 1, Return moves to column 2, and the next Return wraps to column 0 of the
    // same row.
    EXPECT_EQ(grid->currentIndex(), model.index(1, 2));
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(grid->currentIndex(), model.index(1, 0));
    EXPECT_TRUE(grid->hasFocus());

    memo->setFocus();
    QTest::keyClicks(memo, "a");
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, "b");
    EXPECT_EQ(memo->toPlainText(), "a\nb");
    EXPECT_TRUE(memo->hasFocus());
}

TEST(PrintFormLanguage, EnglishToolbarAndDialogs)
{
    lang::Dispatcher dispatcher;
    // Forwards the dispatcher's change to the ui layer; language 3 gives English captions and 2
    // gives Spanish.
    QObject::connect(&dispatcher, &lang::Dispatcher::activeLanguageChanged, [](int l) { ui::setActiveLanguage(l); });
    auto* form = ui::Application::instance().createForm<TF_Print_Form5>();
    dispatcher.setActiveLanguage(3);
    EXPECT_EQ(form->windowTitle(), "Report");
    EXPECT_EQ(form->B_Visualiza->text(), "&View");
    EXPECT_EQ(form->B_Imprime->text(), "&Print");
    EXPECT_EQ(form->B_Sair->text(), "E&xit");
    EXPECT_EQ(form->B_Sair->toolTip(), "Close the window");
    EXPECT_EQ(form->B_Exportar->text(), "E&xportar");
    DialogRecorder dialogs;
    ui::messageDlg("?", ui::MsgType::Confirmation, ui::mbYes | ui::mbNo | ui::mbCancel);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].title, "Confirm");
    QStringList buttons = dialogs.shown[0].buttons;
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{"&No", "&Yes", "Cancel"}));
    dispatcher.setActiveLanguage(2);
    EXPECT_EQ(form->B_Sair->text(), "&Salir");
    form->free();
    // Restores language 1 so that later tests see Portuguese captions.
    ui::setActiveLanguage(1);
}
