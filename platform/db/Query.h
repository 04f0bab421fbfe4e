#pragma once
// A query: SQL as a list of lines, named parameters, a result set whose rows are read as they are
// asked for.
//
//   db::Query q("Data_Base");                     // the database is looked up by name when it runs
//   q.setSql({"select RAZAO_SOCIAL NOME from KELBO_FIS.EMPRESA",
//             "WHERE Codigo_Empresa = :empresa"});
//   q.paramByName("EMPRESA").setFloat(1);         // names match without regard to case
//   q.open();
//   for (q.first(); !q.eof(); q.next())
//       use(q.fieldByName("nome").asString());
//   q.close();
//
//   q.setSql("BEGIN KELBO.PKG_KELBO.SET_EMPRESA(:empresa); END;");
//   q.paramByName("empresa").setFloat(2);
//   q.execSQL();                                  // statements and anonymous blocks
//
// Parameters are found in the text (":NAME" or ":1"), never inside string literals, quoted
// identifiers or comments. paramCount()/paramName(i) list every occurrence in order; a name that
// occurs many times has one binding, shared by all its occurrences. Changing the SQL closes the
// query and keeps the values of parameters whose names remain. An empty string binds as NULL.
//
// Rows: open() reads the first rows; next() reads on, so a forward pass holds no more than a
// bounded buffer whatever the size of the result. Rows once read are kept (compactly, in a
// temporary file past a bound), so prior(), last(), setRow() and value(row, col) reach any row;
// recordCount() and last() read to the end. A failure in a later row is thrown by the move that
// meets it. A query set forward-only before it opens keeps no row behind the current one and
// writes no file: it is read once with first(), next() and eof(); going back fails. Before a statement other than a query runs, open results are read to their end, so a
// result never shows changes made after it was opened.
//
// Fields: by index or by name (without regard to case). Rows are numbered from 0; value(row, col)
// reads any row without moving (for grids). With no current row a field reads as null.
// Numbers read as doubles holding their decimal value (binary noise past 15 significant digits
// dropped), so sums such as 25 - 3.13 - 1.25 read exactly 20.62.

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <string>
#include <vector>

namespace db {

class Database;
class Session;
class Query;
namespace detail {
struct Program;
struct Value;
}

enum class FieldType { Unknown, String, Integer, Float, Date, DateTime, Blob };

// The binding of one parameter name.
class Param {
public:
    const QString& name() const { return name_; }
    FieldType dataType() const { return type_; }
    bool isBound() const { return bound_; }
    bool isNull() const { return !bound_ || value_.isNull(); }
    const QVariant& value() const { return value_; }

    void setFloat(double v);
    void setInteger(qint64 v);
    void setString(const QString& v);   // empty: NULL
    void setDate(const QDate& v);       // a date without time of day
    void setDateTime(const QDateTime& v);
    void setBlob(const QByteArray& v);
    void setNull(FieldType type = FieldType::Unknown);
    void setValue(const QVariant& v);   // type from the variant; a null variant binds NULL
    void clear();                       // unbound again

private:
    friend class Query;
    explicit Param(const QString& name) : name_(name) {}
    QString name_;
    FieldType type_ = FieldType::Unknown;
    QVariant value_;
    bool bound_ = false;
};

class Field {
public:
    const QString& fieldName() const { return name_; }
    QString displayName() const { return label_.isEmpty() ? name_ : label_; }
    void setDisplayLabel(const QString& label) { label_ = label; }
    FieldType dataType() const { return type_; }
    // True when dataType() is the column's declared type; false when it was told from the values
    // (an expression whose texts look like the engine's dates reads as dates).
    bool typeDeclared() const { return declared_; }
    int index() const { return index_; }

    bool isNull() const;
    QVariant value() const;
    // A number as the database holds it: qint64 for a whole number within 64 bits, else the
    // double itself (without value()'s rounding to 15 digits); any other value as value() gives it.
    QVariant storedValue() const;
    QString asString() const;      // null: empty; numbers without a needless ".0"
    double asFloat() const;        // null: 0
    qint64 asInteger() const;      // null: 0; floats are rounded
    QDateTime asDateTime() const;  // null: invalid
    QDate asDate() const;
    QByteArray asBlob() const;
    // A text's UTF-8 bytes or a blob's bytes as the engine holds them, without a copy; valid until
    // the query moves or reads another row. Empty for any other value.
    QByteArrayView bytes() const;

private:
    friend class Query;
    bool current() const;
    Field(const Query* q, int index, const QString& name, FieldType type)
        : query_(q), index_(index), name_(name), type_(type) {}
    const Query* query_;
    int index_;
    QString name_;
    QString label_;
    FieldType type_;
    bool declared_ = false;
};

namespace detail {
class ResultSet;
}

class Query {
public:
    explicit Query(const QString& databaseName = QString(), Session* session = nullptr);
    explicit Query(Database& database);
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    const QString& databaseName() const { return databaseName_; }
    void setDatabaseName(const QString& name);
    Session& session() const { return *session_; }
    // The database this query runs on (looked up by name); nullptr when there is none.
    Database* database() const;

    const QStringList& sql() const { return sql_; }
    void setSql(const QStringList& lines);
    void setSql(const QString& text);  // split into lines
    void addSql(const QString& line);
    void clearSql();
    QString sqlText() const { return sql_.join(QLatin1Char('\n')); }
    qsizetype sqlLength() const;  // of sqlText(), without joining the lines

    // Parameter occurrences, in the order of the text.
    int paramCount() const { return int(params().occurrences.size()); }
    QString paramName(int i) const;
    Param& param(int i);
    // Fails with "Parameter 'X' not found".
    Param& paramByName(const QString& name);
    Param* findParam(const QString& name);
    // One entry per distinct name, in order of first occurrence.
    int bindingCount() const { return int(params().bindings.size()); }
    Param& binding(int i) { return *params().bindings[size_t(i)]; }

    void open();     // a statement that returns rows
    void execSQL();  // a statement or an anonymous block
    // Translates and prepares the text without running it (the database keeps what it made for
    // the run): throws what the text is refused with.
    void prepare();
    void close();
    bool isActive() const { return active_; }
    int rowsAffected() const { return rowsAffected_; }
    // Takes effect at the next open.
    void setForwardOnly(bool on) { forwardOnly_ = on; }
    bool forwardOnly() const { return forwardOnly_; }
    // A query whose rows a person reads (a console): a number that the outermost select list
    // computes and no double holds reads as its exact text (a String field), so that it prints in
    // full. Not for a query with ORDER BY, DISTINCT or a set operator at its outermost level, whose
    // order and equality are the numbers'. Takes effect at the next open.
    void setExactNumbers(bool on) { exactNumbers_ = on; }

    int recordCount() const;
    bool isEmpty() const;  // reads at most one row
    int row() const { return row_; }
    void setRow(int row);
    void first();
    void next();
    void prior();
    void last();
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }

    // Fields exist while the query is open; a Field object stays valid (reading null) for the
    // query's lifetime, and reopening the same statement reuses it.
    int fieldCount() const { return int(fields_.size()); }
    Field& field(int i) { return *fields_.at(size_t(i)); }
    const Field& field(int i) const { return *fields_.at(size_t(i)); }
    // Fails with "Field 'X' not found".
    Field& fieldByName(const QString& name);
    Field* findField(const QString& name);
    QStringList fieldNames() const;

    bool isNull(int row, int column) const;
    QVariant value(int row, int column) const;
    QVariant storedValue(int row, int column) const;  // as Field::storedValue
    // Changes a value in the rows read (cached updates); the database is not changed.
    void setCachedValue(int row, int column, const QVariant& v);

private:
    friend class Field;
    friend class Database;
    // The parameters of the text, read when first asked for: a text built line by line is read
    // once, not once per line.
    struct Params {
        std::vector<std::unique_ptr<Param>> bindings;
        QHash<QString, int> index;      // binding per upper-cased name
        std::vector<int> occurrences;   // binding index per occurrence
        std::vector<QString> occurrenceNames;
        // the binding of each of a program's parameters, found by name once per program
        std::weak_ptr<const detail::Program> program;
        std::vector<const Param*> bound;
        std::vector<detail::Value> values;  // their values as last run, kept for their buffers
    };
    Params& params() const;
    void parseParams() const;
    // sqlText() in UTF-8, made once per text.
    const std::string& statementText() const;
    bool readable(int row, int column) const;
    const QVariant* override(int row, int column) const;
    Database& requireDatabase();
    void run(bool wantRows);
    void closedByDatabase();

    Session* session_;
    QString databaseName_;
    Database* attachedTo_ = nullptr;
    QStringList sql_;
    mutable Params params_;
    mutable bool paramsPending_ = false;  // sql_ has changed since params_ was read
    mutable std::string text_;            // statementText()
    mutable bool textPending_ = true;     // sql_ has changed since text_ was made
    std::vector<Field*> fields_;                   // the open result's fields
    size_t lastFound_ = 0;                         // findField's last answer
    std::vector<std::unique_ptr<Field>> fieldPool_;  // every field this query made
    std::unique_ptr<detail::ResultSet> rows_;
    bool active_ = false;
    bool eof_ = true;
    bool bof_ = true;
    int row_ = -1;
    int rowsAffected_ = 0;
    bool forwardOnly_ = false;
    bool exactNumbers_ = false;
};

} // namespace db
