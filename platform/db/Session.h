#pragma once
// Database sessions. The process-wide "Default" session lives in this shared library, so the host
// program and every module it loads see the same one. A session holds the databases registered
// under it by name (names match without regard to case); a connection handle belongs to the
// session of the database that opened it.
//
//   db::Session& s = db::Session::defaultSession();
//   db::Database* d = s.findDatabase("data_base");   // nullptr when no such database
//
// Not thread-safe: use the databases of one session from one thread. A session must outlive its
// databases; one destroyed first closes them and they can no longer open.

#include <QList>
#include <QString>

namespace db {

class Database;

class Session {
public:
    explicit Session(const QString& name);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The "Default" session (never destroyed, so databases may outlive static destruction).
    static Session& defaultSession();

    const QString& name() const { return name_; }
    Database* findDatabase(const QString& databaseName) const;
    QList<Database*> databases() const { return databases_; }

private:
    friend class Database;
    void add(Database* d);
    void remove(Database* d);

    QString name_;
    QList<Database*> databases_;
};

} // namespace db
