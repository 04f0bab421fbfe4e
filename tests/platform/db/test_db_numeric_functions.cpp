// TO_NUMBER, BITAND and REMAINDER, with cases from Oracle's reference beside their NULL and error
// cases; every result an exact decimal.
#include "tests/platform/db/FunctionCases.h"

namespace {

using NumericFunctions = FunctionCases;

} // namespace

// Each case pairs an expression with the text it should give: '<null>' marks a NULL result and a
// leading '!' the error code the call fails with. TO_NUMBER's masks here use G and D for group and
// decimal characters, X for hexadecimal digits in either case, and a sign from trailing MI, angle
// brackets (PR) or a leading S. An NLS_NUMERIC_CHARACTERS argument swaps the two separators.
TEST_F(NumericFunctions, ToNumber)
{
    // The 25-digit fraction holds more digits than a double keeps, so it passes through to_char
    // and a multiplication by ten unchanged only if the value stays an exact decimal. The empty
    // string gives NULL as NULL does. A mask of three digits given five fails with ORA-01722, and
    // so does text with no sign under S.
    check({
        {"to_number('100.00', '9G999D99')", "100"},
        {"to_number('$1,234.56', '$9,999.99')", "1234.56"},
        {"to_number('1,234.56', '9G999D99')", "1234.56"},
        {"to_number('1.234,56', '9G999D99', 'NLS_NUMERIC_CHARACTERS = '',.''')", "1234.56"},
        {"to_number('FF', 'XX')", "255"},
        {"to_number('ff', 'xx')", "255"},
        {"to_number('12-', '99MI')", "-12"},
        {"to_number('<12>', '99PR')", "-12"},
        {"to_number('+12', 'S99')", "12"},
        {"to_number('-12', 'S99')", "-12"},
        {"to_number('-1,234', '9,999')", "-1234"},
        {"to_number('0012', '0000')", "12"},
        {"to_number('-12.5')", "-12.5"},
        {"to_number(' 12 ')", "12"},
        {"to_number('1e3')", "1000"},
        {"to_number(12.5)", "12.5"},
        {"to_char(to_number('0.1234567890123456789012345'))", ".1234567890123456789012345"},
        {"to_char(to_number('0.1234567890123456789012345') * 10)", "1.234567890123456789012345"},
        {"to_number(null)", "<null>"},
        {"to_number('')", "<null>"},
        {"to_number('1', null)", "<null>"},
        {"to_number('abc')", "!ORA-01722"},
        {"to_number('1,2,3')", "!ORA-01722"},
        {"to_number('12345', '999')", "!ORA-01722"},   // more digits than the mask has
        {"to_number('1.234', '9.99')", "!ORA-01722"},
        {"to_number('12', 'S99')", "!ORA-01722"},      // S wants its sign
        {"to_number('1x', 'XX')", "!ORA-01722"},
        {"to_number(sysdate)", "!ORA-01722"},
        {"to_number('12', '99Z')", "!ORA-01481"},
        {"to_number('12', '99', 'NLS_CURRENCY = x')", "!ORA-12702"},
        {"to_number()", "!ORA-00909"},
    });
}

// BITAND works on two's-complement integers. -6 (...11010) AND -3 (...11101) is ...11000, which is
// -8, and -1 has every bit set, so it leaves 5 as it is. The operands 2^80+5 and 2^80+3 share bit
// 80 and 5 AND 3 = 1, giving 2^80+1, which is only right if operands wider than 64 bits keep all
// their bits. 1e40 is out of range.
TEST_F(NumericFunctions, Bitand)
{
    check({
        {"bitand(6, 3)", "2"},
        {"bitand(-1, 5)", "5"},
        {"bitand(-6, -3)", "-8"},
        {"bitand(5.9, 3)", "1"},     // each cut toward zero
        {"bitand('12', 4)", "4"},
        {"to_char(bitand(power(2, 80) + 5, power(2, 80) + 3))", "1208925819614629174706177"},
        {"bitand(null, 1)", "<null>"},
        {"bitand(1, 'x')", "!ORA-01722"},
        {"bitand(1e40, 1)", "!ORA-01428"},
        {"bitand(1)", "!ORA-00909"},
    });
}

// REMAINDER(n2, n1) is n2 - n1*N, with N the integer nearest n2/n1 and a tie going to the even
// one; MOD truncates instead. For -11/4 = -2.75, N is -3, giving -11 + 12 = 1. For 5.5/2 = 2.75, N
// is 3, giving -0.5, which to_char writes without its leading zero.
TEST_F(NumericFunctions, Remainder)
{
    // 0.3/0.1 is exactly 3 in decimals, so the remainder is 0. 10000000000000000000000.7/2 ends in
    // .35, so N keeps the integer part and .7 remains, whose digits a double could not keep. A
    // divisor of zero gives ORA-01476.
    check({
        {"remainder(11, 4)", "-1"},   // 11/4 = 2.75: N is 3 (MOD gives 3)
        {"mod(11, 4)", "3"},
        {"remainder(10, 4)", "2"},    // 2.5: the even 2
        {"remainder(14, 4)", "-2"},   // 3.5: the even 4
        {"remainder(-11, 4)", "1"},
        {"remainder(11, -4)", "-1"},
        {"to_char(remainder(5.5, 2))", "-.5"},
        {"remainder(0.3, 0.1)", "0"},  // exact: no double's residue
        {"to_char(remainder(1, 3) + 1/3 * 0)", "1"},
        {"to_char(remainder(10000000000000000000000.7, 2))", ".7"},
        {"remainder(null, 1)", "<null>"},
        {"remainder(1, null)", "<null>"},
        {"remainder(1, 0)", "!ORA-01476"},
        {"remainder('a', 2)", "!ORA-01722"},
        {"remainder(1)", "!ORA-00909"},
    });
}
