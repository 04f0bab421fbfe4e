/*
 * Creates and opens a server kept as a folder of SQLite files. createServer lays down a system.db
 * catalogue (users, roles, settings, routines, temporary tables) and empty schema files, with
 * access limited to the folder's owner. openAdministrative opens such a folder through an
 * administrative Database. Passwords are hashed with PBKDF2-SHA256 over a random hex salt. The
 * iteration count is process-wide state and is recorded inside each new hash, so checkPassword
 * reads the cost from the stored value.
 */
#include "platform/db/OracleDriver.h"

#include "platform/db/connection/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/driver/Pbkdf2_p.h"
#include "platform/db/results/ResultSet_p.h"
#include "platform/db/Session.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace db {

namespace detail {
// Sets Database's administrative_ member, which open copies into the handle options.
struct DatabaseAccess {
    static void makeAdministrative(Database& d) { d.administrative_ = true; }
};
} // namespace detail

namespace oracle {

namespace {

// Hashes of the first servers: 64 hex digits, 4,096 iterations.
constexpr int kLegacyIterations = 4096;
// Process-wide cost used by hashPassword; only setPasswordIterations changes it.
int gIterations = kPasswordIterations;

constexpr QFile::Permissions kOwnerFile = QFile::ReadOwner | QFile::WriteOwner;
// Folders also need the execute bit so that their owner can enter them.
constexpr QFile::Permissions kOwnerFolder = kOwnerFile | QFile::ExeOwner;

void execOrThrow(sqlite3* db, const char* sql)
{
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        // a write the disk or the file size limit refuses says so, as the connection's do
        const int code = sqlite3_errcode(db) & 0xff;
        const QString msg = code == SQLITE_IOERR || code == SQLITE_FULL ? detail::errorText(db)
                                                                         : QString::fromUtf8(err ? err : sqlite3_errmsg(db));
        // sqlite3_free accepts null, so this also covers failures that set no message.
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
    // An existing catalogue stops the call, so a server is never overwritten.
    if (QFileInfo::exists(system))
        throw Error(QStringLiteral("The folder '%1' already holds a server").arg(folder));
    // The catalogue holds the password hashes: only the server's owner may reach its files.
    if (!QFile::setPermissions(dir.absolutePath(), kOwnerFolder))
        throw Error(QStringLiteral("Cannot restrict the server folder '%1' to its owner").arg(folder));
    {
        QFile f(system);
        // NewOnly fails if the file appeared after the check, and the file is created with
        // owner-only permissions before SQLite opens it.
        if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerFile))
            throw Error(QStringLiteral("Cannot create '%1': %2").arg(system, f.errorString()));
    }
    sqlite3* db = nullptr;
    const QByteArray path = system.toUtf8();
    detail::startEngine();
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        // A null handle means SQLite could not allocate one; otherwise the failed handle still has
        // to be closed.
        const QString msg = QString::fromUtf8(db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close(db);
        throw Error(msg);
    }
    try {
        // The catalogue is built in one transaction. The unique index uses ifnull(package, '')
        // because NULLs never collide in a unique index, which would let routines outside a
        // package share an owner and a name.
        execOrThrow(db,
                    "BEGIN;"
                    "CREATE TABLE sys_users(name TEXT PRIMARY KEY, salt TEXT NOT NULL, hash TEXT NOT NULL);"
                    "CREATE TABLE sys_roles(name TEXT PRIMARY KEY, salt TEXT NOT NULL, hash TEXT NOT NULL);"
                    "CREATE TABLE sys_settings(name TEXT PRIMARY KEY, value);"
                    "CREATE TABLE sys_routines(owner TEXT NOT NULL, package TEXT, name TEXT NOT NULL,"
                    " kind TEXT NOT NULL CHECK (kind IN ('FUNCTION', 'PROCEDURE')), params TEXT, body TEXT NOT NULL);"
                    "CREATE UNIQUE INDEX sys_routines_name ON sys_routines(owner, ifnull(package, ''), name);"
                    "CREATE TABLE sys_temp_tables(owner TEXT NOT NULL, name TEXT NOT NULL, columns TEXT NOT NULL,"
                    " PRIMARY KEY (owner, name));"
                    "INSERT INTO sys_settings(name, value) VALUES ('clock_offset_seconds', 0);"
                    "COMMIT;");
    } catch (...) {
        sqlite3_close(db);
        // Removing the catalogue on failure lets a later attempt pass the existence check.
        QFile::remove(system);
        throw;
    }
    sqlite3_close(db);
    for (const char* schema : {"kelbo", "kelbo_fis", "kelbo_fin", "kelbo_ven", "kelbo_rh", "kelbo_mat", "kelbo_pec", "kelbo_pcp"}) {
        QFile f(dir.absoluteFilePath(QString::fromLatin1(schema) + QStringLiteral(".db")));
        // Missing schema files are created empty; existing ones are kept, and their permissions
        // are restricted again.
        if (!f.exists() && !f.open(QIODevice::WriteOnly, kOwnerFile))
            throw Error(QStringLiteral("Cannot create '%1'").arg(f.fileName()));
        if (!f.setPermissions(kOwnerFile))
            throw Error(QStringLiteral("Cannot restrict '%1' to its owner").arg(f.fileName()));
    }
}

std::unique_ptr<Database> openAdministrative(const QString& folder, const QString& databaseName, Session* session)
{
    Session& s = session ? *session : Session::defaultSession();
    QString name = databaseName;
    if (name.isEmpty()) {
        // The counter is shared by every call in the process, and names already taken in the
        // session are skipped: with ADMIN_1 in use, the next free name is ADMIN_2.
        static int serial = 0;
        do
            name = QStringLiteral("ADMIN_%1").arg(++serial);
        while (s.findDatabase(name));
    }
    auto d = std::make_unique<Database>(name, &s);
    d->setDriverName(QStringLiteral("ORACLE"));
    // Only the folder is given, so the user and password parameters read as empty.
    d->setParams({QStringLiteral("SERVER NAME=") + folder});
    // The flag must be set before open, which reads it into the handle options.
    detail::DatabaseAccess::makeAdministrative(*d);
    // If open throws, d is destroyed, which takes the database out of the session again.
    d->open();
    return d;
}

QString newSalt()
{
    QByteArray salt(16, '\0');
    // 16 random bytes are filled as four 32-bit words and returned as 32 lowercase hex digits.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), salt.size() / 4);
    return QString::fromLatin1(salt.toHex());
}

void setPasswordIterations(int iterations)
{
    // Only hashes made after the change use the new cost; older hashes keep the count stored in
    // them.
    if (iterations < 1)
        throw Error(QStringLiteral("The password hash needs at least one iteration"));
    gIterations = iterations;
}

int passwordIterations() { return gIterations; }

namespace {

QByteArray derive(const QString& password, const QString& saltHex, int iterations)
{
    const QByteArray key = password.toUtf8();
    const QByteArray salt = QByteArray::fromHex(saltHex.toLatin1());
    const auto t = detail::pbkdf2Sha256(std::string_view(key.constData(), size_t(key.size())),
                                        std::string_view(salt.constData(), size_t(salt.size())), iterations);
    // toHex yields lowercase digits, which checkPassword relies on when comparing.
    return QByteArray(reinterpret_cast<const char*>(t.data()), qsizetype(t.size())).toHex();
}

} // namespace

// "pbkdf2-sha256$<iterations>$<hex>": the cost travels with the hash, so hashes made with
// another cost (and the first servers' bare hex hashes) stay verifiable.
QString hashPassword(const QString& password, const QString& saltHex)
{
    return QStringLiteral("pbkdf2-sha256$%1$").arg(gIterations) +
           QString::fromLatin1(derive(password, saltHex, gIterations));
}

bool checkPassword(const QString& password, const QString& saltHex, const QString& stored)
{
    int iterations = kLegacyIterations;
    QString hex = stored;
    const QStringList parts = stored.split(QLatin1Char('$'));
    // Three '$' parts form the tagged form, one part is a bare legacy hex hash at 4,096
    // iterations, and any other shape fails.
    if (parts.size() == 3) {
        bool ok = false;
        iterations = parts[1].toInt(&ok);
        // The 1e8 ceiling bounds the work that a stored value can demand.
        if (parts[0] != QLatin1String("pbkdf2-sha256") || !ok || iterations < 1 || iterations > 100000000)
            return false;
        hex = parts[2];
    } else if (parts.size() != 1) {
        return false;
    }
    const QByteArray a = derive(password, saltHex, iterations);
    // The stored hex is lowercased to match derive's output.
    const QByteArray b = hex.toLatin1().toLower();
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    // Every byte is compared with no early exit, so the time taken does not depend on where a
    // mismatch lies.
    for (int i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

void checkStatementLength(size_t bytes) { Handle::checkStatementLength(bytes); }

} // namespace oracle
} // namespace db
