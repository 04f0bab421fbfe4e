// NUMBER arithmetic of the embedded driver against an exact model of Oracle's rules: random
// expression trees from fixed seeds run through the engine's SQL and through exact rationals here,
// compared as the text of the result. A result is right when it equals the model's at 38
// significant digits (half away from zero), or when the engine refuses with an ORA- error; a
// different value, or a value where the model fails (ORA-01476, ORA-01426), is wrong.
//
// The model knows nothing of the engine's decimal code. Where 38 digits round an intermediate
// value, the model runs twice, once exact and once rounding every step to 38 digits, and accepts
// either (and one unit in the 38th digit of an inexact result), as Oracle may keep 38 to 40.
//
// A value that leaves the statement's expressions (a column of a subquery in FROM, a value
// stored in a table) takes the engine's documented form first: one of more than 15 significant
// digits becomes the nearest double, except a whole number within 64 bits; SUM and AVG are exact
// over the values they receive.
#include "tests/platform/db/DbFixture.h"

#include <QLocale>

#include <gmpxx.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kDigits = 38;         // significant digits of a NUMBER
constexpr int kMaxExponent = 125;   // |x| < 1E+126
constexpr int kMinExponent = -130;  // smaller magnitudes are 0

// ---------------------------------------------------------------------------------------------
// Exact decimal helpers over rationals

mpq_class pow10(int e)
{
    mpz_class p;
    mpz_ui_pow_ui(p.get_mpz_t(), 10, unsigned(e < 0 ? -e : e));
    return e < 0 ? mpq_class(mpz_class(1), p) : mpq_class(p);
}

mpz_class floorOf(const mpq_class& q)
{
    mpz_class r;
    mpz_fdiv_q(r.get_mpz_t(), q.get_num_mpz_t(), q.get_den_mpz_t());
    return r;
}

// e with 10^e <= a < 10^(e+1), for a > 0.
int exponentOf(const mpq_class& a)
{
    int e = int(mpz_sizeinbase(a.get_num_mpz_t(), 10)) - int(mpz_sizeinbase(a.get_den_mpz_t(), 10));
    while (a >= pow10(e + 1))
        ++e;
    while (a < pow10(e))
        --e;
    return e;
}

// x rounded half away from zero to `places` decimal places (negative: left of the point).
mpq_class roundPlaces(const mpq_class& x, int places, bool truncate = false)
{
    const mpq_class scale = pow10(places);
    mpq_class r(floorOf(abs(x) * scale + (truncate ? mpq_class(0) : mpq_class(1, 2))));
    r /= scale;
    return sgn(x) < 0 ? mpq_class(-r) : r;
}

mpq_class roundDigits(const mpq_class& x, int digits = kDigits)
{
    if (sgn(x) == 0)
        return x;
    return roundPlaces(x, digits - 1 - exponentOf(abs(x)));
}

// Oracle's text of a number in fixed notation: no trailing zeros, no "0" before the point.
std::string fixedText(const mpq_class& x)
{
    if (sgn(x) == 0)
        return "0";
    mpq_class a = abs(x);
    int places = 0;
    while (a.get_den() != 1) {  // a is a terminating decimal here
        a *= 10;
        ++places;
    }
    std::string d = a.get_num().get_str();
    if (places > 0) {
        if (d.size() <= size_t(places))
            d.insert(0, size_t(places) - d.size(), '0');
        d.insert(d.size() - size_t(places), 1, '.');
    }
    return (sgn(x) < 0 ? "-" : "") + d;
}

// A decimal literal or a number's text ([-+]digits[.digits][E[+-]digits]); false if it is none.
bool parseNumber(const std::string& s, mpq_class& out)
{
    size_t i = 0;
    bool neg = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+'))
        neg = s[i++] == '-';
    std::string digits;
    int places = 0;
    bool point = false;
    for (; i < s.size(); ++i) {
        if (s[i] >= '0' && s[i] <= '9') {
            digits += s[i];
            places += point;
        } else if (s[i] == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (digits.empty())
        return false;
    int exp = 0;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
        ++i;
        bool eneg = false;
        if (i < s.size() && (s[i] == '-' || s[i] == '+'))
            eneg = s[i++] == '-';
        if (i == s.size() || s.size() - i > 4)
            return false;
        for (; i < s.size(); ++i) {
            if (s[i] < '0' || s[i] > '9')
                return false;
            exp = exp * 10 + (s[i] - '0');
        }
        exp = eneg ? -exp : exp;
    }
    if (i != s.size())
        return false;
    out = mpq_class(mpz_class(digits, 10)) * pow10(exp - places);
    out.canonicalize();
    if (neg)
        out = -out;
    return true;
}

// ---------------------------------------------------------------------------------------------
// A value leaving the expressions, as SQLite holds it: INTEGER when it is a whole number within
// 64 bits, else the nearest REAL, which reads back as its shortest decimal (so a value of 15
// significant digits or fewer is unchanged). A NUMBER column keeps a whole REAL strictly inside
// the 64-bit range as the INTEGER of its binary value.

enum class Leave { Column, Stored };  // Column: of a subquery in FROM or a UNION ALL branch

// The nearest double of a terminating decimal, rounded by from_chars (no locale, no truncation).
double nearestDouble(const mpq_class& x)
{
    std::string t = fixedText(x);
    if (t[0] == '.' || (t[0] == '-' && t[1] == '.'))
        t.insert(t[0] == '-' ? 1 : 0, 1, '0');
    double d = 0;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), d);
    EXPECT_TRUE(r.ec == std::errc() && r.ptr == t.data() + t.size()) << t;
    return d;
}

// The shortest decimal that reads back as d (scientific: the plain form writes a large whole
// double with all the digits of its binary value).
mpq_class shortestDecimal(double d)
{
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific);
    mpq_class q;
    EXPECT_TRUE(r.ec == std::errc() && parseNumber(std::string(buf, r.ptr), q)) << d;
    return q;
}

const mpq_class kTwo63(mpz_class("9223372036854775808"));

mpq_class leave(const mpq_class& q, Leave where)
{
    const mpq_class r = roundDigits(q);
    if (r.get_den() == 1 && r >= -kTwo63 && r < kTwo63)
        return r;
    const double d = nearestDouble(r);
    if (where == Leave::Stored && std::trunc(d) == d && d > -0x1p63 && d < 0x1p63)
        return mpq_class(mpz_class(long(d)));
    return shortestDecimal(d);
}

// Whether text is in Oracle's form of a number: fixed without trailing zeros or a leading "0.",
// or scientific with one digit before the point.
bool canonicalShape(const std::string& s)
{
    std::string t = !s.empty() && s[0] == '-' ? s.substr(1) : s;
    if (t.empty() || (t == "0" && t.size() != s.size()))
        return false;  // "-0"
    const size_t e = t.find('E');
    if (e != std::string::npos) {
        const std::string m = t.substr(0, e);
        if (m.empty() || m[0] < '1' || m[0] > '9')
            return false;
        if (m.size() > 1 && (m[1] != '.' || m.size() == 2 || m.back() == '0'))
            return false;
        return true;
    }
    const size_t p = t.find('.');
    if (p == std::string::npos)
        return t == "0" || t[0] != '0';
    const bool wholePart = p == 0 || t[0] != '0';  // ".5", never "0.5"
    return wholePart && p + 1 < t.size() && t.back() != '0';
}

// ---------------------------------------------------------------------------------------------
// The model

enum class Mode { Exact, Rounded };  // Rounded: every step rounded to 38 digits

struct Num {
    enum Kind { Value, Null, Error } kind = Value;
    mpq_class q;
    bool inexact = false;  // some step lost digits at 38
    std::string error;     // ORA code of an Error
    static Num null() { return Num{Null, 0, false, {}}; }
    static Num fail(const char* code) { return Num{Error, 0, false, code}; }
};

// The result of one step, as a NUMBER keeps it.
Num finish(Num n, Mode mode)
{
    if (n.kind != Num::Value || sgn(n.q) == 0)
        return n;
    const mpq_class r = roundDigits(n.q);
    n.inexact |= r != n.q;
    if (mode == Mode::Rounded)
        n.q = r;
    if (abs(r) >= pow10(kMaxExponent + 1))
        return Num::fail("ORA-01426");
    if (abs(r) < pow10(kMinExponent))
        n.q = 0;
    return n;
}

const char* const kCmpOps[] = {"=", "<", ">", "<=", ">=", "<>"};

bool compare(const mpq_class& a, int op, const mpq_class& b)
{
    switch (op) {
    case 0: return a == b;
    case 1: return a < b;
    case 2: return a > b;
    case 3: return a <= b;
    case 4: return a >= b;
    default: return a != b;
    }
}

struct Node {
    enum Kind { Lit, Null, Neg, Add, Sub, Mul, Div, Round, Trunc, Nvl, Decode, Cmp, Paren, Mod, Abs, Sign, Floor, Ceil,
                Coalesce } kind = Lit;
    std::string text;  // Lit: as written
    mpq_class value;   // Lit
    int places = 0;    // Round, Trunc
    bool placesGiven = true;
    int op = 0;        // Cmp: index in kCmpOps
    bool hasDefault = false;  // Decode: kids are expr, (search, result)..., [default]
    std::vector<std::unique_ptr<Node>> kids;
};
using NodeP = std::unique_ptr<Node>;

NodeP literal(const std::string& text)
{
    auto n = std::make_unique<Node>();
    n->text = text;
    if (!parseNumber(text, n->value))
        ADD_FAILURE() << "bad literal " << text;
    return n;
}

NodeP make(Node::Kind k, NodeP a = nullptr, NodeP b = nullptr)
{
    auto n = std::make_unique<Node>();
    n->kind = k;
    if (a)
        n->kids.push_back(std::move(a));
    if (b)
        n->kids.push_back(std::move(b));
    return n;
}

Num eval(const Node& n, Mode mode);

// Both operands evaluated; a failure of either is the result, then NULL.
bool operands(const Node& n, Mode mode, Num& a, Num& b, Num& out)
{
    a = eval(*n.kids[0], mode);
    b = eval(*n.kids[1], mode);
    for (const Num* x : {&a, &b})
        if (x->kind == Num::Error) {
            out = *x;
            return false;
        }
    if (a.kind == Num::Null || b.kind == Num::Null) {
        out = Num::null();
        return false;
    }
    return true;
}

Num eval(const Node& n, Mode mode)
{
    Num a, b, out;
    switch (n.kind) {
    case Node::Lit:
        return finish(Num{Num::Value, n.value, false, {}}, mode);
    case Node::Null:
        return Num::null();
    case Node::Paren:
        return eval(*n.kids[0], mode);
    case Node::Neg:
        a = eval(*n.kids[0], mode);
        if (a.kind == Num::Value)
            a.q = -a.q;
        return a;
    case Node::Add: case Node::Sub: case Node::Mul: case Node::Div:
        if (!operands(n, mode, a, b, out))
            return out;
        if (n.kind == Node::Div && sgn(b.q) == 0)
            return Num::fail("ORA-01476");
        out.q = n.kind == Node::Add ? mpq_class(a.q + b.q)
              : n.kind == Node::Sub ? mpq_class(a.q - b.q)
              : n.kind == Node::Mul ? mpq_class(a.q * b.q)
                                    : mpq_class(a.q / b.q);
        out.inexact = a.inexact || b.inexact;
        return finish(out, mode);
    case Node::Round: case Node::Trunc:
        a = eval(*n.kids[0], mode);
        if (a.kind == Num::Value)
            a.q = roundPlaces(a.q, n.places, n.kind == Node::Trunc);
        return finish(a, mode);
    case Node::Nvl:
        a = eval(*n.kids[0], mode);
        return a.kind == Num::Null ? eval(*n.kids[1], mode) : a;
    case Node::Decode: {
        a = eval(*n.kids[0], mode);
        if (a.kind == Num::Error)
            return a;
        const size_t pairs = (n.kids.size() - 1 - n.hasDefault) / 2;
        for (size_t i = 0; i < pairs; ++i) {
            const Num s = eval(*n.kids[1 + 2 * i], mode);
            if (s.kind == Num::Error)
                return s;
            if (s.kind == a.kind && (a.kind == Num::Null || s.q == a.q))
                return eval(*n.kids[2 + 2 * i], mode);
        }
        return n.hasDefault ? eval(*n.kids.back(), mode) : Num::null();
    }
    case Node::Cmp:
        if (!operands(n, mode, a, b, out))
            return out.kind == Num::Error ? out : Num{Num::Value, 0, false, {}};
        return Num{Num::Value, compare(a.q, n.op, b.q) ? 1 : 0, a.inexact || b.inexact, {}};
    case Node::Mod:  // m - n * TRUNC(m / n), m's sign; m itself for n = 0
        if (!operands(n, mode, a, b, out))
            return out;
        if (sgn(b.q) != 0) {
            mpq_class t = a.q / b.q;
            const mpz_class whole = sgn(t) < 0 ? mpz_class(-floorOf(-t)) : floorOf(t);
            a.q = a.q - b.q * mpq_class(whole);
        }
        a.inexact = a.inexact || b.inexact;
        return finish(a, mode);
    case Node::Abs: case Node::Sign: case Node::Floor: case Node::Ceil:
        a = eval(*n.kids[0], mode);
        if (a.kind != Num::Value)
            return a;
        a.q = n.kind == Node::Abs     ? mpq_class(abs(a.q))
              : n.kind == Node::Sign  ? mpq_class(sgn(a.q))
              : n.kind == Node::Floor ? mpq_class(floorOf(a.q))
                                      : mpq_class(-floorOf(-a.q));
        return finish(a, mode);
    case Node::Coalesce:
        for (const auto& k : n.kids) {
            a = eval(*k, mode);
            if (a.kind != Num::Null)
                return a;
        }
        return Num::null();
    }
    return Num::fail("?");
}

int precedence(const Node& n)
{
    if (n.kind == Node::Add || n.kind == Node::Sub)
        return 1;
    if (n.kind == Node::Mul || n.kind == Node::Div)
        return 2;
    return 3;
}

bool startsWithSign(const std::string& s) { return !s.empty() && (s[0] == '-' || s[0] == '+'); }

std::string sql(const Node& n)
{
    switch (n.kind) {
    case Node::Lit:
        return n.text;
    case Node::Null:
        return "NULL";
    case Node::Paren:
        return "(" + sql(*n.kids[0]) + ")";
    case Node::Neg: {
        const Node& k = *n.kids[0];
        const bool bare = k.kind == Node::Paren || (k.kind == Node::Lit && !startsWithSign(k.text));
        return bare ? "-" + sql(k) : "-(" + sql(k) + ")";
    }
    case Node::Add: case Node::Sub: case Node::Mul: case Node::Div: {
        static const char* const ops[] = {" + ", " - ", " * ", " / "};
        const Node& l = *n.kids[0];
        const Node& r = *n.kids[1];
        // the model evaluates left to right as written: a right operand of equal rank keeps its parentheses
        const std::string ls = precedence(l) < precedence(n) ? "(" + sql(l) + ")" : sql(l);
        const std::string rs = precedence(r) <= precedence(n) ? "(" + sql(r) + ")" : sql(r);
        return ls + ops[n.kind - Node::Add] + rs;
    }
    case Node::Round: case Node::Trunc:
        return std::string(n.kind == Node::Round ? "ROUND(" : "TRUNC(") + sql(*n.kids[0])
            + (n.placesGiven ? ", " + std::to_string(n.places) : "") + ")";
    case Node::Nvl:
        return "NVL(" + sql(*n.kids[0]) + ", " + sql(*n.kids[1]) + ")";
    case Node::Decode: {
        std::string s = "DECODE(";
        for (size_t i = 0; i < n.kids.size(); ++i)
            s += (i ? ", " : "") + sql(*n.kids[i]);
        return s + ")";
    }
    case Node::Cmp:
        return "CASE WHEN " + sql(*n.kids[0]) + " " + kCmpOps[n.op] + " " + sql(*n.kids[1]) + " THEN 1 ELSE 0 END";
    case Node::Mod: case Node::Abs: case Node::Sign: case Node::Floor: case Node::Ceil: case Node::Coalesce: {
        static const char* const names[] = {"MOD(", "ABS(", "SIGN(", "FLOOR(", "CEIL(", "COALESCE("};
        std::string s = names[n.kind - Node::Mod];
        for (size_t i = 0; i < n.kids.size(); ++i) {
            if (i)
                s += ", ";
            s += sql(*n.kids[i]);
        }
        return s + ")";
    }
    }
    return "?";
}

// ---------------------------------------------------------------------------------------------
// Random trees; the generator uses only the engine's raw output so that a seed gives the same
// cases with every standard library.

class Gen {
public:
    explicit Gen(uint64_t seed) : rng_(seed) {}

    int below(int n) { return int(rng_() % uint64_t(n)); }
    bool chance(int percent) { return below(100) < percent; }

    // A literal of 1 to 38 significant digits, at any position of the point, often signed.
    std::string literalText(bool sign = true)
    {
        if (chance(2))
            return chance(50) ? "0" : "0.0";
        const int pick = below(10);
        const int d = pick < 4 ? 1 + below(6) : pick < 7 ? 7 + below(14) : 21 + below(18);
        std::string c(1, char('1' + below(9)));
        for (int i = 1; i < d; ++i)
            c += char('0' + below(10));
        const int f = chance(30) ? 0 : 1 + below(d + 3);
        std::string t;
        if (f == 0)
            t = c;
        else if (f >= d)
            t = (chance(50) ? "0." : ".") + std::string(size_t(f - d), '0') + c;
        else
            t = c.substr(0, size_t(d - f)) + "." + c.substr(size_t(d - f));
        if (f > 0 && d < kDigits && chance(10))
            t += '0';
        if (sign && chance(25))
            t = "-" + t;
        else if (sign && chance(3))
            t = "+" + t;
        return t;
    }

    // A literal close to text: equal, its last digit moved by one, or a trailing zero more.
    std::string nearText(std::string t)
    {
        const int k = below(4);
        if (k == 0)
            return t;
        if (k == 1) {
            if (t.find('.') == std::string::npos)
                t += ".";
            return t + "0";
        }
        char& last = t.back();
        last = last == '9' ? '8' : last == '0' ? '1' : char(last + (k == 2 ? 1 : -1));
        return t;
    }

    NodeP leaf()
    {
        if (chance(4))
            return make(Node::Null);
        return literal(literalText());
    }

    NodeP tree(int depth)
    {
        if (depth <= 0 || chance(25))
            return leaf();
        const int w = below(100);
        if (w < 14)
            return make(Node::Add, tree(depth - 1), tree(depth - 1));
        if (w < 28)
            return make(Node::Sub, tree(depth - 1), tree(depth - 1));
        if (w < 42)
            return make(Node::Mul, tree(depth - 1), tree(depth - 1));
        if (w < 52)
            return make(Node::Div, tree(depth - 1), tree(depth - 1));
        if (w < 57)
            return make(Node::Neg, tree(depth - 1));
        if (w < 62)
            return make(Node::Paren, tree(depth - 1));
        if (w < 80) {
            auto n = make(chance(55) ? Node::Round : Node::Trunc, tree(depth - 1));
            n->places = below(16) - 5;
            n->placesGiven = n->places != 0 || chance(50);
            return n;
        }
        if (w < 86)
            return make(Node::Nvl, chance(40) ? make(Node::Null) : tree(depth - 1), tree(depth - 1));
        if (w < 93)
            return decode(depth);
        return comparison(depth);
    }

    // DECODE whose search values are often the expression's own literal or one close to it.
    NodeP decode(int depth)
    {
        auto n = make(Node::Decode);
        const std::string e = literalText();
        n->kids.push_back(chance(70) ? operand(e) : tree(depth - 1));
        const int pairs = 1 + below(3);
        for (int i = 0; i < pairs; ++i) {
            n->kids.push_back(chance(60) ? operand(nearText(e)) : chance(10) ? make(Node::Null) : tree(depth - 1));
            n->kids.push_back(tree(depth - 1));
        }
        n->hasDefault = chance(70);
        if (n->hasDefault)
            n->kids.push_back(tree(depth - 1));
        return n;
    }

    // Operands of a comparison: often two literals that differ beyond the 15th digit.
    NodeP comparison(int depth)
    {
        auto n = make(Node::Cmp);
        n->op = below(6);
        if (chance(30)) {
            n->kids.push_back(tree(depth - 1));
            n->kids.push_back(tree(depth - 1));
        } else {
            const auto [a, b] = closeLiterals();
            n->kids.push_back(operand(a));
            n->kids.push_back(operand(b));
        }
        return n;
    }

    // Two literals of 17 or more characters, equal in value or next to each other.
    std::pair<std::string, std::string> closeLiterals()
    {
        std::string a = literalText();
        while (a.size() < 17)
            a = literalText();
        std::string b = nearText(a);
        if (chance(50))
            std::swap(a, b);
        return {a, b};
    }

    // A literal as it is, in parentheses, or inside an arithmetic step that keeps its value.
    NodeP operand(const std::string& text)
    {
        switch (below(6)) {
        case 0: return make(Node::Paren, literal(text));
        case 1: return make(Node::Paren, make(Node::Mul, literal(text), literal("1")));
        case 2: return make(Node::Mul, literal(text), literal("1"));
        case 3: return make(Node::Add, literal(text), literal("0"));
        default: return literal(text);
        }
    }

private:
    std::mt19937_64 rng_;
};

// ---------------------------------------------------------------------------------------------
// Judging the engine's text against the model

struct Models {
    Num exact, rounded;
};

Models evaluate(const Node& n) { return {eval(n, Mode::Exact), eval(n, Mode::Rounded)}; }

std::string describe(const Num& n)
{
    if (n.kind == Num::Null)
        return "<null>";
    if (n.kind == Num::Error)
        return "!" + n.error;
    return fixedText(roundDigits(n.q)) + (n.inexact ? " (rounded at 38)" : "");
}

std::string describe(const Models& m)
{
    const std::string e = describe(m.exact), r = describe(m.rounded);
    return e == r ? e : e + " or " + r;
}

// Whether the text got matches the model's n.
bool matches(const std::string& got, const Num& n)
{
    if (n.kind == Num::Null)
        return got == "<null>";
    if (n.kind == Num::Error)
        return false;
    mpq_class g;
    if (!parseNumber(got, g) || got[0] == '+' || !canonicalShape(got))
        return false;
    const mpq_class want = roundDigits(n.q);
    // fixed notation wherever it takes no more than 38 characters
    if (got.find('E') != std::string::npos && fixedText(want).size() <= 38 + size_t(sgn(want) < 0))
        return false;
    if (roundDigits(g) == want)
        return true;
    return n.inexact && sgn(want) != 0 && abs(g - n.q) <= pow10(exponentOf(abs(want)) - (kDigits - 1));
}

enum class Verdict { Right, Refused, Wrong };

Verdict judge(const std::string& got, bool failed, const Models& m)
{
    const bool modelFails = m.exact.kind == Num::Error && m.rounded.kind == Num::Error;
    if (failed)
        return got.rfind("ORA-", 0) == 0 ? (modelFails ? Verdict::Right : Verdict::Refused) : Verdict::Wrong;
    return matches(got, m.exact) || matches(got, m.rounded) ? Verdict::Right : Verdict::Wrong;
}

// ---------------------------------------------------------------------------------------------
// The fixture: runs statements and tallies cases

const uint64_t kSeeds[] = {1, 2, 3, 5, 8, 13, 21, 34, 55, 89, 144, 233};

class NumberDifferential : public DbFixture {
protected:
    struct Row {
        std::vector<std::string> texts;  // first row's columns, "<null>" for NULL
        bool failed = false;
        std::string error;               // the engine's message when failed
    };

    Row run(const std::string& statement)
    {
        Row r;
        try {
            db::Query q(QStringLiteral("ADMIN"));
            q.setSql(QString::fromStdString(statement));
            q.open();
            for (int i = 0; i < q.fieldCount() && !q.eof(); ++i) {
                const QVariant v = q.field(i).value();
                r.texts.push_back(v.isNull() ? std::string("<null>")
                                  : v.metaType().id() == QMetaType::Double
                                      ? QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest).toStdString()
                                      : v.toString().toStdString());
            }
        } catch (const db::Error& e) {
            r.failed = true;
            r.error = e.message().toStdString();
        }
        return r;
    }

    // Checks column `column` of statement's result against the model; prints seed and statement
    // of the first few differences.
    void check(uint64_t seed, const std::string& statement, const Row& row, size_t column, const Models& m)
    {
        ++cases_;
        const std::string got = row.failed ? row.error : column < row.texts.size() ? row.texts[column] : "<no row>";
        switch (judge(got, row.failed, m)) {
        case Verdict::Right:
            return;
        case Verdict::Refused:
            ++refused_;
            return;
        case Verdict::Wrong:
            if (++wrong_ <= 25)
                ADD_FAILURE() << "seed " << seed << ": " << statement << "\n  column " << column + 1
                              << "\n  engine: " << got << "\n  model:  " << describe(m);
        }
    }

    void TearDown() override
    {
        std::cout << cases_ << " cases, " << wrong_ << " differ, " << refused_ << " refused\n";
        EXPECT_EQ(wrong_, 0) << "of " << cases_ << " cases";
        // a refusal is allowed, but an engine that refuses most of its NUMBER arithmetic is no pass
        EXPECT_LE(refused_ * 10, cases_) << "refused";
        DbFixture::TearDown();
    }

    int cases_ = 0, wrong_ = 0, refused_ = 0;
    int longSums_ = 0, drifting_ = 0;
};

Models constant(int v) { return {Num{Num::Value, v, false, {}}, Num{Num::Value, v, false, {}}}; }

Num leave(Num n, Leave where)
{
    if (n.kind == Num::Value)
        n.q = leave(n.q, where);
    return n;
}

Models leave(const Models& m, Leave where) { return {leave(m.exact, where), leave(m.rounded, where)}; }

} // namespace

// TO_CHAR of trees of every form.
TEST_F(NumberDifferential, ToChar)
{
    for (uint64_t seed : kSeeds) {
        Gen g(seed);
        for (int i = 0; i < 250; ++i) {
            const NodeP e = g.tree(1 + g.below(4));
            const std::string s = "select to_char(" + sql(*e) + ") from dual";
            check(seed, s, run(s), 0, evaluate(*e));
        }
    }
}

// A number concatenated with text takes the same text as TO_CHAR.
TEST_F(NumberDifferential, ConcatenatedText)
{
    for (uint64_t seed : kSeeds) {
        Gen g(seed * 7919);
        for (int i = 0; i < 100; ++i) {
            const NodeP e = g.tree(g.below(3));
            const std::string s = "select " + sql(*e) + " || '' from dual";
            check(seed, s, run(s), 0, evaluate(*e));
        }
    }
}

// Comparisons in CASE, in WHERE and as DECODE's search, on operands close to each other.
TEST_F(NumberDifferential, Comparisons)
{
    for (uint64_t seed : kSeeds) {
        Gen g(seed * 104729);
        for (int i = 0; i < 150; ++i) {
            const NodeP c = g.comparison(1 + g.below(2));
            const std::string a = sql(*c->kids[0]), op = kCmpOps[c->op], b = sql(*c->kids[1]);
            const Models m = evaluate(*c);
            const std::string inCase = "select " + sql(*c) + " from dual";
            check(seed, inCase, run(inCase), 0, m);
            const std::string inWhere = "select count(*) from dual where " + a + " " + op + " " + b;
            check(seed, inWhere, run(inWhere), 0, m);
            // DECODE matches equal values only
            const auto [x, y] = g.closeLiterals();
            auto d = make(Node::Decode, g.operand(x), g.operand(y));
            d->kids.push_back(literal("1"));
            d->kids.push_back(literal("0"));
            d->hasDefault = true;
            const std::string s = "select " + sql(*d) + " from dual";
            check(seed, s, run(s), 0, evaluate(*d));
        }
    }
}

// SUM and AVG over the rows of a UNION ALL in FROM, exact over the values the rows give, AVG to
// 38 digits.
TEST_F(NumberDifferential, SumAndAvg)
{
    for (uint64_t seed : kSeeds) {
        Gen g(seed * 15485863);
        for (int i = 0; i < 80; ++i) {
            const int rows = 1 + g.below(6);
            std::vector<NodeP> es;
            std::string from;
            Models sum{Num::null(), Num::null()}, avg{Num::null(), Num::null()};
            for (int r = 0; r < rows; ++r) {
                es.push_back(g.chance(70) ? g.leaf() : g.tree(1 + g.below(2)));
                from += (r ? " union all select " : "select ") + sql(*es.back()) + (r ? "" : " x") + " from dual";
            }
            for (Mode mode : {Mode::Exact, Mode::Rounded}) {
                Num& s = mode == Mode::Exact ? sum.exact : sum.rounded;
                Num& a = mode == Mode::Exact ? avg.exact : avg.rounded;
                int count = 0;
                for (const NodeP& e : es) {
                    const Num v = leave(eval(*e, mode), Leave::Column);
                    if (v.kind == Num::Error || s.kind == Num::Error) {
                        s = v.kind == Num::Error ? v : s;
                        continue;
                    }
                    if (v.kind == Num::Null)
                        continue;
                    ++count;
                    s = s.kind == Num::Null ? v : finish(Num{Num::Value, s.q + v.q, s.inexact || v.inexact, {}}, mode);
                }
                a = s.kind != Num::Value ? s : finish(Num{Num::Value, s.q / count, s.inexact, {}}, mode);
            }
            const std::string st = "select to_char(sum(x)), to_char(avg(x)) from (" + from + ")";
            const Row row = run(st);
            check(seed, st, row, 0, sum);
            check(seed, st, row, 1, avg);
        }
        // Many values of at most 15 digits whose exact sum needs more: doubles would drift.
        for (int i = 0; i < 3; ++i) {
            const int rows = 150 + g.below(101);
            const int places = 1 + g.below(14);
            std::string from;
            mpq_class sum;
            double binary = 0;
            for (int r = 0; r < rows; ++r) {
                std::string c(1, char('1' + g.below(9)));
                for (int k = 1; k < 15; ++k)
                    c += char('0' + g.below(10));
                const int f = g.chance(80) ? places : g.below(15);
                std::string t = f == 0 ? c : c.substr(0, size_t(15 - f)) + "." + c.substr(size_t(15 - f));
                if (g.chance(10))
                    t = "-" + t;
                mpq_class v;
                parseNumber(t, v);
                sum += leave(v, Leave::Column);
                binary += nearestDouble(v);
                from += (r ? " union all select " : "select ") + t + (r ? "" : " x") + " from dual";
            }
            const Num s = finish(Num{Num::Value, sum, false, {}}, Mode::Exact);
            const Num a = finish(Num{Num::Value, sum / rows, false, {}}, Mode::Exact);
            drifting_ += shortestDecimal(binary) != roundDigits(sum);
            ++longSums_;
            const std::string st = "select to_char(sum(x)), to_char(avg(x)) from (" + from + ")";
            const Row row = run(st);
            check(seed, "seed's long sum " + std::to_string(i) + " of " + std::to_string(rows) + " rows", row, 0, {s, s});
            check(seed, "seed's long sum " + std::to_string(i) + " of " + std::to_string(rows) + " rows", row, 1, {a, a});
        }
    }
    // the long sums test the aggregate only where a double sum would have lost digits
    EXPECT_GE(drifting_ * 4, longSums_ * 3) << drifting_ << " of " << longSums_ << " would drift as doubles";
}

// Values stored in a NUMBER column read back, compare and sum as the numbers the column keeps.
TEST_F(NumberDifferential, StoredValues)
{
    for (uint64_t seed : kSeeds) {
        Gen g(seed * 2750159);
        const std::string table = "KELBO.DT" + std::to_string(seed);
        exec(QString::fromStdString("CREATE TABLE " + table + " (ID NUMBER, N NUMBER)"));
        std::vector<Models> stored;
        std::vector<NodeP> es;
        // the edges of the 64-bit range first: a whole number inside stays exact, one outside is a double
        const char* const edges[] = {"9223372036854775807", "9223372036854775808", "-9223372036854775808",
                                     "-9223372036854775809", "9223372036854775807.4", "-9223372036854775808.6",
                                     "12345678901234567890", "4811869750443785738.56", "99999999999999999999.9"};
        const int count = 60 + int(std::size(edges));
        for (int i = 0; i < count; ++i) {
            NodeP e = i < int(std::size(edges)) ? literal(edges[i])
                    : g.chance(60)              ? literal(g.literalText())
                                                : g.tree(1 + g.below(3));
            const Models written = evaluate(*e);
            if (written.exact.kind == Num::Error || written.rounded.kind == Num::Error)
                continue;  // the statement fails in the model; the other forms try failures
            const Models m = leave(written, Leave::Stored);
            const std::string ins = "insert into " + table + " values (" + std::to_string(i) + ", " + sql(*e) + ")";
            try {
                exec(QString::fromStdString(ins));
            } catch (const db::Error& err) {
                check(seed, ins, Row{{}, true, err.message().toStdString()}, 0, written);
                continue;
            }
            const std::string id = " from " + table + " where id = " + std::to_string(i);
            const std::string st = "select to_char(n), n || '', to_char(n * 1), to_char(-n)" + id;
            const Row row = run(st);
            for (size_t c = 0; c < 3; ++c)
                check(seed, ins + "; " + st, row, c, m);
            Models neg = m;
            for (Num* n : {&neg.exact, &neg.rounded})
                n->q = -n->q;
            check(seed, ins + "; " + st, row, 3, neg);
            if (e->kind == Node::Lit) {
                const std::string eq = "select count(*)" + id + " and n = " + e->text;
                check(seed, ins + "; " + eq, run(eq), 0, constant(m.exact.q == e->value));
            }
            stored.push_back(m);
        }
        Models sum{Num::null(), Num::null()};
        for (const Models& m : stored)
            for (Mode mode : {Mode::Exact, Mode::Rounded}) {
                Num& s = mode == Mode::Exact ? sum.exact : sum.rounded;
                const Num& v = mode == Mode::Exact ? m.exact : m.rounded;
                if (v.kind != Num::Value)
                    continue;
                s = s.kind == Num::Null ? v : finish(Num{Num::Value, s.q + v.q, s.inexact || v.inexact, {}}, mode);
            }
        const std::string st = "select to_char(sum(n)) from " + table;
        check(seed, st, run(st), 0, sum);
    }
}

// x BETWEEN lo AND hi and NOT BETWEEN, in CASE and in WHERE, with x next to one bound or both: the
// same exact comparisons as >= and <=, NULL as SQL's logic of three values has it.
TEST_F(NumberDifferential, Between)
{
    for (uint64_t seed : kSeeds) {
        Gen g(seed * 86028121);
        for (int i = 0; i < 40; ++i) {
            const auto [a, b] = g.closeLiterals();
            NodeP x = g.chance(80) ? g.operand(a) : g.tree(2);
            NodeP near = g.chance(70) ? g.operand(g.nearText(a)) : g.tree(1);
            NodeP lo = g.operand(b), hi = std::move(near);
            if (g.chance(50))
                std::swap(lo, hi);
            Models truth[2];  // BETWEEN, NOT BETWEEN
            for (Mode mode : {Mode::Exact, Mode::Rounded}) {
                const Num v = eval(*x, mode), l = eval(*lo, mode), h = eval(*hi, mode);
                Num out[2];
                if (const Num* failed = v.kind == Num::Error ? &v : l.kind == Num::Error ? &l
                                      : h.kind == Num::Error ? &h : nullptr) {
                    out[0] = out[1] = *failed;
                } else {
                    auto known = [](const Num& p, const Num& q) { return p.kind == Num::Value && q.kind == Num::Value; };
                    // 1 true, 0 false, 2 unknown
                    const int ge = known(v, l) ? v.q >= l.q : 2, le = known(v, h) ? v.q <= h.q : 2;
                    const int t = ge == 0 || le == 0 ? 0 : ge == 2 || le == 2 ? 2 : 1;
                    for (int neg = 0; neg < 2; ++neg)
                        out[neg] = Num{Num::Value, (neg ? t == 0 : t == 1) ? 1 : 0, false, {}};
                }
                for (int neg = 0; neg < 2; ++neg)
                    (mode == Mode::Exact ? truth[neg].exact : truth[neg].rounded) = out[neg];
            }
            for (int neg = 0; neg < 2; ++neg) {
                const std::string form =
                    sql(*x) + (neg ? " NOT BETWEEN " : " BETWEEN ") + sql(*lo) + " AND " + sql(*hi);
                const std::string inCase = "select case when " + form + " then 1 else 0 end from dual";
                check(seed, inCase, run(inCase), 0, truth[neg]);
                const std::string inWhere = "select count(*) from dual where " + form;
                check(seed, inWhere, run(inWhere), 0, truth[neg]);
            }
        }
    }
}

// A whole power, rounded once from the exact power (no slack in the last digit): bases of every
// size, exponents of either sign, ORA-01426 only for a power beyond the range.
TEST_F(NumberDifferential, WholePowers)
{
    for (uint64_t seed : kSeeds) {
        Gen g(seed * 32452843);
        for (int i = 0; i < 60; ++i) {
            const std::string x = g.literalText();
            mpq_class base;
            parseNumber(x, base);
            const int mag = sgn(base) == 0 ? 0 : std::abs(exponentOf(abs(base))) + 1;
            const int n = (g.chance(70) ? 2 + g.below(10) : 2 + g.below(std::max(2, 240 / std::max(mag, 1)))) *
                          (g.chance(35) ? -1 : 1);
            Num want;
            if (sgn(base) == 0 && n < 0) {
                want = Num::fail("ORA-01428");
            } else {
                mpq_class p = 1;
                for (int k = 0; k < std::abs(n); ++k)
                    p *= base;
                if (n < 0)
                    p = 1 / p;
                want = finish(Num{Num::Value, p, false, {}}, Mode::Exact);
                want.inexact = false;
            }
            const std::string st = "select to_char(power(" + x + ", " + std::to_string(n) + ")) from dual";
            check(seed, st, run(st), 0, {want, want});
        }
    }
}

// AVG over values of very different sizes, whose exact sum has more than 38 digits: the exact sum
// divided, rounded once (no slack in the last digit).
TEST_F(NumberDifferential, AverageOfTheExactSum)
{
    for (uint64_t seed : kSeeds) {
        Gen g(seed * 49979687);
        for (int i = 0; i < 50; ++i) {
            const int rows = 2 + g.below(5);
            std::string from;
            mpq_class sum;
            for (int r = 0; r < rows; ++r) {
                std::string c(1, char('1' + g.below(9)));
                for (int k = 1, d = 1 + g.below(15); k < d; ++k)
                    c += char('0' + g.below(10));
                const std::string t = (g.chance(30) ? "-" : "") + c + "e" + std::to_string(g.below(50) - 35);
                mpq_class v;
                parseNumber(t, v);
                sum += leave(v, Leave::Column);
                from += (r ? " union all select " : "select ") + t + (r ? "" : " x") + " from dual";
            }
            Num want = finish(Num{Num::Value, sum / rows, false, {}}, Mode::Exact);
            want.inexact = false;
            const std::string st = "select to_char(avg(x)) from (" + from + ")";
            check(seed, st, run(st), 0, {want, want});
        }
    }
}

// MOD, ABS, SIGN, FLOOR, CEIL and COALESCE keep every digit: of their arguments (literals and
// arithmetic of any length), and of their results, where arithmetic or TO_CHAR reads them.
TEST_F(NumberDifferential, ExactFunctions)
{
    for (uint64_t seed : kSeeds) {
        Gen g(seed * 2147483647);
        for (int i = 0; i < 60; ++i) {
            const int pick = g.below(6);
            NodeP f = make(Node::Kind(Node::Mod + pick), g.tree(g.below(3)));
            if (pick == 0)
                f->kids.push_back(g.tree(g.below(2)));
            if (pick == 5)
                f->kids.insert(f->kids.begin(), make(Node::Null));
            const std::string bare = "select to_char(" + sql(*f) + ") from dual";
            check(seed, bare, run(bare), 0, evaluate(*f));
            // as an operand of arithmetic
            NodeP e = make(Node::Add, std::move(f), g.tree(g.below(2)));
            const std::string in = "select to_char(" + sql(*e) + ") from dual";
            check(seed, in, run(in), 0, evaluate(*e));
        }
    }
}

// The model itself, on cases whose Oracle results are known.
TEST(NumberModel, KnownResults)
{
    auto lit = [](const char* t) { return literal(t); };
    EXPECT_EQ(fixedText(roundDigits(eval(*make(Node::Div, lit("1"), lit("3")), Mode::Rounded).q)),
              ".33333333333333333333333333333333333333");
    EXPECT_EQ(fixedText(roundDigits(eval(*make(Node::Div, lit("2"), lit("3")), Mode::Rounded).q)),
              ".66666666666666666666666666666666666667");
    auto round = [&](const char* t, int places, bool trunc) {
        auto n = make(trunc ? Node::Trunc : Node::Round, lit(t));
        n->places = places;
        return fixedText(eval(*n, Mode::Exact).q);
    };
    EXPECT_EQ(round("-2.5", 0, false), "-3");
    EXPECT_EQ(round("-10.545", 2, false), "-10.55");
    EXPECT_EQ(round("-10.549", 2, true), "-10.54");
    EXPECT_EQ(round("1250", -2, false), "1300");
    EXPECT_EQ(round("94894054.6813639025", 9, false), "94894054.681363903");
    EXPECT_EQ(fixedText(mpq_class(-1, 2)), "-.5");
    EXPECT_EQ(eval(*make(Node::Div, lit("1"), lit("0.0")), Mode::Exact).error, "ORA-01476");
    EXPECT_TRUE(canonicalShape(".5") && canonicalShape("-.5") && canonicalShape("10") && canonicalShape("1.5E+100"));
    EXPECT_FALSE(canonicalShape("0.5") || canonicalShape("1.50") || canonicalShape("-0") || canonicalShape("1."));
    const Models m = evaluate(*make(Node::Mul, make(Node::Sub, lit("358374416.70"), lit("87.795")), lit("96939771562145.3")));
    EXPECT_TRUE(matches("34740725577787825389599.8965", m.exact));
    EXPECT_FALSE(matches("34740725577787824000000", m.exact));
}

// A literal of more than 15 digits that leaves as it is written becomes the nearest double, as
// the same value computed does; SQLite's own parser gives the double next to the nearest for
// 46910612557545743580324.
TEST_F(NumberDifferential, BareLongLiteral)
{
    const std::string lit = "46910612557545743580324";
    mpq_class v;
    ASSERT_TRUE(parseNumber(lit, v));
    const Num want{Num::Value, leave(v, Leave::Column), false, {}};
    EXPECT_EQ(fixedText(want.q), "46910612557545740000000");
    for (const std::string& st : {"select to_char(sum(x)) from (select " + lit + " x from dual)",
                                  "select to_char(x) from (select 1 x from dual union all select " + lit + " from dual) where x > 1"}) {
        check(0, st, run(st), 0, {want, want});
    }
    exec("CREATE TABLE KELBO.BL (N NUMBER)");
    exec(QString::fromStdString("insert into KELBO.BL values (" + lit + ")"));
    check(0, "stored", run("select to_char(n) from KELBO.BL"), 0, {want, want});
}
