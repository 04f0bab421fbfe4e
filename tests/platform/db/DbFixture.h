#pragma once
// A fresh server folder with an administrative connection and one user, for the engine's tests.

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/OracleDriver.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <memory>

class DbFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        db::oracle::setPasswordIterations(1000);  // quick fixtures; hashes carry their cost
        db::oracle::createServer(dir.path());
        admin = db::oracle::openAdministrative(dir.path(), QStringLiteral("ADMIN"));
        exec("CREATE USER TESTE IDENTIFIED BY segredo");
        exec("CREATE ROLE KELBO_USER IDENTIFIED BY papel");
    }

    // Runs a statement on the administrative connection.
    void exec(const QString& sql)
    {
        db::Query q(QStringLiteral("ADMIN"));
        q.setSql(sql);
        q.execSQL();
    }

    // A logged-on database named name in the Default session.
    std::unique_ptr<db::Database> logon(const QString& name, const QString& password = QStringLiteral("segredo"))
    {
        auto d = std::make_unique<db::Database>(name);
        d->setDriverName(QStringLiteral("ORACLE"));
        d->setParams({QStringLiteral("SERVER NAME=") + dir.path(), QStringLiteral("USER NAME=teste"),
                      QStringLiteral("PASSWORD=") + password});
        return d;
    }

    // The first column of the first row of a query on the administrative connection.
    QVariant scalar(const QString& sql)
    {
        db::Query q(QStringLiteral("ADMIN"));
        q.setSql(sql);
        q.open();
        return q.fieldCount() && !q.eof() ? q.field(0).value() : QVariant();
    }

    QTemporaryDir dir;
    std::unique_ptr<db::Database> admin;
};

// The message of the db::Error that f throws; empty when it throws none.
inline QString errorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const db::Error& e) {
        return e.message();
    }
    return QString();
}

// The CPU time this process has used, in seconds: a call's work, which a busy machine does not
// stretch as it stretches the wall clock.
inline double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}
