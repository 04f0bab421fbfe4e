// The module's language data: date formats (the short date format of every date text) with any
// date, and translation tables applied to a form in each language, properties named by the data.
// Input: a day number, a language, a date format, then entries of five texts each.
#include "FuzzInput.h"

#include "platform/lang/Format.h"
#include "platform/lang/Translator.h"

#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    new QApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    // Any day from before year 1 to past 9999, and the invalid date.
    const uint32_t day = in.take<uint32_t>();
    const QDate date = day == 0 ? QDate() : QDate::fromJulianDay(qint64(day % 5000000u));
    const int language = int(int8_t(in.byte()));
    const QString format = in.text();
    lang::formatDate(format, date);
    lang::setShortDateFormat(format);
    lang::dateToStr(date);

    std::vector<std::string> strings;
    while (!in.empty() && strings.size() < 5 * 16)
        strings.push_back(in.text().toStdString());
    strings.resize((strings.size() + 4) / 5 * 5);
    std::vector<lang::Text> texts;
    for (size_t i = 0; i < strings.size(); i += 5)
        texts.push_back({strings[i].c_str(), strings[i + 1].c_str(),
                         {strings[i + 2].c_str(), strings[i + 3].c_str(), strings[i + 4].c_str()}});
    QWidget form;
    form.setObjectName(QStringLiteral("TF_Fuzz"));
    (new QPushButton(&form))->setObjectName(QStringLiteral("B"));
    (new QLabel(&form))->setObjectName(QStringLiteral("L"));
    (new QLineEdit(&form))->setObjectName(QStringLiteral("E"));
    auto* t = new lang::Translator(&form, QStringLiteral("TF_Fuzz"), texts);
    for (int l : {language, 1, 2, 3}) {
        t->setLanguage(l);
        for (const lang::Text& x : texts)
            t->text(QString::fromUtf8(x.component), QString::fromUtf8(x.property));
    }
    return 0;
}
