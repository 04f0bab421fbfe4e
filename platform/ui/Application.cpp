#include "platform/ui/Application.h"

#include "platform/ui/Abort.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Language.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QWidget>
#include <stdexcept>

namespace ui {

namespace {

Application* g_app = nullptr;

void postRoutine() { Application::shutdown(); }

// Frees the application object when the module is unloaded while the host's
// QApplication still exists; without one, widgets can no longer be deleted.
struct Holder {
    ~Holder()
    {
        qRemovePostRoutine(postRoutine);
        if (QCoreApplication::instance())
            Application::shutdown();
    }
} g_holder;

// The character a key press types, as the form layer's key handlers see it:
// Enter 13, Esc 27, Backspace 8, Ctrl+letter 1..26; 0 for keys that type
// nothing (function keys, arrows, Alt combinations).
QChar keyChar(const QKeyEvent* e)
{
    const int key = e->key();
    const auto mods = e->modifiers();
    if (mods & Qt::AltModifier)
        return {};
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return QChar(13);
    case Qt::Key_Escape: return QChar(27);
    case Qt::Key_Backspace: return QChar(8);
    default: break;
    }
    if ((mods & Qt::ControlModifier) && key >= Qt::Key_A && key <= Qt::Key_Z)
        return QChar(key - Qt::Key_A + 1);
    if (mods & Qt::ControlModifier)
        return {};
    const QString text = e->text();
    if (!text.isEmpty() && text.at(0).unicode() >= 32 && text.at(0).unicode() != 127)
        return text.at(0);
    return {};
}

int keyForChar(QChar ch)
{
    const ushort c = ch.unicode();
    switch (c) {
    case 13: return Qt::Key_Return;
    case 27: return Qt::Key_Escape;
    case 8: return Qt::Key_Backspace;
    default: break;
    }
    if (c >= 'a' && c <= 'z')
        return Qt::Key_A + (c - 'a');
    if (c >= 32 && c < 127)
        return c;
    return Qt::Key_unknown;
}

bool isModifierKey(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta
        || key == Qt::Key_AltGr;
}

} // namespace

Application::Application()
{
    setObjectName(QStringLiteral("Application"));
    installLayoutFonts();
    m_languageListener = addLanguageListener([this](int language) { loadQtTranslations(language); });
    loadQtTranslations(activeLanguage());
}

void Application::loadQtTranslations(int language)
{
    auto* core = QCoreApplication::instance();
    if (!core)
        return;
    static const char* const kLocales[] = {"pt_BR", "es", "en"};
    language = language >= 1 && language <= 3 ? language : 1;
    if (m_qtTranslator && m_qtLanguage == language)
        return;
    m_qtLanguage = language;
    const QLocale locale(QString::fromLatin1(kLocales[language - 1]));
    delete m_qtTranslator;  // removes itself from the application
    m_qtTranslator = new QTranslator(this);
    // Without Debian's qt6-translations-l10n Qt's dialogs stay in English.
    if (m_qtTranslator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        core->installTranslator(m_qtTranslator);
}

Application::~Application()
{
    removeLanguageListener(m_languageListener);
    delete m_qtTranslator;
    m_qtTranslator = nullptr;
    if (auto* core = QCoreApplication::instance(); core && m_filterInstalled)
        core->removeEventFilter(this);
    // Free what the application owns, in the order it was adopted.
    const auto owned = m_owned;
    m_owned.clear();
    for (const auto& p : owned) {
        if (!p)
            continue;
        if (auto* form = qobject_cast<Form*>(p.data()))
            form->runDestroy();
        delete p.data();
    }
    delete m_handle.data();
}

Application& Application::instance()
{
    if (!g_app) {
        g_app = new Application;
        qAddPostRoutine(postRoutine);
    }
    g_app->installFilter();
    return *g_app;
}

void Application::shutdown()
{
    Application* app = g_app;
    g_app = nullptr;
    delete app;
}

void Application::installFilter()
{
    if (m_filterInstalled)
        return;
    if (auto* core = QCoreApplication::instance()) {
        core->installEventFilter(this);
        m_filterInstalled = true;
    }
}

bool Application::run(QObject* sender, const std::function<void()>& handler) noexcept
{
    try {
        handler();
        return true;
    } catch (const Abort&) {
        return false;
    } catch (const std::exception& e) {
        handleException(sender, e);
        return false;
    } catch (...) {
        handleException(sender, std::runtime_error("Unknown failure"));
        return false;
    }
}

void Application::handleException(QObject* sender, const std::exception& e) noexcept
{
    try {
        if (m_handler) {
            ExceptionHandler handler = m_handler; // the handler may replace itself
            handler(sender, e);
        } else {
            showErrorBox(QString::fromUtf8(e.what()));
        }
    } catch (const Abort&) {
    } catch (...) {
        try {
            showErrorBox(QString::fromUtf8(e.what()));
        } catch (...) {
        }
    }
}

void Application::adopt(QObject* object)
{
    if (!object)
        return;
    if (auto* w = qobject_cast<QWidget*>(object))
        w->setAttribute(Qt::WA_QuitOnClose, false);
    m_owned.append(QPointer<QObject>(object));
}

QList<QObject*> Application::owned() const
{
    QList<QObject*> list;
    for (const auto& p : m_owned)
        if (p)
            list.append(p.data());
    return list;
}

void Application::createHandle()
{
    if (m_handle)
        return;
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("ApplicationHandle"));
    w->setAttribute(Qt::WA_QuitOnClose, false);
    w->setAttribute(Qt::WA_DontShowOnScreen, true);
    w->winId(); // a native window that is never shown
    m_handle = w;
}

bool Application::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    if ((type == QEvent::Show || type == QEvent::Hide) && !event->spontaneous() && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        if (w->isWindow())
            type == QEvent::Show ? m_focusReturn.shown(w) : m_focusReturn.hidden(w);
        return false;
    }
    if (type == QEvent::KeyRelease || type == QEvent::ShortcutOverride) {
        if (type == QEvent::KeyRelease)
            m_keyEvent = nullptr;
        return false;
    }
    if (type != QEvent::KeyPress || m_delivering || !watched->isWidgetType())
        return false;
    auto* w = static_cast<QWidget*>(watched);
    auto* ke = static_cast<QKeyEvent*>(event);
    // Qt hands an unhandled key on to the parents: dispatch it only once.
    if (ke == m_keyEvent && m_keyTarget && w != m_keyTarget && w->isAncestorOf(m_keyTarget))
        return false;
    if (!qobject_cast<Form*>(w->window()) && !dynamic_cast<Control*>(w))
        return false;
    m_keyEvent = ke;
    m_keyTarget = w;
    return dispatchKey(w, ke);
}

// The key pipeline of the module's windows: context-menu shortcuts (the
// control's menu, its parents', the form's), then key down (form with key
// preview, then the control), then the typed character (form, control).
// Returns true when the key is consumed.
bool Application::dispatchKey(QWidget* target, QKeyEvent* e)
{
    int key = e->key();
    if (key == 0 || key == Qt::Key_unknown || key == Qt::Key_Tab || key == Qt::Key_Backtab || isModifierKey(key))
        return false;
    const auto shift = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    QPointer<QWidget> guard(target);
    QPointer<Form> form(qobject_cast<Form*>(target->window()));

    const QKeySequence sequence(QKeyCombination(shift, Qt::Key(key)));
    for (QWidget* w = target; w; w = w->parentWidget()) {
        if (PopupMenu* menu = popupMenu(w)) {
            if (MenuItem* item = menu->findShortcut(sequence)) {
                run(item, [item] { item->click(); });
                return true;
            }
        }
        if (w->isWindow())
            break;
    }

    const bool preview = form && form->keyPreview();
    Control* control = target != form.data() ? dynamic_cast<Control*>(target) : nullptr;

    if (preview && form->onKeyDown) {
        if (!run(form, [&] { form->onKeyDown(form, key, shift); }) || key == 0 || !guard)
            return true;
    }
    if (control) {
        if (!run(target, [&] { control->KeyDown(key, shift); }) || key == 0 || !guard)
            return true;
    }

    QChar ch = keyChar(e);
    if (ch.isNull())
        return false;
    const QChar typed = ch;
    if (preview && form && form->onKeyPress) {
        if (!run(form, [&] { form->onKeyPress(form, ch); }) || ch.isNull() || !guard)
            return true;
    }
    if (control) {
        if (!run(target, [&] { control->KeyPress(ch); }) || ch.isNull() || !guard)
            return true;
    }
    if (ch == typed)
        return false;
    // A handler replaced the character: the control receives the new one.
    QKeyEvent replaced(QEvent::KeyPress, keyForChar(ch), e->modifiers(), QString(ch));
    m_delivering = true;
    QCoreApplication::sendEvent(target, &replaced);
    m_delivering = false;
    return true;
}

} // namespace ui
