/*
 * Wraps the engine's query object in three shapes: `execute` for a one-off statement, `Statement`
 * for one prepared text run many times, and `Transaction`, which rolls back on destruction unless
 * `commit` returned first. `execute` and `Statement::run` both go through `bindAll`, which checks
 * the value count and binds each value by its type. `quotedPassword` checks a password and wraps
 * it in double quotes before it is placed in statement text.
 */
#include "host/erpdb/ErpSql.h"

#include "platform/db/Database.h"
#include "platform/db/OracleDriver.h"
#include "platform/db/Query.h"

#include <stdexcept>
#include <string>

namespace erpdb {

namespace {

void bindAll(db::Query& q, const QVariantList& values)
{
    // A count mismatch throws before anything is bound; for example, two parameters with three
    // values gives "statement expects 2 values, got 3".
    if (values.size() != q.bindingCount())
        throw std::invalid_argument("statement expects " + std::to_string(q.bindingCount()) +
                                    " values, got " + std::to_string(values.size()));
    for (int i = 0; i < q.bindingCount(); ++i) {
        const QVariant& v = values[i];
        db::Param& p = q.binding(i);
        switch (v.metaType().id()) {
        case QMetaType::QDate: p.setDate(v.toDate()); break;
        case QMetaType::QDateTime: p.setDateTime(v.toDateTime()); break;
        case QMetaType::QByteArray:
            // A null byte array binds as a NULL typed Blob, so the engine still knows the column's
            // type.
            if (v.isNull()) p.setNull(db::FieldType::Blob); else p.setBlob(v.toByteArray());
            break;
        // Every other type, including numbers and strings, goes through the engine's generic
        // setter.
        default: p.setValue(v); break;
        }
    }
}

} // namespace

QString quotedPassword(const QString& password, const char* what)
{
    if (password.isEmpty())
        throw std::invalid_argument(std::string("missing password for the ") + what);
    // The limit counts UTF-16 code units, not bytes.
    if (password.size() > 128)
        throw std::invalid_argument(std::string("the password for the ") + what + " is longer than 128 characters");
    for (QChar c : password)
        if (c == QLatin1Char('"') || c.category() == QChar::Other_Control)
            throw std::invalid_argument(std::string("the password for the ") + what +
                                        " holds a double quote or a control character");
    return QLatin1Char('"') + password + QLatin1Char('"');
}

void createServerFolder(const QString& folder) { db::oracle::createServer(folder); }

void execute(db::Database& database, const QString& sql, const QVariantList& values)
{
    db::Query q(database);
    q.setSql(sql);
    bindAll(q, values);
    q.execSQL();
}

Statement::Statement(db::Database& database, const QString& sql) : query_(std::make_unique<db::Query>(database))
{
    query_->setSql(sql);
}

Statement::~Statement() = default;

void Statement::run(const QVariantList& values)
{
    bindAll(*query_, values);
    query_->execSQL();
}

Transaction::Transaction(db::Database& database) : database_(database)
{
    database_.startTransaction();
    // `open_` is set only once `startTransaction` has returned without throwing.
    open_ = true;
}

Transaction::~Transaction()
{
    if (open_) {
        try {
            // A destructor must not throw, so any rollback error is swallowed here.
            database_.rollback();
        } catch (...) {
            // the connection is gone: nothing left to undo
        }
    }
}

void Transaction::commit()
{
    database_.commit();
    // `open_` is cleared only after `commit` returns, so a commit that throws still leaves the
    // destructor to roll back.
    open_ = false;
}

} // namespace erpdb
