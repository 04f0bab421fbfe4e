// A small server for grid and form tests: KELBO.PRODUTO with three rows,
// reachable as the database "Data_Base" of the Default session.
#pragma once

#include "platform/db/Database.h"
#include "platform/db/OracleDriver.h"
#include "platform/db/Query.h"

#include <QTemporaryDir>
#include <memory>

namespace gridtest {

struct TestDatabase {
    QTemporaryDir dir;
    std::unique_ptr<db::Database> database;

    TestDatabase()
    {
        db::oracle::createServer(dir.path() + "/srv");
        database = db::oracle::openAdministrative(dir.path() + "/srv", "Data_Base");
        db::Query q(*database);
        q.setSql("create table KELBO.PRODUTO (CODIGO number, NOME varchar2(40), PRECO number)");
        q.execSQL();
        for (const char* row : {"insert into KELBO.PRODUTO values (1, 'Costela', 10.5)",
                                "insert into KELBO.PRODUTO values (2, 'Alcatra', 30)",
                                "insert into KELBO.PRODUTO values (3, 'Picanha', 55)"}) {
            q.setSql(QString::fromUtf8(row));
            q.execSQL();
        }
    }
};

} // namespace gridtest
