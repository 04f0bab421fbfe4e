/*
 * Finds the select items of a token range that are expressions with no alias, and records for each
 * the heading alias Oracle would give it. mark walks each query level using an explicit stack, and
 * queues the parenthesised subqueries that stand where a table or set operand goes. selectList
 * cuts a level's select list at top-level commas, skipping over parentheses and CASE…END. heading
 * drops items that are columns or already aliased, and stores headingAlias's text for the rest,
 * keyed by the token that ends the item.
 */
#include "platform/db/dialect/DialectHeadings_p.h"

#include "platform/db/dialect/DialectPieces_p.h"

namespace db::detail {

void Headings::mark(size_t b, size_t e)
{
    // Ranges still to scan, starting with the whole range; pushing them instead of recursing keeps
    // deep nesting off the call stack.
    std::vector<std::pair<size_t, size_t>> levels{{b, e}};
    while (!levels.empty()) {
        const auto [lb, le] = levels.back();
        levels.pop_back();
        bool inFrom = false;
        size_t prev = npos;
        for (size_t k = lb; k < le; ++k) {
            if (!tx_.isSig(k))
                continue;
            if (tx_.isOp(k, "(")) {
                const size_t m = tx_.closing(k);
                if (m == npos || m >= le)
                    break;  // the translation refuses it
                const size_t first = tx_.nextSig(k + 1, m);
                // A parenthesis is a subquery only at the start of the level, after FROM, JOIN, AS
                // or a set operator, or after a comma inside FROM; so IN (SELECT …) is not headed.
                const bool table = prev == npos || tx_.isWord(prev, "FROM") || tx_.isWord(prev, "JOIN") ||
                                   tx_.isWord(prev, "AS") || tx_.isWord(prev, "MATERIALIZED") ||
                                   tx_.isWord(prev, "UNION") || tx_.isWord(prev, "ALL") ||
                                   tx_.isWord(prev, "INTERSECT") || tx_.isWord(prev, "MINUS") ||
                                   tx_.isWord(prev, "EXCEPT") || (inFrom && tx_.isOp(prev, ","));
                if (table && (tx_.isWord(first, "SELECT") || tx_.isWord(first, "WITH")))
                    levels.emplace_back(k + 1, m);
                // Leaves prev at the closing parenthesis, so whatever follows sees a ')' before
                // it.
                prev = m;
                k = m;
                continue;
            }
            if (tx_.isWord(k, "SELECT")) {
                k = selectList(k, le);
                inFrom = tx_.isWord(k, "FROM");
                // k stays on the stop token, so a FROM has already set inFrom before the loop
                // steps past it.
                prev = k < le ? k : npos;
                continue;
            }
            if (tx_.isWord(k, "FROM"))
                inFrom = true;
            else if (tx_.isWord(k, "WHERE") || tx_.isWord(k, "GROUP") || tx_.isWord(k, "HAVING") || tx_.isWord(k, "ORDER") ||
                     tx_.isWord(k, "CONNECT") || tx_.isWord(k, "START"))
                inFrom = false;
            prev = k;
        }
    }
}

// The items of the select list after SELECT at k; returns the token that ends it.
size_t Headings::selectList(size_t k, size_t e)
{
    size_t itemB = tx_.nextSig(k + 1, e);
    if (tx_.isWord(itemB, "DISTINCT") || tx_.isWord(itemB, "UNIQUE") || tx_.isWord(itemB, "ALL"))
        itemB = tx_.nextSig(itemB + 1, e);
    // j runs up to e itself so that the last item is headed even when no keyword ends the list;
    // the end test comes first, so token e is never inspected.
    for (size_t j = itemB; j <= e; ++j) {
        const bool end = j == e;
        if (!end && tx_.isOp(j, "(")) {
            const size_t m = tx_.closing(j);
            if (m == npos || m >= e)
                return e;
            j = m;
            continue;
        }
        if (!end && tx_.isWord(j, "CASE")) {
            // An unmatched CASE, or one whose END lies beyond e, ends the list without heading the
            // remaining items.
            const size_t m = closingEnd_[j];
            if (m == npos || m >= e)
                return e;
            j = m;
            continue;
        }
        const bool stop = end || tx_.isOp(j, ";") || tx_.isOp(j, ")") || tx_.isWord(j, "FROM") || tx_.isWord(j, "INTO") ||
                          tx_.isWord(j, "UNION") || tx_.isWord(j, "INTERSECT") || tx_.isWord(j, "MINUS") ||
                          tx_.isWord(j, "EXCEPT") || tx_.isWord(j, "WHERE") ||
                          (tx_.isWord(j, "GROUP") && !tx_.isWord(tx_.prevSig(j, itemB), "WITHIN")) ||
                          tx_.isWord(j, "ORDER") || tx_.isWord(j, "HAVING") || tx_.isWord(j, "LIMIT");
        if (!stop && !tx_.isOp(j, ","))
            continue;
        // For SELECT a+1, b FROM, this heads [a+1] keyed by the comma and [b] keyed by FROM.
        heading(itemB, j);
        if (stop)
            return j;
        itemB = j + 1;
    }
    return e;
}

std::string headingAlias(const TokenText& tx, size_t b, size_t e)
{
    static constexpr size_t kMaxHeading = 128;
    std::string h;
    // The cap is checked only before each token, so h can pass 128 bytes by at most one token's
    // length.
    for (size_t j = b; j < e && h.size() < kMaxHeading; ++j) {
        if (!tx.isSig(j))
            continue;
        // Quoted names keep their quotes and case; other tokens are upper-cased with blanks
        // dropped, so sal * 2 gives SAL*2.
        if (tx.kind(j) == Tok::QuotedIdent) {
            h += tx.text(j);
            continue;
        }
        for (char c : asciiUpper(tx.text(j)))
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != '\v')
                h += c;
    }
    if (h.size() > kMaxHeading) {
        size_t cut = kMaxHeading;
        // Steps back over UTF-8 continuation bytes so the cut falls just before a lead byte.
        while (cut > 0 && (static_cast<unsigned char>(h[cut]) & 0xC0) == 0x80)
            --cut;  // whole characters only
        h.resize(cut);
    }
    std::string alias = " AS \"";
    // Doubles each double quote so that it stays literal inside the quoted alias.
    for (char c : h) {
        if (c == '"')
            alias += '"';
        alias += c;
    }
    return alias + "\"";
}

// The alias of the item [b, e), when it has none and is no column: its text as Oracle heads it.
void Headings::heading(size_t b, size_t e)
{
    const size_t first = tx_.nextSig(b, e), last = tx_.lastSig(b, e);
    if (first >= e || last == npos)
        return;
    // A column, a name chain or a star keeps its name; the pseudo-columns are expressions.
    bool column = true;
    size_t part = 0;
    // Even positions must be a name or a star and odd positions a dot, so t.col passes while f(x)
    // fails at its parenthesis.
    for (size_t j = first; j <= last && column; ++j) {
        if (!tx_.isSig(j))
            continue;
        if (part++ % 2 == 0)
            column = tx_.kind(j) == Tok::QuotedIdent || tx_.isOp(j, "*") ||
                     (tx_.kind(j) == Tok::Ident && !isKeyword(asciiUpper(tx_.text(j))) && !tx_.isWord(j, "CASE"));
        else
            column = tx_.isOp(j, ".");
    }
    // These single words pass the name test, but as pseudo-columns they get a heading.
    if (column && first == last && (tx_.isWord(first, "SYSDATE") || tx_.isWord(first, "USER") || tx_.isWord(first, "ROWNUM")))
        column = false;
    if (column)
        return;
    // An alias: a name after AS or after the end of an expression.
    if ((tx_.kind(last) == Tok::Ident && !isKeyword(asciiUpper(tx_.text(last))) && !tx_.isWord(last, "END") &&
         !tx_.isWord(last, "NULL")) ||
        tx_.kind(last) == Tok::QuotedIdent) {
        // A final name preceded by AS, END, ')', a literal, a parameter or a non-keyword name is
        // an alias the user gave, as in sal*2 total.
        const size_t p = tx_.prevSig(last, first);
        if (p != npos && !tx_.isOp(p, ".") &&
            (tx_.isWord(p, "AS") || tx_.isWord(p, "END") || tx_.isOp(p, ")") || tx_.kind(p) == Tok::QuotedIdent ||
             tx_.kind(p) == Tok::Number ||
             tx_.kind(p) == Tok::String || tx_.kind(p) == Tok::Param ||
             (tx_.kind(p) == Tok::Ident && !isKeyword(asciiUpper(tx_.text(p))))))
            return;
    }
    // The trailing space keeps the alias apart from the token after it.
    aliases_[e] = headingAlias(tx_, first, last + 1) + " ";
}

} // namespace db::detail
