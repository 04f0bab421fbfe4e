/*
 * Keeps the module's cursor and beep count in file-local state; only under a GUI application is
 * the hourglass turned into a Qt wait cursor, so tests without one still see the value change.
 */
#include "platform/ui/Screen.h"

#include <QApplication>
#include <QCursor>

namespace ui {

namespace {
int g_cursor = crDefault;
int g_beeps = 0;
} // namespace

int screenCursor() { return g_cursor; }

void setScreenCursor(int cursor)
{
    // An early return for a repeated value keeps the override stack at one push per hourglass.
    if (cursor == g_cursor)
        return;
    const bool gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    if (gui && g_cursor == crHourGlass)
        QGuiApplication::restoreOverrideCursor();
    g_cursor = cursor;
    if (gui && cursor == crHourGlass)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void beep()
{
    ++g_beeps;
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::beep();
}

int beepCount() { return g_beeps; }

} // namespace ui
