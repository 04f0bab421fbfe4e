#include "host/erpdb/ErpConsole.h"

#include "platform/db/Query.h"

#include <QRegularExpression>
#include <QTextStream>

namespace erpdb {

bool SqlScript::inBlock() const
{
    const QString t = buffer_.trimmed();
    auto opens = [&t](QLatin1String word) {
        return t.startsWith(word, Qt::CaseInsensitive) &&
               (t.size() == word.size() || !(t.at(word.size()).isLetterOrNumber() || t.at(word.size()) == u'_'));
    };
    return opens(QLatin1String("BEGIN")) || opens(QLatin1String("DECLARE"));
}

// Comments before a statement are dropped, so that BEGIN opens a block behind them too.
void SqlScript::startContent()
{
    if (!content_)
        buffer_.clear();
    content_ = true;
}

void SqlScript::scan(const QString& text, QStringList& done)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const QChar next = i + 1 < text.size() ? text.at(i + 1) : QChar();
        if (comment_) {
            buffer_ += c;
            if (c == u'*' && next == u'/') {
                buffer_ += next;
                ++i;
                comment_ = false;
            }
        } else if (!quote_.isNull()) {
            buffer_ += c;
            if (c == quote_)
                quote_ = QChar();  // a doubled quote reopens at the next character
        } else if (c == u'\'' || c == u'"') {
            startContent();
            buffer_ += c;
            quote_ = c;
        } else if (c == u'-' && next == u'-') {
            buffer_ += text.mid(i);
            return;
        } else if (c == u'/' && next == u'*') {
            buffer_ += QStringLiteral("/*");
            ++i;
            comment_ = true;
        } else if (c == u';' && !inBlock()) {
            if (content_)
                done << buffer_.trimmed();
            buffer_.clear();
            content_ = false;
        } else {
            if (!c.isSpace())
                startContent();
            buffer_ += c;
        }
    }
}

QStringList SqlScript::feed(const QString& line)
{
    QStringList done;
    if (line.trimmed() == QLatin1String("/") && quote_.isNull() && !comment_) {
        if (content_)
            done << buffer_.trimmed();
        buffer_.clear();
        content_ = false;
        return done;
    }
    scan(line, done);
    buffer_ += u'\n';
    return done;
}

QString SqlScript::rest() const { return content_ ? buffer_.trimmed() : QString(); }

namespace {

// SELECT and WITH return rows; so may a PRAGMA (of the administrative connection).
bool returnsRows(const QString& sql)
{
    static const QRegularExpression first(QStringLiteral("^\\s*\\(*\\s*(SELECT|WITH|PRAGMA)\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    return first.match(sql).hasMatch();
}

// A value as the console prints it. A date column prints as a date; a text that only looks like
// the engine's date storage (an expression, no declared type) prints as the text it is.
QString cellText(const db::Field& f)
{
    if (f.dataType() == db::FieldType::DateTime && !f.typeDeclared() && !f.isNull())
        return f.asDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return f.asString();
}

void runOne(db::Database& database, const QString& sql, QTextStream& out)
{
    db::Query q(database);
    q.setSql(sql);
    if (!returnsRows(sql)) {
        q.execSQL();
        return;
    }
    q.open();
    if (q.fieldCount() == 0)
        return;  // a PRAGMA that sets a value
    QStringList line;
    for (int c = 0; c < q.fieldCount(); ++c)
        line << q.field(c).displayName();
    out << line.join(u'\t') << '\n';
    for (q.first(); !q.eof(); q.next()) {
        line.clear();
        for (int c = 0; c < q.fieldCount(); ++c)
            line << cellText(q.field(c));
        out << line.join(u'\t') << '\n';
    }
    out.flush();
}

} // namespace

int runConsole(db::Database& database, QTextStream& in, QTextStream& out)
{
    SqlScript script;
    int count = 0;
    QString line;
    while (in.readLineInto(&line)) {
        for (const QString& sql : script.feed(line)) {
            runOne(database, sql, out);
            ++count;
        }
    }
    if (!script.rest().isEmpty()) {
        runOne(database, script.rest(), out);
        ++count;
    }
    return count;
}

} // namespace erpdb
