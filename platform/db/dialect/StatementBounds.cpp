// Bounds on what SQLite's preparation of a statement costs beyond its length. Preparation cannot
// be interrupted (the statement's time limit is looked at only while it runs), and some shapes make
// it cost far more than the text's size:
// - constants that SQLite codes once for the whole statement: the value of each CASE branch, the
//   operands of each comparison and each item of an IN list that is not all constants (SQLite
//   compares it item by item). Each is looked up among every constant the statement has coded
//   so far, so their preparation is quadratic in their number across the whole statement (its
//   CASEs, subqueries and conditions share one list);
// - WITH queries: each place that names one is prepared as a copy of its text, so a chain of
//   queries that each name the one before twice doubles at every link;
// - queries in FROM and WITH queries that SQLite flattens into the query that reads them: each
//   place that names one of their columns takes a copy of the column's expression, so a chain of
//   queries whose columns name the one before twice (x + x, a CASE) doubles at every link: what
//   flattening adds to the statement is bounded by kExpandedTokens. A WITH query the text says is
//   MATERIALIZED is not flattened; whether any other is stays SQLite's choice;
// - a compound SELECT, which SQLite refuses past 500 terms, but only after the translation's own
//   work on it, which grows faster than its terms;
// - a WITH clause of many queries: SQLite compares each query's name with every one before it;
// - distinct parameters, each a slot of the translation's and of SQLite's own.
// All are counted on the statement's tokens, once, before it is translated.
#include "platform/db/dialect/Dialect.h"
#include "platform/db/dialect/DialectPieces_p.h"
#include "platform/db/dialect/SqlLexer.h"

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace db::detail {

namespace {

constexpr size_t npos = TokenText::npos;

// The upper-case name of an identifier token, without the quotes of a quoted one.
std::string nameOf(const TokenText& t, size_t k)
{
    std::string_view s = t.text(k);
    if (t.kind(k) == Tok::QuotedIdent && s.size() >= 2)
        s = s.substr(1, s.size() - 2);
    return asciiUpper(s);
}

// The constants a token may make SQLite code once for the statement: one for the value of a CASE
// branch, two for the operands of a comparison.
size_t constantsAt(const TokenText& t, size_t k)
{
    if (t.kind(k) == Tok::Ident)
        return t.isWord(k, "WHEN") ? 1 : t.isWord(k, "BETWEEN") || t.isWord(k, "IN") ? 2 : 0;
    if (t.kind(k) != Tok::Op)
        return 0;
    static constexpr std::string_view comparisons[] = {"=", "==", "<>", "!=", "<", ">", "<=", ">="};
    const std::string_view op = t.text(k);
    return std::find(std::begin(comparisons), std::end(comparisons), op) != std::end(comparisons) ? 2 : 0;
}

bool isName(const TokenText& t, size_t k)
{
    return t.kind(k) == Tok::Ident || t.kind(k) == Tok::QuotedIdent;
}

bool isSetOperator(const TokenText& t, size_t k)
{
    return t.kind(k) == Tok::Ident && (t.isWord(k, "UNION") || t.isWord(k, "INTERSECT") || t.isWord(k, "MINUS") ||
                                       t.isWord(k, "EXCEPT"));
}

using Cost = StatementCost;

size_t capped(size_t n) { return std::min(n, size_t(1) << 40); }

Cost operator+(const Cost& a, const Cost& b)
{
    return {capped(a.tokens + b.tokens), capped(a.calls + b.calls), capped(a.constants + b.constants)};
}

Cost max(const Cost& a, const Cost& b)
{
    return {std::max(a.tokens, b.tokens), std::max(a.calls, b.calls), std::max(a.constants, b.constants)};
}

// What each token adds to the statement's cost once translated, in one pass over its tokens:
// - the call sites that keep data of their own at each (SQLite looks each up among all the
//   statement's, in time quadratic in their number, and between two looks at the time limit): an
//   arithmetic run (one program of the engine's arithmetic), a comparison or BETWEEN (one where
//   it compares numbers), IN, LIKE and GLOB (which keep their pattern), and the arithmetic's call
//   in a view's stored text;
// - the constants SQLite codes once for the statement (constantsAt), and at the ')' of an IN list
//   it compares item by item (one of its items names a column or holds a query) its constant
//   items: a literal, DATE '...' and TIMESTAMP '...', CAST(constant AS type), a call of
//   constants, any of these in parentheses;
// - the terms of a compound SELECT (refused past kCompoundTerms).
// A form the translation adds that keeps data per call site, or that SQLite codes once for the
// statement, counts here.
class Weigher {
public:
    Weigher(const TokenText& t, size_t end) : t_(t), end_(end), levels_(1) {}

    Cost at(size_t k)
    {
        Cost w{0, 0, constantsAt(t_, k)};
        const Tok kind = t_.kind(k);
        if (kind == Tok::Op) {
            const std::string_view op = t_.text(k);
            if (op == "(") {
                const size_t before = t_.prevSig(k, 0);
                levels_.emplace_back();
                levels_.back().inList = before != npos && t_.kind(before) == Tok::Ident && t_.isWord(before, "IN");
                inLists_ += levels_.back().inList ? 1 : 0;
                return w;
            }
            if (op == ")") {
                if (levels_.size() > 1) {
                    Level done = levels_.back();
                    levels_.pop_back();
                    inLists_ -= done.inList ? 1 : 0;
                    done.endItem();
                    if (done.inList && done.names)
                        w.constants += done.constantItems;
                    levels_.back().itemNames = levels_.back().itemNames || done.names;
                }
                return w;
            }
            Level& level = levels_.back();
            if (op == ",")
                level.endItem();
            if (arithmetic(k)) {
                w.calls = level.run ? 0 : 1;
                level.run = true;
            } else if (op != ".") {
                level.run = false;
                w.calls = w.constants > 0 ? 1 : 0;  // a comparison
            }
            return w;
        }
        Level& level = levels_.back();
        if (kind == Tok::Ident) {
            const std::string up = asciiUpper(t_.text(k));
            if (up == "LIKE" || up == "GLOB" || up == "BETWEEN" || up == "IN" ||
                ((up == "ORA_ARITH" || up == "ORA_ARITH_X") && t_.isOp(t_.nextSig(k + 1, end_), "(")))
                w.calls = 1;
            if (isKeyword(up))
                level.run = false;
            if (isSetOperator(t_, k) && ++level.terms > kCompoundTerms)
                refuse("ORA-00900: invalid SQL statement: too many terms in compound SELECT (at most " +
                       std::to_string(kCompoundTerms) + ")");
            if (inLists_ > 0 && (up == "SELECT" || namesAColumn(k, up)))
                level.itemNames = true;
        } else if (kind == Tok::QuotedIdent && inLists_ > 0) {
            level.itemNames = true;
        }
        return w;
    }

private:
    // Per level of parentheses: the terms of its compound SELECT; for an IN list, its items that
    // are constants and whether one is not; whether an arithmetic run is being read.
    struct Level {
        size_t terms = 1;
        bool inList = false;
        size_t constantItems = 0;
        bool names = false;      // anywhere in it
        bool itemNames = false;  // in its item being read
        bool run = false;
        void endItem()
        {
            constantItems += itemNames ? 0 : 1;
            names = names || itemNames;
            itemNames = false;
        }
    };

    // + - * / between operands: not the * of a star or of COUNT(*), not the sign of a number.
    bool arithmetic(size_t k) const
    {
        const std::string_view op = t_.text(k);
        if (op != "+" && op != "-" && op != "*" && op != "/")
            return false;
        const size_t before = t_.prevSig(k, 0);
        const bool operand = before != npos && (t_.isOp(before, ")") || t_.kind(before) == Tok::Number ||
                                                t_.kind(before) == Tok::String || t_.kind(before) == Tok::Param ||
                                                t_.kind(before) == Tok::QuotedIdent ||
                                                (t_.kind(before) == Tok::Ident &&
                                                 (!isKeyword(asciiUpper(t_.text(before))) || t_.isWord(before, "END"))));
        if (op == "*")
            return operand;
        return operand || t_.kind(t_.nextSig(k + 1, end_)) != Tok::Number;
    }

    // An identifier that names a column: not a keyword, NULL, a function's name, the type of a
    // CAST (after AS) or the DATE or TIMESTAMP of a literal.
    bool namesAColumn(size_t k, const std::string& up) const
    {
        if (up == "NULL" || isKeyword(up))
            return false;
        const size_t after = t_.nextSig(k + 1, end_);
        if (after < end_ && (t_.isOp(after, "(") || ((up == "DATE" || up == "TIMESTAMP") && t_.kind(after) == Tok::String)))
            return false;
        const size_t before = t_.prevSig(k, 0);
        return before == npos || !t_.isWord(before, "AS");
    }

    const TokenText& t_;
    size_t end_;
    std::vector<Level> levels_;
    size_t inLists_ = 0;  // IN lists open
};

// A WITH query: its name, the names of its columns where it lists them, and whether the text
// says it is MATERIALIZED.
struct WithQuery {
    std::string name;
    std::vector<std::string> columns;
    bool materialized = false;
};

// The definitions of a WITH clause whose keyword is at k: for each, the '(' that opens its query
// mapped to it. A clause that is not well formed is left to the translation to refuse.
void readWithClause(const TokenText& t, size_t k, size_t end, std::unordered_map<size_t, WithQuery>& bodies)
{
    size_t j = t.nextSig(k + 1, end);
    size_t count = 0;
    if (j < end && t.isWord(j, "RECURSIVE"))
        j = t.nextSig(j + 1, end);
    while (j < end && isName(t, j)) {
        WithQuery q;
        q.name = nameOf(t, j);
        j = t.nextSig(j + 1, end);
        if (j < end && t.isOp(j, "(")) {  // its column names
            const size_t close = t.closing(j);
            if (close == npos)
                return;
            for (size_t c = j + 1; c < close; ++c)
                if (isName(t, c))
                    q.columns.push_back(nameOf(t, c));
            j = t.nextSig(close + 1, end);
        }
        if (j >= end || !t.isWord(j, "AS"))
            return;
        j = t.nextSig(j + 1, end);
        bool notMaterialized = false;
        if (j < end && t.isWord(j, "NOT")) {
            notMaterialized = true;
            j = t.nextSig(j + 1, end);
        }
        if (j < end && t.isWord(j, "MATERIALIZED")) {
            q.materialized = !notMaterialized;
            j = t.nextSig(j + 1, end);
        }
        if (j >= end || !t.isOp(j, "(") || t.closing(j) == npos)
            return;
        const size_t close = t.closing(j);
        bodies.emplace(j, std::move(q));
        if (++count > kWithQueries)
            refuse("ORA-04031: unable to allocate shared memory for the statement: a WITH clause names at most " +
                   std::to_string(kWithQueries) + " queries");
        j = t.nextSig(close + 1, end);
        if (j >= end || !t.isOp(j, ","))
            return;
        j = t.nextSig(j + 1, end);
    }
}

// The tokens with their count.
struct Scan : TokenText {
    using TokenText::TokenText;
    size_t size() const { return t_.size(); }
    size_t offset(size_t k) const { return t_[k].pos; }
};

// What flattening adds to a statement. Each query (a parenthesised query, a WITH query, the
// statement) gives its columns a cost: the tokens of the column's expression, a name among them
// counting the size of the column it names in a query read inside (the innermost query that
// gives the name), a query inside it (a scalar subquery) the sizes of the columns it names of
// the queries around it; and so the call sites and coded constants it holds (Weigher). A place
// that names a column of size n adds n - 1 tokens; a place outside the select items adds the
// column's calls and constants, and so does a place in a select item whose column no place names
// in turn (the copies that stay in what SQLite compiles); the columns of a WITH query the text
// says is MATERIALIZED count one. The costs are bounds: a name is looked up by its last part
// alone, in every query read inside.
class Expansion {
public:
    Expansion(const Scan& t, const std::unordered_map<size_t, WithQuery>& bodies, Catalogue* catalogue)
        : t_(t), bodies_(bodies), catalogue_(catalogue)
    {
        queries_.push_back({});
        queries_.back().close = npos;
        queries_.back().depth = 1;
    }

    // Each significant token, in order, with its own calls and constants.
    void token(size_t k, size_t end, const Cost& weight = {})
    {
        Query& q = queries_.back();
        if (q.inItems && !q.items.empty()) {
            q.items.back().own.calls += weight.calls;
            q.items.back().own.constants += weight.constants;
        }
        const Tok kind = t_.kind(k);
        if (kind == Tok::Op) {
            const std::string_view op = t_.text(k);
            if (op == "(") {
                const size_t first = t_.nextSig(k + 1, end);
                if (first < end && (t_.isWord(first, "SELECT") || t_.isWord(first, "WITH"))) {
                    queries_.push_back({});
                    queries_.back().close = t_.closing(k);
                    queries_.back().open = k;
                    queries_.back().depth = queries_.size();
                } else {
                    ++q.inner;
                    add(q, k, false);
                }
                return;
            }
            if (op == ")") {
                if (q.inner > 0) {
                    --q.inner;
                    add(q, k, false);
                } else if (queries_.size() > 1 && k == q.close) {
                    close();
                }
                return;
            }
            if (q.inItems && q.inner == 0 && op == ",") {
                q.items.push_back({});
                return;
            }
            if (q.inItems && q.inner == 0 && op == "*") {
                Item& item = q.items.back();
                const size_t before = t_.prevSig(k, 0);
                if (item.tokens == 0 || (before != npos && t_.isOp(before, ".") && item.tokens == 2))
                    item.star = true;
            }
            add(q, k, false);
            return;
        }
        if (kind == Tok::Ident && q.inner == 0) {
            if (t_.isWord(k, "SELECT")) {
                endBranch(q);
                q.inItems = true;
                q.inFrom = false;
                q.items.push_back({});
                return;
            }
            if (t_.isWord(k, "FROM")) {
                q.inFrom = true;
                if (q.inItems) {
                    q.inItems = false;
                    return;
                }
            } else if (q.inItems && (t_.isWord(k, "INTO") || t_.isWord(k, "WHERE") || t_.isWord(k, "GROUP") ||
                                     t_.isWord(k, "HAVING") || t_.isWord(k, "ORDER") || t_.isWord(k, "LIMIT"))) {
                q.inItems = false;  // a query without FROM ends its items as it would its FROM
                if (t_.isWord(k, "INTO"))
                    return;
            } else if (isSetOperator(t_, k)) {
                q.inFrom = false;
                endBranch(q);
                return;
            } else if (endsFrom(k)) {
                q.inFrom = false;
            }
        }
        if (q.inFrom && q.inner == 0 && isName(t_, k))
            readSource(q, k, end);
        bool name = false;
        if (kind == Tok::Ident || kind == Tok::QuotedIdent) {
            const size_t after = t_.nextSig(k + 1, end);
            name = after >= end || !(t_.isOp(after, ".") || t_.isOp(after, "("));
        }
        add(q, k, name);
    }

    // At the statement's end: what flattening adds (the tokens), and what the copies hold (the
    // calls and constants), with the copies in the statement's own columns where final.
    Cost finish(bool final = true)
    {
        while (queries_.size() > 1)
            close();
        Query& q = queries_.back();
        endBranch(q);
        forget(q);
        if (final)
            for (const Column& c : q.columns)
                stays(c.copied);
        return added_;
    }

    // The statement's columns, once finished: the name each is read by (or none) and its size.
    std::vector<std::pair<std::string, Cost>> columns() const
    {
        std::vector<std::pair<std::string, Cost>> out;
        for (const Column& c : queries_.front().columns)
            out.emplace_back(c.name.empty() && c.nameTok != npos ? nameOf(t_, c.nameTok) : c.name, c.cost);
        return out;
    }

private:
    struct Item {
        size_t tokens = 0;
        Cost own;                        // the calls and constants of its own tokens
        Cost inner;                      // the cost of the queries inside it that read its query's columns
        std::vector<size_t> names;       // the names it holds (their tokens), each a place that may name a column
        size_t last = npos;              // its last token
        size_t beforeLast = npos;
        bool star = false;
    };
    struct Column {
        size_t nameTok;    // the token that names it, or npos
        std::string name;  // else its name, or none
        Cost cost;         // its size (tokens) and what it holds
        Cost copied;       // the calls and constants its places copied in
    };
    struct Entry {
        size_t depth;      // of the query it is named in
        Cost cost, copied;
        bool named = false;
    };
    struct Query {
        size_t open = npos, close = npos;
        size_t depth = 0;     // in queries_, from 1
        Cost outside;         // the costs of the columns it names of the queries around it
        int inner = 0;  // parentheses open inside it that hold no query
        bool inItems = false;
        bool inFrom = false;  // in its FROM clause
        std::vector<Item> items;            // the branch's select items
        std::vector<size_t> names;          // the names of its other clauses
        std::vector<std::string> defined;   // the names its inner queries gave, to forget at its end
        std::vector<Column> columns;        // by position
        bool first = true;                  // no branch ended yet
    };

    void add(Query& q, size_t k, bool name)
    {
        if (q.inItems && !q.items.empty()) {  // inside its parentheses too (a call's arguments)
            Item& item = q.items.back();
            ++item.tokens;
            item.beforeLast = item.last;
            item.last = k;
            if (name)
                item.names.push_back(k);
            return;
        }
        if (name)
            q.names.push_back(k);
    }

    // Copies that stay in what SQLite compiles.
    void stays(const Cost& c)
    {
        added_.calls = capped(added_.calls + c.calls);
        added_.constants = capped(added_.constants + c.constants);
    }

    // The columns q's inner queries gave, forgotten at its end; one no place named keeps its copies.
    void forget(Query& q)
    {
        for (const std::string& d : q.defined)
            if (auto s = sizes_.find(d); s != sizes_.end() && !s->second.empty()) {
                if (!s->second.back().named)
                    stays(s->second.back().copied);
                s->second.pop_back();
            }
        q.defined.clear();
    }

    // The words that end a FROM clause.
    bool endsFrom(size_t k) const
    {
        static constexpr std::string_view words[] = {"WHERE", "GROUP", "HAVING", "ORDER", "CONNECT", "START",
                                                     "LIMIT", "FETCH", "OFFSET", "WINDOW", "SET", "VALUES"};
        for (std::string_view w : words)
            if (t_.isWord(k, w))
                return true;
        return false;
    }

    // A name in a FROM clause where a table or view stands (after FROM, JOIN or a comma): a
    // view, flattened into the query, gives the query its columns at their sizes.
    void readSource(Query& q, size_t k, size_t end)
    {
        if (!catalogue_)
            return;
        const size_t before = t_.prevSig(k, 0);
        if (before == npos || !(t_.isWord(before, "FROM") || t_.isWord(before, "JOIN") || t_.isOp(before, ",")))
            return;
        std::string owner, name = nameOf(t_, k);
        const size_t dot = t_.nextSig(k + 1, end);
        if (dot < end && t_.isOp(dot, ".")) {
            const size_t second = t_.nextSig(dot + 1, end);
            if (second >= end || !isName(t_, second))
                return;
            owner = std::move(name);
            name = nameOf(t_, second);
        } else if (dot < end && t_.isOp(dot, "(")) {
            return;  // a function's rows
        }
        const ViewExpansion* view = catalogue_->viewExpansion(owner, name);
        if (!view)
            return;
        added_ = added_ + view->added;
        for (const auto& [column, cost] : view->columns) {
            if (column.empty())
                continue;
            if (cost.tokens <= 1) {
                const auto s = sizes_.find(column);
                if (s == sizes_.end() || s->second.empty())
                    continue;
            }
            // a view's column no place names is computed once where SQLite does not flatten the view
            sizes_[column].push_back({q.depth, cost, cost});
            q.defined.push_back(column);
        }
    }

    // The cost of a column the name at token k finds from q, adding the tokens a copy of it adds
    // (and, outside a select item, what it holds).
    Cost place(Query& q, size_t k, bool inItem)
    {
        if (sizes_.empty())
            return {1, 0, 0};
        const auto s = sizes_.find(nameOf(t_, k));
        if (s == sizes_.end() || s->second.empty())
            return {1, 0, 0};
        Entry& e = s->second.back();
        e.named = true;
        const Cost n = e.cost;
        added_.tokens = capped(added_.tokens + n.tokens - 1);
        if (!inItem)
            stays(n);
        if (e.depth < q.depth)
            q.outside = q.outside + n;
        return n;
    }

    // Whether the item's last token is its alias, not a name it reads.
    bool aliased(const Item& item) const
    {
        if (item.tokens < 2 || item.last == npos || !isName(t_, item.last))
            return false;
        const size_t p = item.beforeLast;
        if (p == npos || t_.isOp(p, "."))
            return false;
        return t_.isWord(p, "AS") || t_.isOp(p, ")") || t_.kind(p) == Tok::QuotedIdent || t_.kind(p) == Tok::Number ||
               t_.kind(p) == Tok::String || t_.kind(p) == Tok::Param ||
               (t_.kind(p) == Tok::Ident && !isKeyword(asciiUpper(t_.text(p))));
    }

    void endBranch(Query& q)
    {
        for (size_t n : q.names)
            place(q, n, false);
        q.names.clear();
        if (q.items.empty())
            return;
        std::vector<Column> columns;
        bool starred = false;
        for (Item& item : q.items) {
            const bool alias = aliased(item);
            const size_t name = alias || (item.last != npos && isName(t_, item.last)) ? item.last : npos;
            if (alias && !item.names.empty() && item.names.back() == item.last)
                item.names.pop_back();
            Cost cost = item.own + item.inner, copied;
            const size_t aliasTokens = alias ? (t_.isWord(item.beforeLast, "AS") ? 2 : 1) : 0;
            cost.tokens = item.tokens - aliasTokens - item.names.size() + item.inner.tokens;
            for (size_t n : item.names) {
                const Cost c = place(q, n, true);
                cost = cost + c;
                copied = copied + Cost{0, c.calls, c.constants};
            }
            if (item.star) {
                // each column the star stands for is a place that names it
                if (!starred)
                    for (const std::string& d : q.defined)
                        if (auto s = sizes_.find(d); s != sizes_.end() && !s->second.empty()) {
                            s->second.back().named = true;
                            const Cost n = s->second.back().cost;
                            added_.tokens = capped(added_.tokens + n.tokens - 1);
                            columns.push_back({npos, d, n, {0, n.calls, n.constants}});
                        }
                starred = true;
                continue;
            }
            cost.tokens = std::max<size_t>(cost.tokens, 1);
            columns.push_back({name, {}, cost, copied});
        }
        q.items.clear();
        q.inItems = false;
        if (q.first) {
            q.columns = std::move(columns);
            q.first = false;
            return;
        }
        // a later branch of a compound query: its copies stay, its columns name the largest
        for (size_t i = 0; i < columns.size(); ++i) {
            stays(columns[i].copied);
            if (i < q.columns.size())
                q.columns[i].cost = max(q.columns[i].cost, columns[i].cost);
        }
    }

    void close()
    {
        Query q = std::move(queries_.back());
        queries_.pop_back();
        endBranch(q);
        forget(q);
        if (const auto w = bodies_.find(q.open); w != bodies_.end()) {
            const WithQuery& with = w->second;
            for (size_t i = 0; i < with.columns.size() && i < q.columns.size(); ++i)
                q.columns[i].name = with.columns[i];
            if (with.materialized)
                for (Column& c : q.columns) {
                    stays(c.copied);
                    c.cost = {1, 0, 0};
                    c.copied = {};
                }
        }
        // a query inside an expression copies with it the columns it reads from around it
        Query& outer = queries_.back();
        if (outer.inItems && outer.inner == 0 && !outer.items.empty())
            outer.items.back().inner = outer.items.back().inner + q.outside;
        else
            outer.outside = outer.outside + q.outside;
        // a column of one token adds nothing where it is named: it is kept only where it hides
        // a larger one of its name; one no place can name keeps its copies
        for (Column& c : q.columns) {
            if (c.cost.tokens <= 1 && sizes_.empty()) {
                stays(c.copied);
                continue;
            }
            if (c.name.empty() && c.nameTok != npos)
                c.name = nameOf(t_, c.nameTok);
            if (c.name.empty()) {
                stays(c.copied);
                continue;
            }
            if (c.cost.tokens <= 1) {
                const auto s = sizes_.find(c.name);
                if (s == sizes_.end() || s->second.empty()) {
                    stays(c.copied);
                    continue;
                }
            }
            sizes_[c.name].push_back({outer.depth, c.cost, c.copied});
            outer.defined.push_back(std::move(c.name));
        }
    }

    const Scan& t_;
    const std::unordered_map<size_t, WithQuery>& bodies_;
    Catalogue* catalogue_;
    std::vector<Query> queries_;  // the queries open, the innermost last
    // a column's name -> where it is named and its cost, innermost last
    std::unordered_map<std::string, std::vector<Entry>> sizes_;
    Cost added_;
};

// Whether the statement is CREATE [OR REPLACE] [[NO] FORCE] VIEW.
bool definesView(const Scan& t)
{
    size_t k = t.nextSig(0, t.size());
    if (k >= t.size() || !t.isWord(k, "CREATE"))
        return false;
    for (int words = 0; words < 4; ++words) {
        k = t.nextSig(k + 1, t.size());
        if (k >= t.size())
            return false;
        if (t.isWord(k, "VIEW"))
            return true;
        if (!t.isWord(k, "OR") && !t.isWord(k, "REPLACE") && !t.isWord(k, "NO") && !t.isWord(k, "FORCE"))
            return false;
    }
    return false;
}

} // namespace

ViewExpansion viewExpansion(std::string_view definition, Catalogue& catalogue)
{
    const Scan t(definition);
    const size_t end = t.size();
    // its query follows the first AS outside parentheses (CREATE VIEW name [(columns)] AS query)
    size_t k = 0;
    int depth = 0;
    for (; k < end; ++k) {
        if (!t.isSig(k))
            continue;
        if (t.isOp(k, "("))
            ++depth;
        else if (t.isOp(k, ")"))
            --depth;
        else if (depth == 0 && t.isWord(k, "AS"))
            break;
    }
    std::unordered_map<size_t, WithQuery> bodies;
    Expansion expansion(t, bodies, &catalogue);
    Weigher weigher(t, end);
    Cost own;  // what its own text holds, which the statement reading it does not
    for (++k; k < end; ++k) {
        if (!t.isSig(k))
            continue;
        if (t.kind(k) == Tok::Ident && t.isWord(k, "WITH"))
            readWithClause(t, k, end, bodies);
        const Cost w = weigher.at(k);
        own = own + w;
        expansion.token(k, end, w);
    }
    ViewExpansion v;
    v.added = expansion.finish(false) + own;  // its columns count where a statement names them
    v.columns = expansion.columns();
    return v;
}

StatementCost checkPreparationBounds(std::string_view sql, Catalogue* catalogue)
{
    const Scan t(sql);
    const size_t end = t.size();
    size_t branches = 0;   // WHEN
    size_t constants = 0;  // WHEN and comparisons (constantsAt)
    size_t copies = 0;  // the tokens of the WITH queries that preparation copies where they are named
    struct Body {
        std::string name;
        size_t close;
        size_t size;
    };
    std::vector<Body> open;                          // WITH queries being read, the innermost last
    std::unordered_map<size_t, WithQuery> bodies;    // the '(' of a WITH query's text -> its definition
    std::unordered_map<std::string, size_t> sizes;   // a WITH query read -> its tokens with its copies
    const auto grow = [](size_t& n, size_t by) { n = std::min(n + by, kCopiedTokens + 1); };
    // A token counts in the WITH query around it; a place that names a WITH query counts a copy
    // of it where it stands: in the statement (the copies that preparation makes) or in the query
    // around it.
    const auto count = [&](size_t by, bool named) {
        if (!open.empty())
            grow(open.back().size, by);
        else if (named)
            grow(copies, by);
    };
    Expansion expansion(t, bodies, catalogue);
    Weigher weigher(t, end);
    size_t places = 0;  // of parameters
    for (size_t k = 0; k < end; ++k) {
        if (!t.isSig(k))
            continue;
        places += t.kind(k) == Tok::Param ? 1 : 0;
        const Cost w = weigher.at(k);
        constants += w.constants;
        count(1, false);
        if (t.kind(k) == Tok::Ident && t.isWord(k, "WHEN")) {
            ++branches;
        } else if (t.kind(k) == Tok::Ident && t.isWord(k, "WITH")) {
            readWithClause(t, k, end, bodies);
        }
        expansion.token(k, end, w);
        if (auto b = bodies.find(k); b != bodies.end()) {
            open.push_back({b->second.name, t.closing(k), 1});
            continue;
        }
        if (!open.empty() && k == open.back().close) {
            Body done = std::move(open.back());
            open.pop_back();
            if (!open.empty())
                grow(open.back().size, done.size);
            sizes[std::move(done.name)] = done.size;
            continue;
        }
        if (isName(t, k) && !sizes.empty()) {
            const size_t before = t.prevSig(k, 0);
            const size_t after = t.nextSig(k + 1, end);
            const bool qualified = (before != TokenText::npos && t.isOp(before, ".")) ||
                                   (after < end && (t.isOp(after, ".") || t.isOp(after, "(")));
            if (!qualified)
                if (auto s = sizes.find(nameOf(t, k)); s != sizes.end())
                    count(s->second, true);
        }
    }
    // names are counted only where the places alone pass the bound
    if (places > kDistinctParameters) {
        std::unordered_set<std::string> names;
        for (size_t k = 0; k < end; ++k)
            if (t.kind(k) == Tok::Param)
                names.insert(asciiUpper(t.text(k).substr(1)));
        if (names.size() > kDistinctParameters)
            refuse("ORA-04031: unable to allocate shared memory for the statement: it names at most " +
                   std::to_string(kDistinctParameters) + " distinct parameters, this one " +
                   std::to_string(names.size()));
    }
    // a view's definition is not flattened where it is defined, only where a statement reads it
    const Cost copied = definesView(t) ? Cost{} : expansion.finish();
    constants = capped(constants + copied.constants);
    // a CASE past it alone is refused as Oracle refuses a CASE of too many arguments
    if (branches > kCodedConstants)
        refuse("ORA-00939: too many arguments for function: the CASE expressions of a statement hold at most " +
               std::to_string(kCodedConstants) + " branches (WHEN) together, this one " + std::to_string(branches));
    if (constants > kCodedConstants)
        refuse("ORA-04031: unable to allocate shared memory for the statement: its CASE branches and comparisons "
               "hold at most " + std::to_string(kCodedConstants) +
               " constants together (a WHEN counts one, a comparison, BETWEEN or IN two, a constant in an IN "
               "list that is not all constants one, each counted again in every copy of a column that holds it), "
               "this one " +
               std::to_string(constants));
    if (copies > kCopiedTokens)
        refuse("ORA-04031: unable to allocate shared memory for the statement: its WITH queries, copied at every "
               "place that names them, hold at most " +
               std::to_string(kCopiedTokens) + " tokens together");
    if (copied.tokens > kExpandedTokens)
        refuse("ORA-04031: unable to allocate shared memory for the statement: its queries' and views' columns, copied at "
               "every place that names them, add more than " +
               std::to_string(kExpandedTokens) + " tokens to it");
    return copied;
}

namespace {

// The call sites of the engine's arithmetic, LIKE and GLOB in a translated text.
size_t callSites(const std::string& sql)
{
    // each a word of the text at most: most texts need no reading of their tokens
    size_t words = 0;
    const std::string_view text(sql);
    for (size_t i = 0; i + 4 <= text.size(); ++i) {
        const char c = char(text[i] | 0x20);
        if ((c == 'l' && equalsNoCase(text.substr(i, 4), "LIKE")) || (c == 'g' && equalsNoCase(text.substr(i, 4), "GLOB")) ||
            (c == 'o' && equalsNoCase(text.substr(i, 9), "ORA_ARITH")))
            ++words;
    }
    if (words <= kCallSites)
        return words;
    size_t calls = 0;
    const Scan tokens(sql);
    for (size_t k = 0; k < tokens.size(); ++k)
        if (tokens.kind(k) == Tok::Ident &&
            (tokens.isWord(k, "LIKE") || tokens.isWord(k, "GLOB") ||
             ((tokens.isWord(k, "ORA_ARITH") || tokens.isWord(k, "ORA_ARITH_X")) &&
              tokens.isOp(tokens.nextSig(k + 1, tokens.size()), "("))))
            ++calls;
    return calls;
}

} // namespace

void checkCallSites(const Program& program, const StatementCost& copied)
{
    // each step is a statement of its own, with its own calls
    size_t most = 0;
    for (const Step& s : program.steps)
        most = std::max(most, callSites(s.sql));
    const size_t calls = capped(copied.calls + most);
    if (calls > kCallSites)
        refuse("ORA-04031: unable to allocate shared memory for the statement: its arithmetic, LIKE and GLOB make at "
               "most " + std::to_string(kCallSites) +
               " calls together, each keeping data of its own (a copy of a column that holds them counted at every "
               "place that names it), this one " + std::to_string(calls));
}

} // namespace db::detail
