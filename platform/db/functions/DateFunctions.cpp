// The date functions: ADD_MONTHS, MONTHS_BETWEEN, LAST_DAY, NEXT_DAY, and ROUND and TRUNC of a
// date to a unit of Oracle's format models. Dates are values of the shape "YYYY-MM-DD HH:MM:SS"
// from year 1 to 9999 on the proleptic Gregorian calendar; a result outside them is ORA-01841. A
// text argument is read in the session's default format, a number refused (ORA-00932).
#include "platform/db/numbers/Decimal.h"
#include "platform/db/functions/FunctionFamilies_p.h"
#include "platform/db/functions/FunctionSupport_p.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <string_view>

namespace db::detail {

namespace {

constexpr long long kDay = 86400;

bool leapYear(long long y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int lastDayOf(long long y, int m)
{
    static const int mdays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return mdays[m - 1] + (m == 2 && leapYear(y));
}

// A date's fields; seconds of the day apart.
struct Civil {
    long long y = 1;
    int m = 1, d = 1;
    long long secs = 0;  // seconds since midnight

    static Civil of(const char* s)
    {
        auto num = [s](int at, int n) {
            int v = 0;
            for (int i = 0; i < n; ++i)
                v = v * 10 + (s[at + i] - '0');
            return v;
        };
        return {num(0, 4), num(5, 2), num(8, 2), num(11, 2) * 3600LL + num(14, 2) * 60 + num(17, 2)};
    }
    static Civil ofSeconds(long long t)
    {
        const long long z = (t >= 0 ? t : t - (kDay - 1)) / kDay;
        const long long rest = t - z * kDay;
        const CivilDay c = civilFromDays(z);
        return {c.y, int(c.m), int(c.d), rest};
    }
    long long days() const { return daysFromCivil(y, unsigned(m), unsigned(d)); }
    long long seconds() const { return days() * kDay + secs; }
    bool lastOfMonth() const { return d == lastDayOf(y, m); }
};

void resultDate(sqlite3_context* ctx, const Civil& c)
{
    if (c.y < 1 || c.y > 9999)
        yearOutOfRange();
    const std::string t = dateShape(int(c.y), c.m, c.d, int(c.secs / 3600), int(c.secs / 60 % 60), int(c.secs % 60));
    sqlite3_result_text(ctx, t.data(), int(t.size()), SQLITE_TRANSIENT);
}

// A date argument; false (the result set: NULL or the error) when there is none to work on.
bool dateArg(sqlite3_context* ctx, sqlite3_value* v, Civil& out)
{
    char text[20];
    bool isNull = false;
    if (const char* e = dateOfArg(ctx, v, text, isNull)) {
        sqlite3_result_error(ctx, e, -1);
        return false;
    }
    if (isNull) {
        sqlite3_result_null(ctx);
        return false;
    }
    out = Civil::of(text);
    return true;
}

// A whole count of months or days: the number cut to its whole part, within +-10^6 years.
bool countArg(sqlite3_value* v, long long& out)
{
    double n = 0;
    if (!wholeNumberArg(v, n))
        return false;
    if (n > 2e7 || n < -2e7)
        yearOutOfRange();
    out = (long long)n;
    return true;
}

// ADD_MONTHS(d, n): d n months on, its time kept; the last day of the month where d is the last of
// its own or the day is past the month's end.
void fnAddMonths(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    try {
        Civil c;
        if (!dateArg(ctx, argv[0], c))
            return;
        long long n = 0;
        if (!countArg(argv[1], n)) {
            sqlite3_result_null(ctx);
            return;
        }
        const bool last = c.lastOfMonth();
        long long months = c.y * 12 + (c.m - 1) + n;
        if (months < 12 || months >= 10000 * 12)
            yearOutOfRange();
        c.y = months / 12;
        c.m = int(months % 12) + 1;
        const int end = lastDayOf(c.y, c.m);
        if (last || c.d > end)
            c.d = end;
        resultDate(ctx, c);
    } catch (const NumberError& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

// MONTHS_BETWEEN(d1, d2): whole months when both days of the month are the same or both are last
// days; else the months between plus the rest of the time over a month of 31 days, exact.
template <bool exact>
void fnMonthsBetween(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    try {
        Civil a, b;
        if (!dateArg(ctx, argv[0], a) || !dateArg(ctx, argv[1], b))
            return;
        const long long months = (a.y - b.y) * 12 + (a.m - b.m);
        if (a.d == b.d || (a.lastOfMonth() && b.lastOfMonth())) {
            sqlite3_result_int64(ctx, months);
            return;
        }
        const long long rest = (a.d - b.d) * kDay + (a.secs - b.secs);
        const Decimal r = Decimal::fromInt(months) + Decimal::fromInt(rest) / Decimal::fromInt(31 * kDay);
        resultNumber(ctx, r, exact);
    } catch (const NumberError& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

// LAST_DAY(d): the last day of d's month, d's time kept.
void fnLastDay(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    try {
        Civil c;
        if (!dateArg(ctx, argv[0], c))
            return;
        c.d = lastDayOf(c.y, c.m);
        resultDate(ctx, c);
    } catch (const NumberError& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

// 0 for Sunday.
int weekday(long long days) { return int(((days + 4) % 7 + 7) % 7); }

const std::array<std::string_view, 7> kDayNames = {"SUNDAY",   "MONDAY", "TUESDAY", "WEDNESDAY",
                                                   "THURSDAY", "FRIDAY", "SATURDAY"};

// NEXT_DAY(d, day): the first date after d that falls on the weekday named (in English, whole or
// abbreviated), d's time kept.
void fnNextDay(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    try {
        Civil c;
        if (!dateArg(ctx, argv[0], c))
            return;
        Text name;
        if (!textArg(argv[1], name) || name.n == 0) {
            sqlite3_result_null(ctx);
            return;
        }
        // the first three letters name the day; what follows them is not looked at, as Oracle's
        int wanted = -1;
        for (int k = 0; k < 7 && wanted < 0 && name.n >= 3; ++k) {
            const std::string_view full = kDayNames[size_t(k)];
            bool same = true;
            for (size_t i = 0; i < 3 && same; ++i)
                same = std::toupper(name.s[i]) == full[i];
            if (same)
                wanted = k;
        }
        if (wanted < 0) {
            sqlite3_result_error(ctx, "ORA-01846: not a valid day of the week", -1);
            return;
        }
        const long long days = c.days();
        const int ahead = (wanted - weekday(days) + 7) % 7;
        Civil r = Civil::ofSeconds((days + (ahead ? ahead : 7)) * kDay + c.secs);
        resultDate(ctx, r);
    } catch (const NumberError& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

// ---- ROUND and TRUNC of a date

enum class Unit { Century, Year, IsoYear, Quarter, Month, YearWeek, IsoWeek, MonthWeek, Day, WeekStart, Hour, Minute };

bool unitOf(std::string f, Unit& u)
{
    for (char& ch : f)
        ch = char(std::toupper(static_cast<unsigned char>(ch)));
    struct Name {
        const char* name;
        Unit unit;
    };
    static const Name names[] = {
        {"CC", Unit::Century},     {"SCC", Unit::Century},  {"SYYYY", Unit::Year},    {"YYYY", Unit::Year},
        {"YEAR", Unit::Year},      {"SYEAR", Unit::Year},   {"YYY", Unit::Year},      {"YY", Unit::Year},
        {"Y", Unit::Year},         {"IYYY", Unit::IsoYear}, {"IYY", Unit::IsoYear},   {"IY", Unit::IsoYear},
        {"I", Unit::IsoYear},      {"Q", Unit::Quarter},    {"MONTH", Unit::Month},   {"MON", Unit::Month},
        {"MM", Unit::Month},       {"RM", Unit::Month},     {"WW", Unit::YearWeek},   {"IW", Unit::IsoWeek},
        {"W", Unit::MonthWeek},    {"DDD", Unit::Day},      {"DD", Unit::Day},        {"J", Unit::Day},
        {"DAY", Unit::WeekStart},  {"DY", Unit::WeekStart}, {"D", Unit::WeekStart},   {"HH", Unit::Hour},
        {"HH12", Unit::Hour},      {"HH24", Unit::Hour},    {"MI", Unit::Minute},
    };
    for (const Name& n : names)
        if (f == n.name) {
            u = n.unit;
            return true;
        }
    return false;
}

// The Monday that starts the ISO year of year y (the week of January 4), in days.
long long isoYearStart(long long y)
{
    const long long jan4 = daysFromCivil(y, 1, 4);
    return jan4 - (weekday(jan4) + 6) % 7;
}

// The start of the unit that holds t, and of the next one, in seconds; round: where the value
// goes up to the next one.
struct Span {
    long long start, next, upFrom;
};

Span spanOf(const Civil& c, Unit u)
{
    const long long day = c.days();
    auto date = [](long long y, int m, int d) { return daysFromCivil(y, unsigned(m), unsigned(d)) * kDay; };
    auto nextMonth = [&](long long y, int m, int months) {
        const long long k = y * 12 + (m - 1) + months;
        return date(k / 12, int(k % 12) + 1, 1);
    };
    auto halfway = [](long long start, long long next) { return start + (next - start + 1) / 2; };
    Span s{};
    switch (u) {
    case Unit::Century: {
        const long long first = (c.y - 1) / 100 * 100 + 1;
        s = {date(first, 1, 1), date(first + 100, 1, 1), date(first + 50, 1, 1)};
        break;
    }
    case Unit::Year:  // up from July 1
        s = {date(c.y, 1, 1), date(c.y + 1, 1, 1), date(c.y, 7, 1)};
        break;
    case Unit::IsoYear: {
        long long y = c.y + 1;
        while (isoYearStart(y) > day)
            --y;
        s.start = isoYearStart(y) * kDay;
        s.next = isoYearStart(y + 1) * kDay;
        s.upFrom = halfway(s.start, s.next);
        break;
    }
    case Unit::Quarter: {  // up from the 16th of the quarter's second month
        const int first = (c.m - 1) / 3 * 3 + 1;
        s = {date(c.y, first, 1), nextMonth(c.y, first, 3), date(c.y, first + 1, 16)};
        break;
    }
    case Unit::Month:  // up from the 16th
        s = {date(c.y, c.m, 1), nextMonth(c.y, c.m, 1), date(c.y, c.m, 16)};
        break;
    case Unit::YearWeek:
    case Unit::MonthWeek: {
        // weeks that start on the weekday of the year's (month's) first day; the last one ends
        // with the year (month)
        const long long first = u == Unit::YearWeek ? daysFromCivil(c.y, 1, 1) : daysFromCivil(c.y, unsigned(c.m), 1);
        const long long end = (u == Unit::YearWeek ? date(c.y + 1, 1, 1) : nextMonth(c.y, c.m, 1)) / kDay;
        const long long start = first + (day - first) / 7 * 7;
        s.start = start * kDay;
        s.next = std::min(start + 7, end) * kDay;
        s.upFrom = halfway(s.start, s.next);
        break;
    }
    case Unit::IsoWeek:
    case Unit::WeekStart: {  // weeks from Monday (ISO) or Sunday
        const int back = u == Unit::IsoWeek ? (weekday(day) + 6) % 7 : weekday(day);
        s.start = (day - back) * kDay;
        s.next = s.start + 7 * kDay;
        s.upFrom = halfway(s.start, s.next);
        break;
    }
    case Unit::Day:
        s = {day * kDay, (day + 1) * kDay, day * kDay + kDay / 2};
        break;
    case Unit::Hour: {
        const long long h = day * kDay + c.secs / 3600 * 3600;
        s = {h, h + 3600, h + 1800};
        break;
    }
    case Unit::Minute: {
        const long long m = day * kDay + c.secs / 60 * 60;
        s = {m, m + 60, m + 30};
        break;
    }
    }
    return s;
}

} // namespace

void dateToUnit(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool round)
{
    try {
        Civil c;
        if (!dateArg(ctx, argv[0], c))
            return;
        Unit u = Unit::Day;
        if (argc > 1) {
            Text f;
            if (!textArg(argv[1], f) || f.n == 0) {
                sqlite3_result_null(ctx);
                return;
            }
            if (!unitOf(std::string(reinterpret_cast<const char*>(f.s), f.n), u)) {
                sqlite3_result_error(ctx, "ORA-01899: bad precision specifier", -1);
                return;
            }
        }
        const Span s = spanOf(c, u);
        const long long t = c.seconds();
        resultDate(ctx, Civil::ofSeconds(round && t >= s.upFrom ? s.next : s.start));
    } catch (const NumberError& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

void registerDateFunctions(sqlite3* db, FunctionHost* h)
{
    // a text argument is read by TO_DATE, which may take the current year and month
    const ScalarDef defs[] = {
        {"ADD_MONTHS", 2, SQLITE_UTF8, fnAddMonths},
        {"MONTHS_BETWEEN", 2, SQLITE_UTF8, fnMonthsBetween<false>},
        {"ORA_MONTHS_BETWEEN_X", 2, SQLITE_UTF8, fnMonthsBetween<true>},
        {"LAST_DAY", 1, SQLITE_UTF8, fnLastDay},
        {"NEXT_DAY", 2, SQLITE_UTF8, fnNextDay},
    };
    registerScalars(db, h, defs);
}

} // namespace db::detail
