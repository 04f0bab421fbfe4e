// Display formats of the report notation: any format text, with any number, date-time or value
// of the types a report prints, gives a text without a crash, in time linear in the format.
// Input: a byte of settings, a double, a moment, then the format text.
#include "FuzzInput.h"

#include "platform/report/Format.h"

#include <QDateTime>
#include <QVariant>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    const uint8_t flags = in.byte();
    const double number = in.take<double>();
    const int64_t moment = in.take<int64_t>();
    const QString format = in.text();

    report::FormatSettings fs;
    if (flags & 1) {
        fs.decimalSeparator = QLatin1Char('.');
        fs.thousandSeparator = QLatin1Char(',');
    }
    if (flags & 2)
        fs.shortDateFormat = QStringLiteral("mm-dd-yy");
    // Years 1 to 9999, as dates are stored; an invalid date-time now and then.
    constexpr int64_t first = -62135596800000LL, span = 253402300799999LL - first;
    const QDateTime when = flags & 4 ? QDateTime()
                                     : QDateTime::fromMSecsSinceEpoch(first + int64_t(uint64_t(moment) % uint64_t(span)));

    report::formatNumber(number, format, fs);
    report::formatDateTime(when, format, fs);
    const QVariant values[] = {QVariant(number), QVariant(qlonglong(moment)), QVariant(when), QVariant(when.date()),
                               QVariant(format), QVariant(bool(flags & 8)), QVariant()};
    for (const QVariant& v : values)
        report::formatValue(v, format, fs);
    return 0;
}
