#include "host/erpdb/ErpConsole.h"

#include "platform/db/Query.h"

#include <QRegularExpression>
#include <QTextStream>

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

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

// A double as the console prints it: a whole number within 64 bits with all its digits, any other
// rounded once (half away from zero) to 15 significant digits from its exact binary value, in
// the C locale's form of %g.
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
    if (exp < -4 || exp >= int(kDigits)) {
        out += digits[0];
        if (digits.size() > 1)
            out.append(1, '.').append(digits, 1);
        const int a = exp < 0 ? -exp : exp;
        out += exp < 0 ? "e-" : "e+";
        if (a < 10)
            out += '0';
        out += std::to_string(a);
    } else if (exp < 0) {
        out += "0.";
        out.append(size_t(-exp - 1), '0');
        out += digits;
    } else {
        if (digits.size() <= size_t(exp) + 1)
            digits.append(size_t(exp) + 1 - digits.size(), '0');
        out += digits.substr(0, size_t(exp) + 1);
        if (digits.size() > size_t(exp) + 1)
            out.append(1, '.').append(digits, size_t(exp) + 1);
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
