// Test support for GUI tests: one QApplication for the whole test program
// (offscreen platform), and a recorder of the message dialogs shown.
#pragma once

#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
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

// The pixels of a picture that are in colour (not a grey), e.g. the navy of an enabled
// button's caption or a glyph's own colours.
inline int colouredPixels(const QImage& image, int tolerance = 24)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb c = rgb.pixel(x, y);
            const int high = qMax(qRed(c), qMax(qGreen(c), qBlue(c)));
            const int low = qMin(qRed(c), qMin(qGreen(c), qBlue(c)));
            n += high - low > tolerance;
        }
    return n;
}

// The pixels that differ from the picture's corner (its background).
inline int drawnPixels(const QImage& image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const QRgb background = rgb.pixel(0, 0);
    int n = 0;
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            n += rgb.pixel(x, y) != background;
    return n;
}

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
