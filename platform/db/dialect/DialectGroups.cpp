// The translator's parentheses (DialectTranslator_p.h): a parenthesised expression taken into the
// enclosing arithmetic, a subquery as a query block or as a value (ORA-01427), and IN lists that
// compare a character value with numbers as Oracle does.

#include "platform/db/dialect/DialectTranslator_p.h"

namespace db::detail {

// ( ... ): a subquery, or a parenthesised expression; arithmetic inside is taken into the
// enclosing arithmetic without parentheses, so nesting costs no SQL depth.
Piece Translator::group(size_t open, size_t close, size_t b, size_t e, bool levelExact, bool inFrom)
{
    const size_t prev = prevSig(open, b), outerOpen = open, outerClose = close;
    if (!isWord(prev, "IN"))
        innermostQuery(open, close);
    const size_t first = nextSig(open + 1, close);
    Piece g{Piece::Atom, ""};
    g.tok = open;
    if (isWord(first, "SELECT") || isWord(first, "WITH") || setOperation(first, close)) {
        if (queryBlockPlace(prev, outerClose, e))
            g.text = "SELECT * FROM (" + expr(open + 1, close) + ")";
        else if (isWord(first, "SELECT") && scalarPlace(prev, inFrom)) {
            // the value is read where the outermost parentheses stand
            g.text = scalarSubquery(first, close, valueExact(outerOpen, outerClose, b, e, levelExact), g.numeric);
            g.setKind(scalarKind(first, close));
            if (const ColumnType t = paddedType(open, close + 1); t.fixed)
                g.column = t;
        }
        else
            g.text = enclosed('(', expr(open + 1, close), ')');
        return g;
    }
    const bool x = valueExact(open, close, b, e, levelExact);
    Expr inner = exprFull(open + 1, close, x);
    if (inner.tree >= 0) {
        g.tree = inner.tree;
        g.numeric = true;
        g.paren = true;
        return g;
    }
    g.numeric = x && inner.numeric;
    g.text = "(" + inner.text + ")";
    return g;
}

// A query inside more parentheses than one, ((query)) at any depth, stands where it is as
// (query) does: open and close move to the innermost pair. Parentheses around anything else
// stay. (An IN list of one subquery in parentheses is a list of a value.) Each '(' is looked
// at once, however deep the nesting.
void Translator::innermostQuery(size_t& open, size_t& close)
{
    if (innermost_.empty())
        innermost_.assign(t_.size(), npos);
    std::vector<size_t> chain;
    size_t inner = open;
    while (innermost_[inner] == npos) {
        chain.push_back(inner);
        const size_t c = closing(inner);
        const size_t in = nextSig(inner + 1, c);
        if (!isOp(in, "(") || closing(in) != lastSig(inner + 1, c))
            break;
        inner = in;
    }
    if (innermost_[inner] != npos)
        inner = innermost_[inner];
    for (size_t k : chain)
        innermost_[k] = inner;
    const size_t first = nextSig(inner + 1, closing(inner));
    if (inner != open && (isWord(first, "SELECT") || isWord(first, "WITH"))) {
        open = inner;
        close = closing(inner);
    }
}

// Whether tokens from first to close are a set operation whose first branch is a query in
// parentheses: ((select ...) union select ...), not ((select ...) + 1).
bool Translator::setOperation(size_t first, size_t close) const
{
    if (!isOp(first, "("))
        return false;
    size_t lead = first;
    while (lead < close && isOp(lead, "("))
        lead = nextSig(lead + 1, close);
    const size_t end = closing(first);
    return (isWord(lead, "SELECT") || isWord(lead, "WITH")) && end != npos && end < close &&
           isSetOperator(nextSig(end + 1, close));
}

bool Translator::isSetOperator(size_t k) const
{
    return isWord(k, "UNION") || isWord(k, "INTERSECT") || isWord(k, "MINUS") || isWord(k, "EXCEPT");
}

// Whether a parenthesised query after token prev stands for a query block: the statement
// itself, or a member of a set operation. SQLite takes no parentheses there; a query of its
// own rows does as well.
bool Translator::queryBlockPlace(size_t prev, size_t close, size_t e) const
{
    if (prev == npos)
        return depth_ == 1 || isSetOperator(nextSig(close + 1, e));
    return isSetOperator(prev) || (isWord(prev, "ALL") && isSetOperator(prevSig(prev, 0)));
}

// x [NOT] IN (a, b, ...): where a character value meets a number, the text side is read as a
// number, as Oracle compares them (ORA-01722 for a text that is none); a character value
// against a date is read as a date (a number against one is ORA-00932); text literals against a
// CHAR column are blank-padded. Any other list is a group as it stands.
// A number in its exact form on either side compares exactly: x IN (a, b) is
// (ORA_ARITH('$ $ c', x, a) = 0 OR ORA_ARITH('$ $ c', x, b) = 0), never through doubles; x is the
// whole arithmetic before IN, written exact.
Piece Translator::inList(size_t open, size_t close, std::vector<Piece>& ps, size_t b, size_t e, bool levelExact, bool inFrom)
{
    const size_t first = nextSig(open + 1, close);
    if (first >= close)
        return group(open, close, b, e, levelExact, inFrom);
    const bool subquery = isWord(first, "SELECT") || isWord(first, "WITH");
    // the operand before IN (and NOT), and the piece before it
    auto prevPiece = [&ps](size_t i) {
        while (i > 0 && ps[i - 1].kind == Piece::Space)
            --i;
        return i > 0 ? i - 1 : npos;
    };
    size_t at = prevPiece(prevPiece(ps.size()));  // before IN
    if (at != npos && ps[at].kind == Piece::Other && ps[at].text == "NOT")
        at = prevPiece(at);
    if (at == npos || ps[at].kind != Piece::Atom || (subquery && !isWord(first, "SELECT")))
        return group(open, close, b, e, levelExact, inFrom);
    Piece& left = ps[at];
    auto isArith = [](const Piece& p) {
        return p.kind == Piece::Other && (p.text == "+" || p.text == "-" || p.text == "*" || p.text == "/");
    };
    const size_t before = prevPiece(at);
    const bool arithBefore = before != npos && isArith(ps[before]);
    const bool concatBefore = before != npos && ps[before].kind == Piece::Concat;
    const bool leftBind = !arithBefore && !concatBefore && !left.bind.empty() && !left.numberBind;
    const bool leftNumber = arithBefore || left.number || (left.numeric && !left.dateValue) || left.tree >= 0 ||
                            left.numberValue || left.column.kind == ColumnType::Number || left.numberBind;
    const bool leftText = !arithBefore && !concatBefore &&
                          ((left.textLiteral && left.text != "NULL") || left.textValue ||
                           left.column.kind == ColumnType::Text || leftBind);
    const bool leftDate = !arithBefore && !concatBefore && (left.dateValue || left.column.kind == ColumnType::Date);
    if (subquery) {
        // a character value against a subquery of numbers is read as a number, and so is a
        // subquery of character values against a number
        const ColumnType::Kind kind = scalarKind(first, close);
        if (leftText && kind == ColumnType::Number)
            toNumber(left);
        Piece g = group(open, close, b, e, levelExact, inFrom);
        if (leftNumber && !leftText && kind == ColumnType::Text)
            g.text = "(WITH ORA_I(ORA_V) AS " + g.text + " SELECT ORA_NUM(ORA_V) FROM ORA_I)";
        // a CHAR column against text literals or another CHAR column compares blank-padded
        else if (left.column.kind == ColumnType::Text && left.column.fixed && kind == ColumnType::Text &&
                 paddedItem(first, close))
            g.text = "(WITH ORA_I(ORA_V) AS " + g.text + " SELECT ORA_PADDED(ORA_V, " +
                     std::to_string(left.column.length) + ") FROM ORA_I)";
        // a text literal against CHAR values compares blank-padded
        else if (left.textLiteral && left.text != "NULL" && kind == ColumnType::Text)
            if (const ColumnType t = paddedType(open, close + 1); t.fixed)
                padLiteral(left, t.length);
        return g;
    }
    const auto items = splitArgs(open, close);
    auto itemText = [&](size_t ib, size_t ie) {
        const size_t f = nextSig(ib, ie);
        return f < ie && t_[f].kind == Tok::String && t_[f].len > 2 && nextSig(f + 1, ie) >= ie;
    };
    auto itemLiteralNumber = [&](size_t ib, size_t ie) {
        size_t f = nextSig(ib, ie);
        if (f < ie && (isOp(f, "-") || isOp(f, "+")))
            f = nextSig(f + 1, ie);
        return f < ie && t_[f].kind == Tok::Number && nextSig(f + 1, ie) >= ie;
    };
    auto itemParam = [&](size_t ib, size_t ie) {
        const size_t f = nextSig(ib, ie);
        return f < ie && t_[f].kind == Tok::Param && nextSig(f + 1, ie) >= ie ? f : npos;
    };
    auto itemBind = [&](size_t ib, size_t ie) {  // a parameter bound to a text
        const size_t f = itemParam(ib, ie);
        return f != npos && !cat_.bindIsNumber(asciiUpper(paramName(s_, t_[f])));
    };
    auto itemNumber = [&](size_t ib, size_t ie) {
        if (itemParam(ib, ie) != npos)  // a lone parameter's form tells no kind
            return !itemBind(ib, ie);
        return itemLiteralNumber(ib, ie) || exprKind(ib, ie) == ColumnType::Number;
    };
    // an item as a value: a lone parameter written at once (lists of thousands of them), as a
    // level writes it (blanks and comments around it one blank each)
    auto itemExpr = [&](size_t ib, size_t ie) {
        if (const size_t f = itemParam(ib, ie); f != npos)
            return (f > ib ? " ?" : "?") + std::to_string(slot(paramName(s_, t_[f]))) + (f + 1 < ie ? " " : "");
        return expr(ib, ie);
    };
    bool anyText = false, anyNumber = false, anyBind = false, anyLong = false, anyLongText = false;
    for (const auto& [ib, ie] : items) {
        anyText = anyText || itemText(ib, ie);
        anyNumber = anyNumber || itemNumber(ib, ie);
        anyBind = anyBind || itemBind(ib, ie);
        anyLong = anyLong || hasLongNumber(ib, ie);
        anyLongText = anyLongText || (itemText(ib, ie) && longNumberText(text(nextSig(ib, ie))));
    }
    // a parameter bound to a text that meets a character value: bound to a number, it reads
    // that value as a number
    if (leftText && !leftBind)
        for (const auto& [ib, ie] : items)
            if (itemBind(ib, ie))
                arith_.noteTextBind(asciiUpper(paramName(s_, t_[itemParam(ib, ie)])));
    if (leftBind && anyText)
        arith_.noteTextBind(left.bind);
    // a text against a number compares as = compares them: exactly, but for a NUMBER column,
    // which meets a text of 15 digits or fewer read as a number so that its index serves
    const bool exactText = anyText && !leftText && (left.numeric || (leftNumber && anyLongText));
    if ((anyLong || (left.numeric && !(anyText && leftText)) || exactText) && !leftDate && !concatBefore) {
        // the left operand: the arithmetic that ends at it
        size_t from = at;
        for (size_t p = prevPiece(from); p != npos; p = prevPiece(from)) {
            if (!isArith(ps[p]) && !(ps[p].kind == Piece::Atom && isArith(ps[from])))
                break;
            from = p;
        }
        std::string l;
        const char* lt = "$";
        if (from == at && left.tree < 0) {
            l = exactLiteral(left);
            lt = left.textLiteral && left.text != "NULL" ? "t" : "$";
        } else {
            std::vector<Piece> run(ps.begin() + std::ptrdiff_t(from), ps.begin() + std::ptrdiff_t(at) + 1);
            arith_.rewrite(run, true);
            const auto operand = std::find_if(run.begin(), run.end(), [](const Piece& p) { return p.kind != Piece::Space; });
            l = operand->tree >= 0 ? arith_.call(operand->tree, true) : operand->text;
        }
        // the operand is copied into every comparison: the copies are bounded as a text is
        if (l.size() * (items.size() - 1) > kCopiedOperandBytes)
            refuse("ORA-04031: unable to allocate shared memory for the statement: the value before IN, compared "
                   "with each of its " + std::to_string(items.size()) + " items, would be copied past " +
                   std::to_string(kCopiedOperandBytes) + " bytes");
        // NOT and IN go: the comparisons stand in their place
        std::string out = "(";
        for (size_t i = 0; i < items.size(); ++i) {
            const auto [ib, ie] = items[i];
            const bool t = itemText(ib, ie);
            out += std::string(i ? " OR " : "") + "ORA_ARITH('" + lt + (t ? " t c', " : " $ c', ") + l + ", " +
                   (t ? std::string(text(nextSig(ib, ie))) : expr(ib, ie, true)) + ") = 0";
        }
        const size_t in = prevPiece(ps.size());
        const size_t negation = prevPiece(in);
        Piece cmp{Piece::Atom, (negation != at ? "NOT " : "") + out + ")"};
        cmp.tok = ps[from].tok;
        ps.erase(ps.begin() + std::ptrdiff_t(from), ps.end());
        ps.push_back(std::move(cmp));
        return {Piece::Space, " "};
    }
    enum { AsNumbers, AsDates, Padded } as;
    size_t padTo = size_t(std::max(left.column.length, 0));  // Padded: the length the literals take
    if (leftText && anyNumber) {
        toNumber(left);
        as = AsNumbers;
    } else if (leftNumber && (anyText || anyBind)) {
        as = AsNumbers;
    } else if (leftDate && (anyText || anyBind || anyNumber)) {
        as = AsDates;
    } else if (left.column.kind == ColumnType::Text && left.column.fixed && anyText) {
        as = Padded;
    } else if (((left.textLiteral && left.text != "NULL") || left.user) && anyText) {
        // a text literal or USER against text literals: blank-padded, all to the longest one
        // (USER's value ends in no blank: the literals lose theirs)
        as = Padded;
        padTo = 0;
        if (!left.user) {
            padTo = literalBytes(left.text);
            for (const auto& [ib, ie] : items)
                if (itemText(ib, ie))
                    padTo = std::max(padTo, literalBytes(text(nextSig(ib, ie))));
            padLiteral(left, int(padTo));
        }
    } else {
        return group(open, close, b, e, levelExact, inFrom);
    }
    Piece g{Piece::Atom, "("};
    g.tok = open;
    for (size_t i = 0; i < items.size(); ++i) {
        const auto [ib, ie] = items[i];
        if (i)
            g.text += ",";
        if (as == AsDates && itemLiteralNumber(ib, ie))
            refuse("ORA-00932: inconsistent datatypes: expected DATE got NUMBER");
        if (as == Padded && itemText(ib, ie)) {
            Piece lit{Piece::Atom, std::string(text(nextSig(ib, ie)))};
            padLiteral(lit, int(padTo));
            g.text += " " + lit.text;
        } else if (as == AsNumbers && itemText(ib, ie)) {
            g.text += " ORA_ARITH('t', " + std::string(text(nextSig(ib, ie))) + ")";
        } else if ((as == AsNumbers && leftNumber && itemBind(ib, ie)) ||
                   (as == AsDates && (itemText(ib, ie) || itemBind(ib, ie)))) {
            g.text += (as == AsDates ? " ORA_DATE(" : " ORA_NUM(") + itemExpr(ib, ie) + ")";
        } else {
            g.text += itemExpr(ib, ie);
        }
    }
    g.text += ")";
    return g;
}

// Whether tokens [b, e) hold, outside parentheses, a text literal.
bool Translator::hasText(size_t b, size_t e) const
{
    for (size_t k = b; k < e; ++k) {
        if (isOp(k, "(")) {
            k = closing(k);
            if (k == npos)
                return false;
        } else if (t_[k].kind == Tok::String && t_[k].len > 2) {
            return true;
        }
    }
    return false;
}

// Whether tokens [b, e) hold, outside parentheses, a number of more than 15 significant digits.
bool Translator::hasLongNumber(size_t b, size_t e) const
{
    for (size_t k = b; k < e; ++k) {
        if (isOp(k, "(")) {
            k = closing(k);
            if (k == npos)
                return false;
        } else if (t_[k].kind == Tok::Number && significantDigits(text(k)) > 15) {
            return true;
        }
    }
    return false;
}

// A character value read as a number where it meets one.
void Translator::toNumber(Piece& p)
{
    p.text = std::string(p.textLiteral ? "ORA_ARITH('t', " : "ORA_ARITH('$', ") + p.text + ")";
    p.textLiteral = p.textValue = false;
    p.numberValue = true;
}

// Whether a subquery after token prev stands for a value (not a table, an IN or EXISTS list).
bool Translator::scalarPlace(size_t prev, bool inFrom) const
{
    if (prev == npos)
        return depth_ > 1;  // an argument or a parenthesised value; a statement's start is none
    if (t_[prev].kind == Tok::Op)
        return !isOp(prev, ")") && !(inFrom && isOp(prev, ","));
    static constexpr std::array<std::string_view, 15> words = {
        "SELECT", "WHERE", "AND", "OR", "NOT", "THEN", "ELSE", "WHEN", "CASE", "HAVING", "BY", "ON",
        "BETWEEN", "LIKE", "DISTINCT"};
    const std::string up = asciiUpper(text(prev));
    return t_[prev].kind == Tok::Ident && std::find(words.begin(), words.end(), up) != words.end();
}

// A subquery that stands for a value fails with ORA-01427 when it returns more than one row:
// (SELECT x FROM t) -> (SELECT CASE WHEN COUNT(*) < 2 THEN ORA_V ELSE ORA_SINGLE(COUNT(*), ORA_V)
// END FROM (SELECT x AS ORA_V FROM t)): the rows counted by SQLite's own aggregate, the value
// taken from the row (a bare column), and the engine's function called for the error only, which
// costs less than an aggregate of the engine's keeping a copy. No row is NULL, as SQLite gives
// it. A subquery of several columns is left to SQLite's own error.
// numeric: whether its value is a number in its exact form (read by a decimal operator).
std::string Translator::scalarSubquery(size_t select, size_t close, bool exact, bool& numeric)
{
    size_t itemB = nextSig(select + 1, close);
    std::string head = "SELECT ";
    if (isWord(itemB, "DISTINCT") || isWord(itemB, "UNIQUE") || isWord(itemB, "ALL")) {
        head += isWord(itemB, "ALL") ? "ALL " : "DISTINCT ";
        itemB = nextSig(itemB + 1, close);
    }
    size_t itemE = itemB;
    for (; itemE < close; ++itemE) {
        if (isOp(itemE, "(")) {
            itemE = matchParen(itemE, close);
        } else if (isWord(itemE, "CASE")) {
            itemE = matchEnd(itemE, close);
        } else if (isOp(itemE, ",")) {
            return enclosed('(', expr(select, close), ')');
        } else if (isWord(itemE, "FROM") || isWord(itemE, "UNION") || isWord(itemE, "INTERSECT") ||
                   isWord(itemE, "MINUS") || isWord(itemE, "EXCEPT") || isWord(itemE, "INTO")) {
            break;
        }
    }
    const size_t last = lastSig(itemB, itemE);
    if (last == npos || isOp(last, "*"))
        return enclosed('(', expr(select, close), ')');
    // The item's alias names the column, else ORA_V does.
    std::string column = "ORA_V";
    bool alias = false;
    if ((t_[last].kind == Tok::Ident && !isKeyword(asciiUpper(text(last))) && !isWord(last, "END") &&
         !isWord(last, "NULL")) ||
        t_[last].kind == Tok::QuotedIdent) {
        const size_t p = prevSig(last, itemB);
        alias = p != npos && !isOp(p, ".") &&
                (isWord(p, "AS") || isOp(p, ")") || t_[p].kind == Tok::QuotedIdent || t_[p].kind == Tok::Number ||
                 t_[p].kind == Tok::String || t_[p].kind == Tok::Param ||
                 (t_[p].kind == Tok::Ident && !isKeyword(asciiUpper(text(p)))));
        if (alias)
            column = t_[last].kind == Tok::QuotedIdent ? std::string(text(last)) : asciiUpper(text(last));
    }
    Expr item = exprFull(itemB, itemE, exact);
    numeric = exact && (item.numeric || item.tree >= 0);
    std::string inner = head + written(std::move(item), exact);
    if (!alias)
        inner += " AS ORA_V";
    rownumBlock_ = select;  // the rest's query block starts at SELECT
    inner.append(" ").append(expr(itemE, close));
    if (fromDualAlone(itemE, close))
        return enclosed('(', inner, ')');  // one row at most: nothing to count
    return "(SELECT CASE WHEN COUNT(*) < 2 THEN " + column + " ELSE ORA_SINGLE(COUNT(*), " + column + ") END FROM (" +
           inner + "))";
}

// Whether the query from FROM to close reads dual alone, so gives one row at most: DUAL, an
// alias, then nothing or its WHERE, GROUP BY, HAVING, ORDER BY, and no set operator after.
bool Translator::fromDualAlone(size_t from, size_t close) const
{
    if (from >= close || !isWord(from, "FROM"))
        return false;
    size_t t = nextSig(from + 1, close);
    if (t >= close || !isWord(t, "DUAL"))
        return false;
    t = nextSig(t + 1, close);
    if (t < close && t_[t].kind == Tok::Ident && !isKeyword(asciiUpper(text(t))))
        t = nextSig(t + 1, close);  // an alias
    if (t >= close)
        return true;
    if (!isWord(t, "WHERE") && !isWord(t, "GROUP") && !isWord(t, "HAVING") && !isWord(t, "ORDER"))
        return false;
    for (; t < close; t = nextSig(t + 1, close)) {
        if (isOp(t, "("))
            t = matchParen(t, close);
        else if (isSetOperator(t) || isWord(t, "CONNECT") || isWord(t, "START"))
            return false;
    }
    return true;
}

} // namespace db::detail
