/*
 * Binds named parameter values, runs SQL text against a named database of a session, and reads the
 * result rows through Field objects. setSql and addSql store the text as lines and mark the
 * parameter list or the UTF-8 text stale, and params() and statementText() rebuild them on demand.
 * run() compiles the text through the database's Handle and maps each bind name of the program to
 * a Param. It then either executes the statement and records the change count, or opens rows,
 * builds the field list and attaches the query to its Database until close(). Field reads go
 * through the Query at its current row, and values stored by setCachedValue take precedence over
 * the stored cells.
 */
#include "platform/db/Query.h"

#include "platform/db/connection/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Session.h"
#include "platform/db/dialect/SqlLexer.h"

#include <cmath>
#include <unordered_map>

namespace db {

using detail::Cell;

// ---- Param

void Param::setFloat(double v) { type_ = FieldType::Float; value_ = v; bound_ = true; }
void Param::setInteger(qint64 v) { type_ = FieldType::Integer; value_ = v; bound_ = true; }
void Param::setString(const QString& v)
{
    type_ = FieldType::String;
    // An empty string is stored as a null value with the String type kept, so it binds as NULL.
    value_ = v.isEmpty() ? QVariant() : QVariant(v);
    bound_ = true;
}
void Param::setDate(const QDate& v)
{
    type_ = FieldType::Date;
    // An invalid date becomes null but keeps the Date type, so toValue binds NULL.
    value_ = v.isValid() ? QVariant(v) : QVariant();
    bound_ = true;
}
void Param::setDateTime(const QDateTime& v)
{
    type_ = FieldType::DateTime;
    value_ = v.isValid() ? QVariant(v) : QVariant();
    bound_ = true;
}
void Param::setBlob(const QByteArray& v) { type_ = FieldType::Blob; value_ = v; bound_ = true; }
// Still counts as bound, so run() binds NULL for it instead of reporting an unbound variable.
void Param::setNull(FieldType type) { type_ = type; value_ = QVariant(); bound_ = true; }
// Only clear() unbinds, and after it run() throws the ORA-01008 error that names this parameter.
void Param::clear() { type_ = FieldType::Unknown; value_ = QVariant(); bound_ = false; }

void Param::setValue(const QVariant& v)
{
    // A null variant carries no useful type, so the parameter keeps its current type and becomes
    // NULL.
    if (v.isNull()) {
        setNull(type_);
        return;
    }
    switch (v.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
        setFloat(v.toDouble());
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Short:
    // Bool falls in here, so true binds as the integer 1.
    case QMetaType::Bool:
        setInteger(v.toLongLong());
        break;
    case QMetaType::QDate:
        setDate(v.toDate());
        break;
    case QMetaType::QDateTime:
        setDateTime(v.toDateTime());
        break;
    case QMetaType::QByteArray:
        setBlob(v.toByteArray());
        break;
    // Every other type, QString included, is bound as its text, and an empty text then becomes
    // null through setString.
    default:
        setString(v.toString());
        break;
    }
}

namespace {

// Numbers read back as the decimal values a decimal database holds: binary noise beyond 15
// significant digits (25 - 3.13 - 1.25 = 20.619999999999997) is dropped.
double decimal15(double x)
{
    // Powers of ten up to 1e22, the largest k the range check below lets through.
    static const double p10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    // Zero, the infinities and NaN pass through unchanged, because log10 gives no usable exponent
    // for them.
    if (x == 0 || !std::isfinite(x))
        return x;
    // k is the number of decimal places that leaves 15 significant digits. For 20.619999999999997,
    // log10 is about 1.31 and its floor is 1, so k = 13, and rounding at 13 places gives 20.62.
    const int k = 14 - int(std::floor(std::log10(std::fabs(x))));
    // From 1e14 up (k <= 0) and below 1e-8 (k > 22, past the table), x is returned unrounded.
    if (k <= 0 || k > 22)
        return x;
    // The scaled value is at most about 1e15 in magnitude, which a double holds exactly as an
    // integer, so only the digits past the 15th are lost.
    const double y = std::nearbyint(x * p10[k]) / p10[k];
    return std::isfinite(y) ? y : x;
}

} // namespace

// ---- Field

bool Field::current() const
{
    // A field answers only while its query is open on a row already read and while it is still the
    // query's field at its index. A Field kept from an earlier result whose slot now holds another
    // Field reads as null.
    const int r = query_->row_;
    return query_->active_ && r >= 0 && query_->rows_ && r < query_->rows_->rowsRead() &&
           size_t(index_) < query_->fields_.size() && query_->fields_[size_t(index_)] == this;
}

bool Field::isNull() const
{
    const int r = query_->row_;
    if (!current())
        return true;
    return query_->isNull(r, index_);
}

QVariant Field::value() const
{
    const int r = query_->row_;
    if (!current())
        return QVariant();
    return query_->value(r, index_);
}

// Unlike value(), this gives INTEGER and REAL cells as their own kinds (see Query::storedValue).
QVariant Field::storedValue() const
{
    const int r = query_->row_;
    if (!current())
        return QVariant();
    return query_->storedValue(r, index_);
}

QString Field::asString() const
{
    const QVariant v = value();
    if (v.isNull())
        return QString();
    switch (v.metaType().id()) {
    case QMetaType::Double:
        // Fifteen significant digits match decimal15's precision, so the value 20.62 prints as
        // "20.62".
        return QString::number(v.toDouble(), 'g', 15);
    case QMetaType::QDateTime: {
        const QDateTime d = v.toDateTime();
        // A value at exactly 00:00:00 prints as the day, month and year only.
        return d.time() == QTime(0, 0) ? d.toString(QStringLiteral("dd/MM/yyyy"))
                                       : d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    case QMetaType::QByteArray:
        // Blob bytes are taken as UTF-8 text.
        return QString::fromUtf8(v.toByteArray());
    default:
        return v.toString();
    }
}

double Field::asFloat() const
{
    const QVariant v = value();
    return v.isNull() ? 0.0 : v.toDouble();
}

qint64 Field::asInteger() const
{
    const QVariant v = value();
    if (v.isNull())
        return 0;
    // Only a LongLong value, such as a cached override holds, is taken exactly. value() gives
    // integer cells as doubles, so the rest are rounded by llround, which takes 2.5 to 3 and -2.5
    // to -3.
    if (v.metaType().id() == QMetaType::LongLong)
        return v.toLongLong();
    return qint64(std::llround(v.toDouble()));
}

static QDateTime parseDateText(const char* s, int n)
{
    const auto* u = reinterpret_cast<const unsigned char*>(s);
    // Text without the date shape gives an invalid QDateTime rather than an error.
    if (!detail::isDateText(u, n))
        return QDateTime();
    // The engine never writes such a value; reading it as no date would print nonsense.
    if (!detail::isValidDate(u))
        throw Error(QStringLiteral("ORA-01839: date not valid for month specified: '%1'")
                        .arg(QString::fromLatin1(s, n)));
    // Reads len digits at a fixed offset: year at 0, month at 5, day at 8, hour at 11, minute at
    // 14 and second at 17, the layout of the "yyyy-MM-dd HH:mm:ss" text that toValue writes.
    auto num = [s](int at, int len) {
        int v = 0;
        for (int i = 0; i < len; ++i)
            v = v * 10 + (s[at + i] - '0');
        return v;
    };
    return QDateTime(QDate(num(0, 4), num(5, 2), num(8, 2)), QTime(num(11, 2), num(14, 2), num(17, 2)));
}

QDateTime Field::asDateTime() const
{
    const QVariant v = value();
    if (v.isNull())
        return QDateTime();
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime();
    // Any other value is read through its text, so a String column that holds date text still
    // parses. parseDateText can throw ORA-01839 here.
    const QByteArray t = v.toString().toUtf8();
    return parseDateText(t.constData(), int(t.size()));
}

// An invalid date-time gives an invalid QDate.
QDate Field::asDate() const { return asDateTime().date(); }

QByteArrayView Field::bytes() const
{
    const int r = query_->row_;
    // Overridden cells are left out because their value is not in the row storage.
    if (!current() || !query_->readable(r, index_) || query_->override(r, index_))
        return {};
    const Cell& c = query_->rows_->cell(r, index_);
    if (c.type != SQLITE_TEXT && c.type != SQLITE_BLOB)
        return {};
    // The view points into the result's own storage and copies nothing, so it must not be kept
    // past close(), which resets rows_.
    return QByteArrayView(query_->rows_->bytes(c), qsizetype(c.t.len));
}

QByteArray Field::asBlob() const
{
    const QVariant v = value();
    if (v.isNull())
        return QByteArray();
    if (v.metaType().id() == QMetaType::QByteArray)
        return v.toByteArray();
    // A value that is not a blob yields the UTF-8 bytes of its text, so a number gives its digits.
    return v.toString().toUtf8();
}

// ---- Query

Query::Query(const QString& databaseName, Session* session)
    : session_(session ? session : &Session::defaultSession()), databaseName_(databaseName)
{
}

Query::Query(Database& database) : session_(&database.session()), databaseName_(database.databaseName()) {}

// Closing detaches the query from its database before the query is destroyed.
Query::~Query() { close(); }

void Query::setDatabaseName(const QString& name)
{
    // Closing first detaches the query from the database it ran on before the name changes.
    close();
    databaseName_ = name;
}

// Looked up by name in the session on every call, so it is null once no database of the session
// has that name.
Database* Query::database() const { return session_->findDatabase(databaseName_); }

void Query::setSql(const QStringList& lines)
{
    close();
    // The pending parse moves the old names into params_, and parseParams below moves those into
    // its kept-aside set, so their Param objects survive.
    params();  // a name's value carries over from the text before, as read then
    sql_ = lines;
    textPending_ = true;
    parseParams();
}

void Query::setSql(const QString& text)
{
    // Splitting on '\n' makes sqlLength count each line break as one character.
    setSql(text.split(QLatin1Char('\n')));
}

// A line added after the last one leaves every token of the text before it as it was (a token
// never runs past a line's end but a literal or comment left open, which holds no parameter), so
// the parameters read later are those read now plus the new line's.
void Query::addSql(const QString& line)
{
    close();
    sql_.append(line);
    // The new line's parameters are parsed by the next params(), not here.
    paramsPending_ = true;
    textPending_ = true;
}

qsizetype Query::sqlLength() const
{
    // Adds one separator between each pair of lines: lines "ab" and "c" give 1 + 2 + 1 = 4, and an
    // empty list gives 0.
    qsizetype n = sql_.isEmpty() ? 0 : sql_.size() - 1;
    for (const QString& line : sql_)
        n += line.size();
    return n;
}

void Query::clearSql() { setSql(QStringList()); }

Query::Params& Query::params() const
{
    // Rebuilds the list lazily when addSql left it stale, which is why params_ and its flags are
    // mutable.
    if (paramsPending_)
        parseParams();
    return params_;
}

// One pass over the tokens; each name is looked up once, upper-cased, in a hash.
void Query::parseParams() const
{
    paramsPending_ = false;
    // The previous bindings are kept aside so that a name seen again reuses its Param object
    // together with its value and bound state.
    Params old = std::move(params_);
    params_ = Params();
    if (size_t(sqlLength()) > Handle::kStatementLimit)
        return;  // refused when it runs: no work on it before
    const std::string_view s = statementText();
    for (const detail::Token& t : detail::tokenize(s)) {
        if (t.kind != detail::Tok::Param)
            continue;
        // The name is taken as t.len - 1 bytes from where paramName's view starts.
        const QString name = QString::fromUtf8(detail::paramName(s, t).data(), qsizetype(t.len - 1));
        // Names match through their upper-cased form, so :id and :ID share one binding.
        const QString up = name.toUpper();
        auto it = params_.index.constFind(up);
        int idx;
        if (it != params_.index.constEnd()) {
            idx = it.value();
        } else {
            idx = int(params_.bindings.size());
            const auto was = old.index.constFind(up);
            if (was != old.index.constEnd()) {
                // The moved Param takes the spelling of its first occurrence in the new text.
                params_.bindings.push_back(std::move(old.bindings[size_t(was.value())]));
                params_.bindings.back()->name_ = name;
            } else {
                params_.bindings.push_back(std::unique_ptr<Param>(new Param(name)));
            }
            params_.index.insert(up, idx);
        }
        // occurrences maps each occurrence in the text, in order, to its binding: ":a, :b, :a"
        // gives 0, 1, 0.
        params_.occurrences.push_back(idx);
        params_.occurrenceNames.push_back(name);
    }
}

QString Query::paramName(int i) const { return params().occurrenceNames.at(size_t(i)); }

Param& Query::param(int i)
{
    Params& p = params();
    // The index counts occurrences, not distinct names, and at() throws std::out_of_range past the
    // end.
    return *p.bindings.at(size_t(p.occurrences.at(size_t(i))));
}

Param* Query::findParam(const QString& name)
{
    Params& p = params();
    // a name as the text writes it is its occurrence's binding, found without upper-casing
    if (p.occurrences.size() <= 16)
        for (size_t i = 0; i < p.occurrenceNames.size(); ++i)
            if (p.occurrenceNames[i] == name)
                return p.bindings[size_t(p.occurrences[i])].get();
    // Next comes the upper-cased hash. The scan after it compares names case-insensitively and
    // catches any name the hash look-up misses.
    const auto it = p.index.constFind(name.toUpper());
    if (it != p.index.constEnd())
        return p.bindings[size_t(it.value())].get();
    for (auto& b : p.bindings)
        if (b->name().compare(name, Qt::CaseInsensitive) == 0)
            return b.get();
    return nullptr;
}

Param& Query::paramByName(const QString& name)
{
    if (Param* p = findParam(name))
        return *p;
    throw Error(QStringLiteral("Parameter '%1' not found").arg(name));
}

Database& Query::requireDatabase()
{
    Database* d = database();
    if (!d)
        throw Error(QStringLiteral("Unknown database '%1'").arg(databaseName_));
    // Opens the database on demand, so a query can run before its database is connected.
    if (!d->connected())
        d->open();
    return *d;
}

// A parameter's value, into v (its buffer reused).
static void toValue(const Param& p, detail::Value& v)
{
    // Reset to NULL with an empty buffer first, so a null parameter leaves nothing from the
    // previous run.
    v.kind = detail::Value::Null;
    v.s.clear();
    const QVariant& q = p.value();
    if (q.isNull())
        return;
    auto text = [&v](const QString& s) {
        const QByteArray b = s.toUtf8();
        v.kind = detail::Value::Text;
        v.s.assign(b.constData(), size_t(b.size()));
    };
    // The Param's type decides the SQLite kind, not the variant's type, so a Date binds as text.
    switch (p.dataType()) {
    case FieldType::Float:
        v.kind = detail::Value::Real;
        v.d = q.toDouble();
        break;
    case FieldType::Integer:
        v.kind = detail::Value::Int;
        v.i = q.toLongLong();
        break;
    case FieldType::Date:
        // Dates bind in the same text layout as date-times, with a zero time, so both compare and
        // parse alike.
        text(q.toDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00")));
        break;
    case FieldType::DateTime:
        text(q.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        break;
    case FieldType::Blob: {
        const QByteArray b = q.toByteArray();
        v.kind = detail::Value::Blob;
        v.s.assign(b.constData(), size_t(b.size()));
        break;
    }
    default:
        text(q.toString());
        break;
    }
}

const std::string& Query::statementText() const
{
    // The UTF-8 form is cached until setSql or addSql marks it stale.
    if (textPending_) {
        const QByteArray text = sqlText().toUtf8();
        text_.assign(text.constData(), size_t(text.size()));
        textPending_ = false;
    }
    return text_;
}

void Query::prepare()
{
    Database& d = requireDatabase();
    // The length is checked before compiling, the same as in run().
    Handle::checkStatementLength(size_t(sqlLength()));
    d.handle()->program(statementText(), exactNumbers_);
}

void Query::run(bool wantRows)
{
    Database& d = requireDatabase();
    Handle* h = d.handle();
    Handle::checkStatementLength(size_t(sqlLength()));  // UTF-8 takes at least a byte per unit
    const std::string& text = statementText();
    std::shared_ptr<detail::Program> prog = h->program(text, exactNumbers_);
    // A statement that returns no rows cannot be opened as a cursor.
    if (wantRows && !prog->returnsRows())
        throw Error(QStringLiteral("Error creating cursor handle"));
    Params& ps = params();
    // The map from bind names to Params is rebuilt only when program() hands back a Program other
    // than the one last mapped. The weak_ptr also causes a rebuild once that program has been
    // freed.
    if (ps.program.lock() != prog) {
        ps.bound.clear();
        for (const std::string& name : prog->binds)
            ps.bound.push_back(findParam(QString::fromStdString(name)));
        ps.program = prog;
    }
    // The value buffers live on in Params between runs, so toValue reuses their strings.
    std::vector<detail::Value>& binds = ps.values;
    binds.resize(prog->binds.size());
    for (size_t i = 0; i < prog->binds.size(); ++i) {
        const Param* p = ps.bound[i];
        // A name the text lacks and a Param that is unset or cleared both fail here, and the error
        // names the parameter.
        if (!p || !p->isBound())
            throw Error(QStringLiteral("ORA-01008: not all variables bound: '%1'")
                            .arg(p ? p->name() : QString::fromStdString(prog->binds[i])));
        toValue(*p, binds[i]);
    }
    // programFor may return another program chosen for these bound values, and both the run and
    // the rows use it.
    prog = h->programFor(text, prog, binds);
    if (!wantRows) {
        // Without rows only the change count is kept, and active_ stays false.
        h->run(*prog, binds);
        rowsAffected_ = h->lastChanges();
        return;
    }
    rows_ = h->openRows(prog, binds, forwardOnly_);
    fields_.clear();
    for (size_t c = 0; c < rows_->columns().size(); ++c) {
        const detail::Column& col = rows_->columns()[c];
        Field* f = nullptr;
        // A pooled Field is reused when both its index and its name match, so Field pointers a
        // caller holds stay valid across reopens of the same statement. A changed column gets a
        // new Field, and the old one stops being current.
        for (auto& p : fieldPool_)
            if (p->index_ == int(c) && p->name_ == col.name)
                f = p.get();
        if (!f) {
            fieldPool_.push_back(std::unique_ptr<Field>(new Field(this, int(c), col.name, FieldType(col.type))));
            f = fieldPool_.back().get();
        }
        // The type and declaration are refreshed on every run, even for a reused Field.
        f->type_ = FieldType(col.type);
        f->declared_ = col.declared;
        fields_.push_back(f);
    }
    active_ = true;
    // close() detaches from this database, the one the run attached to.
    attachedTo_ = &d;
    d.attach(this);
    rowsAffected_ = 0;
    // Positions on row 0, or at eof for an empty result.
    first();
}

void Query::open()
{
    // An open query keeps its rows and position, so it must be closed first to run again with new
    // parameter values.
    if (active_)
        return;
    run(true);
}

void Query::execSQL()
{
    // Closing first drops any open rows before the statement runs.
    close();
    run(false);
}

void Query::close()
{
    // The query detaches first, then gets the same reset as closedByDatabase, which leaves
    // attachedTo_ alone until it clears it.
    if (attachedTo_)
        attachedTo_->detach(this);
    closedByDatabase();
}

// Leaves row_ at -1 with both bof_ and eof_ set, the state of an empty result. fieldPool_ is kept
// for the next run.
void Query::closedByDatabase()
{
    attachedTo_ = nullptr;
    active_ = false;
    rows_.reset();
    fields_.clear();
    row_ = -1;
    eof_ = bof_ = true;
}

int Query::recordCount() const { return rows_ ? rows_->count() : 0; }

bool Query::isEmpty() const { return !rows_ || !rows_->hasRow(0); }

void Query::setRow(int row)
{
    // Any row the result cannot give throws.
    if (!rows_ || !rows_->hasRow(row))
        throw Error(QStringLiteral("Row %1 out of range").arg(row));
    row_ = row;
    eof_ = bof_ = false;
}

void Query::first()
{
    const bool any = !isEmpty();
    row_ = any ? 0 : -1;
    // bof_ is set even when rows exist, and eof_ only when there are none.
    bof_ = true;
    eof_ = !any;
}

void Query::next()
{
    if (rows_ && rows_->hasRow(row_ + 1)) {
        ++row_;
        bof_ = false;
    } else {
        // At the last row, row_ stays there and only eof_ is set.
        eof_ = true;
    }
}

void Query::prior()
{
    if (row_ > 0) {
        --row_;
        eof_ = false;
    } else {
        // At row 0 or before it, row_ stays put and only bof_ is set.
        bof_ = true;
    }
}

void Query::last()
{
    const int n = recordCount();
    row_ = n - 1;
    // A closed or empty result has a count of 0, giving row_ -1 with both flags set.
    eof_ = bof_ = n == 0;
}

Field* Query::findField(const QString& name)
{
    // A row's handler asks for the same field on every row: the one found last is tried first.
    if (lastFound_ < fields_.size() && fields_[lastFound_]->fieldName().compare(name, Qt::CaseInsensitive) == 0)
        return fields_[lastFound_];
    for (size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i]->fieldName().compare(name, Qt::CaseInsensitive) == 0) {
            // Remembers the position for the fast check above on the next call.
            lastFound_ = i;
            return fields_[i];
        }
    return nullptr;
}

Field& Query::fieldByName(const QString& name)
{
    if (Field* f = findField(name))
        return *f;
    throw Error(QStringLiteral("Field '%1' not found").arg(name));
}

QStringList Query::fieldNames() const
{
    QStringList l;
    for (const Field* f : fields_)
        l.append(f->fieldName());
    return l;
}

// A row that cannot be read (its failure is thrown by the next move) reads as null.
bool Query::readable(int row, int column) const
{
    // Column bounds are checked here, so callers can index columns() and cell() once this passes.
    if (!rows_ || column < 0 || size_t(column) >= rows_->columns().size())
        return false;
    try {
        // hasRow's read failure is swallowed, so the value reads as null and the next move reports
        // the failure.
        return rows_->hasRow(row);
    } catch (const Error&) {
        return false;
    }
}

const QVariant* Query::override(int row, int column) const
{
    // The fast exit serves results with no cached values. Callers reach this only after readable()
    // has confirmed rows_.
    if (rows_->overrides.empty())
        return nullptr;
    // Overrides are keyed by row * column count + column: with 3 columns, row 2 column 1 is key 7.
    auto it = rows_->overrides.find(size_t(row) * rows_->columns().size() + size_t(column));
    return it == rows_->overrides.end() ? nullptr : &it->second;
}

bool Query::isNull(int row, int column) const
{
    if (!readable(row, column))
        return true;
    if (const QVariant* v = override(row, column))
        return v->isNull();
    return rows_->cell(row, column).type == SQLITE_NULL;
}

QVariant Query::storedValue(int row, int column) const
{
    // Outside the result, or for an overridden cell, the result is the same as value().
    if (!readable(row, column) || override(row, column))
        return value(row, column);
    const Cell& c = rows_->cell(row, column);
    // Only INTEGER and REAL cells of columns that are not String differ from value(): they come
    // back as qlonglong and double without decimal15's rounding.
    if (FieldType(rows_->columns()[size_t(column)].type) != FieldType::String) {
        if (c.type == SQLITE_INTEGER)
            return QVariant(qlonglong(c.i));
        if (c.type == SQLITE_FLOAT)
            return QVariant(c.d);
    }
    return value(row, column);
}

QVariant Query::value(int row, int column) const
{
    if (!readable(row, column))
        return QVariant();
    if (const QVariant* v = override(row, column))
        return *v;
    const Cell& c = rows_->cell(row, column);
    const FieldType type = FieldType(rows_->columns()[size_t(column)].type);
    switch (c.type) {
    case SQLITE_INTEGER:
        // A String column gives its numbers back as text.
        if (type == FieldType::String)
            return QString::number(c.i);
        // Integer cells come back as double, which is why asInteger rounds.
        return double(c.i);
    case SQLITE_FLOAT:
        if (type == FieldType::String)
            return QString::fromStdString(detail::numberText(c.d));
        // Reals are rounded to 15 significant digits, so 20.619999999999997 reads back as 20.62.
        return decimal15(c.d);
    case SQLITE_TEXT: {
        const char* p = rows_->bytes(c);
        if (type == FieldType::DateTime && detail::isDateText(reinterpret_cast<const unsigned char*>(p), int(c.t.len))) {
            // Local date-times are dear to build (a time-zone look-up each); results repeat dates.
            std::string key(p, c.t.len);
            auto it = rows_->dates.find(key);
            if (it != rows_->dates.end())
                return it->second;
            // An impossible date throws ORA-01839 from here, out of value().
            const QDateTime d = parseDateText(p, int(c.t.len));
            // The cache is emptied once it passes 4096 entries, which bounds its memory at the
            // cost of parsing some dates again.
            if (rows_->dates.size() > 4096)
                rows_->dates.clear();
            rows_->dates.emplace(std::move(key), d);
            return d;
        }
        return QString::fromUtf8(p, qsizetype(c.t.len));
    }
    case SQLITE_BLOB:
        return QByteArray(rows_->bytes(c), qsizetype(c.t.len));
    default:
        return QVariant();
    }
}

void Query::setCachedValue(int row, int column, const QVariant& v)
{
    if (!readable(row, column))
        throw Error(QStringLiteral("Row %1, column %2 out of range").arg(row).arg(column));
    // The override then replaces what value(), isNull() and storedValue() read for that cell, and
    // bytes() reads it as empty, until rows_ is reset.
    rows_->overrides[size_t(row) * rows_->columns().size() + size_t(column)] = v;
}

} // namespace db
