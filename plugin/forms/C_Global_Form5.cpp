/*
 * Builds the shared toolbar pieces and the base dialog frame. BuildToolBarStrip makes the white
 * strip; its ToolBar1 holds a horizontal box layout that ends in a stretch. The Make helpers
 * create fixed-size buttons and dividers that callers insert before that stretch. EnterNavigation
 * turns the Enter key into column or focus movement, and TF_Global_Form5 is a fixed-size dialog
 * with the strip and a 1-pixel separator as its first toolbar item.
 */
#include "plugin/forms/C_Global_Form5.h"

#include "platform/grid/DataGrid.h"
#include "platform/ui/Glyphs.h"

#include <QBoxLayout>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTextEdit>

ToolBarStrip BuildToolBarStrip(QWidget* form)
{
    ToolBarStrip s;
    s.Panel_ToolBar = new ui::Panel(form);
    s.Panel_ToolBar->setObjectName("Panel_ToolBar");
    s.Panel_ToolBar->setColor(Qt::white);
    s.Panel_ToolBar->setAlign(ui::Panel::Align::Top, 37);

    s.Panel_TopToolBar = new ui::Panel(s.Panel_ToolBar);
    s.Panel_TopToolBar->setObjectName("Panel_TopToolBar");
    s.Panel_TopToolBar->setColor(Qt::white);
    s.Panel_TopToolBar->setAlign(ui::Panel::Align::Top, 5);

    s.ToolBar1 = new ui::Panel(s.Panel_ToolBar);
    s.ToolBar1->setObjectName("ToolBar1");
    s.ToolBar1->setColor(Qt::white);
    s.ToolBar1->setAlign(ui::Panel::Align::Top, 30, 5);
    auto* layout = new QHBoxLayout(s.ToolBar1);
    // Top and bottom margins of 2 leave 30 - 4 = 26 pixels, the height of every button and
    // divider.
    layout->setContentsMargins(0, 2, 0, 2);
    layout->setSpacing(0);
    // The stretch goes in first, so items inserted at an index before it are packed to the left.
    layout->addStretch(1);

    s.Bevel_Panel = new ui::Panel(s.Panel_ToolBar);
    s.Bevel_Panel->setObjectName("Bevel_Panel");
    s.Bevel_Panel->setFrameShape(QFrame::HLine);
    s.Bevel_Panel->setFrameShadow(QFrame::Sunken);
    s.Bevel_Panel->setAlign(ui::Panel::Align::Bottom, 3);
    return s;
}

// Null when the layout is not a box layout; a strip from BuildToolBarStrip has a QHBoxLayout.
QBoxLayout* ToolBarLayout(QWidget* toolBar) { return qobject_cast<QBoxLayout*>(toolBar->layout()); }

ui::SpeedButton* MakeToolButton(QWidget* toolBar, const char* name, const QString& caption, const QString& hint)
{
    auto* b = new ui::SpeedButton(toolBar, QString::fromUtf8(name), caption, hint);
    b->setFixedSize(65, 26);
    QFont f(QStringLiteral("MS Sans Serif"), 8);
    f.setBold(true);
    b->setFont(f);
    return b;
}

void SetToolGlyph(ui::SpeedButton* button, const char* themeName, QStyle::StandardPixmap fallback)
{
    // Above a caption line inside the 26-pixel button.
    constexpr int kGlyphSize = 10;
    button->setGlyph(ui::glyph(themeName, fallback));
    button->setIconSize(QSize(kGlyphSize, kGlyphSize));
}

QWidget* MakeToolDivider(QWidget* toolBar, const char* name, int width)
{
    auto* w = new QWidget(toolBar);
    w->setObjectName(QString::fromUtf8(name));
    w->setFixedSize(width, 26);
    return w;
}

void EnterNavigation(ui::Form* form, QChar& key)
{
    // Only a carriage return is handled; every other key passes untouched.
    if (key != QChar(13))
        return;
    QWidget* active = form->activeControl();
    // Tested before QTableView so a data grid moves by its own field index; the key stays set, so
    // the grid receives it too. With 3 fields, index 2 wraps to 0.
    if (auto* grid = qobject_cast<grid::DataGrid*>(active)) {
        const int count = grid->fieldCount();
        if (count > 0)
            grid->setSelectedIndex(grid->selectedIndex() < count - 1 ? grid->selectedIndex() + 1 : 0);
        return;
    }
    // Another table view: its columns are the fields, the current column
    // the selected one.
    if (auto* grid = qobject_cast<QTableView*>(active)) {
        if (QAbstractItemModel* model = grid->model(); model && model->columnCount() > 0) {
            const QModelIndex current = grid->currentIndex();
            const int count = model->columnCount();
            // Without a current cell both the column and the row count as 0, so with 3 columns
            // Enter goes to row 0, column 1; in a model without rows nothing moves.
            const int selected = current.isValid() ? current.column() : 0;
            const int column = selected < count - 1 ? selected + 1 : 0;
            const int row = current.isValid() ? current.row() : 0;
            if (model->rowCount() > 0)
                grid->setCurrentIndex(model->index(row, column));
        }
        return;
    }
    // Memos keep the key, so it inserts a line break.
    if (qobject_cast<QPlainTextEdit*>(active) || qobject_cast<QTextEdit*>(active))
        return;
    // Clearing the key consumes it before the focus moves on in tab order.
    key = QChar();
    form->selectNext(true);
}

TF_Global_Form5::TF_Global_Form5(QWidget* owner) : ui::Form(owner)
{
    setObjectName("F_Global_Form5");
    setWindowTitle(QStringLiteral("<Inserir um Título>"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setSizeable(false);
    // Fixed 398 x 210 client area while sizing is off; TF_Single_Form5 turns sizing back on.
    setClientSize(398, 210);
    QFont f(QStringLiteral("MS Sans Serif"), 8);
    setFont(f);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, Qt::white);
    setPalette(p);
    setCenterOnShow(true);

    const ToolBarStrip s = BuildToolBarStrip(this);
    Panel_ToolBar = s.Panel_ToolBar;
    Bevel_Panel = s.Bevel_Panel;
    Panel_TopToolBar = s.Panel_TopToolBar;
    ToolBar1 = s.ToolBar1;
    Panel_Separator_1 = new ui::Panel(ToolBar1);
    Panel_Separator_1->setObjectName("Panel_Separator_1");
    Panel_Separator_1->setColor(Qt::white);
    Panel_Separator_1->setFixedSize(1, 26);
    // Buttons that descendants insert later at index 0 end up in front of this separator.
    ToolBarLayout(ToolBar1)->insertWidget(0, Panel_Separator_1);
}
