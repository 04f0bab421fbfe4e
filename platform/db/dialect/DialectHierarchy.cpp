// Hierarchical queries, rewritten on tokens into a recursive WITH query (DialectClauses_p.h).
//
//   SELECT ename, LEVEL FROM emp e START WITH mgr IS NULL CONNECT BY PRIOR empno = mgr
//
// becomes, with ORA_H1 the rows of the hierarchy in Oracle's order (depth first, each row before
// its children, siblings in ORDER SIBLINGS BY's order: SQLite takes the rows of a recursive query
// from a queue in its ORDER BY's order, deepest first):
//
//   WITH ORA_H1 AS (
//     SELECT e.ROWID AS ORA_RID, 1 AS ORA_LEVEL, (empno) AS ORA_PR1, ORA_HPATH(NULL, (empno)) AS ORA_HK
//       FROM emp e WHERE (mgr IS NULL)
//     UNION ALL
//     SELECT e.ROWID, ORA_LEVEL + 1, (empno), ORA_HPATH(ORA_HK, (empno))
//       FROM ORA_H1 ORA_P JOIN emp e ON (ORA_PR1 = mgr) AND ORA_HSTEP(ORA_HK, 0, (empno)) = 1
//     ORDER BY ORA_LEVEL DESC LIMIT 1000000000000)
//   SELECT ename, ORA_LEVEL AS "LEVEL" FROM ORA_H1 ORA_Q CROSS JOIN emp e ON e.ROWID = ORA_Q.ORA_RID
//
// The hierarchy carries only its own columns (ORA_...), so every name of the user's text means
// the row source's column wherever it stands. PRIOR x is the parent's x, carried as ORA_PRn; a
// child whose PRIOR values are an ancestor's closes a loop (ORA-01436, or left out with NOCYCLE).
// LEVEL, CONNECT_BY_ROOT, SYS_CONNECT_BY_PATH and CONNECT_BY_ISLEAF are columns of the hierarchy
// or (the last) a test for a child. A view, a WITH query, a subquery or dual, which have no
// ROWID, is first numbered in a WITH query of its own. WHERE applies after the hierarchy is built.

#include "platform/db/dialect/DialectClauses_p.h"
#include "platform/db/dialect/DialectHeadings_p.h"

#include "platform/db/dialect/DialectPieces_p.h"

namespace db::detail {

namespace {

using Part = TokenEdits::Part;
constexpr size_t npos = TokenText::npos;

bool mayHoldConnect(std::string_view sql)
{
    for (size_t i = 0; i + 7 <= sql.size(); ++i)
        if (equalsNoCase(sql.substr(i, 7), "CONNECT"))
            return true;
    return false;
}

class Hierarchies {
public:
    Hierarchies(std::string_view sql, Catalogue* cat, int& counter) : t_(sql), cat_(cat), counter_(counter) {}

    // Rewrites every hierarchical query block that holds none; false when there was none.
    bool rewrite(std::string& out)
    {
        struct Level {
            size_t select = npos, connect = npos;
            bool nested = false;
        };
        std::vector<Level> st{Level{}};
        std::vector<std::pair<size_t, size_t>> blocks;
        bool any = false;
        auto close = [&](size_t end) {
            Level& l = st.back();
            if (l.select != npos && l.connect != npos) {
                any = true;
                if (!l.nested)
                    blocks.emplace_back(l.select, end);
            }
            const bool hier = l.connect != npos || l.nested;
            l = Level{};
            return hier;
        };
        for (size_t k = 0; k < t_.size(); ++k) {
            if (t_.isOp(k, "(")) {
                st.push_back(Level{});
            } else if (t_.isOp(k, ")") && st.size() > 1) {
                const bool hier = close(k);
                st.pop_back();
                st.back().nested = st.back().nested || hier;
            } else if (t_.isOp(k, ";") || t_.isWord(k, "UNION") || t_.isWord(k, "INTERSECT") ||
                       t_.isWord(k, "MINUS") || t_.isWord(k, "EXCEPT")) {
                close(k);
            } else if (t_.isWord(k, "SELECT")) {
                if (st.back().select != npos)
                    close(k);
                st.back().select = k;
            } else if (t_.isWord(k, "CONNECT") && st.back().select != npos &&
                       t_.isWord(t_.nextSig(k + 1, t_.size()), "BY")) {
                st.back().connect = k;
            }
        }
        while (!st.empty()) {
            close(t_.size());
            st.pop_back();
        }
        if (!any)
            return false;
        for (const auto& [b, e] : blocks)
            block(b, e);
        out = t_.written(0, t_.size());
        return true;
    }

private:
    struct Clauses {
        size_t from = npos, where = npos, start = npos, connect = npos, group = npos, having = npos,
               order = npos, tail = npos;
    };

    size_t clauseEnd(const std::vector<size_t>& marks, size_t at, size_t e) const
    {
        size_t end = e;
        for (size_t m : marks)
            if (m != npos && m > at && m < end)
                end = m;
        return end;
    }

    // The operand of a prefix operator (PRIOR, CONNECT_BY_ROOT) at k: a parenthesis, or a name
    // chain with its call's arguments.
    size_t operandEnd(size_t k, size_t e) const
    {
        const size_t b = t_.nextSig(k + 1, e);
        if (b >= e)
            refuse("ORA-00936: missing expression");
        if (t_.isOp(b, "("))
            return t_.matchParen(b, e) + 1;
        if (!t_.isName(b))
            refuse("ORA-00936: missing expression");
        size_t j = b;
        while (j + 2 < e && t_.isOp(j + 1, ".") && t_.isName(j + 2))
            j += 2;
        const size_t n = t_.nextSig(j + 1, e);
        if (n < e && t_.isOp(n, "("))
            return t_.matchParen(n, e) + 1;
        return j + 1;
    }

    bool isWithQuery(std::string_view name) const
    {
        for (size_t k = 0; k + 1 < t_.size(); ++k) {
            if (!t_.isName(k) || !equalsNoCase(t_.text(k), name))
                continue;
            size_t n = t_.nextSig(k + 1, t_.size());
            if (n < t_.size() && t_.isOp(n, "(") && t_.closing(n) != npos)
                n = t_.nextSig(t_.closing(n) + 1, t_.size());
            if (t_.isWord(n, "AS") && t_.isOp(t_.nextSig(n + 1, t_.size()), "("))
                return true;
        }
        return false;
    }

    // Whether the select item [b, e) ends in an alias.
    bool hasAlias(size_t b, size_t e) const
    {
        const size_t last = t_.lastSig(b, e);
        const size_t prev = last == npos ? npos : t_.prevSig(last, b);
        if (prev == npos || !t_.isName(last) || t_.isOp(prev, "."))
            return false;
        if (t_.isWord(prev, "AS"))
            return true;
        if (t_.kind(last) == Tok::Ident && (isKeyword(asciiUpper(t_.text(last))) || t_.isWord(last, "LEVEL") ||
                                           t_.isWord(last, "CONNECT_BY_ISLEAF") || t_.isWord(last, "NULL")))
            return false;
        if (t_.kind(prev) == Tok::Ident && isKeyword(asciiUpper(t_.text(prev))))
            return false;
        return t_.isOp(prev, ")") || t_.isName(prev) || t_.kind(prev) == Tok::Number ||
               t_.kind(prev) == Tok::String || t_.kind(prev) == Tok::Param;
    }

    void block(size_t s, size_t e)
    {
        const int n = ++counter_;
        const std::string h = "ORA_H" + std::to_string(n);
        Clauses c;
        c.from = t_.findWord(s + 1, e, {"FROM"});
        if (c.from >= e)
            refuse("ORA-00923: FROM keyword not found where expected");
        auto find = [&](std::string_view w, std::string_view next) {
            for (size_t k = t_.findWord(c.from + 1, e, {w}); k < e; k = t_.findWord(k + 1, e, {w}))
                if (next.empty() || t_.isWord(t_.nextSig(k + 1, e), next) ||
                    (w == "ORDER" && t_.isWord(t_.nextSig(k + 1, e), "SIBLINGS")))
                    return k;
            return npos;
        };
        c.where = find("WHERE", "");
        c.start = find("START", "WITH");
        c.connect = find("CONNECT", "BY");
        c.group = find("GROUP", "BY");
        c.having = find("HAVING", "");
        c.order = find("ORDER", "BY");
        c.tail = find("LIMIT", "");
        const std::vector<size_t> marks = {c.from, c.where, c.start, c.connect, c.group, c.having, c.order, c.tail};
        const size_t fromEnd = clauseEnd(marks, c.from, e);

        // The row source: one table, view, WITH query or subquery, with its alias.
        size_t src = t_.nextSig(c.from + 1, fromEnd);
        if (src >= fromEnd)
            refuse("ORA-00903: invalid table name");
        size_t srcEnd;
        bool table = false;
        std::string alias;
        if (t_.isOp(src, "(")) {
            srcEnd = t_.matchParen(src, fromEnd) + 1;
        } else if (t_.isName(src)) {
            size_t j = src;
            while (j + 2 < fromEnd && t_.isOp(j + 1, ".") && t_.isName(j + 2))
                j += 2;
            srcEnd = j + 1;
            alias = std::string(t_.text(j));
            std::string owner, name = t_.kind(j) == Tok::QuotedIdent ? alias.substr(1, alias.size() - 2) : asciiUpper(alias);
            if (j > src)
                owner = t_.kind(j - 2) == Tok::QuotedIdent ? std::string(t_.text(j - 2)) : asciiUpper(t_.text(j - 2));
            table = !(name == "DUAL" && owner.empty()) && !(owner.empty() && isWithQuery(t_.text(j))) &&
                    !(cat_ && cat_->viewExpansion(owner, name));
        } else {
            refuse("ORA-00903: invalid table name");
        }
        size_t after = t_.nextSig(srcEnd, fromEnd);
        if (after < fromEnd && t_.isWord(after, "AS"))
            after = t_.nextSig(after + 1, fromEnd);
        if (after < fromEnd && t_.isName(after)) {
            alias = std::string(t_.text(after));
            after = t_.nextSig(after + 1, fromEnd);
        }
        if (after < fromEnd)
            refuse("ORA-03001: unimplemented feature: a hierarchical query over a join (join in a subquery of its FROM)");
        if (alias.empty())
            alias = "ORA_HT";

        std::string cte;  // the numbered row source, when it has no ROWID
        std::string source = t_.written(src, srcEnd);
        std::string id = alias + ".ROWID";
        if (!table) {
            const std::string numbered = "ORA_S" + std::to_string(n);
            cte = numbered + " AS MATERIALIZED (SELECT ROW_NUMBER() OVER () AS ORA_RID, ORA_X.* FROM " + source +
                  " ORA_X), ";
            source = numbered;
            id = alias + ".ORA_RID";
        }
        const std::string from = source + " " + alias;

        // CONNECT BY [NOCYCLE] condition; START WITH condition.
        const size_t connectEnd = clauseEnd(marks, c.connect, e);
        size_t cond = t_.nextSig(t_.nextSig(c.connect + 1, e) + 1, connectEnd);
        const bool nocycle = t_.isWord(cond, "NOCYCLE");
        if (nocycle)
            cond = t_.nextSig(cond + 1, connectEnd);
        if (cond >= connectEnd)
            refuse("ORA-00936: missing expression");
        std::vector<Part> priors;  // the PRIOR operands
        for (size_t k = cond; k < connectEnd; ++k) {
            if (t_.isWord(k, "PRIOR")) {
                const size_t end = operandEnd(k, connectEnd);
                priors.push_back({{}, t_.nextSig(k + 1, end), end});
                t_.edit(k, {end, {{" ORA_PR" + std::to_string(priors.size()) + " "}}});
                k = end - 1;
            } else if (t_.isWord(k, "LEVEL")) {
                t_.edit(k, {k + 1, {{"(ORA_LEVEL + 1)"}}});
            }
        }
        const std::string condition = enclosed('(', t_.written(cond, connectEnd), ')');
        std::string startCond;
        if (c.start != npos) {
            const size_t startEnd = clauseEnd(marks, c.start, e);
            const size_t b = t_.nextSig(t_.nextSig(c.start + 1, e) + 1, startEnd);
            if (b >= startEnd)
                refuse("ORA-00936: missing expression");
            for (size_t k = b; k < startEnd; ++k)
                if (t_.isWord(k, "LEVEL"))
                    t_.edit(k, {k + 1, {{"1"}}});
            startCond = " WHERE (" + t_.written(b, startEnd) + ")";
        }

        // The pseudo-columns elsewhere in the block.
        std::vector<std::string> rootCols, stepCols;
        const std::string leaf = "(CASE WHEN EXISTS (SELECT 1 FROM " + from + " WHERE " + condition +
                                 ") THEN 0 ELSE 1 END)";
        int paths = 0, roots = 0;
        // A value of the row in the hierarchy's first rows and in the rows it adds: LEVEL is 1,
        // then one past the parent's.
        auto branches = [&](size_t b, size_t end) {
            std::vector<size_t> levels;
            for (size_t k = b; k < end; ++k)
                if (t_.isWord(k, "LEVEL") && !t_.edited(k))
                    levels.push_back(k);
            for (size_t k : levels)
                t_.edit(k, {k + 1, {{"1"}}});
            std::pair<std::string, std::string> out{enclosed('(', t_.written(b, end), ')'), {}};
            for (size_t k : levels)
                t_.edit(k, {k + 1, {{"(ORA_LEVEL + 1)"}}});
            out.second = enclosed('(', t_.written(b, end), ')');
            for (size_t k : levels)
                t_.unedit(k);
            return out;
        };
        auto pseudo = [&](size_t b, size_t end) {
            for (size_t k = b; k < end; ++k) {
                if (t_.kind(k) != Tok::Ident || t_.edited(k))
                    continue;
                const size_t prev = t_.prevSig(k, 0);
                if (prev != npos && t_.isOp(prev, "."))
                    continue;
                if (t_.isWord(k, "LEVEL")) {
                    t_.edit(k, {k + 1, {{"ORA_LEVEL"}}});
                } else if (t_.isWord(k, "CONNECT_BY_ISLEAF")) {
                    t_.edit(k, {k + 1, {{leaf}}});
                } else if (t_.isWord(k, "CONNECT_BY_ROOT")) {
                    const size_t opEnd = operandEnd(k, end);
                    const std::string col = "ORA_RT" + std::to_string(++roots);
                    const auto [r, st] = branches(t_.nextSig(k + 1, opEnd), opEnd);
                    rootCols.push_back(r + " AS " + col);
                    stepCols.push_back(col);
                    (void)st;
                    t_.edit(k, {opEnd, {{" " + col + " "}}});
                    k = opEnd - 1;
                } else if (t_.isWord(k, "SYS_CONNECT_BY_PATH") && t_.isOp(t_.nextSig(k + 1, end), "(")) {
                    const size_t open = t_.nextSig(k + 1, end);
                    const size_t close = t_.matchParen(open, end);
                    const auto args = splitLevel(t_, open + 1, close);
                    if (args.size() != 2 || t_.nextSig(args[0].first, args[0].second) >= args[0].second)
                        invalidArgumentCount();
                    const std::string col = "ORA_PT" + std::to_string(++paths);
                    const auto [rootValue, stepValue] = branches(args[0].first, args[0].second);
                    const std::string sep = enclosed('(', t_.written(args[1].first, args[1].second), ')');
                    rootCols.push_back(sep + " || " + rootValue + " AS " + col);
                    stepCols.push_back(col + " || " + sep + " || " + stepValue);
                    t_.edit(k, {close + 1, {{col}}});
                    k = close;
                }
            }
        };
        // The select list, with Oracle's headings where a pseudo-column changed an item.
        size_t itemsB = t_.nextSig(s + 1, c.from);
        if (t_.isWord(itemsB, "DISTINCT") || t_.isWord(itemsB, "UNIQUE") || t_.isWord(itemsB, "ALL"))
            ++itemsB;
        for (const auto& [b, ie] : splitLevel(t_, itemsB, c.from)) {
            const size_t f = t_.nextSig(b, ie);
            if (f < ie && t_.isOp(f, "*") && t_.nextSig(f + 1, ie) >= ie) {
                if (!table)
                    refuse("ORA-03001: unimplemented feature: * in a hierarchical query over a view, a WITH query "
                           "or a subquery (name the columns)");
                t_.edit(f, {f + 1, {{alias + ".*"}}});
                continue;
            }
            const size_t l = t_.lastSig(b, ie);
            if (!table && l != npos && t_.isOp(l, "*"))
                refuse("ORA-03001: unimplemented feature: * in a hierarchical query over a view, a WITH query "
                       "or a subquery (name the columns)");
            std::string before = t_.written(b, ie);
            pseudo(b, ie);
            if (t_.written(b, ie) != before && !hasAlias(b, ie)) {
                const size_t last = t_.lastSig(b, ie);
                t_.edit(f, {last + 1, {{t_.written(f, last + 1) + headingAlias(t_, b, ie)}}});
            }
        }
        for (size_t m : {c.where, c.group, c.having, c.order})
            if (m != npos && !(m == c.order && t_.isWord(t_.nextSig(m + 1, e), "SIBLINGS")))
                pseudo(m, clauseEnd(marks, m, e));

        // ORDER SIBLINGS BY: the keys as columns of the hierarchy, its queue's order.
        std::string siblings;
        std::vector<std::string> keyCols;
        if (c.order != npos && t_.isWord(t_.nextSig(c.order + 1, e), "SIBLINGS")) {
            const size_t by = t_.nextSig(t_.nextSig(c.order + 1, e) + 1, e);
            if (!t_.isWord(by, "BY"))
                refuse("ORA-00924: missing BY keyword");
            int i = 0;
            for (const auto& [b, ke] : splitLevel(t_, by + 1, clauseEnd(marks, c.order, e))) {
                size_t last = t_.lastSig(b, ke);
                if (t_.isWord(last, "FIRST") || t_.isWord(last, "LAST"))
                    last = t_.prevSig(t_.prevSig(last, b), b);
                if (last != npos && (t_.isWord(last, "ASC") || t_.isWord(last, "DESC")))
                    last = t_.prevSig(last, b);
                if (last == npos || last < t_.nextSig(b, ke))
                    refuse("ORA-00936: missing expression");
                const std::string col = "ORA_SK" + std::to_string(++i);
                keyCols.push_back(enclosed('(', t_.written(b, last + 1), ')'));
                siblings += ", " + col + " " + t_.written(last + 1, ke);
            }
        }

        // The hierarchy.
        std::string root = "SELECT " + id + " AS ORA_RID, 1 AS ORA_LEVEL";
        std::string step = "SELECT " + id + ", ORA_LEVEL + 1";
        std::string values;  // the PRIOR values of the row
        for (size_t i = 0; i < priors.size(); ++i) {
            const std::string v = enclosed('(', t_.written(priors[i].b, priors[i].e), ')');
            root += ", " + v + " AS ORA_PR" + std::to_string(i + 1);
            step += ", " + v;
            values += ", " + v;
        }
        if (!priors.empty()) {
            root += ", ORA_HPATH(NULL" + values + ") AS ORA_HK";
            step += ", ORA_HPATH(ORA_HK" + values + ")";
        }
        for (size_t i = 0; i < rootCols.size(); ++i) {
            root += ", " + rootCols[i];
            step += ", " + stepCols[i];
        }
        for (size_t i = 0; i < keyCols.size(); ++i) {
            root += ", " + keyCols[i] + " AS ORA_SK" + std::to_string(i + 1);
            step += ", " + keyCols[i];
        }
        root += " FROM " + from + startCond;
        step += " FROM " + h + " ORA_P JOIN " + from + " ON " + condition;
        if (!priors.empty())
            step += " AND ORA_HSTEP(ORA_HK, " + std::string(nocycle ? "1" : "0") + values + ") = 1";
        // (the LIMIT, beyond any count of rows, keeps SQLite from dropping the queue's order where
        // the hierarchy is joined)
        cte += h + " AS (" + root + " UNION ALL " + step + " ORDER BY ORA_LEVEL DESC" + siblings +
               " LIMIT 1000000000000)";

        // The block: its select list over the hierarchy, then its WHERE, GROUP BY, ORDER BY.
        std::vector<Part> out;
        const size_t prev = t_.prevSig(s, 0);
        bool withList = false;
        if (prev != npos && t_.isOp(prev, ")")) {
            for (size_t o = prev; o-- > 0;)
                if (t_.closing(o) == prev) {
                    withList = t_.isWord(t_.prevSig(o, 0), "AS");
                    break;
                }
        }
        const bool own = prev == npos || t_.isOp(prev, "(") || t_.isWord(prev, "AS") || t_.isOp(prev, ";");
        const bool wrap = !withList && !own;
        if (wrap)
            out.push_back({"SELECT * FROM ("});
        out.push_back({(withList ? std::string(", ") : std::string("WITH ")) + cte + " "});
        out.push_back({{}, s, c.from});
        out.push_back({" FROM " + h + " ORA_Q CROSS JOIN " + from + " ON " + id + " = ORA_Q.ORA_RID "});
        for (size_t m : {c.where, c.group, c.having, c.order, c.tail}) {
            if (m == npos || (m == c.order && t_.isWord(t_.nextSig(m + 1, e), "SIBLINGS")))
                continue;
            const size_t end = clauseEnd(marks, m, e);
            out.push_back({" "});
            out.push_back({{}, m, end});
        }
        if (wrap)
            out.push_back({")"});
        out.push_back({" "});
        t_.edit(s, {e, std::move(out)});
    }

    TokenEdits t_;
    Catalogue* cat_;
    int& counter_;
};

} // namespace

std::string rewriteHierarchies(std::string_view sql, Catalogue* catalogue)
{
    std::string text(sql);
    if (!mayHoldConnect(sql))
        return text;
    int counter = 0;
    // Each pass rewrites the innermost hierarchical queries; a query nested in another waits for
    // the next.
    for (int pass = 0; pass < 32; ++pass) {
        std::string out;
        if (!Hierarchies(text, catalogue, counter).rewrite(out))
            return text;
        if (out.size() > kClauseExpansionFactor * sql.size() + kClauseExpansionSlack)
            refuse("ORA-04031: unable to allocate memory: the statement's clauses expand past its bound");
        text = std::move(out);
    }
    refuse("ORA-00036: maximum number of nesting levels (32) exceeded");
}

} // namespace db::detail
