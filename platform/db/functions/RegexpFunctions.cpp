// REGEXP_LIKE, REGEXP_COUNT, REGEXP_INSTR, REGEXP_SUBSTR and REGEXP_REPLACE on Qt's regular
// expressions (PCRE2), with Oracle's match parameters: i and c (case, the last one given counts),
// n (. matches a newline), m (^ and $ at each line), x (blanks in the pattern ignored).
//
// Bounds: a pattern holds at most 512 bytes, as Oracle's (ORA-12733), and is compiled once per
// statement while it stays the same (SQLite keeps it as the pattern argument's auxiliary data).
// One match gives up past PCRE2's step limit, which ends the call with an error instead of a
// wrong answer; between matches the call looks at the statement's time limit. The text is
// matched as UTF-16 in a buffer on SQLite's heap, inside the engine's memory limit, and so is
// what the functions build. Positions are in characters.
#include "platform/db/numbers/Decimal.h"
#include "platform/db/functions/FunctionFamilies_p.h"
#include "platform/db/functions/FunctionSupport_p.h"
#include "platform/db/limits/SqliteAllocator.h"

#include <QRegularExpression>
#include <QString>

#include <atomic>
#include <memory>
#include <new>
#include <string>

namespace db::detail {

namespace {

constexpr size_t kPatternBytes = 512;

std::atomic<long long> compilations{0};

struct Failure {
    const char* text;  // nullptr: out of memory
};

// ---- the text as UTF-16, with a cursor from UTF-16 offsets back to bytes and characters

// The UTF-16 units of the character at s[i] of length len: a stray byte or a code point that
// is none reads as U+FFFD.
char32_t charAt(const unsigned char* s, size_t i, size_t len)
{
    const char32_t c = codePoint(s, i, len);
    if ((len == 1 && c >= 0x80) || (c >= 0xD800 && c < 0xE000) || c > 0x10FFFF)
        return 0xFFFD;
    return c;
}

struct Subject {
    std::unique_ptr<char16_t, SqliteFree> units;
    size_t size = 0;  // in units
    Text text;

    // False when the heap limit refuses the buffer.
    bool decode(const Text& t)
    {
        text = t;
        units.reset(static_cast<char16_t*>(sqlite3_malloc64(2 * (t.n + 1))));
        if (!units)
            return false;
        char16_t* o = units.get();
        for (size_t i = 0; i < t.n;) {
            const size_t len = charLength(t.s, i, t.n);
            const char32_t c = charAt(t.s, i, len);
            if (c >= 0x10000) {
                *o++ = char16_t(0xD800 + ((c - 0x10000) >> 10));
                *o++ = char16_t(0xDC00 + ((c - 0x10000) & 0x3FF));
            } else {
                *o++ = char16_t(c);
            }
            i += len;
        }
        size = size_t(o - units.get());
        return true;
    }
    QStringView view() const { return QStringView(units.get(), qsizetype(size)); }
};

// Walks the text forward: a UTF-16 offset's byte offset and character number.
struct Cursor {
    const Text* t;
    size_t unit = 0, byte = 0, chars = 0;

    void to(size_t target)
    {
        while (unit < target && byte < t->n) {
            const size_t len = charLength(t->s, byte, t->n);
            unit += charAt(t->s, byte, len) >= 0x10000 ? 2 : 1;
            byte += len;
            ++chars;
        }
    }
    // Past `count` more characters.
    void skipChars(size_t count)
    {
        for (; count > 0 && byte < t->n; --count) {
            const size_t len = charLength(t->s, byte, t->n);
            unit += charAt(t->s, byte, len) >= 0x10000 ? 2 : 1;
            byte += len;
            ++chars;
        }
    }
};

// ---- the pattern, compiled once while it and the match parameter stay the same

struct Compiled {
    std::string pattern, parameter;
    QRegularExpression re;
};

// Oracle's words for what PCRE2 finds wrong in a pattern.
const char* patternError(const QString& pcre)
{
    const std::string m = pcre.toStdString();
    auto has = [&m](const char* words) { return m.find(words) != std::string::npos; };
    if (has("parenthesis"))
        return "ORA-12725: unmatched parentheses in regular expression";
    if (has("terminating ]") || has("character class"))
        return has("range out of order") ? "ORA-12728: invalid range in regular expression"
               : has("POSIX")            ? "ORA-12729: invalid character class in regular expression"
                                         : "ORA-12726: unmatched bracket in regular expression";
    if (has("POSIX"))
        return "ORA-12729: invalid character class in regular expression";
    if (has("non-existent subpattern") || has("reference"))
        return "ORA-12727: invalid back reference in regular expression";
    if (has("quantifier") || has("{}"))
        return "ORA-12732: invalid interval value in regular expression";
    return "ORA-12733: regular expression is invalid";
}

// The compiled pattern (argument at) with the match parameter, kept as the argument's auxiliary
// data; nullptr with the failure set.
const QRegularExpression* compiled(sqlite3_context* ctx, int at, const Text& pattern, const Text& parameter,
                                   Failure& failure)
{
    const std::string p(reinterpret_cast<const char*>(pattern.s), pattern.n);
    const std::string param(reinterpret_cast<const char*>(parameter.s), parameter.n);
    if (auto* kept = static_cast<Compiled*>(sqlite3_get_auxdata(ctx, at)))
        if (kept->pattern == p && kept->parameter == param)
            return &kept->re;
    if (p.size() > kPatternBytes) {
        failure = {"ORA-12733: regular expression too long"};
        return nullptr;
    }
    // classes and \w, \d of every script, as Oracle's in a Unicode database
    QRegularExpression::PatternOptions options = QRegularExpression::UseUnicodePropertiesOption;
    bool insensitive = false;
    for (const char c : param) {
        switch (c) {
        case 'i': insensitive = true; break;
        case 'c': insensitive = false; break;
        case 'n': options |= QRegularExpression::DotMatchesEverythingOption; break;
        case 'm': options |= QRegularExpression::MultilineOption; break;
        case 'x': options |= QRegularExpression::ExtendedPatternSyntaxOption; break;
        default:
            failure = {"ORA-01760: illegal argument for function"};
            return nullptr;
        }
    }
    if (insensitive)
        options |= QRegularExpression::CaseInsensitiveOption;
    auto c = std::make_unique<Compiled>();
    c->pattern = p;
    c->parameter = param;
    c->re = QRegularExpression(QString::fromUtf8(p.data(), qsizetype(p.size())), options);
    if (!c->re.isValid()) {
        failure = {patternError(c->re.errorString())};
        return nullptr;
    }
    c->re.optimize();
    ++compilations;
    Compiled* raw = c.release();
    sqlite3_set_auxdata(ctx, at, raw, [](void* v) { delete static_cast<Compiled*>(v); });
    // SQLite may drop it at once (the argument is no constant): ask for it again
    if (auto* kept = static_cast<Compiled*>(sqlite3_get_auxdata(ctx, at)))
        return &kept->re;
    failure = {nullptr};
    return nullptr;
}

// ---- the arguments

// A count or position argument (1 when absent); false for NULL.
bool countOf(sqlite3_value* v, double& out)
{
    if (!v) {
        out = 1;
        return true;
    }
    return wholeNumberArg(v, out);
}

void outOfRange(sqlite3_context* ctx, double v)
{
    const std::string msg = "ORA-01428: argument '" + Decimal::fromDouble(v).text() + "' is out of range";
    sqlite3_result_error(ctx, msg.c_str(), -1);
}

// What every function reads: the text, the pattern and the match parameter, and the place to
// start at (position, from 1, in characters).
struct Call {
    sqlite3_context* ctx;
    Subject subject;
    Cursor start{nullptr};
    const QRegularExpression* re = nullptr;
    Deadline deadline;
    bool pastEnd = false;  // the position is beyond the text

    explicit Call(sqlite3_context* c) : ctx(c), deadline(c) {}

    // False with the result set (NULL or the error). textStore keeps a number's text.
    bool read(sqlite3_value** argv, int patternAt, sqlite3_value* position, sqlite3_value* parameter,
              std::string& textStore)
    {
        Text text, pattern, param;
        if (!oracleText(argv[0], text, textStore) || !textArg(argv[patternAt], pattern) || pattern.n == 0) {
            sqlite3_result_null(ctx);
            return false;
        }
        double pos = 1;
        if (!countOf(position, pos)) {
            sqlite3_result_null(ctx);
            return false;
        }
        if (pos < 1) {
            outOfRange(ctx, pos);
            return false;
        }
        if (parameter)
            textArg(parameter, param);
        Failure f{nullptr};
        re = compiled(ctx, patternAt, pattern, param, f);
        if (!re) {
            if (f.text)
                sqlite3_result_error(ctx, f.text, -1);
            else
                sqlite3_result_error_nomem(ctx);
            return false;
        }
        if (!subject.decode(text)) {
            sqlite3_result_error_nomem(ctx);
            return false;
        }
        start.t = &subject.text;
        start.skipChars(size_t(std::min(pos - 1, double(text.n))));
        pastEnd = start.byte >= text.n && pos > 1;
        return true;
    }

    // The next match at or after unit `from` (after an empty match at `from`, one that is not
    // empty there); no match at the end. False with the error set.
    bool next(size_t from, bool afterEmpty, QRegularExpressionMatch& m)
    {
        if (deadline.passed(size_t(1) << 16)) {  // at every match: one may take PCRE2's step limit
            cancelled(ctx);
            return false;
        }
        const auto options = QRegularExpression::DontCheckSubjectStringMatchOption;
        m = re->match(subject.view(), qsizetype(from), QRegularExpression::NormalMatch, options);
        if (m.isValid() && afterEmpty && m.hasMatch() && m.capturedStart() == qsizetype(from) &&
            m.capturedLength() == 0) {
            if (from >= subject.size) {
                m = QRegularExpressionMatch();  // no match, and valid
                return true;
            }
            const size_t step = QChar::isHighSurrogate(subject.units.get()[from]) ? 2 : 1;
            m = re->match(subject.view(), qsizetype(from + step), QRegularExpression::NormalMatch, options);
        }
        if (!m.isValid()) {
            // PCRE2 gave up: past its step limit or its stack
            sqlite3_result_error(ctx, "ORA-12733: regular expression too long: its match takes too many steps", -1);
            return false;
        }
        return true;
    }

    // Finds the occurrence-th match from the start; false with the error set. found false when
    // there is none.
    bool occurrence(long long n, QRegularExpressionMatch& m, bool& found)
    {
        found = false;
        if (pastEnd)
            return true;
        size_t from = start.unit;
        bool afterEmpty = false;
        for (long long k = 0; k < n; ++k) {
            if (!next(from, afterEmpty, m))
                return false;
            if (!m.hasMatch())
                return true;
            afterEmpty = m.capturedLength() == 0;
            from = size_t(m.capturedEnd());
        }
        found = true;
        return true;
    }
};

// The character position (from 1) of a UTF-16 offset, walking a copy of the cursor.
long long positionOf(Cursor c, qsizetype unit)
{
    c.to(size_t(unit));
    return (long long)c.chars + 1;
}

// ---- the functions

// REGEXP_LIKE(text, pattern[, parameter]): 1 when the pattern matches somewhere in the text.
void fnLike(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    try {
        Call call(ctx);
        std::string store;
        if (!call.read(argv, 1, nullptr, argc > 2 ? argv[2] : nullptr, store))
            return;
        QRegularExpressionMatch m;
        bool found = false;
        if (call.occurrence(1, m, found))
            sqlite3_result_int(ctx, found);
    } catch (const NumberError& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

// REGEXP_COUNT(text, pattern[, position[, parameter]]): the matches from position on.
void fnCount(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    try {
        Call call(ctx);
        std::string store;
        if (!call.read(argv, 1, argc > 2 ? argv[2] : nullptr, argc > 3 ? argv[3] : nullptr, store))
            return;
        long long count = 0;
        if (!call.pastEnd) {
            size_t from = call.start.unit;
            bool afterEmpty = false;
            for (QRegularExpressionMatch m;;) {
                if (!call.next(from, afterEmpty, m))
                    return;
                if (!m.hasMatch())
                    break;
                ++count;
                afterEmpty = m.capturedLength() == 0;
                from = size_t(m.capturedEnd());
            }
        }
        sqlite3_result_int64(ctx, count);
    } catch (const NumberError& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

// The occurrence and subexpression arguments: occurrence >= 1, subexpression 0 to 9.
bool occurrenceArgs(sqlite3_context* ctx, sqlite3_value* occ, sqlite3_value* sub, double& o, double& s)
{
    s = 0;
    if (!countOf(occ, o) || (sub && !wholeNumberArg(sub, s))) {
        sqlite3_result_null(ctx);
        return false;
    }
    if (o < 1) {
        outOfRange(ctx, o);
        return false;
    }
    if (s < 0 || s > 9) {
        outOfRange(ctx, s);
        return false;
    }
    return true;
}

// REGEXP_INSTR(text, pattern[, position[, occurrence[, return[, parameter[, subexpression]]]]]):
// where the occurrence-th match (or its subexpression) starts, or the character after it for a
// return of 1 and more; 0 for none.
void fnInstr(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    try {
        double o = 1, s = 0, ret = 0;
        if (!occurrenceArgs(ctx, argc > 3 ? argv[3] : nullptr, argc > 6 ? argv[6] : nullptr, o, s))
            return;
        if (argc > 4 && !wholeNumberArg(argv[4], ret)) {
            sqlite3_result_null(ctx);
            return;
        }
        if (ret < 0) {
            outOfRange(ctx, ret);
            return;
        }
        Call call(ctx);
        std::string store;
        if (!call.read(argv, 1, argc > 2 ? argv[2] : nullptr, argc > 5 ? argv[5] : nullptr, store))
            return;
        QRegularExpressionMatch m;
        bool found = false;
        if (!call.occurrence((long long)std::min(o, 1e15), m, found))
            return;
        const int group = int(s);
        if (!found || group > m.lastCapturedIndex() || m.capturedStart(group) < 0) {
            sqlite3_result_int(ctx, 0);
            return;
        }
        const Cursor c{&call.subject.text};
        sqlite3_result_int64(ctx, positionOf(c, ret > 0 ? m.capturedEnd(group) : m.capturedStart(group)));
    } catch (const NumberError& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

// REGEXP_SUBSTR(text, pattern[, position[, occurrence[, parameter[, subexpression]]]]): the
// occurrence-th match (or its subexpression); NULL for none.
void fnSubstr(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    try {
        double o = 1, s = 0;
        if (!occurrenceArgs(ctx, argc > 3 ? argv[3] : nullptr, argc > 5 ? argv[5] : nullptr, o, s))
            return;
        Call call(ctx);
        std::string store;
        if (!call.read(argv, 1, argc > 2 ? argv[2] : nullptr, argc > 4 ? argv[4] : nullptr, store))
            return;
        QRegularExpressionMatch m;
        bool found = false;
        if (!call.occurrence((long long)std::min(o, 1e15), m, found))
            return;
        const int group = int(s);
        if (!found || group > m.lastCapturedIndex() || m.capturedLength(group) <= 0) {
            sqlite3_result_null(ctx);
            return;
        }
        Cursor b{&call.subject.text};
        b.to(size_t(m.capturedStart(group)));
        Cursor e = b;
        e.to(size_t(m.capturedEnd(group)));
        sqlite3_result_text64(ctx, reinterpret_cast<const char*>(call.subject.text.s) + b.byte, e.byte - b.byte,
                              SQLITE_TRANSIENT, SQLITE_UTF8);
    } catch (const NumberError& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

using Built = std::basic_string<char, std::char_traits<char>, SqliteAllocator<char>>;

// The replacement for one match: \1 to \9 its subexpressions, \\ a backslash.
void appendReplacement(Built& out, const Text& with, const QRegularExpressionMatch& m, const Text& text,
                       const Cursor& matchStart)
{
    for (size_t i = 0; i < with.n; ++i) {
        const char c = char(with.s[i]);
        if (c == '\\' && i + 1 < with.n) {
            const char d = char(with.s[i + 1]);
            if (d >= '1' && d <= '9') {
                const int g = d - '0';
                if (g <= m.lastCapturedIndex() && m.capturedStart(g) >= 0) {
                    Cursor b = matchStart;
                    b.to(size_t(m.capturedStart(g)));
                    Cursor e = b;
                    e.to(size_t(m.capturedEnd(g)));
                    out.append(reinterpret_cast<const char*>(text.s) + b.byte, e.byte - b.byte);
                }
                ++i;
                continue;
            }
            if (d == '\\') {
                out += '\\';
                ++i;
                continue;
            }
        }
        out += c;
    }
}

// REGEXP_REPLACE(text, pattern[, replacement[, position[, occurrence[, parameter]]]]): the
// occurrence-th match from position replaced (0: every one); without a pattern the text as it
// is, without a replacement the matches removed.
void fnReplace(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    try {
        if (sqlite3_value_type(argv[1]) == SQLITE_NULL || sqlite3_value_bytes(argv[1]) == 0) {
            sqlite3_result_value(ctx, argv[0]);
            return;
        }
        double o = 0;
        if (argc > 4 && !wholeNumberArg(argv[4], o)) {
            sqlite3_result_null(ctx);
            return;
        }
        if (o < 0) {
            outOfRange(ctx, o);
            return;
        }
        Call call(ctx);
        std::string store, withStore;
        if (!call.read(argv, 1, argc > 3 ? argv[3] : nullptr, argc > 5 ? argv[5] : nullptr, store))
            return;
        Text with;
        if (argc > 2)
            oracleText(argv[2], with, withStore);
        const Text& text = call.subject.text;
        const size_t limit = size_t(sqlite3_limit(sqlite3_context_db_handle(ctx), SQLITE_LIMIT_LENGTH, -1));
        Built out;
        Cursor at{&text};  // the end of what is copied
        size_t from = call.start.unit;
        bool afterEmpty = false;
        long long k = 0;
        const long long wanted = (long long)std::min(o, 1e15);
        for (QRegularExpressionMatch m; !call.pastEnd;) {
            if (!call.next(from, afterEmpty, m))
                return;
            if (!m.hasMatch())
                break;
            ++k;
            afterEmpty = m.capturedLength() == 0;
            from = size_t(m.capturedEnd());
            if (wanted != 0 && k < wanted)
                continue;
            Cursor b = at;
            b.to(size_t(m.capturedStart()));
            out.append(reinterpret_cast<const char*>(text.s) + at.byte, b.byte - at.byte);
            appendReplacement(out, with, m, text, b);
            at = b;
            at.to(size_t(m.capturedEnd()));
            if (out.size() >= limit) {
                resultTooLong(ctx);
                return;
            }
            if (wanted != 0)
                break;
        }
        out.append(reinterpret_cast<const char*>(text.s) + at.byte, text.n - at.byte);
        if (out.empty()) {
            sqlite3_result_null(ctx);  // '' is NULL
            return;
        }
        if (out.size() >= limit) {
            resultTooLong(ctx);
            return;
        }
        sqlite3_result_text64(ctx, out.data(), out.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    } catch (const NumberError& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    } catch (const std::bad_alloc&) {
        sqlite3_result_error_nomem(ctx);
    }
}

} // namespace

long long regexpCompilations() { return compilations.load(); }

void registerRegexpFunctions(sqlite3* db, FunctionHost* h)
{
    const int pure = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    struct Def {
        const char* name;
        int from, to;  // argument counts
        void (*fn)(sqlite3_context*, int, sqlite3_value**);
    };
    const Def defs[] = {
        {"REGEXP_LIKE", 2, 3, fnLike},     {"REGEXP_COUNT", 2, 4, fnCount},     {"REGEXP_INSTR", 2, 7, fnInstr},
        {"REGEXP_SUBSTR", 2, 6, fnSubstr}, {"REGEXP_REPLACE", 2, 6, fnReplace},
    };
    for (const Def& d : defs)
        for (int args = d.from; args <= d.to; ++args)
            sqlite3_create_function_v2(db, d.name, args, pure, h, d.fn, nullptr, nullptr, nullptr);
}

} // namespace db::detail
