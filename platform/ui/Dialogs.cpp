#include "platform/ui/Dialogs.h"

#include "platform/ui/Application.h"
#include "platform/ui/Language.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <array>
#include <utility>
#include <vector>

namespace ui {

namespace {

DialogObserver g_observer;

using Texts = std::array<const char*, 3>; // Portuguese, Spanish, English

QString pick(const Texts& t)
{
    const int lang = activeLanguage();
    return QString::fromUtf8(t[static_cast<size_t>(lang - 1)]);
}

struct ButtonInfo {
    MsgButton button;
    Texts caption;
    int result;
    QMessageBox::ButtonRole role;
};

const ButtonInfo kButtons[] = {
    {mbYes, {"&Yes", "&Sí", "&Yes"}, mrYes, QMessageBox::YesRole},
    {mbNo, {"&No", "&No", "&No"}, mrNo, QMessageBox::NoRole},
    {mbOK, {"OK", "OK", "OK"}, mrOk, QMessageBox::AcceptRole},
    {mbCancel, {"Cancel", "Cancelar", "Cancel"}, mrCancel, QMessageBox::RejectRole},
    {mbAbort, {"&Abort", "&Abortar", "&Abort"}, mrAbort, QMessageBox::RejectRole},
    {mbRetry, {"&Retry", "&Reintente", "&Retry"}, mrRetry, QMessageBox::AcceptRole},
    {mbIgnore, {"&Ignore", "&Pasar por alto", "&Ignore"}, mrIgnore, QMessageBox::AcceptRole},
    {mbAll, {"&All", "&Todo", "&All"}, mrAll, QMessageBox::YesRole},
    {mbNoToAll, {"N&o to All", "N&o a todo", "N&o to All"}, mrNoToAll, QMessageBox::NoRole},
    {mbYesToAll, {"Yes to &All", "Sí &a todo", "Yes to &All"}, mrYesToAll, QMessageBox::YesRole},
    {mbHelp, {"&Help", "&Ayudar", "&Help"}, mrNone, QMessageBox::HelpRole},
};

int titleWidth(const QString& title)
{
    // Window managers draw titles larger and bold, with an icon and three buttons beside them.
    constexpr int kTitleBarExtras = 130;
    QFont font = QApplication::font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.25);
    return QFontMetrics(font).horizontalAdvance(title) + kTitleBarExtras;
}

// A box at least as wide as its title bar needs, so that the title shows whole.
void fitTitle(QMessageBox& box)
{
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(titleWidth(box.windowTitle()), 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
}

int showBox(QMessageBox& box, const std::vector<std::pair<QAbstractButton*, int>>& results)
{
    box.setAttribute(Qt::WA_QuitOnClose, false);
    fitTitle(box);
    if (g_observer) {
        if (std::optional<int> answer = g_observer(box))
            return *answer;
    }
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    for (const auto& [button, result] : results)
        if (button == clicked)
            return result;
    return mrCancel;
}

} // namespace

QString dialogTitle(MsgType type)
{
    switch (type) {
    case MsgType::Warning: return pick({"Warning", "Advertencia", "Warning"});
    case MsgType::Error: return pick({"Error", "Error", "Error"});
    case MsgType::Information: return pick({"Information", "Información", "Information"});
    case MsgType::Confirmation: return pick({"Confirm", "Confirmar", "Confirm"});
    case MsgType::Custom: break;
    }
    return Application::instance().title();
}

QString buttonCaption(MsgButton button)
{
    for (const auto& info : kButtons)
        if (info.button == button)
            return pick(info.caption);
    return {};
}

int messageDlg(const QString& text, MsgType type, MsgButtons buttons)
{
    return messageBox(text, dialogTitle(type), type, buttons);
}

int messageBox(const QString& text, const QString& caption, MsgType type, MsgButtons buttons)
{
    QMessageBox box;
    box.setWindowTitle(caption);
    box.setText(text);
    switch (type) {
    case MsgType::Warning: box.setIcon(QMessageBox::Warning); break;
    case MsgType::Error: box.setIcon(QMessageBox::Critical); break;
    case MsgType::Information: box.setIcon(QMessageBox::Information); break;
    case MsgType::Confirmation: box.setIcon(QMessageBox::Question); break;
    case MsgType::Custom: box.setIcon(QMessageBox::NoIcon); break;
    }
    std::vector<std::pair<QAbstractButton*, int>> results;
    QPushButton* first = nullptr;
    QPushButton* escape = nullptr;
    for (const auto& info : kButtons) {
        if (!(buttons & info.button))
            continue;
        QPushButton* b = box.addButton(pick(info.caption), info.role);
        b->setObjectName(QString::fromUtf8(info.caption[2]).remove(QLatin1Char('&')));
        results.emplace_back(b, info.result);
        if (!first)
            first = b;
        if (info.button == mbCancel || (!escape && (info.button == mbNo || info.button == mbOK)))
            escape = b;
    }
    if (first)
        box.setDefaultButton(first);
    if (escape)
        box.setEscapeButton(escape);
    return showBox(box, results);
}

void showErrorBox(const QString& text)
{
    QMessageBox box;
    QString title = Application::instance().title();
    if (title.isEmpty())
        title = QCoreApplication::applicationName();
    box.setWindowTitle(title);
    box.setIcon(QMessageBox::Critical);
    box.setText(text);
    QPushButton* ok = box.addButton(buttonCaption(mbOK), QMessageBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OK"));
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    showBox(box, {{ok, mrOk}});
}

void setDialogObserver(DialogObserver observer) { g_observer = std::move(observer); }

} // namespace ui
