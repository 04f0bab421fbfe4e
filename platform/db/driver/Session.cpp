/*
 * Keeps a named list of Database pointers that add() and remove() maintain without owning them.
 * findDatabase matches names case-insensitively, and destroying the session closes every database
 * still registered and leaves it with no session.
 */
#include "platform/db/Session.h"

#include "platform/db/Database.h"

namespace db {

Session::Session(const QString& name) : name_(name) {}

Session::~Session()
{
    // Databases should go before their session; any left are closed and orphaned.
    const QList<Database*> left = databases_;
    for (Database* d : left) {
        d->close();
        d->session_ = nullptr;
    }
}

Session& Session::defaultSession()
{
    // Created once and never deleted, so it still exists for code that runs during static
    // destruction.
    static Session* s = new Session(QStringLiteral("Default"));
    return *s;
}

Database* Session::findDatabase(const QString& databaseName) const
{
    for (Database* d : databases_)
        if (d->databaseName().compare(databaseName, Qt::CaseInsensitive) == 0)
            return d;
    return nullptr;
}

void Session::add(Database* d) { databases_.append(d); }
void Session::remove(Database* d) { databases_.removeAll(d); }

} // namespace db
