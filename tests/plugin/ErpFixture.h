#pragma once
// A small ERP database for the module's tests: an empty server built by the ERP database scripts,
// the user TESTE (companies 1 and 2), the role KELBO_USER, two companies, and helpers to write
// session rows on a connection, move the server's clock and log what the company routine was given.
#include "host/erpdb/ErpDatabase.h"
#include "platform/db/Database.h"
#include "platform/db/OracleDriver.h"
#include "platform/db/Query.h"

#include <QTemporaryDir>
#include <QUuid>

#include <memory>

struct ErpFixture {
  QTemporaryDir dir;
  QString folder = dir.filePath(QStringLiteral("erp"));
  QString user = QStringLiteral("TESTE");
  QString password = QUuid::createUuid().toString(QUuid::WithoutBraces);
  QString rolePassword = QUuid::createUuid().toString(QUuid::WithoutBraces);
  std::unique_ptr<db::Database> admin;

  ErpFixture() {
    db::oracle::setPasswordIterations(1000);  // quick fixtures; hashes carry their cost
    erpdb::createEmptyServer(folder);
    admin = erpdb::openAdmin(folder);
    erpdb::createUser(*admin, user, password, {1, 2});
    erpdb::createRole(*admin, QString::fromLatin1(erpdb::kRoleName), rolePassword);
    exec(QStringLiteral("insert into KELBO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) "
                        "values (1, 'Frigorífico Modelo Ltda')"));
    exec(QStringLiteral("insert into KELBO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) "
                        "values (2, 'Carnes do Sul S.A.')"));
  }

  void exec(const QString& sql) const {
    db::Query q(*admin);
    q.setSql(sql);
    q.execSQL();
  }

  // SYSDATE = local clock + seconds.
  void setServerClockOffset(int seconds) const {
    exec(QStringLiteral("delete from sys_settings where name = 'clock_offset_seconds'"));
    exec(QStringLiteral("insert into sys_settings (name, value) values ('clock_offset_seconds', %1)")
             .arg(seconds));
  }

  // The session table is private to each connection: rows go through the one that reads them.
  static void addSessionRow(db::Database& on, const QString& name, const QString& value, int order) {
    db::Query q(on);
    q.setSql(QStringLiteral("insert into kelbo.kelbo_session (name, c_value, n_value) "
                            "values (:name, :value, :n)"));
    q.paramByName(QStringLiteral("name")).setString(name);
    q.paramByName(QStringLiteral("value")).setString(value);
    q.paramByName(QStringLiteral("n")).setInteger(order);
    q.execSQL();
  }

  static QStringList sessionNames(db::Database& on) {
    db::Query q(on);
    q.setSql(QStringLiteral("select name from kelbo.kelbo_session order by name"));
    q.open();
    QStringList names;
    for (q.first(); !q.eof(); q.next()) names << q.field(0).asString();
    return names;
  }

  // From now on SET_EMPRESA also writes the company it was given into the table COMPANY_LOG.
  void logCompanies() const {
    exec(QStringLiteral("create table KELBO.COMPANY_LOG (EMPRESA NUMBER)"));
    exec(QStringLiteral(
        "update sys_routines set body = body || "
        "'; INSERT INTO KELBO.COMPANY_LOG (EMPRESA) VALUES (:P_EMPRESA)' "
        "where owner = 'KELBO' and package = 'PKG_KELBO' and name = 'SET_EMPRESA'"));
  }
  QStringList loggedCompanies() const {
    db::Query q(*admin);
    q.setSql(QStringLiteral("select EMPRESA from KELBO.COMPANY_LOG"));
    q.open();
    QStringList values;
    for (q.first(); !q.eof(); q.next()) values << q.field(0).asString();
    return values;
  }

  // A connection of the host's in the Default session, logged on as TESTE.
  std::unique_ptr<db::Database> connect(const QString& name = QStringLiteral("Host")) const {
    auto d = std::make_unique<db::Database>(name);
    d->setDriverName(QStringLiteral("ORACLE"));
    d->setParams({QStringLiteral("SERVER NAME=") + folder, QStringLiteral("USER NAME=") + user,
                  QStringLiteral("PASSWORD=") + password});
    d->open();
    return d;
  }
};
