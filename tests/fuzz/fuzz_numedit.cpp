// The numeric edit: any text parses into a number, and any keys typed into the control, with any
// number of decimals and either separator, leave a text that the control shows and reads again.
// Input: the decimals, a byte of settings, a text to parse, then the keys (bytes 1 to 6 move the
// caret, select, take or give the focus).
#include "FuzzInput.h"

#include "platform/lang/Format.h"
#include "plugin/forms/NumEdit.h"

#include <QApplication>

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    new QApplication(*argc, *argv);
    return 0;
}

namespace {

void use(TNumEdit& e)
{
    e.FixedText(e.Value());
    e.NumberText(e.Value());
    e.DisplayText();
    e.TextOrigin();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TNumEdit* edit = [] {
        auto* e = new TNumEdit;
        e->resize(120, 21);
        return e;
    }();
    FuzzInput in(data, size);
    const uint8_t decimals = in.byte();
    const uint8_t flags = in.byte();
    if (flags & 1)
        lang::setSeparators(QLatin1Char('.'), QLatin1Char(','));
    else
        lang::setSeparators(QLatin1Char(','), QLatin1Char('.'));
    TNumEdit& e = *edit;
    e.SetDecimals(decimals);
    e.SetShowSeparator(flags & 2);
    e.SetAlignment(TNumEdit::TAlignment((flags >> 2) % 3));
    e.SetMinValue(0);
    e.SetMaxValue(flags & 16 ? 100 : 0);

    const QString text = in.text();
    const long double parsed = TNumEdit::ParseText(text);
    e.SetValue(parsed);
    use(e);
    e.setText(text);  // pasted: not filtered
    use(e);
    e.SetValue(0);
    for (const QChar c : in.text()) {
        switch (c.unicode()) {
        case 1: e.home(false); break;
        case 2: e.end(false); break;
        case 3: e.cursorBackward(false); break;
        case 4: e.selectAll(); break;
        case 5: e.setFocus(); break;
        case 6: e.clearFocus(); break;
        default: {
            QChar key = c;
            e.KeyPress(key);
            if (key.unicode() == 8)
                e.backspace();
            else if (!key.isNull() && key.isPrint())
                e.insert(QString(key));
        }
        }
    }
    use(e);
    return 0;
}
