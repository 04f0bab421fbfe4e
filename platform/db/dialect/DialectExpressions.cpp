// The translator's expression levels (DialectTranslator_p.h): each level cut into pieces and
// written out, with its binds, function calls, TRIM, DECODE, DATE literals, ROWNUM, and Oracle's
// placement of NULLs in ORDER BY. Parentheses go to DialectGroups.cpp, the arithmetic to
// DialectArithmetic.cpp.

#include "platform/db/dialect/DialectTranslator_p.h"

#include "platform/db/numbers/Decimal.h"

#include <charconv>

namespace db::detail {

int Translator::slot(std::string_view name)
{
    std::string up = asciiUpper(name);
    const auto [it, added] = slotIndex_.try_emplace(up, int(slots_.size()) + 1);
    if (added)
        slots_.push_back(std::move(up));
    return it->second;
}

// Whether the value of tokens [first, last] is read by a decimal operator: an operand of
// arithmetic, of a comparison, of BETWEEN or of ||, or a whole value of an exact level (an
// argument, a THEN or ELSE result).
bool Translator::valueExact(size_t first, size_t last, size_t b, size_t e, bool levelExact) const
{
    const size_t prev = prevSig(first, b);
    size_t next = last + 1 < e ? nextSig(last + 1, e) : e;
    // an analytic call's value follows its window: SUM(x) OVER (...) is read where the window ends
    if (next < e && isWord(next, "OVER")) {
        const size_t open = nextSig(next + 1, e);
        if (open < e && isOp(open, "(") && closing(open) != npos && closing(open) < e)
            next = closing(open) + 1 < e ? nextSig(closing(open) + 1, e) : e;
    }
    const size_t nextTok = next < e ? next : npos;
    if (isOperatorTok(prev) || isOperatorTok(nextTok))
        return true;
    // the operand of an IN list that holds a number no double holds, or a text that a number
    // compares with as = compares them: compared exactly
    if (const size_t in = isWord(nextTok, "NOT") ? nextSig(nextTok + 1, e) : nextTok; isWord(in, "IN")) {
        const size_t open = nextSig(in + 1, e);
        const size_t first = open < e ? nextSig(open + 1, e) : e;
        const bool subquery = isWord(first, "SELECT") || isWord(first, "WITH");
        if (open < e && isOp(open, "(") && closing(open) != npos &&
            (hasLongNumber(open + 1, closing(open)) || (!subquery && hasText(open + 1, closing(open)))))
            return true;
    }
    // an operand of BETWEEN
    if (isWord(prev, "BETWEEN") || (prev != npos && betweenAnd_[prev]) || isWord(nextTok, "BETWEEN") ||
        (isWord(nextTok, "NOT") && isWord(nextSig(nextTok + 1, e), "BETWEEN")))
        return true;
    if (!levelExact)
        return false;
    const bool prevLone = prev == npos || isOp(prev, ",") || isWord(prev, "THEN") || isWord(prev, "ELSE") ||
                          isWord(prev, "SELECT") || isWord(prev, "DISTINCT") || isWord(prev, "ALL");
    const bool alias = nextTok != npos && (t_[nextTok].kind == Tok::QuotedIdent || isWord(nextTok, "AS") ||
                                           (t_[nextTok].kind == Tok::Ident && !isKeyword(asciiUpper(text(nextTok)))));
    const bool nextLone = nextTok == npos || alias || isOp(nextTok, ",") || isWord(nextTok, "WHEN") ||
                          isWord(nextTok, "ELSE") || isWord(nextTok, "END");
    return prevLone && nextLone;
}

Translator::Expr Translator::exprFull(size_t b, size_t e, bool exact)
{
    const Nest nest(depth_, stackBase_);
    std::vector<Piece> ps;
    bool inFrom = false;  // in a FROM clause of this level: (SELECT ...) after ',' is a table
    bool inWhere = false;
    const size_t blockStart = std::exchange(rownumBlock_, npos);  // where the query block starts
    std::string limit;    // ROWNUM in WHERE: the LIMIT of this level
    size_t branch = isWord(blockStart, "SELECT") ? blockStart : npos;  // the query block before a set operator
    std::vector<ColumnType::Kind> setKinds;  // the set operators' columns, by kind
    auto lastPiece = [&ps]() -> Piece* {
        for (auto it = ps.rbegin(); it != ps.rend(); ++it)
            if (it->kind != Piece::Space)
                return &*it;
        return nullptr;
    };
    for (size_t k = b; k < e;) {
        if (!headings_.empty())
            headingBefore(k, ps);
        const Token& tk = t_[k];
        switch (tk.kind) {
        case Tok::Space:
        case Tok::Comment:
            if (ps.empty() || ps.back().kind != Piece::Space)
                ps.push_back({Piece::Space, " "});
            ++k;
            break;
        case Tok::String:
            ps.push_back({Piece::Atom, tk.len == 2 ? std::string("NULL") : std::string(text(k))});
            ps.back().tok = k;
            ps.back().textLiteral = true;
            ++k;
            break;
        case Tok::Number: {
            const std::string_view lit = text(k);
            if (!isNumberLiteral(lit))
                refuse("ORA-01426: numeric overflow");
            Piece p{Piece::Atom, std::string(lit), false, true, k};
            p.numeric = significantDigits(lit) > 15;  // beyond what SQLite's REAL literal keeps
            ps.push_back(std::move(p));
            ++k;
            break;
        }
        case Tok::Param:
            ps.push_back({Piece::Atom, "?"});
            ps.back().text += std::to_string(slot(paramName(s_, tk)));
            ps.back().tok = k;
            ps.back().bind = asciiUpper(paramName(s_, tk));
            ps.back().numberBind = cat_.bindIsNumber(ps.back().bind);
            ++k;
            break;
        case Tok::Op: {
            std::string_view op = text(k);
            if (op == "(") {
                const size_t m = matchParen(k, e);
                Piece* l = lastPiece();
                if (l && l->kind == Piece::Atom && l->name) {
                    call(*l, k, m, b, e, exact);
                    while (ps.back().kind == Piece::Space)
                        ps.pop_back();
                    // an analytic call's window is part of the call: an operand of arithmetic
                    // or a comparison is the call and its window together
                    if (const size_t over = nextSig(m + 1, e); over < e && isWord(over, "OVER")) {
                        const size_t wo = nextSig(over + 1, e);
                        if (wo < e && isOp(wo, "(")) {
                            const size_t wc = matchParen(wo, e);
                            // the blanks around OVER as a level writes them: one where there are any
                            ps.back().text += std::string(over > m + 1 ? " " : "") + "OVER" + (wo > over + 1 ? " " : "") +
                                              "(" + expr(wo + 1, wc) + ")";
                            k = wc + 1;
                            break;
                        }
                    }
                } else if (l && l->kind == Piece::Other && l->text == "IN") {
                    ps.push_back(inList(k, m, ps, b, e, exact, inFrom));
                } else {
                    ps.push_back(group(k, m, b, e, exact, inFrom));
                    // a query in parentheses that opens the level is a set operator's first branch
                    size_t in = k;
                    while (in < m && isOp(in, "("))
                        in = nextSig(in + 1, m);
                    if (prevSig(k, b) == npos && isWord(in, "SELECT"))
                        branch = in;
                }
                k = m + 1;
            } else if (op == ")") {
                refuse("ORA-00933: SQL command not properly ended");
            } else if (op == "||") {
                ps.push_back({Piece::Concat, "||"});
                ++k;
            } else {
                ps.push_back({Piece::Other, std::string(op)});
                ++k;
            }
            break;
        }
        case Tok::Ident:
        case Tok::QuotedIdent: {
            Chain c = chain(k, e);
            const size_t after = nextSig(c.end, e);
            const bool isCall = after < e && isOp(after, "(");
            if (isCall && c.parts.size() == 1 && !internalCalls_ &&
                (isInternalFunction(c.parts[0]) || (isSqliteOnlyFunction(c.parts[0]) && cat_.loggedOnUser())))
                refuse("ORA-00904: \"" + c.parts[0] + "\": invalid identifier");
            if (c.parts.size() == 1 && !c.quoted) {
                const std::string& up = c.parts[0];
                if (up == "CASE") {
                    const size_t end = matchEnd(k, e);
                    checkSimpleCase(k, end);
                    const bool x = valueExact(k, end, b, e, exact);
                    Expr inner = exprFull(k + 1, end, x);
                    const bool numeric = x && (inner.numeric || inner.tree >= 0);
                    Piece p{Piece::Atom, "CASE " + written(std::move(inner), x) + " END"};
                    p.tok = k;
                    p.numeric = numeric;
                    p.setKind(exprKind(k, end + 1));
                    ps.push_back(std::move(p));
                    k = end + 1;
                    break;
                }
                if (up == "DECODE" && isCall) {
                    const size_t m = matchParen(after, e);
                    ps.push_back(decode(after, m, valueExact(k, m, b, e, exact)));
                    ps.back().setKind(exprKind(k, m + 1));
                    k = m + 1;
                    break;
                }
                // DATE 'YYYY-MM-DD': the date at midnight, as the driver stores dates.
                if (up == "DATE" && after < e && t_[after].kind == Tok::String) {
                    ps.push_back({Piece::Atom, dateLiteral(after)});
                    ps.back().dateValue = true;
                    k = after + 1;
                    break;
                }
                if (up == "SYSDATE" && !isCall) {
                    ps.push_back({Piece::Atom, "ORA_SYSDATE()"});
                    ps.back().dateValue = true;
                    k = c.end;
                    break;
                }
                if (up == "USER" && !isCall) {
                    ps.push_back({Piece::Atom, "ORA_USER()"});
                    ps.back().user = true;
                    k = c.end;
                    break;
                }
                // A row's number in the order the query block produces its rows, before
                // ORDER BY: in the select list a row number; in WHERE, as a condition joined
                // by AND, a LIMIT of the query block.
                if (up == "ROWNUM" && !isCall) {
                    if (!inWhere) {
                        ps.push_back({Piece::Atom, "ROW_NUMBER() OVER ()"});
                        k = c.end;
                        break;
                    }
                    if (!limit.empty())
                        refuse(kRownumUnsupported);
                    k = rownumLimit(k, blockStart, b, e, limit);
                    ps.push_back({Piece::Atom, "1"});
                    break;
                }
                if (isKeyword(up)) {
                    inWhere = up == "WHERE" || (inWhere && up != "GROUP" && up != "HAVING" && up != "ORDER" &&
                                                up != "UNION" && up != "INTERSECT" && up != "MINUS" &&
                                                up != "EXCEPT" && up != "SELECT");
                    if (up == "SELECT")
                        branch = k;
                    else if (isSetOperator(k))
                        setOperands(branch, k, e, setKinds);
                    if (up == "FROM")
                        inFrom = true;
                    else if (up == "SELECT" || up == "WHERE" || up == "GROUP" || up == "HAVING" || up == "ORDER" ||
                             up == "SET" || up == "VALUES" || up == "UNION" || up == "INTERSECT" || up == "MINUS" ||
                             up == "EXCEPT")
                        inFrom = false;
                    ps.push_back({Piece::Other, up});
                    k = c.end;
                    break;
                }
                if (up == "DUAL" && inView_ && inFrom && !isCall) {
                    ps.push_back({Piece::Atom, viewDual(c.end, e)});
                    k = c.end;
                    break;
                }
                ps.push_back({Piece::Atom, up, true, false, k});
                if (!isCall)
                    ps.back().column = scopes_.at(k, c.parts);
                k = c.end;
                break;
            }
            const int r = lookup(c);
            if (r < 0) {
                ps.push_back({Piece::Atom, tempTableRef(c), true, false, k});
                if (!isCall)
                    ps.back().column = scopes_.at(k, c.parts);
                k = c.end;
                break;
            }
            const Routine& ro = cat_.routine(r);
            if (!ro.function)
                refuse("ORA-06576: not a valid function or procedure name: " + routineName(ro));
            std::string out = "ORA_FN(" + std::to_string(r);
            if (isCall) {
                const size_t m = matchParen(after, e);
                const auto args = splitArgs(after, m);
                checkArgs(ro, args.size());
                for (const auto& [ab, ae] : args)
                    out += ", " + expr(ab, ae);
                k = m + 1;
            } else {
                checkArgs(ro, 0);
                k = c.end;
            }
            ps.push_back({Piece::Atom, out + ")"});
            break;
        }
        }
    }
    if (!headings_.empty())
        headingBefore(e, ps);
    arith_.rewrite(ps, exact);
    Expr result;
    size_t sig = 0, only = 0;
    for (size_t p = 0; p < ps.size(); ++p)
        if (ps[p].kind != Piece::Space) {
            ++sig;
            only = p;
            result.numeric = result.numeric || ps[p].numeric;
        }
    if (sig == 1 && ps[only].tree >= 0 && !ps[only].paren) {
        result.tree = ps[only].tree;
        return result;
    }
    // Trees are written out here: exact where the level is, or as an operand of ||.
    for (size_t p = 0; p < ps.size(); ++p) {
        if (ps[p].tree < 0)
            continue;
        size_t q = p;
        while (q > 0 && ps[q - 1].kind == Piece::Space)
            --q;
        size_t n = p + 1;
        while (n < ps.size() && ps[n].kind == Piece::Space)
            ++n;
        const bool concat = (q > 0 && ps[q - 1].kind == Piece::Concat) || (n < ps.size() && ps[n].kind == Piece::Concat);
        ps[p].text = arith_.call(ps[p].tree, exact || concat);
        if (ps[p].paren)  // VALUES (-1), IN (a + b): the parentheses belong to the syntax
            ps[p].text = "(" + ps[p].text + ")";
        ps[p].tree = -1;
    }
    // a || b || c  ->  ORA_CONCAT(a, b, c): NULL counts as '', an empty result is NULL.
    std::vector<Piece> out;
    out.reserve(ps.size());
    for (size_t p = 0; p < ps.size(); ++p) {
        if (ps[p].kind != Piece::Concat) {
            out.push_back(std::move(ps[p]));
            continue;
        }
        while (!out.empty() && out.back().kind == Piece::Space)
            out.pop_back();
        if (out.empty() || out.back().kind != Piece::Atom)
            refuse("ORA-00936: missing expression");
        std::string callText = "ORA_CONCAT(" + exactLiteral(out.back());
        out.pop_back();
        for (;;) {
            ++p;
            while (p < ps.size() && ps[p].kind == Piece::Space)
                ++p;
            if (p >= ps.size() || ps[p].kind != Piece::Atom)
                refuse("ORA-00936: missing expression");
            callText += ", " + exactLiteral(ps[p]);
            size_t q = p + 1;
            while (q < ps.size() && ps[q].kind == Piece::Space)
                ++q;
            if (q < ps.size() && ps[q].kind == Piece::Concat) {
                p = q;
                continue;
            }
            break;
        }
        out.push_back({Piece::Atom, callText + ")"});
    }
    nullsLast(out);
    for (const Piece& pc : out)
        result.text += pc.number && !pc.numeric ? shortLiteral(pc.text) : pc.text;
    if (!limit.empty())
        result.text += " LIMIT " + limit;
    return result;
}

// ROWNUM <= n, ROWNUM < n, ROWNUM = n (n a literal or a parameter) after WHERE or AND at k:
// the LIMIT it stands for; returns the token after it. The query block [start, e) must take
// its rows as they come: Oracle numbers rows before it sorts, groups or merges them.
size_t Translator::rownumLimit(size_t k, size_t start, size_t b, size_t e, std::string& limit)
{
    const size_t prev = prevSig(k, b);
    const size_t op = nextSig(k + 1, e);
    const size_t val = op < e ? nextSig(op + 1, e) : e;
    const size_t after = val < e ? nextSig(val + 1, e) : e;
    const bool form = prev != npos && (isWord(prev, "WHERE") || isWord(prev, "AND")) && op < e &&
                      (isOp(op, "<=") || isOp(op, "<") || isOp(op, "=")) && val < e &&
                      (t_[val].kind == Tok::Number || t_[val].kind == Tok::Param) &&
                      (after >= e || isWord(after, "AND"));
    size_t from = start != npos && start < b ? start : b;
    if (form && isWord(nextSig(from, e), "WITH"))
        from = selectAfterWith(nextSig(from, e), e);  // the query block is the main query's
    if (!form || !isWord(nextSig(from, e), "SELECT"))
        refuse(kRownumUnsupported);
    for (size_t j = from; j < e; ++j) {
        if (isOp(j, "(")) {
            j = matchParen(j, e);
            continue;
        }
        static constexpr std::array<std::string_view, 16> refused = {
            "ORDER", "GROUP", "HAVING", "DISTINCT", "UNIQUE", "UNION", "INTERSECT", "MINUS", "EXCEPT", "OR",
            "CONNECT", "COUNT", "SUM", "AVG", "MIN", "MAX"};
        if (t_[j].kind == Tok::Ident &&
            std::find(refused.begin(), refused.end(), asciiUpper(text(j))) != refused.end())
            refuse(kRownumUnsupported);
    }
    if (t_[val].kind == Tok::Param) {
        const std::string n = "CAST(?" + std::to_string(slot(paramName(s_, t_[val]))) + " AS INTEGER)";
        limit = isOp(op, "<=") ? n : isOp(op, "<") ? n + " - 1" : "CASE WHEN " + n + " = 1 THEN 1 ELSE 0 END";
        return val + 1;
    }
    int64_t n = 0;
    const auto v = std::string(text(val));
    const auto r = std::from_chars(v.data(), v.data() + v.size(), n);
    if (r.ec != std::errc() || r.ptr != v.data() + v.size())
        refuse(kRownumUnsupported);
    n = isOp(op, "<=") ? n : isOp(op, "<") ? n - 1 : n == 1 ? 1 : 0;
    limit = std::to_string(std::max<int64_t>(n, 0));
    return val + 1;
}

// name ( args ): the call's arguments translated, at the exact level where the function reads
// numbers; NVL passes its arguments on, so they are exact where the call's value is.
void Translator::call(Piece& fn, size_t open, size_t close, size_t b, size_t e, bool levelExact)
{
    const bool x = valueExact(fn.tok, close, b, e, levelExact);
    const std::string name = fn.text;
    if (name == "TRIM") {
        fn.text = trim(open, close);
        fn.name = false;
        fn.textValue = true;
        return;
    }
    // GREATEST and LEAST of a first argument known to be a number read every argument as one
    bool numberChoice = false;
    if (name == "GREATEST" || name == "LEAST") {
        const auto a = splitArgs(open, close);
        numberChoice = !a.empty() && exprKind(a[0].first, a[0].second) == ColumnType::Number;
    }
    const bool argsExact = passesArguments(name) ? x : takesExactNumbers(name) || numberChoice;
    Expr args = exprFull(open + 1, close, argsExact);
    const bool numericArgs = args.numeric || args.tree >= 0;
    std::string inner = enclosed('(', written(std::move(args), argsExact), ')');
    fn.textValue = givesText(name);
    fn.numberValue = givesNumber(name);
    // NVL and COALESCE have their first argument's kind, MAX and MIN their argument's; ROUND and
    // TRUNC of a number a number's, of a date a date's; TO_DATE and the date functions a date
    if (passesArguments(name) || name == "ROUND" || name == "TRUNC" || name == "MAX" || name == "MIN" ||
        name == "GREATEST" || name == "LEAST" || givesDate(name))
        fn.setKind(exprKind(fn.tok, close + 1));
    // MAX and MIN of a CHAR column compare blank-padded, as the column does
    if (name == "MAX" || name == "MIN")
        if (const ColumnType t = columnType(open + 1, close); t.kind == ColumnType::Text && t.fixed)
            fn.column = t;
    if (passesArguments(name)) {
        if (name == "NVL")
            fn.text = "IFNULL";
        fn.numeric = x && numericArgs;
    } else if (x && hasExactForm(name)) {
        fn.text = "ORA_" + name + "_X";
        fn.numeric = true;
    } else if (numberChoice) {
        fn.text = "ORA_" + name + (x ? "_X" : "_N");
        fn.numeric = x;
    }
    fn.text += inner;
    fn.name = false;
}

// dual in a view's query, whose names SQLite finds in the view's own schema alone (the
// connection's dual is no table of it): the one row as a query of its own, named DUAL unless an
// alias at after names it.
std::string Translator::viewDual(size_t after, size_t e) const
{
    static constexpr std::array<std::string_view, 10> notAlias = {"LEFT",  "RIGHT",   "INNER", "OUTER", "FULL",
                                                                  "CROSS", "NATURAL", "CONNECT", "START", "FETCH"};
    const size_t n = nextSig(after, e);
    const bool aliased =
        n < e && (t_[n].kind == Tok::QuotedIdent ||
                  (t_[n].kind == Tok::Ident && !isKeyword(asciiUpper(text(n))) &&
                   std::find(notAlias.begin(), notAlias.end(), asciiUpper(text(n))) == notAlias.end()));
    return aliased ? "(SELECT 'X' AS DUMMY)" : "(SELECT 'X' AS DUMMY) DUAL";
}

// TRIM([LEADING | TRAILING | BOTH] [c] FROM s) and TRIM(s), Oracle's forms; TRIM(s, set) is
// none of them (LTRIM and RTRIM take a set).
std::string Translator::trim(size_t open, size_t close)
{
    size_t from = npos;
    for (size_t k = open + 1; k < close && from == npos; ++k) {
        if (isOp(k, "("))
            k = matchParen(k, close);
        else if (isWord(k, "CASE"))
            k = matchEnd(k, close);
        else if (isOp(k, ","))
            refuse("ORA-00907: missing right parenthesis");
        else if (isWord(k, "FROM"))
            from = k;
    }
    if (from == npos)
        return "TRIM(" + expr(open + 1, close) + ")";
    size_t k = nextSig(open + 1, from);
    int sides = 3;
    if (isWord(k, "LEADING") || isWord(k, "TRAILING") || isWord(k, "BOTH")) {
        sides = isWord(k, "LEADING") ? 1 : isWord(k, "TRAILING") ? 2 : 3;
        k = nextSig(k + 1, from);
    }
    if (nextSig(from + 1, close) >= close)
        refuse("ORA-00936: missing expression");
    const std::string source = expr(from + 1, close);
    const std::string set = k < from ? expr(k, from) : std::string("' '");
    return "ORA_TRIM(" + source + ", " + set + ", " + std::to_string(sides) + ")";
}

std::string Translator::dateLiteral(size_t str) const
{
    const std::string_view v = text(str);
    const std::string d = v.size() >= 2 ? std::string(v.substr(1, v.size() - 2)) + " 00:00:00" : std::string();
    const auto* u = reinterpret_cast<const unsigned char*>(d.data());
    if (!isDateText(u, int(d.size())))
        refuse("ORA-01861: literal does not match format string");
    if (d.compare(0, 4, "0000") == 0)
        refuse("ORA-01841: (full) year must be between -4713 and +9999, and not be 0");
    if (d.compare(5, 2, "01") < 0 || d.compare(5, 2, "12") > 0)
        refuse("ORA-01843: not a valid month");
    if (!isValidDate(u))
        refuse("ORA-01847: day of month must be between 1 and last day of month");
    return "'" + d + "'";
}

// DECODE(s, a1, r1, ..., [d]) -> (CASE ORA_DECODE(s, a1, ...) WHEN 1 THEN (r1) ... ELSE (d) END):
// the subject is evaluated once and written once, so nested DECODEs stay linear. The subject
// and searches compare as decimals; the results are exact where the DECODE's value is.
Piece Translator::decode(size_t open, size_t close, bool exact)
{
    const auto args = splitArgs(open, close);
    if (args.size() < 3)
        refuse("ORA-00938: not enough arguments for function");
    if (args.size() > 253)  // a SQL function takes at most 127 arguments
        refuse("ORA-00939: too many arguments for function");
    // the subject and the searches take the first search's kind, as Oracle converts them
    const ColumnType::Kind kind = exprKind(args[1].first, args[1].second);
    auto search = [&](size_t a) {
        std::string v = expr(args[a].first, args[a].second, true);
        const ColumnType::Kind k = exprKind(args[a].first, args[a].second);
        if (kind == ColumnType::Text && k == ColumnType::Number)
            return "TO_CHAR(" + v + ")";
        if (kind == ColumnType::Number && k == ColumnType::Text)
            return "ORA_NUM(" + v + ")";
        return v;
    };
    std::string out = "(CASE ORA_DECODE(" + search(0);
    size_t i = 1;
    for (; i + 1 < args.size(); i += 2)
        out += ", " + search(i);
    out += ")";
    bool numeric = false;
    auto result = [&](size_t a) {
        Expr r = exprFull(args[a].first, args[a].second, exact);
        numeric = numeric || r.numeric || r.tree >= 0;
        return written(std::move(r), exact);
    };
    for (i = 1; i + 1 < args.size(); i += 2)
        out += " WHEN " + std::to_string((i + 1) / 2) + " THEN (" + result(i + 1) + ")";
    if (i < args.size())
        out += " ELSE (" + result(i) + ")";
    Piece p{Piece::Atom, out + " END)"};
    p.numeric = exact && numeric;
    return p;
}

// Oracle sorts NULL after every value ascending, and first descending; SQLite the other way.
// Each ORDER BY term without NULLS FIRST/LAST gets Oracle's placement spelled out, all of them
// put in in one pass over the pieces.
void Translator::nullsLast(std::vector<Piece>& ps)
{
    std::vector<std::pair<size_t, const char*>> placements;  // before which piece, what
    auto sigAfter = [&ps](size_t i) {
        while (i < ps.size() && ps[i].kind == Piece::Space)
            ++i;
        return i;
    };
    for (size_t i = 0; i < ps.size(); ++i) {
        if (ps[i].text != "ORDER")
            continue;
        size_t by = sigAfter(i + 1);
        if (by >= ps.size() || ps[by].text != "BY")
            continue;
        size_t termStart = by + 1;
        for (size_t j = termStart;; ++j) {
            const bool end = j >= ps.size();
            const std::string* t = end ? nullptr : &ps[j].text;
            const bool stop = end || *t == "LIMIT" || *t == "OFFSET" || *t == "FETCH" || *t == "ROWS" ||
                              *t == "RANGE" || *t == "GROUPS" || *t == "UNION" || *t == "INTERSECT" ||
                              *t == "MINUS" || *t == "EXCEPT" || *t == ")";
            if (!stop && !(ps[j].kind == Piece::Other && *t == ","))
                continue;
            // The term is [termStart, j): find its last two significant pieces.
            size_t last = j;
            while (last > termStart && ps[last - 1].kind == Piece::Space)
                --last;
            if (last > termStart) {
                const std::string& w = ps[last - 1].text;
                size_t prev = last - 1;
                while (prev > termStart && ps[prev - 1].kind == Piece::Space)
                    --prev;
                const bool hasNulls = (w == "FIRST" || w == "LAST") && prev > termStart &&
                                      ps[prev - 1].text == "NULLS";
                if (!hasNulls)
                    placements.emplace_back(last, w == "DESC" ? " NULLS FIRST" : " NULLS LAST");
            }
            if (stop) {
                i = j;
                break;
            }
            termStart = j + 1;
        }
    }
    if (placements.empty())
        return;
    std::vector<Piece> out;
    out.reserve(ps.size() + placements.size());
    size_t next = 0;
    for (size_t i = 0; i <= ps.size(); ++i) {
        for (; next < placements.size() && placements[next].first == i; ++next)
            out.push_back(Piece{Piece::Other, placements[next].second});
        if (i < ps.size())
            out.push_back(std::move(ps[i]));
    }
    ps = std::move(out);
}

// The alias that ends a select item before token k, written once.
void Translator::headingBefore(size_t k, std::vector<Piece>& ps)
{
    std::string alias;
    if (headings_.take(k, alias))
        ps.push_back({Piece::Other, std::move(alias)});
}

} // namespace db::detail
