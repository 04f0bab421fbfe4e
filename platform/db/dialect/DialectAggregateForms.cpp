// Aggregate and field forms SQLite has no syntax for, rewritten on tokens into calls of the
// engine's functions (ClauseFunctions.cpp); the arguments stay as written, for the translator.
//
//   LISTAGG(x, ', ') WITHIN GROUP (ORDER BY k DESC)  ->  ORA_LISTAGG(x, ', ', 'AD L', k)
//   MIN(x) KEEP (DENSE_RANK LAST ORDER BY k)          ->  ORA_KEEP_MIN(x, 'L AL', k)
//   EXTRACT(YEAR FROM d)                               ->  ORA_EXTRACT('YEAR', d)
//
// The text argument says how the rows are ordered: its first letter DISTINCT (D) or ALL (A) for
// LISTAGG, FIRST (F) or LAST (L) for KEEP; then per key A (ascending) or D (descending) with its
// NULLs F (first) or L (last), Oracle's placement when none is written. An OVER clause after the
// form stays where it is: the functions are window functions too.

#include "platform/db/dialect/DialectClauses_p.h"

#include "platform/db/dialect/DialectPieces_p.h"

#include <array>

namespace db::detail {

namespace {

using Part = TokenEdits::Part;

// A query's text holds any of these words at all (a byte scan that only spares the token pass).
bool mayHold(std::string_view sql, std::initializer_list<std::string_view> words)
{
    for (std::string_view w : words)
        for (size_t i = 0; i + w.size() <= sql.size(); ++i)
            if (equalsNoCase(sql.substr(i, w.size()), w))
                return true;
    return false;
}

class AggregateForms {
public:
    explicit AggregateForms(std::string_view sql) : t_(sql) {}

    std::string rewrite()
    {
        for (size_t k = 0; k < t_.size(); ++k) {
            if (t_.kind(k) != Tok::Ident)
                continue;
            const size_t prev = t_.prevSig(k, 0);
            if (prev != TokenText::npos && t_.isOp(prev, "."))
                continue;
            const size_t open = t_.nextSig(k + 1, t_.size());
            if (open >= t_.size() || !t_.isOp(open, "("))
                continue;
            const size_t close = t_.matchParen(open, t_.size());
            if (t_.isWord(k, "LISTAGG"))
                listagg(k, open, close);
            else if (t_.isWord(k, "EXTRACT"))
                extract(k, open, close);
            else if (isKeepAggregate(k) && t_.isWord(t_.nextSig(close + 1, t_.size()), "KEEP"))
                keep(k, open, close);
        }
        if (!t_.anyEdit())
            return std::string(t_.source());
        keepHeadings(t_);
        return t_.written(0, t_.size());
    }

private:
    bool isKeepAggregate(size_t k) const
    {
        for (std::string_view w : {"MIN", "MAX", "SUM", "AVG", "COUNT"})
            if (t_.isWord(k, w))
                return true;
        return false;
    }

    std::vector<std::pair<size_t, size_t>> args(size_t open, size_t close) const
    {
        if (t_.nextSig(open + 1, close) >= close)
            return {};
        std::vector<std::pair<size_t, size_t>> out = splitLevel(t_, open + 1, close);
        for (const auto& [b, e] : out)
            if (t_.nextSig(b, e) >= e)
                refuse("ORA-00936: missing expression");
        return out;
    }

    // ( ORDER BY keys ) at open: the keys' ranges and their letters; returns the ')'.
    size_t orderBy(size_t open, std::string& orderCode, std::vector<Part>& keys) const
    {
        if (open >= t_.size() || !t_.isOp(open, "("))
            refuse("ORA-00906: missing left parenthesis");
        const size_t close = t_.matchParen(open, t_.size());
        const size_t order = t_.nextSig(open + 1, close);
        const size_t by = order < close ? t_.nextSig(order + 1, close) : close;
        if (!t_.isWord(order, "ORDER") || by >= close || !t_.isWord(by, "BY"))
            refuse("ORA-30491: missing ORDER BY clause");
        keyList(by, close, orderCode, keys);
        return close;
    }

    // An OVER clause after the form at end takes PARTITION BY alone: the form's value is the
    // whole partition's.
    void partitionOnly(size_t end) const
    {
        const size_t over = t_.nextSig(end + 1, t_.size());
        if (!t_.isWord(over, "OVER"))
            return;
        const size_t open = t_.nextSig(over + 1, t_.size());
        if (open >= t_.size() || !t_.isOp(open, "("))
            return;
        const size_t close = t_.matchParen(open, t_.size());
        for (std::string_view w : {"ORDER", "ROWS", "RANGE", "GROUPS"})
            if (t_.findWord(open + 1, close, {w}) < close)
                refuse("ORA-30487: ORDER BY not allowed here");
    }

    void listagg(size_t k, size_t open, size_t close)
    {
        const auto a = args(open, close);
        if (a.empty() || a.size() > 2)
            invalidArgumentCount();
        size_t valueB = a[0].first;
        char distinct = 'A';
        const size_t first = t_.nextSig(valueB, a[0].second);
        if (t_.isWord(first, "DISTINCT") || t_.isWord(first, "ALL")) {
            distinct = t_.isWord(first, "DISTINCT") ? 'D' : 'A';
            valueB = first + 1;
            if (t_.nextSig(valueB, a[0].second) >= a[0].second)
                refuse("ORA-00936: missing expression");
        }
        const size_t within = t_.nextSig(close + 1, t_.size());
        const size_t group = within < t_.size() ? t_.nextSig(within + 1, t_.size()) : t_.size();
        if (!t_.isWord(within, "WITHIN"))
            refuse("ORA-02000: missing WITHIN keyword");
        if (!t_.isWord(group, "GROUP"))
            refuse("ORA-02000: missing GROUP keyword");
        std::string orderCode(1, distinct);
        std::vector<Part> keys;
        const size_t end = orderBy(t_.nextSig(group + 1, t_.size()), orderCode, keys);
        partitionOnly(end);
        TokenEdits::Edit e;
        e.end = end + 1;
        e.parts.push_back({"ORA_LISTAGG(("});
        e.parts.push_back({{}, valueB, a[0].second});
        e.parts.push_back({"), "});
        if (a.size() == 2)
            e.parts.push_back({{}, a[1].first, a[1].second});
        else
            e.parts.push_back({"NULL"});
        e.parts.push_back({", '" + orderCode + "'"});
        e.parts.insert(e.parts.end(), keys.begin(), keys.end());
        e.parts.push_back({")"});
        t_.edit(k, std::move(e));
    }

    void keep(size_t k, size_t open, size_t close)
    {
        const auto a = args(open, close);
        if (a.size() != 1)
            invalidArgumentCount();
        const size_t first = t_.nextSig(a[0].first, a[0].second);
        if (t_.isWord(first, "DISTINCT"))
            refuse("ORA-30482: DISTINCT option not allowed for this function");
        const bool star = t_.isOp(first, "*") && t_.nextSig(first + 1, a[0].second) >= a[0].second;
        if (star && !t_.isWord(k, "COUNT"))
            refuse("ORA-00936: missing expression");
        size_t valueB = a[0].first;
        if (t_.isWord(first, "ALL"))
            valueB = first + 1;
        const size_t keepTok = t_.nextSig(close + 1, t_.size());
        const size_t paren = t_.nextSig(keepTok + 1, t_.size());
        if (paren >= t_.size() || !t_.isOp(paren, "("))
            refuse("ORA-00906: missing left parenthesis");
        const size_t rank = t_.nextSig(paren + 1, t_.size());
        const size_t side = rank < t_.size() ? t_.nextSig(rank + 1, t_.size()) : t_.size();
        if (!t_.isWord(rank, "DENSE_RANK"))
            refuse("ORA-02000: missing DENSE_RANK keyword");
        if (!t_.isWord(side, "FIRST") && !t_.isWord(side, "LAST"))
            refuse("ORA-02000: missing FIRST keyword");
        std::string orderCode(1, t_.isWord(side, "FIRST") ? 'F' : 'L');
        std::vector<Part> keys;
        // DENSE_RANK FIRST ORDER BY ...: the parenthesis is KEEP's own.
        const size_t orderTok = t_.nextSig(side + 1, t_.size());
        const size_t keepClose = t_.matchParen(paren, t_.size());
        if (!t_.isWord(orderTok, "ORDER"))
            refuse("ORA-30491: missing ORDER BY clause");
        // Read the keys as if "(ORDER BY ...)" were written: from the token before ORDER.
        const size_t by = t_.nextSig(orderTok + 1, keepClose);
        if (by >= keepClose || !t_.isWord(by, "BY"))
            refuse("ORA-30491: missing ORDER BY clause");
        keyList(by, keepClose, orderCode, keys);
        partitionOnly(keepClose);
        TokenEdits::Edit e;
        e.end = keepClose + 1;
        e.parts.push_back({"ORA_KEEP_" + asciiUpper(t_.text(k)) + "(("});
        if (star)
            e.parts.push_back({"1"});
        else
            e.parts.push_back({{}, valueB, a[0].second});
        e.parts.push_back({"), '" + orderCode + "'"});
        e.parts.insert(e.parts.end(), keys.begin(), keys.end());
        e.parts.push_back({")"});
        t_.edit(k, std::move(e));
    }

    // The keys after BY, up to close.
    void keyList(size_t by, size_t close, std::string& orderCode, std::vector<Part>& keys) const
    {
        const auto list = args(by, close);
        if (list.empty())
            refuse("ORA-00936: missing expression");
        for (const auto& [b, e] : list) {
            size_t last = t_.lastSig(b, e);
            bool desc = false;
            char nulls = 0;
            if (t_.isWord(last, "FIRST") || t_.isWord(last, "LAST")) {
                const size_t n = t_.prevSig(last, b);
                if (n != TokenText::npos && t_.isWord(n, "NULLS")) {
                    nulls = t_.isWord(last, "FIRST") ? 'F' : 'L';
                    last = t_.prevSig(n, b);
                }
            }
            if (last != TokenText::npos && (t_.isWord(last, "ASC") || t_.isWord(last, "DESC"))) {
                desc = t_.isWord(last, "DESC");
                last = t_.prevSig(last, b);
            }
            if (last == TokenText::npos || last < t_.nextSig(b, e))
                refuse("ORA-00936: missing expression");
            orderCode += ' ';
            orderCode += desc ? 'D' : 'A';
            orderCode += nulls ? nulls : desc ? 'F' : 'L';
            keys.push_back(Part{", ", TokenText::npos, TokenText::npos});
            keys.push_back(Part{{}, b, last + 1});
        }
    }

    void extract(size_t k, size_t open, size_t close)
    {
        const size_t field = t_.nextSig(open + 1, close);
        if (field >= close)
            refuse("ORA-00936: missing expression");
        static constexpr std::array<std::string_view, 6> fields = {"YEAR", "MONTH", "DAY", "HOUR", "MINUTE", "SECOND"};
        bool known = false;
        for (std::string_view f : fields)
            known = known || t_.isWord(field, f);
        const size_t from = t_.nextSig(field + 1, close);
        if (!known || t_.kind(field) != Tok::Ident)
            refuse("ORA-00907: missing right parenthesis");
        if (from >= close || !t_.isWord(from, "FROM"))
            refuse("ORA-00905: missing keyword");
        if (t_.nextSig(from + 1, close) >= close)
            refuse("ORA-00936: missing expression");
        TokenEdits::Edit e;
        e.end = from + 1;
        e.parts.push_back({"ORA_EXTRACT('" + asciiUpper(t_.text(field)) + "', "});
        t_.edit(k, std::move(e));
    }

    TokenEdits t_;
};

} // namespace

std::string rewriteAggregateForms(std::string_view sql)
{
    if (!mayHold(sql, {"LISTAGG", "KEEP", "EXTRACT"}))
        return std::string(sql);
    return AggregateForms(sql).rewrite();
}

} // namespace db::detail
