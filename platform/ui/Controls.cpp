#include "platform/ui/Controls.h"

#include "platform/ui/Application.h"

#include <QEvent>
#include <QFocusEvent>
#include <QVariant>

namespace ui {

// ---- Control

void Control::KeyDown(int& key, Qt::KeyboardModifiers shift)
{
    if (onKeyDown)
        onKeyDown(m_self, key, shift);
}

void Control::KeyPress(QChar& key)
{
    if (onKeyPress)
        onKeyPress(m_self, key);
}

void Control::doEnter()
{
    if (onEnter)
        onEnter(m_self);
}

void Control::doExit()
{
    if (onExit)
        onExit(m_self);
}

void Control::focusInHook(Qt::FocusReason)
{
    if (m_entered)
        return;
    m_entered = true;
    Application::instance().run(m_self, [this] { doEnter(); });
}

void Control::focusOutHook(Qt::FocusReason reason)
{
    // The window losing the focus (another window, a menu) is no exit.
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason)
        return;
    if (!m_entered)
        return;
    bool allowed = false;
    Application::instance().run(m_self, [&] { allowed = canExit(); });
    if (!allowed) {
        m_self->setFocus(Qt::OtherFocusReason);
        return;
    }
    m_entered = false;
    Application::instance().run(m_self, [this] { doExit(); });
}

// ---- SpeedButton

SpeedButton::SpeedButton(QWidget* parent) : QToolButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    QFont f = font();
    f.setBold(true);
    setFont(f);
    // Navy while enabled; a disabled button keeps the palette's disabled text, so that it looks
    // disabled.
    QPalette p = palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        p.setColor(group, QPalette::ButtonText, QColor(0, 0, 128));
    setPalette(p);
    connect(this, &QToolButton::clicked, this, &SpeedButton::userClick);
}

SpeedButton::SpeedButton(QWidget* parent, const QString& name, const QString& caption, const QString& hint)
    : SpeedButton(parent)
{
    setObjectName(name);
    setText(caption);
    setToolTip(hint);
}

void SpeedButton::click()
{
    if (onClick)
        onClick(this);
}

void SpeedButton::userClick()
{
    Application::instance().run(this, [this] { click(); });
}

bool SpeedButton::event(QEvent* e)
{
    // The accelerator clicks at once (Qt would animate the click first).
    if (e->type() == QEvent::Shortcut) {
        if (isEnabled() && isVisible())
            userClick();
        return true;
    }
    return QToolButton::event(e);
}

// ---- Edit

Edit::Edit(QWidget* parent) : QLineEdit(parent), Control(this)
{
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (onChange)
            Application::instance().run(this, [this] { onChange(this); });
    });
}

void Edit::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    focusInHook(e->reason());
}

void Edit::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    focusOutHook(e->reason());
}

// ---- Memo

Memo::Memo(QWidget* parent) : QPlainTextEdit(parent), Control(this) { setTabChangesFocus(true); }

void Memo::focusInEvent(QFocusEvent* e)
{
    QPlainTextEdit::focusInEvent(e);
    focusInHook(e->reason());
}

void Memo::focusOutEvent(QFocusEvent* e)
{
    QPlainTextEdit::focusOutEvent(e);
    focusOutHook(e->reason());
}

// ---- Panel

Panel::Panel(QWidget* parent) : QFrame(parent) { setFrameShape(QFrame::NoFrame); }

void Panel::setAlign(Align align, int height, int offset)
{
    m_align = align;
    m_height = height;
    m_offset = offset;
    if (parentWidget())
        parentWidget()->installEventFilter(this);
    place();
}

void Panel::setColor(const QColor& color)
{
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
}

void Panel::place()
{
    QWidget* parent = parentWidget();
    if (!parent || m_align == Align::None)
        return;
    const int y = m_align == Align::Top ? m_offset : parent->height() - m_height - m_offset;
    setGeometry(0, y, parent->width(), m_height);
}

bool Panel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        place();
    return false;
}

// ---- menus

MenuItem::MenuItem(QObject* parent) : QAction(parent)
{
    setShortcutContext(Qt::WidgetShortcut);
    connect(this, &QAction::triggered, this, [this] { Application::instance().run(this, [this] { click(); }); });
}

void MenuItem::click()
{
    if (onClick)
        onClick(this);
}

PopupMenu::PopupMenu(QWidget* parent) : QMenu(parent) {}

MenuItem* PopupMenu::addItem(const QString& name, const QString& caption, const QKeySequence& shortcut,
                             NotifyEvent handler)
{
    auto* item = new MenuItem(this);
    item->setObjectName(name);
    item->setText(caption);
    item->setShortcut(shortcut);
    item->onClick = std::move(handler);
    addAction(item);
    return item;
}

MenuItem* PopupMenu::findShortcut(const QKeySequence& key) const
{
    for (QAction* a : actions()) {
        auto* item = qobject_cast<MenuItem*>(a);
        if (item && item->isEnabled() && !item->shortcut().isEmpty() && item->shortcut() == key)
            return item;
    }
    return nullptr;
}

static const char* const kPopupProperty = "ui_popupMenu";

void setPopupMenu(QWidget* control, PopupMenu* menu)
{
    QObject::disconnect(control, &QWidget::customContextMenuRequested, nullptr, nullptr);
    control->setProperty(kPopupProperty, QVariant::fromValue<QObject*>(menu));
    if (!menu) {
        control->setContextMenuPolicy(Qt::DefaultContextMenu);
        return;
    }
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(control, &QWidget::customContextMenuRequested, menu,
                     [control, menu](const QPoint& pos) { menu->popup(control->mapToGlobal(pos)); });
    QObject::connect(menu, &QObject::destroyed, control,
                     [control] { control->setProperty(kPopupProperty, QVariant()); });
}

PopupMenu* popupMenu(const QWidget* control)
{
    const QVariant v = control->property(kPopupProperty);
    return v.isValid() ? qobject_cast<PopupMenu*>(v.value<QObject*>()) : nullptr;
}

} // namespace ui
