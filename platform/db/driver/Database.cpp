/*
 * Manages a named database connection that is registered with a Session and configured by a driver
 * name and a list of "NAME=value" parameter lines. open turns those parameters into Handle options
 * and creates a Handle that this object owns. A Database can instead adopt a live Handle owned by
 * another Database in the same session; closing the owner drops every adopter first. Queries
 * attached as data sets are notified and forgotten whenever the connection closes. Transactions
 * run as raw BEGIN/COMMIT/ROLLBACK, and their state is read from SQLite's autocommit flag.
 */
#include "platform/db/Database.h"

#include "platform/db/connection/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"

#include <QLocale>

#include <algorithm>

namespace db {

// A null session falls back to the default one. The name is checked before add, so a duplicate
// name throws and the object never joins the session.
Database::Database(const QString& databaseName, Session* session)
    : session_(session ? session : &Session::defaultSession())
{
    setDatabaseName(databaseName);
    session_->add(this);
}

Database::~Database()
{
    // Closing first frees an owned handle or leaves the adopters list of another owner before the
    // object leaves its session.
    close();
    if (session_)
        session_->remove(this);
}

void Database::setDatabaseName(const QString& name)
{
    // Empty names skip the check, so several unnamed databases may coexist. Renaming a database to
    // its own current name is allowed because other == this.
    if (!name.isEmpty() && session_) {
        Database* other = session_->findDatabase(name);
        if (other && other != this)
            throw Error(QStringLiteral("Duplicate database name '%1'").arg(name));
    }
    name_ = name;
}

void Database::setDriverName(const QString& driver)
{
    // The driver and the parameters are read only by open, so they are frozen while a connection
    // exists.
    if (connected())
        throw Error(QStringLiteral("Cannot perform this operation on an open database"));
    driver_ = driver;
}

void Database::setParams(const QStringList& lines)
{
    if (connected())
        throw Error(QStringLiteral("Cannot perform this operation on an open database"));
    params_ = lines;
}

// Returns the index of the first line whose text before its first '=' equals name, with both sides
// trimmed and case ignored, or -1; lines without '=' never match, e.g. " user name =x" matches
// "USER NAME".
static int findParamLine(const QStringList& lines, const QString& name)
{
    for (int i = 0; i < lines.size(); ++i) {
        const QString& l = lines[i];
        const int eq = l.indexOf(QLatin1Char('='));
        if (eq >= 0 && QStringView(l).left(eq).trimmed().compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString Database::param(const QString& name) const
{
    const int i = findParamLine(params_, name);
    if (i < 0)
        return QString();
    const QString& l = params_[i];
    // The value is everything after the first '=' and is not trimmed, so "PASSWORD=a=b" gives
    // "a=b"; a missing parameter also gives an empty string, and only hasParam tells the two cases
    // apart.
    return l.mid(l.indexOf(QLatin1Char('=')) + 1);
}

bool Database::hasParam(const QString& name) const { return findParamLine(params_, name) >= 0; }

void Database::open()
{
    // Calling open on a connected database does nothing.
    if (connected())
        return;
    if (!session_)
        throw Error(QStringLiteral("The database's session is gone"));
    if (driver_.compare(QLatin1String("ORACLE"), Qt::CaseInsensitive) != 0)
        throw Error(QStringLiteral("Unknown database driver '%1'").arg(driver_));
    Handle::Options o;
    o.folder = param(QStringLiteral("SERVER NAME"));
    o.administrative = administrative_;
    o.user = param(QStringLiteral("USER NAME"));
    o.password = param(QStringLiteral("PASSWORD"));
    // The statement time limit in seconds (decimals allowed, 0 for none); read the same in every locale.
    if (const QString limit = param(QStringLiteral("STATEMENT TIMEOUT")).trimmed(); !limit.isEmpty()) {
        bool ok = false;
        const double seconds = QLocale::c().toDouble(limit, &ok);
        // !(seconds >= 0) also rejects NaN.
        if (!ok || !(seconds >= 0) || seconds > 1e9)
            throw Error(QStringLiteral("Invalid STATEMENT TIMEOUT '%1': seconds, or 0 for no limit").arg(limit));
        // Rounds to the nearest millisecond, e.g. "0.0016" gives 1.6 + 0.5 = 2.1, stored as 2 ms.
        o.statementMs = (long long)(seconds * 1000 + 0.5);
    }
    std::unique_ptr<Handle> h = Handle::open(session_, o);
    // Marking this database as owner means a later adoptHandle of the same handle by it does not
    // count as an adoption.
    h->owner = this;
    handle_ = h.release();
    adopted_ = false;
    // A failing handler leaves the connection open; the caller gets the failure.
    if (afterConnect_)
        afterConnect_(*this);
}

void Database::close()
{
    // Data sets are closed even when no handle is held.
    closeDataSets();
    if (!handle_)
        return;
    Handle* h = handle_;
    handle_ = nullptr;
    // An adopted handle is only left: this database is removed from the owner's adopters and the
    // connection stays open.
    if (adopted_) {
        adopted_ = false;
        auto& a = h->adopters;
        a.erase(std::remove(a.begin(), a.end(), this), a.end());
        return;
    }
    const std::vector<Database*> adopters = h->adopters;
    // Every adopter is dropped before the delete, so none keeps a pointer to the freed handle.
    for (Database* d : adopters)
        d->dropHandle();
    delete h;
}

void Database::dropHandle()
{
    // Called by the owner while it closes: the adopters list is not touched because the handle is
    // about to be deleted.
    closeDataSets();
    handle_ = nullptr;
    adopted_ = false;
}

void Database::adoptHandle(Handle* handle)
{
    if (!Handle::isLive(handle))
        throw Error(QStringLiteral("Invalid database handle"));
    if (handle->session() != session_)
        throw Error(QStringLiteral("Database handle owned by a different session"));
    if (handle_ == handle)
        return;
    // A different handle is taken only by a database without one.
    if (connected())
        throw Error(QStringLiteral("Cannot perform this operation on an open database"));
    handle_ = handle;
    // A handle whose owner is this database does not join its own adopters, so close deletes it.
    adopted_ = handle->owner != this;
    if (adopted_)
        handle->adopters.push_back(this);
}

// Releasing an adopted handle leaves its connection open; releasing an own one closes it.
void Database::releaseHandle() { close(); }

void Database::closeDataSets()
{
    // Iterates a copy, so changes to dataSets_ made while a query is notified do not affect the
    // loop; the list is emptied afterwards.
    const QList<Query*> sets = dataSets_;
    for (Query* q : sets)
        q->closedByDatabase();
    dataSets_.clear();
}

void Database::attach(Query* q)
{
    // Attaching the same query twice keeps a single entry.
    if (!dataSets_.contains(q))
        dataSets_.append(q);
}

void Database::detach(Query* q) { dataSets_.removeAll(q); }

static void execRaw(Handle* h, const char* sql)
{
    if (!h)
        throw Error(QStringLiteral("Database is not connected"));
    h->exec(sql);
}

void Database::startTransaction()
{
    if (inTransaction())
        throw Error(QStringLiteral("A transaction is already active"));
    // Nested BEGINs are refused here, but commit and rollback only need a connection.
    execRaw(handle_, "BEGIN");
}

void Database::commit() { execRaw(handle_, "COMMIT"); }
void Database::rollback() { execRaw(handle_, "ROLLBACK"); }

// SQLite leaves autocommit mode while a transaction is open; without a handle the answer is false.
bool Database::inTransaction() const { return handle_ && !sqlite3_get_autocommit(handle_->sqlite()); }

} // namespace db
