#include "platform/db/Dialect.h"

#include "platform/db/Error.h"
#include "platform/db/SqlLexer.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>

namespace db::detail {

namespace {

[[noreturn]] void refuse(const std::string& text)
{
    throw db::Error(QString::fromStdString(text));
}

// Words that never name a function, so that "KEYWORD (" does not become a call.
bool isKeyword(std::string_view up)
{
    static constexpr std::array<std::string_view, 45> words = {
        "SELECT", "FROM", "WHERE", "AND", "OR", "NOT", "IN", "EXISTS", "ON", "AS", "BY",
        "OVER", "THEN", "ELSE", "WHEN", "CASE", "END", "UNION", "ALL", "INTO", "VALUES",
        "SET", "HAVING", "DISTINCT", "LIKE", "IS", "BETWEEN", "ESCAPE", "ORDER", "GROUP",
        "WITH", "USING", "RETURNING", "LIMIT", "OFFSET", "JOIN", "INTERSECT", "MINUS",
        "EXCEPT", "PARTITION", "TABLE", "INDEX", "UPDATE", "DELETE", "DEFAULT"};
    for (std::string_view w : words)
        if (w == up)
            return true;
    return false;
}

class Translator : TokenText {
public:
    Translator(std::string_view sql, Catalogue& cat)
        : TokenText(sql), cat_(cat)
    {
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
        } else if (!txControl(k, e, p)) {
            Step st;
            st.sql = dml(k, e);
            p.steps.push_back(std::move(st));
        }
        p.binds = std::move(slots_);
        return p;
    }

    Program body()
    {
        Program p;
        statements(0, t_.size(), p);
        p.binds = std::move(slots_);
        return p;
    }

private:
    size_t lastSig(size_t b, size_t e) const
    {
        for (size_t k = e; k > b; --k)
            if (isSig(k - 1))
                return k - 1;
        return npos;
    }
    // The END that closes the CASE or BEGIN at k.
    size_t matchEnd(size_t k, size_t e) const
    {
        int nest = 0;
        for (size_t j = k + 1; j < e; ++j) {
            if (isOp(j, "(")) {
                j = matchParen(j, e);
            } else if (isWord(j, "CASE") || isWord(j, "BEGIN")) {
                ++nest;
            } else if (isWord(j, "END")) {
                if (nest == 0)
                    return j;
                --nest;
            }
        }
        refuse(isWord(k, "CASE") ? "ORA-00905: missing keyword"
                                 : "ORA-06550: PLS-00103: Encountered the symbol \"end-of-file\"");
    }

    int slot(std::string_view name)
    {
        std::string up = asciiUpper(name);
        for (size_t i = 0; i < slots_.size(); ++i)
            if (slots_[i] == up)
                return int(i) + 1;
        slots_.push_back(std::move(up));
        return int(slots_.size());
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

    struct Piece {
        enum Kind { Space, Atom, Other, Concat } kind;
        std::string text;
        bool name = false;    // an atom that a '(' turns into a call
        bool number = false;  // a numeric literal
        size_t groupB = 0, groupE = 0;  // a parenthesised expression: its tokens inside the parentheses
    };

    // Nesting is bounded as SQLite bounds it, and by the stack it takes (frames are larger in
    // instrumented builds), before the recursion can exhaust the stack.
    struct Nest {
        static constexpr std::ptrdiff_t kStackBudget = 2 << 20;
        int& depth;
        [[gnu::noinline]] Nest(int& d, const char*& base) : depth(d)
        {
            const char* here = static_cast<const char*>(__builtin_frame_address(0));
            if (depth == 0)
                base = here;
            if (++depth > 1000 || base - here > kStackBudget) {
                --depth;
                refuse("Expression tree is too large (maximum depth 1000)");
            }
        }
        ~Nest() { --depth; }
    };

    // Functions whose arguments take the exact (text) form of long decimal results.
    static bool takesExactNumbers(std::string_view name)
    {
        return name == "ROUND" || name == "TRUNC" || name == "TO_CHAR" || name == "SUM" || name == "AVG";
    }

    // exact: the arithmetic at this level is read by a decimal function, so results that no
    // double holds may stay in their exact text form.
    std::string expr(size_t b, size_t e, bool exact = false)
    {
        const Nest nest(depth_, stackBase_);
        std::vector<Piece> ps;
        auto lastPiece = [&ps]() -> Piece* {
            for (auto it = ps.rbegin(); it != ps.rend(); ++it)
                if (it->kind != Piece::Space)
                    return &*it;
            return nullptr;
        };
        for (size_t k = b; k < e;) {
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
                ++k;
                break;
            case Tok::Number:
                ps.push_back({Piece::Atom, std::string(text(k)), false, true});
                ++k;
                break;
            case Tok::Param:
                ps.push_back({Piece::Atom, "?" + std::to_string(slot(paramName(s_, tk)))});
                ++k;
                break;
            case Tok::Op: {
                std::string_view op = text(k);
                if (op == "(") {
                    const size_t m = matchParen(k, e);
                    Piece* l = lastPiece();
                    if (l && l->kind == Piece::Atom && l->name) {
                        std::string inner = "(" + expr(k + 1, m, takesExactNumbers(l->text)) + ")";
                        while (ps.back().kind == Piece::Space)
                            ps.pop_back();
                        ps.back().text += inner;
                        ps.back().name = false;
                    } else {
                        Piece g{Piece::Atom, "(" + expr(k + 1, m) + ")"};
                        const size_t first = nextSig(k + 1, m);
                        if (!isWord(first, "SELECT") && !isWord(first, "WITH")) {
                            g.groupB = k + 1;
                            g.groupE = m;
                        }
                        ps.push_back(std::move(g));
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
                const bool call = after < e && isOp(after, "(");
                if (c.parts.size() == 1 && !c.quoted) {
                    const std::string& up = c.parts[0];
                    if (up == "CASE") {
                        const size_t end = matchEnd(k, e);
                        ps.push_back({Piece::Atom, "CASE " + expr(k + 1, end) + " END"});
                        k = end + 1;
                        break;
                    }
                    if (up == "DECODE" && call) {
                        const size_t m = matchParen(after, e);
                        ps.push_back({Piece::Atom, decode(after, m)});
                        k = m + 1;
                        break;
                    }
                    if (up == "SYSDATE" && !call) {
                        ps.push_back({Piece::Atom, "ORA_SYSDATE()"});
                        k = c.end;
                        break;
                    }
                    if (up == "USER" && !call) {
                        ps.push_back({Piece::Atom, "ORA_USER()"});
                        k = c.end;
                        break;
                    }
                    // A row's number in the order the query block produces its rows, before
                    // ORDER BY; a select list's form (in WHERE it is SQLite's misuse error).
                    if (up == "ROWNUM" && !call) {
                        ps.push_back({Piece::Atom, "ROW_NUMBER() OVER ()"});
                        k = c.end;
                        break;
                    }
                    if (isKeyword(up)) {
                        ps.push_back({Piece::Other, up});
                        k = c.end;
                        break;
                    }
                    ps.push_back({Piece::Atom, up == "NVL" && call ? std::string("IFNULL") : up, true});
                    k = c.end;
                    break;
                }
                const int r = lookup(c);
                if (r < 0) {
                    ps.push_back({Piece::Atom, tempTableRef(c), true});
                    k = c.end;
                    break;
                }
                const Routine& ro = cat_.routine(r);
                if (!ro.function)
                    refuse("ORA-06576: not a valid function or procedure name: " + routineName(ro));
                std::string out = "ORA_FN(" + std::to_string(r);
                if (call) {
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
        arithmetic(ps, exact);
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
            std::string call = "ORA_CONCAT(" + out.back().text;
            out.pop_back();
            for (;;) {
                ++p;
                while (p < ps.size() && ps[p].kind == Piece::Space)
                    ++p;
                if (p >= ps.size() || ps[p].kind != Piece::Atom)
                    refuse("ORA-00936: missing expression");
                call += ", " + ps[p].text;
                size_t q = p + 1;
                while (q < ps.size() && ps[q].kind == Piece::Space)
                    ++q;
                if (q < ps.size() && ps[q].kind == Piece::Concat) {
                    p = q;
                    continue;
                }
                break;
            }
            out.push_back({Piece::Atom, call + ")"});
        }
        nullsLast(out);
        std::string r;
        for (const Piece& pc : out)
            r += pc.text;
        return r;
    }

    // ---- NUMBER arithmetic: a + b * -c  ->  ORA_ADD(a, ORA_MUL_X(b, ORA_NEG_X(c))), and a
    // comparison with arithmetic on either side  ->  ORA_CMP(l, r) op 0. Inner operators pass
    // exact results (the _X forms); the outermost gives a native number unless exact.

    struct Node {
        char op = 0;       // 0: an operand; '+', '-', '*', '/'; 'n': unary minus
        size_t piece = 0;  // the operand's piece
        std::unique_ptr<Node> l, r;
    };

    class ArithParser {
    public:
        ArithParser(const std::vector<Piece>& ps, size_t at) : ps_(ps), at_(at) {}
        size_t at() const { return skip(at_); }  // the next significant piece
        size_t end() const { return at_; }        // the piece after the last one taken
        bool peekOp(std::initializer_list<std::string_view> ops) const
        {
            const size_t k = skip(at_);
            if (k >= ps_.size() || ps_[k].kind != Piece::Other)
                return false;
            for (std::string_view o : ops)
                if (ps_[k].text == o)
                    return true;
            return false;
        }
        std::string take()
        {
            at_ = skip(at_);
            return ps_[at_++].text;
        }
        std::unique_ptr<Node> sum()
        {
            auto left = product();
            while (left && peekOp({"+", "-"})) {
                const char op = take()[0];
                auto right = product();
                if (!right)
                    return nullptr;
                left = join(op, std::move(left), std::move(right));
            }
            return left;
        }

    private:
        size_t skip(size_t k) const
        {
            while (k < ps_.size() && ps_[k].kind == Piece::Space)
                ++k;
            return k;
        }
        static std::unique_ptr<Node> join(char op, std::unique_ptr<Node> l, std::unique_ptr<Node> r)
        {
            auto n = std::make_unique<Node>();
            n->op = op;
            n->l = std::move(l);
            n->r = std::move(r);
            return n;
        }
        std::unique_ptr<Node> product()
        {
            auto left = unary();
            while (left && peekOp({"*", "/"})) {
                const char op = take()[0];
                auto right = unary();
                if (!right)
                    return nullptr;
                left = join(op, std::move(left), std::move(right));
            }
            return left;
        }
        std::unique_ptr<Node> unary()
        {
            if (peekOp({"-", "+"})) {
                const bool minus = take() == "-";
                auto operand = unary();
                if (!operand || !minus)
                    return operand;
                return join('n', std::move(operand), nullptr);
            }
            const size_t k = skip(at_);
            if (k >= ps_.size() || ps_[k].kind != Piece::Atom)
                return nullptr;
            at_ = k + 1;
            auto n = std::make_unique<Node>();
            n->piece = k;
            return n;
        }
        const std::vector<Piece>& ps_;
        size_t at_;
    };

    static bool isComparison(const Piece& p)
    {
        static constexpr std::array<std::string_view, 7> ops = {"=", "<>", "!=", "<", ">", "<=", ">="};
        return p.kind == Piece::Other && std::find(ops.begin(), ops.end(), p.text) != ops.end();
    }

    // An operand as SQL; exact: its value is read by a decimal function.
    std::string operand(const Piece& p, bool exact)
    {
        if (p.number) {
            size_t digits = 0;
            bool lead = true;
            for (char c : p.text) {
                if (c == 'e' || c == 'E')
                    break;
                if (c >= '1' && c <= '9')
                    lead = false;
                if (c >= '0' && c <= '9' && !lead)
                    ++digits;
            }
            if (digits > 15)
                return "'" + p.text + "'";  // beyond what SQLite's REAL literal keeps
        }
        if (exact && p.groupE > p.groupB)
            return "(" + expr(p.groupB, p.groupE, true) + ")";
        return p.text;
    }

    std::string arithSql(const Node& n, const std::vector<Piece>& ps, bool exact)
    {
        const char* suffix = exact ? "_X(" : "(";
        switch (n.op) {
        case 0:
            return operand(ps[n.piece], exact);
        case 'n':
            if (!n.l->op && ps[n.l->piece].number)
                return "-" + operand(ps[n.l->piece], exact);
            return std::string("ORA_NEG") + suffix + arithSql(*n.l, ps, true) + ")";
        default: {
            const char* name = n.op == '+' ? "ORA_ADD" : n.op == '-' ? "ORA_SUB" : n.op == '*' ? "ORA_MUL" : "ORA_DIV";
            return name + std::string(suffix) + arithSql(*n.l, ps, true) + ", " + arithSql(*n.r, ps, true) + ")";
        }
        }
    }

    void arithmetic(std::vector<Piece>& ps, bool exact)
    {
        std::vector<Piece> out;
        out.reserve(ps.size());
        const Piece* prev = nullptr;  // the last significant piece written
        auto push = [&](Piece p) {
            const bool sig = p.kind != Piece::Space;
            out.push_back(std::move(p));
            if (sig)
                prev = &out.back();  // out never grows beyond its reserve: each push takes a piece
        };
        for (size_t i = 0; i < ps.size();) {
            const bool sign = ps[i].kind == Piece::Other && (ps[i].text == "-" || ps[i].text == "+");
            if (ps[i].kind != Piece::Atom && !(sign && (!prev || prev->kind != Piece::Atom))) {
                push(std::move(ps[i++]));
                continue;
            }
            ArithParser p(ps, i);
            auto left = p.sum();
            if (!left) {
                push(std::move(ps[i++]));
                continue;
            }
            const size_t afterLeft = p.at(), leftEnd = p.end();
            const bool concatBefore = prev && prev->kind == Piece::Concat;
            // SET a = b * 2, c = d / 3: assignments, not comparisons
            const bool assignment = prev && prev->kind == Piece::Other && (prev->text == "SET" || prev->text == ",");
            if (!concatBefore && !assignment && afterLeft < ps.size() && isComparison(ps[afterLeft])) {
                ArithParser q(ps, afterLeft + 1);
                auto right = q.sum();
                const size_t afterRight = right ? q.at() : afterLeft, rightEnd = q.end();
                const bool concatAfter = afterRight < ps.size() && ps[afterRight].kind == Piece::Concat;
                if (right && (left->op || right->op) && !concatAfter) {
                    std::string cmp = "ORA_CMP(" + arithSql(*left, ps, true) + ", " + arithSql(*right, ps, true) + ")";
                    const std::string op = " " + ps[afterLeft].text + " ";
                    push({Piece::Atom, std::move(cmp)});
                    push({Piece::Other, op});
                    push({Piece::Atom, "0"});
                    i = rightEnd;
                    continue;
                }
            }
            if (!left->op && !exact) {
                push(std::move(ps[left->piece]));  // a lone operand stays as it is
                i = leftEnd;
                continue;
            }
            std::string text = arithSql(*left, ps, exact);
            push({Piece::Atom, std::move(text)});
            i = leftEnd;
        }
        ps = std::move(out);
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
    // the subject is evaluated once and written once, so nested DECODEs stay linear.
    std::string decode(size_t open, size_t close)
    {
        const auto args = splitArgs(open, close);
        if (args.size() < 3)
            refuse("ORA-00938: not enough arguments for function");
        if (args.size() > 253)  // a SQL function takes at most 127 arguments
            refuse("ORA-00939: too many arguments for function");
        std::string out = "(CASE ORA_DECODE(" + expr(args[0].first, args[0].second);
        size_t i = 1;
        for (; i + 1 < args.size(); i += 2)
            out += ", " + expr(args[i].first, args[i].second);
        out += ")";
        for (i = 1; i + 1 < args.size(); i += 2)
            out += " WHEN " + std::to_string((i + 1) / 2) + " THEN (" + expr(args[i + 1].first, args[i + 1].second) + ")";
        if (i < args.size())
            out += " ELSE (" + expr(args[i].first, args[i].second) + ")";
        return out + " END)";
    }

    // DELETE without FROM gets one.
    std::string dml(size_t k, size_t e)
    {
        if (isWord(k, "DELETE")) {
            const size_t n = nextSig(k + 1, e);
            if (!isWord(n, "FROM"))
                return "DELETE FROM " + expr(n, e);
        }
        return expr(k, e);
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
        int nest = 0;
        for (size_t k = b; k <= e; ++k) {
            if (k < e) {
                if (isOp(k, "(")) {
                    k = matchParen(k, e);
                    continue;
                }
                if (isWord(k, "CASE") || isWord(k, "BEGIN"))
                    ++nest;
                else if (isWord(k, "END"))
                    --nest;
                else if (nest == 0 && isWord(k, "EXCEPTION"))
                    refuse("ORA-06550: PLS-00103: exception handlers are not supported in anonymous blocks");
                if (!(nest == 0 && isOp(k, ";")))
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
    std::vector<std::string> slots_;
    int depth_ = 0;
    const char* stackBase_ = nullptr;  // the frame of the outermost nesting
};

} // namespace

std::string tempTableName(std::string_view owner, std::string_view name)
{
    std::string q = "\"";
    q.append(owner).append(".").append(name);
    return q + "\"";
}

Program translate(std::string_view sql, Catalogue& catalogue)
{
    const std::string text = rewriteOuterJoins(sql);
    return Translator(text, catalogue).statement();
}

Program translateBody(std::string_view body, Catalogue& catalogue)
{
    const std::string text = rewriteOuterJoins(body);
    return Translator(text, catalogue).body();
}

} // namespace db::detail
