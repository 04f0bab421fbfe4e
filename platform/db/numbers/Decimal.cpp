/*
 * Decimal arithmetic for NUMBER values, in two tiers. Decimal holds a GMP coefficient c_ and
 * exponent e_ meaning c_ × 10^e_; make and normalize put every result into one form: rounded half
 * away from zero to kPrecision digits, no trailing zeros, an adjusted exponent up to 125 (else
 * NumberError) and zero below -130. The Small functions work on an int64 coefficient and int
 * exponent and return nothing when a result leaves 64 bits or that range; such a step can be
 * redone on Decimal values built by fromSmall. smallArg and smallResult move Small values to and
 * from SQLite's INTEGER and REAL values.
 */
#include "platform/db/numbers/Decimal.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <vector>

namespace db::detail {

namespace {

// The adjusted exponent is e_ + digits() - 1, the power of the leading digit: 1.5E+125 is 15 ×
// 10^124, adjusted 125, the largest allowed.
constexpr int kMaxExponent = 125;   // largest adjusted exponent of a NUMBER
constexpr int kMinExponent = -130;  // below this a value is zero

// Powers below 400 come from a table built once; a larger one is written into a single per-thread
// value, which the next such call on that thread overwrites.
const mpz_class& pow10(unsigned n)
{
    static const std::vector<mpz_class> table = [] {
        std::vector<mpz_class> t(400);
        t[0] = 1;
        for (size_t i = 1; i < t.size(); ++i)
            t[i] = t[i - 1] * 10;
        return t;
    }();
    if (n < table.size())
        return table[n];
    thread_local mpz_class big;
    mpz_ui_pow_ui(big.get_mpz_t(), 10, n);
    return big;
}

// Sets c from a run of decimal digits.
void setDigits(mpz_class& c, std::string_view d)
{
    // Eighteen digits stay below 10^18 and fit a 64-bit unsigned long, so short runs skip GMP's
    // string parse.
    if (d.size() <= 18) {
        unsigned long v = 0;
        for (char ch : d)
            v = v * 10 + unsigned(ch - '0');
        c = v;
        return;
    }
    mpz_set_str(c.get_mpz_t(), std::string(d).c_str(), 10);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// |c| / 10^drop, half away from zero when roundHalf, else toward zero; sign kept.
mpz_class dropDigits(const mpz_class& c, unsigned drop, bool roundHalf)
{
    mpz_class q, r;
    mpz_tdiv_qr(q.get_mpz_t(), r.get_mpz_t(), c.get_mpz_t(), pow10(drop).get_mpz_t());
    if (roundHalf) {
        // Doubling the remainder compares it with half the divisor. For 1250 with drop 2: q 12, r
        // 50, 2r = 100 ≥ 100, so 13. For -1250, r is -50, and its magnitude moves q to -13.
        mpz_mul_2exp(r.get_mpz_t(), r.get_mpz_t(), 1);
        if (mpz_cmpabs(r.get_mpz_t(), pow10(drop).get_mpz_t()) >= 0)
            q += sgn(c);
    }
    return q;
}

} // namespace

Decimal Decimal::make(mpz_class c, long e)
{
    Decimal d;
    d.c_ = std::move(c);
    // The clamp keeps the exponent within an int; normalize then throws or flushes such extremes
    // to zero.
    if (e > 100000)
        e = 100000;
    if (e < -100000)
        e = -100000;
    d.e_ = int(e);
    d.normalize();
    return d;
}

void Decimal::normalize()
{
    if (sgn(c_) == 0) {
        e_ = 0;
        return;
    }
    int d = digits();
    // Rounding can carry into a new digit: for example, kPrecision nines become 1 followed by
    // zeros, which the loop below strips.
    if (d > kPrecision) {
        c_ = dropDigits(c_, unsigned(d - kPrecision), true);
        e_ += d - kPrecision;
    }
    // Stripping trailing zeros gives each value one (c_, e_) pair: 12300 × 10^-2 becomes 123 ×
    // 10^0. toInt64 and compare's shortcut rely on this.
    while (mpz_divisible_ui_p(c_.get_mpz_t(), 10)) {
        mpz_divexact_ui(c_.get_mpz_t(), c_.get_mpz_t(), 10);
        ++e_;
    }
    d = digits();
    // The range is checked after rounding, since rounding can raise the adjusted exponent.
    if (e_ + d - 1 > kMaxExponent)
        throw NumberError("ORA-01426: numeric overflow");
    if (e_ + d - 1 < kMinExponent) {
        c_ = 0;
        e_ = 0;
    }
}

Decimal Decimal::fromInt(int64_t v)
{
    mpz_class c;
    if (v >= 0) {
        c = static_cast<unsigned long>(v);
    } else {
        // -(v + 1) never overflows. For INT64_MIN it is INT64_MAX, and adding 1 as unsigned long
        // gives 2^63 before the sign is restored.
        c = static_cast<unsigned long>(-(v + 1)) + 1UL;
        c = -c;
    }
    return make(std::move(c), 0);
}

Decimal Decimal::fromDouble(double v)
{
    if (std::isnan(v))
        throw NumberError("ORA-01722: invalid number");
    if (std::isinf(v))
        throw NumberError("ORA-01426: numeric overflow");
    if (v == 0)
        return Decimal();
    char buf[40];
    // Scientific form gives the shortest digits that read back as v, so 0.1 becomes "1e-01" and
    // parses to 1 × 10^-1. The parse cannot fail on this text.
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    return *parse(std::string_view(buf, size_t(res.ptr - buf)));
}

// Accepts surrounding blanks, one sign, digits with at most one point, and an optional exponent.
// Text without digits (".", "e5") or with anything left over gives nothing. For "-12.50e3", digits
// are "1250", frac is 2 and exp is 3, so make(-1250, 1) normalizes to -125 × 10^2.
std::optional<Decimal> Decimal::parse(std::string_view s)
{
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!s.empty() && space(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && space(s.back()))
        s.remove_suffix(1);
    size_t i = 0;
    bool neg = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        neg = s[i++] == '-';
    // Digits past the precision and one more cannot change the value rounded half away from
    // zero: they are counted, not kept, so that a literal of megabytes costs its length.
    std::string digits;
    long frac = 0, dropped = 0;
    bool any = false, point = false;
    for (; i < s.size(); ++i) {
        // Leading zeros are not stored but still count toward frac: "0.05" keeps "5" with frac 2,
        // giving 5 × 10^-2.
        if (isDigit(s[i])) {
            any = true;
            if (digits.size() > size_t(kPrecision))
                ++dropped;
            else if (!digits.empty() || s[i] != '0')
                digits += s[i];
            if (point)
                ++frac;
        } else if (s[i] == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!any)
        return std::nullopt;
    long exp = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool eneg = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            eneg = s[i++] == '-';
        if (i >= s.size() || !isDigit(s[i]))
            return std::nullopt;
        // Exponent digits stop accumulating past a million; make clamps the result anyway.
        for (; i < s.size() && isDigit(s[i]); ++i)
            if (exp < 1000000)
                exp = exp * 10 + (s[i] - '0');
        if (eneg)
            exp = -exp;
    }
    if (i != s.size())
        return std::nullopt;
    mpz_class c;
    setDigits(c, digits);
    if (neg)
        c = -c;
    // Each dropped digit raises the exponent by one. A dropped digit after the point is also
    // counted in frac, so the two cancel.
    return make(std::move(c), exp - frac + dropped);
}

Decimal Decimal::operator+(const Decimal& o) const
{
    if (sgn(o.c_) == 0)
        return *this;
    if (sgn(c_) == 0)
        return o;
    // Both coefficients are scaled to the smaller exponent. For 1.5 (15, -1) + 20 (2, 1): 15 + 2 ×
    // 100 = 215 at -1, so 21.5. The zero shortcuts keep a zero's exponent 0 from forcing that
    // scale.
    const int e = std::min(e_, o.e_);
    return make(c_ * pow10(unsigned(e_ - e)) + o.c_ * pow10(unsigned(o.e_ - e)), e);
}

Decimal Decimal::operator-(const Decimal& o) const { return *this + -o; }

Decimal Decimal::operator-() const
{
    Decimal d = *this;
    d.c_ = -d.c_;
    return d;
}

Decimal Decimal::operator*(const Decimal& o) const { return make(c_ * o.c_, long(e_) + o.e_); }

Decimal Decimal::operator/(const Decimal& o) const
{
    if (sgn(o.c_) == 0)
        throw NumberError("ORA-01476: divisor is equal to zero");
    if (sgn(c_) == 0)
        return Decimal();
    // A quotient of at least kPrecision + 2 digits; rounding it half away from zero needs no
    // remainder, since any remainder lies below the dropped digits.
    const int scale = std::max(0, kPrecision + 2 + o.digits() - digits());
    mpz_class q = c_ * pow10(unsigned(scale));
    mpz_tdiv_q(q.get_mpz_t(), q.get_mpz_t(), o.c_.get_mpz_t());
    return make(std::move(q), long(e_) - o.e_ - scale);
}

Decimal Decimal::remainder(const Decimal& o) const
{
    // A zero divisor returns the dividend unchanged. Otherwise the truncating division gives the
    // remainder the dividend's sign: -7 by 2 gives -1.
    if (sgn(o.c_) == 0)
        return *this;
    const int e = std::min(e_, o.e_);
    const mpz_class a = c_ * pow10(unsigned(e_ - e)), b = o.c_ * pow10(unsigned(o.e_ - e));
    mpz_class r;
    mpz_tdiv_r(r.get_mpz_t(), a.get_mpz_t(), b.get_mpz_t());
    return make(std::move(r), e);
}

Decimal Decimal::toPlaces(int places, bool roundHalf) const
{
    // places counts digits after the point, and a negative count rounds left of it. A value whose
    // lowest digit is already at 10^-places is returned as is.
    if (places > 400 || e_ >= -places)
        return *this;
    if (places < -400)
        return Decimal();
    const long drop = long(-places) - e_;
    // When every digit lies below the kept place, the value is less than half a unit, so the
    // result is zero. For 0.0006 at 2 places, drop is 2 and digits is 1. For 0.006, drop is 1 and
    // rounding gives 0.01.
    if (drop > digits())
        return Decimal();
    return make(dropDigits(c_, unsigned(drop), roundHalf), -places);
}

Decimal Decimal::rounded(int places) const { return toPlaces(places, true); }
Decimal Decimal::truncated(int places) const { return toPlaces(places, false); }

int Decimal::compare(const Decimal& a, const Decimal& b)
{
    const int sa = sgn(a.c_), sb = sgn(b.c_);
    if (sa != sb)
        return sa < sb ? -1 : 1;
    if (sa == 0)
        return 0;
    // Values of one sign with different adjusted positions order without multiplying: 9 (adjusted
    // 1) against 10 (adjusted 2). For negatives, the larger position is the smaller value.
    const long adjA = long(a.e_) + a.digits(), adjB = long(b.e_) + b.digits();
    if (adjA != adjB)
        return (adjA < adjB) == (sa > 0) ? -1 : 1;
    const int e = std::min(a.e_, b.e_);
    const int r = cmp(a.c_ * pow10(unsigned(a.e_ - e)), b.c_ * pow10(unsigned(b.e_ - e)));
    return r < 0 ? -1 : r > 0 ? 1 : 0;
}

int Decimal::digits() const
{
    if (sgn(c_) == 0)
        return 0;
    int n = int(mpz_sizeinbase(c_.get_mpz_t(), 10));
    // mpz_sizeinbase may report one digit too many in base 10; comparing with 10^(n-1) corrects
    // it.
    if (n > 1 && mpz_cmpabs(c_.get_mpz_t(), pow10(unsigned(n - 1)).get_mpz_t()) < 0)
        --n;
    return n;
}

std::optional<int64_t> Decimal::toInt64() const
{
    // In the normalized form a negative exponent means a nonzero fractional digit, so such a value
    // is not whole. More than 19 digits cannot fit an int64.
    if (e_ < 0 || digits() + e_ > 19)
        return std::nullopt;
    const mpz_class v = c_ * pow10(unsigned(e_));
    if (!mpz_fits_slong_p(v.get_mpz_t()))
        return std::nullopt;
    return int64_t(mpz_get_si(v.get_mpz_t()));
}

std::optional<Small> Decimal::toSmall() const
{
    if (!mpz_fits_slong_p(c_.get_mpz_t()))
        return std::nullopt;
    return Small{int64_t(mpz_get_si(c_.get_mpz_t())), e_};
}

double Decimal::toDouble() const
{
    static const double p10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    // A coefficient below 2^53 and a power up to 10^22 are both exact doubles, so the one multiply
    // or divide rounds once. Other values go through text and from_chars.
    if (mpz_fits_slong_p(c_.get_mpz_t()) && e_ >= -22 && e_ <= 22) {
        const long c = mpz_get_si(c_.get_mpz_t());
        if (c > -(1L << 53) && c < (1L << 53))  // exact as a double: one rounding only
            return e_ >= 0 ? double(c) * p10[e_] : double(c) / p10[-e_];
    }
    std::string t = c_.get_str() + "e" + std::to_string(e_);
    double v = 0;
    std::from_chars(t.data(), t.data() + t.size(), v);
    return v;
}

bool Decimal::fitsDouble() const
{
    // Any decimal of 15 significant digits or fewer survives a round trip through double. Longer
    // ones are checked by converting back.
    if (digits() <= 15)
        return true;
    return fromDouble(toDouble()) == *this;
}

std::string Decimal::text() const
{
    if (sgn(c_) == 0)
        return "0";
    std::string d = mpz_class(abs(c_)).get_str();
    std::string out = sgn(c_) < 0 ? "-" : "";
    const long n = long(d.size());
    const long point = n + e_;  // digits before the point
    // Four layouts: a whole number up to 40 digits in full (125 × 10^2 gives "12500"); the point
    // inside the digits ("12.5"); leading point and zeros when at most 40 characters (5 × 10^-3
    // gives ".005"); else d.dddE±n (1 × 10^50 gives "1E+50").
    if (e_ >= 0 && point <= 40) {
        out += d;
        out.append(size_t(e_), '0');
    } else if (e_ < 0 && point > 0) {
        out.append(d, 0, size_t(point));
        out += '.';
        out.append(d, size_t(point));
    } else if (e_ < 0 && 1 - point + n <= 40) {
        out += '.';
        out.append(size_t(-point), '0');
        out += d;
    } else {
        out += d[0];
        if (n > 1) {
            out += '.';
            out.append(d, 1);
        }
        const long adj = point - 1;
        out += adj < 0 ? "E-" : "E+";
        out += std::to_string(adj < 0 ? -adj : adj);
    }
    return out;
}

std::string Decimal::fixed(int places) const
{
    // The value is truncated and then written with exactly places decimals. 3.14159 at 2 gives
    // "3.14", and 5 at 2 is scaled to 500 and gives "5.00".
    const Decimal t = truncated(places);
    mpz_class n = abs(t.c_);
    if (t.e_ + places > 0)
        n *= pow10(unsigned(t.e_ + places));
    std::string d = n.get_str();
    // The zeros ensure at least one digit before the point: 0.05 at 3 is 50, padded to "0050",
    // then "0.050".
    if (d.size() < size_t(places) + 1)
        d.insert(0, size_t(places) + 1 - d.size(), '0');
    if (places > 0)
        d.insert(d.size() - size_t(places), 1, '.');
    return (t.sign() < 0 ? "-" : "") + d;
}

} // namespace db::detail

namespace db::detail {

namespace {

using i128 = __int128;

// 10^0 through 10^18, each of which fits int64.
constexpr int64_t kP10[19] = {1,
                              10,
                              100,
                              1000,
                              10000,
                              100000,
                              1000000,
                              10000000,
                              100000000,
                              1000000000,
                              10000000000,
                              100000000000,
                              1000000000000,
                              10000000000000,
                              100000000000000,
                              1000000000000000,
                              10000000000000000,
                              100000000000000000,
                              1000000000000000000};

// 10^38 is below 2^127, so the result fits i128. For n 20, one factor of 10^18 is taken and then
// kP10[2].
i128 pow10w(int n)  // 10^n for 0 <= n <= 38
{
    i128 p = 1;
    for (; n >= 18; n -= 18)
        p *= kP10[18];
    return p * kP10[n];
}

// Digits of |c| (1 for zero): the decimal logarithm from the bit length (x 1233 / 4096, just
// under log10 2), then one comparison.
int smallDigits(int64_t c)
{
    const uint64_t a = c < 0 ? 0 - uint64_t(c) : uint64_t(c);
    // An int64 of at least 10^18 has 19 digits. Handling it here keeps the estimate's index within
    // kP10.
    if (a >= uint64_t(kP10[18]))
        return 19;
    // For a 1000, the bit length is 10, 12330 >> 12 gives 3, and a ≥ 10^3 makes 4; for 999 the
    // comparison fails and gives 3. OR-ing 1 keeps clz off zero, and zero yields 1 through the
    // max.
    const int t = ((64 - __builtin_clzll(a | 1)) * 1233) >> 12;
    return std::max(1, t + int(a >= uint64_t(kP10[t])));
}

// The canonical form of c x 10^e, in 64 bits; nothing beyond the range.
inline std::optional<Small> smallMake64(int64_t c, long e)
{
    if (c == 0)
        return Small{};
    while (c % 10 == 0) {
        c /= 10;
        ++e;
    }
    // This is the same range check as normalize; no rounding to kPrecision happens here.
    const long adj = e + smallDigits(c) - 1;
    if (adj > kMaxExponent || adj < kMinExponent)
        return std::nullopt;
    return Small{c, int(e)};
}

// The canonical form of v x 10^e, as Decimal::make gives it; nothing beyond 64 bits or the range.
std::optional<Small> smallMake(i128 v, long e)
{
    const auto wide = [](i128 w) { return w > INT64_MAX || w < INT64_MIN; };
    // Zeros are stripped only while v is wider than 64 bits: 10^20 becomes 10^18 at e + 2, and
    // smallMake64 strips the rest.
    while (wide(v) && v % 10 == 0) {
        v /= 10;
        ++e;
    }
    if (wide(v))
        return std::nullopt;
    return smallMake64(int64_t(v), e);  // the rest in 64 bits, where division is an instruction
}

// a.c and b.c at the smaller exponent of the two.
bool aligned(Small a, Small b, i128& x, i128& y, int& e)
{
    e = std::min(a.e, b.e);
    const int sa = a.e - e, sb = b.e - e;
    // A shift over 38 is past pow10w's range; overflow in either product also gives false.
    if (sa > 38 || sb > 38)
        return false;
    return !__builtin_mul_overflow(i128(a.c), pow10w(sa), &x) && !__builtin_mul_overflow(i128(b.c), pow10w(sb), &y);
}

double smallDouble(Small d)
{
    static const double p10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (d.e >= -22 && d.e <= 22 && d.c > -(1LL << 53) && d.c < (1LL << 53))
        return d.e >= 0 ? double(d.c) * p10[d.e] : double(d.c) / p10[-d.e];
    char buf[48];
    // Twenty-four bytes hold any int64 in decimal. The text "ce" plus the exponent is parsed with
    // from_chars.
    char* p = std::to_chars(buf, buf + 24, d.c).ptr;
    *p++ = 'e';
    p = std::to_chars(p, buf + sizeof buf, d.e).ptr;
    double v = 0;
    std::from_chars(buf, p, v);
    return v;
}

} // namespace

Decimal Decimal::fromSmall(Small s) { return make(mpz_class(static_cast<long>(s.c)), s.e); }

std::optional<Small> smallAdd(Small a, Small b)
{
    if (b.c == 0)
        return a;
    if (a.c == 0)
        return b;
    // in 64 bits where the aligned coefficients and their sum fit: most sums of a column and a literal
    const int low = std::min(a.e, b.e), sa = a.e - low, sb = b.e - low;
    // For 1.5 (15, -1) + 2 (2, 0): low is -1, x is 15, y is 20 and r is 35, giving 3.5. A shift
    // over 18 or any overflow falls back to 128 bits.
    int64_t x64, y64, r64;
    if (sa <= 18 && sb <= 18 && !__builtin_mul_overflow(a.c, kP10[sa], &x64) &&
        !__builtin_mul_overflow(b.c, kP10[sb], &y64) && !__builtin_add_overflow(x64, y64, &r64))
        return smallMake64(r64, low);
    i128 x, y, r;
    int e;
    if (!aligned(a, b, x, y, e) || __builtin_add_overflow(x, y, &r))
        return std::nullopt;
    return smallMake(r, e);
}

// Two int64 factors stay within 2^126, so the i128 product cannot overflow.
std::optional<Small> smallMul(Small a, Small b) { return smallMake(i128(a.c) * b.c, long(a.e) + b.e); }

std::optional<Small> smallNeg(Small a)
{
    // INT64_MIN has no positive int64 counterpart.
    if (a.c == INT64_MIN)
        return std::nullopt;
    return Small{-a.c, a.e};
}

std::optional<int> smallCompare(Small a, Small b)
{
    const int sa = (a.c > 0) - (a.c < 0), sb = (b.c > 0) - (b.c < 0);
    if (sa != sb)
        return sa < sb ? -1 : 1;
    if (sa == 0)
        return 0;
    i128 x, y;
    int e;
    // Gives nothing when aligning would overflow 128 bits.
    if (!aligned(a, b, x, y, e))
        return std::nullopt;
    return x < y ? -1 : x > y ? 1 : 0;
}

std::optional<Small> smallPlaces(Small a, int places, bool roundHalf)
{
    if (places > 400 || a.e >= -places)
        return a;
    if (places < -400)
        return Small{};
    const long drop = long(-places) - a.e;
    // drop is at most 19 here, within pow10w's range. Division truncates, so r takes a.c's sign.
    // For c 6, e -3 at 2 places: q 0, r 6, and 12 ≥ 10 gives 1, so 0.01.
    if (drop > smallDigits(a.c))
        return Small{};
    const i128 p = pow10w(int(drop));
    i128 q = a.c / p;
    const i128 r = a.c % p;
    if (roundHalf && 2 * (r < 0 ? -r : r) >= p)
        q += a.c < 0 ? -1 : 1;
    return smallMake(q, -places);
}

namespace {

// Every power up to 10^15 is an exact double.
constexpr std::array<double, 16> kDoubleP10 = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                               1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// The shortest decimal of x without to_chars, where x is y / 10^k for a whole |y| < 10^15 (y and
// 10^k exact, so the quotient is the double nearest y x 10^-k): no other decimal of 15
// significant digits or fewer has x as its nearest double, so none shorter does. Nothing where
// no k up to 15 gives one.
std::optional<Small> shortDecimal(double x)
{
    const double a = std::fabs(x);
    if (!(a >= 1e-15 && a < 1e15))
        return std::nullopt;
    for (size_t k = 0; k < kDoubleP10.size(); ++k) {
        // For 0.1, k = 0 rounds to zero and is skipped; k = 1 gives y = 1, and 1 / 10 == 0.1, so
        // the result is (1, -1).
        const double y = std::nearbyint(x * kDoubleP10[k]);
        if (std::fabs(y) >= 1e15)
            return std::nullopt;
        if (y != 0 && y / kDoubleP10[k] == x)
            return smallMake64(int64_t(y), -long(k));
    }
    return std::nullopt;
}

} // namespace

bool smallWholeFits(Small a, int whole)
{
    // whole is the number of digits allowed before the point. For 123.45 (12345, -2): whole 3
    // allows |c| < 10^5 and fits; whole 2 requires < 10^4 and fails.
    if (a.c == 0 || whole - a.e >= 19)  // every int64 has at most 19 digits
        return true;
    // An exponent at or above whole makes a nonzero value at least 10^whole.
    if (whole - a.e <= 0)
        return false;
    return (a.c < 0 ? 0 - uint64_t(a.c) : uint64_t(a.c)) < uint64_t(kP10[whole - a.e]);
}

std::optional<Small> smallOfInt(int64_t i) { return smallMake64(i, 0); }

std::optional<Small> smallOfReal(double x)
{
    if (!std::isfinite(x))
        return std::nullopt;
    if (x == 0)
        return Small{};
    if (const auto s = shortDecimal(x))
        return s;
    // The shortest round trip, "-d.ddde-05": at most 17 digits.
    char buf[40];
    // Scientific to_chars gives at most 17 significant digits, which fit int64. For
    // "-1.2345678901234567e-05", c is 12345678901234567, frac is 16 and the exponent -21.
    const char* end = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific).ptr;
    const char* p = buf;
    const bool neg = *p == '-';
    p += neg;
    int64_t c = 0;
    int frac = 0;
    bool point = false;
    for (; p < end && *p != 'e'; ++p) {
        if (*p == '.') {
            point = true;
            continue;
        }
        c = c * 10 + (*p - '0');
        frac += point;
    }
    int exp = 0;
    if (p < end)
        std::from_chars(p + 1 + (p[1] == '+'), end, exp);
    return smallMake64(neg ? -c : c, long(exp) - frac);
}

std::optional<Small> smallArg(sqlite3_value* v)
{
    // Only INTEGER and REAL values convert; text, blobs and NULL give nothing.
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return smallOfInt(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
        return smallOfReal(sqlite3_value_double(v));
    default:
        return std::nullopt;
    }
}

bool smallResult(sqlite3_context* ctx, Small d, bool exact)
{
    // A whole value with e from 0 to 18 that fits int64 is returned as INTEGER.
    if (d.e >= 0 && d.e <= 18) {
        int64_t v;
        if (!__builtin_mul_overflow(d.c, kP10[d.e], &v)) {
            sqlite3_result_int64(ctx, v);
            return true;
        }
    }
    // With exact, more than 15 digits are refused because a double may not keep them; ctx then
    // gets no result and false is returned.
    if (exact && smallDigits(d.c) > 15)
        return false;
    sqlite3_result_double(ctx, smallDouble(d));
    return true;
}

} // namespace db::detail
