#pragma once
// A benchmark's own server in the run's folder, made and filled once by the caller:
//
//   folder = bench::filledServer(root, "db_lookup", {"CREATE TABLE ..."}, [](db::Query& q) { ... });

#include "platform/db/Database.h"
#include "platform/db/OracleDriver.h"
#include "platform/db/Query.h"

#include <QCoreApplication>
#include <QString>

#include <initializer_list>
#include <memory>

namespace bench {

// A server made in the run's folder, <root>/<name>_<pid>: the statements of `ddl` run, then
// fill(q) in one transaction. Its folder.
template <class Fill>
QString filledServer(const QString& root, const char* name, std::initializer_list<const char*> ddl, Fill fill)
{
    const QString folder = root + QStringLiteral("/%1_%2").arg(QLatin1String(name)).arg(QCoreApplication::applicationPid());
    db::oracle::createServer(folder);
    const std::unique_ptr<db::Database> admin = db::oracle::openAdministrative(folder);
    db::Query q(*admin);
    for (const char* sql : ddl) {
        q.setSql(sql);
        q.execSQL();
    }
    admin->startTransaction();
    fill(q);
    admin->commit();
    return folder;
}

} // namespace bench
