// The row-limiting clause, rewritten on tokens into SQLite's LIMIT ... OFFSET (DialectClauses_p.h).
//
//   ... ORDER BY sal DESC OFFSET 5 ROWS FETCH NEXT 10 ROWS ONLY
//   ... ORDER BY sal DESC LIMIT ORA_FETCH_ROWS((10), (5)) OFFSET ORA_FETCH_OFFSET((5))
//
// The counts follow Oracle's rules in ClauseFunctions.cpp (a fraction truncated, a negative count
// none, a NULL offset or count no rows). PERCENT counts the query's rows in a copy of it; WITH TIES
// counts the rows that rank within offset + n in a copy of its FROM ... HAVING ranked by its ORDER
// BY keys (a key given as a select item's position or alias stands as that item's expression).

#include "platform/db/dialect/DialectClauses_p.h"

#include "platform/db/dialect/DialectPieces_p.h"

namespace db::detail {

namespace {

using Part = TokenEdits::Part;

class RowLimits {
public:
    explicit RowLimits(std::string_view sql) : t_(sql) {}

    std::string rewrite()
    {
        std::vector<size_t> levels{0};  // per open parenthesis: the level's first token
        for (size_t k = 0; k < t_.size(); ++k) {
            if (t_.isOp(k, "(")) {
                levels.push_back(k + 1);
            } else if (t_.isOp(k, ")")) {
                if (levels.size() > 1)
                    levels.pop_back();
            } else if (t_.kind(k) == Tok::Ident && clauseAt(k)) {
                k = clause(levels.back(), k);
            }
        }
        return t_.anyEdit() ? t_.written(0, t_.size()) : std::string(t_.source());
    }

private:
    bool clauseAt(size_t k) const
    {
        const size_t prev = t_.prevSig(k, 0);
        if (prev != TokenText::npos && t_.isOp(prev, "."))
            return false;
        const size_t next = t_.nextSig(k + 1, t_.size());
        if (next >= t_.size())
            return false;
        if (t_.isWord(k, "FETCH"))
            return t_.isWord(next, "FIRST") || t_.isWord(next, "NEXT");
        if (!t_.isWord(k, "OFFSET") || t_.isOp(next, ",") || t_.isOp(next, ")") || t_.isWord(next, "FROM"))
            return false;
        const size_t rows = t_.findWord(next, t_.size(), {"ROW", "ROWS"});
        return rows < t_.size();
    }

    // The clause at k, in the level that starts at level; returns its last token.
    size_t clause(size_t level, size_t k)
    {
        const size_t e = t_.size();
        Part offset{"0"};
        size_t at = k, last = k;
        if (t_.isWord(k, "OFFSET")) {
            const size_t rows = t_.findWord(k + 1, e, {"ROW", "ROWS"});
            if (t_.nextSig(k + 1, rows) >= rows)
                refuse("ORA-00936: missing expression");
            offset = Part{{}, k + 1, rows};
            last = rows;
            at = t_.nextSig(rows + 1, e);
        }
        Part count;
        bool percent = false, ties = false, fetch = false;
        if (at < e && t_.isWord(at, "FETCH")) {
            fetch = true;
            const size_t first = t_.nextSig(at + 1, e);
            if (!t_.isWord(first, "FIRST") && !t_.isWord(first, "NEXT"))
                refuse("ORA-00905: missing keyword");
            const size_t rows = t_.findWord(first + 1, e, {"ROW", "ROWS", "PERCENT"});
            if (rows >= e)
                refuse("ORA-00905: missing keyword");
            count = t_.nextSig(first + 1, rows) < rows ? Part{{}, first + 1, rows} : Part{"1"};
            size_t n = rows;
            if (t_.isWord(rows, "PERCENT")) {
                percent = true;
                n = t_.nextSig(rows + 1, e);
                if (!t_.isWord(n, "ROW") && !t_.isWord(n, "ROWS"))
                    refuse("ORA-00905: missing keyword");
            }
            const size_t how = t_.nextSig(n + 1, e);
            if (t_.isWord(how, "ONLY")) {
                last = how;
            } else if (t_.isWord(how, "WITH") && t_.isWord(t_.nextSig(how + 1, e), "TIES")) {
                ties = true;
                last = t_.nextSig(how + 1, e);
            } else {
                refuse("ORA-00905: missing keyword");
            }
        }
        // the clause ends its query
        if (const size_t after = t_.nextSig(last + 1, e); after < e && !t_.isOp(after, ")") && !t_.isOp(after, ";"))
            refuse("ORA-00933: SQL command not properly ended");
        const size_t query = t_.findWord(level, k, {"SELECT", "WITH"});
        if (query >= k)
            refuse("ORA-00933: SQL command not properly ended");
        const size_t order = t_.findWord(query, k, {"ORDER"});
        TokenEdits::Edit ed;
        ed.end = last + 1;
        auto off = [&](std::vector<Part>& ps) {
            ps.push_back({"ORA_FETCH_OFFSET(("});
            ps.push_back(offset);
            ps.push_back({"))"});
        };
        std::vector<Part> n;  // the rows the clause asks for
        if (!fetch) {
            n = {{"ORA_FETCH_ROWS(("}, offset, {"))"}};
        } else if (percent) {
            n = {{"ORA_FETCH_PERCENT(("}, count, {"), (SELECT COUNT(*) FROM ("}, Part{{}, query, order}, {")), ("},
                 offset, {"))"}};
        } else {
            n = {{"ORA_FETCH_ROWS(("}, count, {"), ("}, offset, {"))"}};
        }
        ed.parts.push_back({" LIMIT "});
        if (ties && order < k) {
            ed.parts.push_back({"ORA_FETCH_TIES((SELECT COUNT(*) FROM ("});
            ranked(query, order, k, ed.parts);
            ed.parts.push_back({") WHERE ORA_RANK <= "});
            off(ed.parts);
            ed.parts.push_back({" + "});
            ed.parts.insert(ed.parts.end(), n.begin(), n.end());
            ed.parts.push_back({"), "});
            off(ed.parts);
            ed.parts.push_back({", "});
        }
        ed.parts.insert(ed.parts.end(), n.begin(), n.end());
        if (ties && order < k)
            ed.parts.push_back({")"});
        ed.parts.push_back({" OFFSET "});
        off(ed.parts);
        ed.parts.push_back({" "});
        t_.edit(k, std::move(ed));
        return last;
    }

    // SELECT RANK() OVER (ORDER BY keys) AS ORA_RANK FROM ..., the query [query, order) ranked.
    void ranked(size_t query, size_t order, size_t end, std::vector<Part>& ps)
    {
        size_t select = query;
        if (t_.isWord(query, "WITH")) {
            select = t_.findWord(query + 1, order, {"SELECT"});
            ps.push_back({{}, query, select});
        }
        const size_t from = t_.findWord(select + 1, order, {"FROM"});
        if (from >= order || t_.findWord(select + 1, order, {"UNION", "INTERSECT", "MINUS", "EXCEPT"}) < order)
            refuse("ORA-03001: unimplemented feature: WITH TIES in a set operation");
        const size_t first = t_.nextSig(select + 1, from);
        if (t_.isWord(first, "DISTINCT") || t_.isWord(first, "UNIQUE"))
            refuse("ORA-03001: unimplemented feature: WITH TIES in a query with DISTINCT");
        const auto items = splitLevel(t_, t_.isWord(first, "ALL") ? first + 1 : select + 1, from);
        const size_t by = t_.nextSig(order + 1, end);
        ps.push_back({" SELECT RANK() OVER (ORDER BY "});
        bool firstKey = true;
        for (const auto& [b, e] : splitLevel(t_, by + 1, end)) {
            if (!firstKey)
                ps.push_back({", "});
            firstKey = false;
            const size_t kf = t_.nextSig(b, e);
            const size_t kl = keyEnd(b, e);
            ps.push_back(itemFor(kf, kl, items));
            ps.push_back({{}, kl, e});
        }
        ps.push_back({") AS ORA_RANK "});
        ps.push_back({{}, from, order});
    }

    // Where a key's expression ends, before its ASC, DESC and NULLS FIRST|LAST.
    size_t keyEnd(size_t b, size_t e) const
    {
        size_t last = t_.lastSig(b, e);
        if (t_.isWord(last, "FIRST") || t_.isWord(last, "LAST"))
            last = t_.prevSig(t_.prevSig(last, b), b);
        if (last != TokenText::npos && (t_.isWord(last, "ASC") || t_.isWord(last, "DESC")))
            last = t_.prevSig(last, b);
        if (last == TokenText::npos || last < t_.nextSig(b, e))
            refuse("ORA-00936: missing expression");
        return last + 1;
    }

    // The key [kf, kl): a position or an alias of a select item stands for its expression.
    Part itemFor(size_t kf, size_t kl, const std::vector<std::pair<size_t, size_t>>& items) const
    {
        if (t_.nextSig(kf + 1, kl) < kl)
            return Part{{}, kf, kl};
        if (t_.kind(kf) == Tok::Number) {
            size_t pos = 0;
            for (char c : t_.text(kf))
                pos = c >= '0' && c <= '9' && pos < 100000 ? pos * 10 + size_t(c - '0') : 100000;
            if (pos < 1 || pos > items.size())
                refuse("ORA-01785: ORDER BY item must be the number of a SELECT-list expression");
            const auto [b, e] = items[pos - 1];
            return Part{{}, b, exprEnd(b, e)};
        }
        if (t_.isName(kf))
            for (const auto& [b, e] : items)
                if (const size_t x = exprEnd(b, e); x < e && sameName(t_.lastSig(b, e), kf))
                    return Part{{}, b, x};
        return Part{{}, kf, kl};
    }

    bool sameName(size_t a, size_t b) const
    {
        if (t_.kind(a) == Tok::QuotedIdent || t_.kind(b) == Tok::QuotedIdent)
            return t_.text(a) == t_.text(b);
        return equalsNoCase(t_.text(a), t_.text(b));
    }

    // A select item's expression without its alias.
    size_t exprEnd(size_t b, size_t e) const
    {
        const size_t last = t_.lastSig(b, e);
        const size_t prev = t_.prevSig(last, b);
        if (prev == TokenText::npos || !t_.isName(last) || t_.isOp(prev, "."))
            return e;
        if (t_.isWord(prev, "AS"))
            return prev;
        if (t_.kind(last) == Tok::Ident && isKeyword(asciiUpper(t_.text(last))))
            return e;
        const bool ends = t_.isOp(prev, ")") || t_.isName(prev) || t_.kind(prev) == Tok::Number ||
                          t_.kind(prev) == Tok::String || t_.kind(prev) == Tok::Param;
        return ends && !(t_.kind(prev) == Tok::Ident && isKeyword(asciiUpper(t_.text(prev)))) ? last : e;
    }

    TokenEdits t_;
};

bool mayHoldLimit(std::string_view sql)
{
    for (std::string_view w : {"FETCH", "OFFSET"})
        for (size_t i = 0; i + w.size() <= sql.size(); ++i)
            if (equalsNoCase(sql.substr(i, w.size()), w))
                return true;
    return false;
}

} // namespace

std::string rewriteRowLimits(std::string_view sql)
{
    if (!mayHoldLimit(sql))
        return std::string(sql);
    return RowLimits(sql).rewrite();
}

} // namespace db::detail
