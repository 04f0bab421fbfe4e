#include "platform/ui/Form.h"

#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"

#include <QApplication>
#include <QBackingStore>
#include <QFont>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QShowEvent>

namespace ui {

Form::Form(QWidget* owner) : QDialog(owner)
{
    // A module form never quits the host's event loop when it closes.
    setAttribute(Qt::WA_QuitOnClose, false);
    setAttribute(Qt::WA_DeleteOnClose, false);
    Application::instance(); // the key pipeline must be in place
    // The form library's default font; a form's definition may set its own.
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
}

Form::~Form() = default;

int Form::showModal()
{
    // The window that opened this one gets the keyboard back when it closes: the application
    // object's FocusReturn, for every window.
    m_modalResult = mrNone;
    m_modal = true;
    int result = exec();
    m_modal = false;
    if (result == QDialog::Rejected)
        result = mrCancel;
    m_modalResult = result;
    return result;
}

void Form::setModalResult(int result)
{
    m_modalResult = result;
    if (result != mrNone && m_modal)
        done(result);
}

void Form::runCreate()
{
    if (m_created)
        return;
    m_created = true;
    if (onCreate)
        Application::instance().run(this, [this] { onCreate(this); });
}

void Form::runDestroy()
{
    if (m_destroyed)
        return;
    m_destroyed = true;
    if (onDestroy)
        Application::instance().run(this, [this] { onDestroy(this); });
}

void Form::free()
{
    runDestroy();
    delete this;
}

QWidget* Form::activeControl() const
{
    QWidget* f = focusWidget();
    return f && f != this ? f : nullptr;
}

void Form::setActiveControl(QWidget* control)
{
    if (control)
        control->setFocus(Qt::OtherFocusReason);
    else
        setFocus(Qt::OtherFocusReason);
}

void Form::selectNext(bool forward) { focusNextPrevChild(forward); }

void Form::setSizeable(bool sizeable)
{
    m_sizeable = sizeable;
    setClientSize(width(), height());
}

void Form::setClientSize(int width, int height)
{
    if (m_sizeable) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        resize(width, height);
    } else {
        setFixedSize(width, height);
    }
}

void Form::setVisible(bool visible)
{
    if (visible && m_centerOnShow && !isVisible())
        centerOnScreen();
    QDialog::setVisible(visible);
}

void Form::centerOnScreen()
{
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    QRect frame = frameGeometry();
    frame.moveCenter(area.center());
    move(frame.topLeft());
}

void Form::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous() && onShow)
        Application::instance().run(this, [this] { onShow(this); });
}

void Form::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    // A hidden form keeps no picture of its window: a form the user closed stays until the
    // module ends, its picture the size of its window. The next showing paints the window whole
    // into a backing store of its size again.
    if (!event->spontaneous() && isWindow() && !isVisible())
        if (QBackingStore* store = backingStore(); store && store->size().width() * store->size().height() > 1)
            store->resize(QSize(1, 1));
    // The next showing enters its first control again.
    for (QWidget* w : findChildren<QWidget*>())
        if (auto* c = dynamic_cast<Control*>(w); c && w->window() == this)
            c->resetEntered();
}

void Form::keyPressEvent(QKeyEvent* event)
{
    // Esc closes a form only through a shortcut of its own.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void processMessages() { QCoreApplication::processEvents(); }

} // namespace ui
