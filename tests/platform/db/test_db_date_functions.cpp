// The date functions, each with cases from Oracle's reference beside its NULL and error cases.
// A date is shown as TO_CHAR writes it in DD/MM/YYYY HH24:MI:SS.
#include "tests/platform/db/FunctionCases.h"

namespace {

// Adds checkDates, which wraps each case's expression in TO_CHAR with the fixed mask before
// handing the cases to check. Dates then compare as exact text. The expected values, including
// "<null>" and "!ORA-..." errors, pass through untouched, because only the expression is wrapped.
class DateFunctions : public FunctionCases {
protected:
    // The cases' dates through TO_CHAR.
    void checkDates(const std::vector<Case>& cases)
    {
        // Owns the wrapped texts for the whole call. The Case entries built below hold c_str
        // pointers into these strings, so exprs must outlive check(shown).
        std::vector<std::string> exprs;
        std::vector<Case> shown;
        // Reserving only avoids repeated growth. What keeps the pointers valid is that none is
        // taken until the first loop has finished. A push_back after a pointer was taken could
        // move the strings, and a short string keeps its text inside the object, so the pointer
        // would dangle.
        exprs.reserve(cases.size());
        for (const Case& c : cases)
            exprs.push_back(std::string("to_char(").append(c.expr).append(", 'DD/MM/YYYY HH24:MI:SS')"));
        for (size_t i = 0; i < cases.size(); ++i)
            shown.push_back({exprs[i].c_str(), cases[i].want});
        check(shown);
    }
};

} // namespace

TEST_F(DateFunctions, AddMonthsAndLastDay)
{
    // ADD_MONTHS keeps the day of the month unless the target month is shorter. 2024-01-31 plus
    // one month lands on 29/02 because February 2024 has 29 days. A date that is already its
    // month's last day moves to the new month's last day, so 2023-02-28 gives 31/03. The time of
    // day is carried through, as 10:30:00 shows. A fractional count such as 1.9 is cut to 1. A
    // step past year 9999 or before year 1 gives ORA-01841, and a wrong count of arguments gives
    // ORA-00909.
    checkDates({
        {"add_months(date '2003-06-17', 1)", "17/07/2003 00:00:00"},
        {"add_months(date '2024-01-31', 1)", "29/02/2024 00:00:00"},  // past the month's end: its last day
        {"add_months(date '2023-02-28', 1)", "31/03/2023 00:00:00"},  // a last day stays a last day
        {"add_months(date '2024-03-31', -1)", "29/02/2024 00:00:00"},
        {"add_months(date '2024-01-30', 1)", "29/02/2024 00:00:00"},
        {"add_months(to_date('15/01/2024 10:30:00'), 12)", "15/01/2025 10:30:00"},
        {"add_months(date '2024-01-15', 1.9)", "15/02/2024 00:00:00"},  // the months cut to a whole
        {"add_months('15/01/2024 10:30:00', -13)", "15/12/2022 10:30:00"},  // a text in the default format
        {"last_day(date '2024-02-10')", "29/02/2024 00:00:00"},
        {"last_day(date '2023-02-10')", "28/02/2023 00:00:00"},
        {"last_day(to_date('15/12/2023 08:00:00'))", "31/12/2023 08:00:00"},
        {"add_months(null, 1)", "<null>"},
        {"add_months(date '2024-01-01', null)", "<null>"},
        {"last_day(null)", "<null>"},
        {"add_months(date '9999-12-01', 1)", "!ORA-01841"},
        {"add_months(date '0001-01-01', -1)", "!ORA-01841"},
        {"add_months(5, 1)", "!ORA-00932"},
        {"add_months('x', 1)", "!ORA-01858"},
        {"add_months(date '2024-01-01', 'a')", "!ORA-01722"},
        {"add_months(date '2024-01-01')", "!ORA-00909"},
        {"last_day(date '2024-01-01', 1)", "!ORA-00909"},
    });
}

TEST_F(DateFunctions, MonthsBetween)
{
    // Uses check rather than checkDates because MONTHS_BETWEEN gives a number. From 1995-01-01 to
    // 1995-02-02 is one month plus one day, and the day counts as 1/31, giving 1.0322580645... Two
    // last days of months, or the same day of the month, give a whole count, and the time is then
    // ignored. From 01/01 to 02/01 at 12:00 is 1.5 days, and 1.5/31 is .048387, which TO_CHAR
    // writes without a leading zero. The "* 31 - 32" case requires agreement within 1e-21, which
    // is finer than a double's roughly 16 significant digits can hold. The empty text '' counts as
    // NULL.
    check({
        {"round(months_between(to_date('02-02-1995', 'MM-DD-YYYY'), to_date('01-01-1995', 'MM-DD-YYYY')), 8)",
         "1.03225806"},
        {"months_between(date '2024-03-31', date '2024-02-29')", "1"},  // two last days: whole months
        {"months_between(date '2024-03-15', date '2024-01-15')", "2"},
        {"months_between(date '2024-01-15', date '2024-03-15')", "-2"},
        {"months_between(to_date('15/03/2024 23:00:00'), date '2024-01-15')", "2"},  // same day: the time left out
        {"round(months_between(date '2024-03-30', date '2024-02-29'), 8)", "1.03225806"},
        {"to_char(round(months_between(to_date('02/01/2024 12:00:00'), date '2024-01-01'), 6))", ".048387"},  // 1.5 / 31
        // exact: the 31-day fraction read by TO_CHAR in all its digits
        {"to_char(months_between(date '1995-02-02', date '1995-01-01'))",
         "1.0322580645161290322580645161290322581"},
        {"months_between(date '1995-02-02', date '1995-01-01') * 31 - 32 < 0.000000000000000000001", "1"},
        {"months_between(null, date '2024-01-01')", "<null>"},
        {"months_between(date '2024-01-01', '')", "<null>"},
        {"months_between(date '2024-01-01', 1)", "!ORA-00932"},
        {"months_between(date '2024-01-01')", "!ORA-00909"},
        {"to_char(months_between(date '2024-01-01'))", "!ORA-00909: invalid number of arguments: MONTHS_BETWEEN()"},
    });
}

TEST_F(DateFunctions, NextDay)
{
    // 2009-10-15 is a Thursday, so the next Tuesday is 20/10, and a lower-case three-letter
    // abbreviation is accepted. Starting from Tuesday 20/10 itself gives 27/10, because the result
    // is strictly after the start, and the time of day is kept. Monday 2024-12-30 to the next
    // Sunday crosses the year into 05/01/2025. An unknown name and the two-letter 'MO' both give
    // ORA-01846.
    checkDates({
        {"next_day(date '2009-10-15', 'TUESDAY')", "20/10/2009 00:00:00"},
        {"next_day(date '2009-10-15', 'tue')", "20/10/2009 00:00:00"},
        {"next_day(to_date('20/10/2009 09:15:00'), 'Tuesday')", "27/10/2009 09:15:00"},  // strictly after
        {"next_day(date '2024-12-30', 'SUN')", "05/01/2025 00:00:00"},
        {"next_day(null, 'MON')", "<null>"},
        {"next_day(date '2024-01-01', null)", "<null>"},
        {"next_day(date '2024-01-01', 'XYZ')", "!ORA-01846"},
        {"next_day(date '2024-01-01', 'MO')", "!ORA-01846"},
        {"next_day(date '2024-01-01')", "!ORA-00909"},
    });
}

// ROUND and TRUNC of Sunday 27/10/2024 14:35:50 to each unit of the format models.
TEST_F(DateFunctions, RoundAndTruncToEachUnit)
{
    // One format model, with the results TRUNC and ROUND are expected to give for the fixed
    // instant 27/10/2024 14:35:50.
    struct Unit {
        const char* format;
        const char* trunc;
        const char* round;
    };
    // Worked against the fixed instant: 27/10 is past July 1, so YYYY rounds up to 2025. Q rounds
    // up only from 16/11, the 16th of the quarter's second month, so 27/10 stays at 01/10. MM
    // rounds up from the 16th, giving 01/11. HH gives 15:00 because 35 minutes is past the half
    // hour, and MI gives 14:36 because 50 seconds is past the half minute. The day units round up
    // to 28/10 because 14:35 is past noon. The final lower-case 'q' checks that the model is read
    // without regard to case.
    const Unit units[] = {
        {"CC", "01/01/2001 00:00:00", "01/01/2001 00:00:00"},
        {"YYYY", "01/01/2024 00:00:00", "01/01/2025 00:00:00"},  // up from July 1
        {"YEAR", "01/01/2024 00:00:00", "01/01/2025 00:00:00"},
        {"IYYY", "01/01/2024 00:00:00", "30/12/2024 00:00:00"},  // the ISO year's Monday
        {"Q", "01/10/2024 00:00:00", "01/10/2024 00:00:00"},     // up from the 16th of its second month
        {"MM", "01/10/2024 00:00:00", "01/11/2024 00:00:00"},    // up from the 16th
        {"MON", "01/10/2024 00:00:00", "01/11/2024 00:00:00"},
        {"RM", "01/10/2024 00:00:00", "01/11/2024 00:00:00"},
        {"WW", "21/10/2024 00:00:00", "28/10/2024 00:00:00"},    // weeks from the year's first day (a Monday)
        {"IW", "21/10/2024 00:00:00", "28/10/2024 00:00:00"},    // weeks from Monday
        {"W", "22/10/2024 00:00:00", "29/10/2024 00:00:00"},     // weeks from the month's first day (a Tuesday)
        {"DDD", "27/10/2024 00:00:00", "28/10/2024 00:00:00"},
        {"DD", "27/10/2024 00:00:00", "28/10/2024 00:00:00"},
        {"J", "27/10/2024 00:00:00", "28/10/2024 00:00:00"},
        {"DAY", "27/10/2024 00:00:00", "27/10/2024 00:00:00"},   // weeks from Sunday
        {"DY", "27/10/2024 00:00:00", "27/10/2024 00:00:00"},
        {"D", "27/10/2024 00:00:00", "27/10/2024 00:00:00"},
        {"HH", "27/10/2024 14:00:00", "27/10/2024 15:00:00"},
        {"HH24", "27/10/2024 14:00:00", "27/10/2024 15:00:00"},
        {"MI", "27/10/2024 14:35:00", "27/10/2024 14:36:00"},
        {"q", "01/10/2024 00:00:00", "01/10/2024 00:00:00"},
    };
    // Holds two texts per unit, trunc first and round second, in exactly the order the index
    // arithmetic below relies on.
    std::vector<std::string> exprs;
    for (const Unit& u : units) {
        // The inner order "trunc" then "round" fixes which of each pair is which.
        for (const char* fn : {"trunc", "round"})
            exprs.push_back(std::string(fn).append("(to_date('27/10/2024 14:35:50'), '").append(u.format).append("')"));
    }
    std::vector<Case> cases;
    // Index 2*i is the unit's TRUNC and 2*i+1 its ROUND. The pointers are taken only after exprs
    // is complete, so none can dangle.
    for (size_t i = 0; i < std::size(units); ++i) {
        cases.push_back({exprs[2 * i].c_str(), units[i].trunc});
        cases.push_back({exprs[2 * i + 1].c_str(), units[i].round});
    }
    // checkDates wraps these calls in TO_CHAR as well, so the expected texts use the DD/MM/YYYY
    // HH24:MI:SS form.
    checkDates(cases);
    // Boundary cases for the rules above. 30/10/2024 at 12:00 is exactly 3.5 days after Sunday
    // 27/10, so DAY rounds up to 03/11, while one second earlier rounds down. Q rounds 16/11 up to
    // the next year and 15/11 down. Without a model, ROUND works to the day, so 14:35 goes to the
    // next day and 11:59:59 stays. 9999-12-31 plus 0.75 day would round into year 10000, giving
    // ORA-01841. An unknown or over-long model gives ORA-01899.
    checkDates({
        {"round(to_date('27/10/2000'), 'YEAR')", "01/01/2001 00:00:00"},
        {"trunc(to_date('27-OCT-1992', 'DD-MON-YYYY'), 'YEAR')", "01/01/1992 00:00:00"},
        {"round(date '2024-06-30', 'YYYY')", "01/01/2024 00:00:00"},
        {"round(date '2024-11-16', 'Q')", "01/01/2025 00:00:00"},
        {"round(date '2024-11-15', 'Q')", "01/10/2024 00:00:00"},
        {"round(date '2024-02-15', 'MM')", "01/02/2024 00:00:00"},
        {"round(to_date('30/10/2024 12:00:00'), 'DAY')", "03/11/2024 00:00:00"},  // half a week: up
        {"round(to_date('30/10/2024 11:59:59'), 'DAY')", "27/10/2024 00:00:00"},
        {"round(date '2024-12-31', 'WW')", "01/01/2025 00:00:00"},  // the year's last week is one day
        {"trunc(to_date('27/10/2024 14:35:50'))", "27/10/2024 00:00:00"},
        {"round(to_date('27/10/2024 14:35:50'))", "28/10/2024 00:00:00"},
        {"round(to_date('27/10/2024 11:59:59'))", "27/10/2024 00:00:00"},
        {"trunc(date '2024-01-01', null)", "<null>"},
        {"round(date '9999-12-31' + 0.75)", "!ORA-01841"},
        {"trunc(date '2024-01-01', 'X')", "!ORA-01899"},
        {"round(date '2024-01-01', 'YYYYY')", "!ORA-01899"},
    });
}

TEST_F(DateFunctions, ToTimestamp)
{
    // The results go through TO_CHAR's whole-second mask, so only the date and the whole seconds
    // are compared and the fraction itself is not. A text with more fractional digits than FF2
    // allows leaves input unread, giving ORA-01830. FF in a TO_DATE mask is refused with
    // ORA-01821.
    checkDates({
        {"to_timestamp('10-Sep-2002 14:10:10.123000', 'DD-Mon-YYYY HH24:MI:SS.FF')", "10/09/2002 14:10:10"},
        {"to_timestamp('10/09/2002 14:10:10.5')", "10/09/2002 14:10:10"},  // the default format
        {"to_timestamp('10/09/2002 14:10:10')", "10/09/2002 14:10:10"},
        {"to_timestamp('10/09/2002 14:10:10,25', 'DD/MM/YYYY HH24:MI:SS,FF2')", "10/09/2002 14:10:10"},
        {"to_timestamp(null)", "<null>"},
        {"to_timestamp('10/09/2002', null)", "<null>"},
        {"to_timestamp('10/09/2002 14:10:10.123', 'DD/MM/YYYY HH24:MI:SS.FF2')", "!ORA-01830"},
        {"to_timestamp('x')", "!ORA-01858"},
        {"to_timestamp('10/09/2002', 'DD/MM/YYYY XX')", "!ORA-01821"},
        {"to_date('10/09/2002 14:10:10.5', 'DD/MM/YYYY HH24:MI:SS.FF')", "!ORA-01821"},  // a date has no fraction
        {"to_timestamp('a', 'b', 'c')", "!ORA-00909"},
    });
}
