#pragma once
// The engine's face: this header, Query.h, Session.h, Error.h, DataSource.h and OracleDriver.h are
// all that the module, the host, the services and the benchmarks include. Behind them the engine
// keeps its stages in folders, each including, of the others, only the folders below it:
//
//   driver/      the face's own code: sessions, databases, queries, the driver's logon and its
//                password hash (libcrypto's PBKDF2)
//   connection/  an open connection: its logon, authorizer, catalogue, guards of typed columns,
//                and the running of its programs
//   results/     the rows of an open query, kept for going back in memory and a temporary file
//   functions/   the SQL functions the translation calls, a file per family
//   dialect/     the Oracle dialect translated on the lexer's tokens into SQLite programs, and the
//                bounds on what a statement will cost once translated
//   limits/      the engine's process-wide limits (heap, time, allocator) and SQLite's failures in
//                the dialect's words
//   numbers/     the exact decimal numbers of NUMBER
//
// A database: a named connection of a session, through which queries run.
//
//   db::Database d("Data_Base");                  // registered in the Default session
//   d.setDriverName("ORACLE");
//   d.setParams({"SERVER NAME=/srv/erp", "USER NAME=DEMO", "PASSWORD=" + secret});
//   d.setAfterConnect([](db::Database& self) { ... });  // runs when d opens a connection itself
//   d.open();                                     // or: a query on "Data_Base" opens it on demand
//
//   other.adoptHandle(d.handle());                // share d's open connection (no after-connect)
//   other.releaseHandle();                        // gives it back; d's connection stays open
//
// Parameters are "NAME=VALUE" lines; names match without regard to case. They can only be
// changed while the database is not connected. close() closes every query open on the database
// first. A handle can only be adopted by a database of the handle's own session; otherwise
// adoptHandle fails with "Database handle owned by a different session". When the database that
// opened a connection closes it, databases that adopted it are closed as well.

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace db {

class Session;
class Query;
class Handle;  // an open connection; opaque outside the engine

namespace detail {
struct DatabaseAccess;
}

class Database {
public:
    explicit Database(const QString& databaseName = QString(), Session* session = nullptr);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    Session& session() const { return *session_; }

    const QString& databaseName() const { return name_; }
    // Fails with "Duplicate database name 'X'" when the session already has that name.
    void setDatabaseName(const QString& name);

    const QString& driverName() const { return driver_; }
    void setDriverName(const QString& driver);

    const QStringList& params() const { return params_; }
    void setParams(const QStringList& lines);
    // The value of the first line "NAME=..." (name without regard to case); empty when missing.
    QString param(const QString& name) const;
    bool hasParam(const QString& name) const;

    using Handler = std::function<void(Database&)>;
    void setAfterConnect(Handler h) { afterConnect_ = std::move(h); }

    bool connected() const { return handle_ != nullptr; }
    void open();
    void close();

    // The open connection (nullptr when not connected).
    Handle* handle() const { return handle_; }
    bool handleAdopted() const { return adopted_; }
    void adoptHandle(Handle* handle);
    void releaseHandle();

    void closeDataSets();
    int dataSetCount() const { return int(dataSets_.size()); }
    QList<Query*> dataSets() const { return dataSets_; }

    void startTransaction();
    void commit();
    void rollback();
    bool inTransaction() const;

private:
    friend class Query;
    friend class Session;
    friend struct detail::DatabaseAccess;
    void attach(Query* q);
    void detach(Query* q);
    void dropHandle();  // the connection went away under an adopter

    Session* session_;
    QString name_;
    QString driver_;
    QStringList params_;
    Handler afterConnect_;
    Handle* handle_ = nullptr;
    bool adopted_ = false;
    bool administrative_ = false;
    QList<Query*> dataSets_;
};

} // namespace db
