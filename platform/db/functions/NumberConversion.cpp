// TO_NUMBER(expr[, mask[, nls]]): a text read as an exact decimal, by Oracle's number format
// model where a mask is given; ORA-01722 for a text that is no number or does not match it.
// ORA_TO_NUMBER_X is its exact form (a result no double holds as its text).
#include "platform/db/numbers/Decimal.h"
#include "platform/db/functions/FunctionFamilies_p.h"
#include "platform/db/functions/FunctionSupport_p.h"

#include <cctype>
#include <string>
#include <string_view>

namespace db::detail {

namespace {

constexpr const char* kInvalidNumber = "ORA-01722: invalid number";
constexpr const char* kInvalidModel = "ORA-01481: invalid number format model";

// Casting to unsigned char keeps bytes above 127 from reaching std::toupper as negative values.
std::string upper(std::string_view s)
{
    std::string u(s);
    for (char& c : u)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return u;
}

// "NLS_NUMERIC_CHARACTERS = 'dg'": the decimal and group characters; false for any other text.
bool numericCharacters(std::string_view nls, char& decimal, char& group)
{
    // The key and the '=' are matched case-insensitively on the upper-cased copy, but the two
    // characters are taken from nls itself, so their case is kept: "nls_numeric_characters = ',.'"
    // gives decimal ',' and group '.'.
    const std::string u = upper(nls);
    const std::string key = "NLS_NUMERIC_CHARACTERS";
    size_t i = u.find_first_not_of(' ');
    if (i == std::string::npos || u.compare(i, key.size(), key) != 0)
        return false;
    i = u.find_first_not_of(' ', i + key.size());
    if (i == std::string::npos || u[i] != '=')
        return false;
    i = u.find_first_not_of(' ', i + 1);
    // After '=' there must be exactly a quote, two characters and a quote, with only spaces after
    // it.
    if (i == std::string::npos || u.size() < i + 4 || u[i] != '\'' || u[i + 3] != '\'' ||
        u.find_first_not_of(' ', i + 4) != std::string::npos)
        return false;
    decimal = nls[i + 1];
    group = nls[i + 2];
    // A decimal equal to the group, or a digit as either one, would make the input scan in
    // readByModel ambiguous, so such a pair is refused.
    return decimal != group && !std::isdigit(static_cast<unsigned char>(decimal)) &&
           !std::isdigit(static_cast<unsigned char>(group));
}

// A mask as read once: [FM] [S] [$] digits with groups [D digits] [S | MI | PR], or X's.
struct Model {
    bool hex = false;
    bool leadingSign = false, trailingSign = false, minus = false, brackets = false, dollar = false;
    // Counted from '9' and '0' places. readByModel refuses input with more digits on either side:
    // "999.99" gives 3 and 2, so "1234.5" and "12.345" both fail.
    int whole = 0, fraction = 0;  // digit places before and after the decimal character
    bool groups = false, point = false;
};

// False for a mask that is not one.
bool readModel(const std::string& m, Model& out)
{
    // Sign elements are taken off both ends first, so the loop below sees only digits, groups and
    // the decimal.
    size_t i = 0, e = m.size();
    if (m.compare(0, 2, "FM") == 0)
        i = 2;
    if (i < e && m[i] == 'S') {
        out.leadingSign = true;
        ++i;
    }
    // MI and PR are looked for before a trailing S, and a trailing S counts only when there is no
    // leading S: "S999S" keeps its last 'S' in the body and is refused.
    if (e - i >= 2 && m.compare(e - 2, 2, "MI") == 0) {
        out.minus = true;
        e -= 2;
    } else if (e - i >= 2 && m.compare(e - 2, 2, "PR") == 0) {
        out.brackets = true;
        e -= 2;
    } else if (!out.leadingSign && e > i && m[e - 1] == 'S') {
        out.trailingSign = true;
        --e;
    }
    if (i < e && m[i] == '$') {
        out.dollar = true;
        ++i;
    }
    // Hex needs the remaining mask to start with X or 0 and to contain an X. A mask of only zeros
    // such as "000" is read as decimal digits. Any sign or '$' makes a hex mask invalid.
    if (i < e && (m[i] == 'X' || m[i] == '0') && m.find('X', i) != std::string::npos) {
        for (; i < e; ++i)
            if (m[i] != 'X' && m[i] != '0')
                return false;
        out.hex = true;
        // The mask's end position serves as the largest number of hex digits the input may have.
        out.whole = int(e);
        return !out.leadingSign && !out.trailingSign && !out.minus && !out.brackets && !out.dollar;
    }
    // A mask of only FM, sign elements or '$' has no digit place.
    if (i == e)
        return false;
    for (; i < e; ++i) {
        const char c = m[i];
        // A group is accepted only before the decimal and after at least one digit, so ",999" and
        // "9.9,9" are refused.
        if (c == '9' || c == '0')
            ++(out.point ? out.fraction : out.whole);
        else if ((c == ',' || c == 'G') && !out.point && out.whole > 0)
            out.groups = true;
        else if ((c == '.' || c == 'D') && !out.point)
            out.point = true;
        else
            return false;
    }
    return true;
}

// The text read by the model; nothing where it does not match.
std::optional<Decimal> readByModel(std::string_view in, const Model& m, char decimal, char group)
{
    size_t i = 0, e = in.size();
    while (i < e && in[i] == ' ')
        ++i;
    while (e > i && in[e - 1] == ' ')
        --e;
    bool negative = false;
    // Under PR, angle brackets around the whole text mean negative. Without them the text is read
    // as positive.
    if (m.brackets && e - i >= 2 && in[i] == '<' && in[e - 1] == '>') {
        negative = true;
        ++i;
        --e;
    } else if (m.minus || m.trailingSign) {
        // A trailing '-' means negative; a trailing '+' is taken only with S. Under MI, a missing
        // sign just means positive, but S requires a sign.
        if (e > i && (in[e - 1] == '-' || (m.trailingSign && in[e - 1] == '+'))) {
            negative = in[e - 1] == '-';
            --e;
        } else if (m.trailingSign) {
            return std::nullopt;
        }
    }
    // A leading sign is read only when the mask has no trailing sign element. '-' is taken even
    // without S, so mask "999" reads "-12" as -12. A leading S requires the sign.
    if (!m.minus && !m.trailingSign && !m.brackets && i < e && (in[i] == '-' || (m.leadingSign && in[i] == '+'))) {
        negative = in[i] == '-';
        ++i;
    } else if (m.leadingSign) {
        return std::nullopt;
    }
    // The '$' is optional in the input even when the mask has one.
    if (m.dollar && i < e && in[i] == '$')
        ++i;
    if (m.hex) {
        // Empty text, or more digits than the limit, fails: mask "XX" refuses "1FF".
        if (i == e || int(e - i) > m.whole)
            return std::nullopt;
        Decimal v = Decimal::fromInt(0);
        const Decimal sixteen = Decimal::fromInt(16);
        for (; i < e; ++i) {
            const char c = char(std::toupper(static_cast<unsigned char>(in[i])));
            const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
            if (d < 0)
                return std::nullopt;
            // The value is built up exactly in Decimal: "FF" gives 0*16+15 = 15, then 15*16+15 =
            // 255.
            v = v * sixteen + Decimal::fromInt(d);
        }
        return v;
    }
    // Group characters are dropped and the decimal character becomes '.', so with decimal ',' and
    // group '.', "1.234,5" becomes "1234.5" for Decimal::parse.
    std::string digits = negative ? "-" : "";
    int whole = 0, fraction = 0;
    bool point = false, lastGroup = false;
    for (; i < e; ++i) {
        const char c = in[i];
        if (c >= '0' && c <= '9') {
            ++(point ? fraction : whole);
            digits += c;
            lastGroup = false;
        } else if (c == group && m.groups && !point && whole > 0 && !lastGroup) {
            // The input's group positions are not checked against the mask's. Only doubled groups
            // and groups after the decimal are refused.
            lastGroup = true;
        } else if (c == decimal && m.point && !point && !lastGroup) {
            point = true;
            digits += '.';
        } else {
            return std::nullopt;
        }
    }
    // Fewer digits than the mask allows are fine, so "5" matches "999.99".
    if (lastGroup || whole + fraction == 0 || whole > m.whole || fraction > m.fraction)
        return std::nullopt;
    return Decimal::parse(digits);
}

template <bool exact>
void fnToNumber(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    try {
        // Any NULL argument gives NULL before the mask or the NLS text is checked.
        for (int i = 0; i < argc; ++i)
            if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
                sqlite3_result_null(ctx);
                return;
            }
        const int type = sqlite3_value_type(argv[0]);
        // With one argument, an INTEGER or a REAL is returned as it stands; with a mask, it is
        // read as text.
        if (argc == 1 && (type == SQLITE_INTEGER || type == SQLITE_FLOAT)) {
            sqlite3_result_value(ctx, argv[0]);
            return;
        }
        std::string store;
        Text t;
        if (!oracleText(argv[0], t, store)) {
            sqlite3_result_null(ctx);
            return;
        }
        const std::string_view in(reinterpret_cast<const char*>(t.s), t.n);
        // Without a mask, the text goes straight to Decimal::parse, with no decimal or group
        // characters applied.
        if (argc == 1) {
            const auto d = Decimal::parse(in);
            if (!d)
                throw NumberError(kInvalidNumber);
            resultNumber(ctx, *d, exact);
            return;
        }
        char decimal = '.', group = ',';
        // The NLS text is checked before the mask, so a bad NLS text reports ORA-12702 even when
        // the mask is bad too.
        if (argc > 2) {
            Text nls;
            textArg(argv[2], nls);
            if (!numericCharacters(std::string_view(reinterpret_cast<const char*>(nls.s), nls.n), decimal, group)) {
                sqlite3_result_error(ctx, "ORA-12702: invalid NLS parameter string used in SQL function", -1);
                return;
            }
        }
        Text maskText;
        textArg(argv[1], maskText);
        // Upper-cased so that "fm999d99" reads the same as "FM999D99".
        std::string mask = upper(std::string_view(reinterpret_cast<const char*>(maskText.s), maskText.n));
        Model m;
        if (!readModel(mask, m))
            throw NumberError(kInvalidModel);
        // the mask's own characters where D and G are not used
        if (mask.find('D') == std::string::npos)
            decimal = '.';
        // Mask "9,999.99" with NLS ",." reads "1,234.50" as 1234.5.
        if (mask.find('G') == std::string::npos)
            group = ',';
        const auto d = readByModel(in, m, decimal, group);
        if (!d)
            throw NumberError(kInvalidNumber);
        resultNumber(ctx, *d, exact);
    } catch (const NumberError& e) {
        // Each NumberError thrown above becomes the SQL error carrying its ORA text.
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

} // namespace

void registerNumberConversion(sqlite3* db)
{
    const int pure = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    // Each name is registered separately for one, two and three arguments. Any other count is
    // unknown to SQLite.
    for (int args : {1, 2, 3}) {
        sqlite3_create_function_v2(db, "TO_NUMBER", args, pure, nullptr, fnToNumber<false>, nullptr, nullptr, nullptr);
        // The only difference from TO_NUMBER is exact = true, which resultNumber receives.
        sqlite3_create_function_v2(db, "ORA_TO_NUMBER_X", args, pure, nullptr, fnToNumber<true>, nullptr, nullptr,
                                   nullptr);
    }
}

} // namespace db::detail
