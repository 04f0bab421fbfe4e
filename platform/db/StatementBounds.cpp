// Bounds on what SQLite's preparation of a statement costs beyond its length. Preparation cannot
// be interrupted (the statement's time limit is looked at only while it runs), and two shapes make
// it cost far more than the text's size:
// - constants that SQLite codes once for the whole statement: the value of each CASE branch and
//   the operands of each comparison. Each is looked up among every constant the statement has coded
//   so far, so their preparation is quadratic in their number across the whole statement (its
//   CASEs, subqueries and conditions share one list);
// - WITH queries: each place that names one is prepared as a copy of its text, so a chain of
//   queries that each name the one before twice doubles at every link.
// Both are counted on the statement's tokens, once, before it is translated.
#include "platform/db/Dialect.h"
#include "platform/db/DialectPieces_p.h"
#include "platform/db/SqlLexer.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

namespace db::detail {

namespace {

// The upper-case name of an identifier token, without the quotes of a quoted one.
std::string nameOf(const TokenText& t, size_t k)
{
    std::string_view s = t.text(k);
    if (t.kind(k) == Tok::QuotedIdent && s.size() >= 2)
        s = s.substr(1, s.size() - 2);
    return asciiUpper(s);
}

// The constants a token may make SQLite code once for the statement: one for the value of a CASE
// branch, two for the operands of a comparison.
size_t constantsAt(const TokenText& t, size_t k)
{
    if (t.kind(k) == Tok::Ident)
        return t.isWord(k, "WHEN") ? 1 : t.isWord(k, "BETWEEN") || t.isWord(k, "IN") ? 2 : 0;
    if (t.kind(k) != Tok::Op)
        return 0;
    static constexpr std::string_view comparisons[] = {"=", "==", "<>", "!=", "<", ">", "<=", ">="};
    const std::string_view op = t.text(k);
    return std::find(std::begin(comparisons), std::end(comparisons), op) != std::end(comparisons) ? 2 : 0;
}

bool isName(const TokenText& t, size_t k)
{
    return t.kind(k) == Tok::Ident || t.kind(k) == Tok::QuotedIdent;
}

// The definitions of a WITH clause whose keyword is at k: for each, the '(' that opens its query
// mapped to its name. A clause that is not well formed is left to the translation to refuse.
void readWithClause(const TokenText& t, size_t k, size_t end, std::unordered_map<size_t, std::string>& bodies)
{
    size_t j = t.nextSig(k + 1, end);
    if (j < end && t.isWord(j, "RECURSIVE"))
        j = t.nextSig(j + 1, end);
    while (j < end && isName(t, j)) {
        std::string name = nameOf(t, j);
        j = t.nextSig(j + 1, end);
        if (j < end && t.isOp(j, "(")) {  // its column names
            if (t.closing(j) == TokenText::npos)
                return;
            j = t.nextSig(t.closing(j) + 1, end);
        }
        if (j >= end || !t.isWord(j, "AS"))
            return;
        j = t.nextSig(j + 1, end);
        if (j < end && t.isWord(j, "NOT"))
            j = t.nextSig(j + 1, end);
        if (j < end && t.isWord(j, "MATERIALIZED"))
            j = t.nextSig(j + 1, end);
        if (j >= end || !t.isOp(j, "(") || t.closing(j) == TokenText::npos)
            return;
        const size_t close = t.closing(j);
        bodies.emplace(j, std::move(name));
        j = t.nextSig(close + 1, end);
        if (j >= end || !t.isOp(j, ","))
            return;
        j = t.nextSig(j + 1, end);
    }
}

// The tokens with their count.
struct Scan : TokenText {
    using TokenText::TokenText;
    size_t size() const { return t_.size(); }
};

} // namespace

void checkPreparationBounds(std::string_view sql)
{
    const Scan t(sql);
    const size_t end = t.size();
    size_t branches = 0;   // WHEN
    size_t constants = 0;  // WHEN and comparisons (constantsAt)
    size_t copies = 0;  // the tokens of the WITH queries that preparation copies where they are named
    struct Body {
        std::string name;
        size_t close;
        size_t size;
    };
    std::vector<Body> open;                          // WITH queries being read, the innermost last
    std::unordered_map<size_t, std::string> bodies;  // the '(' of a WITH query's text -> its name
    std::unordered_map<std::string, size_t> sizes;   // a WITH query read -> its tokens with its copies
    const auto grow = [](size_t& n, size_t by) { n = std::min(n + by, kCopiedTokens + 1); };
    // A token counts in the WITH query around it; a place that names a WITH query counts a copy
    // of it where it stands: in the statement (the copies that preparation makes) or in the query
    // around it.
    const auto count = [&](size_t by, bool named) {
        if (!open.empty())
            grow(open.back().size, by);
        else if (named)
            grow(copies, by);
    };
    for (size_t k = 0; k < end; ++k) {
        if (!t.isSig(k))
            continue;
        count(1, false);
        constants += constantsAt(t, k);
        if (t.kind(k) == Tok::Ident && t.isWord(k, "WHEN"))
            ++branches;
        else if (t.kind(k) == Tok::Ident && t.isWord(k, "WITH"))
            readWithClause(t, k, end, bodies);
        if (auto b = bodies.find(k); b != bodies.end()) {
            open.push_back({b->second, t.closing(k), 1});
            continue;
        }
        if (!open.empty() && k == open.back().close) {
            Body done = std::move(open.back());
            open.pop_back();
            if (!open.empty())
                grow(open.back().size, done.size);
            sizes[std::move(done.name)] = done.size;
            continue;
        }
        if (isName(t, k) && !sizes.empty()) {
            const size_t before = t.prevSig(k, 0);
            const size_t after = t.nextSig(k + 1, end);
            const bool qualified = (before != TokenText::npos && t.isOp(before, ".")) ||
                                   (after < end && (t.isOp(after, ".") || t.isOp(after, "(")));
            if (!qualified)
                if (auto s = sizes.find(nameOf(t, k)); s != sizes.end())
                    count(s->second, true);
        }
    }
    // a CASE past it alone is refused as Oracle refuses a CASE of too many arguments
    if (branches > kCodedConstants)
        refuse("ORA-00939: too many arguments for function: the CASE expressions of a statement hold at most " +
               std::to_string(kCodedConstants) + " branches (WHEN) together, this one " + std::to_string(branches));
    if (constants > kCodedConstants)
        refuse("ORA-04031: unable to allocate shared memory for the statement: its CASE branches and comparisons "
               "hold at most " + std::to_string(kCodedConstants) +
               " constants together (a WHEN counts one, a comparison, BETWEEN or IN two), this one " +
               std::to_string(constants));
    if (copies > kCopiedTokens)
        refuse("ORA-04031: unable to allocate shared memory for the statement: its WITH queries, copied at every "
               "place that names them, hold at most " +
               std::to_string(kCopiedTokens) + " tokens together");
}

} // namespace db::detail
