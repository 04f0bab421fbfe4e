// The dialect's NUMBER arithmetic on SQLite: the translator turns every arithmetic expression
// (+ - * /, unary minus) and every comparison on arithmetic into one ORA_ARITH call, so no NUMBER
// is ever computed in doubles. Date arithmetic (date +/- days, date - date) shares + and -.
#include "platform/db/numbers/Decimal.h"
#include "platform/db/dialect/Dialect.h"
#include "platform/db/functions/FunctionSupport_p.h"
#include "platform/db/limits/SqliteAllocator.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace db::detail {

bool numberArg(sqlite3_value* v, Decimal& out)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return false;
    case SQLITE_INTEGER:
        out = Decimal::fromInt(sqlite3_value_int64(v));
        return true;
    case SQLITE_FLOAT:
        out = Decimal::fromDouble(sqlite3_value_double(v));
        return true;
    case SQLITE_TEXT: {
        const int n = sqlite3_value_bytes(v);
        if (n == 0)
            return false;  // '' is NULL
        auto d = Decimal::parse(std::string_view(reinterpret_cast<const char*>(sqlite3_value_text(v)), size_t(n)));
        if (!d)
            throw NumberError("ORA-01722: invalid number");
        out = std::move(*d);
        return true;
    }
    default:
        throw NumberError("ORA-01722: invalid number");
    }
}

bool columnHolds(const Decimal& d, int precision, int scale)
{
    return d.sign() == 0 || (d.exponent() >= -scale && d.digits() + d.exponent() <= precision - scale);
}

double storedDouble(const Decimal& d, int precision, int scale)
{
    double x = d.toDouble();
    if (d.digits() <= 15)
        return x;  // the double reads back as d
    // a few steps at most: the double next to a power of ten reads back as at most 17 digits
    for (int step = 0; step < 64 && x != 0 && !columnHolds(Decimal::fromDouble(x), precision, scale); ++step)
        x = std::nextafter(x, 0.0);
    return x;
}

void resultStored(sqlite3_context* ctx, const Decimal& d, int precision, int scale)
{
    if (auto i = d.toInt64())
        sqlite3_result_int64(ctx, *i);
    else
        sqlite3_result_double(ctx, storedDouble(d, precision, scale));
}

void resultNumber(sqlite3_context* ctx, const Decimal& d, bool exact)
{
    if (auto i = d.toInt64()) {
        sqlite3_result_int64(ctx, *i);
        return;
    }
    if (exact && !d.fitsDouble()) {
        const std::string t = d.text();
        sqlite3_result_text(ctx, t.data(), int(t.size()), SQLITE_TRANSIENT);
        return;
    }
    sqlite3_result_double(ctx, d.toDouble());
}

namespace {

// ---- dates: "YYYY-MM-DD HH:MM:SS" as seconds on the proleptic Gregorian calendar

long long dateSeconds(const unsigned char* s)
{
    auto num = [s](int at, int n) {
        int v = 0;
        for (int i = 0; i < n; ++i)
            v = v * 10 + (s[at + i] - '0');
        return v;
    };
    return daysFromCivil(num(0, 4), unsigned(num(5, 2)), unsigned(num(8, 2))) * 86400 + num(11, 2) * 3600 +
           num(14, 2) * 60 + num(17, 2);
}

// The dates the engine holds: 0001-01-01 00:00:00 to 9999-12-31 23:59:59.
constexpr long long kFirstDate = daysFromCivil(1, 1, 1) * 86400;
constexpr long long kLastDate = daysFromCivil(9999, 12, 31) * 86400 + 86399;

std::string dateText(long long secs)
{
    long long days = secs / 86400, rest = secs % 86400;
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    const CivilDay c = civilFromDays(days);
    if (c.y < 1 || c.y > 9999)
        yearOutOfRange();
    return dateShape(int(c.y), int(c.m), int(c.d), int(rest / 3600), int(rest / 60 % 60), int(rest % 60));
}

void resultText(sqlite3_context* ctx, const std::string& s)
{
    sqlite3_result_text(ctx, s.data(), int(s.size()), SQLITE_TRANSIENT);
}

// ---- ORA_ARITH: a whole arithmetic expression in postfix form (see Decimal.h)

// A value on the evaluation stack: a number in its fast or its GMP form, a date (seconds), or a
// text that is no number (only a comparison may take it).
struct Num {
    enum Kind : uint8_t { Null, Sm, Dec, Date, Text } kind = Null;
    Small s;
    Decimal d;
    long long secs = 0;
    std::string_view text;  // Text: the operand's bytes, valid during the call

    void setDecimal(Decimal v)
    {
        if (const auto f = v.toSmall()) {
            kind = Sm;
            s = *f;
        } else {
            kind = Dec;
            d = std::move(v);
        }
    }
    Decimal decimal() const { return kind == Sm ? Decimal::fromSmall(s) : d; }
    bool number() const { return kind == Sm || kind == Dec; }
};

struct Instr {
    char op;           // '$' operand, 't' operand that is a text literal, 'l' literal, '+', '-', '*', '/', '~', 'c', 'b'
    bool big = false;  // 'l': the literal is one of the program's decimals, else one of its smalls
    uint32_t lit = 0;  // 'l': the literal's index
};

// A program and its stack live on SQLite's heap, inside the engine's memory limit: a program of
// megabytes fails with ORA-04030 rather than growing the process past it.
template <class T>
using EngineVector = std::vector<T, SqliteAllocator<T>>;

struct ArithProgram {
    EngineVector<Instr> code;
    EngineVector<Small> smalls;
    EngineVector<Decimal> decimals;
    size_t depth = 0;  // the largest stack it needs
    EngineVector<Num> stack;  // its evaluation stack, made at the first call and kept with it
    // A final "N" or "Np,s": the result stored as a NUMBER or NUMBER(p,s) column stores it
    // (0 <= s <= p <= 38).
    bool store = false;
    bool scaled = false;
    int precision = 0, scale = 0;
    // A final "K=", "K<" or "K>": the result as a key for SQLite's own comparison with a NUMBER
    // column (keyResult): '=', '<' or '>'; 0 for none.
    char key = 0;
};

[[noreturn]] void badProgram()
{
    throw NumberError("ORA-06553: PLS-306: wrong number or types of arguments in call to 'ORA_ARITH'");
}

// "N" or "Np,s", the last instruction of a program.
void readStore(std::string_view tok, ArithProgram& prog)
{
    prog.store = true;
    if (tok.size() == 1)
        return;
    const char* end = tok.data() + tok.size();
    auto r = std::from_chars(tok.data() + 1, end, prog.precision);
    if (r.ec != std::errc() || r.ptr == end || *r.ptr != ',')
        badProgram();
    r = std::from_chars(r.ptr + 1, end, prog.scale);
    if (r.ec != std::errc() || r.ptr != end || prog.precision < 1 || prog.precision > 38 || prog.scale < 0 ||
        prog.scale > prog.precision)
        badProgram();
    prog.scaled = true;
}

// A whole number of up to 18 digits in its canonical Small form, without a GMP integer: most of
// a program's literals.
bool plainWhole(std::string_view tok, Small& out)
{
    if (tok.size() > 18)
        return false;
    int64_t v = 0;
    for (char c : tok) {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + (c - '0');
    }
    int e = 0;
    while (v != 0 && v % 10 == 0) {
        v /= 10;
        ++e;
    }
    out = Small{v, e};
    return true;
}

std::unique_ptr<ArithProgram> parseProgram(std::string_view p)
{
    auto prog = std::make_unique<ArithProgram>();
    size_t depth = 0;
    while (!p.empty()) {
        const size_t sp = p.find(' ');
        const std::string_view tok = p.substr(0, sp);
        p = sp == std::string_view::npos ? std::string_view() : p.substr(sp + 1);
        if (tok.empty())
            continue;
        if (prog->store || prog->key)
            badProgram();  // the store or the key is the last instruction
        if (tok[0] == 'K') {
            if (depth != 1 || tok.size() != 2 || std::string_view("=<>").find(tok[1]) == std::string_view::npos)
                badProgram();
            prog->key = tok[1];
            continue;
        }
        if (tok[0] == 'N') {
            if (depth != 1)
                badProgram();
            readStore(tok, *prog);
            continue;
        }
        Instr in{tok.size() == 1 && !(tok[0] >= '0' && tok[0] <= '9') ? tok[0] : 'l'};
        Small whole;
        if (in.op == 'l' && plainWhole(tok, whole)) {
            in.lit = uint32_t(prog->smalls.size());
            prog->smalls.push_back(whole);
        } else if (in.op == 'l') {
            auto v = Decimal::parse(tok);
            if (!v)
                throw NumberError("ORA-01722: invalid number");
            if (const auto f = v->toSmall()) {
                in.lit = uint32_t(prog->smalls.size());
                prog->smalls.push_back(*f);
            } else {
                in.big = true;
                in.lit = uint32_t(prog->decimals.size());
                prog->decimals.push_back(std::move(*v));
            }
        }
        if (in.op == '$' || in.op == 't' || in.op == 'l')
            ++depth;
        else if (std::string_view("+-*/c~b").find(in.op) == std::string_view::npos ||
                 depth < (in.op == '~' ? 1u : in.op == 'b' ? 3u : 2u))
            badProgram();
        else if (in.op != '~')
            depth -= in.op == 'b' ? 2 : 1;
        prog->depth = std::max(prog->depth, depth);
        prog->code.push_back(in);
    }
    if (depth != 1)
        badProgram();
    return prog;
}

// An operand; a text is a date only when it may be one (not a text literal of the statement)
// and it is a date the engine could have written.
void load(sqlite3_value* v, Num& n, bool mayBeDate)
{
    const int type = sqlite3_value_type(v);
    switch (type) {
    case SQLITE_NULL:
        n.kind = Num::Null;
        return;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: {
        const bool whole = type == SQLITE_INTEGER;
        if (const auto s = whole ? smallOfInt(sqlite3_value_int64(v)) : smallOfReal(sqlite3_value_double(v))) {
            n.kind = Num::Sm;
            n.s = *s;
            return;
        }
        n.setDecimal(Decimal::fromDouble(sqlite3_value_double(v)));  // an INTEGER always has its Small
        return;
    }
    case SQLITE_TEXT: {
        const auto* t = sqlite3_value_text(v);
        const int len = sqlite3_value_bytes(v);
        if (len == 0) {
            n.kind = Num::Null;  // '' is NULL
            return;
        }
        if (mayBeDate && isDateText(t, len) && isValidDate(t)) {
            n.kind = Num::Date;
            n.secs = dateSeconds(t);
            return;
        }
        n.text = std::string_view(reinterpret_cast<const char*>(t), size_t(len));
        if (auto d = Decimal::parse(n.text))
            n.setDecimal(std::move(*d));
        else
            n.kind = Num::Text;
        return;
    }
    default:
        throw NumberError("ORA-01722: invalid number");
    }
}

void requireNumber(const Num& n)
{
    if (!n.number())
        throw NumberError("ORA-01722: invalid number");
}

// a op= b for + - * /; a stays NULL when either is.
void combine(Num& a, const Num& b, char op)
{
    if (a.kind == Num::Sm && b.kind == Num::Sm && op != '/') {  // the common case first
        std::optional<Small> r;
        if (op == '*')
            r = smallMul(a.s, b.s);
        else if (op == '+')
            r = smallAdd(a.s, b.s);
        else if (const auto nb = smallNeg(b.s))
            r = smallAdd(a.s, *nb);
        if (r) {
            a.s = *r;
            return;
        }
    }
    if (a.kind == Num::Null || b.kind == Num::Null) {
        a.kind = Num::Null;
        return;
    }
    if ((op == '+' || op == '-') && (a.kind == Num::Date || b.kind == Num::Date)) {
        if (a.kind == Num::Date && b.kind == Num::Date) {
            if (op != '-')
                throw NumberError("ORA-00975: date + date not allowed");
            a.setDecimal(Decimal::fromInt(a.secs - b.secs) / Decimal::fromInt(86400));
            return;
        }
        if (b.kind == Num::Date && op == '-')
            throw NumberError("ORA-00932: inconsistent datatypes: expected NUMBER got DATE");
        const Num& days = a.kind == Num::Date ? b : a;
        requireNumber(days);
        const Decimal d = op == '-' ? -days.decimal() : days.decimal();
        const auto secs = (d * Decimal::fromInt(86400)).rounded(0).toInt64();
        long long r;
        // every date a step produces is one the engine holds, not only the final one
        if (!secs || __builtin_add_overflow(a.kind == Num::Date ? a.secs : b.secs, *secs, &r) || r < kFirstDate ||
            r > kLastDate)
            yearOutOfRange();
        a.secs = r;
        a.kind = Num::Date;
        return;
    }
    requireNumber(a);
    requireNumber(b);
    const Decimal x = a.decimal(), y = b.decimal();
    a.setDecimal(op == '+' ? x + y : op == '-' ? x - y : op == '*' ? x * y : x / y);
}

void negate(Num& a)
{
    if (a.kind == Num::Null)
        return;
    requireNumber(a);
    if (a.kind == Num::Sm) {
        if (const auto n = smallNeg(a.s)) {
            a.s = *n;
            return;
        }
    }
    a.setDecimal(-a.decimal());
}

std::string textOf(const Num& n)
{
    return n.kind == Num::Date ? dateText(n.secs) : n.kind == Num::Text ? std::string(n.text) : n.decimal().text();
}

// -1, 0 or 1, or 2 when either is NULL; dates compare as dates, texts that are no numbers as texts.
int order(const Num& a, const Num& b)
{
    if (a.kind == Num::Null || b.kind == Num::Null)
        return 2;
    if (a.kind == Num::Date && b.kind == Num::Date)
        return a.secs < b.secs ? -1 : a.secs > b.secs ? 1 : 0;
    if (a.kind == Num::Date || b.kind == Num::Date || (a.kind == Num::Text && b.kind == Num::Text)) {
        const std::string x = textOf(a), y = textOf(b);
        return x < y ? -1 : x > y ? 1 : 0;
    }
    requireNumber(a);
    requireNumber(b);
    std::optional<int> c;
    if (a.kind == Num::Sm && b.kind == Num::Sm)
        c = smallCompare(a.s, b.s);
    return c ? *c : Decimal::compare(a.decimal(), b.decimal());
}

void setTruth(Num& a, int r)
{
    if (r == 2) {
        a.kind = Num::Null;
        return;
    }
    a.kind = Num::Sm;
    a.s = Small{r, 0};
}

// -1, 0 or 1 in a.
void compareTop(Num& a, const Num& b) { setTruth(a, order(a, b)); }

// x BETWEEN lo AND hi, as x >= lo AND x <= hi in SQL's three-valued logic: 1, 0 or NULL in x.
void betweenTop(Num& x, const Num& lo, const Num& hi)
{
    const int l = order(x, lo), h = order(x, hi);
    setTruth(x, l == -1 || h == 1 ? 0 : l == 2 || h == 2 ? 2 : 1);
}

void arithResult(sqlite3_context* ctx, const Num& r, bool exact)
{
    switch (r.kind) {
    case Num::Null: sqlite3_result_null(ctx); break;
    case Num::Sm:
        if (!smallResult(ctx, r.s, exact))
            resultNumber(ctx, Decimal::fromSmall(r.s), exact);
        break;
    case Num::Dec: resultNumber(ctx, r.d, exact); break;
    case Num::Date: resultText(ctx, dateText(r.secs)); break;
    case Num::Text: throw NumberError("ORA-01722: invalid number");
    }
}

// ---- keys: the value of an expression that SQLite itself compares with a NUMBER column, so
// that the column's index serves, with the result the exact comparison would give.
//
// A NUMBER column holds INTEGERs and REALs; it reads an INTEGER as itself and a REAL as its
// shortest decimal, and holds a REAL that is a whole number only from 2^63 on (SQLite keeps any
// other one as an INTEGER). A value v that is a whole number within 64 bits, or that a double
// reads back as, goes out as the INTEGER or the REAL it is stored as: SQLite then orders every
// value of the column against it as the exact comparison does (shortest decimals order as their
// doubles; between a REAL of the column and its shortest decimal lies no whole number). No value
// of the column equals any other v: for '=' the key is then a value that no number equals (an
// empty BLOB), for '<' the least value that no value of the column below v reaches (x < key
// exactly when x < v, and so x >= key exactly when x >= v), for '>' the greatest one above
// (x > key exactly when x > v). SQLite holds the INTEGER -2^63 equal to the REAL -2^63, which read
// as two numbers 192 apart; a key between them meets one of the two as SQLite compares them.

// The double nearest v on the side `above` (above: the least whose shortest decimal is above v;
// else the greatest below it); v is no double's shortest decimal.
double doubleBeside(const Decimal& v, bool above)
{
    const double toward = above ? -HUGE_VAL : HUGE_VAL, away = -toward;
    auto beyond = [&](double x) {
        const int c = Decimal::compare(Decimal::fromDouble(x), v);
        return above ? c > 0 : c < 0;
    };
    double x = v.toDouble();
    if (beyond(x)) {
        for (double n = std::nextafter(x, toward); beyond(n); n = std::nextafter(x, toward))
            x = n;
    } else {
        do
            x = std::nextafter(x, away);
        while (!beyond(x));
    }
    return x;
}

void keyResult(sqlite3_context* ctx, const Num& r, char mode)
{
    switch (r.kind) {
    case Num::Null:
        sqlite3_result_null(ctx);
        return;
    case Num::Date:
        throw NumberError("ORA-00932: inconsistent datatypes: expected NUMBER got DATE");
    case Num::Text:
        throw NumberError("ORA-01722: invalid number");
    case Num::Sm:
        if (smallResult(ctx, r.s, true))
            return;  // a whole number within 64 bits, or of 15 digits or fewer
        break;
    case Num::Dec:
        break;
    }
    const Decimal v = r.decimal();
    if (const auto i = v.toInt64()) {
        sqlite3_result_int64(ctx, *i);
        return;
    }
    if (v.fitsDouble()) {
        sqlite3_result_double(ctx, v.toDouble());
        return;
    }
    if (mode == '=') {
        sqlite3_result_zeroblob(ctx, 0);
        return;
    }
    // Between 2^52 and 2^63 the column's values are INTEGERs only: the next whole number.
    static const Decimal k2p52 = Decimal::fromInt(int64_t(1) << 52);
    const bool above = mode == '<';
    const bool big = Decimal::compare(v.sign() < 0 ? -v : v, k2p52) >= 0;
    if (big) {
        const Decimal t = v.truncated(0);
        const int side = Decimal::compare(v, t);  // 0: a whole number beyond 64 bits
        const Decimal whole = above ? (side > 0 ? t + Decimal::fromInt(1) : t) : (side < 0 ? t - Decimal::fromInt(1) : t);
        if (const auto i = whole.toInt64()) {
            sqlite3_result_int64(ctx, *i);
            return;
        }
    }
    // Just beyond 64 bits the double beside v may lie among the INTEGERs: then the last of them.
    const double x = doubleBeside(v, above);
    if (big && !above && v.sign() > 0 && x < 0x1p63) {
        sqlite3_result_int64(ctx, INT64_MAX);
        return;
    }
    if (big && above && v.sign() < 0 && x > -0x1p63) {
        sqlite3_result_int64(ctx, INT64_MIN);
        return;
    }
    sqlite3_result_double(ctx, x);
}

constexpr const char* kTooLarge = "ORA-01438: value larger than specified precision allowed for this column";
constexpr int64_t kP10_15 = 1000000000000000;

// The result as ORA_STORE stores it in the program's NUMBER column: rounded half away from zero
// to its scale, ORA-01438 past its precision, a date refused.
void storeResult(sqlite3_context* ctx, const Num& r, const ArithProgram& prog)
{
    switch (r.kind) {
    case Num::Null:
        sqlite3_result_null(ctx);
        return;
    case Num::Date:
        throw NumberError("ORA-00932: inconsistent datatypes: expected NUMBER got DATE");
    case Num::Text:
        throw NumberError("ORA-01722: invalid number");
    case Num::Sm:
        if (!prog.scaled) {
            smallResult(ctx, r.s);
            return;
        }
        if (const auto v = r.s.e >= -prog.scale ? r.s : smallPlaces(r.s, prog.scale, true)) {
            // a coefficient of more than 15 digits may meet the column's limit as a double
            if (smallWholeFits(*v, prog.precision - prog.scale) && v->c < kP10_15 && v->c > -kP10_15) {
                smallResult(ctx, *v);
                return;
            }
            if (prog.precision <= 15)
                throw NumberError(kTooLarge);
        }
        break;  // on the Decimal path
    case Num::Dec:
        break;
    }
    const Decimal d = r.decimal();
    if (!prog.scaled) {
        resultNumber(ctx, d);
        return;
    }
    const Decimal v = d.rounded(prog.scale);
    if (!columnHolds(v, prog.precision, prog.scale))
        throw NumberError(kTooLarge);
    resultStored(ctx, v, prog.precision, prog.scale);
}

template <bool exact>
void fnArithProgram(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    try {
        if (argc < 1)
            throw NumberError("ORA-00909: invalid number of arguments");
        std::unique_ptr<ArithProgram> parsed;
        auto* prog = static_cast<ArithProgram*>(sqlite3_get_auxdata(ctx, 0));
        if (!prog) {  // kept only while the program's text stays the same
            if (sqlite3_value_type(argv[0]) != SQLITE_TEXT)
                throw NumberError("ORA-00909: invalid number of arguments");
            const auto* p = sqlite3_value_text(argv[0]);
            parsed = parseProgram(std::string_view(reinterpret_cast<const char*>(p), size_t(sqlite3_value_bytes(argv[0]))));
            prog = parsed.get();
        }
        // the program's own stack: its call site runs one call at a time, and no call runs another
        if (prog->stack.size() < prog->depth)
            prog->stack.resize(prog->depth);
        Num* const stack = prog->stack.data();
        size_t top = 0;
        int arg = 1;
        for (const Instr& in : prog->code) {
            switch (in.op) {
            case '$':
            case 't':
                if (arg >= argc)
                    throw NumberError("ORA-00909: invalid number of arguments");
                load(argv[arg++], stack[top++], in.op == '$');
                break;
            case 'l':
                if (in.big) {
                    stack[top].kind = Num::Dec;
                    stack[top++].d = prog->decimals[in.lit];
                } else {
                    stack[top].kind = Num::Sm;
                    stack[top++].s = prog->smalls[in.lit];
                }
                break;
            case '~':
                negate(stack[top - 1]);
                break;
            case 'c':
                --top;
                compareTop(stack[top - 1], stack[top]);
                break;
            case 'b':
                top -= 2;
                betweenTop(stack[top - 1], stack[top], stack[top + 1]);
                break;
            default:
                --top;
                combine(stack[top - 1], stack[top], in.op);
                break;
            }
        }
        const Num& r = stack[0];
        if (prog->key)
            keyResult(ctx, r, prog->key);
        else if (prog->store)
            storeResult(ctx, r, *prog);
        else
            arithResult(ctx, r, exact);
        if (parsed)
            sqlite3_set_auxdata(ctx, 0, parsed.release(), [](void* p) { delete static_cast<ArithProgram*>(p); });
    } catch (const NumberError& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    } catch (const std::bad_alloc&) {
        sqlite3_result_error_nomem(ctx);
    }
}

// ---- SUM and AVG, usable as window functions. Integers add up in 64 bits while they fit, other
// numbers in the operators' fast form while the sum's coefficient fits in 64 bits: both exact.

struct Sum {
    long long whole;  // the INTEGER part of the sum
    Small part;       // the REAL part, exact, while it fits
    ExactSum* rest;   // the other values, exact, once there are any (owned)
    long long count;

    void add(sqlite3_value* v, bool remove)
    {
        if (sqlite3_value_type(v) == SQLITE_INTEGER) {
            const long long x = sqlite3_value_int64(v);
            long long r;
            if (!(remove ? __builtin_sub_overflow(whole, x, &r) : __builtin_add_overflow(whole, x, &r))) {
                whole = r;
                count += remove ? -1 : 1;
                return;
            }
        }
        if (const auto x = smallArg(v)) {  // an INTEGER past 64 bits of sum, or a REAL
            const auto term = remove ? smallNeg(*x) : x;
            if (const auto r = term ? smallAdd(part, *term) : std::nullopt) {
                part = *r;
                count += remove ? -1 : 1;
                return;
            }
        }
        Decimal x;
        if (!numberArg(v, x))
            return;
        if (!rest)
            rest = new ExactSum();
        rest->add(x, remove);
        count += remove ? -1 : 1;
    }
    // The sum in the fast form, when nothing went the exact way and it fits.
    std::optional<Small> small() const
    {
        if (rest)
            return std::nullopt;
        const auto w = smallOfInt(whole);
        return w ? smallAdd(part, *w) : std::nullopt;
    }
    // Rounded once, from the exact sum.
    Decimal result(bool average) const
    {
        ExactSum all = rest ? *rest : ExactSum();
        all.add(Decimal::fromSmall(part));
        all.add(Decimal::fromInt(whole));
        return average ? all.average(count) : all.value();
    }
};

Sum* sumState(sqlite3_context* ctx, bool create)
{
    return static_cast<Sum*>(sqlite3_aggregate_context(ctx, create ? int(sizeof(Sum)) : 0));
}

template <bool remove>
void sumStep(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    try {
        if (Sum* s = sumState(ctx, true))
            s->add(argv[0], remove);
    } catch (const NumberError& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

template <bool average, bool exact>
void sumValue(sqlite3_context* ctx)
{
    const Sum* s = sumState(ctx, false);
    if (!s || s->count == 0) {
        sqlite3_result_null(ctx);
        return;
    }
    try {
        if (!average) {
            const auto small = s->small();
            if (small && smallResult(ctx, *small, exact))
                return;
        }
        resultNumber(ctx, s->result(average), exact);
    } catch (const NumberError& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

template <bool average, bool exact>
void sumFinal(sqlite3_context* ctx)
{
    sumValue<average, exact>(ctx);
    if (Sum* s = sumState(ctx, false)) {
        delete s->rest;
        s->rest = nullptr;
    }
}

} // namespace

bool isNumberLiteral(std::string_view text)
{
    try {
        return Decimal::parse(text).has_value();
    } catch (const NumberError&) {
        return false;
    }
}

std::string numberLiteralText(std::string_view text)
{
    const auto d = Decimal::parse(text);
    return d ? d->text() : std::string(text);
}

void registerNumberFunctions(sqlite3* db)
{
    const int pure = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    const NamedScalar defs[] = {
        {"ORA_ARITH", -1, fnArithProgram<false>},
        {"ORA_ARITH_X", -1, fnArithProgram<true>},
    };
    registerScalars(db, nullptr, pure, defs);
    sqlite3_create_window_function(db, "SUM", 1, pure, nullptr, sumStep<false>, sumFinal<false, false>,
                                   sumValue<false, false>, sumStep<true>, nullptr);
    sqlite3_create_window_function(db, "AVG", 1, pure, nullptr, sumStep<false>, sumFinal<true, false>,
                                   sumValue<true, false>, sumStep<true>, nullptr);
    sqlite3_create_window_function(db, "ORA_SUM_X", 1, pure, nullptr, sumStep<false>, sumFinal<false, true>,
                                   sumValue<false, true>, sumStep<true>, nullptr);
    sqlite3_create_window_function(db, "ORA_AVG_X", 1, pure, nullptr, sumStep<false>, sumFinal<true, true>,
                                   sumValue<true, true>, sumStep<true>, nullptr);
}

} // namespace db::detail
