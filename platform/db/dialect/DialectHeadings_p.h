#pragma once
// Result columns headed as the user wrote them. In: a statement's tokens (the lexer's TokenText)
// and the END of each CASE. Out: per select item that is neither aliased nor a column, the alias
// that Oracle gives it (its text in upper case, without blanks, at most 128 bytes), keyed by the
// token after the item; the expression stage (DialectExpressions.cpp) writes each one in as it
// passes that token, so that the heading is the user's text, not the translation's.

#include "platform/db/dialect/SqlLexer.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace db::detail {

// The alias Oracle heads the expression [b, e) with: ` AS "TEXT"`, its significant tokens in upper
// case (quoted names as written) without blanks, cut to 128 bytes of whole characters.
std::string headingAlias(const TokenText& tx, size_t b, size_t e);

class Headings {
public:
    static constexpr size_t npos = TokenText::npos;

    Headings(const TokenText& tokens, const std::vector<size_t>& closingEnd)
        : tx_(tokens), closingEnd_(closingEnd)
    {
    }

    // The headings of the select lists of [b, e): the query's own, its set operators' and those
    // of the subqueries of its FROM clauses and WITH; found in one pass over each level, without
    // recursion.
    void mark(size_t b, size_t e);
    bool empty() const { return aliases_.empty(); }
    // The alias (" AS \"...\" ") that ends a select item before token k, handed out once; false
    // when none does.
    bool take(size_t k, std::string& alias)
    {
        const auto it = aliases_.find(k);
        if (it == aliases_.end())
            return false;
        alias = std::move(it->second);
        aliases_.erase(it);
        return true;
    }

private:
    size_t selectList(size_t k, size_t e);
    void heading(size_t b, size_t e);

    const TokenText& tx_;
    const std::vector<size_t>& closingEnd_;  // per CASE token: its END, or npos
    std::unordered_map<size_t, std::string> aliases_;  // token after a select item -> its alias
};

} // namespace db::detail
