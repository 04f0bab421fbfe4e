// TNumEdit: a single-line edit for one floating-point number.
//
//   auto* e = new TNumEdit(form);
//   e->SetDecimals(0);
//   e->SetShowSeparator(false);
//   e->SetAlignment(TNumEdit::taRightJustify);
//   e->SetMinValue(1); e->SetMaxValue(10);           // checked when the focus leaves
//   e->OnOutOfRange = [](QObject*) { ... };           // else the default beep
//   e->SetValue(12.5);  long double v = e->Value();
//
// Only the keys that can form a number are accepted; "," and "." both type
// the module's decimal separator (lang::formatSettings(), from the user's
// locale); "-" toggles the
// sign. Unfocused, the control draws its value itself, with thousands
// separators when ShowSeparator is on. Pasted text is not filtered.
#pragma once

#include "platform/ui/Controls.h"

#include <QString>

class TNumEdit : public ui::Edit {
    Q_OBJECT
public:
    enum TAlignment { taLeftJustify, taRightJustify, taCenter };

    explicit TNumEdit(QWidget* parent = nullptr);

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment alignment);
    unsigned char Decimals() const { return FDecimals; }
    void SetDecimals(unsigned char decimals);
    long double MaxValue() const { return FMaxValue; }
    void SetMaxValue(long double value) { FMaxValue = value; }
    long double MinValue() const { return FMinValue; }
    void SetMinValue(long double value) { FMinValue = value; }
    bool ShowSeparator() const { return FShowSeparator; }
    void SetShowSeparator(bool show);
    long double Value() const { return GetValue(); }
    void SetValue(long double value);
    // Off (the default), a typed character that would not fit the visible width is refused; on,
    // the text scrolls past it, for a field that widens to what it holds.
    bool AutoScroll() const { return FAutoScroll; }
    void SetAutoScroll(bool on) { FAutoScroll = on; }

    ui::NotifyEvent OnOutOfRange;

    // The number a text stands for: its digits and its first decimal
    // separator; negative when the text begins with "-".
    static long double ParseText(const QString& text);
    // The fixed format (no thousands separators) and the number format.
    QString FixedText(long double value) const;
    QString NumberText(long double value) const;
    // What the control shows while it does not have the focus, and where.
    QString DisplayText() const;
    QPoint TextOrigin() const;
    // The width at which `text` shows whole inside the control's margins.
    int WidthFor(const QString& text) const;

    static QChar DecimalSeparator();
    static QChar ThousandSeparator();

    void KeyPress(QChar& key) override;

protected:
    bool canExit() override { return ValidateRange(); }
    void doEnter() override;
    void doExit() override;
    void focusInEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    long double GetValue() const;
    void FilterKey(QChar& key);
    void ToggleSign(QChar& key);
    void HandleDecimalSeparator(QChar& key);
    void LimitDecimals(QChar& key);
    bool ValidateRange();
    bool WholeTextSelected() const;
    int Caret() const;
    void GetTextMargins(int& horizontal, int& vertical) const;
    void refresh();

    TAlignment FAlignment = taRightJustify;
    unsigned char FDecimals = 2;
    long double FMaxValue = 0;
    long double FMinValue = 0;
    bool FShowSeparator = true;
    bool FAutoScroll = false;
    bool FSelectOnClick = false;
};
