// The platform's message dialogs and the standard error box. Titles and
// button captions follow the active language (ui::activeLanguage()).
//
//   ui::messageDlg("Atenção! ... Por favor verifique.", ui::MsgType::Error, ui::mbOK);
//   if (ui::messageDlg("Continuar?", ui::MsgType::Confirmation, ui::mbYes | ui::mbNo) == ui::mrYes) ...
//   ui::showErrorBox(QString::fromUtf8(e.what()));
//
// Tests observe dialogs with a dialog observer: it receives each fully built
// dialog before it is shown and may answer it in place of the user.
//   ui::setDialogObserver([](QMessageBox& box) -> std::optional<int> { return ui::mrOk; });
#pragma once

#include "platform/ui/Form.h"

#include <QString>
#include <functional>
#include <optional>

class QMessageBox;

namespace ui {

enum class MsgType { Warning, Error, Information, Confirmation, Custom };

enum MsgButton : unsigned {
    mbYes = 1u << 0, mbNo = 1u << 1, mbOK = 1u << 2, mbCancel = 1u << 3, mbAbort = 1u << 4,
    mbRetry = 1u << 5, mbIgnore = 1u << 6, mbAll = 1u << 7, mbNoToAll = 1u << 8,
    mbYesToAll = 1u << 9, mbHelp = 1u << 10
};
using MsgButtons = unsigned;

// Shows a modal message dialog; returns the modal result of the button
// chosen (mrCancel when closed otherwise).
int messageDlg(const QString& text, MsgType type, MsgButtons buttons);
// The same under a caption of the caller's.
int messageBox(const QString& text, const QString& caption, MsgType type, MsgButtons buttons);

// The standard error box: the failure's text under the application's title.
void showErrorBox(const QString& text);

// The caption of a dialog title or button in the active language.
QString dialogTitle(MsgType type);
QString buttonCaption(MsgButton button);

using DialogObserver = std::function<std::optional<int>(QMessageBox& box)>;
void setDialogObserver(DialogObserver observer);

} // namespace ui
