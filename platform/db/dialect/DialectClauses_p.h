#pragma once
// Oracle clauses that SQLite has no syntax for, rewritten on the lexer's tokens into forms the
// translator (DialectStatements_p.h) then reads as any other text:
//   DialectAggregateForms.cpp  LISTAGG ... WITHIN GROUP, the KEEP (DENSE_RANK FIRST|LAST ...)
//                              aggregates and EXTRACT (field FROM value): calls of ClauseFunctions.cpp
//   DialectRowLimit.cpp        OFFSET n ROWS, FETCH FIRST|NEXT n [PERCENT] ROWS ONLY|WITH TIES: LIMIT
//   DialectHierarchy.cpp       START WITH, CONNECT BY and their pseudo-columns: a recursive WITH query
// Each stage takes a statement's text and gives it back unchanged when it holds none of its forms.
// The rewritten text calls the engine's own functions (ORA_...): rewriteClauses refuses such a call
// in the statement's own text first, so that the translator may let the rewritten text's pass.

#include "platform/db/dialect/Dialect.h"
#include "platform/db/dialect/SqlLexer.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace db::detail {

// The three stages in order; `rewritten` tells whether any form was found.
std::string rewriteClauses(std::string_view sql, Catalogue* catalogue, bool& rewritten);

std::string rewriteAggregateForms(std::string_view sql);
std::string rewriteRowLimits(std::string_view sql);
std::string rewriteHierarchies(std::string_view sql, Catalogue* catalogue);

// The rewriting stages' output grows by at most this factor of the statement's text (plus
// kClauseExpansionSlack bytes): a hierarchical query copies its row source and CONNECT BY
// condition, PERCENT and WITH TIES the query they limit; nested forms would multiply (ORA-04031).
constexpr size_t kClauseExpansionFactor = 6;
constexpr size_t kClauseExpansionSlack = 64 * 1024;

// A statement's tokens with edits: each replaces the tokens [k, end) by literal texts and copies
// of other token ranges, which are written with their own edits in turn.
class TokenEdits : public TokenText {
public:
    struct Part {
        std::string text;  // literal, when b == npos
        size_t b = npos, e = npos;
    };
    struct Edit {
        size_t end = 0;
        std::vector<Part> parts;
    };

    explicit TokenEdits(std::string_view sql) : TokenText(sql) {}

    size_t size() const { return t_.size(); }
    Token token(size_t k) const { return t_[k]; }
    std::string_view source() const { return s_; }
    bool isName(size_t k) const
    {
        return k < t_.size() && (t_[k].kind == Tok::Ident || t_[k].kind == Tok::QuotedIdent);
    }
    void edit(size_t k, Edit e) { edits_[k] = std::move(e); }
    void unedit(size_t k) { edits_.erase(k); }
    bool edited(size_t k) const { return edits_.count(k) != 0; }
    bool anyEdit() const { return !edits_.empty(); }
    // Tokens [b, e) with the edits that start and end inside it.
    std::string written(size_t b, size_t e, int depth = 0) const;
    // The first significant token of [b, e) at the level of b (outside parentheses and CASE ...
    // END) that is one of words; e when none is.
    size_t findWord(size_t b, size_t e, std::initializer_list<std::string_view> words) const;

private:
    std::unordered_map<size_t, Edit> edits_;
};

// Every select item's heading as Oracle gives it from the statement's own text (DialectHeadings.cpp),
// written in as an alias, so that a rewritten item keeps the heading of the text the user wrote.
void keepHeadings(TokenEdits& t);

// ORA-00909, Oracle's refusal of a call with the wrong number of arguments.
[[noreturn]] void invalidArgumentCount();

} // namespace db::detail
