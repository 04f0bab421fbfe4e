// Driving the lookup dialogs as a user does: steps that run once a dialog
// shows modally, title clicks, and the texts a grid shows.
#pragma once

#include "platform/ui/Form.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QStringList>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

// Readable texts in failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << '{';
    for (const QString& s : l)
        *os << '"' << s.toStdString() << "\" ";
    *os << '}';
}

namespace lookuptest {

// Runs the steps once the dialog shows modally; a dialog still open
// afterwards is cancelled so that the test never hangs.
inline void whenShown(ui::Form* dialog, std::function<void()> steps)
{
    QTimer::singleShot(0, dialog, [dialog, steps] {
        QApplication::setActiveWindow(dialog);
        if (QTest::qWaitForWindowActive(dialog))
            steps();
        else
            ADD_FAILURE() << "the dialog did not become active";
        if (dialog->isVisible())
            dialog->setModalResult(ui::mrCancel);
    });
}

inline void clickTitle(QTableView* grid, int section)
{
    QHeaderView* header = grid->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(section) + 5, header->height() / 2));
}

inline QStringList columnValues(QAbstractItemView* grid, int c)
{
    QStringList values;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        values << grid->model()->index(r, c).data().toString();
    return values;
}

} // namespace lookuptest
