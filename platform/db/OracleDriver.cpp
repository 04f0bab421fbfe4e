/*
 * Sets up a server folder for this driver, opens administrative connections on it, and makes and
 * checks salted password hashes. createServer writes the SQLite catalogue system.db in one
 * transaction and then an empty file for each of four schemas. openAdministrative builds a
 * Database registered in a Session and marks it administrative before opening it. hashPassword
 * derives PBKDF2-HMAC-SHA256 with Qt's HMAC. checkPassword recomputes that hash and compares it
 * with the stored hex.
 */
#include "platform/db/OracleDriver.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Session.h"

#include <sqlite3.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

namespace db {

namespace detail {
// Sets administrative_ directly; openAdministrative calls this before open() so the connection
// opens with the flag already set.
struct DatabaseAccess {
    static void makeAdministrative(Database& d) { d.administrative_ = true; }
};
} // namespace detail

namespace oracle {

namespace {

// Every hash hashPassword makes depends on this count, so changing it makes checkPassword reject
// every stored hash made with the old count.
constexpr int kIterations = 4096;

void execOrThrow(sqlite3* db, const char* sql)
{
    // sqlite3_exec allocates err on failure; it is freed before the throw, and sqlite3_errmsg is
    // the fallback when no message was set.
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        const QString msg = QString::fromUtf8(err ? err : sqlite3_errmsg(db));
        sqlite3_free(err);
        throw Error(msg);
    }
}

} // namespace

void createServer(const QString& folder)
{
    QDir dir(folder);
    if (!dir.mkpath(QStringLiteral(".")))
        throw Error(QStringLiteral("Cannot create the server folder '%1'").arg(folder));
    const QString system = dir.absoluteFilePath(QStringLiteral("system.db"));
    // An existing system.db is never reopened or overwritten: a second call on the same folder
    // fails here.
    if (QFileInfo::exists(system))
        throw Error(QStringLiteral("The folder '%1' already holds a server").arg(folder));
    sqlite3* db = nullptr;
    const QByteArray path = system.toUtf8();
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        // db is null only when SQLite could not allocate a handle, and closing a null handle does
        // nothing.
        const QString msg = QString::fromUtf8(db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close(db);
        throw Error(msg);
    }
    // The whole catalogue commits or none of it does. On failure, closing the handle discards the
    // open transaction, and removing the file lets a later call pass the existence check above.
    try {
        execOrThrow(db,
                    "BEGIN;"
                    "CREATE TABLE sys_users(name TEXT PRIMARY KEY, salt TEXT NOT NULL, hash TEXT NOT NULL);"
                    "CREATE TABLE sys_roles(name TEXT PRIMARY KEY, salt TEXT NOT NULL, hash TEXT NOT NULL);"
                    "CREATE TABLE sys_settings(name TEXT PRIMARY KEY, value);"
                    "CREATE TABLE sys_routines(owner TEXT NOT NULL, package TEXT, name TEXT NOT NULL,"
                    " kind TEXT NOT NULL CHECK (kind IN ('FUNCTION', 'PROCEDURE')), params TEXT, body TEXT NOT NULL);"
                    "CREATE UNIQUE INDEX sys_routines_name ON sys_routines(owner, ifnull(package, ''), name);"
                    "INSERT INTO sys_settings(name, value) VALUES ('clock_offset_seconds', 0);"
                    "COMMIT;");
    } catch (...) {
        sqlite3_close(db);
        QFile::remove(system);
        throw;
    }
    sqlite3_close(db);
    // Schema files that already exist are kept as they are. A missing one is created empty by
    // opening it for writing, and it closes when f leaves scope.
    for (const char* schema : {"kelbo", "kelbo_fis", "kelbo_fin", "kelbo_ven"}) {
        QFile f(dir.absoluteFilePath(QString::fromLatin1(schema) + QStringLiteral(".db")));
        if (!f.exists() && !f.open(QIODevice::WriteOnly))
            throw Error(QStringLiteral("Cannot create '%1'").arg(f.fileName()));
    }
}

std::unique_ptr<Database> openAdministrative(const QString& folder, const QString& databaseName, Session* session)
{
    Session& s = session ? *session : Session::defaultSession();
    QString name = databaseName;
    // serial counts across calls and is skipped past names already registered. If ADMIN_1 is
    // taken, the first call yields ADMIN_2.
    if (name.isEmpty()) {
        static int serial = 0;
        do
            name = QStringLiteral("ADMIN_%1").arg(++serial);
        while (s.findDatabase(name));
    }
    auto d = std::make_unique<Database>(name, &s);
    d->setDriverName(QStringLiteral("ORACLE"));
    d->setParams({QStringLiteral("SERVER NAME=") + folder});
    detail::DatabaseAccess::makeAdministrative(*d);
    // If open() throws, the unique_ptr destroys the Database before the exception leaves.
    d->open();
    return d;
}

QString newSalt()
{
    // Sixteen random bytes, filled as four 32-bit words, become 32 lowercase hex characters.
    QByteArray salt(16, '\0');
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), salt.size() / 4);
    return QString::fromLatin1(salt.toHex());
}

// PBKDF2-HMAC-SHA256, one 32-byte block.
QString hashPassword(const QString& password, const QString& saltHex)
{
    // The password's UTF-8 is the HMAC key. The first message is the decoded salt followed by the
    // block index 1 as four big-endian bytes.
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password.toUtf8());
    QByteArray block = QByteArray::fromHex(saltHex.toLatin1());
    block.append(char(0)).append(char(0)).append(char(0)).append(char(1));
    mac.addData(block);
    QByteArray u = mac.result();
    QByteArray t = u;
    // U_i is the HMAC of U_(i-1), and T collects the XOR of all U. With 4096 iterations that is
    // 4095 further MACs after the first.
    for (int i = 1; i < kIterations; ++i) {
        mac.reset();
        mac.addData(u);
        u = mac.result();
        for (int j = 0; j < t.size(); ++j)
            t[j] = char(t[j] ^ u[j]);
    }
    return QString::fromLatin1(t.toHex());
}

bool checkPassword(const QString& password, const QString& saltHex, const QString& hashHex)
{
    const QByteArray a = hashPassword(password, saltHex).toLatin1();
    // toHex yields lowercase, so the stored text is lowercased to compare an uppercase hash equal.
    const QByteArray b = hashHex.toLatin1().toLower();
    if (a.size() != b.size())
        return false;
    // Differences are OR-ed over every byte, so the loop runs the same length wherever the texts
    // first differ.
    unsigned char diff = 0;
    for (int i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

} // namespace oracle
} // namespace db
