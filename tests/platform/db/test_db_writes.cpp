// Writes and the schemas' guards: every path that writes a typed column stores a value its
// declaration holds, or fails with Oracle's error and stores nothing.
#include "tests/platform/db/DbFixture.h"

#include "platform/db/connection/Connection.h"

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

inline void PrintTo(const QString& s, std::ostream* os) { *os << s.toStdString(); }

namespace {

class Writes : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        exec("CREATE TABLE KELBO.BT (N NUMBER(5,2), I NUMBER(3), V VARCHAR2(5), C CHAR(3), D DATE, "
             "W VARCHAR2(30), Z NUMBER(3,5), P NUMBER(15,4), Q NUMBER(19), R NUMBER(38), X NUMBER)");
    }

    // The statements of write, separated by ';', then the first column of read; "!" + the error
    // of the first that fails.
    QString outcome(const char* write, const char* read)
    {
        try {
            for (const QString& w : QString::fromUtf8(write).split(QLatin1Char(';'), Qt::SkipEmptyParts))
                exec(w);
            const QVariant v = scalar(QString::fromUtf8(read));
            return v.isNull() ? QStringLiteral("<null>") : v.toString();
        } catch (const db::Error& e) {
            return QStringLiteral("!") + e.message();
        }
    }

    // A statement run on the second connection, the database "OTHER" (a test opens it).
    static void elsewhere(const QString& sql)
    {
        db::Query q(QStringLiteral("OTHER"));
        q.setSql(sql);
        q.execSQL();
    }

    // A statement run on a connection's SQLite handle (the administrative one's by default), past
    // the translation; "!" + SQLite's message when it fails.
    std::string raw(const std::string& sql, db::Database* on = nullptr)
    {
        char* err = nullptr;
        const int rc = sqlite3_exec((on ? on : admin.get())->handle()->sqlite(), sql.c_str(), nullptr, nullptr, &err);
        std::string out;
        if (rc != SQLITE_OK)
            out.append("!").append(err ? err : "");
        sqlite3_free(err);
        return out;
    }

    // The first column of a query's first row on the administrative handle, as SQLite's quote()
    // writes it; "" where there is none.
    std::string rawQuoted(const std::string& sql)
    {
        sqlite3_stmt* st = nullptr;
        std::string out;
        if (sqlite3_prepare_v2(admin->handle()->sqlite(), ("SELECT quote((" + sql + "))").c_str(), -1, &st,
                               nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
        return out;
    }
};

const QString kTooLarge = QStringLiteral("!ORA-01438: value larger than specified precision allowed for this column");
const QString kInvalid = QStringLiteral("!ORA-01722: invalid number");
QString tooLong(const char* column, int actual, int most)
{
    return QStringLiteral("!ORA-12899: value too large for column \"KELBO\".\"BT\".\"%1\" (actual: %2, maximum: %3)")
        .arg(QLatin1String(column))
        .arg(actual)
        .arg(most);
}

} // namespace

// Each form of write stores a value as its column declares it: quoted names, a table without
// an owner, several rows of VALUES, UPDATE of a column list from a query, INSERT ... SELECT.
TEST_F(Writes, EveryFormStoresAsTheColumnDeclares)
{
    struct Case {
        const char* write;
        const char* read;
        QString expected;
    };
    const Case cases[] = {
        {"insert into kelbo.\"BT\" (i) values ('abc')", "select count(*) from kelbo.bt", kInvalid},
        {"insert into \"KELBO\".bt (n, v) values (1.235, 'x')", "select n || v from kelbo.bt", "1.24x"},
        {"insert into kelbo.bt (\"V\") values ('toolong')", "select count(*) from kelbo.bt", tooLong("V", 7, 5)},
        {"insert into kelbo.bt (n, v) values (1.235, 'x'), (2.345, 'y')", "select sum(n) || max(v) from kelbo.bt",
         "3.59y"},
        {"insert into kelbo.bt (n, v) values (1.235, 'x'), (2.345, 'toolongtext')", "select count(*) from kelbo.bt",
         tooLong("V", 11, 5)},
        {"insert into kelbo.bt (i) values (1); update kelbo.bt set (n, c) = (select 1.235, 'a' from dual)",
         "select n || '|' || c || '|' from kelbo.bt", "1.24|a  |"},
        {"insert into kelbo.bt (i) values (1); update kelbo.bt set (n, v) = (select 1.235, 'toolongtext' from dual)",
         "select count(*) from kelbo.bt", tooLong("V", 11, 5)},
        {"insert into kelbo.bt (i) values (1); update kelbo.bt set (n, i) = (select 1.235, 'abc' from dual)",
         "select count(*) from kelbo.bt", kInvalid},
        {"insert into kelbo.bt (i) values (7); update kelbo.bt set (n, x) = (select bt.i + 0.005, bt.i from dual)",
         "select n || '|' || x from kelbo.bt", "7.01|7"},
        // a column named twice
        {"insert into kelbo.bt (i, n, I) values (1, 2, 3)", "select count(*) from kelbo.bt",
         "!ORA-00957: duplicate column name"},
        // no literal of Oracle's: no BLOB reaches a character column
        {"insert into kelbo.bt (v, c) values (x'6162', X'61')", "select count(*) from kelbo.bt",
         "!ORA-00917: missing comma"},
        {"insert into kelbo.bt (v) select x'ffff' from dual", "select count(*) from kelbo.bt",
         "!ORA-00933: SQL command not properly ended"},
        {"insert into kelbo.bt (v) values ('x''61')", "select v from kelbo.bt", "x'61"},
        // scale above precision: zero, and what rounds to it
        {"insert into kelbo.bt (z) values (0); insert into kelbo.bt (z) values ('-0');"
         "insert into kelbo.bt (z) values (0.0e-3); insert into kelbo.bt (z) values (0.000001);"
         "insert into kelbo.bt (z) select 0 from dual",
         "select count(*) from kelbo.bt where z = 0", "5"},
        {"insert into kelbo.bt (z) values (0.00999)", "select z from kelbo.bt", "0.00999"},
        {"insert into kelbo.bt (z) values (0.01)", "select count(*) from kelbo.bt", kTooLarge},
        // a DATE into a NUMBER, into a character column (the session's format)
        {"insert into kelbo.bt (x) values (date '2020-01-02')", "select count(*) from kelbo.bt",
         "!ORA-00932: inconsistent datatypes: expected NUMBER got DATE"},
        {"insert into kelbo.bt (x) select sysdate from dual", "select count(*) from kelbo.bt",
         "!ORA-00932: inconsistent datatypes: expected NUMBER got DATE"},
        {"insert into kelbo.bt (w) values (date '2020-01-02')", "select w from kelbo.bt", "02/01/2020 00:00:00"},
        {"insert into kelbo.bt (w) select date '2020-01-03' from dual", "select w from kelbo.bt",
         "03/01/2020 00:00:00"},
        {"insert into kelbo.bt (d) values (date '2020-01-04'); update kelbo.bt set w = d", "select w from kelbo.bt",
         "04/01/2020 00:00:00"},
        // texts of the stored shape that are no date: refused by every path
        {"insert into kelbo.bt (d) values ('2024-13-45 00:00:00')", "select count(*) from kelbo.bt",
         "!ORA-01861: literal does not match format string"},
        {"insert into kelbo.bt (d) values ('2024-02-30 00:00:00')", "select count(*) from kelbo.bt",
         "!ORA-01861: literal does not match format string"},
        {"insert into kelbo.bt (d) select '2024-01-01 25:00:00' from dual", "select count(*) from kelbo.bt",
         "!ORA-01861: literal does not match format string"},
        {"insert into kelbo.bt (i) values (1); update kelbo.bt set d = '2023-02-29 00:00:00'",
         "select count(*) from kelbo.bt where d is not null", "!ORA-01861: literal does not match format string"},
        {"insert into kelbo.bt (d) values ('2024-02-29 23:59:59')", "select to_char(d, 'DD/MM/YYYY') from kelbo.bt",
         "29/02/2024"},
    };
    for (const Case& c : cases) {
        exec("DELETE FROM KELBO.BT");
        EXPECT_EQ(outcome(c.write, c.read), c.expected) << c.write;
    }

    // a table without an owner
    exec("create table tq (n number(5,2), v varchar2(3))");
    EXPECT_EQ(outcome("insert into tq values (1.235, 'toolong')", "select count(*) from tq"),
              "!ORA-12899: value too large for column \"TQ\".\"V\" (actual: 7, maximum: 3)");
    EXPECT_EQ(outcome("insert into tq values (1.235, 'ok')", "select n || v from tq"), "1.24ok");
    EXPECT_EQ(outcome("", "select count(*) from tq where n = '1.24'"), "1");
    EXPECT_EQ(outcome("", "select count(*) from tq where n = 'x'"), kInvalid);
}

// A value at a column's largest, past 15 digits, is stored alike by VALUES and by a query.
TEST_F(Writes, AQueryStoresWhatValuesStores)
{
    const char* const values[][2] = {
        {"p", "99999999999.999949"},       {"p", "-99999999999.9999"},
        {"q", "9999999999999999999"},      {"r", "99999999999999999999999999999999999999"},
        {"x", "4811869750443785738.56"},   {"x", "-32849838287.84874575854415605"},
        {"n", "999.994"},
    };
    for (const auto& [column, value] : values) {
        exec("DELETE FROM KELBO.BT");
        const QString c = QString::fromLatin1(column), v = QString::fromLatin1(value);
        exec("insert into kelbo.bt (i, " + c + ") values (1, " + v + ")");
        exec("insert into kelbo.bt (i, " + c + ") select 2, " + v + " from dual");
        exec("insert into kelbo.bt (i) values (3)");
        exec("update kelbo.bt set " + c + " = " + v + " where i = 3");
        EXPECT_EQ(outcome("", "select count(distinct " + QByteArray(column) + ") || '/' || count(" + column +
                                  ") from kelbo.bt"),
                  "1/3")
            << value;
    }
    EXPECT_EQ(outcome("insert into kelbo.bt (p) select 99999999999.99995 from dual", "select 1 from dual"), kTooLarge);
}

// The stored schema refuses what a write past the translation would leave: a value of the wrong
// kind, too long, too large or not at its scale; a value that conforms passes.
TEST_F(Writes, TheSchemaGuardsWritesPastTheTranslation)
{
    struct Case {
        const char* sql;
        std::string error;  // empty: stored
    };
    const Case cases[] = {
        {"INSERT INTO KELBO.BT (N, I, V, C, D, X) VALUES (1.25, 999, 'abcde', 'ab', '2024-02-29 00:00:00', 'x1')",
         "ORA-01722: invalid number"},
        {"INSERT INTO KELBO.BT (N, I, V, C, D, X) VALUES (1.25, -999, 'abcde', 'abc', '2024-02-29 00:00:00', 1e300)", ""},
        {"INSERT INTO KELBO.BT (N) VALUES (1.235)", "ORA-01438: value larger than specified precision allowed for this column"},
        {"INSERT INTO KELBO.BT (N) VALUES (1000)", "ORA-01438: value larger than specified precision allowed for this column"},
        {"INSERT INTO KELBO.BT (N) VALUES ('1.5')", ""},
        {"INSERT INTO KELBO.BT (I) VALUES (1.5)", "ORA-01438: value larger than specified precision allowed for this column"},
        {"INSERT INTO KELBO.BT (I) VALUES (1000)", "ORA-01438: value larger than specified precision allowed for this column"},
        {"INSERT INTO KELBO.BT (I) VALUES ('abc')", "ORA-01722: invalid number"},
        {"INSERT INTO KELBO.BT (I) VALUES ('2020-01-02 00:00:00')", "ORA-00932: inconsistent datatypes: expected NUMBER got DATE"},
        {"INSERT INTO KELBO.BT (Z) VALUES (0)", ""},
        {"INSERT INTO KELBO.BT (Q) VALUES (1e19)", "ORA-01438: value larger than specified precision allowed for this column"},
        {"INSERT INTO KELBO.BT (Q) VALUES (9.999999999999998e18)", ""},
        {"INSERT INTO KELBO.BT (Q) VALUES (1.0001e19)", "ORA-01438: value larger than specified precision allowed for this column"},
        {"INSERT INTO KELBO.BT (P) VALUES (99999999999.9999)", ""},
        {"INSERT INTO KELBO.BT (V) VALUES ('abcdef')",
         "ORA-12899: value too large for column \"KELBO\".\"BT\".\"V\" (actual: 6, maximum: 5)"},
        {"INSERT INTO KELBO.BT (V) VALUES ('ação')",  // bytes, not characters
         "ORA-12899: value too large for column \"KELBO\".\"BT\".\"V\" (actual: 6, maximum: 5)"},
        {"INSERT INTO KELBO.BT (C) VALUES ('abcd')",
         "ORA-12899: value too large for column \"KELBO\".\"BT\".\"C\" (actual: 4, maximum: 3)"},
        {"INSERT INTO KELBO.BT (D) VALUES ('not a date')", "ORA-01861: literal does not match format string"},
        {"INSERT INTO KELBO.BT (D) VALUES ('2024-02-30 00:00:00')", "ORA-01839: date not valid for month specified"},
        {"INSERT INTO KELBO.BT (D) VALUES (20240101)", "ORA-00932: inconsistent datatypes: expected DATE got NUMBER"},
        {"INSERT INTO KELBO.BT (D) VALUES (x'00')", "ORA-00932: inconsistent datatypes: expected DATE got BLOB"},
        {"INSERT INTO KELBO.BT (N) VALUES (1); UPDATE KELBO.BT SET V = 'toolong'",
         "ORA-12899: value too large for column \"KELBO\".\"BT\".\"V\" (actual: 7, maximum: 5)"},
        {"INSERT INTO KELBO.BT (N) VALUES (1); INSERT INTO KELBO.BT (rowid, N) VALUES (1, 2) "
         "ON CONFLICT DO UPDATE SET I = 1.5",
         "ORA-01438: value larger than specified precision allowed for this column"},
    };
    for (const Case& c : cases) {
        raw("DELETE FROM KELBO.BT");
        const std::string got = raw(c.sql);
        EXPECT_EQ(got, c.error.empty() ? std::string() : std::string("!").append(c.error)) << c.sql;
    }
    // nothing that failed was stored
    raw("DELETE FROM KELBO.BT");
    raw("INSERT INTO KELBO.BT (N, V) VALUES (1.235, 'abcdef')");
    EXPECT_EQ(outcome("", "select count(*) from kelbo.bt"), "0");
}

// Every declared type the engine takes (negative scales, scales above the precision, values past
// 15 digits at a column's limit) stores what it holds, by every form of write, as a value that
// the stored schema's guard lets pass again (the table's CHECK and, in a table made without
// one, the triggers); what it cannot hold is refused alike.
TEST_F(Writes, EveryDeclaredTypeStoresWhatItHoldsAndItsGuardTakesIt)
{
    const char* const declared =
        "(A NUMBER(2,-1), B NUMBER(15,-2), C NUMBER(38,-2), D NUMBER(18,19), E NUMBER(3,5), F NUMBER(38), "
        "G NUMBER(18,3), H NUMBER(18,2), I NUMBER(19), J NUMBER(16), K NUMBER(5,2), L INTEGER, M NUMBER, "
        "N FLOAT, O NUMBER(1), P DECIMAL(4,1), V VARCHAR2(3), W CHAR(3), X DATE)";
    exec(QStringLiteral("CREATE TABLE KELBO.TY ") + QLatin1String(declared));
    ASSERT_EQ(raw(std::string("CREATE TABLE KELBO.TYT ") + declared), "");
    auto later = db::oracle::openAdministrative(dir.path(), QStringLiteral("LATER"));  // guards TYT by triggers
    struct Case {
        const char* column;
        const char* value;  // a literal
        QString expected;   // the column's text as read back, or "!" + the error
    };
    const Case cases[] = {
        {"a", "150", "150"}, {"a", "155", "160"}, {"a", "-155", "-160"}, {"a", "994", "990"}, {"a", "995", kTooLarge},
        {"a", "4", "0"}, {"a", "1.5", "0"}, {"a", "'150'", "150"},
        {"b", "57", "100"}, {"b", "100", "100"}, {"b", "49", "0"},
        {"b", "99999999999999949", "99999999999999900"}, {"b", "99999999999999950", kTooLarge},
        {"c", "9999999999999999999999999999999999999900", "9999999999999999000000000000000000000000"},
        {"c", "123", "100"}, {"c", "1e40", kTooLarge},
        {"d", "0.0999999999999999999", ".09999999999999999"}, {"d", "0.09", ".09"},
        {"d", "0.00000000000000000005", ".0000000000000000001"}, {"d", "0", "0"}, {"d", "0.1", kTooLarge},
        {"e", "0.00999", ".00999"}, {"e", "0.000005", ".00001"}, {"e", "0.01", kTooLarge},
        {"f", "99999999999999999999999999999999999999", "99999999999999980000000000000000000000"},
        {"f", "-99999999999999999999999999999999999999", "-99999999999999980000000000000000000000"},
        {"f", "12345", "12345"}, {"f", "1e38", kTooLarge},
        {"g", "999999999999999.998", "999999999999999.9"}, {"g", "123.4567", "123.457"}, {"g", "1e15", kTooLarge},
        {"g", "999999999999999.9995", kTooLarge},
        {"h", "9999999999999999.99", "9999999999999998"}, {"h", "9999999999999999.995", kTooLarge},
        {"i", "9999999999999999999", "9999999999999998000"}, {"i", "9223372036854775807", "9223372036854775807"},
        {"i", "1e19", kTooLarge},
        {"j", "9999999999999999", "9999999999999999"}, {"j", "9999999999999999.5", kTooLarge},
        {"k", "999.994", "999.99"}, {"k", "-0.005", "-.01"}, {"k", "999.995", kTooLarge},
        {"l", "1.5", "2"}, {"l", "-2.5", "-3"},
        {"m", "1.5", "1.5"}, {"m", "1e100", "1E+100"},
        {"n", "2.25", "2.25"},
        {"o", "9.4", "9"}, {"o", "9.5", kTooLarge},
        {"p", "999.94", "999.9"}, {"p", "999.95", kTooLarge},
        {"v", "'abc'", "abc"}, {"v", "12", "12"}, {"v", "0.5", ".5"},
        {"v", "'abcd'", "!ORA-12899: value too large for column \"KELBO\".\"TY\".\"V\" (actual: 4, maximum: 3)"},
        {"w", "'a'", "a  "}, {"w", "7", "7  "},
        {"x", "'01/02/2024'", "01/02/2024 00:00:00"}, {"x", "'31/02/2024'", "!ORA-01839: date not valid for month specified"},
    };
    for (const Case& c : cases) {
        const QString column = QLatin1String(c.column), value = QLatin1String(c.value);
        const QString text = c.column[0] == 'x' ? "to_char(x, 'DD/MM/YYYY HH24:MI:SS')" : column + " || ''";
        const QByteArray read = ("select " + text + " from kelbo.ty").toUtf8();
        const QString clear = QStringLiteral("delete from kelbo.ty; ");
        QStringList writes = {"insert into kelbo.ty (" + column + ") values (" + value + ")",
                              "insert into kelbo.ty (" + column + ") select " + value + " from dual",
                              "insert into kelbo.ty (m) values (0); update kelbo.ty set " + column + " = " + value};
        if (c.column[0] < 'v')  // the arithmetic that stores its own result
            writes.append("insert into kelbo.ty (m) values (0); update kelbo.ty set " + column + " = " + value +
                          " + m");
        for (const QString& w : writes)
            EXPECT_EQ(outcome((clear + w).toUtf8(), read), c.expected) << w.toStdString();
        // a bind of the literal's text (a number's into a NUMBER column)
        const bool quoted = value.startsWith(QLatin1Char('\''));
        if (quoted || c.column[0] < 'v') {
            exec(clear);
            QString bound;
            try {
                db::Query q(QStringLiteral("ADMIN"));
                q.setSql("insert into kelbo.ty (" + column + ") values (:v)");
                q.paramByName(QStringLiteral("v")).setValue(quoted ? value.mid(1, value.size() - 2) : value);
                q.execSQL();
                bound = outcome("", read);
            } catch (const db::Error& e) {
                bound = QStringLiteral("!") + e.message();
            }
            EXPECT_EQ(bound, c.expected) << "bind " << c.value;
        }
        if (c.expected.startsWith(QLatin1Char('!'))) {
            EXPECT_EQ(outcome("", "select count(*) from kelbo.ty"), "0") << c.value;
            continue;
        }
        // what was stored passes both guards as it is
        if (outcome((clear + "insert into kelbo.ty (" + column + ") values (" + value + ")").toUtf8(), read) !=
            c.expected)
            continue;
        const std::string stored = rawQuoted("SELECT " + std::string(c.column) + " FROM KELBO.TY");
        for (const char* table : {"KELBO.TY", "KELBO.TYT"}) {
            const std::string insert =
                std::string("DELETE FROM ") + table + "; INSERT INTO " + table + " (" + c.column + ") VALUES (" + stored + ")";
            EXPECT_EQ(raw(insert, later.get()), "") << insert;
            EXPECT_EQ(rawQuoted(std::string("SELECT ") + c.column + " FROM " + table), stored) << insert;
        }
    }

    // past the translation, what no column of the type holds is refused by both guards
    const char* const refused[][2] = {
        {"A", "155"},  {"A", "15.0"},  {"A", "1000"}, {"B", "150"},       {"C", "1e40"},
        {"D", "0.1"},  {"E", "0.01"},  {"F", "1e38"}, {"G", "1e15"},      {"G", "1.0001"},
        {"H", "1e16"}, {"I", "1e19"},  {"J", "1e16"}, {"O", "10"},        {"P", "1.25"},
    };
    for (const auto& [column, value] : refused)
        for (const char* table : {"KELBO.TY", "KELBO.TYT"}) {
            const std::string insert = std::string("INSERT INTO ") + table + " (" + column + ") VALUES (" + value + ")";
            EXPECT_EQ(raw(insert, later.get()), "!" + kTooLarge.mid(1).toStdString()) << insert;
        }
}

// A column's DEFAULT is stored as an inserted value is, in a table created with it and in a
// column added with it to a table that has a row (which takes it too). One its column cannot hold
// is refused by each INSERT that takes it, and by the ALTER that adds it, with the INSERT's error.
TEST_F(Writes, ADefaultIsStoredAsAnInsertedValueIs)
{
    const QString noDate = QStringLiteral("!ORA-01861: literal does not match format string");
    struct Case {
        const char* column;  // the declaration of X
        const char* read;    // nullptr: '[' || X || ']'
        QString created;     // what a row that leaves X out reads, or "!" + the error
        QString added;       // the same after ALTER TABLE ... ADD
    };
    const Case cases[] = {
        {"char(3) default 'a'", nullptr, "[a  ]", "[a  ]"},
        {"varchar2(5) default 0.5", nullptr, "[.5]", "[.5]"},
        {"varchar2(5) default -12", nullptr, "[-12]", "[-12]"},
        {"number(3) default 1.6", nullptr, "[2]", "[2]"},
        {"number(5,2) default -1.235", nullptr, "[-1.24]", "[-1.24]"},
        {"number(2,-1) default 155", nullptr, "[160]", "[160]"},
        {"number(15,2) default 0 not null", nullptr, "[0]", "[0]"},
        {"number default 1.5", nullptr, "[1.5]", "[1.5]"},
        {"number(3) default '7.5'", nullptr, "[8]", "[8]"},
        {"char(2) default null", nullptr, "[]", "[]"},
        {"date default '01/02/2024'", "to_char(x, 'DD/MM/YYYY HH24:MI:SS')", "01/02/2024 00:00:00",
         "01/02/2024 00:00:00"},
        {"date default '1/2/2024 10:11'", "to_char(x, 'DD/MM/YYYY HH24:MI:SS')", "01/02/2024 10:11:00",
         "01/02/2024 10:11:00"},
        {"date default sysdate not null", "case when x is not null then 'set' end", "set",
         "!ORA-03001: unimplemented feature: a column added to a table that has rows with a DEFAULT that is no "
         "constant"},
        {"date default date '2024-02-29'", "to_char(x, 'DD/MM/YYYY HH24:MI:SS')", "29/02/2024 00:00:00",
         "29/02/2024 00:00:00"},
        {"varchar2(30) default date '2024-02-29'", nullptr, "[29/02/2024 00:00:00]",
         "!ORA-03001: unimplemented feature: a column added to a table that has rows with a DEFAULT that is no "
         "constant"},
        {"number(3) default 1000", nullptr, kTooLarge, kTooLarge},
        {"char(2) default 'abc'", nullptr,
         "!ORA-12899: value too large for column \"KELBO\".\"DF\".\"X\" (actual: 3, maximum: 2)",
         "!ORA-12899: value too large for column \"KELBO\".\"DF\".\"X\" (actual: 3, maximum: 2)"},
        {"number(3) default 'abc'", nullptr, kInvalid, kInvalid},
        {"date default 5", nullptr, "!ORA-00932: inconsistent datatypes: expected DATE got NUMBER",
         "!ORA-00932: inconsistent datatypes: expected DATE got NUMBER"},
        // the stored shape is no text of the default format
        {"date default '2024-02-01 00:00:00'", nullptr, noDate, noDate},
    };
    for (const Case& c : cases) {
        const QString column = QLatin1String(c.column);
        const QByteArray read = QByteArray("select ") + (c.read ? c.read : "'[' || x || ']'") + " from kelbo.df";
        exec("create table kelbo.df (k number, x " + column + ")");
        EXPECT_EQ(outcome("insert into kelbo.df (k) values (1)", read), c.created) << c.column;
        exec(QStringLiteral("drop table kelbo.df"));
        exec(QStringLiteral("create table kelbo.df (k number)"));
        exec(QStringLiteral("insert into kelbo.df (k) values (1)"));
        EXPECT_EQ(outcome(("alter table kelbo.df add x " + column).toUtf8(), read), c.added) << c.column;
        if (!c.added.startsWith(QLatin1Char('!'))) {
            EXPECT_EQ(outcome("delete from kelbo.df; insert into kelbo.df (k) values (2)", read), c.added) << c.column;
        }
        exec(QStringLiteral("drop table kelbo.df"));
    }
}

// The catalogue a connection knows follows another connection's definitions in any schema: a
// table dropped and made again, a column added, a table that did not exist when first named.
TEST_F(Writes, TheCatalogueFollowsAnotherConnectionsDefinitions)
{
    auto other = db::oracle::openAdministrative(dir.path(), QStringLiteral("OTHER"));
    exec("CREATE TABLE KELBO.CT (N NUMBER(5,2), V VARCHAR2(10))");
    exec("INSERT INTO KELBO.CT (N, V) VALUES (1, 'abcd')");  // translated and cached here
    elsewhere("DROP TABLE KELBO.CT");
    elsewhere("CREATE TABLE KELBO.CT (N NUMBER(2), V VARCHAR2(2))");
    EXPECT_EQ(outcome("INSERT INTO KELBO.CT (N, V) VALUES (1, 'abcd')", "select count(*) from kelbo.ct"),
              "!ORA-12899: value too large for column \"KELBO\".\"CT\".\"V\" (actual: 4, maximum: 2)");
    EXPECT_EQ(outcome("INSERT INTO KELBO.CT (N) VALUES (123.4)", "select count(*) from kelbo.ct"), kTooLarge);
    EXPECT_EQ(outcome("INSERT INTO KELBO.CT (N) VALUES (12.34)", "select n from kelbo.ct"), "12");

    elsewhere("ALTER TABLE KELBO.CT ADD M NUMBER(4,1)");
    EXPECT_EQ(outcome("UPDATE KELBO.CT SET M = 2.25, N = 3.4", "select m || '/' || n from kelbo.ct"), "2.3/3");

    EXPECT_EQ(outcome("INSERT INTO KELBO.LATE (N) VALUES (1.25)", "select 1 from dual").left(10), "!ORA-00942");
    elsewhere("CREATE TABLE KELBO.LATE (N NUMBER(3,1))");
    EXPECT_EQ(outcome("INSERT INTO KELBO.LATE (N) VALUES (1.25)", "select n from kelbo.late"), "1.3");
}

// A table made without guards (by a build before them, or past the engine) gets them as
// triggers when a connection opens; its rows stay as they were.
TEST_F(Writes, TablesMadeBeforeTheGuardsGetThemWhenAConnectionOpens)
{
    ASSERT_EQ(raw("CREATE TABLE KELBO.OLD (N NUMBER(5,2), V VARCHAR2(3), D DATE, B CLOB); "
                  "INSERT INTO KELBO.OLD VALUES (1.234, 'abcd', '2024-02-30 00:00:00', 'x')"),
              "");
    auto later = db::oracle::openAdministrative(dir.path(), QStringLiteral("LATER"));
    EXPECT_EQ(raw("INSERT INTO KELBO.OLD (N) VALUES (1.235)", later.get()),
              "!ORA-01438: value larger than specified precision allowed for this column");
    EXPECT_EQ(raw("INSERT INTO KELBO.OLD (V) VALUES ('abcd')", later.get()),
              "!ORA-12899: value too large for column \"KELBO\".\"OLD\".\"V\" (actual: 4, maximum: 3)");
    EXPECT_EQ(raw("INSERT INTO KELBO.OLD (N, V, D, B) VALUES (1.23, 'abc', '2024-02-29 00:00:00', 'long text')",
                  later.get()),
              "");
    EXPECT_EQ(raw("UPDATE KELBO.OLD SET D = 'x' WHERE V = 'abc'", later.get()),
              "!ORA-01861: literal does not match format string");
    EXPECT_EQ(outcome("insert into kelbo.old (n, v) values (2.345, 'xy')", "select count(*) from kelbo.old"), "3");
    // a second connection finds them there and adds nothing
    auto again = db::oracle::openAdministrative(dir.path(), QStringLiteral("AGAIN"));
    EXPECT_EQ(outcome("", "select count(*) from kelbo.sqlite_schema where type = 'trigger'"), "2");
}

// A name with a double quote in a table made without guards is quoted in its triggers: the
// table is guarded, and so are the others the same connection guards.
TEST_F(Writes, TriggersQuoteTheNamesTheyGuard)
{
    ASSERT_EQ(raw("CREATE TABLE KELBO.\"O\"\"DD\" (\"X\"\"Q\" VARCHAR2(2), N NUMBER(2)); "
                  "CREATE TABLE KELBO.PLAIN (N NUMBER(2))"),
              "");
    auto later = db::oracle::openAdministrative(dir.path(), QStringLiteral("LATER"));
    EXPECT_EQ(raw("INSERT INTO KELBO.\"O\"\"DD\" (\"X\"\"Q\") VALUES ('abc')", later.get()),
              "!ORA-12899: value too large for column \"KELBO\".\"O\"\"DD\".\"X\"\"Q\" (actual: 3, maximum: 2)");
    EXPECT_EQ(raw("UPDATE KELBO.\"O\"\"DD\" SET N = 123", later.get()), "");  // no row
    EXPECT_EQ(raw("INSERT INTO KELBO.\"O\"\"DD\" (N) VALUES (123)", later.get()), "!" + kTooLarge.mid(1).toStdString());
    EXPECT_EQ(raw("INSERT INTO KELBO.PLAIN (N) VALUES (123)", later.get()), "!" + kTooLarge.mid(1).toStdString());
    // found again by the next connection, which adds none
    auto again = db::oracle::openAdministrative(dir.path(), QStringLiteral("AGAIN"));
    EXPECT_EQ(outcome("", "select count(*) from kelbo.sqlite_schema where type = 'trigger'"), "4");
}

// A renamed table's guard names it as it is named now, on this connection and on one opened
// before the rename; its rows and its guard's work stay as they were.
TEST_F(Writes, ARenamedTableIsNamedByItsGuard)
{
    exec(QStringLiteral("CREATE TABLE KELBO.RN (K NUMBER(2), V VARCHAR2(2))"));
    exec(QStringLiteral("INSERT INTO KELBO.RN (K, V) VALUES (1, 'ab')"));
    auto other = db::oracle::openAdministrative(dir.path(), QStringLiteral("OTHER"));
    const auto tooLong = [](const char* table) {
        return std::string("!ORA-12899: value too large for column \"KELBO\".") + table + ".\"V\" (actual: 3, maximum: 2)";
    };
    for (const auto& [to, quoted] : {std::pair{"rn2", "\"RN2\""}, std::pair{"\"Rn 3\"", "\"Rn 3\""}}) {
        exec(QStringLiteral("RENAME ") + (std::string(to) == "rn2" ? "rn" : "rn2") + " TO " + to);
        const std::string table = std::string("KELBO.") + quoted;
        EXPECT_EQ(raw("INSERT INTO " + table + " (V) VALUES ('abc')"), tooLong(quoted));
        EXPECT_EQ(raw("INSERT INTO " + table + " (V) VALUES ('abc')", other.get()), tooLong(quoted));
        EXPECT_EQ(raw("INSERT INTO " + table + " (K) VALUES (100)", other.get()), "!" + kTooLarge.mid(1).toStdString());
        EXPECT_EQ(outcome(("update kelbo." + std::string(to) + " set v = 'abc'").c_str(), "select 1 from dual"),
                  QString::fromStdString(tooLong(quoted)));
        EXPECT_EQ(outcome("", ("select k || v from kelbo." + std::string(to)).c_str()), "1ab");
    }

    // a table guarded by triggers: they are made again, naming it
    ASSERT_EQ(raw("CREATE TABLE KELBO.TRN (V VARCHAR2(2))"), "");
    auto later = db::oracle::openAdministrative(dir.path(), QStringLiteral("LATER"));
    EXPECT_EQ(raw("INSERT INTO KELBO.TRN (V) VALUES ('abc')", later.get()), tooLong("\"TRN\""));
    exec(QStringLiteral("RENAME trn TO trn2"));
    EXPECT_EQ(raw("INSERT INTO KELBO.TRN2 (V) VALUES ('abc')"), tooLong("\"TRN2\""));
    EXPECT_EQ(raw("INSERT INTO KELBO.TRN2 (V) VALUES ('abc')", later.get()), tooLong("\"TRN2\""));
    EXPECT_EQ(outcome("", "select count(*) from kelbo.sqlite_schema where type = 'trigger'"), "2");
}

// A kill during RENAME leaves the table named by its guard: the rename and the rewrite of its
// guard commit together. A child process renames the table and dies at its k-th commit (SQLite's
// commit hook, a point as certain as a test can make it), for each commit the rename makes.
TEST_F(Writes, AKillDuringRenameLeavesTheTableNamedByItsGuard)
{
    exec(QStringLiteral("CREATE TABLE KELBO.RK (K NUMBER(2), V VARCHAR2(2))"));
    exec(QStringLiteral("INSERT INTO KELBO.RK (K, V) VALUES (1, 'ab')"));
    // the table as stored: its name, and whether its guard names it so
    const auto stored = [&] {
        sqlite3_stmt* st = nullptr;
        std::string out;
        if (sqlite3_prepare_v2(admin->handle()->sqlite(),
                               "SELECT group_concat(name || ':' || (instr(sql, '\"KELBO\".\"' || name || '\"') > 0)) "
                               "FROM kelbo.sqlite_schema WHERE type = 'table' AND name IN ('RK', 'RK2')",
                               -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0))
            out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
        return out;
    };
    static int commits, killAt;
    int killed = 0;
    for (int k = 1; k <= 3; ++k) {
        const std::string now = stored();
        ASSERT_TRUE(now == "RK:1" || now == "RK2:1") << "before commit " << k << ": " << now;
        const QString rename = now == "RK:1" ? QStringLiteral("RENAME rk TO rk2") : QStringLiteral("RENAME rk2 TO rk");
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            auto own = db::oracle::openAdministrative(dir.path(), QStringLiteral("KILLED"));
            commits = 0;
            killAt = k;
            sqlite3_commit_hook(own->handle()->sqlite(), [](void*) { return ++commits == killAt ? (::_exit(3), 0) : 0; },
                                nullptr);
            try {
                db::Query q(QStringLiteral("KILLED"));
                q.setSql(rename);
                q.execSQL();
            } catch (...) {
                ::_exit(4);
            }
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 3)) << status;
        killed += WEXITSTATUS(status) == 3;
        const std::string after = stored();
        EXPECT_TRUE(after == "RK:1" || after == "RK2:1") << "killed at commit " << k << ": " << after;
    }
    EXPECT_GE(killed, 1);
    const QByteArray read = stored() == "RK:1" ? "select k || v from kelbo.rk" : "select k || v from kelbo.rk2";
    EXPECT_EQ(outcome("", read.constData()), "1ab");
}

// A table's guard is one check a row: it names the column at fault among many (past the
// arguments one call may take), whatever its name, and no connection adds triggers for the
// columns it guards; a column added later and a table an earlier build made (a check a
// column) stay guarded as well.
TEST_F(Writes, TheRowGuardNamesTheColumnAtFault)
{
    std::string columns;
    for (int i = 1; i <= 150; ++i)
        columns.append("C").append(std::to_string(i)).append(" VARCHAR2(2), ");
    exec(QString::fromStdString("CREATE TABLE KELBO.WIDE (" + columns + "\"A\"\"B\" VARCHAR2(2), \"it's\" NUMBER(2))"));
    const auto wideTooLong = [](const char* column) {
        return std::string("!ORA-12899: value too large for column \"KELBO\".\"WIDE\".") + column +
               " (actual: 3, maximum: 2)";
    };
    EXPECT_EQ(raw("INSERT INTO KELBO.WIDE (C1, C150) VALUES ('ab', 'abc')"), wideTooLong("\"C150\""));
    EXPECT_EQ(raw("INSERT INTO KELBO.WIDE (C99, C101) VALUES ('abc', 'ab')"), wideTooLong("\"C99\""));
    EXPECT_EQ(raw("INSERT INTO KELBO.WIDE (\"A\"\"B\") VALUES ('abc')"), wideTooLong("\"A\"\"B\""));
    EXPECT_EQ(raw("INSERT INTO KELBO.WIDE (\"it's\") VALUES (123)"),
              "!ORA-01438: value larger than specified precision allowed for this column");
    EXPECT_EQ(raw("INSERT INTO KELBO.WIDE (C150, \"A\"\"B\", \"it's\") VALUES ('ab', 'ab', 12)"), "");

    exec("ALTER TABLE KELBO.WIDE ADD LATER NUMBER(3,1)");
    EXPECT_EQ(raw("UPDATE KELBO.WIDE SET LATER = 1.25"),
              "!ORA-01438: value larger than specified precision allowed for this column");

    // the form an earlier build stored, a check a column
    ASSERT_EQ(raw("CREATE TABLE KELBO.EARLIER (V VARCHAR2(3) CHECK (ORA_GUARD(\"V\", 'V3', '\"KELBO\".\"EARLIER\".\"V\"')))"),
              "");
    auto later = db::oracle::openAdministrative(dir.path(), QStringLiteral("LATER"));
    EXPECT_EQ(raw("INSERT INTO KELBO.EARLIER (V) VALUES ('abcd')", later.get()),
              "!ORA-12899: value too large for column \"KELBO\".\"EARLIER\".\"V\" (actual: 4, maximum: 3)");
    EXPECT_EQ(outcome("", "select count(*) from kelbo.sqlite_schema where type = 'trigger'"), "0");
}

// A query's column is stored as it is where its declaration fits the column written, and
// converted as before where it is wider: a copy stores what a conversion would have stored.
TEST_F(Writes, ACopiedColumnStoresWhatAConversionWould)
{
    exec("CREATE TABLE KELBO.SRC (N NUMBER(5,2), M NUMBER(6,3), I NUMBER(3), V VARCHAR2(5), C CHAR(3), D DATE, "
         "W VARCHAR2(30), X NUMBER, Q NUMBER(19))");
    exec("INSERT INTO KELBO.SRC (N, M, I, V, C, D, W, X, Q) VALUES (-999.99, 1.235, 999, 'abcde', 'ab', "
         "date '2024-02-29', 'toolongtext', 1.235, 999999999999999999)");
    exec("CREATE VIEW KELBO.SRCV AS SELECT N FROM KELBO.SRC UNION ALL SELECT M FROM KELBO.SRC");
    struct Case {
        const char* write;
        const char* read;
        QString expected;
    };
    const Case cases[] = {
        // equal and narrower declarations
        {"insert into kelbo.bt (n, i, v, c, d, x) select n, i, v, c, d, x from kelbo.src",
         "select n || '|' || i || '|' || v || '|' || c || '|' || to_char(d, 'DD/MM/YYYY') || '|' || x from kelbo.bt",
         "-999.99|999|abcde|ab |29/02/2024|1.235"},
        {"insert into kelbo.bt (n, p, w, v, x, q, r) select i, s.n, v, c, q, q, q from kelbo.src s",
         "select n || '|' || p || '|' || w || '|' || v || '|' || x || '|' || q || '|' || r from kelbo.bt",
         "999|-999.99|abcde|ab |999999999999999999|999999999999999999|999999999999999999"},
        {"insert into kelbo.bt (n) select n from (select n from kelbo.src) where n < 0", "select n from kelbo.bt",
         "-999.99"},
        // wider ones are converted
        {"insert into kelbo.bt (n, i, c, w, v) select m, m, v, d, c from kelbo.src",
         "select n || '|' || i || '|' || c || '|' || w || '|' || v || '|' from kelbo.bt",
         "!ORA-12899: value too large for column \"KELBO\".\"BT\".\"C\" (actual: 5, maximum: 3)"},
        {"insert into kelbo.bt (n, i, c, w) select m, x, c, d from kelbo.src",
         "select n || '|' || i || '|' || c || '|' || w from kelbo.bt", "1.24|1|ab |29/02/2024 00:00:00"},
        {"insert into kelbo.bt (v) select w from kelbo.src", "select count(*) from kelbo.bt", tooLong("V", 11, 5)},
        {"insert into kelbo.bt (i) select n from kelbo.src", "select count(*) from kelbo.bt", kTooLarge},
        {"insert into kelbo.bt (x) select d from kelbo.src", "select count(*) from kelbo.bt",
         "!ORA-00932: inconsistent datatypes: expected NUMBER got DATE"},
        // the first branch of a set operator tells nothing of the others'; a WITH's name may be a table's
        {"insert into kelbo.bt (n) select n from kelbo.src union all select m from kelbo.src",
         "select sum(n) from kelbo.bt", "-998.75"},
        {"insert into kelbo.bt (n) with src as (select m n from kelbo.src) select n from src",
         "select n from kelbo.bt", "1.24"},
        // nor does a view's column, whose type SQLite reads off its first branch
        {"insert into kelbo.bt (n) select n from kelbo.srcv", "select sum(n) from kelbo.bt", "-998.75"},
        // UPDATE from a column of its own table, and from a query
        {"insert into kelbo.bt (i, w) values (7, 'xy'); update kelbo.bt set n = i, v = w, x = i",
         "select n || '|' || v || '|' || x from kelbo.bt", "7|xy|7"},
        {"insert into kelbo.bt (i, w) values (7, 'toolong'); update kelbo.bt set v = w", "select count(v) from kelbo.bt",
         tooLong("V", 7, 5)},
        {"insert into kelbo.bt (i) values (7); update kelbo.bt set (n, v, c) = (select m, v, c from kelbo.src)",
         "select n || '|' || v || '|' || c || '|' from kelbo.bt", "1.24|abcde|ab |"},
    };
    for (const Case& c : cases) {
        exec("DELETE FROM KELBO.BT");
        EXPECT_EQ(outcome(c.write, c.read), c.expected) << c.write;
    }
}

// A table written before the guards may hold a value its declaration does not allow: a copy of
// it meets the guard of the column written, and nothing is stored.
TEST_F(Writes, ACopyOfAValueItsDeclarationRefusesMeetsTheGuard)
{
    ASSERT_EQ(raw("CREATE TABLE KELBO.OLDSRC (N NUMBER(5,2), V VARCHAR2(5), D DATE); "
                  "INSERT INTO KELBO.OLDSRC VALUES (1.235, 'abcdefg', '2024-02-30 00:00:00'); "
                  "INSERT INTO KELBO.OLDSRC VALUES (1.5, 'ab', '2024-02-28 00:00:00')"),
              "");
    const char* const writes[][2] = {
        {"insert into kelbo.bt (n) select n from kelbo.oldsrc", "ORA-01438"},
        {"insert into kelbo.bt (v) select v from kelbo.oldsrc", "ORA-12899"},
        {"insert into kelbo.bt (d) select d from kelbo.oldsrc", "ORA-01839"},
        {"insert into kelbo.bt (i) values (1); update kelbo.bt set (n, v) = (select n, v from kelbo.oldsrc where rowid = 1)",
         "ORA-01438"},
    };
    for (const auto& [write, error] : writes) {
        exec("DELETE FROM KELBO.BT");
        EXPECT_EQ(outcome(write, "select count(n) + count(v) + count(d) from kelbo.bt").left(10),
                  QStringLiteral("!") + QLatin1String(error))
            << write;
    }
}

// UPDATE's arithmetic into a NUMBER column stores its result in the same call: rounded at the
// scale, refused past the precision, as a query's value stored through ORA_STORE is.
TEST_F(Writes, UpdateArithmeticStoresAsTheColumnDeclares)
{
    struct Case {
        const char* x;  // the row's X (NUMBER) and W (VARCHAR2(30)); its D is a date
        const char* w;
        const char* column;
        const char* value;
        QString expected;
    };
    const QString date = QStringLiteral("!ORA-00932: inconsistent datatypes: expected NUMBER got DATE");
    const Case cases[] = {
        {"1.234", "null", "n", "x + 0", "1.23"},
        {"1.235", "null", "n", "x + 0", "1.24"},
        {"-1.235", "null", "n", "x * 1", "-1.24"},
        {"999.994", "null", "n", "x - 0", "999.99"},
        {"999.995", "null", "n", "x + 0", kTooLarge},
        {"-999.995", "null", "n", "-x - 0", kTooLarge},
        {"0.004", "null", "n", "x + 0", "0"},
        {"null", "null", "n", "x + 1", "<null>"},
        {"998.5", "null", "i", "x + 0", "999"},
        {"-999.4", "null", "i", "x + 0", "-999"},
        {"999.5", "null", "i", "x + 0", kTooLarge},
        {"1", "null", "x", "x / 3", ".3333333333333333"},
        {"1.1", "null", "x", "x * 3", "3.3"},
        {"99999999999.99995", "null", "p", "x + 0", kTooLarge},
        {"99999999999.99994", "null", "p", "x + 0", "99999999999.9999"},
        {"9223372036854775807", "null", "q", "x + 1", "9223372036854776000"},
        {"1e37", "null", "r", "x * 10", kTooLarge},  // 39 digits
        {"1e37", "null", "r", "x * 9.9", "99000000000000000000000000000000000000"},
        {"1e37", "null", "r", "x * 100", kTooLarge},
        {"0.001234", "null", "z", "x + 0", ".00123"},  // scale above precision: through ORA_STORE
        {"1", "'1.235'", "n", "w + 1", "2.24"},
        {"1", "'abc'", "n", "w + 1", kInvalid},
        {"1", "null", "n", "d + 1", date},
        {"1", "null", "x", "d - x", date},
    };
    for (const Case& c : cases) {
        const QString column = QLatin1String(c.column), value = QLatin1String(c.value);
        const QString setup = QStringLiteral("delete from kelbo.bt; insert into kelbo.bt (v, x, w, d) values ('a', %1, %2, "
                                             "date '2024-01-01')")
                                  .arg(QLatin1String(c.x), QLatin1String(c.w));
        const QString read = "select " + column + " || '' from kelbo.bt where v = '%1'";
        const QString updated = outcome((setup + "; update kelbo.bt set " + column + " = " + value).toUtf8(),
                                        read.arg(QLatin1Char('a')).toUtf8());
        const QString inserted = outcome((setup + "; insert into kelbo.bt (v, " + column + ") select 'b', " + value +
                                          " from kelbo.bt")
                                             .toUtf8(),
                                         read.arg(QLatin1Char('b')).toUtf8());
        EXPECT_EQ(updated, c.expected) << c.column << " = " << c.value << " with " << c.x;
        EXPECT_EQ(inserted, c.expected) << c.column << " = " << c.value << " with " << c.x;
    }
}

// Inside a transaction the catalogue is read once a schema's snapshot is taken, and still follows
// another connection's definitions made before it: at the first statement of a transaction, and in
// one that has not yet read the schema. This connection's own definitions are followed at once,
// and again when a rollback takes them back.
TEST_F(Writes, TheCatalogueFollowsDefinitionsAcrossTransactions)
{
    auto other = db::oracle::openAdministrative(dir.path(), QStringLiteral("OTHER"));
    exec("CREATE TABLE KELBO.CT (N NUMBER(5,2), V VARCHAR2(10))");
    admin->startTransaction();
    exec("INSERT INTO KELBO.CT (N, V) VALUES (1, 'abcd')");
    admin->commit();
    elsewhere("DROP TABLE KELBO.CT");
    elsewhere("CREATE TABLE KELBO.CT (N NUMBER(2), V VARCHAR2(2))");
    admin->startTransaction();
    EXPECT_EQ(outcome("INSERT INTO KELBO.CT (N, V) VALUES (1, 'abcd')", "select count(*) from kelbo.ct"),
              "!ORA-12899: value too large for column \"KELBO\".\"CT\".\"V\" (actual: 4, maximum: 2)");
    EXPECT_EQ(outcome("INSERT INTO KELBO.CT (N) VALUES (12.34)", "select n from kelbo.ct"), "12");
    admin->commit();

    // a transaction begun before the other's definition, that has read nothing yet
    admin->startTransaction();
    elsewhere("ALTER TABLE KELBO.CT ADD M NUMBER(4,1)");
    EXPECT_EQ(outcome("UPDATE KELBO.CT SET M = 2.25, N = 3.4", "select m || '/' || n from kelbo.ct"), "2.3/3");
    admin->commit();

    // its own definitions, followed in the transaction, then taken back
    admin->startTransaction();
    exec("UPDATE KELBO.CT SET N = 1");  // the schemas' snapshots are taken
    exec("DROP TABLE KELBO.CT");
    exec("CREATE TABLE KELBO.CT (N NUMBER(1), V VARCHAR2(1))");
    EXPECT_EQ(outcome("INSERT INTO KELBO.CT (V) VALUES ('ab')", "select 1 from dual"),
              "!ORA-12899: value too large for column \"KELBO\".\"CT\".\"V\" (actual: 2, maximum: 1)");
    admin->rollback();
    EXPECT_EQ(outcome("INSERT INTO KELBO.CT (M, V) VALUES (1.25, 'ab')", "select m || v from kelbo.ct where v = 'ab'"),
              "1.3ab");
}

namespace {

// What a write left in the first column of read, as kind and value ("R:1.24", "T:'ab '",
// "D:2024-02-29T00:00:00", "null"), or "!" + the error it failed with; binds bound by name.
QString stored(const QString& write, const char* read, const std::vector<std::pair<QString, QVariant>>& binds)
{
    try {
        db::Query w(QStringLiteral("ADMIN"));
        w.setSql(write);
        for (const auto& [name, value] : binds)
            w.paramByName(name).setValue(value);
        w.execSQL();
        db::Query r(QStringLiteral("ADMIN"));
        r.setSql(QString::fromUtf8(read));
        r.open();
        if (r.eof())
            return QStringLiteral("<no row>");
        const QVariant v = r.field(0).storedValue();
        switch (v.metaType().id()) {
        case QMetaType::UnknownType:
            return QStringLiteral("null");
        case QMetaType::LongLong:
            return QStringLiteral("I:") + QString::number(v.toLongLong());
        case QMetaType::Double:
            return QStringLiteral("R:") + QString::number(v.toDouble(), 'g', 17);
        case QMetaType::QDateTime:
            return QStringLiteral("D:") + v.toDateTime().toString(Qt::ISODate);
        default:
            return QStringLiteral("T:'") + v.toString() + QLatin1Char('\'');
        }
    } catch (const db::Error& e) {
        return QStringLiteral("!") + e.message();
    }
}

} // namespace

// A bind that is a whole VALUES item is stored as its column declares, exactly as the same
// value written through INSERT ... SELECT (where ORA_STORE converts it) and, where the value has
// one, as its literal: the same value, or the same error with nothing written.
TEST_F(Writes, ABindStoresWhatAQueryAndALiteralStore)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* column;
        QVariant value;
        const char* literal;  // nullptr: none
        QString expected;
    };
    const QString kDateNumber = QStringLiteral("!ORA-00932: inconsistent datatypes: expected DATE got NUMBER");
    const Case cases[] = {
        // NUMBER(5,2), NUMBER(3), NUMBER(3,5), NUMBER(15,4), NUMBER(19), NUMBER
        {"n", 1.235, "1.235", "R:1.24"},
        {"n", -0.005, "-0.005", "R:-0.01"},
        {"n", 999.994, "999.994", "R:999.99000000000001"},
        {"n", 999.995, "999.995", kTooLarge},
        {"n", qint64(12), "12", "I:12"},
        {"n", qint64(1000), "1000", kTooLarge},
        {"n", QStringLiteral(" 1.5 "), "' 1.5 '", "R:1.5"},
        {"n", QStringLiteral("1e2"), "'1e2'", "I:100"},
        {"n", QStringLiteral("abc"), "'abc'", kInvalid},
        {"n", QStringLiteral(""), "''", "null"},
        {"n", QStringLiteral("2020-01-02 00:00:00"), "'2020-01-02 00:00:00'",
         "!ORA-00932: inconsistent datatypes: expected NUMBER got DATE"},
        {"n", QDate(2020, 1, 2), nullptr, "!ORA-00932: inconsistent datatypes: expected NUMBER got DATE"},
        {"n", QByteArray("\x01", 1), nullptr, kInvalid},
        {"n", std::nan(""), nullptr, "null"},
        {"i", 1.5, "1.5", "I:2"},
        {"i", -999.4, "-999.4", "I:-999"},
        {"i", 999.5, "999.5", kTooLarge},
        {"z", 0.00999, "0.00999", "R:0.0099900000000000006"},
        {"z", 0.000001, "0.000001", "I:0"},
        {"z", 0.01, "0.01", kTooLarge},
        {"p", QStringLiteral("99999999999.99995"), "99999999999.99995", kTooLarge},
        {"q", QStringLiteral("9999999999999999999"), "9999999999999999999", "R:9.999999999999998e+18"},
        {"x", QStringLiteral("4811869750443785738.56"), "4811869750443785738.56", "I:4811869750443786240"},
        {"x", inf, nullptr, "R:inf"},
        // VARCHAR2(5), CHAR(3), VARCHAR2(30): bytes, not characters
        {"v", QStringLiteral("abcde"), "'abcde'", "T:'abcde'"},
        {"v", QStringLiteral("abcdef"), "'abcdef'", tooLong("V", 6, 5)},
        {"v", QStringLiteral("ação"), "'ação'", tooLong("V", 6, 5)},
        {"v", qint64(12345), "12345", "T:'12345'"},
        {"v", qint64(-12345), "-12345", tooLong("V", 6, 5)},
        {"v", 0.5, "0.5", "T:'.5'"},
        {"v", QStringLiteral(""), "''", "null"},
        {"c", QStringLiteral("ab"), "'ab'", "T:'ab '"},
        {"c", QStringLiteral("abc"), "'abc'", "T:'abc'"},
        {"c", QStringLiteral("abcd"), "'abcd'", tooLong("C", 4, 3)},
        {"c", qint64(7), "7", "T:'7  '"},
        {"w", QDate(2024, 2, 29), nullptr, "T:'2024-02-29 00:00:00'"},
        {"w", QByteArray("xy"), nullptr, "T:'xy'"},
        // DATE: a stored date as it is, any other text through TO_DATE
        {"d", QDate(2024, 2, 29), "'2024-02-29 00:00:00'", "D:2024-02-29T00:00:00"},
        {"d", QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)), "'2024-01-02 03:04:05'", "D:2024-01-02T03:04:05"},
        {"d", QStringLiteral("02/01/2020 10:11:12"), "'02/01/2020 10:11:12'", "D:2020-01-02T10:11:12"},
        {"d", QStringLiteral("2024-02-30 00:00:00"), "'2024-02-30 00:00:00'",
         "!ORA-01861: literal does not match format string"},
        {"d", QStringLiteral("31/02/2020"), "'31/02/2020'", "!ORA-01839: date not valid for month specified"},
        {"d", QStringLiteral("not a date"), "'not a date'", "!ORA-01858: a non-numeric character was found where a numeric was expected"},
        {"d", qint64(20240101), "20240101", kDateNumber},
        {"d", 1.5, "1.5", kDateNumber},
        {"d", QStringLiteral(""), "''", "null"},
    };
    for (const Case& c : cases) {
        const QString column = QString::fromLatin1(c.column);
        const QString read = "select " + column + " from kelbo.bt";
        const QByteArray r = read.toUtf8();
        const std::vector<std::pair<QString, QVariant>> bind = {{QStringLiteral("v"), c.value}};
        const auto written = [&](const QString& write, const std::vector<std::pair<QString, QVariant>>& binds) {
            exec("DELETE FROM KELBO.BT");
            const QString got = stored(write, r.constData(), binds);
            // what failed left nothing
            if (got.startsWith(QLatin1Char('!'))) {
                EXPECT_EQ(outcome("", "select count(*) from kelbo.bt"), "0") << write.toStdString();
            }
            return got;
        };
        const QString insert = "insert into kelbo.bt (r, " + column + ") values (7, ";
        const std::string what = std::string(c.column) + " " + c.value.toString().toStdString();
        EXPECT_EQ(written(insert + ":v)", bind), c.expected) << what;
        EXPECT_EQ(written("insert into kelbo.bt (r, " + column + ") select 7, :v from dual", bind), c.expected)
            << what;
        if (c.literal) {
            EXPECT_EQ(written(insert + QString::fromUtf8(c.literal) + ")", {}), c.expected) << c.literal;
        }
    }
}

// Where a bind is stored by the connection and where by ORA_STORE: each place of a bind used twice
// reads the value as bound; every row of a multi-row VALUES and a block's INSERT store as their
// columns declare; a failure in any row or value writes nothing.
TEST_F(Writes, BindsStoreAsTheirColumnsDeclareInEveryForm)
{
    using Binds = std::vector<std::pair<QString, QVariant>>;
    struct Case {
        const char* write;
        Binds binds;
        const char* read;
        QString expected;
    };
    const QString a = QStringLiteral("a"), b = QStringLiteral("b"), c = QStringLiteral("c"), d = QStringLiteral("d");
    const Case cases[] = {
        // used twice: the second place reads the bound value, not the first column's
        {"insert into kelbo.bt (i, w) values (:a, :a || '')", {{a, 1.5}}, "select i || '|' || w from kelbo.bt",
         "T:'2|1.5'"},
        {"insert into kelbo.bt (i, n) values (:a, :a)", {{a, 1.235}}, "select i || '|' || n from kelbo.bt",
         "T:'1|1.24'"},
        {"insert into kelbo.bt (n, v) values (:a, :b), (:c, :d)",
         {{a, 1.235}, {b, QStringLiteral("x")}, {c, QStringLiteral("2.345")}, {d, qint64(12)}},
         "select sum(n) || '|' || min(v) || max(v) from kelbo.bt", "T:'3.59|12x'"},
        {"insert into kelbo.bt (n, v) values (:a, :b), (:c, :d)",
         {{a, 1.235}, {b, QStringLiteral("x")}, {c, 2.345}, {d, QStringLiteral("toolong")}},
         "select count(*) from kelbo.bt", tooLong("V", 7, 5)},
        {"insert into kelbo.bt (n, c, d) values (:a, :b, :c)",
         {{a, 1.5}, {b, QStringLiteral("ab")}, {c, QStringLiteral("x")}}, "select count(*) from kelbo.bt",
         "!ORA-01858: a non-numeric character was found where a numeric was expected"},
        // of two failures, the one ORA_STORE meets first: in a single row by the table's order of
        // columns, in several rows row by row
        {"insert into kelbo.bt (v, n) values (:a, :b)", {{a, QStringLiteral("toolong")}, {b, QStringLiteral("abc")}},
         "select count(*) from kelbo.bt", kInvalid},
        {"insert into kelbo.bt (v, n) values ('x', 1), (:a, :b)",
         {{a, QStringLiteral("toolong")}, {b, QStringLiteral("abc")}}, "select count(*) from kelbo.bt",
         tooLong("V", 7, 5)},
        {"begin insert into kelbo.bt (n, c) values (:a, :b); end;", {{a, 1.235}, {b, QStringLiteral("ab")}},
         "select n || '|' || c || '|' from kelbo.bt", "T:'1.24|ab |'"},
        {"begin insert into kelbo.bt (n) values (1); insert into kelbo.bt (n) values (:a); end;",
         {{a, QStringLiteral("abc")}}, "select count(*) from kelbo.bt", kInvalid},
    };
    for (const Case& k : cases) {
        exec("DELETE FROM KELBO.BT");
        EXPECT_EQ(stored(QString::fromUtf8(k.write), k.read, k.binds), k.expected) << k.write;
        if (k.expected.startsWith(QLatin1Char('!'))) {
            EXPECT_EQ(outcome("", "select count(*) from kelbo.bt"), "0") << k.write;
        }
    }
}

// An UPDATE that assigns a column twice, in any of its forms, is refused and changes nothing.
TEST_F(Writes, AColumnAssignedTwiceIsRefused)
{
    exec("INSERT INTO KELBO.BT (N, I, V) VALUES (1, 1, 'a')");
    const QString kTwice = QStringLiteral("!ORA-00957: duplicate column name");
    const char* read = "SELECT I || V FROM KELBO.BT";
    for (const char* update : {"UPDATE KELBO.BT SET I = 1, I = 2", "UPDATE KELBO.BT T SET T.I = 1, i = 2",
                               "UPDATE KELBO.BT SET I = 1, \"I\" = 2", "UPDATE KELBO.BT SET (I, V) = (SELECT 2, 'b' FROM DUAL), V = 'c'",
                               "UPDATE KELBO.BT SET V = 'b', (N, V) = (SELECT 2, 'c' FROM DUAL)",
                               "UPDATE KELBO.BT SET X = 1, X = 2", "UPDATE BT SET I = 3, V = 'd', I = 2"})
        EXPECT_EQ(outcome(update, read), kTwice) << update;
    EXPECT_EQ(outcome("UPDATE KELBO.BT SET I = 2, V = 'b', N = I", read), "2b");
    EXPECT_EQ(outcome("UPDATE KELBO.BT SET (I, V) = (SELECT 3, 'c' FROM DUAL), N = 4", read), "3c");
}

// ALTER TABLE ... ADD (column, ...): each column added with its guard; a list that fails adds none.
TEST_F(Writes, AddTakesAListOfColumnsInParentheses)
{
    exec("CREATE TABLE KELBO.AL (K NUMBER)");
    exec("INSERT INTO KELBO.AL (K) VALUES (1)");
    exec("ALTER TABLE KELBO.AL ADD (A NUMBER(3))");
    exec("alter table kelbo.al add(b number(3,1), c varchar2(2), d char(2))");
    exec("ALTER TABLE KELBO.AL ADD E NUMBER(2)");
    const char* read = "SELECT COUNT(*) FROM KELBO.AL";
    const QString kNoColumn = QStringLiteral("!ORA-00904: \"F\": invalid identifier");
    const QString kExists = outcome("ALTER TABLE KELBO.AL ADD A NUMBER", read);  // a column the table has
    ASSERT_TRUE(kExists.startsWith(QStringLiteral("!ORA-"))) << kExists.toStdString();
    const struct {
        const char* write;
        const char* read;
        QString expected;
    } cases[] = {
        {"UPDATE KELBO.AL SET A = 999, B = 99.94, C = 'ab', D = 'x', E = 99",
         "SELECT A || ' ' || B || ' ' || C || D || '.' || E FROM KELBO.AL", "999 99.9 abx .99"},
        {"UPDATE KELBO.AL SET A = 1000", read, kTooLarge},
        {"UPDATE KELBO.AL SET B = 99.95", read, kTooLarge},
        {"UPDATE KELBO.AL SET C = 'abc'", read,
         QStringLiteral("!ORA-12899: value too large for column \"KELBO\".\"AL\".\"C\" (actual: 3, maximum: 2)")},
        {"ALTER TABLE KELBO.AL ADD (F NUMBER, F NUMBER)", read, QStringLiteral("!ORA-00957: duplicate column name")},
        {"SELECT F FROM KELBO.AL", read, kNoColumn},
        {"ALTER TABLE KELBO.AL ADD (F NUMBER, A NUMBER)", read, kExists},
        {"SELECT F FROM KELBO.AL", read, kNoColumn},
        {"ALTER TABLE KELBO.AL ADD (F NUMBER) X", read, QStringLiteral("!ORA-01735: invalid ALTER TABLE option")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(outcome(c.write, c.read), c.expected) << c.write;
}

// CREATE TABLE ... AS query: a copied column keeps its declared type and so its guard (through
// a star, an alias, a subquery in FROM); an expression keeps its value untyped; a query whose
// columns the statement does not tell still makes its table; a failing query leaves no table.
TEST_F(Writes, ACopiedTableKeepsTheDeclaredTypes)
{
    exec("INSERT INTO KELBO.BT (N, I, V, C, D) VALUES (1.5, 7, 'ab', 'a', '01/02/2024')");
    exec("CREATE TABLE KELBO.G2 (N NUMBER(3), V VARCHAR2(2))");
    exec("INSERT INTO KELBO.G2 VALUES (5, 'ab')");
    const struct {
        const char* write;
        const char* read;
        QString expected;
    } cases[] = {
        {"CREATE TABLE KELBO.G3 AS SELECT * FROM KELBO.G2", "SELECT N || V FROM KELBO.G3", "5ab"},
        {"INSERT INTO KELBO.G3 VALUES (12345, 'ab')", "SELECT COUNT(*) FROM KELBO.G3",
         QStringLiteral("!ORA-01438: value larger than specified precision allowed for this column")},
        {"INSERT INTO KELBO.G3 VALUES (1, 'abcdef')", "SELECT COUNT(*) FROM KELBO.G3",
         QStringLiteral("!ORA-12899: value too large for column \"KELBO\".\"G3\".\"V\" (actual: 6, maximum: 2)")},
        {"INSERT INTO KELBO.G3 VALUES (1.6, 'cd')", "SELECT SUM(N) FROM KELBO.G3", "7"},
        {"create table kelbo.g4 as select g.n m, g.v, g.n + 1000 big, 'xyz' t from kelbo.g2 g where n > 0",
         "SELECT M || V || BIG || T FROM KELBO.G4", "5ab1005xyz"},
        {"INSERT INTO KELBO.G4 (M) VALUES (1000)", "SELECT COUNT(*) FROM KELBO.G4", kTooLarge},
        {"INSERT INTO KELBO.G4 (BIG, T) VALUES (123456, 'longer text')", "SELECT COUNT(*) FROM KELBO.G4", "2"},
        {"CREATE TABLE KELBO.G5 AS SELECT C, D, I FROM (SELECT * FROM KELBO.BT)",
         "SELECT C || '|' || TO_CHAR(D, 'DD/MM/YYYY') || I FROM KELBO.G5", "a  |01/02/20247"},
        {"INSERT INTO KELBO.G5 (C) VALUES ('b')", "SELECT COUNT(*) FROM KELBO.G5 WHERE C = 'b'", "1"},
        {"INSERT INTO KELBO.G5 (D) VALUES ('31/02/2024')", "SELECT COUNT(*) FROM KELBO.G5",
         QStringLiteral("!ORA-01839: date not valid for month specified")},
        {"CREATE TABLE KELBO.G6 AS (SELECT V FROM KELBO.G2 WHERE 1 = 0)", "SELECT COUNT(*) FROM KELBO.G6", "0"},
        // forms whose columns only the rows tell: made as before
        {"CREATE TABLE KELBO.G7 AS SELECT N FROM KELBO.G2 UNION SELECT I FROM KELBO.BT",
         "SELECT COUNT(*) FROM KELBO.G7", "2"},
        {"CREATE TABLE KELBO.G8 AS SELECT COUNT(*) FROM KELBO.G2", "SELECT COUNT(*) FROM KELBO.G8", "1"},
        {"CREATE TABLE KELBO.G9 AS SELECT N, N FROM KELBO.G2", "SELECT COUNT(*) FROM KELBO.G9", "1"},
        // a failure takes the new table back with it
        {"CREATE TABLE KELBO.G10 AS SELECT N, 1 / 0 X FROM KELBO.G2", "SELECT COUNT(*) FROM KELBO.G10",
         QStringLiteral("!ORA-01476: divisor is equal to zero")},
        {"SELECT 1 FROM DUAL", "SELECT COUNT(*) FROM KELBO.G10",
         QStringLiteral("!ORA-00942: table or view does not exist: KELBO.G10")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(outcome(c.write, c.read), c.expected) << c.write;
}
