#include "platform/db/dialect/DialectArithmetic_p.h"

#include "platform/db/numbers/Decimal.h"

#include <algorithm>
#include <array>
#include <utility>

namespace db::detail {

namespace {

// Parses sum := product {(+|-) product}, product := unary {(*|/) unary}, unary := {+|-} atom
// over the pieces, without recursion. The nodes are made only once the whole expression has
// parsed, so a failed parse leaves the pieces as they were.
class ArithParser {
public:
    ArithParser(const std::vector<Piece>& ps, size_t at) : ps_(ps), at_(at) {}
    size_t at() const { return skip(at_); }  // the next significant piece
    size_t end() const { return at_; }        // the piece after the last one taken

    // The expression's postfix form: operand pieces (>= 0) and operators (-op). False when
    // no expression starts here.
    bool sum(std::vector<long>& post) { return level(post, "+", "-", &ArithParser::product); }

private:
    size_t skip(size_t k) const
    {
        while (k < ps_.size() && ps_[k].kind == Piece::Space)
            ++k;
        return k;
    }
    bool peekOp(std::string_view a, std::string_view b) const
    {
        const size_t k = skip(at_);
        return k < ps_.size() && ps_[k].kind == Piece::Other && (ps_[k].text == a || ps_[k].text == b);
    }
    const std::string& take()
    {
        at_ = skip(at_);
        return ps_[at_++].text;
    }
    bool product(std::vector<long>& post) { return level(post, "*", "/", &ArithParser::unary); }
    // One level of left-associative operators a and b over operands that `operand` parses.
    bool level(std::vector<long>& post, std::string_view a, std::string_view b,
               bool (ArithParser::*operand)(std::vector<long>&))
    {
        if (!(this->*operand)(post))
            return false;
        while (peekOp(a, b)) {
            const size_t save = at_, taken = post.size();
            const char op = take()[0];
            if (!(this->*operand)(post)) {
                // A dangling operator ends the expression before it: giving up the whole
                // would make the caller try again from every later piece.
                at_ = save;
                post.resize(taken);
                return true;
            }
            post.push_back(-long(op));
        }
        return true;
    }
    bool unary(std::vector<long>& post)
    {
        bool minus = false;
        while (peekOp("-", "+"))
            minus ^= take() == "-";
        const size_t k = skip(at_);
        if (k >= ps_.size() || ps_[k].kind != Piece::Atom)
            return false;
        at_ = k + 1;
        post.push_back(long(k));
        if (minus)
            post.push_back(-long('~'));
        return true;
    }
    const std::vector<Piece>& ps_;
    size_t at_;
};

bool isComparison(const Piece& p)
{
    static constexpr std::array<std::string_view, 7> ops = {"=", "<>", "!=", "<", ">", "<=", ">="};
    return p.kind == Piece::Other && std::find(ops.begin(), ops.end(), p.text) != ops.end();
}

// A lone operand is a number in its exact form when it is a tree or marked numeric.
bool numericOperand(const std::vector<long>& post, const std::vector<Piece>& ps)
{
    const Piece& first = ps[size_t(post[0])];
    if (post.size() == 2 && post[1] == -long('~') && first.number && !first.numeric)
        return false;  // -1: a literal SQLite reads exactly
    return post.size() > 1 || first.numeric || first.tree >= 0;
}

// Whether an operand is a number, or a character value, by its form: a literal, arithmetic, a
// function of the one kind or the other, a column by its declared type, a parameter by the
// value bound to it (a number, else neither).
bool numberForm(const std::vector<long>& post, const std::vector<Piece>& ps)
{
    const Piece& p = ps[size_t(post[0])];
    return post.size() > 1 || p.number || p.numeric || p.tree >= 0 || p.numberValue ||
           p.column.kind == ColumnType::Number || p.numberBind;
}

// A character value that meets a NUMBER column: a text literal, a text function, a parameter
// bound to a text.
bool textSide(const Piece& p)
{
    return (p.textLiteral && p.text != "NULL") || p.textValue || (!p.bind.empty() && !p.numberBind);
}

bool characterValue(const Piece& p) { return textSide(p) || p.column.kind == ColumnType::Text; }

bool textForm(const std::vector<long>& post, const std::vector<Piece>& ps)
{
    return post.size() == 1 && characterValue(ps[size_t(post[0])]);
}

// A lone value that is a number by its form (arithmetic aside, which may be a date's).
bool numberSide(const Piece& p)
{
    return p.number || p.numberValue || p.column.kind == ColumnType::Number || p.numberBind;
}

bool dateSide(const Piece& p) { return p.dateValue || p.column.kind == ColumnType::Date; }

// A character value compared with a number: Oracle compares them as numbers, the text read as
// one (ORA-01722 for a text that is none).
bool textMeetsNumber(const std::vector<long>& a, const std::vector<long>& b, const std::vector<Piece>& ps)
{
    return (numberForm(a, ps) && textForm(b, ps)) || (textForm(a, ps) && numberForm(b, ps));
}

// A NUMBER column of a table, written as it stands: compared with a number in its exact form,
// it stays bare on its side and SQLite compares it with the other side's key (ORA_ARITH's last
// "K="), so that its index serves. A view's column is left to the exact comparison: a view
// holds what its query gives, not what a column stores.
bool bareNumberColumn(const std::vector<long>& post, const std::vector<Piece>& ps)
{
    if (post.size() != 1)
        return false;
    const Piece& p = ps[size_t(post[0])];
    return p.column.kind == ColumnType::Number && !p.column.viewed && p.tree < 0 && !p.numeric && !p.number &&
           !p.paren && p.bind.empty();
}

// The key's form for a column that stands on the left of op (mirrored: on its right): '=' for
// =, '<' for < and >=, '>' for > and <=; 0 for <> and !=, where no index serves.
char keyMode(std::string_view op, bool columnLeft)
{
    if (op == "=")
        return '=';
    const bool below = op == "<" || op == ">=";
    if (!below && op != ">" && op != "<=")
        return 0;
    return below == columnLeft ? '<' : '>';
}

bool isSign(const Piece& p) { return p.kind == Piece::Other && (p.text == "-" || p.text == "+"); }

bool isWordPiece(const Piece& p, std::string_view w) { return p.kind == Piece::Other && p.text == w; }

// A literal's digits as a text literal: '1.5'.
std::string quotedDigits(std::string_view lit)
{
    return enclosed('\'', numberLiteralText(lit), '\'');
}

// A step of a post-order walk of the operator tree: node n again (done) once its operands, pushed
// above it, the left one on top, have been walked.
template <class Node>
void pushOperands(std::vector<std::pair<int, bool>>& st, int n, const Node& nd)
{
    st.push_back({n, true});
    if (nd.hi >= 0)
        st.push_back({nd.hi, false});
    if (nd.r >= 0)
        st.push_back({nd.r, false});
    st.push_back({nd.l, false});
}

} // namespace

// Two lone operands of a comparison: a text against a NUMBER column is read as a number on its
// side (ORA_NUM), so the column's index still serves, and so is a parameter against a number; a
// character value against a date is read as a date (ORA_DATE, TO_DATE's default format), a
// number against one refused; a text literal against a CHAR column is blank-padded; a parameter
// bound to a text that meets a character value is noted (textBinds): bound to a number, it reads
// that value as a number.
void Arithmetic::typedOperands(Piece& a, Piece& b)
{
    paddedOperands(a, b);
    for (int pass = 0; pass < 2; ++pass) {
        Piece& col = pass == 0 ? a : b;
        Piece& other = pass == 0 ? b : a;
        if (dateSide(col) && !dateSide(other)) {
            if (numberSide(other))
                refuse("ORA-00932: inconsistent datatypes: expected DATE got NUMBER");
            if (characterValue(other)) {
                dateOf(other);
                continue;
            }
        }
        // a parameter against a number that SQLite compares exactly is read as one on its side too
        const bool bindMeetsNumber = !other.bind.empty() && !other.numberBind && !col.numeric && col.tree < 0 &&
                                     (col.number || col.numberValue);
        if (col.column.kind == ColumnType::Number && other.column.kind == ColumnType::Other &&
            other.textLiteral && longNumberText(other.text)) {
            other.numeric = true;  // compared exactly, as the number written so would be
        } else if ((col.column.kind == ColumnType::Number && other.column.kind == ColumnType::Other &&
                    textSide(other)) ||
                   bindMeetsNumber) {
            other.text = "ORA_NUM(" + other.text + ")";
            other.textLiteral = other.textValue = false;
            other.numberValue = true;
            other.bind.clear();
        } else if (col.column.kind == ColumnType::Text && col.column.fixed && other.textLiteral &&
                   other.text != "NULL") {
            padLiteral(other, col.column.length);
        }
        if (!other.bind.empty() && !other.numberBind && characterValue(col))
            noteTextBind(other.bind);
    }
}

namespace {

bool textLiteralPiece(const Piece& p) { return p.textLiteral && p.text != "NULL"; }

} // namespace

size_t literalBytes(std::string_view t)
{
    size_t bytes = 0;
    for (size_t i = 1; i + 1 < t.size(); ++i, ++bytes)
        if (t[i] == '\'' && t[i + 1] == '\'')
            ++i;
    return bytes;
}

// Oracle compares blank-padded where both sides are text literals, CHAR values or USER: two
// literals are padded to the longer one's length; a literal against USER (whose value ends in no
// blank) loses its trailing blanks; USER against a CHAR column is padded to the column's length.
void Arithmetic::paddedOperands(Piece& a, Piece& b)
{
    if (textLiteralPiece(a) && textLiteralPiece(b)) {
        const size_t la = literalBytes(a.text), lb = literalBytes(b.text);
        if (la != lb)
            padLiteral(la < lb ? a : b, int(std::max(la, lb)));
        return;
    }
    for (int pass = 0; pass < 2; ++pass) {
        Piece& u = pass == 0 ? a : b;
        Piece& other = pass == 0 ? b : a;
        if (!u.user)
            continue;
        if (textLiteralPiece(other))
            padLiteral(other, 0);
        else if (other.column.kind == ColumnType::Text && other.column.fixed)
            u.text = "ORA_PADDED(" + u.text + ", " + std::to_string(other.column.length) + ")";
    }
}

// 'a' with CHAR(3) is 'a  '; blanks beyond the length go.
void padLiteral(Piece& lit, int length)
{
    std::string& t = lit.text;
    size_t bytes = 0;
    for (size_t i = 1; i + 1 < t.size(); ++i, ++bytes)
        if (t[i] == '\'' && t[i + 1] == '\'')
            ++i;
    while (bytes > size_t(length) && t.size() > 2 && t[t.size() - 2] == ' ') {
        t.erase(t.size() - 2, 1);
        --bytes;
    }
    if (bytes < size_t(length))
        t.insert(t.size() - 1, size_t(length) - bytes, ' ');
}

void Arithmetic::noteTextBind(const std::string& name)
{
    if (std::find(textBinds_.begin(), textBinds_.end(), name) == textBinds_.end())
        textBinds_.push_back(name);
}

void dateOf(Piece& p)
{
    p.text = "ORA_DATE(" + p.text + ")";
    p.textLiteral = p.textValue = p.numberValue = false;
    p.dateValue = true;
    p.column = {};
    p.bind.clear();
}

size_t significantDigits(std::string_view lit)
{
    size_t digits = 0;
    bool lead = true;
    for (char c : lit) {
        if (c == 'e' || c == 'E')
            break;
        if (c >= '1' && c <= '9')
            lead = false;
        if (c >= '0' && c <= '9' && !lead)
            ++digits;
    }
    return digits;
}

bool longNumberText(std::string_view literal)
{
    if (literal.size() < 3 || literal.front() != '\'' || literal.back() != '\'')
        return false;
    const std::string_view v = literal.substr(1, literal.size() - 2);
    return significantDigits(v) > 15 && Decimal::parse(v).has_value();
}

std::string exactLiteral(const Piece& p)
{
    if (!p.number)
        return p.text;
    if (!p.numeric)
        return shortLiteral(p.text);
    return quotedDigits(p.text);
}

std::string shortLiteral(std::string_view text)
{
    std::string t = sqliteNumberText(text);
    return t.empty() ? nativeLiteral(text) : t;
}

std::string nativeLiteral(std::string_view text) { return "ORA_ARITH('" + std::string(text) + "')"; }

int Arithmetic::node(char op, int l, int r)
{
    Node n;
    n.op = op;
    n.l = l;
    n.r = r;
    nodes_.push_back(std::move(n));
    return int(nodes_.size()) - 1;
}

// An operand piece as a node: a parenthesised tree is taken in as it is.
int Arithmetic::leaf(Piece& p)
{
    if (p.tree >= 0)
        return p.tree;  // taken in: its parentheses go
    Node n;
    n.literal = p.number;
    n.textLiteral = p.textLiteral;
    n.leaf = std::move(p.text);
    nodes_.push_back(std::move(n));
    return int(nodes_.size()) - 1;
}

// The tree of a postfix form; operands taken from ps.
int Arithmetic::buildTree(const std::vector<long>& post, std::vector<Piece>& ps)
{
    std::vector<int> st;
    for (long v : post) {
        if (v >= 0) {
            st.push_back(leaf(ps[size_t(v)]));
        } else if (v == -long('~')) {
            Node& operand = nodes_[size_t(st.back())];
            if (operand.op == 0 && operand.literal)  // a negative literal stays a literal
                operand.leaf = operand.leaf[0] == '-' ? operand.leaf.substr(1) : "-" + operand.leaf;
            else
                st.back() = node('~', st.back(), -1);
        } else {
            const int r = st.back();
            st.pop_back();
            st.back() = node(char(-v), st.back(), r);
        }
    }
    return st.back();
}

// x [NOT] BETWEEN lo AND hi at ps[afterLeft], x parsed into left: with a number in its exact
// form among the three, one ORA_ARITH call that reads x once, = 1 (NOT: = 0, which keeps NULL
// NULL). Sets i past it; false (nothing taken) for any other form.
template <class Push>
bool Arithmetic::between(std::vector<Piece>& ps, const std::vector<long>& left, size_t afterLeft, size_t& i, Push& push)
{
    auto sig = [&ps](size_t k) {
        while (k < ps.size() && ps[k].kind == Piece::Space)
            ++k;
        return k;
    };
    size_t kw = afterLeft;
    const bool negated = kw < ps.size() && isWordPiece(ps[kw], "NOT");
    if (negated)
        kw = sig(kw + 1);
    if (kw >= ps.size() || !isWordPiece(ps[kw], "BETWEEN"))
        return false;
    std::vector<long> lo, hi;
    ArithParser pl(ps, kw + 1);
    if (!pl.sum(lo) || pl.at() >= ps.size() || !isWordPiece(ps[pl.at()], "AND"))
        return false;
    ArithParser ph(ps, pl.at() + 1);
    if (!ph.sum(hi))
        return false;
    const size_t after = ph.at();
    if (after < ps.size() && ps[after].kind == Piece::Concat)
        return false;
    if (left.size() == 1 && lo.size() == 1)
        typedOperands(ps[size_t(left[0])], ps[size_t(lo[0])]);
    if (left.size() == 1 && hi.size() == 1)
        typedOperands(ps[size_t(left[0])], ps[size_t(hi[0])]);
    if (!numericOperand(left, ps) && !numericOperand(lo, ps) && !numericOperand(hi, ps) &&
        !textMeetsNumber(left, lo, ps) && !textMeetsNumber(left, hi, ps))
        return false;
    const int x = buildTree(left, ps), l = buildTree(lo, ps), h = buildTree(hi, ps);
    const int b = node('b', x, l);
    nodes_[size_t(b)].hi = h;
    push({Piece::Atom, call(b, false)});
    push({Piece::Other, negated ? " = 0" : " = 1"});
    i = ph.end();
    return true;
}

void Arithmetic::rewrite(std::vector<Piece>& ps, bool exact)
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
    std::vector<long> left, right;
    for (size_t i = 0; i < ps.size();) {
        const bool sign = isSign(ps[i]);
        if (ps[i].kind != Piece::Atom && !(sign && (!prev || prev->kind != Piece::Atom))) {
            push(std::move(ps[i++]));
            continue;
        }
        left.clear();
        ArithParser p(ps, i);
        if (!p.sum(left)) {
            // Signs that lead to no operand lead to none from a later sign either: pass the
            // whole run, so that a long one is not parsed again from each of its signs.
            do
                push(std::move(ps[i++]));
            while (sign && i < ps.size() && (ps[i].kind == Piece::Space || isSign(ps[i])));
            continue;
        }
        const size_t afterLeft = p.at(), leftEnd = p.end();
        const bool concatBefore = prev && prev->kind == Piece::Concat;
        // SET a = b * 2, c = d / 3: assignments, not comparisons
        const bool assignment = prev && prev->kind == Piece::Other && (prev->text == "SET" || prev->text == ",");
        if (!concatBefore && !assignment && afterLeft < ps.size() && isComparison(ps[afterLeft])) {
            right.clear();
            ArithParser q(ps, afterLeft + 1);
            const bool hasRight = q.sum(right);
            const size_t afterRight = hasRight ? q.at() : afterLeft, rightEnd = q.end();
            const bool concatAfter = afterRight < ps.size() && ps[afterRight].kind == Piece::Concat;
            if (hasRight && !concatAfter && left.size() == 1 && right.size() == 1)
                typedOperands(ps[size_t(left[0])], ps[size_t(right[0])]);
            if (hasRight && (numericOperand(left, ps) || numericOperand(right, ps) || textMeetsNumber(left, right, ps)) &&
                !concatAfter) {
                const std::string op = " " + ps[afterLeft].text + " ";
                const bool leftBare = bareNumberColumn(left, ps) && numericOperand(right, ps),
                           rightBare = !leftBare && bareNumberColumn(right, ps) && numericOperand(left, ps);
                if (const char mode = keyMode(ps[afterLeft].text, leftBare); mode && (leftBare || rightBare)) {
                    // the column bare, the other side its key
                    const std::string key = std::string("K") + mode;
                    if (leftBare) {
                        push({Piece::Atom, std::move(ps[size_t(left[0])].text)});
                        push({Piece::Other, op});
                        push({Piece::Atom, call(buildTree(right, ps), false, key)});
                    } else {
                        push({Piece::Atom, call(buildTree(left, ps), false, key)});
                        push({Piece::Other, op});
                        push({Piece::Atom, std::move(ps[size_t(right[0])].text)});
                    }
                    i = rightEnd;
                    continue;
                }
                const int l = buildTree(left, ps), r = buildTree(right, ps);
                push({Piece::Atom, call(node('c', l, r), false)});
                push({Piece::Other, op});
                push({Piece::Atom, "0"});
                i = rightEnd;
                continue;
            }
        }
        if (!concatBefore && !assignment && between(ps, left, afterLeft, i, push))
            continue;
        if (left.size() == 1) {
            Piece& lone = ps[size_t(left[0])];  // a lone operand stays as it is
            const bool concatAfter = afterLeft < ps.size() && ps[afterLeft].kind == Piece::Concat;
            if (lone.number && lone.numeric && (exact || !(concatBefore || concatAfter))) {
                // an operand of || keeps its literal, which the concatenation writes exactly
                lone.text = exact ? exactLiteral(lone) : nativeLiteral(lone.text);
                lone.number = false;  // now a text, or a call
            }
            push(std::move(lone));
            i = leftEnd;
            continue;
        }
        Piece t{Piece::Atom, ""};
        t.tree = buildTree(left, ps);
        t.numeric = true;
        push(std::move(t));
        i = leftEnd;
    }
    ps = std::move(out);
}

// The tree at root as one ORA_ARITH call (ORA_ARITH_X when exact). A function takes at most
// 127 arguments: subtrees are cut off into calls of their own where the operands would exceed
// that, the bigger side first.
std::string Arithmetic::call(int root, bool exact, std::string_view store)
{
    static constexpr int kMaxArgs = 120;
    static constexpr size_t kMaxCuts = 12;
    if (const Node& r = nodes_[size_t(root)]; r.op == 0 && store.empty())  // a negative literal
        return significantDigits(r.leaf) <= 15 ? shortLiteral(r.leaf)
               : exact                          ? quotedDigits(r.leaf)
                                                : nativeLiteral(r.leaf);
    std::vector<int> order;  // post-order
    {
        std::vector<std::pair<int, bool>> st{{root, false}};
        while (!st.empty()) {
            const auto [n, done] = st.back();
            st.pop_back();
            const Node& nd = nodes_[size_t(n)];
            if (done || nd.op == 0) {
                order.push_back(n);
                continue;
            }
            pushOperands(st, n, nd);
        }
    }
    std::unordered_map<int, int> cost;
    std::vector<int> cuts;
    for (int n : order) {
        const Node& nd = nodes_[size_t(n)];
        if (nd.op == 0) {
            cost[n] = nd.literal ? 0 : 1;
            continue;
        }
        int c = cost[nd.l] + (nd.r >= 0 ? cost[nd.r] : 0) + (nd.hi >= 0 ? cost[nd.hi] : 0);
        // the biggest operands first, until the rest fit
        std::array<int, 3> kids{nd.l, nd.r, nd.hi};
        std::stable_sort(kids.begin(), kids.end(), [&cost](int a, int b) {
            return (a >= 0 ? cost[a] : -1) > (b >= 0 ? cost[b] : -1);
        });
        for (size_t k = 0; c > kMaxArgs && k < kids.size() && kids[k] >= 0; ++k) {
            cuts.push_back(kids[k]);
            c = c - cost[kids[k]] + 1;
        }
        cost[n] = c;
    }
    // Each cut nests one call in the next, and SQLite's parser takes about 20 levels.
    if (cuts.size() > kMaxCuts)
        refuse("ORA-00939: too many arguments for function: an expression takes at most " +
               std::to_string(kMaxArgs * (kMaxCuts + 1)) + " operands that are not literals");
    std::unordered_map<int, std::string> cutText;
    for (int c : cuts)
        cutText[c] = writeCall(c, true, cutText);
    return writeCall(root, exact, cutText, store);
}

std::string Arithmetic::writeCall(int root, bool exact, const std::unordered_map<int, std::string>& cutText,
                                  std::string_view store)
{
    std::string prog;
    std::vector<const std::string*> args;
    std::vector<std::pair<int, bool>> st{{root, false}};
    while (!st.empty()) {
        const auto [n, done] = st.back();
        st.pop_back();
        const Node& nd = nodes_[size_t(n)];
        const auto cut = n != root ? cutText.find(n) : cutText.end();
        if (cut != cutText.end()) {
            prog += "$ ";
            args.push_back(&cut->second);
        } else if (nd.op == 0) {
            if (nd.literal) {
                prog += nd.leaf;
                prog += ' ';
            } else {
                prog += nd.textLiteral ? "t " : "$ ";
                args.push_back(&nd.leaf);
            }
        } else if (done) {
            prog += nd.op;
            prog += ' ';
        } else {
            pushOperands(st, n, nd);
        }
    }
    if (store.empty())
        prog.pop_back();
    else
        prog += store;
    std::string out = exact ? "ORA_ARITH_X('" : "ORA_ARITH('";
    out += prog;
    out += '\'';
    for (const std::string* a : args) {
        out += ", ";
        out += *a;
    }
    return out + ")";
}

} // namespace db::detail
