// Number literals that SQLite reads itself: the text that makes its parser give the nearest double.
#include "platform/db/numbers/Decimal.h"
#include "platform/db/limits/Limits_p.h"

#include <charconv>
#include <cstring>

namespace db::detail {

namespace {

// SQLite's own reading of a number text, on a connection of its own for the thread. CAST of a
// text to REAL and the parser's reading of a literal are the same conversion (sqlite3AtoF).
class Reader {
public:
    Reader()
    {
        startEngine();
        if (sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, nullptr) == SQLITE_OK)
            sqlite3_prepare_v2(db_, "SELECT CAST(?1 AS REAL)", -1, &st_, nullptr);
    }
    ~Reader()
    {
        sqlite3_finalize(st_);
        sqlite3_close(db_);
    }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    // False when SQLite could not be asked.
    bool read(std::string_view text, double& out)
    {
        if (!st_)
            return false;
        sqlite3_reset(st_);
        bool ok = sqlite3_bind_text(st_, 1, text.data(), int(text.size()), SQLITE_STATIC) == SQLITE_OK &&
                  sqlite3_step(st_) == SQLITE_ROW;
        if (ok)
            out = sqlite3_column_double(st_, 0);
        sqlite3_reset(st_);
        sqlite3_clear_bindings(st_);
        return ok;
    }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* st_ = nullptr;
};

bool sameDouble(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

} // namespace

std::string sqliteNumberText(std::string_view literal)
{
    std::string_view body = literal;
    const bool negative = !body.empty() && body[0] == '-';
    if (!body.empty() && (body[0] == '-' || body[0] == '+'))
        body.remove_prefix(1);
    // A run of digits that fits in 64 bits stays an INTEGER.
    if (!body.empty() && body.size() <= 18 && body.find_first_not_of("0123456789") == std::string_view::npos)
        return std::string(literal);
    const auto value = Decimal::parse(body);
    if (!value)
        return std::string(literal);
    // A whole number within 64 bits written with an exponent (4.35619602656805e16) is that
    // INTEGER, as its digits written out are: the double may be a neighbour.
    if (body.find_first_of("eE") != std::string_view::npos)
        if (const auto whole = value->toInt64()) {
            std::string out(negative ? "-" : "");
            out += std::to_string(*whole);
            return out;
        }
    const double want = value->toDouble();
    thread_local Reader reader;
    double got = 0;
    if (!reader.read(body, got))
        return std::string();
    if (sameDouble(got, want))
        return std::string(literal);
    // A decimal of 17 to 19 significant digits nearest to the double lies far closer to it than
    // to either neighbour, so that SQLite's rounding (in long double, then to double) lands on it;
    // each is read back before it is taken.
    for (int digits : {17, 18, 19}) {
        char buf[48];
        const auto r = std::to_chars(buf, buf + sizeof buf, want, std::chars_format::scientific, digits - 1);
        const std::string_view t(buf, size_t(r.ptr - buf));
        if (r.ec == std::errc() && reader.read(t, got) && sameDouble(got, want)) {
            std::string out(negative ? "-" : "");
            out.append(t);
            return out;
        }
    }
    return std::string();
}

} // namespace db::detail
