// The module's application object. The module lives inside a host program
// that owns the QApplication, so this is a plain QObject of the module:
//
//  - it owns the module's forms and objects (adopt / createForm): they are
//    freed when it goes; none of them is ever a main window, and closing one
//    never quits the host (Qt::WA_QuitOnClose off);
//  - every event handler of the module runs through run(): the silent abort
//    (ui::Abort) passes without a word, any other failure goes to the
//    installed exception handler, or before one is installed to the
//    standard error box with the failure's text;
//  - it holds the module's window handle (createHandle) and the key
//    pipeline of the module's forms (context-menu shortcuts, key preview);
//  - it gives the keyboard back to the window that opened a window when that
//    one closes (FocusReturn), with or without a window manager;
//  - it gives Qt's own dialogs (file dialog, print dialog, message boxes)
//    the interface language: Qt's translations for it (1 pt_BR, 2 es, 3 en)
//    stand first while the module is loaded.
//
//   auto& app = ui::Application::instance();
//   auto* form = app.createForm<TF_MyForm>();      // runs its creation handler
//   app.setExceptionHandler([](QObject* sender, const std::exception& e) { ... });
//   app.run(button, [&] { doWork(); });            // never throws
#pragma once

#include "platform/ui/FocusReturn.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <exception>
#include <functional>

class QKeyEvent;
class QTranslator;
class QWidget;

namespace ui {

class Form;

using ExceptionHandler = std::function<void(QObject* sender, const std::exception& e)>;

class Application : public QObject {
    Q_OBJECT
public:
    static Application& instance();
    // Frees the application object and everything it owns (the module's
    // unload). instance() creates a fresh one afterwards.
    static void shutdown();

    // Runs a handler: returns true when it ended normally, false when it
    // failed (reported) or ended with the silent abort (not reported).
    bool run(QObject* sender, const std::function<void()>& handler) noexcept;
    bool run(const std::function<void()>& handler) noexcept { return run(nullptr, handler); }

    // Reports a failure as run() does: through the exception handler when
    // one is installed, else in the standard error box.
    void handleException(QObject* sender, const std::exception& e) noexcept;

    void setExceptionHandler(ExceptionHandler handler) { m_handler = std::move(handler); }
    void clearExceptionHandler() { m_handler = nullptr; }
    bool hasExceptionHandler() const { return bool(m_handler); }

    // Takes ownership of a top-level object of the module. Widgets become
    // non-main windows that do not quit the host when closed.
    void adopt(QObject* object);
    QList<QObject*> owned() const;

    // Creates a form owned by the application object (or by owner when one
    // is given) and runs its creation handler; a failure in the handler is
    // reported and does not stop the creation.
    template <class T>
    T* createForm(QWidget* owner = nullptr);

    // The module's window handle: a hidden widget created on request.
    void createHandle();
    bool handleAllocated() const { return !m_handle.isNull(); }
    QWidget* handle() const { return m_handle; }

    QString title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Application();
    ~Application() override;
    void installFilter();
    bool dispatchKey(QWidget* target, QKeyEvent* event);
    void loadQtTranslations(int language);

    ExceptionHandler m_handler;
    QList<QPointer<QObject>> m_owned;
    QPointer<QWidget> m_handle;
    QString m_title;
    bool m_filterInstalled = false;
    FocusReturn m_focusReturn;
    QTranslator* m_qtTranslator = nullptr;
    int m_languageListener = 0;
    int m_qtLanguage = 0;
    // The key event being dispatched, so that its propagation to the
    // parents is not dispatched again.
    QKeyEvent* m_keyEvent = nullptr;
    QPointer<QWidget> m_keyTarget;
    bool m_delivering = false;

    friend class Form;
};

} // namespace ui

#include "platform/ui/Form.h"

template <class T>
T* ui::Application::createForm(QWidget* owner)
{
    T* form = new T(owner);
    if (!owner)
        adopt(form);
    form->runCreate();
    return form;
}
