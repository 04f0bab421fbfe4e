// NVL2, NULLIF, COALESCE, GREATEST and LEAST, with cases from Oracle's reference beside their NULL,
// conversion and error cases.
#include "tests/platform/db/FunctionCases.h"

namespace {

using ChoiceFunctions = FunctionCases;

} // namespace

TEST_F(ChoiceFunctions, NullChoices)
{
    check({
        {"nvl2(0.1, 1000 + 1000 * 0.1, 1000)", "1100"},
        {"nvl2(null, 'a', 'b')", "b"},
        {"nvl2('x', 'a', 'b')", "a"},
        {"nvl2('', 1, 2)", "2"},  // '' is NULL
        {"nvl2(1, null, 2)", "<null>"},
        {"to_char(nvl2(1, 1/3, 0))", ".33333333333333333333333333333333333333"},  // exact as it passes
        {"nvl2(1, 2)", "!ORA-00909"},
        {"nullif(1, 1)", "<null>"},
        {"nullif('a', 'b')", "a"},
        {"nullif(2, null)", "2"},
        {"coalesce(null, null, 'c')", "c"},
        {"coalesce(null, 2, 3)", "2"},
        {"coalesce('', 'b')", "b"},
        {"coalesce(null, null)", "<null>"},
    });
}

TEST_F(ChoiceFunctions, GreatestAndLeast)
{
    check({
        {"greatest('HARRY', 'HARRIOT', 'HAROLD')", "HARRY"},
        {"least('HARRY', 'HARRIOT', 'HAROLD')", "HAROLD"},
        {"greatest(1, '3.925', '2.4')", "3.925"},  // the first argument a number: all compared as numbers
        {"least(1, '3.925', '2.4')", "1"},
        {"greatest('10', 9)", "9"},                // the first a text: all compared as texts
        {"least(-1, 2.5)", "-1"},
        {"greatest(7)", "7"},
        {"to_char(greatest(0.1 + 0.2, 0.3))", ".3"},
        {"to_char(greatest(1/3, 0.3))", ".33333333333333333333333333333333333333"},
        {"case when greatest(0.3333333333333333, 1/3) = 1/3 then 'Y' else 'N' end", "Y"},
        {"to_char(greatest(date '2024-01-01', date '2024-03-01'), 'DD/MM/YYYY')", "01/03/2024"},
        {"to_char(least(date '2024-01-01', '15/02/2024 00:00:00'), 'DD/MM/YYYY')", "01/01/2024"},
        {"greatest(1, null, 3)", "<null>"},
        {"least('a', '')", "<null>"},
        {"greatest(1, 'x')", "!ORA-01722"},
        {"greatest(date '2024-01-01', 5)", "!ORA-00932"},
        {"greatest()", "!ORA-00909"},
        {"least()", "!ORA-00909"},
    });
}

// GREATEST over a table's NUMBER and text columns, row by row.
TEST_F(ChoiceFunctions, GreatestOfColumns)
{
    exec("CREATE TABLE KELBO.G (N NUMBER(10,2), M NUMBER, S VARCHAR2(10))");
    exec("INSERT INTO KELBO.G VALUES (1.5, 2, '10')");
    exec("INSERT INTO KELBO.G VALUES (3, NULL, '9')");
    check({
        {"sum(greatest(n, 2))", "5"},
        {"count(greatest(n, m))", "1"},
        {"max(greatest(s, '0'))", "9"},
        {"sum(greatest(n, s))", "19"},  // the texts read as numbers: 10 and 9
    }, "kelbo.g");
}
