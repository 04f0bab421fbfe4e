// The form base: a QDialog that a module form derives from.
//
//   class TF_MyForm : public ui::Form {
//   public:
//       explicit TF_MyForm(QWidget* owner = nullptr) : ui::Form(owner) {
//           onCreate = ui::bind(this, &TF_MyForm::FormCreate);   // bound once, virtual
//           onKeyPress = ui::bind(this, &TF_MyForm::FormKeyPress);
//           setKeyPreview(true);
//       }
//       virtual void FormCreate(QObject* sender);
//       virtual void FormKeyPress(QObject* sender, QChar& key);
//   };
//   auto* f = ui::Application::instance().createForm<TF_MyForm>(); // OnCreate runs
//   int r = f->showModal();    // or f->show(): not modal
//   f->free();                 // OnDestroy runs, then the form is deleted
//
// Key preview: with it on, OnKeyDown and OnKeyPress of the form see each key
// before the focused control; a handler that sets the key to 0 consumes it.
// Before that, a key is looked up as a shortcut in the focused control's
// context menu, then its parents', then the form's (ui::setPopupMenu).
// Esc does not close a form by itself (only through a shortcut).
#pragma once

#include "platform/ui/Events.h"

#include <QDialog>
#include <QPointer>

namespace ui {

// Modal results of forms and message dialogs.
enum ModalResult : int {
    mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5,
    mrYes = 6, mrNo = 7, mrAll = 8, mrNoToAll = 9, mrYesToAll = 10
};

class Form : public QDialog {
    Q_OBJECT
public:
    explicit Form(QWidget* owner = nullptr);
    ~Form() override;

    NotifyEvent onCreate;
    NotifyEvent onShow;
    NotifyEvent onDestroy;
    KeyEvent onKeyDown;
    KeyPressEvent onKeyPress;

    bool keyPreview() const { return m_keyPreview; }
    void setKeyPreview(bool on) { m_keyPreview = on; }

    // Shows the form modally and returns its modal result; the window active before it (else the
    // owner's) is activated again after it, with its focus widget (FocusReturn).
    int showModal();
    bool inModalLoop() const { return m_modal; }
    int modalResult() const { return m_modalResult; }
    // A result other than mrNone ends the modal showing.
    void setModalResult(int result);

    // Runs the creation handler (once) through the application object.
    void runCreate();
    // Runs the destruction handler, then deletes the form.
    void free();

    // The control that has the focus inside this form (nullptr: none or the
    // form itself). Setting nullptr moves the focus to the form; the control
    // that had it runs its exit handling first and may keep the focus.
    QWidget* activeControl() const;
    void setActiveControl(QWidget* control);
    // Moves the focus to the next (or previous) control in tab order.
    void selectNext(bool forward = true);

    // A form that is not sizeable keeps its client size fixed.
    void setSizeable(bool sizeable);
    bool sizeable() const { return m_sizeable; }
    void setClientSize(int width, int height);
    void centerOnScreen();
    // Centre the form on the screen whenever it is shown.
    void setCenterOnShow(bool on) { m_centerOnShow = on; }
    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void runDestroy();

    bool m_keyPreview = false;
    bool m_sizeable = true;
    bool m_centerOnShow = false;
    bool m_modal = false;
    bool m_created = false;
    bool m_destroyed = false;
    int m_modalResult = mrNone;

    friend class Application;
};

// Lets Qt process the events that are waiting.
void processMessages();

} // namespace ui
