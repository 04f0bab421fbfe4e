#pragma once
// Columns and their declared types. In: a statement's tokens (the lexer's TokenText) and the
// catalogue's tables. Out: per column reference, the kind its table declares (a column of a
// subquery in FROM takes its select item's kind), so that the translator (DialectKinds.cpp,
// DialectWrites.cpp) compares and stores values as Oracle does:
//   NUMBER(5,2)  -> a number, stored rounded to 2 places (ORA_STORE)
//   VARCHAR2(5)  -> a character value of at most 5 bytes; CHAR(3) blank-padded to 3
//   DATE         -> a date
// The query blocks and their FROM clauses are found in one pass over the tokens; a name is
// looked up in its own block's sources, then in the enclosing blocks'.

#include "platform/db/dialect/SqlLexer.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace db::detail {

class Catalogue;

// A declared type as the engine keeps it.
struct ColumnType {
    enum Kind : uint8_t { Other, Number, Text, Date } kind = Other;
    bool fixed = false;     // CHAR: blank-padded to its length
    int length = 0;         // Text: bytes (0: no limit known)
    int precision = 0;      // Number: digits (0: none declared)
    int scale = 0;          // Number: places after the point (with a precision)
    bool scaled = false;    // Number: declared with a precision (whole numbers without a scale)
    bool viewed = false;    // a view's column: SQLite reads its type off the view's first query,
                            // which need not hold every row the view gives
    bool notNull = false;   // a table's column declared NOT NULL (CREATE TABLE ... AS copies it);
                            // no part of the type a value is stored by
    bool operator==(const ColumnType& o) const
    {
        return kind == o.kind && fixed == o.fixed && length == o.length && precision == o.precision &&
               scale == o.scale && scaled == o.scaled && viewed == o.viewed;
    }
};
// "NUMBER(5,2)", "VARCHAR2(10 BYTE)", "CHAR(3)", "DATE", "INTEGER", ...: Other for any type
// whose values are stored as they come (CLOB, BLOB, RAW, a name the engine does not know).
ColumnType parseColumnType(std::string_view declared);
// Oracle's error for a declared type it refuses, or nullptr: a character type of length 0
// (ORA-01723), a NUMBER's precision outside 1 to 38 (ORA-01727) or scale outside -84 to 127
// (ORA-01728).
const char* declarationError(std::string_view declared);
// The longest name Oracle takes, in bytes; a longer one is ORA-00972.
constexpr size_t kNameBytes = 128;
// The description ORA_STORE reads ("N5,2", "N", "V5", "C3", "D"); empty where no conversion is needed.
std::string storeSpec(const ColumnType& t);
// '"OWNER"."TABLE"."COLUMN"' as an SQL string literal, for the errors that name a column
// (without an owner: '"TABLE"."COLUMN"').
std::string columnNameLiteral(std::string_view owner, std::string_view table, std::string_view column);
// The guard of a column of this type, as the stored schema keeps it: the expression of its CHECK
// (or of a trigger's test), ORA_GUARD("COLUMN", spec, name) behind a test that lets the common
// whole numbers pass without a call; empty for a type whose values are stored as they come.
// column: the name as SQLite keeps it; ref: how the expression reaches the value ("NEW." in a
// trigger).
std::string columnGuard(const ColumnType& t, std::string_view column, std::string_view owner, std::string_view table,
                        std::string_view ref = {});

struct TableColumn {
    std::string name;  // as SQLite keeps it (upper case for unquoted names)
    ColumnType type;
};

// s between two q, each q within it doubled: a name in double quotes, a text in single ones.
std::string quoted(std::string_view s, char q);

// The guard of a table's typed columns as its CHECK keeps it: one call a row,
// ORA_GUARD_ROW('N5,2 V10 "OWNER"."TABLE" "A" "B"', "A", CAST("B" AS BLOB)): each value's
// store description, then the table and the columns the errors name (quoted as SQL quotes
// names). A text column's value is handed over as a BLOB of its bytes, which is all its guard
// needs: SQLite would copy a text argument for the call, not the BLOB it is cast to. One call per 100 columns
// (SQLite passes a function at most 127 arguments); none for a table without typed columns.
std::vector<std::string> rowGuards(const std::vector<TableColumn>& columns, std::string_view owner,
                                   std::string_view table);
// A row guard's description read back: each value's store description, the table
// ("OWNER"."TABLE", as quoted) and the columns it guards (each quoted), in order. False for a
// text that is none.
struct RowGuard {
    std::vector<std::string> specs;
    std::string table;
    std::vector<std::string> columns;
};
bool readRowGuard(std::string_view description, RowGuard& out);
// The columns (as SQLite keeps their names) that the row guards in a table's stored definition
// check.
std::vector<std::string> rowGuardedColumns(std::string_view tableSql);
// A table's stored definition whose row guards name another table than it (a table renamed
// since), with their descriptions naming it: schema and table as SQLite keeps them, the
// schema left out where the description has no owner; nothing where every one names it.
std::optional<std::string> renamedRowGuards(std::string_view tableSql, std::string_view schema,
                                            std::string_view table);

class ColumnScopes {
public:
    static constexpr size_t npos = TokenText::npos;

    ColumnScopes(const TokenText& tokens, const std::vector<size_t>& closingEnd, Catalogue& catalogue);
    // The type of the column named by parts (qualifiers, then the name, as the chain has them),
    // written at token k; Other when it names no column the catalogue knows.
    ColumnType at(size_t k, const std::vector<std::string>& parts);
    // The kind of a select item that is an expression (tokens [b, e)), as the translator tells it.
    void setExpressionKinds(std::function<ColumnType::Kind(size_t b, size_t e)> kindOf) { kindOf_ = std::move(kindOf); }
    // The CHAR type of a select item that is an expression keeping one (MAX of a CHAR column...).
    void setExpressionPadding(std::function<ColumnType(size_t b, size_t e)> padded) { padded_ = std::move(padded); }

private:
    struct Source {
        std::string alias;         // the name the block knows it by
        std::string owner, table;  // a table
        int block = -1;            // a subquery: its (first) query block
    };
    struct Block {
        int parent = -1;
        size_t start = 0;  // SELECT, UPDATE or DELETE
        size_t depth = 0;  // parentheses around it
        size_t end = npos;  // the end of its parentheses level
        std::vector<Source> sources;
        bool sourcesRead = false;
        // select items looked up by name: whether one is named so, and its type
        std::unordered_map<std::string, std::pair<bool, ColumnType>> items;
    };

    void findBlocks();
    void readSources(Block& b);
    size_t readSource(Block& b, size_t k, size_t e);
    size_t levelEnd(size_t k) const;  // the end of the parentheses level of token k
    size_t blockEnd(Block& b) const;
    ColumnType resolve(int block, const std::vector<std::string>& parts, int guard);
    ColumnType inSource(const Source& s, const std::string& name, bool& found, int guard);
    ColumnType selectItem(int block, const std::string& name, bool& found, int guard);
    ColumnType findItem(int block, const std::string& name, bool& found, int guard);
    int blockAt(size_t k) const;

    const TokenText& tx_;
    const std::vector<size_t>& closingEnd_;
    Catalogue& cat_;
    std::function<ColumnType::Kind(size_t, size_t)> kindOf_;
    std::function<ColumnType(size_t, size_t)> padded_;
    std::vector<Block> blocks_;
    std::vector<int> blockOf_;    // per token: the innermost query block, -1 for none
    std::vector<size_t> depthOf_; // per token: the parentheses around it
};

} // namespace db::detail
