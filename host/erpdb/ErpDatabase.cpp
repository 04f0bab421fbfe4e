#include "host/erpdb/ErpDatabase.h"

#include "host/erpdb/ErpSql.h"

#include "platform/db/Database.h"
#include "platform/db/OracleDriver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>

namespace erpdb {

extern const char* const kSchemaScript;

QStringList splitScript(const QString& script)
{
    // Statements end with ';' outside string literals; "--" starts a comment up to the line end.
    QStringList out;
    QString cur;
    bool inString = false;
    for (qsizetype i = 0; i < script.size(); ++i) {
        const QChar c = script[i];
        if (inString) {
            cur += c;
            if (c == QLatin1Char('\'')) {
                if (i + 1 < script.size() && script[i + 1] == QLatin1Char('\''))
                    cur += script[++i];
                else
                    inString = false;
            }
        } else if (c == QLatin1Char('\'')) {
            inString = true;
            cur += c;
        } else if (c == QLatin1Char('-') && i + 1 < script.size() && script[i + 1] == QLatin1Char('-')) {
            while (i < script.size() && script[i] != QLatin1Char('\n'))
                ++i;
            cur += QLatin1Char('\n');
        } else if (c == QLatin1Char(';')) {
            if (!cur.trimmed().isEmpty())
                out << cur.trimmed();
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (inString)
        throw std::runtime_error("schema script: unterminated string literal");
    if (!cur.trimmed().isEmpty())
        out << cur.trimmed();
    return out;
}

QStringList schemaStatements() { return splitScript(QString::fromUtf8(kSchemaScript)); }

void createSchema(db::Database& admin)
{
    for (const QString& s : schemaStatements())
        execute(admin, s);
}

void installRoutines(db::Database& admin)
{
    // An empty package or parameter list binds as NULL, which the catalogue reads as none.
    Statement ins(admin, QStringLiteral(
        "INSERT INTO sys_routines (owner, package, name, kind, params, body) VALUES (:O, :P, :N, :K, :A, :B)"));
    for (const Routine& r : routines())
        ins.run({r.owner, r.package, r.name, r.kind, r.params, r.body});
}

std::unique_ptr<db::Database> openAdmin(const QString& folder)
{
    return db::oracle::openAdministrative(folder);
}

namespace {

bool isIdentifier(const QString& s)
{
    if (s.isEmpty() || s.size() > 30 || !(s[0].isLetter() && s[0].unicode() < 128))
        return false;
    for (QChar c : s) {
        const bool ok = (c.unicode() < 128 && c.isLetterOrNumber()) || c == QLatin1Char('_') ||
                        c == QLatin1Char('$') || c == QLatin1Char('#');
        if (!ok)
            return false;
    }
    return true;
}

void checkName(const QString& name, const char* what)
{
    if (!isIdentifier(name))
        throw std::invalid_argument(std::string("not a valid ") + what + " name: " + name.toStdString());
}

// A build of a server holds an exclusive lock on its folder for as long as it runs, so a folder
// whose lock anyone can take was left by a build that died (killed, or the machine went down).
class BuildLock {
public:
    BuildLock() = default;
    BuildLock(const BuildLock&) = delete;
    BuildLock& operator=(const BuildLock&) = delete;
    ~BuildLock()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    // Takes the lock of the folder; wait: until it is free, else only when it is free now.
    bool take(const QString& folder, bool wait)
    {
        fd_ = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        return fd_ >= 0 && ::flock(fd_, wait ? LOCK_EX : LOCK_EX | LOCK_NB) == 0;
    }
    // The folder was removed while the lock was waited for.
    bool folderGone() const
    {
        struct stat st;
        return ::fstat(fd_, &st) != 0 || st.st_nlink == 0;
    }

private:
    int fd_ = -1;
};

// Removes what dead builds of the target left beside it; a live build keeps its folder.
void removeDeadBuilds(const QFileInfo& target)
{
    const QDir parent(target.absolutePath());
    const QString prefix = QStringLiteral(".") + target.fileName() + QStringLiteral(".building-");
    for (const QString& name : parent.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
        if (!name.startsWith(prefix))
            continue;
        const QString path = parent.filePath(name);
        BuildLock lock;
        if (lock.take(path, false))
            QDir(path).removeRecursively();
    }
}

} // namespace

void createUser(db::Database& admin, const QString& name, const QString& password, const QList<int>& companies)
{
    checkName(name, "user");
    execute(admin, QStringLiteral("CREATE USER %1 IDENTIFIED BY %2").arg(name, quotedPassword(password, "user")));
    Statement grant(admin, QStringLiteral(
        "INSERT INTO KELBO.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES (:U, :E)"));
    for (int company : companies)
        grant.run({name.toUpper(), company});
}

void createRole(db::Database& admin, const QString& name, const QString& password)
{
    checkName(name, "role");
    execute(admin, QStringLiteral("CREATE ROLE %1 IDENTIFIED BY %2").arg(name, quotedPassword(password, "role")));
}

void createEmptyServer(const QString& folder)
{
    createServerFolder(folder);
    auto admin = openAdmin(folder);
    Transaction tx(*admin);
    createSchema(*admin);
    installRoutines(*admin);
    tx.commit();
}

DemoSummary createDemoServer(const DemoServerOptions& o)
{
    // Check the secrets before anything is written, so that a bad call leaves no half-built server.
    checkName(o.demoUser, "user");
    quotedPassword(o.demoPassword, "demo user");
    quotedPassword(o.rolePassword, "role");
    // The server is built in a folder of its own beside the target and renamed into place when
    // complete: a build that fails or is killed leaves no half-built server at the target.
    const QFileInfo target(o.folder);
    const QString path = target.absoluteFilePath();
    if (QFileInfo::exists(path + QStringLiteral("/system.db")))
        throw std::runtime_error("The folder '" + o.folder.toStdString() + "' already holds a server");
    if (target.exists() && !(target.isDir() && QDir(path).isEmpty()))
        throw std::runtime_error("The folder '" + o.folder.toStdString() + "' is not empty");
    if (!QDir().mkpath(target.absolutePath()))
        throw std::runtime_error("Cannot create the folder '" + target.absolutePath().toStdString() + "'");
    removeDeadBuilds(target);
    // Another create may take a folder for dead in the moment between its making and its lock:
    // then it is gone when the lock comes, and a new one is made.
    std::unique_ptr<QTemporaryDir> building;
    std::unique_ptr<BuildLock> lock;
    for (int attempt = 0;; ++attempt) {
        building = std::make_unique<QTemporaryDir>(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                                                   QStringLiteral(".building-XXXXXX"));
        if (!building->isValid())
            throw std::runtime_error("Cannot create a folder beside '" + o.folder.toStdString() +
                                     "': " + building->errorString().toStdString());
        lock = std::make_unique<BuildLock>();
        if (!lock->take(building->path(), true))
            throw std::runtime_error("Cannot lock the folder '" + building->path().toStdString() +
                                     "': " + std::strerror(errno));
        if (!lock->folderGone())
            break;
        if (attempt == 2)
            throw std::runtime_error("Cannot keep a folder beside '" + o.folder.toStdString() + "'");
    }
    DemoSummary s;
    createEmptyServer(building->path());
    {
        auto admin = openAdmin(building->path());
        createRole(*admin, QString::fromLatin1(kRoleName), o.rolePassword);
        createUser(*admin, o.demoUser, o.demoPassword, {1, 2});
        s = generateDemoData(*admin, o.entries);
        execute(*admin, QStringLiteral("ANALYZE"));
    }
    if (::rename(QFile::encodeName(building->path()).constData(), QFile::encodeName(path).constData()) != 0)
        throw std::runtime_error("Cannot move the new server to '" + o.folder.toStdString() +
                                 "': " + std::strerror(errno));
    building->setAutoRemove(false);
    return s;
}

} // namespace erpdb
