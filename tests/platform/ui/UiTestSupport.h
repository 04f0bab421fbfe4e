// Test support for GUI tests: one QApplication for the whole test program
// (offscreen platform), and a recorder of the message dialogs shown.
#pragma once

#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace uitest {

class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "kelbo-test";
        static char* argv[] = {name, nullptr};
        m_app = new QApplication(argc, argv);
    }
    void TearDown() override
    {
        ui::setDialogObserver(nullptr);
        ui::Application::shutdown();
        delete m_app;
        m_app = nullptr;
    }

private:
    QApplication* m_app = nullptr;
};

inline ::testing::Environment* const kQtEnvironment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

struct ShownDialog {
    QString title;
    QString text;
    QStringList buttons;
};

// Records every message dialog and answers it with the given result.
class DialogRecorder {
public:
    explicit DialogRecorder(int answer = ui::mrOk)
    {
        ui::setDialogObserver([this, answer](QMessageBox& box) -> std::optional<int> {
            ShownDialog d{box.windowTitle(), box.text(), {}};
            for (QAbstractButton* b : box.buttons())
                d.buttons << b->text();
            shown.push_back(d);
            return answer;
        });
    }
    ~DialogRecorder() { ui::setDialogObserver(nullptr); }
    DialogRecorder(const DialogRecorder&) = delete;
    DialogRecorder& operator=(const DialogRecorder&) = delete;

    QStringList texts() const
    {
        QStringList list;
        for (const auto& d : shown)
            list << d.text;
        return list;
    }
    std::vector<ShownDialog> shown;
};

} // namespace uitest
