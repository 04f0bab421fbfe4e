#pragma once
// The SQL console of kelbo_erpdb: statements read from a text stream, run one after another on a
// database; rows printed tab-separated under a header line of column names. Stops at the first
// failure.
//
//   erpdb::SqlScript script;
//   for (const QString& sql : script.feed("select * from dual;")) run(sql);
//   // ... at the end of the input: script.rest() (a statement left without its ';')
//
//   QTextStream in(stdin);
//   erpdb::runConsole(database, in, stdout);   // throws what a statement throws (db::Error)

#include <QString>
#include <QStringList>

#include <cstdio>
#include <string>

class QTextStream;

namespace db {
class Database;
}

namespace erpdb {

// Splits console input into statements. A statement ends with ';' outside string literals,
// quoted names and comments; one that opens with BEGIN or DECLARE is an anonymous block, ended
// by a line that holds only '/' (as is any statement). The ';' that ends a statement is dropped.
// A line may come in parts (feedPart, then feed with its end), cut anywhere.
class SqlScript {
public:
    QStringList feed(const QString& line);
    // The beginning or a middle part of a line that goes on.
    QStringList feedPart(const QString& part);
    QString rest() const;
    // At the input's end: a text or quoted name left open is ORA-01756 or ORA-01740.
    void checkEnd() const;
    // The UTF-8 bytes of the statement read so far, from its first word on.
    qsizetype statementBytes();

private:
    // partEnd: more of the line follows text
    void scan(const QString& text, QStringList& done, bool partEnd = false);
    bool inBlock() const;
    void startContent();
    void append(QChar c);
    void append(QStringView text);
    void clear();
    QString withHeld(const QString& text);
    bool endsStatement(const QString& line) const;

    QString buffer_;        // the statement read so far; comments before it are not kept
    QChar quote_;           // inside '...' or "..." when not null
    QChar held_;            // the last character of a part, which may begin "--", "/*" or "*/"
    QString slash_;         // a '/' and the blanks after it, the first of its line: perhaps a line of '/'
    bool comment_ = false;  // inside /* ... */
    bool lineComment_ = false;  // inside -- ... up to the line's end
    bool content_ = false;  // the buffer holds more than spaces and comments
    bool lineMayEnd_ = true;  // the line so far holds only blanks (and slash_)
    qsizetype counted_ = 0;   // the characters of buffer_ counted into bytes_
    qsizetype bytes_ = 0;
};


// Runs every statement of `in` on `database`; a statement whose first word is SELECT, WITH or
// PRAGMA prints its rows (if any) to `out`, cell by cell as they are read (one row at a time,
// read forward only). A column declared as a date prints as a date (dd/mm/yyyy); any other value
// prints as the engine holds it, so a text is printed as the text it is.
// Changes are one transaction, as Oracle's: pending until COMMIT (or a definition: CREATE, ALTER,
// DROP, ... commit first, once the engine has taken the definition's text; one it refuses commits
// nothing), undone by ROLLBACK; the input's end commits them; a failure rolls back what is
// pending and is thrown.
// Input is read a part at a time: a statement longer than the engine takes is refused (ORA-04031)
// as soon as that much of it has been read. Returns the number of statements run.
int runConsole(db::Database& database, QTextStream& in, std::FILE* out);

// Why the output could not be written, from the failed write's errno: "cannot write the output: "
// and the system's reason, or the file size limit (ulimit -f) where that refused it.
std::string outputFailure(int error);

} // namespace erpdb
