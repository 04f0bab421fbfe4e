// The demo ERP database (its deterministic rows for 100 flex entries),
// reachable as the database "Data_Base" of the Default session.
#pragma once

#include "host/erpdb/ErpDatabase.h"
#include "platform/db/Database.h"
#include "platform/db/OracleDriver.h"

#include <QTemporaryDir>
#include <memory>

struct DemoDatabase {
    QTemporaryDir dir;
    std::unique_ptr<db::Database> database;

    explicit DemoDatabase(int entries = 100)
    {
        const QString folder = dir.filePath(QStringLiteral("erp"));
        erpdb::createEmptyServer(folder);
        database = db::oracle::openAdministrative(folder, QStringLiteral("Data_Base"));
        erpdb::generateDemoData(*database, entries);
    }
};
