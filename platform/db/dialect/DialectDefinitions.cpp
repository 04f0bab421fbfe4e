// The translator's definitions (DialectTranslator_p.h): TRUNCATE, RENAME, CREATE INDEX, the
// guards of CREATE TABLE and ALTER TABLE ... ADD, global temporary tables, and the statements that carry a secret (SET ROLE, CREATE USER, CREATE ROLE
// ... IDENTIFIED BY).

#include "platform/db/dialect/DialectTranslator_p.h"

#include "platform/db/numbers/Decimal.h"

#include <charconv>

namespace db::detail {

namespace {

// A text in the default date format, DD/MM/YYYY with HH24:MI[:SS] or not (a day, month or hour
// of one digit too), as the stored shape "YYYY-MM-DD HH:MM:SS"; nothing for any other text and
// for a day that is none.
std::optional<std::string> defaultFormatDate(std::string_view t)
{
    size_t p = 0;
    const auto field = [&](size_t least, size_t most, int& out) {
        size_t n = 0;
        out = 0;
        for (; n < most && p < t.size() && t[p] >= '0' && t[p] <= '9'; ++n, ++p)
            out = out * 10 + (t[p] - '0');
        return n >= least;
    };
    const auto sep = [&](char c) { return p < t.size() && t[p++] == c; };
    int day = 0, month = 0, year = 0, hour = 0, minute = 0, second = 0;
    if (!field(1, 2, day) || !sep('/') || !field(1, 2, month) || !sep('/') || !field(4, 4, year))
        return std::nullopt;
    if (p < t.size() && (!sep(' ') || !field(1, 2, hour) || !sep(':') || !field(2, 2, minute) ||
                         (p < t.size() && (!sep(':') || !field(2, 2, second)))))
        return std::nullopt;
    if (p != t.size())
        return std::nullopt;
    // digits and separators in place by construction: only the date itself is left to check
    const std::string shape = dateShape(year, month, day, hour, minute, second);
    if (!isValidDate(reinterpret_cast<const unsigned char*>(shape.data())))
        return std::nullopt;
    return shape;
}

} // namespace

bool Translator::isName(size_t k, size_t e) const
{
    return k < e && (t_[k].kind == Tok::Ident || t_[k].kind == Tok::QuotedIdent);
}

// The text of tokens [b, e) as written.
std::string_view Translator::asWritten(size_t b, size_t e) const
{
    const size_t end = e < t_.size() ? t_[e].pos : s_.size();
    return s_.substr(t_[b].pos, end - t_[b].pos);
}

// TRUNCATE TABLE [owner.]table: its rows go, as DELETE takes them. A definition: a
// logged-on user may not.
Step Translator::truncateTable(size_t k, size_t e)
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
Step Translator::renameTable(size_t k, size_t e)
{
    const auto name = [&](size_t at) {
        if (!isName(at, e))
            refuse("ORA-00903: invalid table name");
        if (isOp(at + 1, "."))
            refuse("ORA-01765: specifying owner's name of the table is not allowed");
        return t_[at].kind == Tok::Ident ? asciiUpper(text(at)) : std::string(text(at));  // kept as Oracle keeps it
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
bool Translator::createIndex(size_t k, size_t e, Program& p)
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

// A typed column's DEFAULT, the tokens [b, e) after the word, as the column stores an inserted
// value: a literal converted now (CHAR padded, NUMBER rounded, a text read as a date in the
// default format); any other expression converted as each row takes it, in parentheses. A
// literal the column cannot hold stays as it is written, for the guard to refuse it in each
// INSERT that takes it, as Oracle refuses it then; a column added (adding) is filled at once, so
// there the definition fails with that error.
std::string Translator::storedDefault(size_t b, size_t e, const TableColumn& col, const Chain& table, bool adding)
{
    const std::string spec = storeSpec(col.type);
    const size_t f = nextSig(b, e);
    const bool sign = isOp(f, "-") || isOp(f, "+");
    const size_t lit = sign ? nextSig(f + 1, e) : f;
    const std::string written = expr(b, e);
    if (spec.empty() || lit >= e || isWord(lit, "NULL"))
        return written;
    const size_t last = lastSig(b, e);
    const bool literal = lit == last && (t_[lit].kind == Tok::Number || (!sign && t_[lit].kind == Tok::String));
    const std::string owner = table.parts.size() == 2 ? table.parts[0] : std::string();
    const std::string name = columnNameLiteral(owner, table.parts.back(), col.name);
    if (!literal) {
        // DATE 'YYYY-MM-DD' is a constant, which a column added to a table with rows may take
        const size_t d = nextSig(f + 1, e);
        if (col.type.kind == ColumnType::Date && isWord(f, "DATE") && d == last && t_[d].kind == Tok::String &&
            t_[d].len == 12) {
            const std::string shape = unquote(d, false) + " 00:00:00";
            if (isDateText(reinterpret_cast<const unsigned char*>(shape.data()), 19) &&
                isValidDate(reinterpret_cast<const unsigned char*>(shape.data())))
                return std::string(" ").append(quoted(shape, '\''));
        }
        std::string value = expr(f, last + 1);
        if (col.type.kind == ColumnType::Text && isDateExpr(f, last + 1))
            value = dateAsText(value);
        return " (" + storedValue(value, col, table) + ")";
    }
    Value v;
    v.kind = Value::Text;
    if (t_[lit].kind == Tok::String) {
        v.s = unquote(lit, false);
        if (v.s.empty())
            return written;  // '' is NULL
        if (col.type.kind == ColumnType::Date) {
            if (const auto shape = defaultFormatDate(v.s))
                return std::string(" ").append(quoted(*shape, '\''));
            // the stored shape, which TO_DATE does not read in the default format
            if (adding && v.s.size() == 19 && isDateText(reinterpret_cast<const unsigned char*>(v.s.data()), 19))
                refuse("ORA-01861: literal does not match format string");
            return " (TO_DATE(" + std::string(text(lit)) + ", 'DD/MM/YYYY HH24:MI:SS'))";
        }
    } else if (col.type.kind == ColumnType::Date) {
        v.kind = Value::Int;  // a number: refused
    } else {
        v.s.push_back(isOp(f, "-") ? '-' : '+');
        // a number's Oracle text into a character column
        v.s.append(col.type.kind == ColumnType::Text ? numberLiteralText(text(lit)) : std::string(text(lit)));
        if (v.s[0] == '+')
            v.s.erase(0, 1);
    }
    // the column's name as ORA_STORE's errors give it, without the literal's quotes
    std::string column;
    for (size_t q = 1; q + 1 < name.size(); ++q) {
        column += name[q];
        if (name[q] == '\'')
            ++q;
    }
    Value out;
    StoredBind::Outcome outcome;
    try {
        outcome = StoredBind(0, spec, std::move(column)).store(v, out);
    } catch (const NumberError& error) {
        if (adding)
            refuse(error.what());
        return written;
    }
    std::string stored;
    if (outcome == StoredBind::Outcome::AsIs)
        out = v;
    switch (out.kind) {
    case Value::Int:
        stored = std::to_string(out.i);
        break;
    case Value::Real: {
        char buf[32];
        const auto r = std::to_chars(buf, buf + sizeof buf, out.d);
        stored = sqliteNumberText(std::string_view(buf, size_t(r.ptr - buf)));
        if (stored.empty())
            return written;
        break;
    }
    case Value::Text:
        stored = quoted(out.s, '\'');
        break;
    default:
        stored = "NULL";
        break;
    }
    // as written where it is the same value (DEFAULT 0 in a NUMBER(15,2))
    if (stored == asWritten(f, last + 1))
        return written;
    return " " + stored;
}

// A column definition [b, e) as translated; where it declares a column (not a table
// constraint), its name and declared type go to `column`, and a DEFAULT of a typed column is
// stored as the column declares (storedDefault).
std::string Translator::columnDefinition(size_t b, size_t e, std::optional<TableColumn>& column, const Chain& table,
                                         bool adding)
{
    const size_t f = nextSig(b, e);
    std::string def = expr(b, e);
    column.reset();
    if (!isName(f, e))
        return def;
    static constexpr std::array<std::string_view, 5> constraints = {"CONSTRAINT", "PRIMARY", "UNIQUE", "CHECK",
                                                                    "FOREIGN"};
    const std::string up = asciiUpper(text(f));
    if (t_[f].kind == Tok::Ident && std::find(constraints.begin(), constraints.end(), up) != constraints.end())
        return def;
    // the type: a name (two for DOUBLE PRECISION and the like) and its arguments
    const size_t t = nextSig(f + 1, e);
    if (t >= e || t_[t].kind != Tok::Ident)
        return def;
    size_t te = t + 1;
    for (size_t n = nextSig(te, e); n < e; n = nextSig(te, e)) {
        if (isOp(n, "(")) {
            te = matchParen(n, e) + 1;
            break;
        }
        if (t_[n].kind != Tok::Ident || isKeyword(asciiUpper(text(n))) || isWord(n, "CONSTRAINT") ||
            isWord(n, "DEFAULT") || isWord(n, "PRIMARY") || isWord(n, "UNIQUE") || isWord(n, "REFERENCES"))
            break;
        te = n + 1;
    }
    if (const char* error = declarationError(asWritten(t, te)))
        refuse(error);
    column = TableColumn{unquote(f, true), parseColumnType(asWritten(t, te))};
    checkNameLength(column->name);
    // DEFAULT expr, up to the next constraint of the column
    for (size_t d = nextSig(te, e); d < e; d = nextSig(d + 1, e)) {
        if (isOp(d, "(")) {
            d = matchParen(d, e);
            continue;
        }
        if (!isWord(d, "DEFAULT") || storeSpec(column->type).empty())
            continue;
        static constexpr std::array<std::string_view, 9> ends = {"CONSTRAINT", "PRIMARY", "UNIQUE",  "NOT",     "NULL",
                                                                 "CHECK",      "REFERENCES", "COLLATE", "GENERATED"};
        size_t de = nextSig(d + 1, e);
        for (bool first = true; de < e; de = nextSig(de + 1, e), first = false) {
            if (isOp(de, "(")) {
                de = matchParen(de, e);
                continue;
            }
            const std::string up = t_[de].kind == Tok::Ident ? asciiUpper(text(de)) : std::string();
            if (std::find(ends.begin(), ends.end(), up) != ends.end() && !(first && up == "NULL"))
                break;
        }
        // the space before the next constraint stays with it
        size_t valueEnd = de;
        while (valueEnd > d + 1 && !isSig(valueEnd - 1))
            --valueEnd;
        def = expr(b, d + 1) + storedDefault(d + 1, valueEnd, *column, table, adding) + expr(valueEnd, e);
        break;
    }
    while (!def.empty() && def.back() == ' ')
        def.pop_back();
    return def;
}

// The row guards of a table's typed columns, each as a CHECK.
std::string Translator::guardChecks(const std::vector<TableColumn>& columns, const Chain& table, bool list)
{
    std::string out;
    for (const std::string& g :
         rowGuards(columns, table.parts.size() == 2 ? table.parts[0] : std::string(), table.parts.back()))
        out.append(list ? ", CHECK (" : " CHECK (").append(g).append(")");
    return out;
}

// A name Oracle takes: at most kNameBytes bytes (ORA-00972).
void Translator::checkNameLength(std::string_view name) const
{
    if (name.size() > kNameBytes)
        refuse("ORA-00972: identifier is too long");
}

// A declared type as a column definition writes it.
std::string Translator::typeText(const ColumnType& t)
{
    std::string out;
    switch (t.kind) {
    case ColumnType::Number:
        out = "NUMBER";
        if (t.scaled)
            out.append("(").append(std::to_string(t.precision)).append(",").append(std::to_string(t.scale)).append(")");
        return out;
    case ColumnType::Text:
        out = t.fixed ? "CHAR" : "VARCHAR2";
        if (t.length > 0)
            out.append("(").append(std::to_string(t.length)).append(")");
        return out;
    case ColumnType::Date:
        return "DATE";
    default:
        return std::string();
    }
}

// The columns CREATE TABLE ... AS query at [q, e) makes, as Oracle makes them: a column of the
// query keeps its name and declared type, an expression takes its alias and no type. False
// where the form does not tell them all: a set operator or WITH (whose branches the first one's
// types do not tell), a parameter, an expression without an alias, a column of no declared type
// the engine knows or of a view, a star over anything but one table, a name twice.
bool Translator::copiedColumns(size_t q, size_t e, std::vector<TableColumn>& out)
{
    if (!plainQuery(q, e))
        return false;
    for (size_t j = q; j < e; ++j)
        if (t_[j].kind == Tok::Param)
            return false;
    size_t select = q;
    while (isOp(select, "(")) {
        e = matchParen(select, e);
        select = nextSig(select + 1, e);
    }
    if (!isWord(select, "SELECT"))
        return false;
    // the items, and the one table of a FROM clause that names nothing else
    size_t from = e;
    for (size_t j = select + 1; j < e; ++j) {
        j = groupEnd(j, e);
        if (j == npos)
            return false;
        if (isWord(j, "FROM")) {
            from = j;
            break;
        }
    }
    const std::vector<TableColumn>* only = nullptr;
    std::string onlyAlias, onlyName;
    if (const size_t t = nextSig(from + 1, e); from < e && isName(t, e)) {
        const Chain c = chain(t, e);
        size_t after = nextSig(c.end, e);
        onlyName = c.parts.back();
        onlyAlias = onlyName;
        if (after < e && (t_[after].kind == Tok::Ident || t_[after].kind == Tok::QuotedIdent) &&
            !isKeyword(asciiUpper(text(after)))) {
            onlyAlias = unquote(after, true);
            after = nextSig(after + 1, e);
        }
        static constexpr std::array<std::string_view, 4> ends = {"WHERE", "GROUP", "ORDER", "HAVING"};
        const bool alone = after >= e || std::any_of(ends.begin(), ends.end(), [&](std::string_view w) {
                               return isWord(after, w);
                           });
        if (alone && c.parts.size() <= 2)
            only = c.parts.size() == 2 ? cat_.tableColumns(c.parts[0], c.parts[1]) : cat_.tableColumns("", c.parts[0]);
    }
    auto add = [&](std::string name, const ColumnType& type) {
        for (const TableColumn& c : out)
            if (equalsNoCase(c.name, name))
                return false;
        out.push_back({std::move(name), type});
        return true;
    };
    const auto items = queryItems(select, e);
    if (items.empty())
        return false;
    for (const auto& [ib, ie] : items) {
        const size_t f = nextSig(ib, ie);
        if (f >= ie)
            return false;
        // the alias: the item's tokens after [ib, ie), to its end
        size_t end = ie;
        while (end < e && !isOp(end, ",") && !isWord(end, "FROM"))
            ++end;
        const size_t alias = lastSig(ie, end);
        if (isOp(f, "*") || (isName(f, ie) && isOp(lastSig(ib, ie), "*"))) {
            if (!only || (!isOp(f, "*") && !equalsNoCase(chain(f, ie).parts.front(), onlyAlias) &&
                          !equalsNoCase(chain(f, ie).parts.front(), onlyName)))
                return false;
            for (const TableColumn& c : *only)
                if (c.type.kind == ColumnType::Other || c.type.viewed || !add(c.name, c.type))
                    return false;
            continue;
        }
        const ColumnType type = columnType(ib, ie);
        std::string name;
        if (alias != npos)
            name = unquote(alias, true);
        else if (type.kind != ColumnType::Other)
            name = chain(f, ie).parts.back();
        else
            return false;
        const bool column = type.kind != ColumnType::Other || (isName(f, ie) && nextSig(chain(f, ie).end, ie) >= ie);
        if ((column && (type.kind == ColumnType::Other || type.viewed)) || !add(std::move(name), column ? type : ColumnType{}))
            return false;
    }
    return true;
}

// CREATE TABLE [owner.]table AS query: the table made with the columns the query copies, each
// of its declared type with its guard, then the query's rows inserted, as one whole that a
// failure takes back. False (the query's values as SQLite types them) for a form whose columns
// the statement does not tell (copiedColumns), and with IF NOT EXISTS, which would fill a table
// that is already there.
bool Translator::createTableAs(size_t k, size_t as, size_t e, const Chain& table, Program& p)
{
    const size_t q = nextSig(as + 1, e);
    std::vector<TableColumn> columns;
    if (q >= e || !copiedColumns(q, e, columns))
        return false;
    Step create;
    create.sql = std::string(asWritten(k, as)) + "(";
    for (size_t i = 0; i < columns.size(); ++i) {
        checkNameLength(columns[i].name);
        create.sql += i ? ", \"" : "\"";
        for (char ch : columns[i].name)
            create.sql += ch == '"' ? std::string("\"\"") : std::string(1, ch);
        create.sql += "\"";
        if (const std::string type = typeText(columns[i].type); !type.empty())
            create.sql += " " + type;
        if (columns[i].type.notNull)  // as Oracle copies a column's NOT NULL
            create.sql += " NOT NULL";
    }
    create.sql += guardChecks(columns, table, true) + ")";
    Step insert;
    insert.sql = "INSERT INTO " + table.out + " " + expr(q, e);
    insert.preparedAtRun = true;  // the table is there once the step before has run
    p.steps.push_back(std::move(create));
    p.steps.push_back(std::move(insert));
    p.block = true;
    return true;
}

// CREATE TABLE [owner.]table (columns): the typed columns carry their guard, a CHECK of the
// table that calls ORA_GUARD_ROW, so that the stored schema refuses a value its declaration
// cannot hold whatever wrote it. CREATE TABLE ... AS query keeps the declared types of the
// columns it copies (createTableAs). False for any other form.
bool Translator::createTable(size_t k, size_t e, Program& p)
{
    const size_t w = nextSig(k + 1, e);
    if (!isWord(w, "TABLE"))
        return false;
    size_t at = nextSig(w + 1, e);
    const bool ifNotExists =
        isWord(at, "IF") && isWord(nextSig(at + 1, e), "NOT") && isWord(nextSig(nextSig(at + 1, e) + 1, e), "EXISTS");
    if (ifNotExists)
        at = nextSig(nextSig(nextSig(at + 1, e) + 1, e) + 1, e);
    if (!isName(at, e))
        return false;
    const Chain table = chain(at, e);
    const size_t open = nextSig(table.end, e);
    if (table.parts.size() > 2 || table.parts.back() == "*")
        return false;
    checkNameLength(table.parts.back());
    if (isWord(open, "AS") && !ifNotExists)
        return createTableAs(k, open, e, table, p);
    if (!isOp(open, "("))
        return false;
    const size_t close = matchParen(open, e);
    Step st;
    st.sql = std::string(asWritten(k, open + 1));
    bool first = true;
    std::vector<TableColumn> typed;
    for (const auto& [ab, ae] : splitArgs(open, close)) {
        if (!first)
            st.sql += ',';
        first = false;
        std::optional<TableColumn> column;
        st.sql += columnDefinition(ab, ae, column, table, false);
        if (column)
            typed.push_back(std::move(*column));
    }
    st.sql += guardChecks(typed, table, true);
    st.sql += ')';
    if (nextSig(close + 1, e) < e)
        st.sql += expr(close + 1, e);
    p.steps.push_back(std::move(st));
    return true;
}

// ALTER TABLE owner.table ADD [COLUMN] column, or ADD (column, ...), Oracle's form: each column
// carries its guard, a CHECK of its own that calls ORA_GUARD_ROW for it alone. SQLite adds one
// column a statement: several are one step each, undone together when one fails.
bool Translator::alterTableAdd(size_t k, size_t e, Program& p)
{
    const size_t w = nextSig(k + 1, e);
    const size_t at = nextSig(w + 1, e);
    if (!isWord(w, "TABLE") || !isName(at, e))
        return false;
    const Chain table = chain(at, e);
    const size_t add = nextSig(table.end, e);
    if (table.parts.size() > 2 || table.parts.back() == "*" || !isWord(add, "ADD"))
        return false;
    size_t col = nextSig(add + 1, e);
    std::vector<std::pair<size_t, size_t>> columns;
    std::string head;  // ALTER TABLE owner.table ADD, before each column of a list
    if (isOp(col, "(")) {
        const size_t close = matchParen(col, e);
        if (nextSig(close + 1, e) < e)
            refuse("ORA-01735: invalid ALTER TABLE option");
        columns = splitArgs(col, close);
        if (columns.empty())
            refuse("ORA-00904: invalid identifier");
        head = expr(k, col);
        if (head.back() != ' ')
            head += ' ';
    } else {
        if (isWord(col, "COLUMN"))
            col = nextSig(col + 1, e);
        columns.emplace_back(col, e);
    }
    for (const auto& [cb, ce] : columns) {
        const size_t f = nextSig(cb, ce);
        if (!isName(f, ce) || isWord(f, "CONSTRAINT") || isWord(f, "PRIMARY") || isWord(f, "UNIQUE") ||
            isWord(f, "CHECK") || isWord(f, "FOREIGN"))
            return false;
    }
    std::vector<std::string> names;
    for (const auto& [cb, ce] : columns) {
        const size_t f = nextSig(cb, ce);
        std::optional<TableColumn> column;
        Step st;
        st.sql = (head.empty() ? expr(k, f) : head) + columnDefinition(f, ce, column, table, true);
        if (column)
            st.sql += guardChecks({*column}, table, false);
        p.steps.push_back(std::move(st));
        std::string name = unquote(f, true);
        if (std::find(names.begin(), names.end(), name) != names.end())
            refuse("ORA-00957: duplicate column name");
        names.push_back(std::move(name));
    }
    p.block = p.steps.size() > 1;
    return true;
}

// [CREATE GLOBAL] TEMPORARY TABLE owner.name (columns) ON COMMIT PRESERVE ROWS. Rows that
// go at commit are not supported.
Step Translator::createTempTable(size_t k, size_t e)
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
Step Translator::secretStatement(StepKind kind, size_t k, size_t e)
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

std::string Translator::unquote(size_t k, bool upperUnquoted) const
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

} // namespace db::detail
