// Oracle's outer-join marks, rewritten on the lexer's tokens into joins SQLite runs.
//
// In: the statement text. Out: the same text where every query block whose WHERE clause marks
// columns with (+) lists its outer-joined tables as LEFT JOINs after the others, each with the
// marked conditions as its ON clause (marks removed); all other tokens pass unchanged. The
// translator (Dialect.cpp) then works on the result.
//
//   FROM a, b, c WHERE c.k(+) = b.k AND b.x(+) = a.x AND a.y = 1
//   FROM a LEFT JOIN b ON (b.x = a.x) LEFT JOIN c ON (c.k = b.k) WHERE a.y = 1
//
// An outer table comes after the tables its conditions name, so a chain of outer joins keeps its
// order; two tables outer-joined to each other are Oracle's ORA-01416.
#include "platform/db/dialect/Dialect.h"

#include "platform/db/Error.h"
#include "platform/db/dialect/SqlLexer.h"

#include <set>

namespace db::detail {

namespace {

[[noreturn]] void refuse(const std::string& text) { throw db::Error(QString::fromStdString(text)); }

class OuterJoins : TokenText {
public:
    explicit OuterJoins(std::string_view sql) : TokenText(sql) {}

    bool any() const
    {
        for (size_t k = 0; k < t_.size(); ++k)
            if (markAt(k))
                return true;
        return false;
    }

    std::string rewrite() { return rewriteRange(0, t_.size(), true); }

private:
    bool isName(size_t k) const { return t_[k].kind == Tok::Ident || t_[k].kind == Tok::QuotedIdent; }

    // "(" "+" ")" at k, blanks allowed between; returns the index of its ")" or npos.
    size_t markEnd(size_t k) const
    {
        if (!isOp(k, "("))
            return npos;
        const size_t plus = nextSig(k + 1, t_.size());
        if (!isOp(plus, "+"))
            return npos;
        const size_t close = nextSig(plus + 1, t_.size());
        return isOp(close, ")") ? close : npos;
    }
    bool markAt(size_t k) const { return markEnd(k) != npos; }

    // Tokens [b, e) as written, each parenthesis rewritten on its own; marks that a rewritten
    // block consumed are left out. blocks: a SELECT at this level starts a block to rewrite
    // (false for the tokens of a block outside its own SELECT keyword).
    std::string rewriteRange(size_t b, size_t e, bool blocks)
    {
        std::string out;
        for (size_t k = b; k < e;) {
            if (const size_t m = markEnd(k); m != npos) {
                if (!dropped_.count(k))
                    out += s_.substr(t_[k].pos, t_[m].pos + t_[m].len - t_[k].pos);
                k = m + 1;
            } else if (isOp(k, "(")) {
                const size_t m = matchParen(k, e);
                out += '(';
                out += rewriteRange(k + 1, m, true);
                out += ')';
                k = m + 1;
            } else if (blocks && isWord(k, "SELECT")) {
                const size_t end = blockEnd(k, e);
                out += block(k, end);
                k = end;
            } else {
                out += text(k);
                ++k;
            }
        }
        return out;
    }
    std::string plain(size_t b, size_t e) { return rewriteRange(b, e, false); }

    // Index of the first top-level token in [k, e) that is one of `words`, or e.
    size_t find(size_t k, size_t e, std::initializer_list<std::string_view> words) const
    {
        for (; k < e; ++k) {
            if (isOp(k, "(")) {
                k = matchParen(k, e);
                continue;
            }
            for (std::string_view w : words)
                if (isWord(k, w))
                    return k;
        }
        return e;
    }

    size_t blockEnd(size_t select, size_t e) const
    {
        return find(select + 1, e, {"UNION", "INTERSECT", "MINUS", "EXCEPT"});
    }

    // Top-level pieces of [b, e) between separators: commas, or ANDs outside BETWEEN.
    std::vector<std::pair<size_t, size_t>> split(size_t b, size_t e, bool ands) const
    {
        std::vector<std::pair<size_t, size_t>> out;
        size_t start = b;
        bool between = false;
        for (size_t k = b; k < e; ++k) {
            if (isOp(k, "(")) {
                k = matchParen(k, e);
                continue;
            }
            if (isWord(k, "CASE")) {
                k = caseEnd(k, e);
                continue;
            }
            if (ands && isWord(k, "BETWEEN"))
                between = true;
            const bool sep = ands ? isWord(k, "AND") : isOp(k, ",");
            if (!sep)
                continue;
            if (ands && between) {
                between = false;
                continue;
            }
            out.emplace_back(start, k);
            start = k + 1;
        }
        out.emplace_back(start, e);
        return out;
    }

    // The qualifier of the column that ends just before token k: "B" of "b.c(+)".
    std::string qualifierBefore(size_t k, size_t b) const
    {
        size_t col = k;
        while (col > b && !isSig(col - 1))
            --col;
        if (col == b || !isName(col - 1))
            refuse("ORA-00936: missing expression");
        --col;
        if (col < b + 2 || !isOp(col - 1, ".") || !isName(col - 2))
            refuse("ORA-01468: an outer-join mark needs a column qualified by its table: " +
                   upper(col));
        return upper(col - 2);
    }

    std::string upper(size_t k) const
    {
        std::string_view v = text(k);
        if (t_[k].kind == Tok::QuotedIdent)
            return std::string(v.substr(1, v.size() - 2));
        return asciiUpper(v);
    }

    // The marks of a condition, nested expressions included but not nested queries.
    void marks(size_t b, size_t e, std::vector<size_t>& out) const
    {
        for (size_t k = b; k < e; ++k) {
            if (markAt(k)) {
                out.push_back(k);
                k = markEnd(k);
            } else if (isOp(k, "(")) {
                const size_t m = matchParen(k, e);
                if (!isWord(nextSig(k + 1, m), "SELECT"))
                    marks(k + 1, m, out);
                k = m;
            }
        }
    }

    // Table qualifiers named in a condition (the names before a '.').
    std::set<std::string> qualifiers(size_t b, size_t e) const
    {
        std::set<std::string> out;
        for (size_t k = b; k < e; ++k)
            if (isName(k) && k + 1 < e && isOp(k + 1, ".") && (k == b || !isOp(k - 1, ".")))
                out.insert(upper(k));
        return out;
    }

    // The END of the CASE at k.
    size_t caseEnd(size_t k, size_t e) const
    {
        int nest = 0;
        for (size_t j = k + 1; j < e; ++j) {
            if (isOp(j, "("))
                j = matchParen(j, e);
            else if (isWord(j, "CASE"))
                ++nest;
            else if (isWord(j, "END") && nest-- == 0)
                return j;
        }
        refuse("ORA-00905: missing keyword");
    }

    struct Item {
        std::string alias, text;
        std::vector<std::string> on;
        std::set<std::string> after;  // outer tables its conditions name
        bool outer = false, placed = false;
    };

    std::string block(size_t s, size_t e)
    {
        const size_t from = find(s + 1, e, {"FROM"});
        const size_t where = find(from, e, {"WHERE"});
        if (from >= e || where >= e)
            return "SELECT" + plain(s + 1, e);
        const size_t whereEnd = find(where + 1, e, {"GROUP", "ORDER", "HAVING", "CONNECT", "START"});
        struct Cond {
            size_t b, e;
            std::string outer;
        };
        std::vector<Cond> conds;
        bool anyMark = false;
        for (auto [cb, ce] : split(where + 1, whereEnd, true)) {
            std::vector<size_t> ms;
            marks(cb, ce, ms);
            Cond c{cb, ce, {}};
            for (size_t m : ms) {
                const std::string q = qualifierBefore(m, cb);
                if (!c.outer.empty() && c.outer != q)
                    refuse("ORA-01468: a predicate may reference only one outer-joined table");
                c.outer = q;
                dropped_.insert(m);
            }
            anyMark = anyMark || !ms.empty();
            conds.push_back(c);
        }
        if (!anyMark)
            return "SELECT" + plain(s + 1, e);

        std::vector<Item> items;
        for (auto [ib, ie] : split(from + 1, where, false)) {
            if (find(ib, ie, {"JOIN"}) < ie)
                refuse("ORA-25156: old style outer join (+) cannot be used with ANSI joins");
            size_t last = ie;
            while (last > ib && !isSig(last - 1))
                --last;
            if (last == ib || !isName(last - 1))
                refuse("ORA-00903: invalid table name");
            items.push_back({upper(last - 1), plain(ib, ie), {}, {}, false, false});
        }
        auto itemOf = [&](const std::string& alias) -> Item* {
            for (Item& i : items)
                if (i.alias == alias)
                    return &i;
            return nullptr;
        };
        std::vector<std::string> rest;
        for (const Cond& c : conds) {
            std::string text = plain(c.b, c.e);
            if (c.outer.empty()) {
                rest.push_back(std::move(text));
                continue;
            }
            Item* it = itemOf(c.outer);
            if (!it)
                refuse("ORA-00904: \"" + c.outer + "\": invalid identifier");
            it->outer = true;
            it->on.push_back("(" + text + ")");
            for (const std::string& q : qualifiers(c.b, c.e))
                if (q != c.outer)
                    it->after.insert(q);
        }

        // The inner tables in their order, then each outer table once the tables it names are in.
        std::string out = "SELECT" + plain(s + 1, from) + "FROM ";
        std::string inner;
        size_t outer = 0;
        for (Item& i : items) {
            if (i.outer) {
                ++outer;
                continue;
            }
            inner += (inner.empty() ? "" : ", ") + i.text;
            i.placed = true;
        }
        if (inner.empty())
            refuse("ORA-01416: two tables cannot be outer-joined to each other");
        out += inner;
        for (; outer > 0; --outer) {
            Item* next = nullptr;
            for (Item& i : items) {
                if (i.placed)
                    continue;
                bool ready = true;
                for (const std::string& a : i.after)
                    if (Item* dep = itemOf(a); dep && !dep->placed)
                        ready = false;
                if (ready) {
                    next = &i;
                    break;
                }
            }
            if (!next)
                refuse("ORA-01416: two tables cannot be outer-joined to each other");
            std::string on;
            for (const std::string& c : next->on)
                on += (on.empty() ? "" : " AND ") + c;
            out += " LEFT JOIN " + next->text + " ON " + on;
            next->placed = true;
        }
        for (size_t i = 0; i < rest.size(); ++i)
            out += (i ? " AND " : " WHERE ") + rest[i];
        return out + " " + plain(whereEnd, e);
    }

    std::set<size_t> dropped_;     // marks moved into a join's ON clause
};

} // namespace

std::string rewriteOuterJoins(std::string_view sql)
{
    if (sql.find('+') == std::string_view::npos)
        return std::string(sql);  // no mark possible: the common case costs no second tokenizing
    OuterJoins o(sql);
    if (!o.any())
        return std::string(sql);
    return o.rewrite();
}

} // namespace db::detail
