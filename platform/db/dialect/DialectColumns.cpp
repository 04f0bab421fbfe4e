/*
 * Turns declared column types into ColumnType values and compact store specs ("N10,2", "C5",
 * "V20", "D"), builds the per-column ORA_GUARD and per-row ORA_GUARD_ROW expressions from them,
 * and finds, reads back or renames the row guards written into a table's stored SQL. ColumnScopes
 * finds a column reference's type: findBlocks gives each token its query block once, readSources
 * reads a block's FROM items when first needed, and resolve walks from a block out through its
 * parents, descending through inSource, selectItem and findItem into catalogue tables or a
 * subquery's select list. selectItem caches each looked-up name per block, and a guard counter
 * bounds the recursion.
 */
#include "platform/db/dialect/DialectColumns_p.h"

#include "platform/db/dialect/Dialect.h"
#include "platform/db/dialect/DialectPieces_p.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace db::detail {

namespace {

// The whole numbers inside "(...)" of a declared type, in order.
std::vector<int> typeArgs(std::string_view d)
{
    // "NUMBER(10,2)" gives {10, 2} and "NUMBER(5,-2)" gives {5, -2}; a "*" is not a number, so
    // "NUMBER(*,2)" gives only {2}.
    std::vector<int> out;
    const size_t open = d.find('(');
    if (open == std::string_view::npos)
        return out;
    for (size_t i = open + 1; i < d.size();) {
        if ((d[i] >= '0' && d[i] <= '9') || d[i] == '-') {
            int v = 0;
            const auto r = std::from_chars(d.data() + i, d.data() + d.size(), v);
            out.push_back(v);
            i = size_t(r.ptr - d.data());
            // from_chars fails on a lone "-" and leaves ptr at i, so one character is skipped to
            // keep the loop moving.
            if (r.ec != std::errc())
                ++i;
        } else if (d[i] == ')') {
            break;
        } else {
            ++i;
        }
    }
    return out;
}

bool isJoinWord(std::string_view up)
{
    static constexpr std::array<std::string_view, 7> words = {"LEFT", "RIGHT", "INNER", "OUTER", "FULL", "CROSS",
                                                              "NATURAL"};
    return std::find(words.begin(), words.end(), up) != words.end();
}

} // namespace

ColumnType parseColumnType(std::string_view declared)
{
    const std::string up = asciiUpper(declared);
    // The type name is the leading run of letters, digits and underscores, so "VARCHAR2(10 BYTE)"
    // yields name VARCHAR2 and args {10}.
    size_t n = 0;
    while (n < up.size() && ((up[n] >= 'A' && up[n] <= 'Z') || (up[n] >= '0' && up[n] <= '9') || up[n] == '_'))
        ++n;
    const std::string_view name = std::string_view(up).substr(0, n);
    const std::vector<int> args = typeArgs(up);
    ColumnType t;
    if (name == "NUMBER" || name == "NUMERIC" || name == "DECIMAL" || name == "DEC") {
        t.kind = ColumnType::Number;
        // A NUMBER without a positive first argument stays unscaled; "NUMBER(8,3)" gives precision
        // 8 and scale 3, and "NUMBER(8)" gives scale 0.
        if (!args.empty() && args[0] > 0) {
            t.scaled = true;
            t.precision = args[0];
            t.scale = args.size() > 1 ? args[1] : 0;
        }
    } else if (name == "INTEGER" || name == "INT" || name == "SMALLINT") {
        t.kind = ColumnType::Number;
        // Integer types are treated as NUMBER(38) with scale 0.
        t.scaled = true;
        t.precision = 38;
    } else if (name == "FLOAT" || name == "REAL" || name == "BINARY_DOUBLE" || name == "BINARY_FLOAT") {
        t.kind = ColumnType::Number;
    } else if (name == "VARCHAR2" || name == "VARCHAR" || name == "NVARCHAR2" || name == "CHAR" || name == "NCHAR" ||
               name == "CHARACTER") {
        t.kind = ColumnType::Text;
        t.fixed = name == "CHAR" || name == "NCHAR" || name == "CHARACTER";
        // A CHAR without a length is one character long, while a VARCHAR2 without one gets 0, for
        // which storeSpec writes no spec.
        t.length = !args.empty() && args[0] > 0 ? args[0] : t.fixed ? 1 : 0;
    } else if (name == "DATE") {
        t.kind = ColumnType::Date;
    }
    return t;
}

const char* declarationError(std::string_view declared)
{
    const std::string up = asciiUpper(declared);
    size_t n = 0;
    while (n < up.size() && ((up[n] >= 'A' && up[n] <= 'Z') || (up[n] >= '0' && up[n] <= '9') || up[n] == '_'))
        ++n;
    const std::string_view name = std::string_view(up).substr(0, n);
    const std::vector<int> args = typeArgs(up);
    // A declaration with no numeric arguments raises no error here.
    if (args.empty())
        return nullptr;
    if (name == "VARCHAR2" || name == "VARCHAR" || name == "NVARCHAR2" || name == "CHAR" || name == "NCHAR" ||
        name == "CHARACTER")
        return args[0] <= 0 ? "ORA-01723: zero-length columns are not allowed" : nullptr;
    if (name == "NUMBER" || name == "NUMERIC" || name == "DECIMAL" || name == "DEC") {
        // NUMBER(*, s): the precision is Oracle's largest
        const bool star = up.find('*', n) != std::string::npos && up.find('*', n) < up.find(',', n);
        if (!star && (args[0] < 1 || args[0] > 38))
            return "ORA-01727: numeric precision specifier is out of range (1 to 38)";
        const size_t scale = star ? 0 : 1;
        // NUMBER(10,-85) and NUMBER(10,128) are refused here, while NUMBER(10,-84) passes.
        if (args.size() > scale && (args[scale] < -84 || args[scale] > 127))
            return "ORA-01728: numeric scale specifier is out of range (-84 to 127)";
    }
    return nullptr;
}

std::string storeSpec(const ColumnType& t)
{
    switch (t.kind) {
    case ColumnType::Number: {
        // An empty spec tells the callers to write no guard for the column.
        std::string spec = "N";
        if (t.scaled)
            spec.append(std::to_string(t.precision)).append(",").append(std::to_string(t.scale));
        return spec;
    }
    case ColumnType::Text: {
        if (t.length <= 0)
            return std::string();
        std::string spec = t.fixed ? "C" : "V";
        return spec.append(std::to_string(t.length));
    }
    case ColumnType::Date:
        return "D";
    default:
        return std::string();
    }
}

// Each quote character inside is doubled: the name A"B quoted with '"' becomes "A""B".
std::string quoted(std::string_view s, char q)
{
    std::string out(1, q);
    for (char c : s) {
        out += c;
        if (c == q)
            out += c;
    }
    out += q;
    return out;
}

std::string columnNameLiteral(std::string_view owner, std::string_view table, std::string_view column)
{
    // Owner HR, table EMP, column ID give the text literal '"HR"."EMP"."ID"'; with no owner the
    // first part is left out.
    std::string name = owner.empty() ? std::string() : quoted(owner, '"') + ".";
    name.append(quoted(table, '"')).append(".").append(quoted(column, '"'));
    return quoted(name, '\'');
}

std::string columnGuard(const ColumnType& t, std::string_view column, std::string_view owner, std::string_view table,
                        std::string_view ref)
{
    const std::string spec = storeSpec(t);
    if (spec.empty())
        return std::string();
    const std::string v = std::string(ref) + quoted(column, '"');
    std::string fast;
    // For an integer column of at most 18 digits, such as NUMBER(3), the expression reads "V
    // BETWEEN -999 AND 999 AND V = CAST(V AS INTEGER) OR ORA_GUARD(...)", so a whole value in
    // range passes by plain comparison; 18 nines still fit in a 64-bit integer.
    if (t.kind == ColumnType::Number && t.scaled && t.scale == 0 && t.precision <= 18) {
        const std::string most(size_t(t.precision), '9');
        fast = v + " BETWEEN -" + most + " AND " + most + " AND " + v + " = CAST(" + v + " AS INTEGER) OR ";
    }
    return fast + "ORA_GUARD(" + v + ", '" + spec + "', " + columnNameLiteral(owner, table, column) + ")";
}

std::vector<std::string> rowGuards(const std::vector<TableColumn>& columns, std::string_view owner,
                                   std::string_view table)
{
    // Columns are grouped at most 100 to a call, so a wide table yields several ORA_GUARD_ROW
    // expressions.
    constexpr size_t kPerCall = 100;
    const std::string name = owner.empty() ? quoted(table, '"') : quoted(owner, '"') + "." + quoted(table, '"');
    std::vector<std::string> guards;
    std::string specs, names, values;
    size_t count = 0;
    const auto flush = [&] {
        if (count == 0)
            return;
        // The first argument is one literal of the specs, the table name and each column name,
        // such as 'N10,2 V20 "EMP" "ID" "NAME"', and the column values follow as further arguments
        // in the same order.
        guards.push_back("ORA_GUARD_ROW(" + quoted(specs + " " + name + names, '\'') + values + ")");
        specs.clear();
        names.clear();
        values.clear();
        count = 0;
    };
    for (const TableColumn& c : columns) {
        const std::string spec = storeSpec(c.type);
        // Columns without a spec are left out of all three lists, keeping specs, names and values
        // aligned one to one.
        if (spec.empty())
            continue;
        const std::string column = quoted(c.name, '"');
        specs.append(count ? " " : "").append(spec);
        names.append(" ").append(column);
        // Text columns are passed as CAST(column AS BLOB); other kinds pass the bare column.
        if (c.type.kind == ColumnType::Text)
            values.append(", CAST(").append(column).append(" AS BLOB)");
        else
            values.append(", ").append(column);
        if (++count == kPerCall)
            flush();
    }
    flush();
    return guards;
}

namespace {

// A name quoted as SQL quotes it ("A""B"), from p; false where there is none.
bool readQuoted(std::string_view s, size_t& p, std::string& out)
{
    // On success out holds the name with its quotes and any doubled quotes as written, and p
    // stands just past the closing quote.
    if (p >= s.size() || s[p] != '"')
        return false;
    const size_t start = p++;
    for (; p < s.size(); ++p) {
        if (s[p] != '"')
            continue;
        if (p + 1 < s.size() && s[p + 1] == '"') {
            ++p;
            continue;
        }
        ++p;
        out.assign(s.substr(start, p - start));
        return true;
    }
    return false;
}

} // namespace

bool readRowGuard(std::string_view description, RowGuard& out)
{
    // The description is read in the layout rowGuards writes: specs, each ended by a space, up to
    // the first '"', then the table and the space-separated column names.
    out = RowGuard{};
    size_t p = 0;
    // the descriptions, up to the first quoted name
    while (p < description.size() && description[p] != '"') {
        const size_t space = description.find(' ', p);
        if (space == std::string_view::npos)
            return false;
        out.specs.emplace_back(description.substr(p, space - p));
        p = space + 1;
    }
    std::string part;
    if (!readQuoted(description, p, part))
        return false;
    out.table = part;
    // An owner-qualified table such as "HR"."EMP" is read part by part and joined back with ".".
    while (p < description.size() && description[p] == '.') {
        ++p;
        if (!readQuoted(description, p, part))
            return false;
        out.table.append(".").append(part);
    }
    while (p < description.size() && description[p] == ' ') {
        ++p;
        if (!readQuoted(description, p, part))
            return false;
        out.columns.push_back(part);
    }
    // The description must be used up entirely and give one spec per column, or it is rejected.
    return p == description.size() && out.columns.size() == out.specs.size();
}

namespace {

// Each row guard's description in a table's stored definition, in order: f(description, begin,
// end), where [begin, end) is the literal's text between its quotes (its own quotes doubled).
template <typename F>
void forEachRowGuard(std::string_view tableSql, F&& f)
{
    constexpr std::string_view call = "ora_guard_row('";
    // The call's name is matched without regard to case by lowercasing the text's letters; each
    // doubled quote in the literal is unescaped into the description, and the scan then resumes at
    // the closing quote.
    for (size_t at = 0; at + call.size() <= tableSql.size(); ++at) {
        if (!std::equal(call.begin(), call.end(), tableSql.begin() + long(at),
                        [](char a, char b) { return (b >= 'A' && b <= 'Z' ? char(b - 'A' + 'a') : b) == a; }))
            continue;
        const size_t begin = at + call.size();
        std::string description;
        size_t p = begin;
        for (; p < tableSql.size(); ++p) {
            if (tableSql[p] == '\'') {
                if (p + 1 < tableSql.size() && tableSql[p + 1] == '\'') {
                    description += '\'';
                    ++p;
                    continue;
                }
                break;
            }
            description += tableSql[p];
        }
        f(std::move(description), begin, p);
        at = p;
    }
}

} // namespace

std::vector<std::string> rowGuardedColumns(std::string_view tableSql)
{
    std::vector<std::string> columns;
    forEachRowGuard(tableSql, [&](const std::string& description, size_t, size_t) {
        RowGuard g;
        if (readRowGuard(description, g))
            for (const std::string& c : g.columns) {
                std::string name;
                // The surrounding quotes are dropped and a doubled quote is read as one: "A""B"
                // gives A"B.
                for (size_t i = 1; i + 1 < c.size(); ++i) {
                    name += c[i];
                    i += c[i] == '"';
                }
                columns.push_back(std::move(name));
            }
    });
    return columns;
}

std::optional<std::string> renamedRowGuards(std::string_view tableSql, std::string_view schema,
                                            std::string_view table)
{
    std::string out;
    size_t copied = 0;
    forEachRowGuard(tableSql, [&](std::string description, size_t begin, size_t end) {
        RowGuard g;
        if (!readRowGuard(description, g))
            return;
        // A guard that named its table with an owner is rewritten with the new schema and table;
        // one without an owner gets only the new table name.
        const bool owned = g.table.find("\".\"") != std::string::npos;
        const std::string name = owned ? quoted(schema, '"') + "." + quoted(table, '"') : quoted(table, '"');
        // A guard that already names the table is left as it is, so when no guard changes the
        // result is nullopt.
        if (equalsNoCase(name, g.table))
            return;
        // The first '"' starts the table name, since specs never contain a quote.
        const size_t first = description.find('"');  // the table, after the specs
        description.replace(first, g.table.size(), name);
        const std::string literal = quoted(description, '\'');
        // begin - 1 is the literal's opening quote: the text before it is copied, the new quoted
        // literal replaces the old one, and copying resumes after its closing quote.
        out.append(tableSql.substr(copied, begin - 1 - copied)).append(literal);
        copied = end + 1;
    });
    if (copied == 0)
        return std::nullopt;
    out.append(tableSql.substr(copied));
    return out;
}

ColumnScopes::ColumnScopes(const TokenText& tokens, const std::vector<size_t>& closingEnd, Catalogue& catalogue)
    : tx_(tokens), closingEnd_(closingEnd), cat_(catalogue)
{
    findBlocks();
}

// Query blocks: each SELECT (a set operator's branch is a block of its own, beside the first),
// and an UPDATE or DELETE that starts a statement.
void ColumnScopes::findBlocks()
{
    const size_t n = closingEnd_.size();
    // Each token gets the innermost open block and its parenthesis depth, and tokens outside any
    // block get -1.
    blockOf_.assign(n, -1);
    depthOf_.assign(n, 0);
    std::vector<int> open;
    size_t depth = 0;
    size_t prev = npos;
    for (size_t k = 0; k < n; ++k) {
        if (!tx_.isSig(k)) {
            blockOf_[k] = open.empty() ? -1 : open.back();
            depthOf_[k] = depth;
            continue;
        }
        if (tx_.isOp(k, ")")) {
            if (depth > 0)
                --depth;
            // A ")" closes every block opened deeper than the level it returns to.
            while (!open.empty() && blocks_[size_t(open.back())].depth > depth)
                open.pop_back();
        } else if (tx_.isOp(k, ";")) {
            // A ";" closes the blocks at the current depth and deeper.
            while (!open.empty() && blocks_[size_t(open.back())].depth >= depth)
                open.pop_back();
        }
        // UPDATE and DELETE open a block only at the start of a statement (first token, after ";"
        // or after BEGIN), so the UPDATE of "FOR UPDATE" does not.
        const bool statementStart = prev == npos || tx_.isOp(prev, ";") || tx_.isWord(prev, "BEGIN");
        if (tx_.isWord(k, "SELECT") ||
            (statementStart && (tx_.isWord(k, "UPDATE") || tx_.isWord(k, "DELETE")))) {
            // A SELECT at the same depth as an open block, as in a set operator's second branch,
            // closes that block and opens a sibling with the same parent: in "SELECT a FROM t
            // UNION SELECT b FROM u" both blocks have parent -1.
            while (!open.empty() && blocks_[size_t(open.back())].depth == depth)
                open.pop_back();
            Block b;
            b.parent = open.empty() ? -1 : open.back();
            b.start = k;
            b.depth = depth;
            blocks_.push_back(std::move(b));
            open.push_back(int(blocks_.size()) - 1);
        }
        blockOf_[k] = open.empty() ? -1 : open.back();
        depthOf_[k] = depth;
        // Depth rises after the "(" is recorded, so the parenthesis itself belongs to the outer
        // level.
        if (tx_.isOp(k, "("))
            ++depth;
        prev = k;
    }
}

// The token after the parentheses level of k: its ')' or the end.
size_t ColumnScopes::levelEnd(size_t k) const
{
    const size_t n = closingEnd_.size();
    // Nested parentheses are skipped whole, and the first ")" without a match closes the level; an
    // unclosed "(" gives n.
    for (size_t j = k; j < n; ++j) {
        if (tx_.isOp(j, "(")) {
            const size_t m = tx_.closing(j);
            if (m == npos)
                return n;
            j = m;
        } else if (tx_.isOp(j, ")")) {
            return j;
        }
    }
    return n;
}

size_t ColumnScopes::blockEnd(Block& b) const
{
    // The end is found once and kept in b.end; the scan starts after the block's first token at
    // its level.
    if (b.end == npos)
        b.end = levelEnd(b.start + 1);
    return b.end;
}

void ColumnScopes::readSources(Block& b)
{
    b.sourcesRead = true;
    const size_t e = blockEnd(b);
    size_t k = tx_.nextSig(b.start + 1, e);
    // An UPDATE or DELETE has a single source, its table, after an optional FROM.
    if (tx_.isWord(b.start, "UPDATE") || tx_.isWord(b.start, "DELETE")) {
        if (tx_.isWord(k, "FROM"))
            k = tx_.nextSig(k + 1, e);
        readSource(b, k, e);
        return;
    }
    // FROM of this SELECT, at its level
    for (; k < e; ++k) {
        if (tx_.isOp(k, "(")) {
            k = tx_.closing(k);
            if (k == npos)
                return;
        } else if (tx_.isWord(k, "CASE") && closingEnd_[k] != npos) {
            k = closingEnd_[k];
        } else if (tx_.isWord(k, "FROM")) {
            break;
        } else if (tx_.isWord(k, "UNION") || tx_.isWord(k, "INTERSECT") || tx_.isWord(k, "MINUS") ||
                   tx_.isWord(k, "EXCEPT") || tx_.isOp(k, ";")) {
            return;
        }
    }
    if (k >= e)
        return;
    k = tx_.nextSig(k + 1, e);
    while (k < e) {
        k = readSource(b, k, e);
        // on to the next item: after ',' or JOIN; ON conditions are passed over
        bool next = false;
        // ON conditions and other tokens are passed over until a "," or JOIN; the loop's increment
        // then leaves k just past that separator. In "t1 a LEFT JOIN t2 b ON ...", LEFT is passed
        // over and JOIN moves on to t2.
        for (; k < e && !next; ++k) {
            if (!tx_.isSig(k))
                continue;
            if (tx_.isOp(k, "(")) {
                k = tx_.closing(k);
                if (k == npos)
                    return;
                continue;
            }
            if (tx_.isWord(k, "CASE") && closingEnd_[k] != npos) {
                k = closingEnd_[k];
                continue;
            }
            if (tx_.isOp(k, ",") || tx_.isWord(k, "JOIN")) {
                next = true;
                continue;
            }
            static constexpr std::array<std::string_view, 13> stop = {
                "WHERE", "GROUP", "HAVING", "ORDER", "CONNECT", "START", "UNION", "INTERSECT", "MINUS", "EXCEPT",
                "LIMIT", "FOR", "SET"};
            const std::string up = asciiUpper(tx_.text(k));
            // An operator stops the list only when it is ";", and a word only when it is in the
            // stop list.
            if (tx_.kind(k) == Tok::Op ? up == ";" : std::find(stop.begin(), stop.end(), up) != stop.end())
                return;
        }
        if (!next)
            return;
        k = tx_.nextSig(k, e);
    }
}

// One item of a FROM clause at k: a table or a subquery, and its alias. Returns the token after it.
size_t ColumnScopes::readSource(Block& b, size_t k, size_t e)
{
    if (k >= e)
        return e;
    Source s;
    if (tx_.isOp(k, "(")) {
        const size_t m = tx_.closing(k);
        if (m == npos || m >= e)
            return e;
        // the main query of the parentheses (after a WITH, the SELECT at their level)
        for (size_t j = tx_.nextSig(k + 1, m); j < m; ++j) {
            if (tx_.isOp(j, "(")) {
                j = tx_.closing(j);
                if (j == npos || j >= m)
                    break;
            } else if (tx_.isWord(j, "SELECT")) {
                s.block = blockOf_[j];
                break;
            }
        }
        k = m + 1;
    } else if (tx_.kind(k) == Tok::Ident || tx_.kind(k) == Tok::QuotedIdent) {
        std::vector<std::string> parts;
        for (;;) {
            const std::string_view t = tx_.text(k);
            // Quoted parts lose their quotes and keep their case; unquoted parts are uppercased.
            parts.push_back(tx_.kind(k) == Tok::QuotedIdent ? std::string(t.substr(1, t.size() >= 2 ? t.size() - 2 : 0))
                                                            : asciiUpper(t));
            if (k + 2 < e && tx_.isOp(k + 1, ".") &&
                (tx_.kind(k + 2) == Tok::Ident || tx_.kind(k + 2) == Tok::QuotedIdent)) {
                k += 2;
                continue;
            }
            ++k;
            break;
        }
        // In HR.EMP the last part is the table and the one before it the owner, and the alias
        // defaults to the table name.
        s.table = parts.back();
        if (parts.size() >= 2)
            s.owner = parts[parts.size() - 2];
        s.alias = s.table;
    } else {
        return k;
    }
    size_t a = tx_.nextSig(k, e);
    if (tx_.isWord(a, "AS"))
        a = tx_.nextSig(a + 1, e);
    if (a < e && tx_.kind(a) == Tok::QuotedIdent) {
        const std::string_view t = tx_.text(a);
        s.alias = std::string(t.substr(1, t.size() >= 2 ? t.size() - 2 : 0));
        k = a + 1;
    } else if (a < e && tx_.kind(a) == Tok::Ident) {
        const std::string up = asciiUpper(tx_.text(a));
        // An unquoted word becomes the alias only if it is no keyword, join word, CONNECT, START,
        // FOR or MINUS, so "FROM t LEFT JOIN u" does not take LEFT as t's alias.
        if (!isKeyword(up) && !isJoinWord(up) && up != "CONNECT" && up != "START" && up != "FOR" && up != "MINUS") {
            s.alias = up;
            k = a + 1;
        }
    }
    b.sources.push_back(std::move(s));
    return k;
}

int ColumnScopes::blockAt(size_t k) const { return k < blockOf_.size() ? blockOf_[k] : -1; }

ColumnType ColumnScopes::at(size_t k, const std::vector<std::string>& parts)
{
    // A star or an empty chain yields the default ColumnType.
    if (parts.empty() || parts.back() == "*")
        return {};
    return resolve(blockAt(k), parts, 0);
}

ColumnType ColumnScopes::resolve(int block, const std::vector<std::string>& parts, int guard)
{
    // guard grows with each step into a subquery or a star, which bounds the recursion; more than
    // three parts are not resolved.
    if (guard > 32 || parts.size() > 3)
        return {};
    const std::string& name = parts.back();
    const std::string* qual = parts.size() >= 2 ? &parts[parts.size() - 2] : nullptr;
    const std::string* owner = parts.size() >= 3 ? &parts[0] : nullptr;
    // The first block, from the innermost outward, that has exactly one matching source decides;
    // several matches give the default type, and no match moves on to the parent. In "SELECT
    // (SELECT x FROM u) FROM t", x is sought in u first, then in t.
    for (int bi = block; bi >= 0; bi = blocks_[size_t(bi)].parent) {
        if (!blocks_[size_t(bi)].sourcesRead)
            readSources(blocks_[size_t(bi)]);
        int hits = 0;
        ColumnType found;
        for (const Source& s : blocks_[size_t(bi)].sources) {
            // A qualified name must match the source's alias, and with three parts its owner as
            // well.
            if (qual && (s.alias != *qual || (owner && s.owner != *owner)))
                continue;
            bool f = false;
            const ColumnType t = inSource(s, name, f, guard);
            if (f) {
                ++hits;
                found = t;
            }
        }
        if (hits == 1)
            return found;
        if (hits > 1)
            return {};  // ambiguous: the database says so
    }
    return {};
}

ColumnType ColumnScopes::inSource(const Source& s, const std::string& name, bool& found, int guard)
{
    // A subquery source is searched through its select list, one guard level deeper.
    if (s.block >= 0)
        return selectItem(s.block, name, found, guard + 1);
    const std::vector<TableColumn>* cols = cat_.tableColumns(s.owner, s.table);
    if (!cols)
        return {};
    for (const TableColumn& c : *cols)
        if (c.name == name) {
            found = true;
            return c.type;
        }
    return {};
}

// The type of the select item named name in the select list of a block, looked up once per name.
ColumnType ColumnScopes::selectItem(int block, const std::string& name, bool& found, int guard)
{
    // Both hits and misses are kept per name, with the found flag and the type.
    if (const auto it = blocks_[size_t(block)].items.find(name); it != blocks_[size_t(block)].items.end()) {
        found = it->second.first;
        return it->second.second;
    }
    bool f = false;
    const ColumnType t = findItem(block, name, f, guard);
    blocks_[size_t(block)].items[name] = {f, t};
    found = f;
    return t;
}

ColumnType ColumnScopes::findItem(int block, const std::string& name, bool& found, int guard)
{
    Block& b = blocks_[size_t(block)];
    // An UPDATE or DELETE block has no select list to search.
    if (!tx_.isWord(b.start, "SELECT"))
        return {};
    const size_t e = blockEnd(b);
    size_t itemB = tx_.nextSig(b.start + 1, e);
    if (tx_.isWord(itemB, "DISTINCT") || tx_.isWord(itemB, "UNIQUE") || tx_.isWord(itemB, "ALL"))
        itemB = tx_.nextSig(itemB + 1, e);
    // j runs through e, so the last item is closed at the block's end.
    for (size_t j = itemB; j <= e; ++j) {
        const bool end = j == e;
        if (!end && tx_.isOp(j, "(")) {
            j = tx_.closing(j);
            if (j == npos || j >= e)
                return {};
            continue;
        }
        if (!end && tx_.isWord(j, "CASE") && closingEnd_[j] != npos) {
            j = closingEnd_[j];
            continue;
        }
        // An item ends at a "," or at FROM or INTO at the block's level.
        const bool stop = end || tx_.isWord(j, "FROM") || tx_.isWord(j, "INTO");
        if (!stop && !tx_.isOp(j, ","))
            continue;
        // the item [itemB, j)
        const size_t last = tx_.lastSig(itemB, j);
        if (last != npos) {
            std::string itemName;
            size_t exprEnd = last + 1;
            const size_t p = tx_.prevSig(last, itemB);
            // The last token is an alias when it is a name not preceded by "." but by AS, ")", a
            // quoted name, a number, a string or a non-keyword word: "t.x y" is aliased Y,
            // "count(*) n" is aliased N, while in "t.x" the x follows "." and stays part of the
            // column.
            const bool named = tx_.kind(last) == Tok::QuotedIdent ||
                               (tx_.kind(last) == Tok::Ident && !isKeyword(asciiUpper(tx_.text(last))));
            const bool alias = named && p != npos && !tx_.isOp(p, ".") &&
                               (tx_.isWord(p, "AS") || tx_.isOp(p, ")") || tx_.kind(p) == Tok::QuotedIdent ||
                                tx_.kind(p) == Tok::Number || tx_.kind(p) == Tok::String ||
                                (tx_.kind(p) == Tok::Ident && !isKeyword(asciiUpper(tx_.text(p)))));
            std::vector<std::string> chainParts;
            if (alias) {
                const std::string_view t = tx_.text(last);
                itemName = tx_.kind(last) == Tok::QuotedIdent ? std::string(t.substr(1, t.size() >= 2 ? t.size() - 2 : 0))
                                                              : asciiUpper(t);
                // With AS the expression ends before AS, without it before the alias itself.
                exprEnd = tx_.isWord(p, "AS") ? p : last;
            }
            // the expression: a column (a chain), a literal, or a star
            const size_t f = tx_.nextSig(itemB, exprEnd);
            // The expression is a chain only if it consists of names, dots and at most a final
            // "*".
            bool chain = f < exprEnd;
            for (size_t q = f; chain && q < exprEnd; ++q) {
                if (!tx_.isSig(q))
                    continue;
                const bool part = tx_.kind(q) == Tok::Ident || tx_.kind(q) == Tok::QuotedIdent;
                if (part) {
                    const std::string_view t = tx_.text(q);
                    chainParts.push_back(tx_.kind(q) == Tok::QuotedIdent
                                             ? std::string(t.substr(1, t.size() >= 2 ? t.size() - 2 : 0))
                                             : asciiUpper(t));
                } else if (tx_.isOp(q, "*") && q + 1 == exprEnd) {
                    chainParts.emplace_back("*");
                } else if (!tx_.isOp(q, ".")) {
                    chain = false;
                }
            }
            // For a star item the sought name replaces the "*" and is resolved in the block's own
            // sources: looking up SAL through "e.*" resolves {E, SAL}.
            if (chain && !chainParts.empty() && chainParts.back() == "*") {
                // a star: the name is looked up in the block's own sources
                chainParts.back() = name;
                bool f2 = false;
                const ColumnType t = [&] {
                    const ColumnType r = resolve(block, chainParts, guard + 1);
                    // A star claims the name only when it resolves to a known kind; otherwise the
                    // search goes on with the next items.
                    f2 = r.kind != ColumnType::Other;
                    return r;
                }();
                if (f2) {
                    found = true;
                    return t;
                }
            } else {
                // An unaliased column item is named by its last part, so "e.sal" is found as SAL.
                if (!alias && chain && !chainParts.empty())
                    itemName = chainParts.back();
                if (itemName == name) {
                    found = true;
                    if (chain && !chainParts.empty())
                        return resolve(block, chainParts, guard + 1);
                    ColumnType t;
                    // For any other expression the padded_ and kindOf_ callbacks, where set, give
                    // its type, and kindOf_ supplies only a kind padded_ left as Other.
                    if (padded_)
                        t = padded_(f, exprEnd);
                    if (kindOf_ && t.kind == ColumnType::Other)
                        t.kind = kindOf_(f, exprEnd);
                    return t;
                }
            }
        }
        // After the last item the name has not been found in this select list.
        if (stop)
            return {};
        itemB = j + 1;
    }
    return {};
}

} // namespace db::detail
