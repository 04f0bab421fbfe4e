#include "platform/ui/Abort.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Form.h"
#include "platform/ui/Glyphs.h"
#include "platform/ui/Language.h"
#include "platform/ui/Screen.h"
#include "tests/platform/ui/UiTestSupport.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <locale.h>
#include <string>
#include <vector>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QHeaderView>
#include <QLabel>
#include <QBackingStore>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTreeView>
#include <QFontMetrics>
#include <QTest>
#include <QTimer>
#include <stdexcept>

using uitest::DialogRecorder;

namespace {

// A form with two edits and a memo, shown and active.
struct FormFixture : ::testing::Test {
    void SetUp() override
    {
        form = ui::Application::instance().createForm<ui::Form>();
        form->resize(300, 200);
        first = new ui::Edit(form);
        first->setObjectName("first");
        first->setGeometry(10, 10, 100, 20);
        second = new ui::Edit(form);
        second->setObjectName("second");
        second->setGeometry(10, 40, 100, 20);
        form->show();
        QApplication::setActiveWindow(form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        first->setFocus();
        ASSERT_TRUE(first->hasFocus());
    }
    void TearDown() override
    {
        if (form)
            form->free();
    }
    QPointer<ui::Form> form;
    ui::Edit* first = nullptr;
    ui::Edit* second = nullptr;
};

} // namespace

// The application object reports a failure through the installed handler,
// or in the standard error box before one is installed; the silent abort
// shows nothing; a failing handler falls back to the error box.
TEST(Application, RunRoutesFailures)
{
    auto& app = ui::Application::instance();
    struct Case {
        const char* name;
        std::function<void()> body;
        bool withHandler;
        bool handlerThrows;
        QStringList boxes;
        QStringList handled;
        bool result;
    } cases[] = {
        {"normal end", [] {}, false, false, {}, {}, true},
        {"silent abort", [] { ui::abort(); }, false, false, {}, {}, false},
        {"silent abort with handler", [] { ui::abort(); }, true, false, {}, {}, false},
        {"failure, no handler", [] { throw std::runtime_error("ORA-00942: tabela inexistente"); }, false, false,
         {"ORA-00942: tabela inexistente"}, {}, false},
        {"failure to the handler", [] { throw std::runtime_error("falhou"); }, true, false, {}, {"falhou"}, false},
        {"failing handler", [] { throw std::runtime_error("falhou"); }, true, true, {"falhou"}, {"falhou"}, false},
        {"unknown failure", [] { throw 42; }, false, false, {"Unknown failure"}, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DialogRecorder dialogs;
        QStringList handled;
        QObject sender;
        QObject* seen = nullptr;
        if (c.withHandler)
            app.setExceptionHandler([&, c](QObject* s, const std::exception& e) {
                seen = s;
                handled << QString::fromUtf8(e.what());
                if (c.handlerThrows)
                    throw std::logic_error("handler failed");
            });
        else
            app.clearExceptionHandler();
        EXPECT_EQ(app.run(&sender, c.body), c.result);
        EXPECT_EQ(dialogs.texts(), c.boxes);
        EXPECT_EQ(handled, c.handled);
        if (!c.handled.isEmpty()) {
            EXPECT_EQ(seen, &sender);
        }
    }
    app.clearExceptionHandler();
}

namespace {
struct CreatingForm : ui::Form {
    explicit CreatingForm(QWidget* owner) : ui::Form(owner)
    {
        onCreate = ui::bind(this, &CreatingForm::FormCreate);
        onDestroy = ui::bind(this, &CreatingForm::FormDestroy);
    }
    virtual void FormCreate(QObject*) { throw std::runtime_error("creation failed"); }
    virtual void FormDestroy(QObject*) { ++*destroyed; }
    static inline int* destroyed = nullptr;
};
struct DerivedCreatingForm : CreatingForm {
    using CreatingForm::CreatingForm;
    void FormCreate(QObject*) override { created = true; }
    bool created = false;
};
} // namespace

// A failing creation handler is reported and the form is still created,
// owned by the application object, never quitting the host; a descendant's
// handler replaces the base's; freeing the application frees its forms
// after their destruction handlers.
TEST(Application, CreationAndOwnership)
{
    int destroyed = 0;
    CreatingForm::destroyed = &destroyed;
    DialogRecorder dialogs;
    QPointer<CreatingForm> form = ui::Application::instance().createForm<CreatingForm>();
    ASSERT_TRUE(form);
    EXPECT_EQ(dialogs.texts(), QStringList{"creation failed"});
    EXPECT_FALSE(form->testAttribute(Qt::WA_QuitOnClose));
    EXPECT_TRUE(ui::Application::instance().owned().contains(form.data()));

    auto* derived = ui::Application::instance().createForm<DerivedCreatingForm>();
    EXPECT_TRUE(derived->created);
    EXPECT_EQ(dialogs.shown.size(), 1u);

    // Closing a form shown without waiting only hides it.
    form->show();
    form->close();
    EXPECT_TRUE(form);
    EXPECT_FALSE(form->isVisible());

    ui::Application::instance().createHandle();
    EXPECT_TRUE(ui::Application::instance().handleAllocated());
    ui::Application::shutdown();
    EXPECT_FALSE(form);
    EXPECT_EQ(destroyed, 2);
}

TEST(Form, ModalResultEndsModalShowing)
{
    auto* form = ui::Application::instance().createForm<ui::Form>();
    QTimer::singleShot(0, form, [form] { form->setModalResult(ui::mrYes); });
    EXPECT_EQ(form->showModal(), ui::mrYes);
    QTimer::singleShot(0, form, [form] { form->close(); });
    EXPECT_EQ(form->showModal(), ui::mrCancel);
    form->free();
}

// A hidden form keeps only a token picture of its window; shown again, its window is painted
// whole, as it was at its first showing.
TEST(Form, HiddenFormReleasesItsPictureAndRepaintsWhenShownAgain)
{
    auto* form = ui::Application::instance().createForm<ui::Form>();
    form->resize(300, 200);
    auto* panel = new ui::Panel(form);
    panel->setColor(Qt::darkBlue);
    panel->setGeometry(20, 20, 120, 80);
    auto* label = new QLabel(QStringLiteral("Extrato"), form);
    label->setGeometry(160, 40, 100, 20);
    const auto picture = [form] {
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form));
        QApplication::processEvents();
        EXPECT_EQ(form->backingStore()->size(), form->size());
        return form->screen()->grabWindow(form->winId()).toImage();
    };
    const QImage first = picture();
    EXPECT_GT(uitest::colouredPixels(first), 100);
    form->hide();
    EXPECT_EQ(form->backingStore()->size(), QSize(1, 1));
    const QImage again = picture();
    EXPECT_EQ(again, first);
    // A modal showing ended by close hides the form the same way.
    QTimer::singleShot(0, form, [form] { form->close(); });
    form->showModal();
    EXPECT_EQ(form->backingStore()->size(), QSize(1, 1));
    EXPECT_EQ(picture(), first);
    form->free();
}

// One icon per kind, shared by every button showing it, until the application object goes.
TEST(Glyphs, OneIconPerKind)
{
    const QIcon exit = ui::glyph("application-exit", QStyle::SP_DialogCloseButton);
    const QIcon missing = ui::glyph("no-such-glyph", QStyle::SP_DialogCloseButton);
    const QIcon standard = ui::standardGlyph(QStyle::SP_DialogCloseButton);
    EXPECT_EQ(ui::glyph("application-exit", QStyle::SP_DialogCloseButton).cacheKey(), exit.cacheKey());
    EXPECT_EQ(ui::standardGlyph(QStyle::SP_DialogCloseButton).cacheKey(), standard.cacheKey());
    EXPECT_NE(ui::standardGlyph(QStyle::SP_FileDialogContentsView).cacheKey(), standard.cacheKey());
    EXPECT_NE(exit.cacheKey(), standard.cacheKey());
    // A missing theme picture falls back to the style's picture of the same meaning.
    EXPECT_EQ(missing.pixmap(16, 16).toImage(), standard.pixmap(16, 16).toImage());
    EXPECT_EQ(standard.pixmap(16, 16).toImage(),
              QApplication::style()->standardIcon(QStyle::SP_DialogCloseButton).pixmap(16, 16).toImage());
    ui::Application::shutdown();
    const QIcon fresh = ui::standardGlyph(QStyle::SP_DialogCloseButton);
    EXPECT_NE(fresh.cacheKey(), standard.cacheKey());
    EXPECT_EQ(fresh.pixmap(16, 16).toImage(), standard.pixmap(16, 16).toImage());
}

// Shortcuts are looked up in the focused control's context menu, then its
// parents', then the form's; a handled shortcut reaches no key handler.
TEST_F(FormFixture, ShortcutLookupOrder)
{
    QStringList log;
    auto* panel = new ui::Panel(form);
    panel->setGeometry(0, 80, 300, 60);
    auto* inner = new ui::Edit(panel);
    inner->setGeometry(5, 5, 100, 20);
    inner->show();
    panel->show();

    auto* formMenu = new ui::PopupMenu(form);
    formMenu->addItem("FormF5", "F5", QKeySequence(Qt::Key_F5), [&](QObject*) { log << "form F5"; });
    formMenu->addItem("FormF6", "F6", QKeySequence(Qt::Key_F6), [&](QObject*) { log << "form F6"; });
    auto* panelMenu = new ui::PopupMenu(form);
    panelMenu->addItem("PanelF5", "F5", QKeySequence(Qt::Key_F5), [&](QObject*) { log << "panel F5"; });
    auto* editMenu = new ui::PopupMenu(form);
    auto* item = editMenu->addItem("EditF6", "F6", QKeySequence(Qt::Key_F6), [&](QObject* s) {
        log << "edit F6 " + s->objectName();
    });
    ui::setPopupMenu(form, formMenu);
    ui::setPopupMenu(panel, panelMenu);
    ui::setPopupMenu(inner, editMenu);
    inner->onKeyDown = [&](QObject*, int& key, Qt::KeyboardModifiers) { log << QString("key %1").arg(key); };
    inner->setFocus();

    QTest::keyClick(inner, Qt::Key_F6);
    QTest::keyClick(inner, Qt::Key_F5);
    item->setEnabled(false);
    QTest::keyClick(inner, Qt::Key_F6);
    QTest::keyClick(inner, Qt::Key_F7);
    EXPECT_EQ(log, (QStringList{"edit F6 EditF6", "panel F5", "form F6", QString("key %1").arg(Qt::Key_F7)}));
}

// Key preview: the form sees the key first; a consumed key reaches no
// control; a replaced character is what the control types.
TEST_F(FormFixture, KeyPreviewOrderAndReplacement)
{
    QStringList log;
    form->setKeyPreview(true);
    form->onKeyDown = [&](QObject* s, int& key, Qt::KeyboardModifiers) {
        log << "form down " + s->objectName();
        if (key == Qt::Key_F2)
            key = 0;
    };
    form->onKeyPress = [&](QObject*, QChar& key) {
        log << QString("form press ") + key;
        if (key == QLatin1Char('x'))
            key = QChar();
        if (key == QLatin1Char('.'))
            key = QLatin1Char(',');
    };
    first->onKeyDown = [&](QObject*, int&, Qt::KeyboardModifiers) { log << "edit down"; };
    first->onKeyPress = [&](QObject*, QChar& key) { log << QString("edit press ") + key; };
    form->setObjectName("F");

    QTest::keyClick(first, Qt::Key_A);
    QTest::keyClick(first, Qt::Key_X);
    QTest::keyClick(first, Qt::Key_Period);
    QTest::keyClick(first, Qt::Key_F2);
    EXPECT_EQ(first->text(), "a,");
    EXPECT_EQ(log, (QStringList{"form down F", "edit down", "form press a", "edit press a",
                                "form down F", "edit down", "form press x",
                                "form down F", "edit down", "form press .", "edit press ,",
                                "form down F"}));

    // A failing key handler consumes the key and is reported.
    DialogRecorder dialogs;
    first->onKeyPress = [](QObject*, QChar&) { throw std::runtime_error("tecla"); };
    QTest::keyClick(first, Qt::Key_B);
    EXPECT_EQ(first->text(), "a,");
    EXPECT_EQ(dialogs.texts(), QStringList{"tecla"});
}

// Leaving a field runs its exit handler; its silent abort ends only the
// handler; clearing the active control moves the focus to the form after
// the exit handler; a control may keep the focus.
TEST_F(FormFixture, ExitHandling)
{
    QStringList log;
    first->onEnter = [&](QObject*) { log << "enter first"; };
    first->onExit = [&](QObject*) {
        log << "exit first";
        ui::abort();
    };
    second->onEnter = [&](QObject*) { log << "enter second"; };
    second->onExit = [&](QObject*) { log << "exit second"; };

    QTest::keyClick(first, Qt::Key_Tab);
    EXPECT_TRUE(second->hasFocus());
    form->setActiveControl(nullptr);
    EXPECT_EQ(form->activeControl(), nullptr);
    EXPECT_TRUE(form->hasFocus());
    EXPECT_EQ(log, (QStringList{"exit first", "enter second", "exit second"}));

    // Focus leaving for another window is no exit.
    log.clear();
    second->setFocus();
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    QApplication::setActiveWindow(form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    EXPECT_EQ(log, QStringList{"enter second"});
}

namespace {
struct StubbornEdit : ui::Edit {
    using ui::Edit::Edit;
    bool canExit() override { return text() == "ok"; }
};
} // namespace

TEST_F(FormFixture, ControlMayKeepFocus)
{
    auto* stubborn = new StubbornEdit(form);
    stubborn->setGeometry(10, 70, 100, 20);
    stubborn->show();
    int exits = 0;
    stubborn->onExit = [&](QObject*) { ++exits; };
    stubborn->setFocus();
    ASSERT_TRUE(stubborn->hasFocus());
    first->setFocus();
    EXPECT_TRUE(stubborn->hasFocus());
    form->setActiveControl(nullptr);
    EXPECT_TRUE(stubborn->hasFocus());
    EXPECT_EQ(exits, 0);
    stubborn->setText("ok");
    first->setFocus();
    EXPECT_TRUE(first->hasFocus());
    EXPECT_EQ(exits, 1);
}

// A speed button runs its assignable handler with itself as sender, by
// mouse and by its accelerator; a saved handler can be wrapped; it never
// takes the focus.
TEST_F(FormFixture, SpeedButtonHandlers)
{
    auto* button = new ui::SpeedButton(form, "B_Visualiza", "&Visualiza", "Exibir o relatório em vídeo");
    button->setGeometry(150, 10, 65, 26);
    button->show();
    QStringList log;
    button->onClick = [&](QObject* s) { log << "original " + s->objectName(); };
    ui::NotifyEvent saved = button->onClick;
    button->onClick = [&, saved](QObject* s) {
        log << "guard";
        saved(s);
    };
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(first->hasFocus());
    QTest::keyClick(first, Qt::Key_V, Qt::AltModifier);
    EXPECT_EQ(log, (QStringList{"guard", "original B_Visualiza", "guard", "original B_Visualiza"}));
    EXPECT_EQ(first->text(), "");
    EXPECT_EQ(button->hint(), "Exibir o relatório em vídeo");

    DialogRecorder dialogs;
    button->onClick = [](QObject*) { throw std::runtime_error("clique"); };
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(dialogs.texts(), QStringList{"clique"});
}

// A disabled speed button is drawn disabled: its caption and its glyph in greys, where the
// enabled one shows the navy caption and the glyph's colours; both still visible.
TEST(SpeedButton, DisabledIsDrawnDisabled)
{
    ui::Panel toolBar;
    toolBar.setColor(Qt::white);
    toolBar.resize(200, 60);
    const struct {
        const char* caption;
        const char* glyph;
        Qt::ToolButtonStyle style;
    } cases[] = {{"&Localizar", nullptr, Qt::ToolButtonTextOnly},
                 {"&Sair", "application-exit", Qt::ToolButtonTextUnderIcon},
                 {"", "edit-select-all", Qt::ToolButtonIconOnly},
                 {"&Imprime", "no-such-glyph", Qt::ToolButtonTextUnderIcon}};  // the style's picture
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption + std::string(" ") + (c.glyph ? c.glyph : ""));
        ui::SpeedButton button(&toolBar, "B_Teste", QString::fromUtf8(c.caption), {});
        button.setToolButtonStyle(c.style);
        if (c.glyph) {
            button.setGlyph(ui::glyph(c.glyph, QStyle::SP_DialogCloseButton));
            button.setIconSize(QSize(24, 24));
        }
        button.setGeometry(0, 0, 100, 50);
        const QImage enabled = button.grab().toImage();
        button.setEnabled(false);
        const QImage disabled = button.grab().toImage();
        EXPECT_GT(uitest::colouredPixels(enabled), 10);
        EXPECT_EQ(uitest::colouredPixels(disabled), 0);
        EXPECT_GT(uitest::drawnPixels(disabled), 10);
    }
}

// Message dialogs: titles and buttons in the active language, and the
// result of the chosen button.
TEST(Dialogs, TranslatedCaptions)
{
    struct Case {
        int language;
        ui::MsgType type;
        ui::MsgButtons buttons;
        QString title;
        QStringList captions;
    } cases[] = {
        {1, ui::MsgType::Warning, ui::mbOK, "Warning", {"OK"}},
        {2, ui::MsgType::Confirmation, ui::mbYes | ui::mbNo | ui::mbCancel, "Confirmar", {"&Sí", "&No", "Cancelar"}},
        {2, ui::MsgType::Information, ui::mbIgnore | ui::mbYesToAll, "Información", {"&Pasar por alto", "Sí &a todo"}},
        {3, ui::MsgType::Error, ui::mbAbort | ui::mbRetry | ui::mbNoToAll | ui::mbHelp, "Error",
         {"&Abort", "&Retry", "N&o to All", "&Help"}},
        {7, ui::MsgType::Confirmation, ui::mbAll, "Confirm", {"&All"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        ui::setActiveLanguage(c.language);
        DialogRecorder dialogs;
        ui::messageDlg("texto", c.type, c.buttons);
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].title, c.title);
        QStringList captions = dialogs.shown[0].buttons;
        captions.sort();
        QStringList expected = c.captions;
        expected.sort();
        EXPECT_EQ(captions, expected);
    }
    ui::setActiveLanguage(1);
}

TEST(Dialogs, ChosenButtonGivesResult)
{
    struct Case {
        const char* button;
        int result;
    } cases[] = {{"Yes", ui::mrYes}, {"No", ui::mrNo}, {"Cancel", ui::mrCancel}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            box->findChild<QAbstractButton*>(c.button)->click();
        });
        EXPECT_EQ(ui::messageDlg("Continuar?", ui::MsgType::Confirmation, ui::mbYes | ui::mbNo | ui::mbCancel),
                  c.result);
    }
}

// The box is wide enough for its title in a window manager's title bar:
// bold, larger than the text, beside an icon and the buttons.
TEST(Dialogs, TitleShowsWhole)
{
    const QString title = QStringLiteral(".:: Processo Concluído ::.");
    QFont bold = QApplication::font();
    bold.setBold(true);
    int width = 0;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        width = box->width();
        box->findChild<QAbstractButton*>("No")->click();
    });
    ui::messageBox("Deseja visualizar?", title, ui::MsgType::Confirmation, ui::mbYes | ui::mbNo);
    EXPECT_GE(width, QFontMetrics(bold).horizontalAdvance(title) + 100);
}

// Qt's own dialogs speak the interface language: its translations follow
// the active language while the application object lives.
TEST(Application, QtDialogsSpeakTheInterfaceLanguage)
{
    ui::Application::instance();
    struct Case {
        int language;
        const char* saveAs;
    } cases[] = {{2, "Guardar como"}, {3, "Save As"}, {1, "Salvar como"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        ui::setActiveLanguage(c.language);
        EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Save As"), QString::fromUtf8(c.saveAs));
    }
    ui::Application::shutdown();
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Save As"), "Save As");
}

// Qt's own file dialog in each language, under any process locale: a folder's type from Qt's
// translations, a file's type from the shared MIME database's, a file's date and size in the
// language's locale, every column header whole and the type column as wide as its rows. The
// dialog's remembered state (column widths, folders) is the test's own, not the user's.
TEST(FileDialog, SpeaksTheInterfaceLanguageWithItsHeadersWhole)
{
    ui::Application::instance();
    QTemporaryDir settings;
    ASSERT_TRUE(settings.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("pasta")));
    QFile file(dir.filePath(QStringLiteral("extrato.pdf")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(1536, 'x'));
    ASSERT_TRUE(file.flush());
    ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2026, 12, 16), QTime(9, 5)), QFileDevice::FileModificationTime));
    file.close();
    const struct {
        int language;
        const char* folder;
        const char* modified;  // the last header
        const char* date;
        const char* size;
        const char* type;
    } cases[] = {
        {1, "Pasta", "Data de modificação", "16/12/2026 09:05", "1,50 KiB", "Documento PDF"},
        {2, "Carpeta", "Última modificación", "16/12/26 9:05", "1,50 KiB", "documento PDF"},
        {3, "Folder", "Date Modified", "12/16/26 9:05\u202fAM", "1.50 KiB", "PDF document"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        ui::setActiveLanguage(c.language);
        ui::FileDialog dialog(nullptr, QString(), dir.path());
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setViewMode(QFileDialog::Detail);
        dialog.show();
        auto* tree = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_NE(tree, nullptr);
        QAbstractItemModel* model = tree->model();
        const auto row = [&](const QString& name) {
            for (int r = 0; r < model->rowCount(tree->rootIndex()); ++r)
                if (model->index(r, 0, tree->rootIndex()).data().toString() == name)
                    return r;
            return -1;
        };
        ASSERT_TRUE(QTest::qWaitFor([&] { return row("pasta") >= 0 && row("extrato.pdf") >= 0; }, 30000));
        const auto text = [&](const char* name, int column) {
            return model->index(row(QString::fromLatin1(name)), column, tree->rootIndex()).data().toString();
        };
        EXPECT_EQ(text("pasta", 2), QString::fromUtf8(c.folder));
        EXPECT_EQ(text("extrato.pdf", 1), QString::fromUtf8(c.size));
        EXPECT_EQ(text("extrato.pdf", 2), QString::fromUtf8(c.type));
        EXPECT_EQ(text("extrato.pdf", 3).replace(QChar(0x202F), u' '), QString::fromUtf8(c.date).replace(QChar(0x202F), u' '));
        QHeaderView* header = tree->header();
        EXPECT_EQ(model->headerData(3, Qt::Horizontal).toString(), QString::fromUtf8(c.modified));
        // Every header whole, and the last one not cut by the view's edge (the dialog widens as
        // the window system resizes it).
        const auto whole = [&] {
            int used = 0;
            for (int i = 0; i < header->count(); ++i) {
                if (header->sectionSize(i) < header->sectionSizeHint(i))
                    return false;
                used += header->sectionSize(i);
            }
            if (header->sectionSize(2) < static_cast<QAbstractItemView*>(tree)->sizeHintForColumn(2))
                return false;
            return used <= tree->viewport()->width();
        };
        EXPECT_TRUE(QTest::qWaitFor(whole, 30000)) << header->sectionSize(3) << " of " << header->sectionSizeHint(3);
    }
    ui::setActiveLanguage(1);
    ui::Application::shutdown();
}

// The system's reasons follow the interface language, not the process locale (the suite runs
// under C and pt_BR.UTF-8 alike): the C library's catalogue of that language when its locale is
// installed (scripts/setup.sh generates pt_BR and es_ES), the process's otherwise.
TEST(Language, SystemErrorTextsSpeakTheInterfaceLanguage)
{
    struct Case {
        int language;
        const char* locale;
        int error;
        const char* text;
    } cases[] = {
        {1, "pt_BR.UTF-8", ENOSPC, "Não há espaço disponível no dispositivo"},
        {1, "pt_BR.UTF-8", EROFS, "Sistema de arquivos somente para leitura"},
        {2, "es_ES.UTF-8", EISDIR, "Es un directorio"},
        {2, "es_ES.UTF-8", ENOENT, "No existe el fichero o el directorio"},
        {3, "C.UTF-8", EROFS, "Read-only file system"},
        {3, "C.UTF-8", ENOSPC, "No space left on device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.text);
        const locale_t installed = newlocale(LC_MESSAGES_MASK, c.locale, locale_t(nullptr));
        if (!installed) {
            std::printf("skipped: the %s locale is not installed\n", c.locale);
            continue;
        }
        freelocale(installed);
        ui::setActiveLanguage(c.language);
        EXPECT_EQ(ui::systemErrorText(c.error), QString::fromUtf8(c.text));
    }
    ui::setActiveLanguage(1);
}

// The names that locales are made of while a test counts them (the C library's own through).
namespace {
std::vector<std::string>* g_localesAsked = nullptr;
} // namespace

extern "C" locale_t newlocale(int mask, const char* name, locale_t base) noexcept
{
    static const auto next = reinterpret_cast<locale_t (*)(int, const char*, locale_t)>(dlsym(RTLD_NEXT, "newlocale"));
    if (g_localesAsked && name)
        g_localesAsked->push_back(name);
    return next(mask, name, base);
}

// A language's messages locale is made at its first need and kept: a run in one language makes
// that one only. Gives the names asked for, and a word where a run asked for a name of another
// language or asked again.
std::string localesMadeInTurn()
{
    std::vector<std::string> asked;
    g_localesAsked = &asked;
    std::string verdict;
    const struct {
        int language;
        const char* prefix; // of the names that its locale is looked for by
    } runs[] = {{3, "C."}, {2, "es_"}, {1, "pt_"}};
    for (const auto& r : runs) {
        const size_t before = asked.size();
        ui::setActiveLanguage(r.language);
        ui::systemErrorText(ENOSPC);
        ui::systemErrorText(EROFS);
        bool ok = asked.size() > before;
        for (size_t i = before; i < asked.size(); ++i)
            ok = ok && asked[i].rfind(r.prefix, 0) == 0;
        if (!ok)
            verdict += std::string(" not only ") + r.prefix + " names:";
    }
    const size_t made = asked.size();
    for (const auto& r : runs) {
        ui::setActiveLanguage(r.language);
        ui::systemErrorText(ENOENT);
    }
    if (asked.size() != made)
        verdict += " made again:";
    g_localesAsked = nullptr;
    for (const std::string& n : asked)
        verdict += " " + n;
    return verdict;
}

// In a process of its own, which has made none yet.
TEST(LanguageDeathTest, EachLanguagesLocaleIsMadeAtItsFirstNeedOnly)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const std::string verdict = localesMadeInTurn();
            std::fprintf(stderr, "%s\n", verdict.c_str());
            std::_Exit(verdict.find(':') == std::string::npos ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST(Screen, HourGlassRestoredOnEveryWayOut)
{
    EXPECT_EQ(ui::screenCursor(), ui::crDefault);
    try {
        ui::HourGlass busy;
        EXPECT_EQ(ui::screenCursor(), ui::crHourGlass);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        throw std::runtime_error("x");
    } catch (const std::exception&) {
    }
    EXPECT_EQ(ui::screenCursor(), ui::crDefault);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    const int before = ui::beepCount();
    ui::beep();
    EXPECT_EQ(ui::beepCount(), before + 1);
}

// The layouts' fonts resolve to installed fonts of their widths, once the application exists.
TEST(Fonts, LayoutFontsResolveToMetricCompatibleFonts)
{
    ui::Application::instance();
    const struct {
        const char* layout;
        const char* installed;
    } cases[] = {{"MS Sans Serif", "Liberation Sans"}, {"Arial", "Liberation Sans"}, {"Tahoma", "Liberation Sans"},
                 {"Verdana", "DejaVu Sans"},           {"Times New Roman", "Liberation Serif"},
                 {"Courier New", "Liberation Mono"}};
    for (const auto& c : cases) {
        EXPECT_EQ(QFontInfo(QFont(QString::fromLatin1(c.layout), 8)).family(), QString::fromLatin1(c.installed))
            << c.layout;
        EXPECT_EQ(ui::layoutFontFamily(QString::fromLatin1(c.layout).toUpper()), QString::fromLatin1(c.installed));
    }
    EXPECT_EQ(ui::layoutFontFamily(QStringLiteral("Unknown Face")), QStringLiteral("Unknown Face"));
    // Arial's partner has its widths: the same text, the same advance.
    const QString text = QStringLiteral("Exibir itens sem movimentação Flex");
    EXPECT_EQ(QFontMetrics(QFont(QStringLiteral("MS Sans Serif"), 8)).horizontalAdvance(text),
              QFontMetrics(QFont(QStringLiteral("Arial"), 8)).horizontalAdvance(text));
}
