#pragma once
// What the translator's stages hand each other. The expression stage (DialectExpressions.cpp)
// cuts each level of an expression into pieces; the arithmetic (DialectArithmetic.cpp) turns runs
// of them into postfix programs; the headings (DialectHeadings.cpp) name select items. A refusal
// is a db::Error with Oracle's text.

#include "platform/db/dialect/DialectColumns_p.h"
#include "platform/db/Error.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace db::detail {

[[noreturn]] inline void refuse(const std::string& text)
{
    throw db::Error(QString::fromStdString(text));
}

// s between open and close, appended into one string (GCC 12 at -O3 warns falsely of
// "(" + std::string&&, -Wrestrict).
inline std::string enclosed(char open, std::string_view s, char close)
{
    std::string out;
    out.reserve(s.size() + 2);
    out += open;
    out += s;
    out += close;
    return out;
}

// The pieces of [b, e) between its commas outside parentheses, as [begin, end) pairs; one piece
// when it has no comma.
inline std::vector<std::pair<size_t, size_t>> splitLevel(const TokenText& t, size_t b, size_t e)
{
    std::vector<std::pair<size_t, size_t>> out;
    size_t start = b;
    for (size_t k = b; k < e; ++k) {
        if (t.isOp(k, "(")) {
            k = t.matchParen(k, e);
        } else if (t.isOp(k, ",")) {
            out.emplace_back(start, k);
            start = k + 1;
        }
    }
    out.emplace_back(start, e);
    return out;
}

// Words that never name a function, so that "KEYWORD (" does not become a call.
inline bool isKeyword(std::string_view up)
{
    static constexpr std::array<std::string_view, 45> words = {
        "SELECT", "FROM", "WHERE", "AND", "OR", "NOT", "IN", "EXISTS", "ON", "AS", "BY",
        "OVER", "THEN", "ELSE", "WHEN", "CASE", "END", "UNION", "ALL", "INTO", "VALUES",
        "SET", "HAVING", "DISTINCT", "LIKE", "IS", "BETWEEN", "ESCAPE", "ORDER", "GROUP",
        "WITH", "USING", "RETURNING", "LIMIT", "OFFSET", "JOIN", "INTERSECT", "MINUS",
        "EXCEPT", "PARTITION", "TABLE", "INDEX", "UPDATE", "DELETE", "DEFAULT"};
    for (std::string_view w : words)
        if (w == up)
            return true;
    return false;
}

// One piece of an expression's level: SQL already written, an operator or keyword, blanks, or
// an arithmetic tree not yet written out.
struct Piece {
    enum Kind { Space, Atom, Other, Concat } kind;
    std::string text;
    bool name = false;     // an atom that a '(' turns into a call
    bool number = false;   // a numeric literal
    size_t tok = 0;        // its first token
    int tree = -1;         // an arithmetic expression not yet written out (Arithmetic's nodes)
    bool numeric = false;  // a number in its exact form: compared through ORA_ARITH
    bool paren = false;    // a parenthesised tree: written out in its parentheses
    bool textLiteral = false;  // a text literal: in arithmetic a number, never a date
    bool textValue = false;    // a call whose value is a character value (TO_CHAR, SUBSTR, ...)
    bool numberValue = false;  // a call whose value is a number (ABS, LENGTH, ...)
    bool dateValue = false;    // a value that is a date (SYSDATE, TO_DATE, MAX of a DATE, ...)
    bool user = false;         // USER: compared blank-padded, as a text literal is
    ColumnType column{};       // a column reference: its declared type
    std::string bind{};        // a parameter: its name (upper case)
    bool numberBind = false;   // a parameter bound to a number

    // The kind of its value, as the translator tells it by its form (DialectKinds.cpp).
    void setKind(ColumnType::Kind k)
    {
        numberValue = k == ColumnType::Number;
        textValue = k == ColumnType::Text;
        dateValue = k == ColumnType::Date;
    }
};

} // namespace db::detail
