/*
 * Turns a statement or a routine body into a Program. Each text is held to the preparation bounds,
 * has its outer-join marks and then its clauses rewritten, and is measured again when the clauses
 * changed it. The translated program is then checked for call sites. anonymousPlaces then swaps
 * numbered parameters for anonymous ones on steps with many places. The two name checks let the
 * translator refuse the engine's own ORA_ helpers and SQLite-only functions.
 */
#include "platform/db/dialect/Dialect.h"

#include "platform/db/dialect/DialectClauses_p.h"
#include "platform/db/dialect/DialectStatements_p.h"
#include "platform/db/dialect/SqlLexer.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace db::detail {

bool isInternalFunction(std::string_view name)
{
    // Needs more than the prefix, so a bare "ORA_" is not internal; the prefix is compared without
    // regard to case.
    return name.size() > 4 && equalsNoCase(name.substr(0, 4), "ORA_");
}

bool isSqliteOnlyFunction(std::string_view name)
{
    static constexpr std::array<std::string_view, 93> names = {
        // core
        "CHANGES", "CHAR", "CONCAT_WS", "FORMAT", "GLOB", "HEX", "IFNULL", "IIF", "LAST_INSERT_ROWID", "LIKE",
        "LIKELIHOOD", "LIKELY", "OCTET_LENGTH", "PRINTF", "QUOTE", "RANDOM", "RANDOMBLOB",
        "SQLITE_COMPILEOPTION_GET", "SQLITE_COMPILEOPTION_USED", "SQLITE_OFFSET", "SQLITE_SOURCE_ID",
        "SQLITE_VERSION", "SUBSTRING", "TOTAL_CHANGES", "TYPEOF", "UNHEX", "UNICODE", "UNLIKELY", "ZEROBLOB",
        "SUBTYPE", "SQLITE_LOG", "MATCH", "BM25", "FTS3_TOKENIZER", "FTS5", "FTS5_SOURCE_ID", "HIGHLIGHT", "MATCHINFO",
        "OFFSETS", "OPTIMIZE", "SNIPPET", "RTREECHECK", "RTREEDEPTH", "RTREENODE",
        // dates (CURRENT_DATE and CURRENT_TIMESTAMP are Oracle's)
        "CURRENT_TIME", "DATE", "TIME", "DATETIME", "JULIANDAY", "UNIXEPOCH", "STRFTIME", "TIMEDIFF",
        // aggregates
        "GROUP_CONCAT", "STRING_AGG", "TOTAL",
        // mathematics
        "ACOSH", "ASINH", "ATANH", "CEILING", "DEGREES", "LOG2", "LOG10", "PI", "POW", "RADIANS",
        // JSON (JSON_ARRAY and JSON_OBJECT are Oracle's too)
        "JSON", "JSONB", "JSON_ARRAY_LENGTH", "JSON_ERROR_POSITION", "JSON_EXTRACT", "JSONB_EXTRACT", "JSON_INSERT",
        "JSONB_INSERT", "JSON_PATCH", "JSONB_PATCH", "JSON_REMOVE", "JSONB_REMOVE", "JSON_REPLACE", "JSONB_REPLACE",
        "JSON_SET", "JSONB_SET", "JSON_TYPE", "JSON_VALID", "JSON_QUOTE", "JSON_GROUP_ARRAY", "JSONB_GROUP_ARRAY",
        "JSON_GROUP_OBJECT", "JSONB_GROUP_OBJECT", "JSON_EACH", "JSON_TREE", "JSON_PRETTY", "JSONB_ARRAY",
        "JSONB_OBJECT",
    };
    // A linear scan, each name compared without regard to case, so "ifnull" and "IfNull" both
    // match.
    return std::any_of(names.begin(), names.end(), [name](std::string_view n) { return equalsNoCase(n, name); });
}

std::string tempTableName(std::string_view owner, std::string_view name)
{
    // Owner and name go inside one pair of quotes as a single identifier: owner SCOTT and name T
    // give "SCOTT.T", not a schema-qualified name.
    std::string q = "\"";
    q.append(owner).append(".").append(name);
    return q + "\"";
}

void anonymousPlaces(Step& step)
{
    const std::string& sql = step.sql;
    // Every place holds a '?' byte, so this count bounds the places from above; a step with no
    // more than kNumberedPlaces of them cannot need rewriting.
    if (size_t(std::count(sql.begin(), sql.end(), '?')) <= kNumberedPlaces)
        return;
    const std::vector<Token> tokens = tokenize(sql);
    std::string out;
    out.reserve(sql.size());
    std::vector<int> places;
    size_t copied = 0;
    for (size_t k = 0; k < tokens.size(); ++k) {
        const Token& t = tokens[k];
        // Only operator tokens count, so a '?' inside a string literal is left alone.
        if (t.kind != Tok::Op || sql[t.pos] != '?')
            continue;
        int bind = -1;  // a ? of the text itself
        size_t end = t.pos + 1;
        // ?N only where the number token starts right after the '?'. For "?12" the bind is 11, end
        // moves past both digits, and k skips the number token.
        if (k + 1 < tokens.size() && tokens[k + 1].kind == Tok::Number && tokens[k + 1].pos == end) {
            const char* b = sql.data() + end;
            const char* e = b + tokens[k + 1].len;
            int n = 0;
            const auto r = std::from_chars(b, e, n);
            if (r.ec != std::errc() || r.ptr != e || n < 1)
                return;  // not a form the translation writes: the text stays as it is
            bind = n - 1;
            end += tokens[k + 1].len;
            ++k;
        }
        // Copies up to and including the '?' and drops the digits that followed it.
        out.append(sql, copied, t.pos + 1 - copied);
        copied = end;
        places.push_back(bind);
    }
    // The real count of places decides; the byte count above may include '?' in literals.
    if (places.size() <= kNumberedPlaces)
        return;
    out.append(sql, copied, std::string::npos);
    step.sql = std::move(out);
    step.places = std::move(places);
}

Program translate(std::string_view sql, Catalogue& catalogue, bool exactResults)
{
    StatementCost copied = checkPreparationBounds(sql, &catalogue);
    bool rewritten = false;
    const std::string text = rewriteClauses(rewriteOuterJoins(sql), &catalogue, rewritten);
    // the text the clauses expand to is held to the bounds as the statement's own text
    if (rewritten)
        copied = checkPreparationBounds(text, &catalogue);
    // Bounds use the expanded text's cost when the clauses rewrote it, else the original's.
    Program p = translateStatement(text, catalogue, rewritten, exactResults);
    p.exactResults = exactResults;
    // Recorded so that a later translation of the same text for numeric binds keeps the exact
    // form.
    checkCallSites(p, copied);
    return p;
}

Program translateBody(std::string_view body, Catalogue& catalogue)
{
    StatementCost copied = checkPreparationBounds(body, &catalogue);
    bool rewritten = false;
    const std::string text = rewriteClauses(rewriteOuterJoins(body), &catalogue, rewritten);
    // the text the clauses expand to is held to the bounds as the statement's own text
    if (rewritten)
        copied = checkPreparationBounds(text, &catalogue);
    // A body is translated without exactResults, and its Program keeps the default false.
    Program p = translateStatements(text, catalogue, rewritten);
    checkCallSites(p, copied);
    return p;
}

} // namespace db::detail
