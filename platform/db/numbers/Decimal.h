#pragma once
// The engine's NUMBER: an exact decimal of up to 38 significant digits, as the production
// database computes. Internal to the engine.
//
//   Decimal a = *Decimal::parse("14.943"), b = Decimal::fromDouble(14.573);
//   Decimal v = ((a - b) * *Decimal::parse("28.50")).rounded(2);   // 10.55
//   v.text();                                                        // "10.55"
//
// The coefficient is a GMP integer (libgmp is in Debian and exact at any size; a 128-bit decimal
// float would hold only 34 digits, and binary multi-precision floats round in base 2). Every result
// is rounded half away from zero to 38 significant digits.
//
// SQLite keeps numbers as INTEGER or REAL. Inside one statement a value passes from one decimal
// function to the next exactly: a value that no double holds travels as its text (the _X forms
// of the functions, chosen by the translator wherever a decimal function reads the value). Where
// a value leaves the decimal functions (a column of the result or of a subquery in FROM, a value
// stored, SQLite's own operators), it is an INTEGER when it is a whole number within 64 bits,
// else the nearest REAL, so that SQLite still compares, sorts and groups it among the numbers.
// A REAL reads back as the shortest decimal that gives that double, so every value of 15
// significant digits or fewer is stored and read back exactly. A longer value is stored as the
// nearest double (in a NUMBER(p,s) column, the nearest one the column holds: storedDouble), and
// a NUMBER column keeps a double that is a whole number as the INTEGER of its binary value: 4811869750443785738.56 reads back as 4811869750443786240, 12345678901234567890.123
// as 12345678901234567000 (the double's shortest decimal). TO_CHAR of an expression gives its
// exact text; a stored value has only the digits above.

#include <gmpxx.h>
#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace db::detail {

// An arithmetic failure; what() is the ORA text ("ORA-01476: divisor is equal to zero").
struct NumberError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A NUMBER whose coefficient fits in 64 bits, in the same canonical form as Decimal (no trailing
// zeros in c; zero is 0 x 10^0): the operators' fast path, without a GMP integer. Each operation
// gives the value Decimal gives, or nothing when it would leave 64 bits or the NUMBER range; the
// caller then takes the Decimal path.
struct Small {
    int64_t c = 0;
    int e = 0;
};
std::optional<Small> smallAdd(Small a, Small b);
std::optional<Small> smallMul(Small a, Small b);
std::optional<Small> smallNeg(Small a);
std::optional<int> smallCompare(Small a, Small b);
std::optional<Small> smallPlaces(Small a, int places, bool roundHalf);
// Whether a has at most `whole` digits before the point (zero always).
bool smallWholeFits(Small a, int whole);
// From an INTEGER or a finite REAL; nothing for any other value.
std::optional<Small> smallArg(sqlite3_value* v);
std::optional<Small> smallOfInt(int64_t i);
std::optional<Small> smallOfReal(double x);  // its shortest decimal
// As resultNumber; false (nothing written) when the value needs the Decimal path.
bool smallResult(sqlite3_context* ctx, Small d, bool exact = false);

class Decimal {
public:
    static constexpr int kPrecision = 38;

    Decimal() = default;
    static Decimal fromInt(int64_t v);
    static Decimal fromSmall(Small s);
    // The shortest decimal that reads back as v; throws NumberError for NaN and infinities.
    static Decimal fromDouble(double v);
    // Number text in the C locale: [sign] digits [. digits] [E [sign] digits], spaces around it
    // allowed. Nothing for anything else.
    static std::optional<Decimal> parse(std::string_view text);

    Decimal operator+(const Decimal& o) const;
    Decimal operator-(const Decimal& o) const;
    Decimal operator*(const Decimal& o) const;
    Decimal operator/(const Decimal& o) const;  // throws NumberError (ORA-01476) for a zero divisor
    Decimal operator-() const;
    // Oracle's MOD: this - o * TRUNC(this / o), exact (the sign is this one's); this for a zero o.
    Decimal remainder(const Decimal& o) const;
    // x^n for a whole n, rounded once from the exact power (DecimalExact.cpp). Throws
    // NumberError: ORA-01426 when the power is beyond the range, ORA-01428 for 0^-n.
    Decimal power(int64_t n) const;

    // Half away from zero / toward zero, at `places` digits after the point (negative: before it).
    Decimal rounded(int places) const;
    Decimal truncated(int places) const;

    int sign() const { return sgn(c_); }
    static int compare(const Decimal& a, const Decimal& b);
    bool operator==(const Decimal& o) const { return compare(*this, o) == 0; }
    bool operator<(const Decimal& o) const { return compare(*this, o) < 0; }

    int digits() const;  // significant digits (0 for zero)
    int exponent() const { return e_; }
    bool isInteger() const { return e_ >= 0; }
    // The value as an int64 when it is an integer within range.
    std::optional<int64_t> toInt64() const;
    // The value in the operators' fast form, when its coefficient fits in 64 bits.
    std::optional<Small> toSmall() const;
    double toDouble() const;  // the nearest double
    // True when the nearest double reads back as this value.
    bool fitsDouble() const;

    // Oracle's text of a number: "1.5", ".5", "-.25", "100"; scientific beyond 40 characters.
    std::string text() const;
    // Sign, then the digits with `places` (>= 0) digits after a '.': "-1234.50". No rounding:
    // round first.
    std::string fixed(int places) const;

private:
    friend class ExactSum;
    void normalize();  // strips trailing zeros, rounds to the precision, checks the range
    Decimal toPlaces(int places, bool roundHalf) const;
    static Decimal make(mpz_class c, long e);

    mpz_class c_;  // coefficient; value = c_ * 10^e_
    int e_ = 0;
};

// A sum kept exact (no rounding to 38 digits between the terms), so that SUM and AVG round once.
// Its size is bounded by the NUMBER range: at most some 300 digits.
class ExactSum {
public:
    void add(const Decimal& v, bool subtract = false);
    Decimal value() const;                     // the sum, rounded to a NUMBER
    Decimal average(int64_t count) const;      // the exact sum / count, rounded once

private:
    mpz_class c_;  // value = c_ * 10^e_
    int e_ = 0;
};

// The one place where SQLite values and numbers meet.
// An argument as a number: false for NULL (and ''); throws NumberError (ORA-01722) for a text
// that is not a number and for a blob.
bool numberArg(sqlite3_value* v, Decimal& out);
// A result: INTEGER when integral and in range, else REAL; with exact, a value that no double
// holds goes out as its text, for the next decimal operator to read.
void resultNumber(sqlite3_context* ctx, const Decimal& d, bool exact = false);
// Whether a NUMBER(p,s) column holds d as it is: zero, or a value of at most s places (a
// multiple of 10^-s for a negative s) below 10^(p-s).
bool columnHolds(const Decimal& d, int precision, int scale);
// The double a NUMBER(p,s) column stores for d, a value it holds: the nearest double, unless that
// one reads back as a value the column does not hold (d of more than 15 digits at the column's
// largest: 38 nines in NUMBER(38) are the double 1E38); then the next double toward zero that
// the column holds. So no stored double lies outside its column's declaration.
double storedDouble(const Decimal& d, int precision, int scale);
// As resultNumber, for a value stored in a NUMBER(p,s) column that holds it (storedDouble).
void resultStored(sqlite3_context* ctx, const Decimal& d, int precision, int scale);
// The dialect's arithmetic, comparison and aggregates: ORA_ARITH (and its exact form
// ORA_ARITH_X), SUM, AVG (and their exact forms ORA_SUM_X, ORA_AVG_X).
//
// ORA_ARITH(program, operand...) evaluates a whole arithmetic expression in one call: the program
// is its postfix form, tokens separated by one space: "$" takes the next operand ("t" one that
// is a text literal of the statement, which is never a date), a number
// literal pushes itself (exact, any length), "+ - * /" combine the top two, "~" negates the top,
// "c" compares the top two (-1, 0, 1, NULL), "b" tells whether the third from the top lies between
// the top two (1, 0, NULL: x BETWEEN lo AND hi, x read once). So "(a - b) * 2.5" is
// ORA_ARITH('$ $ - 2.5 *', a, b): nesting costs neither SQL depth nor one function call per operator.
// A last "Np,s" stores the result as ORA_STORE stores it in a NUMBER(p,s) column (0 <= s <= p):
// rounded half away from zero to s places, ORA-01438 past p - s digits before the point, a date
// ORA-00932, a double within the column (storedDouble); a last "N" as in a NUMBER column. So UPDATE ... SET v = v + 1 is one call per column.
// A last "K=", "K<" or "K>" gives the result as the key that SQLite itself compares with a NUMBER
// column x, to the exact comparison's result: "K=" x = key exactly when x = result; "K<" x < key
// exactly when x < result (so x >= key when x >= result); "K>" x > key exactly when x > result
// (so x <= key when x <= result). A date is refused there (ORA-00932), as a number meets none.
void registerNumberFunctions(sqlite3* db);
// The program's text of a number literal is checked here, at translation: false when it is no
// NUMBER (beyond the range); the program's parser then never fails on it.
bool isNumberLiteral(std::string_view text);
// The Oracle text of a number literal that isNumberLiteral accepts ("007.50" -> "7.5").
std::string numberLiteralText(std::string_view text);
// The text to give SQLite for a number literal that it reads as a number of its own: the literal
// where SQLite's parser reads it as its nearest double (or as an INTEGER), else a decimal of up to
// 19 digits that the parser reads as that double (NumberLiteral.cpp); empty when there is none.
std::string sqliteNumberText(std::string_view literal);

} // namespace db::detail
