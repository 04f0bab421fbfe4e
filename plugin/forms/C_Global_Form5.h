// TF_Global_Form5: the frame of the module's list and dialog forms, a white
// toolbar strip along the top edge. Also the toolbar pieces and the Enter
// navigation that the base forms and the print form base share.
//
//   class TF_MyForm : public TF_Global_Form5 { ... };
//   auto* b = MakeToolButton(ToolBar1, "B_Sair", "&Sair", "Fechar a tela");
//   ToolBarLayout(ToolBar1)->insertWidget(0, b);
#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

#include <QStyle>

class QBoxLayout;

// The white toolbar strip: Panel_ToolBar (top, 37) holding Panel_TopToolBar
// (top, 5), ToolBar1 (top 5, height 30; its buttons laid out from the left,
// hidden ones taking no room) and Bevel_Panel (bottom line, 3).
struct ToolBarStrip {
    ui::Panel* Panel_ToolBar = nullptr;
    ui::Panel* Bevel_Panel = nullptr;
    ui::Panel* Panel_TopToolBar = nullptr;
    ui::Panel* ToolBar1 = nullptr;
};
ToolBarStrip BuildToolBarStrip(QWidget* form);
QBoxLayout* ToolBarLayout(QWidget* toolBar);

// A flat 65 x 26 toolbar button with a navy, bold caption.
ui::SpeedButton* MakeToolButton(QWidget* toolBar, const char* name, const QString& caption, const QString& hint);
// The button's two-state glyph from the icon theme (else the style's picture
// of the same meaning), small enough to stand above the caption.
void SetToolGlyph(ui::SpeedButton* button, const char* themeName, QStyle::StandardPixmap fallback);
// A divider of the given width between toolbar buttons.
QWidget* MakeToolDivider(QWidget* toolBar, const char* name, int width);

// Enter moves on: in a data grid to the next column (wrapping; the key goes
// on to the grid), in a memo it passes (a new line), anywhere else it is
// consumed and the focus moves to the next control in tab order.
void EnterNavigation(ui::Form* form, QChar& key);

class TF_Global_Form5 : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget* owner = nullptr);

    ui::Panel* Panel_ToolBar;
    ui::Panel* Bevel_Panel;
    ui::Panel* Panel_TopToolBar;
    ui::Panel* ToolBar1;
    ui::Panel* Panel_Separator_1;
};
