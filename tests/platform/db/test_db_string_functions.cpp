// The character functions, each with cases from Oracle's reference beside its NULL, '' and
// error cases.
#include "tests/platform/db/FunctionCases.h"

namespace {

using StringFunctions = FunctionCases;

} // namespace

TEST_F(StringFunctions, Padding)
{
    check({
        {"lpad('Page 1', 15, '*.')", "*.*.*.*.*Page 1"},
        {"rpad('MOORE', 12, 'ab')", "MOOREabababa"},
        {"lpad('abc', 5)", "  abc"},
        {"rpad('abc', 5) || '|'", "abc  |"},
        {"lpad('abcdef', 3, '*')", "abc"},  // cut to n from the left, on either side
        {"rpad('abcdef', 3, '*')", "abc"},
        {"lpad('ab', 2.9, '*')", "ab"},     // n is cut to its whole part
        {"lpad('é', 3, 'çã')", "çãé"},      // characters, not bytes
        {"lpad(0.5, 4, '0')", "00.5"},      // a number as Oracle writes it
        {"lpad(7, '3', '0')", "007"},
        {"lpad('abc', 0)", "<null>"},
        {"lpad('abc', -1)", "<null>"},
        {"lpad(null, 5)", "<null>"},
        {"lpad('abc', null)", "<null>"},
        {"lpad('abc', 5, '')", "<null>"},
        {"rpad('abc', 5, null)", "<null>"},
        {"lpad('abc', 'x')", "!ORA-01722"},
        {"lpad('abc', 1000000000)", "!ORA-01489"},
        {"lpad('abc')", "!ORA-00909"},
        {"rpad('abc', 1, 'x', 'y')", "!ORA-00909"},
    });
}

TEST_F(StringFunctions, TrimmingSets)
{
    check({
        {"ltrim('<=====>BROWNING<=====>', '<>=')", "BROWNING<=====>"},
        {"rtrim('<=====>BROWNING<=====>', '<>=')", "<=====>BROWNING"},
        {"trim(leading '0' from '0009872348900')", "9872348900"},
        {"trim(trailing '0' from '0009872348900')", "00098723489"},
        {"ltrim('  x ') || '|'", "x |"},
        {"rtrim('xyxxy', 'xy')", "<null>"},  // nothing left is NULL
        {"ltrim('ããba', 'ã')", "ba"},
        {"ltrim('abc', '')", "<null>"},
        {"rtrim(null, 'a')", "<null>"},
        {"trim(both 'ab' from 'abc')", "!ORA-30001"},
        {"ltrim()", "!ORA-00909"},
    });
}

TEST_F(StringFunctions, InitcapAndTranslate)
{
    check({
        {"initcap('the soap')", "The Soap"},
        {"initcap('o''NEIL von-braun 2nd_try')", "O'Neil Von-Braun 2nd_Try"},  // any non-alphanumeric ends a word
        {"initcap('ÉLAN ávila')", "Élan Ávila"},
        {"initcap(null)", "<null>"},
        {"initcap('a', 'b')", "!ORA-00909"},
        {"translate('SQL*Plus User''s Guide', ' */''', '___')", "SQL_Plus_Users_Guide"},
        {"translate('2KRW229', '0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ', "
         "'9999999999XXXXXXXXXXXXXXXXXXXXXXXXXX')", "9XXX999"},
        {"translate('abc', 'ab', 'x')", "xc"},  // a character without a counterpart is removed
        {"translate('ab', 'aa', 'xy')", "xb"},  // the first place of a character counts
        {"translate('ação', 'çã', 'ca')", "acao"},
        {"translate('abc', 'abc', 'x')", "x"},
        {"translate('ab', 'ab', ' ')", " "},
        {"translate('ab', 'ab', '')", "<null>"},  // '' is NULL
        {"translate('ab', 'ab', null)", "<null>"},
        {"translate(null, 'a', 'b')", "<null>"},
        {"translate('ab', 'a')", "!ORA-00909"},
    });
}

TEST_F(StringFunctions, CodesAndConcatenation)
{
    check({
        {"chr(67) || chr(65) || chr(84)", "CAT"},
        {"chr(50052)", "Ä"},  // the character's UTF-8 bytes as one number
        {"ascii('L')", "76"},
        {"ascii('Ä')", "50052"},
        {"ascii('Ábc')", "50049"},
        {"ascii(5)", "53"},
        {"chr(65.9)", "A"},
        {"chr(null)", "<null>"},
        {"ascii('')", "<null>"},
        {"chr(-1)", "!ORA-01428"},
        {"chr('x')", "!ORA-01722"},
        {"ascii()", "!ORA-00909"},
        {"concat(concat('Hall', '''s job category is '), 'SA_REP')", "Hall's job category is SA_REP"},
        {"concat(null, 'a')", "a"},
        {"concat('a', null)", "a"},
        {"concat(null, '')", "<null>"},
        {"concat(1/4, 'x')", ".25x"},
        {"concat(1/3, '')", ".33333333333333333333333333333333333333"},
        {"concat('a')", "!ORA-00909"},
        {"concat('a', 'b', 'c')", "!ORA-00909"},
    });
}
