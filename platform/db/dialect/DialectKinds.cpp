// The translator's value kinds (DialectTranslator_p.h): whether a value is a number, a text or a
// date by its form, as the comparisons and DECODE convert by it; CASE x WHEN a of one kind, and
// the branches of a set operator column by column.

#include "platform/db/dialect/DialectTranslator_p.h"

#include <tuple>

namespace db::detail {

// The kind of the value of tokens [b, e) by its form: a literal, a column by its declared
// type, arithmetic, a function of one kind, NVL and COALESCE by their first argument, CASE
// and DECODE by their first result, a scalar subquery by its item; Other where the form does
// not tell. Each range is looked at once.
ColumnType::Kind Translator::exprKind(size_t b, size_t e)
{
    const size_t f = nextSig(b, e), l = lastSig(b, e);
    if (f >= e || l == npos)
        return ColumnType::Other;
    const uint64_t key = (uint64_t(f) << 32) | uint64_t(l);
    if (const auto it = kinds_.find(key); it != kinds_.end())
        return it->second;
    kinds_[key] = ColumnType::Other;  // a range in its own making tells nothing
    const ColumnType::Kind k = exprKindOf(f, l);
    kinds_[key] = k;
    return k;
}

ColumnType::Kind Translator::exprKindOf(size_t f, size_t l)
{
    const size_t e = l + 1;
    // arithmetic at this level makes a number, || a text, a comparison or a keyword nothing
    bool arith = false;
    for (size_t k = f; k <= l; ++k) {
        if (isOp(k, "(")) {
            k = closing(k);
            if (k == npos || k > l)
                return ColumnType::Other;
            continue;
        }
        if (isWord(k, "CASE")) {
            k = closingEnd_[k];
            if (k == npos || k > l)
                return ColumnType::Other;
            continue;
        }
        if (isOp(k, "||"))
            return ColumnType::Text;
        if (isOperatorTok(k) && (isOp(k, "+") || isOp(k, "-") || isOp(k, "*") || isOp(k, "/")))
            arith = arith || k != f;  // a leading sign is no arithmetic
        else if (isOperatorTok(k) || (t_[k].kind == Tok::Ident && isKeyword(asciiUpper(text(k))) &&
                                     !isWord(k, "CASE") && !isWord(k, "END")))
            return ColumnType::Other;
    }
    if (arith)
        return ColumnType::Number;  // date arithmetic is a number's kind too, as far as comparisons go
    size_t g = f;
    if ((isOp(g, "-") || isOp(g, "+")) && g < l)
        g = nextSig(g + 1, e);
    if (g == l && t_[g].kind == Tok::Number)
        return ColumnType::Number;
    if (g == l && t_[g].kind == Tok::String)
        return t_[g].len > 2 ? ColumnType::Text : ColumnType::Other;
    if (isOp(g, "(") && closing(g) == l) {
        const size_t in = nextSig(g + 1, l);
        return isWord(in, "SELECT") ? scalarKind(in, l) : exprKind(g + 1, l);
    }
    if (isWord(g, "CASE") && closingEnd_[g] == l)
        return caseKind(g, l);
    if (t_[g].kind != Tok::Ident && t_[g].kind != Tok::QuotedIdent)
        return ColumnType::Other;
    const Chain c = chain(g, e);
    const size_t open = nextSig(c.end, e);
    if (open > l) {
        if (c.parts.size() == 1 && !c.quoted && (c.parts[0] == "SYSDATE"))
            return ColumnType::Date;
        return scopes_.at(g, c.parts).kind;
    }
    if (!isOp(open, "(") || closing(open) != l || c.parts.size() != 1 || c.quoted)
        return ColumnType::Other;
    const std::string& name = c.parts[0];
    if (name == "DATE")
        return ColumnType::Date;
    const auto args = splitArgs(open, l);
    if (args.empty())
        return ColumnType::Other;
    if (passesArguments(name)) {
        // a NULL tells nothing; the next argument does (NVL2's first is only tested)
        for (size_t i = name == "NVL2" ? 1 : 0; i < args.size(); ++i) {
            const auto& [ab, ae] = args[i];
            if (const ColumnType::Kind k = exprKind(ab, ae); k != ColumnType::Other || !isWord(nextSig(ab, ae), "NULL"))
                return k;
        }
        return ColumnType::Other;
    }
    if (name == "DECODE")
        return args.size() >= 3 ? exprKind(args[2].first, args[2].second) : ColumnType::Other;
    if (name == "MAX" || name == "MIN" || name == "GREATEST" || name == "LEAST")
        return exprKind(args[0].first, args[0].second);
    if (name == "ROUND" || name == "TRUNC") {
        const ColumnType::Kind a = exprKind(args[0].first, args[0].second);
        return a == ColumnType::Date ? a : a == ColumnType::Number ? ColumnType::Number : ColumnType::Other;
    }
    if (givesDate(name))
        return ColumnType::Date;
    if (name == "TO_NUMBER" || givesNumber(name) || hasExactForm(name))
        return ColumnType::Number;
    return givesText(name) ? ColumnType::Text : ColumnType::Other;
}

// The declared type of tokens [b, e) when they are one column; Other for any other form (a word
// the translation writes as something else, SYSDATE, USER, ROWNUM, is no column).
ColumnType Translator::columnType(size_t b, size_t e)
{
    const size_t f = nextSig(b, e);
    if (f >= e || (t_[f].kind != Tok::Ident && t_[f].kind != Tok::QuotedIdent))
        return {};
    const Chain c = chain(f, e);
    if (nextSig(c.end, e) < e)
        return {};
    if (!c.quoted && c.parts.size() == 1) {
        const std::string& w = c.parts[0];
        if (isKeyword(w) || w == "NULL" || w == "SYSDATE" || w == "USER" || w == "ROWNUM")
            return {};
    }
    return scopes_.at(f, c.parts);
}

// Whether the first item of the query at select (ending before close) compares blank-padded
// with a CHAR column: a text literal, or a CHAR column itself.
bool Translator::paddedItem(size_t select, size_t close)
{
    const auto items = queryItems(select, close);
    if (items.empty())
        return false;
    const auto [b, e] = items[0];
    const size_t f = nextSig(b, e);
    if (f < e && t_[f].kind == Tok::String && t_[f].len > 2 && nextSig(f + 1, e) >= e)
        return true;
    return paddedType(b, e).fixed;
}

// The CHAR type that the value of tokens [b, e) keeps, so that it compares blank-padded: a CHAR
// column, MAX or MIN of one, a scalar subquery whose item is one, in parentheses or not; Other
// for any other form. Each form is looked through in turn, without recursion.
ColumnType Translator::paddedType(size_t b, size_t e)
{
    for (;;) {
        const size_t f = nextSig(b, e), l = lastSig(b, e);
        if (f >= e || l == npos)
            return {};
        if (isOp(f, "(") && closing(f) == l) {
            const size_t in = nextSig(f + 1, l);
            if (isWord(in, "SELECT") || isWord(in, "WITH")) {
                const auto items = queryItems(in, l);
                if (items.empty())
                    return {};
                std::tie(b, e) = items[0];
            } else {
                b = f + 1;
                e = l;
            }
            continue;
        }
        if (isWord(f, "MAX") || isWord(f, "MIN")) {
            const size_t open = nextSig(f + 1, e);
            if (open < e && isOp(open, "(") && closing(open) == l) {
                b = open + 1;
                e = l;
                continue;
            }
            return {};
        }
        const ColumnType t = columnType(b, e);
        return t.kind == ColumnType::Text && t.fixed ? t : ColumnType{};
    }
}

// CASE x WHEN a ...: x and each a of one kind, as Oracle requires (ORA-00932).
void Translator::checkSimpleCase(size_t k, size_t end)
{
    const size_t first = nextSig(k + 1, end);
    if (first >= end || isWord(first, "WHEN"))
        return;  // a searched CASE
    ColumnType::Kind subject = ColumnType::Other;
    size_t from = k + 1;
    bool inWhen = false;
    for (size_t j = k + 1; j <= end; ++j) {
        if (j < end && isOp(j, "(")) {
            j = matchParen(j, end);
            continue;
        }
        if (j < end && isWord(j, "CASE")) {
            j = matchEnd(j, end);
            continue;
        }
        if (j < end && !isWord(j, "WHEN") && !isWord(j, "THEN"))
            continue;
        if (!inWhen && isWord(j, "WHEN") && from == k + 1) {
            subject = exprKind(from, j);
        } else if (inWhen) {
            const ColumnType::Kind w = exprKind(from, j);
            if ((subject == ColumnType::Number && w == ColumnType::Text) ||
                (subject == ColumnType::Text && w == ColumnType::Number))
                refuse(std::string("ORA-00932: inconsistent datatypes: expected ") +
                       (subject == ColumnType::Number ? "NUMBER got CHAR" : "CHAR got NUMBER"));
        }
        inWhen = j < end && isWord(j, "WHEN");
        from = j + 1;
    }
}

// The last token of the parenthesised group or CASE ... END that opens at k, when it closes
// before end; k itself where nothing opens; npos where it does not close in time.
size_t Translator::groupEnd(size_t k, size_t end) const
{
    size_t last = k;
    if (isOp(k, "("))
        last = closing(k);
    else if (isWord(k, "CASE"))
        last = closingEnd_[k];
    return last == npos || last >= end ? npos : last;
}

// CASE ... END at [k, end]: the kind of its first result.
ColumnType::Kind Translator::caseKind(size_t k, size_t end)
{
    for (size_t j = k + 1; j < end; ++j) {
        j = groupEnd(j, end);
        if (j == npos)
            break;
        if (isWord(j, "THEN")) {
            size_t r = j + 1;
            for (; r < end; ++r) {
                r = groupEnd(r, end);
                if (r == npos)
                    return ColumnType::Other;
                if (isWord(r, "WHEN") || isWord(r, "ELSE"))
                    break;
            }
            return exprKind(j + 1, r);
        }
    }
    return ColumnType::Other;
}

// A subquery's SELECT at select, closed at close: the kind of its (first) item.
ColumnType::Kind Translator::scalarKind(size_t select, size_t close)
{
    size_t itemB = nextSig(select + 1, close);
    if (isWord(itemB, "DISTINCT") || isWord(itemB, "UNIQUE") || isWord(itemB, "ALL"))
        itemB = nextSig(itemB + 1, close);
    ColumnType::Kind kind = ColumnType::Other;
    selectItem(itemB, close, kind);
    return kind;
}

// The select item that starts at itemB, before end: its kind (an alias does not change it);
// returns the token that ends it (',', FROM, a set operator, ')' or end), npos where a group
// does not close before end.
size_t Translator::selectItem(size_t itemB, size_t end, ColumnType::Kind& kind)
{
    size_t itemE = itemB;
    for (; itemE < end; ++itemE) {
        if (isOp(itemE, ",") || isWord(itemE, "FROM") || isOp(itemE, ")") || isSetOperator(itemE))
            break;
        itemE = groupEnd(itemE, end);
        if (itemE == npos)
            return npos;
    }
    const size_t last = lastSig(itemB, itemE);
    size_t valueE = itemE;
    if (last != npos && last > itemB &&
        (t_[last].kind == Tok::QuotedIdent ||
         (t_[last].kind == Tok::Ident && !isKeyword(asciiUpper(text(last))) && !isWord(last, "NULL")))) {
        const size_t p = prevSig(last, itemB);
        if (p != npos && !isOp(p, ".") && (isWord(p, "AS") || !isOperatorTok(p)) && !isOp(p, "(") &&
            !isOp(p, ","))
            valueE = isWord(p, "AS") ? p : last;
    }
    kind = exprKind(itemB, valueE);
    return itemE;
}

// The kinds of the select items of the query block at select (its list ends before end).
std::vector<ColumnType::Kind> Translator::selectKinds(size_t select, size_t end)
{
    std::vector<ColumnType::Kind> kinds;
    size_t k = nextSig(select + 1, end);
    if (isWord(k, "DISTINCT") || isWord(k, "UNIQUE") || isWord(k, "ALL"))
        k = nextSig(k + 1, end);
    while (k < end) {
        ColumnType::Kind kind = ColumnType::Other;
        const size_t itemE = selectItem(k, end, kind);
        if (itemE == npos)
            break;
        kinds.push_back(kind);
        if (itemE >= end || !isOp(itemE, ","))
            break;
        k = itemE + 1;
    }
    return kinds;
}

// A set operator at op between the query block at left (npos: not known) and the one after it:
// a character value against a number in the same column is ORA-01790, as Oracle refuses it.
// kinds: the columns' kinds as the branches so far tell them.
void Translator::setOperands(size_t left, size_t op, size_t e, std::vector<ColumnType::Kind>& kinds)
{
    if (kinds.empty() && left != npos)
        kinds = selectKinds(left, e);
    size_t right = nextSig(op + 1, e);
    if (isWord(right, "ALL"))
        right = nextSig(right + 1, e);
    while (right < e && isOp(right, "("))
        right = nextSig(right + 1, e);
    if (right >= e || !isWord(right, "SELECT"))
        return;
    const std::vector<ColumnType::Kind> next = selectKinds(right, e);
    for (size_t i = 0; i < kinds.size() && i < next.size(); ++i) {
        if ((kinds[i] == ColumnType::Number && next[i] == ColumnType::Text) ||
            (kinds[i] == ColumnType::Text && next[i] == ColumnType::Number))
            refuse("ORA-01790: expression must have same datatype as corresponding expression");
        if (kinds[i] == ColumnType::Other)
            kinds[i] = next[i];
    }
}

} // namespace db::detail
