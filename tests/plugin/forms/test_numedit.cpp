/*
 * These tests cover TNumEdit: parsing with ParseText, filtering of typed keys, display formatting
 * while unfocused, the range check on leaving, and very large values. The fixture places the edit
 * and a second ui::Edit on a shown, active form, so focus can move between them. Each fixture test
 * starts with the edit focused, using comma as the decimal separator and period for thousands.
 * Rejected input beeps rather than failing, so the key tests compare the text, the caret and the
 * change in ui::beepCount. Focus changes matter: leaving runs the range check, and entering
 * rewrites the text in fixed format.
 */
#include "plugin/forms/NumEdit.h"
#include "platform/ui/Form.h"
#include "platform/ui/Screen.h"
#include "tests/platform/ui/UiTestSupport.h"

#include <QClipboard>
#include "platform/lang/Format.h"
#include <QTest>
#include <limits>

namespace {

struct NumEditTest : ::testing::Test {
    void SetUp() override
    {
        // Comma is the decimal separator and period the thousands separator here. Every expected
        // text below depends on this.
        lang::setSeparators(QLatin1Char(','), QLatin1Char('.'));
        form = new ui::Form;
        form->resize(300, 100);
        edit = new TNumEdit(form);
        edit->setObjectName("edtValor");
        edit->setGeometry(10, 10, 120, 21);
        // The second field gives the focus somewhere to go, so a Tab can leave the edit and
        // setFocus can enter it again.
        other = new ui::Edit(form);
        other->setGeometry(10, 40, 120, 21);
        form->show();
        QApplication::setActiveWindow(form);
        // Focus and key clicks need an active window; without one, the focus assertion below would
        // fail.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        edit->setFocus();
        ASSERT_TRUE(edit->hasFocus());
    }
    // The edit and the other field were created with the form as parent, so deleting the form
    // deletes them.
    void TearDown() override { delete form; }
    ui::Form* form = nullptr;
    TNumEdit* edit = nullptr;
    ui::Edit* other = nullptr;
};

} // namespace

// ParseText keeps only digits, a minus sign and the first comma as the decimal point. For example,
// "1,2,3" reads 1.23 and "a1b2,3x4" reads 12.34, while "" and "-" read 0.
TEST(NumEditParse, Texts)
{
    lang::setSeparators(QLatin1Char(','), QLatin1Char('.'));
    struct Case {
        const char* text;
        long double value;
    } cases[] = {
        {"-1.234,5", -1234.5L}, {",5", 0.5L}, {"", 0}, {"1,2,3", 1.23L}, {"a1b2,3x4", 12.34L}, {"-", 0}, {"-0,00", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(double(TNumEdit::ParseText(QString::fromUtf8(c.text))), double(c.value));
    }
    // Pasted digits beyond the range of a float: the largest value, with its sign; a fraction
    // below the smallest one is 0.
    const QString huge = QString(6000, QLatin1Char('9'));
    // Six thousand nines are beyond the range of long double, so the result stops at the largest
    // finite value.
    EXPECT_EQ(TNumEdit::ParseText(huge), std::numeric_limits<long double>::max());
    EXPECT_EQ(TNumEdit::ParseText(QLatin1Char('-') + huge), -std::numeric_limits<long double>::max());
    EXPECT_EQ(TNumEdit::ParseText(QStringLiteral("0,") + QString(6000, QLatin1Char('0')) + QLatin1Char('1')), 0);
}

// Typing into the field: the text, the caret afterwards and the beeps.
TEST_F(NumEditTest, KeyCases)
{
    // This sentinel means the whole text is selected before the keys are sent.
    constexpr int kAll = -1;
    struct Case {
        const char* name;
        const char* text;
        int decimals;
        int caret; // kAll: the whole text selected
        std::vector<int> keys;
        const char* expected;
        int caretAfter; // -1: not checked
        int beeps;
    } cases[] = {
        {"point types the comma", "12", 2, 2, {Qt::Key_Period}, "12,", 3, 0},
        {"second separator moves the caret", "12,5", 2, 1, {Qt::Key_Comma}, "12,5", 3, 0},
        {"separator with 0 decimals beeps", "12", 0, 2, {Qt::Key_Comma}, "12", 2, 1},
        {"separator cuts to the decimals", "12345", 2, 1, {Qt::Key_Comma}, "1,23", 2, 0},
        {"minus makes negative, caret from the end", "12,50", 2, 2, {Qt::Key_Minus}, "-12,50", 3, 0},
        {"minus again makes positive", "-12,50", 2, 3, {Qt::Key_Minus}, "12,50", 2, 0},
        {"minus on zero does nothing", "0,00", 2, 1, {Qt::Key_Minus}, "0,00", 1, 0},
        {"minus replaces a full selection", "12,50", 2, kAll, {Qt::Key_Minus}, "-", 1, 0},
        {"minus into an empty text", "", 2, 0, {Qt::Key_Minus, Qt::Key_5}, "-5", 2, 0},
        {"digit behind the separator drops the last decimal", "12,34", 2, 3, {Qt::Key_5}, "12,53", 4, 0},
        {"digit at the end beyond the decimals beeps", "12,34", 2, 5, {Qt::Key_5}, "12,34", 5, 1},
        {"backspace at the end is not limited", "12,34", 2, 5, {Qt::Key_Backspace}, "12,3", 4, 0},
        {"digits before the separator are free", "12,34", 2, 1, {Qt::Key_9}, "192,34", 2, 0},
        {"letters beep", "12", 2, 2, {Qt::Key_A}, "12", 2, 1},
        {"nothing in front of the minus", "-5", 2, 0, {Qt::Key_1}, "-5", 0, 1},
        {"Enter beeps", "5", 2, 1, {Qt::Key_Return}, "5", 1, 1},
        {"full selection replaced by a digit", "12,34", 2, kAll, {Qt::Key_7}, "7", 1, 0},
    };
    // One edit serves every case, so decimals, text and caret are reset first; no case inherits
    // the previous one's state.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        edit->SetDecimals(static_cast<unsigned char>(c.decimals));
        edit->setText(QString::fromUtf8(c.text));
        if (c.caret == kAll)
            edit->selectAll();
        else
            edit->setCursorPosition(c.caret);
        // The beep counter is global and is not reset here, so each case measures its own
        // difference.
        const int beeps = ui::beepCount();
        for (int key : c.keys)
            QTest::keyClick(edit, Qt::Key(key));
        // Example: in "12345" with the caret at 1 and 2 decimals, a comma goes in at 1 and only
        // two digits stay after it, giving "1,23". In "12,34" with the caret at 3, typing 5 gives
        // "12,534", and the last decimal is dropped, giving "12,53".
        EXPECT_EQ(edit->text(), QString::fromUtf8(c.expected));
        if (c.caretAfter >= 0) {
            EXPECT_EQ(edit->cursorPosition(), c.caretAfter);
        }
        EXPECT_EQ(ui::beepCount() - beeps, c.beeps);
    }
}

// DisplayText rounds half away from zero and adds thousands separators only when SetShowSeparator
// is on. For example, 999.995 with 2 decimals carries into the thousands and shows "1.000,00".
TEST_F(NumEditTest, UnfocusedDisplayAndValue)
{
    struct Case {
        long double value;
        int decimals;
        bool separator;
        const char* shown;
    } cases[] = {
        {1234.5L, 2, true, "1.234,50"}, {1234.5L, 2, false, "1234,50"}, {-1234567.125L, 1, true, "-1.234.567,1"},
        {12, 0, true, "12"},           {0, 2, true, "0,00"},
        // exact halves round away from zero; a value that rounds to zero has no sign
        {0.125L, 2, false, "0,13"},    {2.5L, 0, false, "3"},    {-2.5L, 0, false, "-3"},
        {-0.001L, 2, false, "0,00"},   {999.995L, 2, true, "1.000,00"},
    };
    // The focus moves away first, so the edit shows its display form instead of its editing form.
    other->setFocus();
    for (const auto& c : cases) {
        edit->SetDecimals(static_cast<unsigned char>(c.decimals));
        edit->SetShowSeparator(c.separator);
        edit->SetValue(c.value);
        EXPECT_EQ(edit->DisplayText(), QString::fromUtf8(c.shown));
    }
    edit->setText("");
    EXPECT_EQ(edit->Value(), 0);
    edit->setText("edtValor"); // the component name reads as 0
    EXPECT_EQ(edit->Value(), 0);

    // Entering rewrites the typed text in fixed format and selects it.
    edit->SetDecimals(2);
    edit->setText("1.234,5");
    // The other field holds the focus, so this is a real focus entry. It drops the thousands
    // separator and pads to two decimals.
    edit->setFocus();
    EXPECT_EQ(edit->text(), "1234,50");
    EXPECT_EQ(edit->selectedText(), "1234,50");
}

// Leaving the field checks the range: out of range calls OnOutOfRange (or
// beeps), keeps the focus with the text selected, and suppresses OnExit.
TEST_F(NumEditTest, RangeCheckKeepsFocus)
{
    // The range is 1 to 10 with no decimals. The cases "1" and "10" show that the bounds
    // themselves pass.
    edit->SetDecimals(0);
    edit->SetMinValue(1);
    edit->SetMaxValue(10);
    int outOfRange = 0, exits = 0;
    edit->onExit = [&](QObject*) { ++exits; };
    struct Case {
        const char* text;
        bool handler;
        bool passes;
    } cases[] = {{"0", true, false}, {"11", true, false}, {"11", false, false}, {"1", true, true}, {"10", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // An empty NotifyEvent means there is no handler, so an out-of-range exit beeps instead.
        edit->OnOutOfRange = c.handler ? ui::NotifyEvent([&](QObject* s) {
            EXPECT_EQ(s, edit);
            ++outOfRange;
        })
                                       : ui::NotifyEvent();
        // The focus is set again in each case, because a passing case lets Tab move it to the
        // other field.
        edit->setFocus();
        edit->setText(QString::fromUtf8(c.text));
        const int before = outOfRange, beeps = ui::beepCount(), exitsBefore = exits;
        QTest::keyClick(edit, Qt::Key_Tab);
        EXPECT_EQ(edit->hasFocus(), !c.passes);
        EXPECT_EQ(exits - exitsBefore, c.passes ? 1 : 0);
        EXPECT_EQ(outOfRange - before, !c.passes && c.handler ? 1 : 0);
        EXPECT_EQ(ui::beepCount() - beeps, !c.passes && !c.handler ? 1 : 0);
        if (!c.passes) {
            EXPECT_EQ(edit->selectedText(), QString::fromUtf8(c.text));
        }
    }
}

// The text does not scroll: typing stops at the visible width.
TEST_F(NumEditTest, TextStaysWithinVisibleWidth)
{
    // At 40 pixels only a few digits fit, so most of the twenty presses are refused.
    edit->resize(40, 21);
    edit->SetDecimals(0);
    edit->setText("");
    const int beeps = ui::beepCount();
    for (int i = 0; i < 20; ++i)
        QTest::keyClick(edit, Qt::Key_8);
    const int typed = int(edit->text().size());
    EXPECT_GT(typed, 0);
    EXPECT_LT(typed, 20);
    // Each refused digit beeps once, so the typed digits plus the beeps make twenty.
    EXPECT_EQ(ui::beepCount() - beeps, 20 - typed);
    EXPECT_LE(edit->fontMetrics().horizontalAdvance(edit->text()), edit->width());
}

TEST_F(NumEditTest, PastedTextIsNotFiltered)
{
    // Pasting bypasses the key filter, so the letters stay in the text while Value still parses it
    // as 12.5.
    QGuiApplication::clipboard()->setText("a1b2,5");
    edit->setText("");
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), "a1b2,5");
    EXPECT_DOUBLE_EQ(double(edit->Value()), 12.5);
}

// Values beyond any fixed buffer keep every integer digit, to 18 significant digits.
TEST_F(NumEditTest, LargeValuesKeepTheirDigits)
{
    const QString big = QStringLiteral("1") + QString(150, QLatin1Char('0'));
    EXPECT_DOUBLE_EQ(double(TNumEdit::ParseText(big)), 1e150);
    edit->SetDecimals(2);
    edit->SetValue(-3.5e204L);
    // This is 35 followed by 203 zeros, so all 205 integer digits are written out, then ",00".
    EXPECT_EQ(edit->text(), QStringLiteral("-35") + QString(203, QLatin1Char('0')) + QStringLiteral(",00"));
    EXPECT_DOUBLE_EQ(double(edit->Value()), -3.5e204);
    edit->SetValue(std::numeric_limits<long double>::max());
    EXPECT_TRUE(edit->text().startsWith(QStringLiteral("1189731495357231770")));
    // The largest long double has 4933 integer digits; the comma and two decimals add 3.
    EXPECT_EQ(edit->text().size(), 4933 + 3);
    // This number has 23 digits. It is rounded at the 18th significant digit (…678 followed by 9
    // becomes …679), and the rest are zeros.
    edit->SetValue(12345678901234567890123.0L);
    EXPECT_EQ(edit->text(), "12345678901234567900000,00");
}

// The separator and sign rules take the caret at the selection's start, whichever way the user
// selected.
TEST_F(NumEditTest, CaretIsTheSelectionStart)
{
    edit->SetDecimals(2);
    // Both directions select the same three characters, starting at position 1. A backward
    // selection leaves the cursor at that start.
    for (bool backwards : {false, true}) {
        SCOPED_TRACE(backwards ? "right to left" : "left to right");
        edit->setText("12345");
        backwards ? edit->setSelection(4, -3) : edit->setSelection(1, 3);  // "234"
        // The comma does not replace the selection. It goes in at the selection start, and the
        // digits after it are cut to two, so "12345" becomes "1,23".
        QTest::keyClick(edit, Qt::Key_Comma);
        EXPECT_EQ(edit->text(), "1,23");

        edit->setText("12,50");
        backwards ? edit->setSelection(4, -3) : edit->setSelection(1, 3);  // "2,5"
        // Minus toggles the sign and leaves the selected text in place. The caret keeps its
        // distance from the end, so position 1 becomes 2.
        QTest::keyClick(edit, Qt::Key_Minus);
        EXPECT_EQ(edit->text(), "-12,50");
        EXPECT_EQ(edit->cursorPosition(), 2);
    }
}
