#pragma once
// The embedded driver for the driver name "ORACLE": Oracle SQL texts run unchanged on SQLite 3.
//
// A server is a folder, named by the parameter "SERVER NAME". It holds system.db, the catalogue
// and the main database of every connection, and one file per schema: kelbo.db, kelbo_fis.db,
// kelbo_fin.db, kelbo_ven.db, kelbo_rh.db, kelbo_mat.db, kelbo_pec.db, kelbo_pcp.db, attached
// as KELBO, KELBO_FIS, ... (every other "<schema>.db" file of the folder is attached under its
// upper-cased name as well), so that
// KELBO.TABLE resolves natively. createServer() makes a new empty server.
//
// Logon: "USER NAME" and "PASSWORD" are checked against sys_users; a wrong pair fails with
// "ORA-01017: invalid username/password; logon denied" and leaves nothing open. An
// administrative connection (openAdministrative) has no logon; it is meant for the tools and
// tests that build the ERP database, and only it may run CREATE USER / CREATE ROLE or change
// the catalogue. A logged-on connection can neither read the password hashes nor write system.db.
//
// Catalogue tables in system.db:
//   sys_users(name PRIMARY KEY, salt, hash), sys_roles(name PRIMARY KEY, salt, hash):
//       salted PBKDF2-HMAC-SHA256 hashes (see hashPassword), written by "CREATE USER u IDENTIFIED BY p" and
//       "CREATE ROLE r IDENTIFIED BY p" (names upper-cased; passwords case-sensitive).
//   sys_settings(name PRIMARY KEY, value): clock_offset_seconds; SYSDATE = local clock + offset.
//   sys_routines(owner, package, name, kind, params, body): owner = schema in upper case,
//       package in upper case or ''/NULL for a standalone routine, kind 'FUNCTION' or
//       'PROCEDURE', params = parameter names in order, comma-separated ('P_EMPRESA,P_USUARIO'),
//       body = Oracle-dialect SQL referring to the parameters as :P_NAME. A FUNCTION's body is one
//       SELECT whose first column of its first row is the result (NULL when no row); a
//       PROCEDURE's body is one or more statements separated by ';' (DML, procedure calls).
//   sys_temp_tables(owner, name, columns): the global temporary tables, written by "CREATE GLOBAL
//       TEMPORARY TABLE owner.name (columns) ON COMMIT PRESERVE ROWS" (administrative only). Each
//       connection has a table of its own for each, temp."OWNER.NAME", which owner.name names in
//       its statements: its rows are seen by no other connection and go when it closes.
//       Changes to the catalogue are seen by every connection at its next statement.
//
// Bounds of every connection: a statement runs at most "STATEMENT TIMEOUT" seconds (default 300,
// 0 for none), then ends with ORA-01013; a statement's text holds at most 1,000,000 bytes
// (ORA-04031) and a value 16 MB (ORA-01489); SQLite's heap in the process is held to 512 MB
// (ORA-04030). The files run in WAL mode: readers never wait for a writer; a commit is atomic per
// file (see docs/dialect.md).
//
// Per connection: a temporary table session_context(name TEXT PRIMARY KEY, value) that routine
// bodies read and write, and the view dual (one row, column DUMMY = 'X').
//
// Dialect (rewritten on tokens; string literals, quoted identifiers and comments stay intact):
//   - a name of two or three parts that matches a row of sys_routines is a routine call: a
//     function in an expression, with or without parentheses; a procedure inside BEGIN ... END;
//     any other name stays a column or table name;
//   - anonymous blocks "BEGIN ... END;" of procedure calls, DML, NULL, COMMIT, ROLLBACK and inner
//     blocks, with or without blanks between the statements; a failing block undoes its changes;
//   - SET ROLE r IDENTIFIED BY p (ORA-01979 for a wrong password, ORA-01919 for no such role);
//   - DELETE table WHERE ... without FROM; COMMIT/ROLLBACK without an open transaction do nothing;
//   - outer-join marks "(+)" in WHERE become LEFT JOINs (OuterJoin.cpp); ROWNUM in a select list;
//   - SYSDATE, USER, dual; DECODE (NULL matches NULL), NVL, TO_CHAR(number[, mask[, NLS numeric characters]]) with the
//     masks of 9, 0, ',', '.', 'G', 'D' and 'FM' ('#' overflow mark), TO_CHAR(date, mask),
//     TRUNC(number[, n]) and TRUNC(date), SUBSTR, INSTR(text, search[, position[, occurrence]]),
//     REPLACE(text, search[, replacement]), ROUND with decimal rounding, case-sensitive
//     LIKE, UPPER/LOWER for accented letters, '||' with NULL as '', '' as NULL, division that
//     never truncates to an integer;
//   - unquoted names are upper-cased, so result columns are named as Oracle names them; an
//     expression without an alias is headed by its text as written (upper case, no blanks);
//   - ORDER BY puts NULL last ascending and first descending (windows included), unless the
//     text says NULLS FIRST/LAST;
//   - SQL functions of SQLite stay available; a qualified name that is not a routine followed by
//     '(' is SQLite's syntax error (ORA-00900); a call of a name ORA_... (the translation's own
//     functions) is ORA-00904, as a name Oracle does not know;
//   - every failure carries an ORA- code (SqliteErrors.cpp maps SQLite's).
// Dates are stored and bound as text 'YYYY-MM-DD HH:MM:SS' (local time); columns declared DATE
// and expression columns holding such texts read back as date-times. Numbers read as floats
// holding their decimal value (db::Query drops binary noise past 15 significant digits).
// Passwords in SET ROLE / CREATE USER / CREATE ROLE are one token: a name, a number, or a
// double-quoted text (inner quotes doubled) for anything else; they never appear in an error.

#include <QString>

#include <cstddef>
#include <memory>

namespace db {
class Database;
class Session;
}

namespace db::oracle {

// Creates the folder (when missing), system.db with the catalogue tables, and empty files for the
// schemas KELBO, KELBO_FIS, KELBO_FIN, KELBO_VEN, KELBO_RH, KELBO_MAT, KELBO_PEC and KELBO_PCP;
// the folder is made 0700 and the files 0600.
// Fails when the folder already holds a server.
void createServer(const QString& folder);

// An open administrative connection (no logon) on a server folder, as a database registered in
// the given session (Default when null) under databaseName (a name of its own when empty).
std::unique_ptr<Database> openAdministrative(const QString& folder,
                                             const QString& databaseName = QString(),
                                             Session* session = nullptr);

// The salted hash of a password as the catalogue stores it ("pbkdf2-sha256$<iterations>$<hex>"),
// its check (also of the first servers' bare hex hashes of 4,096 iterations), and a fresh salt.
QString hashPassword(const QString& password, const QString& saltHex);
bool checkPassword(const QString& password, const QString& saltHex, const QString& stored);
QString newSalt();

// The PBKDF2-HMAC-SHA256 iterations of the hashes this process makes: current guidance for
// password storage. Tests lower it with setPasswordIterations, a call that no file, variable or
// option of the host or the tools reaches; verification reads the count from each hash.
inline constexpr int kPasswordIterations = 600000;
void setPasswordIterations(int iterations);
int passwordIterations();

// Refuses a statement text of more bytes than a connection takes (ORA-04031), as a connection
// would: for a reader of statements that stops reading one at the bound.
void checkStatementLength(size_t bytes);

} // namespace db::oracle
