// Dates in the engine: arithmetic that stays within the years 1 to 9999 at every step, only real
// dates taken as dates, and Oracle's error for each wrong DATE literal and TO_DATE text.
#include "tests/platform/db/DbFixture.h"

#include <QDateTime>

namespace {

// Turns a query's first value into one string, so that a success and a failure each compare
// against a single expected text.
class Dates : public DbFixture {
protected:
    // NULL becomes "<null>", and a QDateTime becomes yyyy-MM-dd HH:mm:ss, which shows whole
    // seconds. Anything else goes through toString. A db::Error becomes "!" followed by its
    // message, which is why the constants below carry a leading "!".
    QString result(const QString& sql)
    {
        try {
            const QVariant v = scalar(sql);
            if (v.isNull())
                return QStringLiteral("<null>");
            // Compares the exact type id, so a date delivered as any other type falls through to
            // toString.
            if (v.metaType().id() == QMetaType::QDateTime)
                return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            return v.toString();
        } catch (const db::Error& e) {
            return QStringLiteral("!") + e.message();
        }
    }

    struct Case {
        const char* sql;
        // Must match the output of result() exactly, including the "!" for an error.
        const char* expected;  // "!" + error text for a failure
    };
    // Taking a built-in array by reference lets N come from the array itself, so every case is run
    // without passing a separate count.
    template <size_t N>
    void check(const Case (&cases)[N])
    {
        // Streaming c.sql after a failed expectation names the case that failed.
        for (const Case& c : cases)
            EXPECT_EQ(result(QString::fromUtf8(c.sql)).toStdString(), c.expected) << c.sql;
    }
};

// Written with the leading "!" because result() adds one before every error message.
constexpr const char* kYear = "!ORA-01841: (full) year must be between -4713 and +9999, and not be 0";
constexpr const char* kInvalidNumber = "!ORA-01722: invalid number";

} // namespace

TEST_F(Dates, ArithmeticFailsAtTheStepThatLeavesTheYears)
{
    // A single addend of 71167994111534 days is about 6.1e18 seconds, already far past year 9999.
    // The single-addend case therefore fails at its first step, as the triple sum must. In "+ 1e30
    // - 1e30" the end value would return to the start, but the intermediate value leaves the years
    // and the expression fails there. At the edges, 86399/86400 of a day lands on 23:59:59 of
    // 9999-12-31, and one second before 0001-01-01 fails. 1/3 of a day is 08:00:00. The span from
    // year 1 to 9999 is 3652058 days.
    const Case cases[] = {
        // 3 x 71167994111534 days is 2^64 seconds and a little: no wrap-around to a date
        {"select date '2024-01-01' + 71167994111534 + 71167994111534 + 71167994111534 from dual", kYear},
        {"select date '2024-01-01' + 71167994111534 from dual", kYear},
        {"select (date '2024-01-01' + 1e9) - date '2024-01-01' from dual", kYear},
        {"select (date '2024-01-01' - 1e9) - date '2024-01-01' from dual", kYear},
        {"select date '2024-01-01' + 1e30 - 1e30 from dual", kYear},
        {"select date '9999-12-31' + 1 from dual", kYear},
        {"select date '0001-01-01' - 1 / 86400 from dual", kYear},
        {"select date '9999-12-31' + 86399 / 86400 from dual", "9999-12-31 23:59:59"},
        {"select date '0001-01-02' - 1 from dual", "0001-01-01 00:00:00"},
        {"select date '2024-01-01' + 1 / 3 from dual", "2024-01-01 08:00:00"},
        {"select (date '2024-01-01' + 0.5) - date '2024-01-01' from dual", "0.5"},
        {"select date '2024-03-01' - date '2024-02-28' from dual", "2"},
        {"select date '9999-12-31' - date '0001-01-01' from dual", "3652058"},
    };
    check(cases);
}

// A text in arithmetic is a number, as in Oracle, even when it looks like a date; a date column,
// a date parameter and the dialect's date functions stay dates.
TEST_F(Dates, OnlyDatesAreTakenAsDates)
{
    // D holds a real date. T holds a text shaped like a date-time but with month 13 and hour 99,
    // so the cases can show which operand is read as a number and which as a date.
    exec("CREATE TABLE KELBO.DT (D DATE, T VARCHAR2(19))");
    exec("INSERT INTO KELBO.DT VALUES (DATE '2024-01-31', '2024-13-45 99:99:99')");
    // Text plus a number is read as a number even when the text is a valid date, giving ORA-01722,
    // while '5' + 1 gives 6. A DATE column, TO_DATE, TRUNC of a date and a scalar subquery of the
    // date column all stay dates, so +1 moves 2024-01-31 to 2024-02-01. In the WHERE case, d + 1
    // compared with a date-shaped text counts the row.
    const Case cases[] = {
        {"select '2024-13-45 99:99:99' + 1 from dual", kInvalidNumber},
        {"select '2024-01-01 00:00:00' + 1 from dual", kInvalidNumber},
        {"select 1 + '2024-01-01 00:00:00' from dual", kInvalidNumber},
        {"select date '2024-01-01' - '2024-01-01 00:00:00' from dual", kInvalidNumber},
        {"select '5' + 1 from dual", "6"},
        {"select t + 1 from kelbo.dt", kInvalidNumber},
        {"select d + 1 from kelbo.dt", "2024-02-01 00:00:00"},
        {"select d - date '2024-01-01' from kelbo.dt", "30"},
        {"select count(*) from kelbo.dt where d + 1 > '2024-01-31 00:00:00'", "1"},
        {"select to_date('31/01/2024', 'DD/MM/YYYY') - 1 from dual", "2024-01-30 00:00:00"},
        {"select trunc(d) + 1 from kelbo.dt", "2024-02-01 00:00:00"},
        {"select (select d from kelbo.dt) + 1 from dual", "2024-02-01 00:00:00"},
    };
    check(cases);

    // The same rule for a bound parameter. 2024 is a leap year, so 28 February 12:00 plus one day
    // is 29 February 12:00, with the time of day kept.
    db::Query q(QStringLiteral("ADMIN"));
    q.setSql("select :d + 1 from dual");
    q.paramByName("d").setDateTime(QDateTime(QDate(2024, 2, 28), QTime(12, 0)));
    q.open();
    EXPECT_EQ(q.field(0).asDateTime(), QDateTime(QDate(2024, 2, 29), QTime(12, 0)));
}

TEST_F(Dates, LiteralAndToDateErrorsAreOracles)
{
    // A DATE literal reports the month first, so '2024-13-45' gives ORA-01843 rather than the day
    // error. TO_DATE reports the first wrong field in mask order, so '32/13/2024' with DD first
    // gives the day error. A day within 1 to 31 that does not exist in its month gives ORA-01839
    // for TO_DATE, but ORA-01847 for a literal. A '-' where the mask has '/' is accepted, while a
    // letter in that place gives ORA-01861. The duplicate-code cases fail before the text is read,
    // so 'YYYY MI MI' fails against '2024'. A quoted "MM" in the mask is literal text, not a month
    // code.
    const Case cases[] = {
        {"select date '2024-13-01' from dual", "!ORA-01843: not a valid month"},
        {"select date '2024-00-10' from dual", "!ORA-01843: not a valid month"},
        {"select date '2024-13-45' from dual", "!ORA-01843: not a valid month"},
        {"select date '2024-01-32' from dual", "!ORA-01847: day of month must be between 1 and last day of month"},
        {"select date '2024-01-00' from dual", "!ORA-01847: day of month must be between 1 and last day of month"},
        {"select date '2023-02-29' from dual", "!ORA-01847: day of month must be between 1 and last day of month"},
        {"select date '0000-01-01' from dual", kYear},
        {"select date '2024-02-29' from dual", "2024-02-29 00:00:00"},

        {"select to_date('29/02/2023', 'DD/MM/YYYY') from dual", "!ORA-01839: date not valid for month specified"},
        {"select to_date('31/04/2024', 'DD/MM/YYYY') from dual", "!ORA-01839: date not valid for month specified"},
        {"select to_date('29/02/2024', 'DD/MM/YYYY') from dual", "2024-02-29 00:00:00"},
        {"select to_date('32/01/2024', 'DD/MM/YYYY') from dual",
         "!ORA-01847: day of month must be between 1 and last day of month"},
        {"select to_date('00/01/2024', 'DD/MM/YYYY') from dual",
         "!ORA-01847: day of month must be between 1 and last day of month"},
        {"select to_date('32/13/2024', 'DD/MM/YYYY') from dual",  // the first wrong field
         "!ORA-01847: day of month must be between 1 and last day of month"},
        {"select to_date('01/00/2024', 'DD/MM/YYYY') from dual", "!ORA-01843: not a valid month"},
        {"select to_date('ab/01/2024', 'DD/MM/YYYY') from dual",
         "!ORA-01858: a non-numeric character was found where a numeric was expected"},
        {"select to_date('01/xx/2024', 'DD/MM/YYYY') from dual",
         "!ORA-01858: a non-numeric character was found where a numeric was expected"},
        {"select to_date('01-01/2024', 'DD/MM/YYYY') from dual", "2024-01-01 00:00:00"},
        {"select to_date('01x01/2024', 'DD/MM/YYYY') from dual", "!ORA-01861: literal does not match format string"},
        {"select to_date('01/01/0000', 'DD/MM/YYYY') from dual", kYear},
        {"select to_date('01/01/2024 25:00:00', 'DD/MM/YYYY HH24:MI:SS') from dual",
         "!ORA-01850: hour must be between 0 and 23"},
        {"select to_date('01/01/2024 13', 'DD/MM/YYYY HH') from dual", "!ORA-01849: hour must be between 1 and 12"},
        {"select to_date('01/01/2024 10:60:00', 'DD/MM/YYYY HH24:MI:SS') from dual",
         "!ORA-01851: minutes must be between 0 and 59"},
        {"select to_date('01/01/2024 10:00:60', 'DD/MM/YYYY HH24:MI:SS') from dual",
         "!ORA-01852: seconds must be between 0 and 59"},

        // the mask is checked whole before the text is read
        {"select to_date('2024 2025', 'YYYY YYYY') from dual", "!ORA-01810: format code appears twice"},
        {"select to_date('2024-01-01 10:20', 'YYYY-MM-DD HH24:MM') from dual",
         "!ORA-01810: format code appears twice"},
        {"select to_date('01 02', 'DD DD') from dual", "!ORA-01810: format code appears twice"},
        {"select to_date('2024', 'YYYY MI MI') from dual", "!ORA-01810: format code appears twice"},
        {"select to_date('2024 24', 'YYYY YY') from dual", "!ORA-01812: year may only be specified once"},
        {"select to_date('01 JAN', 'MM MON') from dual", "!ORA-01816: month may only be specified once"},
        {"select to_date('10 10', 'HH24 HH') from dual", "!ORA-01813: hour may only be specified once"},
        {"select to_date('10 10', 'HH HH12') from dual", "!ORA-01813: hour may only be specified once"},
        {"select to_date('2024', 'YYYY Q') from dual", "!ORA-01821: date format not recognized"},
        {"select to_date('2024', 'YYYY \"x') from dual", "!ORA-01821: date format not recognized"},
        {"select to_date('2024 MM 03 05', 'YYYY \"MM\" MM DD') from dual", "2024-03-05 00:00:00"},
    };
    check(cases);
}
