#include "host/erpdb/ErpConsole.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/OracleDriver.h"
#include "platform/db/Query.h"

#include <QRegularExpression>
#include <QTextStream>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

#include <sys/resource.h>

namespace erpdb {

// The buffer starts at the statement's first word.
bool SqlScript::inBlock() const
{
    auto opens = [this](QLatin1String word) {
        return buffer_.startsWith(word, Qt::CaseInsensitive) &&
               (buffer_.size() == word.size() ||
                !(buffer_.at(word.size()).isLetterOrNumber() || buffer_.at(word.size()) == u'_'));
    };
    return opens(QLatin1String("BEGIN")) || opens(QLatin1String("DECLARE"));
}

// Comments before a statement are not kept, so that BEGIN opens a block behind them too.
void SqlScript::startContent()
{
    if (!content_)
        clear();
    content_ = true;
}

void SqlScript::append(QChar c)
{
    if (content_)
        buffer_ += c;
}

void SqlScript::append(QStringView text)
{
    if (content_)
        buffer_ += text;
}

void SqlScript::clear()
{
    buffer_.clear();
    counted_ = bytes_ = 0;
}

void SqlScript::scan(const QString& text, QStringList& done, bool partEnd)
{
    if (lineComment_) {
        append(text);
        return;
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (partEnd && i + 1 == text.size() &&
            (comment_ ? c == u'*' : quote_.isNull() && (c == u'-' || c == u'/'))) {
            held_ = c;  // it may begin "*/", "--" or "/*" with the next part's first character
            return;
        }
        const QChar next = i + 1 < text.size() ? text.at(i + 1) : QChar();
        if (comment_) {
            append(c);
            if (c == u'*' && next == u'/') {
                append(next);
                ++i;
                comment_ = false;
            }
        } else if (!quote_.isNull()) {
            append(c);
            if (c == quote_)
                quote_ = QChar();  // a doubled quote reopens at the next character
        } else if (c == u'\'' || c == u'"') {
            startContent();
            append(c);
            quote_ = c;
        } else if (c == u'-' && next == u'-') {
            append(QStringView(text).mid(i));
            lineComment_ = true;
            return;
        } else if (c == u'/' && next == u'*') {
            append(QStringView(u"/*"));
            ++i;
            comment_ = true;
        } else if (c == u';' && !inBlock()) {
            if (content_)
                done << buffer_.trimmed();
            clear();
            content_ = false;
        } else {
            if (!c.isSpace())
                startContent();
            append(c);
        }
    }
}

QString SqlScript::withHeld(const QString& text)
{
    if (held_.isNull())
        return text;
    const QString t = held_ + text;
    held_ = QChar();
    return t;
}

bool SqlScript::endsStatement(const QString& line) const
{
    return line.trimmed() == QLatin1String("/") && quote_.isNull() && !comment_;
}

// A part is scanned at once, but for a '/' that may be all of its line (held in slash_ while only
// blanks follow it) and a last character that may begin a pair (held_).
QStringList SqlScript::feedPart(const QString& part)
{
    constexpr qsizetype kSlashBlanks = 1 << 16;
    QStringList done;
    QString t = withHeld(part);
    if (!quote_.isNull() || comment_)
        lineMayEnd_ = false;  // a text's or a comment's blanks are kept as they are
    if (lineMayEnd_) {
        const auto blank = [](QStringView v) { return v.trimmed().isEmpty(); };
        if (slash_.isEmpty()) {
            qsizetype first = 0;
            while (first < t.size() && t.at(first).isSpace())
                ++first;
            if (first == t.size() || t.at(first) == u'/') {
                scan(t.left(first), done);  // blanks: they change nothing but the buffer's blanks
                t = t.mid(first);
            } else {
                lineMayEnd_ = false;
            }
        }
        if (lineMayEnd_) {
            slash_ += t;
            if (slash_.isEmpty() || blank(QStringView(slash_).mid(1))) {
                // Outside a text or comment (else no line ends a statement) the number of blanks
                // changes nothing: those past kSlashBlanks are not kept.
                if (slash_.size() > kSlashBlanks)
                    slash_.truncate(kSlashBlanks);
                return done;
            }
            lineMayEnd_ = false;
            t = slash_;
            slash_.clear();
        }
    }
    scan(t, done, true);
    return done;
}

QStringList SqlScript::feed(const QString& lineEnd)
{
    QString line = withHeld(lineEnd);
    const bool mayEnd = lineMayEnd_;
    if (mayEnd && !slash_.isEmpty())
        line = slash_ + line;
    slash_.clear();
    lineMayEnd_ = true;
    QStringList done;
    if (mayEnd && endsStatement(line)) {
        if (content_)
            done << buffer_.trimmed();
        clear();
        content_ = false;
        return done;
    }
    scan(line, done);
    append(u'\n');
    lineComment_ = false;
    return done;
}

qsizetype SqlScript::statementBytes()
{
    for (; counted_ < buffer_.size(); ++counted_) {
        const char16_t u = buffer_.at(counted_).unicode();
        bytes_ += u < 0x80 ? 1 : u < 0x800 || QChar::isSurrogate(u) ? 2 : 3;
    }
    return bytes_;
}

QString SqlScript::rest() const { return content_ ? buffer_.trimmed() : QString(); }

void SqlScript::checkEnd() const
{
    if (quote_ == u'\'')
        throw db::Error(QStringLiteral("ORA-01756: quoted string not properly terminated"));
    if (quote_ == u'"')
        throw db::Error(QStringLiteral("ORA-01740: missing double quote in identifier"));
}

namespace {

// SELECT and WITH return rows; so may a PRAGMA (of the administrative connection).
bool returnsRows(const QString& sql)
{
    static const QRegularExpression first(QStringLiteral("^[\\s(]*(SELECT|WITH|PRAGMA)\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    return first.match(sql).hasMatch();
}

// A double as the console prints it, in Oracle's TM form: a whole number within 64 bits with all
// its digits, any other rounded once (half away from zero) to 15 significant digits from its exact
// binary value and written without an exponent (".000012345", "100000000000000000000", "-.75"),
// unless that takes more than 64 characters ("1.5E+80").
QString numberText(double x)
{
    if (!std::isfinite(x))
        return QString::number(x, 'g', 15);
    if (std::trunc(x) == x && x >= -0x1p63 && x < 0x1p63)
        return QString::number(qint64(x));
    // Every digit of the binary value (a double has at most 767): "d.ddd...e-05".
    char buf[800];
    const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific, 780);
    const std::string_view all(buf, size_t(r.ptr - buf));
    const size_t ePos = all.find('e');
    std::string digits(1, all[0]);
    digits.append(all.substr(2, ePos - 2));
    int exp = 0;
    std::from_chars(all.data() + ePos + 1 + (all[ePos + 1] == '+'), all.data() + all.size(), exp);
    constexpr size_t kDigits = 15;
    const bool up = digits[kDigits] >= '5';
    digits.resize(kDigits);
    if (up) {
        size_t i = kDigits;
        while (i > 0 && digits[i - 1] == '9')
            digits[--i] = '0';
        if (i == 0) {
            digits.insert(digits.begin(), '1');
            digits.pop_back();
            ++exp;
        } else {
            ++digits[i - 1];
        }
    }
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    std::string out = x < 0 ? "-" : "";
    if (exp < 0) {
        out += '.';
        out.append(size_t(-exp - 1), '0');
        out += digits;
    } else {
        std::string whole = digits;
        if (whole.size() <= size_t(exp) + 1)
            whole.append(size_t(exp) + 1 - whole.size(), '0');
        out += whole.substr(0, size_t(exp) + 1);
        if (whole.size() > size_t(exp) + 1)
            out.append(1, '.').append(whole, size_t(exp) + 1);
    }
    constexpr size_t kWidth = 64;
    if (out.size() > kWidth) {
        out = x < 0 ? "-" : "";
        out += digits[0];
        if (digits.size() > 1)
            out.append(1, '.').append(digits, 1);
        const int a = exp < 0 ? -exp : exp;
        out += exp < 0 ? "E-" : "E+";
        if (a < 10)
            out += '0';
        out += std::to_string(a);
    }
    return QString::fromLatin1(out.data(), qsizetype(out.size()));
}

// A value as the console prints it. A date column prints as a date; a text that only looks like
// the engine's date storage (an expression, no declared type) prints as the text it is.
QString cellText(const db::Field& f)
{
    if (f.dataType() == db::FieldType::DateTime && !f.typeDeclared() && !f.isNull())
        return f.asDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const QVariant v = f.storedValue();
    if (v.metaType().id() == QMetaType::LongLong)
        return QString::number(v.toLongLong());
    if (v.metaType().id() == QMetaType::Double)
        return numberText(v.toDouble());
    return f.asString();
}

// The console's output: bytes written as they come, a row cell by cell (a text as the UTF-8 the
// engine holds), so that a row is never held again on its way out.
class Output {
public:
    explicit Output(std::FILE* f) : f_(f) {}
    void write(QByteArrayView b)
    {
        if (!b.isEmpty() && std::fwrite(b.data(), 1, size_t(b.size()), f_) != size_t(b.size()))
            failed();
    }
    void write(const QString& s) { write(QByteArrayView(s.toUtf8())); }
    void put(char c)
    {
        if (std::fputc(c, f_) == EOF)
            failed();
    }
    void flush()
    {
        if (std::fflush(f_) != 0)
            failed();
    }

private:
    [[noreturn]] void failed()
    {
        throw std::runtime_error(outputFailure(errno));
    }
    std::FILE* f_;
};

void printCell(const db::Field& f, Output& out)
{
    if (f.isNull())
        return;
    if (f.dataType() != db::FieldType::DateTime) {
        const QByteArrayView bytes = f.bytes();
        if (bytes.data()) {
            out.write(bytes);
            return;
        }
    }
    out.write(cellText(f));
}

// The statement's first word, upper-cased (after any opening parentheses).
QString firstWord(const QString& sql)
{
    qsizetype i = 0;
    while (i < sql.size() && (sql.at(i).isSpace() || sql.at(i) == u'('))
        ++i;
    qsizetype j = i;
    while (j < sql.size() && (sql.at(j).isLetterOrNumber() || sql.at(j) == u'_'))
        ++j;
    return sql.mid(i, j - i).toUpper();
}

// Oracle's transaction: a change is pending until COMMIT; ROLLBACK undoes what is pending; a
// definition (DDL) commits what is pending, and itself.
enum class TxRole { Reads, Changes, Defines, Ends };

TxRole txRole(const QString& sql)
{
    static const QStringList defines{"CREATE", "ALTER", "DROP", "TRUNCATE", "GRANT", "REVOKE", "RENAME", "COMMENT"};
    static const QStringList changes{"INSERT", "UPDATE", "DELETE", "MERGE", "BEGIN", "DECLARE", "LOCK"};
    const QString w = firstWord(sql);
    if (w == u"COMMIT" || w == u"ROLLBACK")
        return TxRole::Ends;
    if (defines.contains(w))
        return TxRole::Defines;
    if (changes.contains(w))
        return TxRole::Changes;
    return TxRole::Reads;
}

void runOne(db::Database& database, const QString& sql, Output& out)
{
    db::Query q(database);
    q.setSql(sql);
    if (!returnsRows(sql)) {
        switch (txRole(sql)) {
        case TxRole::Defines:
            q.prepare();  // a definition that is refused commits nothing
            if (database.inTransaction())
                database.commit();
            break;
        case TxRole::Changes:
            if (!database.inTransaction())
                database.startTransaction();
            break;
        default:
            break;
        }
        q.execSQL();
        return;
    }
    q.setForwardOnly(true);  // read once: no file, no row kept behind the current one
    q.setExactNumbers(true);  // a computed number prints in full
    q.open();
    if (q.fieldCount() == 0)
        return;  // a PRAGMA that sets a value
    for (int c = 0; c < q.fieldCount(); ++c) {
        if (c)
            out.put('\t');
        out.write(q.field(c).displayName());
    }
    out.put('\n');
    for (q.first(); !q.eof(); q.next()) {
        for (int c = 0; c < q.fieldCount(); ++c) {
            if (c)
                out.put('\t');
            printCell(q.field(c), out);
        }
        out.put('\n');
    }
    out.flush();
}

} // namespace

static int runScript(db::Database& database, QTextStream& in, std::FILE* outFile)
{
    constexpr qint64 kPart = 1 << 16;
    Output out(outFile);
    SqlScript script;
    int count = 0;
    const auto run = [&](const QStringList& statements) {
        for (const QString& sql : statements) {
            runOne(database, sql, out);
            ++count;
        }
        db::oracle::checkStatementLength(size_t(script.statementBytes()));
    };
    // A line at a time, so that a statement is answered as soon as its line has come (the input
    // may be a user typing); a long line in parts of kPart characters.
    QString piece;
    QString held;  // a '\r' that ended a part, in case its '\n' follows
    bool midLine = false;  // a part of the current line went to the script
    while (in.readLineInto(&piece, kPart)) {
        if (piece.size() == kPart) {  // the line may go on
            piece.prepend(held);
            held.clear();
            if (piece.endsWith(u'\r')) {
                piece.chop(1);
                held = QStringLiteral("\r");
            }
            run(script.feedPart(piece));
            midLine = true;
            continue;
        }
        if (!held.isEmpty()) {
            piece.prepend(held);
            held.clear();
            if (piece == u"\r")  // the '\r' of a "\r\n" cut between two parts
                piece.clear();
        }
        run(script.feed(piece));
        midLine = false;
    }
    if (midLine)
        run(script.feed(held));
    script.checkEnd();
    if (!script.rest().isEmpty()) {
        runOne(database, script.rest(), out);
        ++count;
    }
    return count;
}

int runConsole(db::Database& database, QTextStream& in, std::FILE* outFile)
{
    try {
        const int count = runScript(database, in, outFile);
        if (database.inTransaction())
            database.commit();
        return count;
    } catch (...) {
        if (database.inTransaction()) {
            try {
                database.rollback();
            } catch (...) {
                // the connection is gone, and what was pending with it
            }
        }
        throw;
    }
}

std::string outputFailure(int error)
{
    // EFBIG's own text ("File too large") blames a file that may be small: the limit is the reason.
    rlimit limit{};
    if (error == EFBIG && ::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        return "cannot write the output: it would grow past the process's file size limit (ulimit -f: " +
               std::to_string(limit.rlim_cur) + " bytes)";
    return std::string("cannot write the output: ") + std::strerror(error);
}

} // namespace erpdb
