// Results that are rounded once from an exact value: a whole power, and the sums of SUM and AVG.
#include "platform/db/numbers/Decimal.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace db::detail {

namespace {

mpz_class power10(unsigned long n)
{
    mpz_class p;
    mpz_ui_pow_ui(p.get_mpz_t(), 10, n);
    return p;
}

long digitsOf(const mpz_class& v)  // of |v| > 0
{
    long n = long(mpz_sizeinbase(v.get_mpz_t(), 10));
    if (n > 1 && mpz_cmpabs(v.get_mpz_t(), power10(static_cast<unsigned long>(n - 1)).get_mpz_t()) < 0)
        --n;
    return n;
}

// |m| x 10^e, cut to at most `keep` digits toward zero; `cuts` counts the cuts behind the value.
struct Cut {
    mpz_class m;
    long e = 0;
    long double cuts = 0;
};

Cut times(const Cut& a, const Cut& b, long keep)
{
    Cut r;
    r.m = a.m * b.m;
    r.e = a.e + b.e;
    r.cuts = a.cuts + b.cuts;
    const long d = digitsOf(r.m);
    if (d > keep) {
        mpz_tdiv_q(r.m.get_mpz_t(), r.m.get_mpz_t(), power10(static_cast<unsigned long>(d - keep)).get_mpz_t());
        r.e += d - keep;
        r.cuts += 1;
    }
    return r;
}

} // namespace

// The power by squaring on values cut to P digits. Every cut loses less than 10^(1-P) of the
// value, toward zero, so the exact power lies in [m, m + 20 * cuts + 1] x 10^e (for cuts * 10^(1-P)
// small). When both ends round to the same NUMBER, that is the exact power's rounding; else P
// grows. A value of no more than P digits is never cut, so small powers are exact from the start,
// and the work is bounded by P whatever the exponent.
Decimal Decimal::power(int64_t n) const
{
    if (n == 0)
        return fromInt(1);
    if (sgn(c_) == 0) {
        if (n < 0)
            throw NumberError("ORA-01428: argument '0' is out of range");
        return Decimal();
    }
    const bool negative = sgn(c_) < 0 && (n & 1) != 0;
    const uint64_t k = n < 0 ? 0 - uint64_t(n) : uint64_t(n);
    // Far beyond the range on either side: the magnitude tells (with a margin for the double's
    // error in log10 |x|, times the exponent).
    const long double mag = (std::log10(std::fabs((long double)toDouble()))) * (long double)n;
    const long double slack = 2 + (long double)k * 1e-15L;
    if (mag > 126 + slack)
        throw NumberError("ORA-01426: numeric overflow");
    if (mag < -131 - slack)
        return Decimal();

    constexpr long kMaxKeep = 8192;
    int nd = 0;
    for (uint64_t v = k; v; v /= 10)
        ++nd;
    for (long keep = 64 + 2 * nd;; keep = std::min(keep * 4, kMaxKeep)) {
        Cut base{abs(c_), e_, 0}, acc{mpz_class(1), 0, 0};
        for (uint64_t b = k; b; b >>= 1) {
            if (b & 1)
                acc = times(acc, base, keep);
            if (b > 1)
                base = times(base, base, keep);
        }
        mpz_class lo = acc.m, hi = acc.m;
        if (acc.cuts > 0) {
            mpz_class spread;
            mpz_set_d(spread.get_mpz_t(), double(acc.cuts * 21 + 2));
            hi += spread;
        }
        // The end nearer zero first: when it is beyond the range, so is the power.
        Decimal a;
        std::optional<Decimal> b;
        if (n > 0) {
            a = make(lo, acc.e);
            try {
                b = make(std::move(hi), acc.e);
            } catch (const NumberError&) {
            }
        } else {
            // 1 / [lo, hi], with at least P digits of quotient cut toward zero; an exact power's
            // quotient rounds right from its cut form, as in operator/.
            const long s = digitsOf(hi) + keep;
            mpz_class q1 = power10(static_cast<unsigned long>(s)), q2 = q1;
            mpz_tdiv_q(q1.get_mpz_t(), q1.get_mpz_t(), hi.get_mpz_t());
            a = make(std::move(q1), -acc.e - s);
            if (acc.cuts == 0) {
                b = a;
            } else {
                mpz_cdiv_q(q2.get_mpz_t(), q2.get_mpz_t(), lo.get_mpz_t());
                try {
                    b = make(std::move(q2), -acc.e - s);
                } catch (const NumberError&) {
                }
            }
        }
        if ((b && compare(a, *b) == 0) || keep == kMaxKeep)
            return negative ? -a : a;
    }
}

void ExactSum::add(const Decimal& v, bool subtract)
{
    if (sgn(v.c_) == 0)
        return;
    if (sgn(c_) == 0) {
        c_ = subtract ? mpz_class(-v.c_) : v.c_;
        e_ = v.e_;
        return;
    }
    if (v.e_ < e_) {
        c_ *= power10(static_cast<unsigned long>(e_ - v.e_));
        e_ = v.e_;
    }
    const mpz_class term = v.e_ > e_ ? mpz_class(v.c_ * power10(static_cast<unsigned long>(v.e_ - e_))) : v.c_;
    if (subtract)
        c_ -= term;
    else
        c_ += term;
}

Decimal ExactSum::value() const { return Decimal::make(c_, e_); }

Decimal ExactSum::average(int64_t count) const
{
    if (sgn(c_) == 0)
        return Decimal();
    const Decimal n = Decimal::fromInt(count);
    // A quotient of at least kPrecision + 2 digits, cut toward zero, rounds right (see operator/).
    const long scale = std::max(0L, long(Decimal::kPrecision) + 2 + n.digits() - digitsOf(c_));
    mpz_class q = c_ * power10(static_cast<unsigned long>(scale));
    mpz_tdiv_q(q.get_mpz_t(), q.get_mpz_t(), n.c_.get_mpz_t());
    return Decimal::make(std::move(q), long(e_) - n.e_ - scale);
}

} // namespace db::detail
