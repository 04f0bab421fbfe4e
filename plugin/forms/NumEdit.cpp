/*
 * Implements TNumEdit, whose text is the only store of its number. Value parses the text with
 * ParseText on every call, and SetValue and SetDecimals rewrite it through FixedText, which swaps
 * fixedFormat's '.' for the locale's separator. Each typed character passes the KeyPress chain,
 * and any step may clear the key to drop it. While unfocused, paintEvent draws DisplayText itself.
 */
#include "plugin/forms/NumEdit.h"

#include "platform/lang/Format.h"
#include "platform/ui/Screen.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

Qt::Alignment qtAlignment(TNumEdit::TAlignment a)
{
    switch (a) {
    case TNumEdit::taLeftJustify: return Qt::AlignLeft | Qt::AlignVCenter;
    case TNumEdit::taCenter: return Qt::AlignHCenter | Qt::AlignVCenter;
    case TNumEdit::taRightJustify: break;
    }
    return Qt::AlignRight | Qt::AlignVCenter;
}

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// The fixed format: `precision` significant digits (at most 18, all that an extended float's
// decimal form carries), then rounded half away from zero to `decimals` places, every integer
// digit written out; '.' as the separator. Never the locale's.
std::string fixedFormat(long double value, int decimals, int precision)
{
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    char buf[64];
    // FixedText asks for 20, so 18 is used; to_chars with precision - 1 places after the point
    // yields that many significant digits.
    precision = std::clamp(precision, 1, 18);
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, precision - 1);
    const std::string_view sci(buf, size_t(r.ptr - buf));  // "-d.ddde+XX"
    const bool negative = sci.front() == '-';
    const size_t e = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, e))
        if (c >= '0' && c <= '9')
            digits += c;
    int exponent = 0;
    std::string_view ex = sci.substr(e + 1);
    if (!ex.empty() && ex.front() == '+')
        ex.remove_prefix(1);
    std::from_chars(ex.data(), ex.data() + ex.size(), exponent);
    // digits stand for 0.digits * 10^(exponent + 1); keep those down to `decimals` places.
    const long keep = long(exponent) + 1 + decimals;
    if (keep < long(digits.size())) {
        // A negative keep keeps nothing, so 0.0004 at 2 decimals prints 0.00. At keep 0, 0.006
        // rounds up from an empty string to 1 with exponent -2, printing 0.01.
        const bool up = keep >= 0 && digits[size_t(keep)] >= '5';
        digits.resize(size_t(std::max(keep, 0L)));
        if (up) {
            long i = keep - 1;
            for (; i >= 0 && digits[size_t(i)] == '9'; --i)
                digits[size_t(i)] = '0';
            if (i >= 0)
                ++digits[size_t(i)];
            else {
                digits.insert(0, 1, '1');
                ++exponent;
            }
        }
    }
    const long intDigits = long(exponent) + 1;
    std::string whole, fraction;
    for (long i = 0; i < intDigits; ++i)
        whole += size_t(i) < digits.size() ? digits[size_t(i)] : '0';
    for (long i = 0; i < decimals; ++i) {
        const long at = intDigits + i;
        fraction += at >= 0 && size_t(at) < digits.size() ? digits[size_t(at)] : '0';
    }
    if (whole.empty())
        whole.push_back('0');
    // A result made only of zeros loses its sign, so -0.0004 prints 0.00 and not -0.00.
    const bool zero = (whole + fraction).find_first_not_of('0') == std::string::npos;
    std::string out;
    if (negative && !zero)
        out.push_back('-');
    out += whole;
    if (decimals > 0) {
        out.push_back('.');
        out += fraction;
    }
    return out;
}

} // namespace

TNumEdit::TNumEdit(QWidget* parent) : ui::Edit(parent)
{
    setAlignment(qtAlignment(FAlignment));
}

QChar TNumEdit::DecimalSeparator() { return lang::formatSettings().decimalSeparator; }
QChar TNumEdit::ThousandSeparator() { return lang::formatSettings().thousandSeparator; }

void TNumEdit::SetAlignment(TAlignment alignment)
{
    if (alignment == FAlignment)
        return;
    FAlignment = alignment;
    setAlignment(qtAlignment(alignment));
    if (hasFocus())
        selectAll();
    update();
}

void TNumEdit::SetDecimals(unsigned char decimals)
{
    // The current value is reformatted at the new count, so 1.25 becomes 1.3 at one decimal (half
    // away from zero).
    FDecimals = decimals;
    setText(FixedText(Value()));
    refresh();
}

void TNumEdit::SetShowSeparator(bool show)
{
    if (show == FShowSeparator)
        return;
    FShowSeparator = show;
    update();
}

void TNumEdit::SetValue(long double value)
{
    setText(FixedText(value));
    refresh();
}

void TNumEdit::refresh()
{
    if (hasFocus())
        selectAll();
    update();
}

long double TNumEdit::GetValue() const
{
    // A control created by code may carry its component name as text.
    if (!objectName().isEmpty() && text() == objectName())
        return 0;
    return ParseText(text());
}

long double TNumEdit::ParseText(const QString& text)
{
    const QChar separator = DecimalSeparator();
    // The leading 0 lets an empty text parse as 0. Characters other than digits and the first
    // separator are skipped, so with ',' as the separator, -1.234,5 gives 01234.5 and then
    // -1234.5.
    std::string buffer = "0";
    bool seenSeparator = false;
    for (QChar c : text) {
        if (isDigit(c))
            buffer += char(c.unicode());
        else if (c == separator && !seenSeparator) {
            buffer += '.';
            seenSeparator = true;
        }
    }
    long double value = 0;
    const auto r = std::from_chars(buffer.data(), buffer.data() + buffer.size(), value);
    if (r.ec == std::errc::result_out_of_range) {
        // Too many digits for a float: a whole part beyond the range keeps the largest value
        // (not 0); a fraction below the smallest one is 0.
        const bool whole = buffer.find_first_not_of('0') < buffer.find('.');  // npos: no point
        value = whole ? std::numeric_limits<long double>::max() : 0;
    }
    if (buffer != "0" && text.startsWith(QLatin1Char('-')))
        value = -value;
    return value;
}

QString TNumEdit::FixedText(long double value) const
{
    QString s = QString::fromStdString(fixedFormat(value, FDecimals, 20));
    s.replace(QLatin1Char('.'), DecimalSeparator());
    return s;
}

QString TNumEdit::NumberText(long double value) const
{
    QString s = FixedText(value);
    const QChar thousands = ThousandSeparator();
    if (thousands.isNull())
        return s;
    const int start = s.startsWith(QLatin1Char('-')) ? 1 : 0;
    int end = s.indexOf(DecimalSeparator());
    if (end < 0)
        end = s.size();
    // Separators go in from the right, so positions still to be used do not shift, and the loop
    // stops before the sign. With '.' for thousands and ',' for decimals, -1234567,50 becomes
    // -1.234.567,50.
    for (int i = end - 3; i > start; i -= 3)
        s.insert(i, thousands);
    return s;
}

QString TNumEdit::DisplayText() const { return FShowSeparator ? NumberText(Value()) : FixedText(Value()); }

bool TNumEdit::WholeTextSelected() const { return selectedText().size() == text().size(); }

// The caret that the key rules mean: the start of a selection, whichever way it was made.
int TNumEdit::Caret() const { return hasSelectedText() ? selectionStart() : cursorPosition(); }

// ---- keys

void TNumEdit::KeyPress(QChar& key)
{
    // FilterKey runs first and maps ',' and '.' to the separator, so later steps only see the
    // separator. A step that clears the key turns it null, which no later test matches.
    ui::Edit::KeyPress(key); // the OnKeyPress event first
    if (!key.isNull())
        FilterKey(key);
    if (key == QLatin1Char('-'))
        ToggleSign(key);
    if (!key.isNull() && key == DecimalSeparator())
        HandleDecimalSeparator(key);
    if (!key.isNull())
        LimitDecimals(key);
}

void TNumEdit::FilterKey(QChar& key)
{
    const QChar separator = DecimalSeparator();
    if (key == QLatin1Char(',') || key == QLatin1Char('.'))
        key = separator;
    const ushort c = key.unicode();
    bool allowed = c == 3 || c == 8 || c == 22 || c == 24 || key == QLatin1Char(',') || key == QLatin1Char('-')
        || key == QLatin1Char('.') || key == separator || isDigit(key);
    // Nothing may be typed in front of the minus sign.
    if (allowed && Value() < 0 && cursorPosition() == 0 && !hasSelectedText() && key != QLatin1Char('-'))
        allowed = false;
    if (allowed && key == separator && FDecimals == 0)
        allowed = false;
    if (!allowed) {
        ui::beep();
        key = QChar();
    }
}

void TNumEdit::ToggleSign(QChar& key)
{
    if (WholeTextSelected())
        return; // the "-" replaces the selection
    const QString old = text();
    const int caret = Caret();
    const long double value = Value();
    QString now = old;
    // Only a nonzero value changes. A minus on an empty or zero text does nothing, and a negative
    // value only comes from a text starting with its minus, which is removed.
    if (value > 0)
        now.prepend(QLatin1Char('-'));
    else if (value < 0)
        now.remove(0, 1);
    if (now != old)
        setText(now);
    // The caret moves by the change in length, so caret 3 in 123 becomes caret 4 in -123. Clearing
    // the key keeps the minus itself from being inserted.
    setCursorPosition(caret + int(now.size()) - int(old.size()));
    key = QChar();
}

void TNumEdit::HandleDecimalSeparator(QChar& key)
{
    if (WholeTextSelected())
        return; // the separator replaces the selection
    const QString t = text();
    const int existing = t.indexOf(DecimalSeparator());
    const int caret = Caret();
    // A second separator only moves the caret past the existing one; in 12,50, caret 1 goes to 3.
    if (existing >= 0) {
        setCursorPosition(existing + 1);
        key = QChar();
        return;
    }
    // The text is cut so no more than Decimals characters follow the new separator. For 12345 at
    // caret 2 with 2 decimals, the text becomes 1234, and the typed separator then gives 12,34.
    if (caret + FDecimals < t.size()) {
        setText(t.left(caret + FDecimals));
        setCursorPosition(caret);
    }
}

void TNumEdit::LimitDecimals(QChar& key)
{
    if (!isDigit(key) || hasSelectedText())
        return;
    const QString t = text();
    const int separator = t.indexOf(DecimalSeparator());
    const int caret = cursorPosition();
    if (separator < 0 || caret <= separator || t.size() - separator - 1 < FDecimals)
        return;
    // Inside a full fraction, the last digit is dropped so the typed one fits: 1,25 at caret 3
    // becomes 1,2, then 1,27 after typing 7. At the end of the text, the digit is refused.
    if (caret < t.size()) {
        setText(t.left(t.size() - 1));
        setCursorPosition(caret);
    } else {
        ui::beep();
        key = QChar();
    }
}

// ---- focus

bool TNumEdit::ValidateRange()
{
    // Both limits at zero mean no range. Otherwise the bounds are inclusive, and false is what
    // canExit returns.
    if (FMinValue == 0 && FMaxValue == 0)
        return true;
    const long double v = Value();
    if (FMinValue <= v && v <= FMaxValue)
        return true;
    if (OnOutOfRange)
        OnOutOfRange(this);
    else
        ui::beep();
    selectAll();
    return false;
}

void TNumEdit::doEnter()
{
    setText(FixedText(Value()));
    ui::Edit::doEnter();
    selectAll();
}

void TNumEdit::doExit()
{
    update();
    ui::Edit::doExit();
}

void TNumEdit::focusInEvent(QFocusEvent* e)
{
    // A focus taken by the mouse is remembered, so the press that took it can select the whole
    // text after the base handler places the caret.
    FSelectOnClick = e->reason() == Qt::MouseFocusReason;
    ui::Edit::focusInEvent(e);
}

// Without AutoScroll the text never scrolls: a typed character that would
// not fit in the visible width is refused.
void TNumEdit::keyPressEvent(QKeyEvent* e)
{
    const QString before = text();
    const int caret = cursorPosition();
    ui::Edit::keyPressEvent(e);
    if (FAutoScroll || text().size() <= before.size())
        return;
    if (WidthFor(text()) > width()) {
        setText(before);
        setCursorPosition(caret);
        ui::beep();
    }
}

void TNumEdit::mousePressEvent(QMouseEvent* e)
{
    const bool select = FSelectOnClick;
    FSelectOnClick = false;
    ui::Edit::mousePressEvent(e);
    if (select)
        selectAll();
}

// ---- unfocused painting

void TNumEdit::GetTextMargins(int& horizontal, int& vertical) const
{
    const int border = hasFrame() ? style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this) : 0;
    horizontal = textMargins().left() + 2 + border; // the edit's own margin of 2 pixels
    vertical = border;
}

int TNumEdit::WidthFor(const QString& text) const
{
    int h = 0, v = 0;
    GetTextMargins(h, v);
    return fontMetrics().horizontalAdvance(text) + 2 * h;
}

QPoint TNumEdit::TextOrigin() const
{
    int h = 0, v = 0;
    GetTextMargins(h, v);
    const int width = fontMetrics().horizontalAdvance(DisplayText());
    const QRect r = rect();
    int x = h;
    if (FAlignment == taRightJustify)
        x = r.left() + r.width() - width - h - 1;
    else if (FAlignment == taCenter)
        x = (r.left() + r.left() + r.width() - width) / 2;
    return {x, v};
}

void TNumEdit::paintEvent(QPaintEvent* e)
{
    // When focused, the base edit paints its own text. When unfocused, the style draws the panel,
    // and the display text is drawn at TextOrigin, clipped inside the frame, in the active or
    // disabled text colour.
    if (hasFocus()) {
        ui::Edit::paintEvent(e);
        return;
    }
    QPainter p(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &p, this);
    int h = 0, v = 0;
    GetTextMargins(h, v);
    const QRect area = rect().adjusted(v, v, -v, -v);
    p.setClipRect(area);
    p.setFont(font());
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    const QPoint origin = TextOrigin();
    p.drawText(QRect(origin.x(), origin.y(), width(), height() - 2 * v), Qt::AlignLeft | Qt::AlignVCenter,
               DisplayText());
}
