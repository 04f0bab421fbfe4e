// Statements of a logged-on user through a server of its own: whatever the text, it runs or fails
// with db::Error; the process neither crashes nor leaks. Each input runs in a transaction that is
// rolled back, so inputs do not depend on each other.
#include "platform/db/connection/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/OracleDriver.h"
#include "platform/db/Query.h"

#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdint>
#include <memory>

namespace {

// Runs a statement that returns no rows; a db::Error escapes, so a failing set-up statement stops
// the Server from being built.
void run(db::Database& d, const QString& sql)
{
    db::Query q(d);
    q.setSql(sql);
    q.execSQL();
}

// Bounds the work of one statement (a recursive query may run for ever).
int progress(void* steps)
{
    // SQLite calls this every 1000 virtual-machine instructions, as registered below, and a
    // nonzero return interrupts the statement. The count passes 2000 on the 2001st call, so one
    // statement gets about two million instructions.
    return ++*static_cast<long*>(steps) > 2000;
}

struct Server {
    Server()
    {
        // One hashing iteration keeps creating the user and logging on fast.
        db::oracle::setPasswordIterations(1);
        db::oracle::createServer(dir.path());
        auto admin = db::oracle::openAdministrative(dir.path(), QStringLiteral("FUZZ_ADMIN"));
        for (const char* sql :
             {"CREATE USER TESTE IDENTIFIED BY segredo", "CREATE ROLE KELBO_USER IDENTIFIED BY papel",
              "CREATE TABLE KELBO.T (A NUMBER, B VARCHAR2(20), D DATE)",
              "CREATE GLOBAL TEMPORARY TABLE KELBO.S (NAME VARCHAR2(100), N NUMBER) ON COMMIT PRESERVE ROWS",
              "INSERT INTO KELBO.T VALUES (1, 'um', '2026-01-01 00:00:00')",
              "INSERT INTO sys_routines(owner, package, name, kind, params, body) VALUES ('KELBO', NULL, "
              "'DOBRO', 'FUNCTION', 'P_N', 'SELECT :P_N * 2 FROM dual')",
              "INSERT INTO sys_routines(owner, package, name, kind, params, body) VALUES ('KELBO', 'PKG', "
              "'MARCA', 'PROCEDURE', 'P_A', 'INSERT INTO KELBO.T (A) VALUES (:P_A); KELBO.PKG.MARCA(:P_A)')"})
            run(*admin, QString::fromLatin1(sql));
        admin.reset();
        user = std::make_unique<db::Database>(QStringLiteral("FUZZ_USER"));
        user->setDriverName(QStringLiteral("ORACLE"));
        user->setParams({QStringLiteral("SERVER NAME=") + dir.path(), QStringLiteral("USER NAME=TESTE"),
                         QStringLiteral("PASSWORD=segredo")});
        user->open();
        // Activates the role for this session, with its password, before any input runs.
        run(*user, QStringLiteral("SET ROLE KELBO_USER IDENTIFIED BY papel"));
        sqlite3* s = user->handle()->sqlite();
        // Caps any string or blob at 1 << 20 = 1,048,576 bytes, so no input can build a value
        // without bound.
        sqlite3_limit(s, SQLITE_LIMIT_LENGTH, 1 << 20);
        // steps lives in the static Server, so the pointer handed to SQLite stays valid for every
        // later input.
        sqlite3_progress_handler(s, 1000, progress, &steps);
    }
    QTemporaryDir dir;
    std::unique_ptr<db::Database> user;
    long steps = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Built once, on the first input, and shared by all inputs; its folder and connection last
    // until the process ends.
    static Server server;
    db::Database& d = *server.user;
    const QString sql = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    // Each input starts with a fresh budget of handler calls.
    server.steps = 0;
    try {
        d.startTransaction();
        db::Query q(d);
        q.setSql(sql);
        try {
            // First tried as a statement with a result; every field of every row is read as text,
            // so the conversions run too.
            q.open();
            for (q.first(); !q.eof(); q.next())
                for (int i = 0; i < q.fieldCount(); ++i)
                    q.field(i).asString();
        } catch (const db::Error&) {
            // A statement that open rejects is tried again as one without a result, with a fresh
            // budget; a db::Error from that attempt is swallowed by the outer catch.
            server.steps = 0;
            q.execSQL();
        }
    } catch (const db::Error&) {
    }
    try {
        // Sits in its own try so it also runs after a failure; the check skips the rollback when
        // the input itself ended the transaction, e.g. with COMMIT.
        if (d.inTransaction())
            d.rollback();
    } catch (const db::Error&) {
    }
    return 0;
}
