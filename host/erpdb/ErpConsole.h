#pragma once
// The SQL console of kelbo_erpdb: statements read from a text stream, run one after another on a
// database; rows printed tab-separated under a header line of column names. Stops at the first
// failure.
//
//   erpdb::SqlScript script;
//   for (const QString& sql : script.feed("select * from dual;")) run(sql);
//   // ... at the end of the input: script.rest() (a statement left without its ';')
//
//   QTextStream in(stdin), out(stdout);
//   erpdb::runConsole(database, in, out);   // throws what a statement throws (db::Error)

#include <QString>
#include <QStringList>

class QTextStream;

namespace db {
class Database;
}

namespace erpdb {

// Splits console input into statements. A statement ends with ';' outside string literals,
// quoted names and comments; one that opens with BEGIN or DECLARE is an anonymous block, ended
// by a line that holds only '/' (as is any statement). The ';' that ends a statement is dropped.
class SqlScript {
public:
    QStringList feed(const QString& line);
    QString rest() const;

private:
    void scan(const QString& text, QStringList& done);
    bool inBlock() const;
    void startContent();

    QString buffer_;
    QChar quote_;           // inside '...' or "..." when not null
    bool comment_ = false;  // inside /* ... */
    bool content_ = false;  // the buffer holds more than spaces and comments
};

// Runs every statement of `in` on `database`; a statement whose first word is SELECT, WITH or
// PRAGMA prints its rows (if any). A column declared as a date prints as a date (dd/mm/yyyy);
// any other value prints as the engine holds it, so a text is printed as the text it is.
// Returns the number of statements run.
int runConsole(db::Database& database, QTextStream& in, QTextStream& out);

} // namespace erpdb
