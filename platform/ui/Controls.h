// The form layer's controls: each keeps its events as assignable handler
// objects (ui::NotifyEvent...) that fire with the control as sender and run
// through the application object.
//
//   auto* b = new ui::SpeedButton(toolBar, "B_Sair", "&Sair", "Fechar a tela");
//   b->onClick = ui::bind(this, &TF_MyForm::B_SairClick);   // Alt+S clicks too
//   b->click();                       // calls the handler directly (may throw)
//
//   auto* e = new ui::Edit(this);     // onEnter / onExit / onKeyDown / onKeyPress
//   auto* menu = new ui::PopupMenu(this);
//   menu->addItem("Sair1", "&Sair", QKeySequence(Qt::Key_Escape), handler);
//   ui::setPopupMenu(this, menu);     // context menu and its shortcuts
//
// Exit handling: when the focus leaves a control for another control of its
// window (not when the window itself loses the focus), its exit handler runs
// through the application object, so a silent abort inside it ends only the
// handler. A control may refuse to let the focus go (canExit).
#pragma once

#include "platform/ui/Events.h"

#include <QAction>
#include <QFrame>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QToolButton>

namespace ui {

// What the key pipeline and the focus handling need of a control.
class Control {
public:
    explicit Control(QWidget* self) : m_self(self) {}
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    NotifyEvent onEnter;
    NotifyEvent onExit;
    KeyEvent onKeyDown;
    KeyPressEvent onKeyPress;

    QWidget* widget() const { return m_self; }

    // The control's own key steps, after the form's key preview. They call
    // the assignable handlers; a control type may add its own handling.
    virtual void KeyDown(int& key, Qt::KeyboardModifiers shift);
    virtual void KeyPress(QChar& key);

    // Whether the focus may leave (checked before the exit handler runs).
    // Returning false keeps the focus in the control.
    virtual bool canExit() { return true; }
    virtual void doEnter();
    virtual void doExit();

    // The control has run its enter handling and not yet its exit handling.
    bool entered() const { return m_entered; }
    void resetEntered() { m_entered = false; }

protected:
    // Called by the widget's focus events after its own processing.
    void focusInHook(Qt::FocusReason reason);
    void focusOutHook(Qt::FocusReason reason);

private:
    QWidget* m_self;
    bool m_entered = false;
};

// A flat tool button: caption with accelerator, hint, glyph above the
// caption; it never takes the focus.
class SpeedButton : public QToolButton {
    Q_OBJECT
public:
    explicit SpeedButton(QWidget* parent = nullptr);
    SpeedButton(QWidget* parent, const QString& name, const QString& caption, const QString& hint);

    NotifyEvent onClick;

    QString caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }
    QString hint() const { return toolTip(); }
    void setHint(const QString& hint) { setToolTip(hint); }
    void setGlyph(const QIcon& glyph) { setIcon(glyph); }

    // Calls the click handler directly (the handler's failure propagates).
    void click();

protected:
    bool event(QEvent* e) override;

private:
    void userClick();
};

// Single-line edit.
class Edit : public QLineEdit, public Control {
    Q_OBJECT
public:
    explicit Edit(QWidget* parent = nullptr);

    NotifyEvent onChange;

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
};

// Multi-line memo: Enter starts a new line.
class Memo : public QPlainTextEdit, public Control {
    Q_OBJECT
public:
    explicit Memo(QWidget* parent = nullptr);

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
};

// A panel, optionally aligned to the top or bottom edge of its parent
// (following the parent's width).
class Panel : public QFrame {
    Q_OBJECT
public:
    enum class Align { None, Top, Bottom };
    explicit Panel(QWidget* parent = nullptr);
    // offset: the distance from the aligned edge (a panel below another).
    void setAlign(Align align, int height, int offset = 0);
    void setColor(const QColor& color);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();
    Align m_align = Align::None;
    int m_height = 0;
    int m_offset = 0;
};

// A context-menu item with a shortcut and a click handler.
class MenuItem : public QAction {
    Q_OBJECT
public:
    explicit MenuItem(QObject* parent = nullptr);
    NotifyEvent onClick;
    // Calls the click handler directly (the handler's failure propagates).
    void click();
};

class PopupMenu : public QMenu {
    Q_OBJECT
public:
    explicit PopupMenu(QWidget* parent = nullptr);
    MenuItem* addItem(const QString& name, const QString& caption, const QKeySequence& shortcut = {},
                      NotifyEvent handler = nullptr);
    // The enabled item whose shortcut is the key (key code with modifiers).
    MenuItem* findShortcut(const QKeySequence& key) const;
};

// The context menu of a control or form: shown on a right click, and its
// shortcuts take part in the key pipeline.
void setPopupMenu(QWidget* control, PopupMenu* menu);
PopupMenu* popupMenu(const QWidget* control);

} // namespace ui
