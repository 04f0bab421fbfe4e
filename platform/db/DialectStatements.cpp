#include "platform/db/DialectStatements_p.h"

#include "platform/db/Decimal.h"
#include "platform/db/DialectArithmetic_p.h"
#include "platform/db/DialectHeadings_p.h"
#include "platform/db/DialectPieces_p.h"
#include "platform/db/SqlLexer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <unordered_map>
#include <utility>

namespace db::detail {

namespace {

class Translator : TokenText {
public:
    Translator(std::string_view sql, Catalogue& cat)
        : TokenText(sql), cat_(cat), closingEnd_(endMatches()), betweenAnd_(betweenAnds())
    {
        scopes_.setExpressionKinds([this](size_t b, size_t e) { return exprKind(b, e); });
    }

    Program statement()
    {
        Program p;
        const size_t e0 = t_.size();
        size_t k = nextSig(0, e0);
        if (k >= e0)
            refuse("ORA-00900: invalid SQL statement");
        size_t e = e0;
        if (!isWord(k, "BEGIN")) {
            // A single trailing ';' is allowed and dropped.
            size_t last = lastSig(0, e0);
            if (last != npos && isOp(last, ";"))
                e = last;
            if (nextSig(k, e) >= e)
                refuse("ORA-00900: invalid SQL statement");
        }
        if (isWord(k, "BEGIN")) {
            p.block = true;
            const size_t after = block(k, e0, p);
            size_t rest = nextSig(after, e0);
            if (rest < e0 && isOp(rest, ";"))
                rest = nextSig(rest + 1, e0);
            if (rest < e0)
                refuse("ORA-06550: PLS-00103: Encountered the symbol \"" + std::string(text(rest)) + "\"");
        } else if (isWord(k, "DECLARE")) {
            refuse("ORA-06550: PLS-00103: declarations are not supported in anonymous blocks");
        } else if (isWord(k, "SET") && isWord(nextSig(k + 1, e), "ROLE")) {
            p.steps.push_back(secretStatement(StepKind::SetRole, nextSig(k + 1, e) + 1, e));
        } else if (isWord(k, "CREATE") && isWord(nextSig(k + 1, e), "USER")) {
            p.steps.push_back(secretStatement(StepKind::CreateUser, nextSig(k + 1, e) + 1, e));
        } else if (isWord(k, "CREATE") && isWord(nextSig(k + 1, e), "ROLE")) {
            p.steps.push_back(secretStatement(StepKind::CreateRole, nextSig(k + 1, e) + 1, e));
        } else if (isWord(k, "CREATE") && isWord(nextSig(k + 1, e), "GLOBAL")) {
            p.steps.push_back(createTempTable(nextSig(k + 1, e) + 1, e));
        } else if (isWord(k, "END")) {
            refuse("ORA-00900: invalid SQL statement");  // SQLite's COMMIT: no Oracle statement
        } else if (isWord(k, "TRUNCATE")) {
            p.steps.push_back(truncateTable(k, e));
        } else if (isWord(k, "RENAME")) {
            p.steps.push_back(renameTable(k, e));
        } else if (isWord(k, "COMMENT")) {
            refuse("ORA-03001: unimplemented feature: COMMENT (the engine keeps no comments)");
        } else if (isWord(k, "GRANT") || isWord(k, "REVOKE")) {
            refuse("ORA-03001: unimplemented feature: " + asciiUpper(text(k)) +
                   " (a role carries no privileges: a logged-on user reads and changes the schemas' rows, "
                   "and only the administrative connection defines objects)");
        } else if (isWord(k, "CREATE") && createIndex(k, e, p)) {
        } else if (!txControl(k, e, p)) {
            if (isWord(k, "WITH"))
                selectAfterWith(k, e);
            Step st;
            headings_.mark(k, e);
            st.sql = dml(k, e);
            p.steps.push_back(std::move(st));
        }
        p.binds = std::move(slots_);
        p.textBinds = arith_.textBinds();
        return p;
    }

    Program body()
    {
        Program p;
        statements(0, t_.size(), p);
        p.binds = std::move(slots_);
        p.textBinds = arith_.textBinds();
        return p;
    }

private:
    // A WITH clause heads a query only: its main statement (the first word outside the
    // parentheses of its subqueries that starts one) must be a SELECT, as Oracle has it. Returns
    // that SELECT.
    size_t selectAfterWith(size_t k, size_t e) const
    {
        int depth = 0;
        for (size_t i = k + 1; i < e; ++i) {
            if (!isSig(i))
                continue;
            if (isOp(i, "("))
                ++depth;
            else if (isOp(i, ")"))
                --depth;
            else if (depth == 0 && isWord(i, "SELECT"))
                return i;
            else if (depth == 0
                     && (isWord(i, "INSERT") || isWord(i, "UPDATE") || isWord(i, "DELETE") || isWord(i, "MERGE")
                         || isWord(i, "VALUES") || isWord(i, "REPLACE")))
                break;
        }
        refuse("ORA-00928: missing SELECT keyword");
    }

    // The END that closes the CASE or BEGIN at k (found for every one in one pass).
    size_t matchEnd(size_t k, size_t e) const
    {
        const size_t j = closingEnd_[k];
        if (j != npos && j < e)
            return j;
        refuse(isWord(k, "CASE") ? "ORA-00905: missing keyword"
                                 : "ORA-06550: PLS-00103: Encountered the symbol \"end-of-file\"");
    }

    std::vector<size_t> endMatches() const
    {
        std::vector<size_t> out(t_.size(), npos), open;
        for (size_t k = 0; k < t_.size(); ++k) {
            if (isWord(k, "CASE") || isWord(k, "BEGIN")) {
                open.push_back(k);
            } else if (isWord(k, "END") && !open.empty()) {
                out[open.back()] = k;
                open.pop_back();
            }
        }
        return out;
    }

    // The AND of each x BETWEEN lo AND hi (all found in one pass), per token.
    std::vector<bool> betweenAnds() const
    {
        std::vector<bool> out(t_.size(), false);
        std::vector<bool> open{false};  // per level of parentheses, CASE and BEGIN: a BETWEEN awaits its AND
        for (size_t k = 0; k < t_.size(); ++k) {
            if (isOp(k, "(") || isWord(k, "CASE") || isWord(k, "BEGIN")) {
                open.push_back(false);
            } else if ((isOp(k, ")") || isWord(k, "END")) && open.size() > 1) {
                open.pop_back();
            } else if (isWord(k, "BETWEEN")) {
                open.back() = true;
            } else if (isWord(k, "AND") && open.back()) {
                out[k] = true;
                open.back() = false;
            }
        }
        return out;
    }

    int slot(std::string_view name)
    {
        std::string up = asciiUpper(name);
        const auto [it, added] = slotIndex_.try_emplace(up, int(slots_.size()) + 1);
        if (added)
            slots_.push_back(std::move(up));
        return it->second;
    }

    std::vector<std::pair<size_t, size_t>> splitArgs(size_t open, size_t close) const
    {
        std::vector<std::pair<size_t, size_t>> out;
        if (nextSig(open + 1, close) >= close)
            return out;
        size_t start = open + 1;
        for (size_t k = open + 1; k < close; ++k) {
            if (isOp(k, "(")) {
                k = matchParen(k, close);
            } else if (isWord(k, "CASE")) {
                k = matchEnd(k, close);
            } else if (isOp(k, ",")) {
                out.emplace_back(start, k);
                start = k + 1;
            }
        }
        out.emplace_back(start, close);
        for (auto& [b, e] : out)
            if (nextSig(b, e) >= e)
                refuse("ORA-00936: missing expression");
        return out;
    }

    struct Chain {
        std::vector<std::string> parts;  // upper case, or exact for quoted parts
        std::string out;                 // the chain as written out
        bool quoted = false;
        size_t end = 0;                  // token after the chain
    };

    Chain chain(size_t k, size_t e) const
    {
        Chain c;
        size_t j = k;
        for (;;) {
            if (t_[j].kind == Tok::QuotedIdent) {
                std::string_view q = text(j);
                c.parts.emplace_back(q.substr(1, q.size() >= 2 ? q.size() - 2 : 0));
                c.out += q;
                c.quoted = true;
            } else {
                c.parts.push_back(asciiUpper(text(j)));
                c.out += c.parts.back();
            }
            if (j + 1 < e && isOp(j + 1, ".")) {
                if (j + 2 < e && (t_[j + 2].kind == Tok::Ident || t_[j + 2].kind == Tok::QuotedIdent)) {
                    c.out += '.';
                    j += 2;
                    continue;
                }
                if (j + 2 < e && isOp(j + 2, "*")) {
                    c.out += ".*";
                    c.parts.emplace_back("*");
                    c.end = j + 3;
                    return c;
                }
            }
            c.end = j + 1;
            return c;
        }
    }

    int lookup(const Chain& c)
    {
        if (c.quoted || c.parts.size() < 2 || c.parts.size() > 3 || c.parts.back() == "*")
            return -1;
        if (c.parts.size() == 2)
            return cat_.findRoutine(c.parts[0], "", c.parts[1]);
        return cat_.findRoutine(c.parts[0], c.parts[1], c.parts[2]);
    }

    static std::string routineName(const Routine& r)
    {
        std::string n = r.owner + ".";
        if (!r.package.empty())
            n += r.package + ".";
        return n + r.name;
    }

    void checkArgs(const Routine& r, size_t given) const
    {
        if (given != r.params.size())
            refuse("ORA-06553: PLS-306: wrong number or types of arguments in call to '" + r.name + "'");
    }


    // What an expression translates to: SQL text, or (when it is one arithmetic expression) its
    // tree, for the enclosing arithmetic to take in without a level of SQL.
    struct Expr {
        std::string text;
        int tree = -1;
        bool numeric = false;
    };

    // Nesting is bounded, and by the stack it takes (frames are larger in instrumented builds),
    // before the recursion can exhaust the stack.
    struct Nest {
        static constexpr std::ptrdiff_t kStackBudget = 2 << 20;
        int& depth;
        [[gnu::noinline]] Nest(int& d, const char*& base) : depth(d)
        {
            const char* here = static_cast<const char*>(__builtin_frame_address(0));
            if (depth == 0)
                base = here;
            if (++depth > kMaxNesting || base - here > kStackBudget) {
                --depth;
                refuse(nestingError());
            }
        }
        ~Nest() { --depth; }
    };
    static constexpr int kMaxNesting = 1000;
    static std::string nestingError()
    {
        return "ORA-00036: maximum number of nesting levels (" + std::to_string(kMaxNesting) + ") exceeded";
    }

    // Functions whose arguments are read as numbers, so that results that no double holds may
    // reach them in their exact (text) form.
    static bool takesExactNumbers(std::string_view name)
    {
        return hasExactForm(name) || name == "TO_CHAR" || name == "SIGN";
    }
    // Functions whose result is a number that has an exact form (ORA_<name>_X).
    static bool hasExactForm(std::string_view name)
    {
        static constexpr std::array<std::string_view, 9> names = {"ROUND", "TRUNC", "SUM", "AVG", "POWER",
                                                                  "MOD", "ABS", "FLOOR", "CEIL"};
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    // Functions whose value is one of their arguments, as it stands: exact where the call's is.
    static bool passesArguments(std::string_view name) { return name == "NVL" || name == "COALESCE"; }
    // Functions whose value is a character value, never a number.
    static bool givesText(std::string_view name)
    {
        static constexpr std::array<std::string_view, 10> names = {"TO_CHAR", "SUBSTR", "UPPER", "LOWER", "TRIM",
                                                                   "LTRIM", "RTRIM", "REPLACE", "LPAD", "RPAD"};
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    // Functions whose value is a number, never a text or a date.
    static bool givesNumber(std::string_view name)
    {
        static constexpr std::array<std::string_view, 9> names = {"MOD", "ABS", "SIGN", "FLOOR", "CEIL",
                                                                  "POWER", "LENGTH", "INSTR", "COUNT"};
        return std::find(names.begin(), names.end(), name) != names.end();
    }

    bool isOperatorTok(size_t k) const
    {
        if (k == npos || t_[k].kind != Tok::Op)
            return false;
        static constexpr std::array<std::string_view, 12> ops = {"+", "-", "*", "/", "||", "=", "<>", "!=",
                                                                 "<", ">", "<=", ">="};
        const std::string_view t = text(k);
        return std::find(ops.begin(), ops.end(), t) != ops.end();
    }

    // Whether the value of tokens [first, last] is read by a decimal operator: an operand of
    // arithmetic, of a comparison, of BETWEEN or of ||, or a whole value of an exact level (an
    // argument, a THEN or ELSE result).
    bool valueExact(size_t first, size_t last, size_t b, size_t e, bool levelExact) const
    {
        const size_t prev = prevSig(first, b);
        const size_t next = last + 1 < e ? nextSig(last + 1, e) : e;
        const size_t nextTok = next < e ? next : npos;
        if (isOperatorTok(prev) || isOperatorTok(nextTok))
            return true;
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

    // exact: the values at this level are read by a decimal function, so results that no double
    // holds may stay in their exact text form.
    std::string expr(size_t b, size_t e, bool exact = false) { return written(exprFull(b, e, exact), exact); }

    Expr exprFull(size_t b, size_t e, bool exact)
    {
        const Nest nest(depth_, stackBase_);
        std::vector<Piece> ps;
        bool inFrom = false;  // in a FROM clause of this level: (SELECT ...) after ',' is a table
        bool inWhere = false;
        const size_t blockStart = std::exchange(rownumBlock_, npos);  // where the query block starts
        std::string limit;    // ROWNUM in WHERE: the LIMIT of this level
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
                ps.push_back({Piece::Atom, "?" + std::to_string(slot(paramName(s_, tk)))});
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
                    } else if (l && l->kind == Piece::Other && l->text == "IN") {
                        ps.push_back(inList(k, m, ps, b, e, exact, inFrom));
                    } else {
                        ps.push_back(group(k, m, b, e, exact, inFrom));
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
                if (isCall && c.parts.size() == 1 && isInternalFunction(c.parts[0]))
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
                        const ColumnType::Kind kind = exprKind(k, end + 1);
                        p.numberValue = kind == ColumnType::Number;
                        p.textValue = kind == ColumnType::Text;
                        ps.push_back(std::move(p));
                        k = end + 1;
                        break;
                    }
                    if (up == "DECODE" && isCall) {
                        const size_t m = matchParen(after, e);
                        ps.push_back(decode(after, m, valueExact(k, m, b, e, exact)));
                        const ColumnType::Kind kind = exprKind(k, m + 1);
                        ps.back().numberValue = kind == ColumnType::Number;
                        ps.back().textValue = kind == ColumnType::Text;
                        k = m + 1;
                        break;
                    }
                    // DATE 'YYYY-MM-DD': the date at midnight, as the driver stores dates.
                    if (up == "DATE" && after < e && t_[after].kind == Tok::String) {
                        ps.push_back({Piece::Atom, dateLiteral(after)});
                        k = after + 1;
                        break;
                    }
                    if (up == "SYSDATE" && !isCall) {
                        ps.push_back({Piece::Atom, "ORA_SYSDATE()"});
                        k = c.end;
                        break;
                    }
                    if (up == "USER" && !isCall) {
                        ps.push_back({Piece::Atom, "ORA_USER()"});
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

    static constexpr const char* kRownumUnsupported =
        "ORA-03001: unimplemented feature: ROWNUM in WHERE is supported only as ROWNUM <= n, ROWNUM < n or "
        "ROWNUM = n, joined by AND, in a query without ORDER BY, GROUP BY, DISTINCT, aggregates or set operators "
        "(order in a subquery and limit outside it)";

    // ROWNUM <= n, ROWNUM < n, ROWNUM = n (n a literal or a parameter) after WHERE or AND at k:
    // the LIMIT it stands for; returns the token after it. The query block [start, e) must take
    // its rows as they come: Oracle numbers rows before it sorts, groups or merges them.
    size_t rownumLimit(size_t k, size_t start, size_t b, size_t e, std::string& limit)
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

    // An Expr as SQL text; a tree is written out exact or native.
    std::string written(Expr x, bool exact)
    {
        if (x.tree >= 0)
            return arith_.call(x.tree, exact);
        return std::move(x.text);
    }

    // name ( args ): the call's arguments translated, at the exact level where the function reads
    // numbers; NVL passes its arguments on, so they are exact where the call's value is.
    void call(Piece& fn, size_t open, size_t close, size_t b, size_t e, bool levelExact)
    {
        const bool x = valueExact(fn.tok, close, b, e, levelExact);
        const std::string name = fn.text;
        if (name == "TRIM") {
            fn.text = trim(open, close);
            fn.name = false;
            fn.textValue = true;
            return;
        }
        const bool argsExact = passesArguments(name) ? x : takesExactNumbers(name);
        Expr args = exprFull(open + 1, close, argsExact);
        const bool numericArgs = args.numeric || args.tree >= 0;
        std::string inner = "(" + written(std::move(args), argsExact) + ")";
        fn.textValue = givesText(name);
        fn.numberValue = givesNumber(name);
        if (passesArguments(name) || name == "ROUND" || name == "TRUNC") {
            // NVL and COALESCE have their first argument's kind; ROUND and TRUNC of a number a number's
            const ColumnType::Kind k = exprKind(fn.tok, close + 1);
            fn.numberValue = k == ColumnType::Number;
            fn.textValue = k == ColumnType::Text;
        }
        if (passesArguments(name)) {
            if (name == "NVL")
                fn.text = "IFNULL";
            fn.numeric = x && numericArgs;
        } else if (x && hasExactForm(name)) {
            fn.text = "ORA_" + name + "_X";
            fn.numeric = true;
        }
        fn.text += inner;
        fn.name = false;
    }

    // ( ... ): a subquery, or a parenthesised expression; arithmetic inside is taken into the
    // enclosing arithmetic without parentheses, so nesting costs no SQL depth.
    Piece group(size_t open, size_t close, size_t b, size_t e, bool levelExact, bool inFrom)
    {
        const size_t prev = prevSig(open, b), outerClose = close;
        if (!isWord(prev, "IN"))
            innermostQuery(open, close);
        const size_t first = nextSig(open + 1, close);
        Piece g{Piece::Atom, ""};
        g.tok = open;
        if (isWord(first, "SELECT") || isWord(first, "WITH")) {
            if (queryBlockPlace(prev, outerClose, e))
                g.text = "SELECT * FROM (" + expr(open + 1, close) + ")";
            else if (isWord(first, "SELECT") && scalarPlace(prev, inFrom)) {
                g.text = scalarSubquery(first, close, valueExact(open, close, b, e, levelExact), g.numeric);
                const ColumnType::Kind kind = scalarKind(first, close);
                g.numberValue = kind == ColumnType::Number;
                g.textValue = kind == ColumnType::Text;
            }
            else
                g.text = "(" + expr(open + 1, close) + ")";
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
    void innermostQuery(size_t& open, size_t& close)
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

    bool isSetOperator(size_t k) const
    {
        return isWord(k, "UNION") || isWord(k, "INTERSECT") || isWord(k, "MINUS") || isWord(k, "EXCEPT");
    }

    // Whether a parenthesised query after token prev stands for a query block: the statement
    // itself, or a member of a set operation. SQLite takes no parentheses there; a query of its
    // own rows does as well.
    bool queryBlockPlace(size_t prev, size_t close, size_t e) const
    {
        if (prev == npos)
            return depth_ == 1 || isSetOperator(nextSig(close + 1, e));
        return isSetOperator(prev) || (isWord(prev, "ALL") && isSetOperator(prevSig(prev, 0)));
    }

    // x [NOT] IN (a, b, ...): where a character value meets a number, the text side is read as a
    // number, as Oracle compares them (ORA-01722 for a text that is none). Any other list is a
    // group as it stands.
    // A number in its exact form on either side compares exactly: x IN (a, b) is
    // (ORA_ARITH('$ $ c', x, a) = 0 OR ORA_ARITH('$ $ c', x, b) = 0), never through doubles.
    Piece inList(size_t open, size_t close, std::vector<Piece>& ps, size_t b, size_t e, bool levelExact, bool inFrom)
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
        const size_t before = prevPiece(at);
        const bool arithBefore = before != npos && ps[before].kind == Piece::Other &&
                                 (ps[before].text == "+" || ps[before].text == "-" || ps[before].text == "*" ||
                                  ps[before].text == "/");
        const bool concatBefore = before != npos && ps[before].kind == Piece::Concat;
        const bool leftNumber = arithBefore || left.number || left.numeric || left.tree >= 0 || left.numberValue ||
                                left.column.kind == ColumnType::Number || left.numberBind;
        const bool leftText = !arithBefore && !concatBefore &&
                              ((left.textLiteral && left.text != "NULL") || left.textValue ||
                               left.column.kind == ColumnType::Text);
        if (subquery) {
            // a character value against a subquery of numbers is read as a number, and so is a
            // subquery of character values against a number
            const ColumnType::Kind kind = scalarKind(first, close);
            if (leftText && kind == ColumnType::Number)
                toNumber(left);
            Piece g = group(open, close, b, e, levelExact, inFrom);
            if (leftNumber && !leftText && kind == ColumnType::Text)
                g.text = "(WITH ORA_I(ORA_V) AS " + g.text + " SELECT ORA_NUM(ORA_V) FROM ORA_I)";
            return g;
        }
        const auto items = splitArgs(open, close);
        auto itemText = [&](size_t ib, size_t ie) {
            const size_t f = nextSig(ib, ie);
            return f < ie && t_[f].kind == Tok::String && t_[f].len > 2 && nextSig(f + 1, ie) >= ie;
        };
        auto itemNumber = [&](size_t ib, size_t ie) {
            size_t f = nextSig(ib, ie);
            if (f < ie && (isOp(f, "-") || isOp(f, "+")))
                f = nextSig(f + 1, ie);
            return (f < ie && t_[f].kind == Tok::Number && nextSig(f + 1, ie) >= ie) ||
                   exprKind(ib, ie) == ColumnType::Number;
        };
        auto itemLong = [&](size_t ib, size_t ie) {
            const size_t f = nextSig(ib, ie);
            return f < ie && t_[f].kind == Tok::Number && significantDigits(text(f)) > 15;
        };
        auto itemBind = [&](size_t ib, size_t ie) {
            const size_t f = nextSig(ib, ie);
            return f < ie && t_[f].kind == Tok::Param && nextSig(f + 1, ie) >= ie &&
                   !cat_.bindIsNumber(asciiUpper(paramName(s_, t_[f])));
        };
        bool anyText = false, anyNumber = false, anyBind = false, anyLong = false;
        for (const auto& [ib, ie] : items) {
            anyText = anyText || itemText(ib, ie);
            anyNumber = anyNumber || itemNumber(ib, ie);
            anyBind = anyBind || itemBind(ib, ie);
            anyLong = anyLong || itemLong(ib, ie);
        }
        if (left.tree < 0 && (left.numeric || anyLong)) {
            // NOT and IN go: the comparisons stand in their place
            std::string l = exactLiteral(left);
            const char* lt = left.textLiteral && left.text != "NULL" ? "t" : "$";
            std::string out = "(";
            for (size_t i = 0; i < items.size(); ++i) {
                const auto [ib, ie] = items[i];
                const bool t = itemText(ib, ie);
                out += std::string(i ? " OR " : "") + "ORA_ARITH('" + lt + (t ? " t c', " : " $ c', ") + l + ", " +
                       (t ? std::string(text(nextSig(ib, ie))) : expr(ib, ie, true)) + ") = 0";
            }
            const size_t in = prevPiece(ps.size());
            const size_t negation = prevPiece(in);
            const bool negated = negation != npos && negation != at;
            left.text = (negated ? "NOT " : "") + out + ")";
            left.number = left.numeric = left.textLiteral = false;
            ps.erase(ps.begin() + std::ptrdiff_t(at) + 1, ps.end());
            return {Piece::Space, " "};
        }
        if (leftText && anyNumber) {
            toNumber(left);
        } else if (!(leftNumber && (anyText || anyBind))) {
            return group(open, close, b, e, levelExact, inFrom);
        }
        Piece g{Piece::Atom, "("};
        g.tok = open;
        for (size_t i = 0; i < items.size(); ++i) {
            const auto [ib, ie] = items[i];
            if (i)
                g.text += ",";
            if (itemText(ib, ie))
                g.text += " ORA_ARITH('t', " + std::string(text(nextSig(ib, ie))) + ")";
            else if (leftNumber && itemBind(ib, ie))
                g.text += " ORA_NUM(" + expr(ib, ie) + ")";
            else
                g.text += expr(ib, ie);
        }
        g.text += ")";
        return g;
    }

    // A character value read as a number where it meets one.
    static void toNumber(Piece& p)
    {
        p.text = std::string(p.textLiteral ? "ORA_ARITH('t', " : "ORA_ARITH('$', ") + p.text + ")";
        p.textLiteral = p.textValue = false;
        p.numberValue = true;
    }

    // The kind of the value of tokens [b, e) by its form: a literal, a column by its declared
    // type, arithmetic, a function of one kind, NVL and COALESCE by their first argument, CASE
    // and DECODE by their first result, a scalar subquery by its item; Other where the form does
    // not tell. Each range is looked at once.
    ColumnType::Kind exprKind(size_t b, size_t e)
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

    ColumnType::Kind exprKindOf(size_t f, size_t l)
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
            for (const auto& [ab, ae] : args)  // a NULL tells nothing; the next argument does
                if (const ColumnType::Kind k = exprKind(ab, ae); k != ColumnType::Other || !isWord(nextSig(ab, ae), "NULL"))
                    return k;
            return ColumnType::Other;
        }
        if (name == "DECODE")
            return args.size() >= 3 ? exprKind(args[2].first, args[2].second) : ColumnType::Other;
        if (name == "MAX" || name == "MIN")
            return exprKind(args[0].first, args[0].second);
        if (name == "ROUND" || name == "TRUNC") {
            const ColumnType::Kind a = exprKind(args[0].first, args[0].second);
            return a == ColumnType::Date ? a : a == ColumnType::Number ? ColumnType::Number : ColumnType::Other;
        }
        if (name == "TO_DATE")
            return ColumnType::Date;
        if (name == "TO_NUMBER" || givesNumber(name) || hasExactForm(name))
            return ColumnType::Number;
        return givesText(name) ? ColumnType::Text : ColumnType::Other;
    }

    // CASE x WHEN a ...: x and each a of one kind, as Oracle requires (ORA-00932).
    void checkSimpleCase(size_t k, size_t end)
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
    size_t groupEnd(size_t k, size_t end) const
    {
        size_t last = k;
        if (isOp(k, "("))
            last = closing(k);
        else if (isWord(k, "CASE"))
            last = closingEnd_[k];
        return last == npos || last >= end ? npos : last;
    }

    // CASE ... END at [k, end]: the kind of its first result.
    ColumnType::Kind caseKind(size_t k, size_t end)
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
    ColumnType::Kind scalarKind(size_t select, size_t close)
    {
        size_t itemB = nextSig(select + 1, close);
        if (isWord(itemB, "DISTINCT") || isWord(itemB, "UNIQUE") || isWord(itemB, "ALL"))
            itemB = nextSig(itemB + 1, close);
        size_t itemE = itemB;
        for (; itemE < close; ++itemE) {
            itemE = groupEnd(itemE, close);
            if (itemE == npos)
                return ColumnType::Other;
            if (isOp(itemE, ",") || isWord(itemE, "FROM"))
                break;
        }
        // an alias does not change the kind
        const size_t last = lastSig(itemB, itemE);
        if (last != npos && last > itemB &&
            (t_[last].kind == Tok::QuotedIdent ||
             (t_[last].kind == Tok::Ident && !isKeyword(asciiUpper(text(last))) && !isWord(last, "NULL")))) {
            const size_t p = prevSig(last, itemB);
            if (p != npos && !isOp(p, ".") && (isWord(p, "AS") || !isOperatorTok(p)) && !isOp(p, "(") &&
                !isOp(p, ","))
                itemE = isWord(p, "AS") ? p : last;
        }
        return exprKind(itemB, itemE);
    }

    // TRIM([LEADING | TRAILING | BOTH] [c] FROM s) and TRIM(s), Oracle's forms; TRIM(s, set) is
    // none of them (LTRIM and RTRIM take a set).
    std::string trim(size_t open, size_t close)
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

    std::string dateLiteral(size_t str) const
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

    // Whether a subquery after token prev stands for a value (not a table, an IN or EXISTS list).
    bool scalarPlace(size_t prev, bool inFrom) const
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
    // (SELECT x FROM t) -> (SELECT ORA_SINGLE(ORA_V) FROM (SELECT x AS ORA_V FROM t)). No row is
    // NULL, as SQLite gives it. A subquery of several columns is left to SQLite's own error.
    // numeric: whether its value is a number in its exact form (read by a decimal operator).
    std::string scalarSubquery(size_t select, size_t close, bool exact, bool& numeric)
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
                return "(" + expr(select, close) + ")";
            } else if (isWord(itemE, "FROM") || isWord(itemE, "UNION") || isWord(itemE, "INTERSECT") ||
                       isWord(itemE, "MINUS") || isWord(itemE, "EXCEPT") || isWord(itemE, "INTO")) {
                break;
            }
        }
        const size_t last = lastSig(itemB, itemE);
        if (last == npos || isOp(last, "*"))
            return "(" + expr(select, close) + ")";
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
        std::string out = "(SELECT ORA_SINGLE(" + column + ") FROM (" + head + written(std::move(item), exact);
        if (!alias)
            out += " AS ORA_V";
        rownumBlock_ = select;  // the rest's query block starts at SELECT
        return out + " " + expr(itemE, close) + "))";
    }

    // Oracle sorts NULL after every value ascending, and first descending; SQLite the other way.
    // Each ORDER BY term without NULLS FIRST/LAST gets Oracle's placement spelled out.
    static void nullsLast(std::vector<Piece>& ps)
    {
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
                    if (!hasNulls) {
                        ps.insert(ps.begin() + std::ptrdiff_t(last),
                                  Piece{Piece::Other, w == "DESC" ? " NULLS FIRST" : " NULLS LAST"});
                        ++j;
                    }
                }
                if (stop) {
                    i = j;
                    break;
                }
                termStart = j + 1;
            }
        }
    }

    // DECODE(s, a1, r1, ..., [d]) -> (CASE ORA_DECODE(s, a1, ...) WHEN 1 THEN (r1) ... ELSE (d) END):
    // the subject is evaluated once and written once, so nested DECODEs stay linear. The subject
    // and searches compare as decimals; the results are exact where the DECODE's value is.
    Piece decode(size_t open, size_t close, bool exact)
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

    // The alias that ends a select item before token k, written once.
    void headingBefore(size_t k, std::vector<Piece>& ps)
    {
        std::string alias;
        if (headings_.take(k, alias))
            ps.push_back({Piece::Other, std::move(alias)});
    }

    // DELETE without FROM gets one. INSERT and UPDATE store each value as its column declares it.
    std::string dml(size_t k, size_t e)
    {
        if (isWord(k, "DELETE")) {
            const size_t n = nextSig(k + 1, e);
            if (!isWord(n, "FROM"))
                return "DELETE FROM " + expr(n, e);
        }
        std::string out;
        if (isWord(k, "INSERT") && insertStored(k, e, out))
            return out;
        if (isWord(k, "UPDATE") && updateStored(k, e, out))
            return out;
        return expr(k, e);
    }

    // The table named OWNER.TABLE at k, its columns, and the token after it and its alias.
    const std::vector<TableColumn>* storedTable(size_t k, size_t e, Chain& c, size_t& after)
    {
        if (k >= e || (t_[k].kind != Tok::Ident && t_[k].kind != Tok::QuotedIdent))
            return nullptr;
        c = chain(k, e);
        if (c.quoted || c.parts.size() != 2)
            return nullptr;
        after = nextSig(c.end, e);
        if (after < e && t_[after].kind == Tok::Ident && !isKeyword(asciiUpper(text(after))))
            after = nextSig(after + 1, e);  // an alias
        return cat_.tableColumns(c.parts[0], c.parts[1]);
    }

    static const TableColumn* findColumn(const std::vector<TableColumn>& cols, std::string_view name)
    {
        for (const TableColumn& col : cols)
            if (equalsNoCase(col.name, name))
                return &col;
        return nullptr;
    }

    static bool converts(const TableColumn& col) { return !storeSpec(col.type).empty(); }

    // A value as its column stores it: ORA_STORE(value, 'N5,2', '"OWNER"."TABLE"."COLUMN"'); a
    // date's text is read by TO_DATE (a date passes as it is).
    std::string storedValue(const std::string& value, const TableColumn& col, const Chain& table) const
    {
        const std::string spec = storeSpec(col.type);
        if (spec.empty())
            return value;
        // the blanks around the value stay where they were written
        const size_t first = value.find_first_not_of(' '), last = value.find_last_not_of(' ');
        if (first == std::string::npos)
            return value;
        const std::string before = value.substr(0, first), after = value.substr(last + 1);
        const std::string_view v = std::string_view(value).substr(first, last - first + 1);
        std::string name = "\"" + table.parts[0] + "\".\"" + table.parts[1] + "\".\"" + col.name + "\"";
        std::string quoted;
        for (char ch : name) {
            quoted += ch;
            if (ch == '\'')
                quoted += ch;
        }
        const std::string stored = "ORA_STORE(" + std::string(v) + ", '" + spec + "', '" + quoted + "')";
        return before + (col.type.kind == ColumnType::Date ? "TO_DATE(" + stored + ")" : stored) + after;
    }

    // Whether a lone literal is stored as it is written: NULL, a text that fits its VARCHAR2, a
    // number its NUMBER holds without rounding.
    bool storedAsWritten(size_t f, const ColumnType& type) const
    {
        if (isWord(f, "NULL") || (t_[f].kind == Tok::String && t_[f].len == 2))
            return true;
        if (t_[f].kind == Tok::String && type.kind == ColumnType::Date)
            return t_[f].len == 21 && isDateText(reinterpret_cast<const unsigned char*>(text(f).data() + 1), 19) &&
                   isValidDate(reinterpret_cast<const unsigned char*>(text(f).data() + 1));
        if (t_[f].kind == Tok::String)
            return type.kind == ColumnType::Text && !type.fixed && t_[f].len - 2 <= size_t(type.length) &&
                   text(f).find('\'', 1) == t_[f].len - 1;
        bool minus = false;
        if ((isOp(f, "-") || isOp(f, "+")) && nextSig(f + 1, t_.size()) < t_.size()) {
            minus = isOp(f, "-");
            f = nextSig(f + 1, t_.size());
        }
        if (t_[f].kind != Tok::Number || type.kind != ColumnType::Number)
            return false;
        auto d = Decimal::parse(text(f));
        if (d && minus)
            d = -*d;
        if (!d)
            return false;
        if (!type.scaled)
            return true;
        const int whole = d->sign() == 0 ? 0 : d->digits() + d->exponent();
        return d->rounded(type.scale) == *d && whole <= type.precision - type.scale;
    }

    bool needsStore(size_t b, size_t e, const TableColumn& col) const
    {
        const size_t f = nextSig(b, e);
        size_t last = f < e ? f : e;
        if (f < e && (isOp(f, "-") || isOp(f, "+")))
            last = nextSig(f + 1, e);
        return converts(col) && !(last < e && nextSig(last + 1, e) >= e && storedAsWritten(f, col.type));
    }

    std::string storedExpr(size_t b, size_t e, const TableColumn& col, const Chain& table)
    {
        if (!needsStore(b, e, col))
            return expr(b, e);
        ++depth_;  // a value in its place, not a statement: (SELECT ...) stands for one value
        std::string value;
        try {
            value = expr(b, e, true);
        } catch (...) {
            --depth_;
            throw;
        }
        --depth_;
        return storedValue(value, col, table);
    }

    // INSERT [OR ...] INTO owner.table [(columns)] VALUES (...) | query. A query's rows pass
    // through ORA_W, whose columns are stored one by one.
    bool insertStored(size_t k, size_t e, std::string& out)
    {
        size_t into = nextSig(k + 1, e);
        while (into < e && !isWord(into, "INTO") && t_[into].kind == Tok::Ident)
            into = nextSig(into + 1, e);
        if (!isWord(into, "INTO"))
            return false;
        Chain c;
        size_t j = e;
        const std::vector<TableColumn>* cols = storedTable(nextSig(into + 1, e), e, c, j);
        if (!cols || j >= e)
            return false;
        std::vector<const TableColumn*> target;
        if (isOp(j, "(") && !isWord(nextSig(j + 1, e), "SELECT") && !isWord(nextSig(j + 1, e), "WITH")) {
            const size_t m = matchParen(j, e);
            for (const auto& [ab, ae] : splitArgs(j, m)) {
                const size_t f = nextSig(ab, ae);
                if (nextSig(f + 1, ae) < ae || (t_[f].kind != Tok::Ident && t_[f].kind != Tok::QuotedIdent))
                    return false;
                const std::string_view n = text(f);
                const TableColumn* col =
                    findColumn(*cols, t_[f].kind == Tok::QuotedIdent ? n.substr(1, n.size() - 2) : n);
                if (!col)
                    return false;
                target.push_back(col);
            }
            j = nextSig(m + 1, e);
        } else {
            for (const TableColumn& col : *cols)
                target.push_back(&col);
        }
        if (std::none_of(target.begin(), target.end(), [](const TableColumn* col) { return converts(*col); }))
            return false;
        if (isWord(j, "VALUES")) {
            const size_t open = nextSig(j + 1, e);
            if (!isOp(open, "("))
                return false;
            const size_t m = matchParen(open, e);
            const auto values = splitArgs(open, m);
            if (nextSig(m + 1, e) < e || values.size() != target.size())
                return false;
            bool any = false;
            for (size_t i = 0; i < values.size(); ++i)
                any = any || needsStore(values[i].first, values[i].second, *target[i]);
            if (!any)
                return false;
            out = expr(k, j) + "VALUES (";
            for (size_t i = 0; i < values.size(); ++i)
                out += (i ? "," : "") + storedExpr(values[i].first, values[i].second, *target[i], c);
            out += ")";
            return true;
        }
        if (!isWord(j, "SELECT") && !isWord(j, "WITH") && !isOp(j, "("))
            return false;
        std::string names, stored;
        for (size_t i = 0; i < target.size(); ++i) {
            const std::string n = "ORA_" + std::to_string(i + 1);
            names += (i ? ", " : "") + n;
            stored += (i ? ", " : "") + storedValue(n, *target[i], c);
        }
        out = "WITH ORA_W(" + names + ") AS (" + expr(j, e) + ") " + expr(k, j) + "SELECT " + stored + " FROM ORA_W";
        return true;
    }

    // UPDATE owner.table [alias] SET column = value, ... [WHERE ...]
    bool updateStored(size_t k, size_t e, std::string& out)
    {
        Chain c;
        size_t set = e;
        const std::vector<TableColumn>* cols = storedTable(nextSig(k + 1, e), e, c, set);
        if (!cols || !isWord(set, "SET"))
            return false;
        size_t end = set + 1;
        for (; end < e; ++end) {
            if (isOp(end, "("))
                end = matchParen(end, e);
            else if (isWord(end, "CASE"))
                end = matchEnd(end, e);
            else if (isWord(end, "WHERE") || isWord(end, "RETURNING"))
                break;
        }
        std::string assignments;
        bool any = false, converted = false;
        for (const auto& [ab, ae] : splitArgs(set, end)) {
            const size_t f = nextSig(ab, ae);
            const TableColumn* col = nullptr;
            size_t eq = ae;
            if (t_[f].kind == Tok::Ident || t_[f].kind == Tok::QuotedIdent) {
                const Chain target = chain(f, ae);
                eq = nextSig(target.end, ae);
                if (eq < ae && isOp(eq, "=") && target.parts.size() <= 2)
                    col = findColumn(*cols, target.parts.back());
                if (col && needsStore(eq + 1, ae, *col)) {
                    assignments += std::string(any ? "," : "") + (f > ab ? " " : "") + target.out + " =" +
                                   storedExpr(eq + 1, ae, *col, c);
                    any = converted = true;
                    continue;
                }
            }
            if (any)
                assignments += ',';
            assignments += expr(ab, ae);
            any = true;
        }
        if (!converted)
            return false;
        out = expr(k, set) + "SET" + assignments + (end < e ? " " + expr(end, e) : std::string());
        return true;
    }

    bool txControl(size_t k, size_t e, Program& p)
    {
        const bool commit = isWord(k, "COMMIT");
        if (!commit && !isWord(k, "ROLLBACK"))
            return false;
        size_t n = nextSig(k + 1, e);
        if (isWord(n, "WORK"))
            n = nextSig(n + 1, e);
        if (n < e)
            return false;  // ROLLBACK TO ... and the like go to SQLite as they are
        Step st;
        st.kind = commit ? StepKind::Commit : StepKind::Rollback;
        p.steps.push_back(std::move(st));
        return true;
    }

    bool isName(size_t k, size_t e) const
    {
        return k < e && (t_[k].kind == Tok::Ident || t_[k].kind == Tok::QuotedIdent);
    }

    // The text of tokens [b, e) as written.
    std::string_view asWritten(size_t b, size_t e) const
    {
        const size_t end = e < t_.size() ? t_[e].pos : s_.size();
        return s_.substr(t_[b].pos, end - t_[b].pos);
    }

    // TRUNCATE TABLE [owner.]table: its rows go, as DELETE takes them. A definition: a
    // logged-on user may not.
    Step truncateTable(size_t k, size_t e)
    {
        k = nextSig(k + 1, e);
        if (!isWord(k, "TABLE"))
            refuse("ORA-03290: invalid truncate command - missing CLUSTER or TABLE keyword");
        k = nextSig(k + 1, e);
        if (!isName(k, e))
            refuse("ORA-00903: invalid table name");
        const Chain c = chain(k, e);
        if (c.parts.size() > 2 || c.parts.back() == "*")
            refuse("ORA-00903: invalid table name");
        if (nextSig(c.end, e) < e)
            refuse("ORA-00922: missing or invalid option");
        Step st;
        st.sql = "DELETE FROM " + tempTableRef(c);
        st.definition = true;
        return st;
    }

    // RENAME old TO new: the table an unqualified name finds. As in Oracle, neither name has an
    // owner.
    Step renameTable(size_t k, size_t e)
    {
        const auto name = [&](size_t at) {
            if (!isName(at, e))
                refuse("ORA-00903: invalid table name");
            if (isOp(at + 1, "."))
                refuse("ORA-01765: specifying owner's name of the table is not allowed");
            return std::string(text(at));
        };
        const size_t from = nextSig(k + 1, e);
        const std::string old = name(from);
        const size_t to = nextSig(from + 1, e);
        if (!isWord(to, "TO"))
            refuse("ORA-00946: missing TO keyword");
        const size_t at = nextSig(to + 1, e);
        const std::string renamed = name(at);
        if (nextSig(at + 1, e) < e)
            refuse("ORA-00933: SQL command not properly ended");
        Step st;
        st.sql = "ALTER TABLE " + old + " RENAME TO " + renamed;
        return st;
    }

    // CREATE [UNIQUE] INDEX [owner.]index ON owner.table (...), Oracle's form: SQLite names the
    // schema on the index alone (CREATE INDEX owner.index ON table). False for any other form.
    bool createIndex(size_t k, size_t e, Program& p)
    {
        size_t w = nextSig(k + 1, e);
        if (isWord(w, "UNIQUE"))
            w = nextSig(w + 1, e);
        const size_t at = nextSig(w + 1, e);
        if (!isWord(w, "INDEX") || !isName(at, e))
            return false;
        const Chain index = chain(at, e);
        const size_t on = nextSig(index.end, e);
        const size_t tb = nextSig(on + 1, e);
        if (!isWord(on, "ON") || !isName(tb, e) || index.parts.size() > 2 || index.parts.back() == "*")
            return false;
        const Chain table = chain(tb, e);
        if (table.parts.size() != 2 || table.parts.back() == "*")
            return false;
        if (index.parts.size() == 2 && index.parts[0] != table.parts[0])
            refuse("ORA-03001: unimplemented feature: an index in another schema than its table's");
        Step st;
        st.sql = std::string(asWritten(k, at)) + std::string(text(tb)) + "." + std::string(text(index.end - 1)) +
                 std::string(asWritten(index.end, tb)) + std::string(text(table.end - 1)) + " " + expr(table.end, e);
        p.steps.push_back(std::move(st));
        return true;
    }

    // OWNER.TABLE and OWNER.TABLE.COLUMN of a global temporary table name the connection's own
    // table; any other chain stays as written.
    [[gnu::noinline]] std::string tempTableRef(const Chain& c)
    {
        if (c.quoted || c.parts.size() < 2 || c.parts.size() > 3 || !cat_.isTempTable(c.parts[0], c.parts[1]))
            return c.out;
        std::string out = "temp." + tempTableName(c.parts[0], c.parts[1]);
        if (c.parts.size() == 3)
            out += "." + c.parts[2];
        return out;
    }

    // [CREATE GLOBAL] TEMPORARY TABLE owner.name (columns) ON COMMIT PRESERVE ROWS. Rows that
    // go at commit are not supported.
    Step createTempTable(size_t k, size_t e)
    {
        const auto expect = [&](std::string_view w) {
            k = nextSig(k, e);
            if (!isWord(k, w))
                refuse("ORA-00922: missing or invalid option");
            ++k;
        };
        expect("TEMPORARY");
        expect("TABLE");
        k = nextSig(k, e);
        if (k >= e || t_[k].kind != Tok::Ident)
            refuse("ORA-00903: invalid table name");
        const Chain c = chain(k, e);
        if (c.quoted || c.parts.size() != 2 || c.parts[1] == "*")
            refuse("ORA-00903: invalid table name: a temporary table is named OWNER.TABLE");
        k = nextSig(c.end, e);
        if (!isOp(k, "("))
            refuse("ORA-00906: missing left parenthesis");
        const size_t close = matchParen(k, e);
        if (nextSig(k + 1, close) >= close)
            refuse("ORA-00904: invalid identifier");
        Step st;
        st.kind = StepKind::CreateTempTable;
        st.name = c.parts[0] + "." + c.parts[1];
        st.sql = expr(k + 1, close);
        k = close + 1;
        expect("ON");
        expect("COMMIT");
        k = nextSig(k, e);
        if (!isWord(k, "PRESERVE"))
            refuse("ORA-14451: unsupported feature with temporary table: only ON COMMIT PRESERVE ROWS");
        ++k;
        expect("ROWS");
        if (nextSig(k, e) < e)
            refuse("ORA-00922: missing or invalid option");
        if (!slots_.empty())
            refuse("ORA-01027: bind variables not allowed for data definition operations");
        return st;
    }

    // name IDENTIFIED BY secret
    Step secretStatement(StepKind kind, size_t k, size_t e)
    {
        Step st;
        st.kind = kind;
        k = nextSig(k, e);
        if (k >= e || (t_[k].kind != Tok::Ident && t_[k].kind != Tok::QuotedIdent))
            refuse("ORA-00922: missing or invalid option");
        st.name = unquote(k, true);
        k = nextSig(k + 1, e);
        if (!isWord(k, "IDENTIFIED"))
            refuse("ORA-00922: missing or invalid option");
        k = nextSig(k + 1, e);
        if (!isWord(k, "BY"))
            refuse("ORA-00922: missing or invalid option");
        k = nextSig(k + 1, e);
        if (k >= e || t_[k].kind == Tok::Op || t_[k].kind == Tok::Param)
            refuse("ORA-00922: missing or invalid option");
        // a password is a name or a quoted identifier (double quotes), never a string literal
        if (t_[k].kind == Tok::String)
            refuse("ORA-00988: missing or invalid password(s)");
        st.secret = unquote(k, false);
        if (nextSig(k + 1, e) < e)
            refuse("ORA-00922: missing or invalid option");
        return st;
    }

    std::string unquote(size_t k, bool upperUnquoted) const
    {
        std::string_view v = text(k);
        if (t_[k].kind == Tok::QuotedIdent || t_[k].kind == Tok::String) {
            const char q = v[0];
            std::string r;
            for (size_t i = 1; i + 1 < v.size(); ++i) {
                r += v[i];
                if (v[i] == q && v[i + 1] == q)
                    ++i;
            }
            return r;
        }
        return upperUnquoted ? asciiUpper(v) : std::string(v);
    }

    // BEGIN ... END at k; returns the token after END.
    size_t block(size_t k, size_t e, Program& p)
    {
        const Nest nest(depth_, stackBase_);
        const size_t end = matchEnd(k, e);
        statements(k + 1, end, p);
        return end + 1;
    }

    // Statements separated by ';'.
    void statements(size_t b, size_t e, Program& p)
    {
        size_t start = b;
        for (size_t k = b; k <= e; ++k) {
            if (k < e) {
                if (isOp(k, "(")) {
                    k = matchParen(k, e);
                    continue;
                }
                if (isWord(k, "CASE") || isWord(k, "BEGIN")) {
                    k = matchEnd(k, e);  // the statement goes on after its END
                    continue;
                }
                if (isWord(k, "EXCEPTION"))
                    refuse("ORA-06550: PLS-00103: exception handlers are not supported in anonymous blocks");
                if (!isOp(k, ";"))
                    continue;
            }
            blockStatement(start, k, p);
            start = k + 1;
        }
    }

    void blockStatement(size_t b, size_t e, Program& p)
    {
        const size_t k = nextSig(b, e);
        if (k >= e)
            return;
        if (isWord(k, "NULL") && nextSig(k + 1, e) >= e)
            return;
        if (isWord(k, "BEGIN")) {
            const size_t after = block(k, e, p);
            if (nextSig(after, e) < e)
                refuse("ORA-06550: PLS-00103: Encountered the symbol \"" + std::string(text(nextSig(after, e))) + "\"");
            return;
        }
        if (isWord(k, "INSERT") || isWord(k, "UPDATE") || isWord(k, "DELETE") || isWord(k, "MERGE") ||
            isWord(k, "REPLACE")) {
            Step st;
            st.sql = dml(k, e);
            p.steps.push_back(std::move(st));
            return;
        }
        if (isWord(k, "SELECT"))
            refuse("ORA-06550: PLS-00428: an INTO clause is expected in this SELECT statement");
        if (txControl(k, e, p))
            return;
        if (t_[k].kind != Tok::Ident && t_[k].kind != Tok::QuotedIdent)
            refuse("ORA-06550: PLS-00103: Encountered the symbol \"" + std::string(text(k)) + "\"");
        Chain c = chain(k, e);
        const int r = lookup(c);
        if (r < 0)
            refuse("ORA-06550: PLS-00201: identifier '" + c.out + "' must be declared");
        const Routine& ro = cat_.routine(r);
        if (ro.function)
            refuse("ORA-06550: PLS-00221: '" + ro.name + "' is not a procedure or is undefined");
        Step st;
        st.kind = StepKind::Call;
        st.routine = r;
        size_t n = nextSig(c.end, e);
        if (n < e && isOp(n, "(")) {
            const size_t m = matchParen(n, e);
            const auto args = splitArgs(n, m);
            checkArgs(ro, args.size());
            st.argCount = int(args.size());
            if (!args.empty()) {
                st.sql = "SELECT ";
                for (size_t i = 0; i < args.size(); ++i)
                    st.sql += (i ? ", " : "") + expr(args[i].first, args[i].second);
            }
            n = nextSig(m + 1, e);
        } else {
            checkArgs(ro, 0);
        }
        if (n < e)
            refuse("ORA-06550: PLS-00103: Encountered the symbol \"" + std::string(text(n)) + "\"");
        p.steps.push_back(std::move(st));
    }

    Catalogue& cat_;
    std::vector<size_t> closingEnd_;  // per CASE or BEGIN token: its END, or npos
    std::vector<bool> betweenAnd_;    // per token: the AND of a BETWEEN
    Arithmetic arith_;                // the arithmetic trees of the statement
    size_t rownumBlock_ = npos;       // for the next level: the SELECT its query block starts at
    Headings headings_{*this, closingEnd_};  // the select items' aliases
    ColumnScopes scopes_{*this, closingEnd_, cat_};  // the columns' declared types
    std::unordered_map<uint64_t, ColumnType::Kind> kinds_;  // exprKind of a range, by its first and last token
    std::vector<std::string> slots_;
    std::unordered_map<std::string, int> slotIndex_;  // name -> its slot in slots_ (from 1)
    std::vector<size_t> innermost_;  // per '(': the innermost of the pairs it holds alone, or npos
    int depth_ = 0;
    const char* stackBase_ = nullptr;  // the frame of the outermost nesting
};

} // namespace

Program translateStatement(std::string_view sql, Catalogue& catalogue)
{
    return Translator(sql, catalogue).statement();
}

Program translateStatements(std::string_view body, Catalogue& catalogue)
{
    return Translator(body, catalogue).body();
}

} // namespace db::detail
