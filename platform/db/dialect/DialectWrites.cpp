// The translator's writes (DialectTranslator_p.h): DELETE without FROM, and INSERT and UPDATE
// storing each value as its column declares it (ORA_STORE), by the catalogue's column types.

#include "platform/db/dialect/DialectTranslator_p.h"

#include "platform/db/numbers/Decimal.h"

namespace db::detail {

// DELETE without FROM gets one. INSERT and UPDATE store each value as its column declares it.
std::string Translator::dml(size_t k, size_t e)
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
const std::vector<TableColumn>* Translator::storedTable(size_t k, size_t e, Chain& c, size_t& after)
{
    if (k >= e || (t_[k].kind != Tok::Ident && t_[k].kind != Tok::QuotedIdent))
        return nullptr;
    c = chain(k, e);
    if (c.parts.empty() || c.parts.size() > 2 || c.parts.back() == "*")
        return nullptr;
    after = nextSig(c.end, e);
    if (after < e && t_[after].kind == Tok::Ident && !isKeyword(asciiUpper(text(after))))
        after = nextSig(after + 1, e);  // an alias
    if (c.parts.size() == 1)
        return cat_.tableColumns("", c.parts[0]);
    return cat_.tableColumns(c.parts[0], c.parts[1]);
}

const TableColumn* Translator::findColumn(const std::vector<TableColumn>& cols, std::string_view name)
{
    for (const TableColumn& col : cols)
        if (equalsNoCase(col.name, name))
            return &col;
    return nullptr;
}

bool Translator::converts(const TableColumn& col)
{
    return !storeSpec(col.type).empty();
}

// A value as its column stores it: ORA_STORE(value, 'N5,2', '"OWNER"."TABLE"."COLUMN"'); a
// date's text is read by TO_DATE (a date passes as it is).
std::string Translator::storedValue(const std::string& value, const TableColumn& col, const Chain& table) const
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
    const std::string owner = table.parts.size() == 2 ? table.parts[0] : std::string();
    const std::string stored = "ORA_STORE(" + std::string(v) + ", '" + spec + "', " +
                               columnNameLiteral(owner, table.parts.back(), col.name) + ")";
    return before + (col.type.kind == ColumnType::Date ? "TO_DATE(" + stored + ")" : stored) + after;
}

// Whether a lone literal is stored as it is written: NULL, a text that fits its VARCHAR2, a
// number its NUMBER holds without rounding (of at most 15 digits in a NUMBER(p,s), whose double
// reads back as it: a longer one is stored as a double its column holds).
bool Translator::storedAsWritten(size_t f, const ColumnType& type) const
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
    return d->digits() <= 15 && d->rounded(type.scale) == *d && whole <= type.precision - type.scale;
}

bool Translator::needsStore(size_t b, size_t e, const TableColumn& col) const
{
    const size_t f = nextSig(b, e);
    size_t last = f < e ? f : e;
    if (f < e && (isOp(f, "-") || isOp(f, "+")))
        last = nextSig(f + 1, e);
    return converts(col) && !(last < e && nextSig(last + 1, e) >= e && storedAsWritten(f, col.type));
}

// Whether the arithmetic stores its result in a column of this type itself (ORA_ARITH_X's last
// instruction "N" or "Np,s", see Decimal.h): a NUMBER, or a NUMBER(p,s) of 0 <= s <= p <= 38.
bool Translator::storedByArithmetic(const ColumnType& type)
{
    return type.kind == ColumnType::Number &&
           (!type.scaled || (type.scale >= 0 && type.scale <= type.precision && type.precision <= 38));
}

// A value as its column stores it. arithmetic: one arithmetic tree stores its own result in a
// NUMBER column, in the same call.
std::string Translator::storedExpr(size_t b, size_t e, const TableColumn& col, const Chain& table, bool arithmetic)
{
    if (!needsStore(b, e, col))
        return expr(b, e);
    ++depth_;  // a value in its place, not a statement: (SELECT ...) stands for one value
    Expr x;
    ColumnType::Kind kind = ColumnType::Other;
    try {
        x = exprFull(b, e, true);
        if (col.type.kind == ColumnType::Text && isDateExpr(b, e))
            kind = ColumnType::Date;
    } catch (...) {
        --depth_;
        throw;
    }
    --depth_;
    if (arithmetic && x.tree >= 0 && arith_.isOperation(x.tree) && storedByArithmetic(col.type))
        return arith_.call(x.tree, true, storeSpec(col.type));
    const std::string value = written(std::move(x), true);
    return storedValue(kind == ColumnType::Date ? dateAsText(value) : value, col, table);
}

// The select items of the query at k (a WITH's main query, the first branch of a set operator,
// inside any parentheses), each without its alias.
std::vector<std::pair<size_t, size_t>> Translator::queryItems(size_t k, size_t e)
{
    std::vector<std::pair<size_t, size_t>> items;
    if (isWord(k, "WITH"))
        k = selectAfterWith(k, e);
    while (isOp(k, "(")) {
        e = matchParen(k, e);
        k = nextSig(k + 1, e);
    }
    if (!isWord(k, "SELECT"))
        return items;
    size_t b = nextSig(k + 1, e);
    if (isWord(b, "DISTINCT") || isWord(b, "UNIQUE") || isWord(b, "ALL"))
        b = nextSig(b + 1, e);
    for (size_t j = b; j <= e; ++j) {
        const bool stop = j == e || isWord(j, "FROM") || isWord(j, "UNION") || isWord(j, "INTERSECT") ||
                          isWord(j, "MINUS") || isWord(j, "EXCEPT");
        if (!stop && isOp(j, "(")) {
            j = matchParen(j, e);
            continue;
        }
        if (!stop && isWord(j, "CASE")) {
            j = matchEnd(j, e);
            continue;
        }
        if (!stop && !isOp(j, ","))
            continue;
        size_t end = j;
        const size_t last = lastSig(b, j);
        const size_t p = last == npos ? npos : prevSig(last, b);
        const bool named = last != npos && (t_[last].kind == Tok::QuotedIdent ||
                                            (t_[last].kind == Tok::Ident && !isKeyword(asciiUpper(text(last)))));
        if (named && p != npos && !isOp(p, ".") && !isOperatorTok(p))
            end = isWord(p, "AS") ? p : last;
        items.emplace_back(b, end);
        if (stop)
            break;
        b = j + 1;
    }
    return items;
}

// Whether tokens [b, e) are a date: by their kind, or a DATE literal.
bool Translator::isDateExpr(size_t b, size_t e)
{
    const size_t f = nextSig(b, e);
    const size_t lit = f < e ? nextSig(f + 1, e) : e;
    if (isWord(f, "DATE") && lit < e && t_[lit].kind == Tok::String && nextSig(lit + 1, e) >= e)
        return true;
    return exprKind(b, e) == ColumnType::Date;
}

// A DATE stored in a character column: its text in the session's format.
std::string Translator::dateAsText(const std::string& value)
{
    return "TO_CHAR(" + value + ", 'DD/MM/YYYY HH24:MI:SS')";
}

// Whether a column of type `from` holds only values that a column of type `to` stores as they
// are: a NUMBER of no more places and no more digits before the point (or into a NUMBER without
// precision), a character value of no more bytes into a VARCHAR2, a CHAR into a CHAR of its
// length, a DATE into a DATE; never a view's column. A value that breaks its own declaration
// (written before the guards) then meets the guard of the column written.
bool Translator::holdsAsStored(const ColumnType& from, const ColumnType& to)
{
    if (from.viewed && to.kind != ColumnType::Other)
        return false;
    switch (to.kind) {
    case ColumnType::Number:
        return from.kind == ColumnType::Number &&
               (!to.scaled || (from.scaled && from.scale <= to.scale &&
                               from.precision - from.scale <= to.precision - to.scale));
    case ColumnType::Text:
        return from.kind == ColumnType::Text && from.length > 0 &&
               (to.fixed ? from.fixed && from.length == to.length : from.length <= to.length);
    case ColumnType::Date:
        return from.kind == ColumnType::Date;
    default:
        return true;
    }
}

// Whether tokens [b, e) are one column, by its declared type one whose values the column `to`
// stores as they are. A word the translation writes as something else (SYSDATE, USER, ROWNUM)
// is no column.
bool Translator::columnStoredAsItIs(size_t b, size_t e, const ColumnType& to)
{
    const size_t f = nextSig(b, e);
    if (f >= e || (t_[f].kind != Tok::Ident && t_[f].kind != Tok::QuotedIdent))
        return false;
    const Chain c = chain(f, e);
    if (nextSig(c.end, e) < e)
        return false;
    if (!c.quoted && c.parts.size() == 1) {
        const std::string& w = c.parts[0];
        if (isKeyword(w) || w == "NULL" || w == "SYSDATE" || w == "USER" || w == "ROWNUM")
            return false;
    }
    return holdsAsStored(scopes_.at(f, c.parts), to);
}

// Whether the query at [b, e) is one query block whose column references the catalogue tells
// truly: no WITH (whose names could shadow a table's) and no set operator (whose later branches
// the first one's types do not tell).
bool Translator::plainQuery(size_t b, size_t e) const
{
    for (size_t k = b; k < e; ++k)
        if (isWord(k, "WITH") || isWord(k, "UNION") || isWord(k, "INTERSECT") || isWord(k, "MINUS") ||
            isWord(k, "EXCEPT"))
            return false;
    return true;
}

// Each row of a query as its columns store it: WITH ORA_W(ORA_1, ...) AS (query) SELECT
// ORA_STORE(ORA_1, ...), ... FROM ORA_W. The query's values stay exact up to ORA_STORE. A select
// item that is a column whose values its column stores as they are passes as it is (ORA_n);
// false, with nothing written, when every item does.
bool Translator::storedRows(size_t b, size_t e, const std::vector<const TableColumn*>& target, const Chain& table,
                            std::string& with, std::string& select)
{
    const std::vector<std::pair<size_t, size_t>> items = queryItems(b, e);
    std::vector<bool> asItIs(target.size(), false);
    if (items.size() == target.size() && plainQuery(b, e))
        for (size_t i = 0; i < target.size(); ++i)
            asItIs[i] = !converts(*target[i]) || columnStoredAsItIs(items[i].first, items[i].second, target[i]->type);
    if (std::all_of(asItIs.begin(), asItIs.end(), [](bool v) { return v; }))
        return false;
    std::string names, stored;
    for (size_t i = 0; i < target.size(); ++i) {
        std::string n = "ORA_";
        n.append(std::to_string(i + 1));
        names.append(i ? ", " : "").append(n);
        if (target[i]->type.kind == ColumnType::Text && i < items.size() &&
            isDateExpr(items[i].first, items[i].second))
            n = dateAsText(n);
        stored.append(i ? ", " : "").append(asItIs[i] ? n : storedValue(n, *target[i], table));
    }
    select = "SELECT " + stored + " FROM ORA_W";
    with = "WITH ORA_W(" + names + ") AS (" + expr(b, e, true) + ") ";
    return true;
}

// INSERT [OR ...] INTO owner.table [(columns)] VALUES (...) [, (...)] | query. A query's rows
// pass through ORA_W, whose columns are stored one by one. A column named twice in the list is
// ORA-00957.
bool Translator::insertStored(size_t k, size_t e, std::string& out)
{
    size_t into = nextSig(k + 1, e);
    while (into < e && !isWord(into, "INTO") && t_[into].kind == Tok::Ident)
        into = nextSig(into + 1, e);
    if (!isWord(into, "INTO"))
        return false;
    Chain c;
    size_t j = e;
    const std::vector<TableColumn>* cols = storedTable(nextSig(into + 1, e), e, c, j);
    if (j >= e)
        return false;
    std::vector<const TableColumn*> target;
    if (isOp(j, "(") && !isWord(nextSig(j + 1, e), "SELECT") && !isWord(nextSig(j + 1, e), "WITH")) {
        const size_t m = matchParen(j, e);
        std::vector<std::string> names;
        bool known = cols != nullptr;
        for (const auto& [ab, ae] : splitArgs(j, m)) {
            const size_t f = nextSig(ab, ae);
            if (f >= ae || nextSig(f + 1, ae) < ae || (t_[f].kind != Tok::Ident && t_[f].kind != Tok::QuotedIdent)) {
                known = false;
                continue;
            }
            const std::string_view n = text(f);
            std::string name(t_[f].kind == Tok::QuotedIdent ? n.substr(1, n.size() - 2) : n);
            for (const std::string& other : names)
                if (equalsNoCase(other, name))
                    refuse("ORA-00957: duplicate column name");
            const TableColumn* col = cols ? findColumn(*cols, name) : nullptr;
            names.push_back(std::move(name));
            known = known && col;
            target.push_back(col);
        }
        if (!known)
            return false;
        j = nextSig(m + 1, e);
    } else if (cols) {
        for (const TableColumn& col : *cols)
            target.push_back(&col);
    }
    if (!cols || std::none_of(target.begin(), target.end(), [](const TableColumn* col) { return converts(*col); }))
        return false;
    if (isWord(j, "VALUES")) {
        std::vector<std::vector<std::pair<size_t, size_t>>> rows;
        for (size_t open = nextSig(j + 1, e);;) {
            if (!isOp(open, "("))
                return false;
            const size_t m = matchParen(open, e);
            rows.push_back(splitArgs(open, m));
            if (rows.back().size() != target.size())
                return false;
            const size_t next = nextSig(m + 1, e);
            if (next >= e)
                break;
            if (!isOp(next, ","))
                return false;
            open = nextSig(next + 1, e);
        }
        bool any = false;
        for (const auto& values : rows)
            for (size_t i = 0; i < values.size(); ++i)
                any = any || needsStore(values[i].first, values[i].second, *target[i]);
        if (!any)
            return false;
        // A bind that is a whole item and has no other place in the statement is left bare, and
        // the connection stores its value (Program::storedBinds).
        std::unordered_map<std::string, int> places;
        if (bareBinds_)
            for (size_t t = 0; t < t_.size(); ++t)
                if (t_[t].kind == Tok::Param)
                    ++places[asciiUpper(paramName(s_, t_[t]))];
        const auto bare = [&](size_t b, size_t e, const TableColumn& col) {
            const size_t f = nextSig(b, e);
            return bareBinds_ && f < e && t_[f].kind == Tok::Param && nextSig(f + 1, e) >= e && converts(col) &&
                   places[asciiUpper(paramName(s_, t_[f]))] == 1;
        };
        const std::string owner = c.parts.size() == 2 ? c.parts[0] : std::string();
        std::vector<std::pair<size_t, StoredBind>> stores;  // each with its column's place in the table
        out = expr(k, j) + "VALUES ";
        for (size_t r = 0; r < rows.size(); ++r) {
            out += r ? ", (" : "(";
            for (size_t i = 0; i < rows[r].size(); ++i) {
                if (i)
                    out += ',';
                const auto [b, e] = rows[r][i];
                if (!bare(b, e, *target[i])) {
                    out += storedExpr(b, e, *target[i], c);
                    continue;
                }
                out += expr(b, e);
                // the column's name as ORA_STORE's third argument holds it, without the literal's quotes
                const std::string literal = columnNameLiteral(owner, c.parts.back(), target[i]->name);
                std::string column;
                for (size_t q = 1; q + 1 < literal.size(); ++q) {
                    column += literal[q];
                    if (literal[q] == '\'')
                        ++q;  // '' stands for '
                }
                stores.emplace_back(size_t(target[i] - cols->data()),
                                    StoredBind(slot(paramName(s_, t_[nextSig(b, e)])) - 1,
                                               storeSpec(target[i]->type), std::move(column)));
            }
            out += ")";
        }
        // SQLite computes the values of a single row in the order of the table's columns, those of
        // several rows row by row: so the first failure is the one ORA_STORE would meet first
        if (rows.size() == 1)
            std::stable_sort(stores.begin(), stores.end(),
                             [](const auto& x, const auto& y) { return x.first < y.first; });
        for (auto& [place, bind] : stores)
            storedBinds_.push_back(std::move(bind));
        return true;
    }
    if (!isWord(j, "SELECT") && !isWord(j, "WITH") && !isOp(j, "("))
        return false;
    std::string with, select;
    if (!storedRows(j, e, target, c, with, select))
        return false;  // the query's values are stored as they are
    out = with + expr(k, j) + select;
    return true;
}

// UPDATE owner.table [alias] SET column = value, (column, ...) = (query), ... [WHERE ...]
bool Translator::updateStored(size_t k, size_t e, std::string& out)
{
    Chain c;
    size_t set = e;
    const std::vector<TableColumn>* cols = storedTable(nextSig(k + 1, e), e, c, set);
    if (!isWord(set, "SET"))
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
    assignedOnce(set, end);
    if (!cols)
        return false;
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
            if (col && needsStore(eq + 1, ae, *col) && !columnStoredAsItIs(eq + 1, ae, col->type)) {
                assignments += std::string(any ? "," : "") + (f > ab ? " " : "") + target.out + " =" +
                               storedExpr(eq + 1, ae, *col, c, true);
                any = converted = true;
                continue;
            }
        } else if (std::string rows; isOp(f, "(") && storedAssignment(f, ae, *cols, c, rows)) {
            assignments += std::string(any ? "," : "") + (f > ab ? " " : "") + rows;
            any = converted = true;
            continue;
        }
        if (any)
            assignments += ',';
        assignments += expr(ab, ae);
        any = true;
    }
    if (!converted)
        return false;
    out = expr(k, set) + "SET" + assignments;
    if (end < e) {
        out += ' ';
        out += expr(end, e);
    }
    return true;
}

// SET a = ..., (b, c) = (...): a column assigned twice is ORA-00957, as Oracle refuses it.
void Translator::assignedOnce(size_t set, size_t end)
{
    std::vector<std::string> names;
    auto assigned = [&](size_t b, size_t e) {
        const size_t f = nextSig(b, e);
        if (f >= e || (t_[f].kind != Tok::Ident && t_[f].kind != Tok::QuotedIdent))
            return;
        std::string name = chain(f, e).parts.back();
        if (std::find(names.begin(), names.end(), name) != names.end())
            refuse("ORA-00957: duplicate column name");
        names.push_back(std::move(name));
    };
    for (const auto& [ab, ae] : splitArgs(set, end)) {
        const size_t f = nextSig(ab, ae);
        if (f < ae && isOp(f, "(")) {
            for (const auto& [nb, ne] : splitArgs(f, matchParen(f, ae)))
                assigned(nb, ne);
        } else {
            assigned(ab, ae);
        }
    }
}

// (column, ...) = (query): the query's row stored as the columns declare, through ORA_W.
bool Translator::storedAssignment(size_t open, size_t e, const std::vector<TableColumn>& cols, const Chain& table,
                                  std::string& out)
{
    const size_t m = matchParen(open, e);
    const size_t eq = nextSig(m + 1, e);
    const size_t q = nextSig(eq + 1, e);
    if (!isOp(eq, "=") || !isOp(q, "(") || matchParen(q, e) != lastSig(q, e))
        return false;
    const size_t close = matchParen(q, e);
    const size_t select = nextSig(q + 1, close);
    if (!isWord(select, "SELECT") && !isWord(select, "WITH"))
        return false;
    std::vector<const TableColumn*> target;
    for (const auto& [ab, ae] : splitArgs(open, m)) {
        const size_t f = nextSig(ab, ae);
        if (f >= ae || nextSig(f + 1, ae) < ae || (t_[f].kind != Tok::Ident && t_[f].kind != Tok::QuotedIdent))
            return false;
        const Chain name = chain(f, ae);
        const TableColumn* col = findColumn(cols, name.parts.back());
        if (!col)
            return false;
        target.push_back(col);
    }
    if (std::none_of(target.begin(), target.end(), [](const TableColumn* col) { return converts(*col); }))
        return false;
    ++depth_;  // a value in its place, not a statement
    std::string with, rows;
    bool stored = false;
    try {
        stored = storedRows(select, close, target, table, with, rows);
    } catch (...) {
        --depth_;
        throw;
    }
    --depth_;
    if (!stored)
        return false;
    out = std::string(asWritten(open, eq)) + "= (" + with + rows + ")";
    return true;
}

} // namespace db::detail
