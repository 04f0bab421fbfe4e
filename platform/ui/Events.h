// Assignable event handlers. A control keeps each of its events as a plain
// function object that a form may read, save and replace at run time:
//
//   B_Visualiza->onClick = ui::bind(this, &TF_MyForm::B_VisualizaClick);
//   ui::NotifyEvent saved = B_Visualiza->onClick;   // keep the old one
//   B_Visualiza->onClick = [this](QObject* s) { guard(s); saved(s); };
//
// Handlers receive the sender first. They are called through the module's
// application object (ui::Application::run) when an event of the user fires
// them, so that no exception ever crosses Qt's event loop.
#pragma once

#include <QChar>
#include <Qt>
#include <functional>

class QObject;

namespace ui {

using NotifyEvent = std::function<void(QObject* sender)>;
// key: the key code (Qt::Key); setting it to 0 consumes the key.
using KeyEvent = std::function<void(QObject* sender, int& key, Qt::KeyboardModifiers shift)>;
// key: the character typed; setting it to QChar() (character 0) drops it.
using KeyPressEvent = std::function<void(QObject* sender, QChar& key)>;

// Binds a method to its object, the way a form definition binds a handler by
// name: a virtual method dispatches to the descendant's override.
template <class T, class... Args>
auto bind(T* object, void (T::*method)(Args...))
{
    return [object, method](Args... args) { (object->*method)(std::forward<Args>(args)...); };
}

} // namespace ui
