// The functions of a connection under any call: the helpers the translation writes are names a
// statement does not know, every registered function takes any arguments without a fault, and
// routines run only as the functions they are.
#include "tests/platform/db/DbFixture.h"
#include "tests/platform/db/RawCall.h"

#include "platform/db/connection/Connection.h"
#include "platform/db/dialect/Dialect.h"
#include "platform/db/dialect/SqlLexer.h"

#include <QFile>

#include <sqlite3.h>

#include <climits>
#include <set>
#include <string>
#include <vector>

namespace {

struct Function {
    std::string name;  // upper case
    char type;         // 's' scalar, 'a' aggregate, 'w' window
    int args;          // -1: any number
    bool builtin;      // SQLite's own
};

std::vector<Function> listed(sqlite3* db)
{
    std::vector<Function> out;
    sqlite3_stmt* st = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT name, type, narg FROM pragma_function_list", -1, &st, nullptr), SQLITE_OK);
    while (sqlite3_step(st) == SQLITE_ROW)
        out.push_back({db::detail::asciiUpper(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))),
                       reinterpret_cast<const char*>(sqlite3_column_text(st, 1))[0], sqlite3_column_int(st, 2), true});
    sqlite3_finalize(st);
    return out;
}

// The functions registered on a connection, as SQLite lists them; those that a connection of
// SQLite's own lacks are the engine's.
std::vector<Function> registered(sqlite3* db)
{
    sqlite3* plain = nullptr;
    EXPECT_EQ(sqlite3_open(":memory:", &plain), SQLITE_OK);
    std::set<std::pair<std::string, int>> sqlites;
    for (const Function& f : listed(plain))
        sqlites.insert({f.name, f.args});
    sqlite3_close(plain);
    std::vector<Function> out = listed(db);
    for (Function& f : out)
        f.builtin = sqlites.count({f.name, f.args}) != 0;
    return out;
}

// An argument of every kind a statement can hand a function.
struct Arg {
    int type = SQLITE_NULL;
    sqlite3_int64 i = 0;
    double d = 0;
    std::string s;
    static Arg integer(sqlite3_int64 v) { return {SQLITE_INTEGER, v, 0, {}}; }
    static Arg real(double v) { return {SQLITE_FLOAT, 0, v, {}}; }
    static Arg text(std::string v, int type = SQLITE_TEXT) { return {type, 0, 0, std::move(v)}; }
};

std::vector<Arg> sampleArgs()
{
    return {
        Arg{},
        Arg::integer(0),
        Arg::integer(7),
        Arg::integer(LLONG_MIN),
        Arg::real(2.5),
        Arg::real(-1e300),
        Arg::text("abc"),
        Arg::text("12.5"),
        Arg::text("2024-02-29 10:00:00"),
        Arg::text("$ $ +"),
        Arg::text(std::string("\0\xff\0", 3), SQLITE_BLOB),
        Arg::text(std::string(5000, '9')),
        Arg::text(std::string(3000, ',') + "9.9"),
    };
}

void bind(sqlite3_stmt* st, int at, const Arg& a)
{
    switch (a.type) {
    case SQLITE_NULL: sqlite3_bind_null(st, at); break;
    case SQLITE_INTEGER: sqlite3_bind_int64(st, at, a.i); break;
    case SQLITE_FLOAT: sqlite3_bind_double(st, at, a.d); break;
    case SQLITE_TEXT: sqlite3_bind_text(st, at, a.s.data(), int(a.s.size()), SQLITE_TRANSIENT); break;
    default: sqlite3_bind_blob(st, at, a.s.data(), int(a.s.size()), SQLITE_TRANSIENT); break;
    }
}

class Calls : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        exec("CREATE TABLE KELBO.GUARDA (V NUMBER)");
        exec("INSERT INTO KELBO.GUARDA VALUES (1)");
        routine("DOBRO", "FUNCTION", "P_N", "SELECT :P_N * 2 FROM dual");
        routine("LIMPA", "PROCEDURE", "", "DELETE KELBO.GUARDA");
        routine("LIMPA_UM", "PROCEDURE", "P_N", "DELETE KELBO.GUARDA WHERE V = :P_N");
    }

    void routine(const char* name, const char* kind, const char* params, const char* body)
    {
        db::Query q("ADMIN");
        q.setSql("INSERT INTO sys_routines(owner, package, name, kind, params, body) VALUES ('KELBO', '', :n, :k, :a, :b)");
        q.paramByName("n").setString(name);
        q.paramByName("k").setString(kind);
        q.paramByName("a").setString(params);
        q.paramByName("b").setString(body);
        q.execSQL();
    }

    static QString errorOf(db::Database& d, const QString& sql)
    {
        try {
            db::Query q(d);
            q.setSql(sql);
            q.open();
            return QString();
        } catch (const db::Error& e) {
            return e.message();
        }
    }

    sqlite3* adminSqlite() const { return admin->handle()->sqlite(); }
};

} // namespace

// A statement that names a helper of the translation gets what Oracle says of a name it does not
// know, in any case, quoted or not, wherever the call stands; the translation's own calls of the
// same helpers still run.
TEST_F(Calls, TranslationHelpersAreUnknownNames)
{
    std::set<std::string> helpers;
    for (const Function& f : registered(adminSqlite()))
        if (db::detail::isInternalFunction(f.name))
            helpers.insert(f.name);
    for (const char* expected : {"ORA_ARITH", "ORA_ARITH_X", "ORA_FN", "ORA_SINGLE", "ORA_DECODE", "ORA_CONCAT"})
        EXPECT_TRUE(helpers.count(expected)) << expected;
    auto user = logon("U");
    user->open();
    for (const std::string& name : helpers) {
        const QString n = QString::fromStdString(name), low = n.toLower();
        const QString unknown = QStringLiteral("ORA-00904: \"%1\": invalid identifier");
        for (db::Database* d : {admin.get(), user.get()}) {
            EXPECT_EQ(errorOf(*d, "select " + low + "() from dual"), unknown.arg(n)) << name;
            EXPECT_EQ(errorOf(*d, "select 1 from dual where " + n + " /* x */ (7, '$') = 1"), unknown.arg(n)) << name;
            EXPECT_EQ(errorOf(*d, "select nvl(\"" + low + "\"('$ 1 +', 1), 0) from dual"), unknown.arg(low)) << name;
            EXPECT_EQ(errorOf(*d, "begin insert into kelbo.guarda values (" + low + "(7)); end;"), unknown.arg(n))
                << name;
        }
    }
    // The translation writes them itself: arithmetic, DECODE, a value of a subquery, ||, a routine.
    EXPECT_EQ(scalar("select to_char(1 + 2.5) || decode(1, 1, 'a') || (select dummy from dual) || kelbo.dobro(4) "
                     "from dual"),
              QStringLiteral("3.5aX8"));
}

// ORA_FN runs a routine by its number: typed by the user it is an unknown name; called directly
// with a procedure's number it refuses, so that a query never runs a procedure's statements.
TEST_F(Calls, RoutinesRunOnlyAsFunctions)
{
    auto user = logon("U");
    user->open();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(errorOf(*user, QStringLiteral("select ora_fn(%1) from dual").arg(i)),
                  QStringLiteral("ORA-00904: \"ORA_FN\": invalid identifier"));
    db::Handle* h = admin->handle();
    const int dobro = h->findRoutine("KELBO", "", "DOBRO");
    const int limpa = h->findRoutine("KELBO", "", "LIMPA");
    const int limpaUm = h->findRoutine("KELBO", "", "LIMPA_UM");
    ASSERT_GE(dobro, 0);
    ASSERT_GE(limpa, 0);
    EXPECT_EQ(rawResult(h->sqlite(), "select ora_fn(" + std::to_string(dobro) + ", 21)"), "42");
    EXPECT_EQ(rawResult(h->sqlite(), "select ora_fn(" + std::to_string(limpa) + ")"),
              "!ORA-06576: not a valid function or procedure name: LIMPA");
    EXPECT_EQ(rawResult(h->sqlite(), "select ora_fn(" + std::to_string(limpaUm) + ", 1)"),
              "!ORA-06576: not a valid function or procedure name: LIMPA_UM");
    EXPECT_EQ(rawResult(h->sqlite(), "select ora_fn()"), "!ORA-00909: invalid number of arguments");
    EXPECT_EQ(rawResult(h->sqlite(), "select ora_fn('x', 1)"), "!ORA-00909: invalid number of arguments");
    EXPECT_EQ(rawResult(h->sqlite(), "select ora_fn(99999999999)"),
              "!ORA-04067: not executed, stored procedure does not exist");
    EXPECT_EQ(rawResult(h->sqlite(), "select ora_fn(-1)"), "!ORA-04067: not executed, stored procedure does not exist");
    EXPECT_EQ(scalar("select count(*) from kelbo.guarda").toInt(), 1);
}

// Every function registered on a connection (listed by SQLite itself, so that functions added
// later are in it) called past the translation with no argument, one, its own number and one
// more, of every kind: a result or an error, never a fault; an error of the engine's own
// functions is an ORA- text. No call runs a procedure.
TEST_F(Calls, EveryRegisteredFunctionTakesAnyArguments)
{
    sqlite3* db = adminSqlite();
    const std::vector<Arg> samples = sampleArgs();
    const Arg base = Arg::integer(1);
    const std::vector<Function> functions = registered(db);
    ASSERT_GT(functions.size(), 50u);
    int calls = 0, ownCalls = 0;
    for (const Function& f : functions) {
        if (f.name == "LOAD_EXTENSION" || f.name == "FTS3_TOKENIZER")
            continue;  // switched off on every connection
        std::set<int> counts = {0, 1};
        if (f.args >= 0) {
            counts.insert(f.args);
            counts.insert(f.args + 1);
        } else {
            counts.insert({2, 3, 6});
        }
        for (int n : counts) {
            std::string list;
            for (int i = 0; i < n; ++i)
                list += (i ? ", ?" : "?");
            std::vector<std::string> forms;
            const std::string callText = f.name + "(" + list + ")";
            if (f.type == 's')
                forms.push_back("SELECT " + callText);
            else
                forms.push_back("SELECT " + callText + " FROM (SELECT 1 UNION ALL SELECT 2)");
            if (f.type == 'w')
                forms.push_back("SELECT " + callText +
                                " OVER (ROWS BETWEEN 1 PRECEDING AND CURRENT ROW) FROM (SELECT 1 UNION ALL SELECT 2 "
                                "UNION ALL SELECT 3)");
            // every argument of one kind, then each position of each kind among plain ones
            std::vector<std::vector<const Arg*>> argSets;
            for (const Arg& a : samples)
                argSets.emplace_back(size_t(n), &a);
            for (int at = 0; at < n; ++at)
                for (const Arg& a : samples) {
                    std::vector<const Arg*> set(size_t(n), &base);
                    set[size_t(at)] = &a;
                    argSets.push_back(std::move(set));
                }
            for (const std::string& sql : forms) {
                sqlite3_stmt* st = nullptr;
                if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
                    continue;  // SQLite refuses the number of arguments or the form
                for (const auto& set : argSets) {
                    for (int i = 0; i < n; ++i)
                        bind(st, i + 1, *set[size_t(i)]);
                    int rc;
                    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
                    }
                    ++calls;
                    if (!f.builtin) {
                        ++ownCalls;
                        if (rc != SQLITE_DONE) {
                            EXPECT_EQ(std::string(sqlite3_errmsg(db)).substr(0, 4), "ORA-") << sql;
                        }
                    }
                    sqlite3_reset(st);
                    sqlite3_clear_bindings(st);
                }
                sqlite3_finalize(st);
            }
        }
    }
    EXPECT_GT(ownCalls, 1000);
    EXPECT_GT(calls, ownCalls);
    EXPECT_EQ(scalar("select count(*) from kelbo.guarda").toInt(), 1);
}

// The SQL fuzzers' dictionary names every function the engine registers, so that fuzzing reaches
// their calls.
TEST_F(Calls, FuzzDictionaryNamesEveryRegisteredFunction)
{
    QFile dict(qEnvironmentVariable("KELBO_SOURCE_DIR") + "/tests/fuzz/sql.dict");
    ASSERT_TRUE(dict.open(QIODevice::ReadOnly)) << dict.fileName().toStdString();
    const QString words = QString::fromUtf8(dict.readAll()).toUpper();
    for (const Function& f : registered(adminSqlite()))
        if (!f.builtin) {
            EXPECT_TRUE(words.contains("\"" + QString::fromStdString(f.name) + "\"")) << f.name;
        }
}

// SQLite's own functions that Oracle lacks are names a logged-on user does not know, in any case;
// those Oracle has too stay known. Every function of SQLite's is in one list or the other.
TEST_F(Calls, SqliteOwnFunctionsAreUnknownToAUser)
{
    static const std::set<std::string> oracles = {
        "ABS", "ACOS", "ASIN", "ATAN", "ATAN2", "AVG", "CEIL", "COALESCE", "COS", "COSH", "COUNT", "CUME_DIST",
        "CURRENT_DATE", "CURRENT_TIMESTAMP", "DENSE_RANK", "EXP", "FIRST_VALUE", "FLOOR", "INSTR", "JSON_ARRAY",
        "JSON_OBJECT", "LAG", "LAST_VALUE", "LEAD", "LENGTH", "LN", "LOG", "LOWER", "LTRIM", "MAX", "MIN", "MOD",
        "NTH_VALUE", "NTILE", "NULLIF", "PERCENT_RANK", "POWER", "RANK", "REPLACE", "ROUND", "ROW_NUMBER", "RTRIM",
        "SIGN", "SIN", "SINH", "SOUNDEX", "SQRT", "SUBSTR", "SUM", "TAN", "TANH", "TRIM", "TRUNC", "UPPER"};
    sqlite3* plain = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &plain), SQLITE_OK);
    const std::vector<Function> sqlites = listed(plain);
    sqlite3_close(plain);
    auto user = logon("U");
    user->open();
    int refused = 0;
    for (const Function& f : sqlites) {
        if (f.name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_") != std::string::npos ||
            f.name == "LOAD_EXTENSION")
            continue;  // an operator (->, ->>); a privilege no user has (ORA-01031)
        const QString n = QString::fromStdString(f.name);
        const QString unknown = QStringLiteral("ORA-00904: \"%1\": invalid identifier").arg(n);
        const bool oracle = oracles.count(f.name) != 0;
        EXPECT_NE(db::detail::isSqliteOnlyFunction(f.name), oracle) << f.name;
        for (const QString& sql : {"select " + n.toLower() + "(1) from dual", "select count(" + n + "(1, 2)) from dual"}) {
            if (oracle)
                EXPECT_NE(errorOf(*user, sql), unknown) << sql.toStdString();
            else
                EXPECT_EQ(errorOf(*user, sql), unknown) << sql.toStdString();
        }
        refused += oracle ? 0 : 1;
    }
    EXPECT_GT(refused, 50);
    // the translation's own IFNULL (of NVL) runs; the administrative connection keeps SQLite's names
    EXPECT_EQ(errorOf(*user, "select nvl(null, 1), coalesce(null, 2) from dual"), QString());
    EXPECT_EQ(errorOf(*admin, "select typeof(1), ifnull(null, 1) from dual"), QString());
    EXPECT_EQ(errorOf(*user, "insert into kelbo.guarda (v) select zeroblob(3) from dual"),
              QStringLiteral("ORA-00904: \"ZEROBLOB\": invalid identifier"));
}
