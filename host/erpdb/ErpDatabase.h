#pragma once
// The ERP database of the embedded engine: schema, database-side routines, users, role and the
// deterministic demo data.
//
//   erpdb::DemoServerOptions o;
//   o.folder = "/tmp/erp"; o.entries = 10000;
//   o.demoPassword = qEnvironmentVariable("KELBO_DEMO_PASSWORD");
//   o.rolePassword = qEnvironmentVariable("KELBO_ROLE_PASSWORD");
//   erpdb::createDemoServer(o);          // a fresh server folder with everything in it
//
// Tests that want their own rows build an empty ERP database and insert what they need:
//   erpdb::createEmptyServer(folder);    // schema and routines, no users, no rows
//   auto admin = erpdb::openAdmin(folder);
//   erpdb::createUser(*admin, "TESTE", password, {1, 2});
//
// Passwords never have a built-in value: callers pass them in (the command-line tool reads them
// from its environment). They are stored only as salted hashes, by CREATE USER / CREATE ROLE.

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <utility>
#include <vector>

namespace db {
class Database;
}

namespace erpdb {

// The application role that the module enables after connecting on its own.
inline constexpr const char* kRoleName = "KELBO_USER";
// The demo user: may see companies 1 and 2, not 3.
inline constexpr const char* kDemoUser = "DEMO";

// The schema script, as statements (comments dropped, one statement per entry, no ';').
QStringList schemaStatements();

// A database-side routine as the catalogue holds it.
struct Routine {
    QString owner;    // schema, upper case
    QString package;  // package, upper case, or empty for a standalone routine
    QString name;     // upper case
    QString kind;     // "FUNCTION" or "PROCEDURE"
    QString params;   // parameter names in order, comma-separated
    QString body;     // Oracle-dialect SQL: one SELECT for a function, ';'-separated statements for a procedure
};
const std::vector<Routine>& routines();

// Opens an administrative connection (no logon) on a server folder. The database is registered
// in the Default session under a name of its own and removed again with the returned object.
std::unique_ptr<db::Database> openAdmin(const QString& folder);

// Runs the schema script and installs the routines on an administrative connection.
void createSchema(db::Database& admin);
void installRoutines(db::Database& admin);

// Users and roles. Names are identifiers (letter first; letters, digits, '_', '$', '#');
// a password is 1 to 128 printable characters without '"'. Anything else is refused before
// it reaches a statement.
void createUser(db::Database& admin, const QString& name, const QString& password,
                const QList<int>& companies);
void createRole(db::Database& admin, const QString& name, const QString& password);

// Creates a new server folder with the schema and the routines (fails when it already holds a server).
void createEmptyServer(const QString& folder);

// What the demo generator wrote.
struct DemoSummary {
    int companies = 0;
    int agents = 0;
    int clients = 0;
    int products = 0;
    int orders = 0;
    int items = 0;
    int entries = 0;
    int returnReports = 0;
};

// Writes the demo rows: companies (1 with a bitmap logo, 3 hidden from the demo user), sales agents
// (1 and 2 share a trade name), clients with their agents, products, orders and items, and
// `entries` flex entries with their return reports. The same `entries` always gives the same rows.
DemoSummary generateDemoData(db::Database& admin, int entries);

struct DemoServerOptions {
    QString folder;
    int entries = 1000;
    QString demoUser = QString::fromLatin1(kDemoUser);
    QString demoPassword;
    QString rolePassword;
};
// A whole demo server: empty server, role, demo user, demo data. It is built beside the folder
// and moved into place only when complete; the folder must not exist or be empty.
DemoSummary createDemoServer(const DemoServerOptions& options);

// The first day of the demo data's orders; they spread over the 365 days from it.
QDate demoFirstDate();

// A small Windows bitmap (BMP file bytes), the demo company's logo.
QByteArray demoLogoBitmap();

} // namespace erpdb
