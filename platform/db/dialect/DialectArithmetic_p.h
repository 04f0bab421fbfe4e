#pragma once
// NUMBER arithmetic as postfix programs. In: the pieces of one level of an expression
// (DialectPieces_p.h), as the expression stage (DialectExpressions.cpp) cut them. Out: the same
// level with each arithmetic expression made one tree, and each comparison or BETWEEN on a
// number in its exact form one call:
//   a + b * -c      ->  ORA_ARITH('$ $ $ ~ * +', a, b, c)   (literals are written into the program)
//   x * 2 > y       ->  ORA_ARITH('$ 2 * $ c', x, y) > 0
//   t.id = c.id + 2 ->  T.ID = ORA_ARITH('$ 2 + K=', C.ID)      (a table's NUMBER column stays bare,
//                                                               so that its index serves)
// A tree stays unwritten until the enclosing level takes it in or writes it (call()). The
// programs run in the engine's decimal functions (NumberFunctions.cpp).

#include "platform/db/dialect/DialectPieces_p.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace db::detail {

// Significant digits of a numeric literal's mantissa.
size_t significantDigits(std::string_view lit);
// A literal of 15 significant digits or fewer that SQLite reads itself: in a form that its
// parser reads as the nearest double (see sqliteNumberText).
std::string shortLiteral(std::string_view text);
// A long literal read as a native number goes through the engine's decimal conversion, which
// gives the nearest double; SQLite's own parser may give a neighbour.
std::string nativeLiteral(std::string_view text);
// A long literal keeps its digits as text where a decimal function reads it.
std::string exactLiteral(const Piece& p);
// Whether a text literal ('...', quotes included) holds a number of more than 15 significant
// digits: against a number it compares exactly, as that number's literal does.
bool longNumberText(std::string_view literal);

// A text literal compared with a CHAR column of that length, blank-padded as Oracle compares them.
void padLiteral(Piece& lit, int length);
// The bytes of a text literal's value, quotes included in t ('' inside counts one).
size_t literalBytes(std::string_view t);
// A character value compared with a date, read as one (ORA_DATE: TO_DATE's default format).
void dateOf(Piece& p);

class Arithmetic {
public:
    // Rewrites one level's pieces: arithmetic into trees (Piece::tree), comparisons and BETWEEN
    // with a number in its exact form into calls. exact: the level's values are read by a
    // decimal function, so a lone long literal stays in its exact text form.
    void rewrite(std::vector<Piece>& ps, bool exact);
    // The tree at root as one ORA_ARITH call (ORA_ARITH_X when exact). store: a last instruction
    // that stores the result as a NUMBER column declares it ("N12,2", see Decimal.h), for a root
    // that is an operation; or that gives it as a key for a column compared with it ("K=", "K<",
    // "K>"), for any root.
    std::string call(int root, bool exact, std::string_view store = {});
    // Whether the tree at root is an operation (else a lone literal, written as one).
    bool isOperation(int root) const { return nodes_[size_t(root)].op != 0; }
    // The parameters compared, as texts, with a character value (Program::textBinds).
    const std::vector<std::string>& textBinds() const { return textBinds_; }
    // A parameter that meets a character value: read as a number where it is bound to one.
    void noteTextBind(const std::string& name);

private:
    struct Node {
        char op = 0;           // 0: an operand; '+', '-', '*', '/'; '~' negation; 'c' comparison;
                               // 'b' BETWEEN (l BETWEEN r AND hi)
        int l = -1, r = -1;    // nodes_
        int hi = -1;           // BETWEEN's upper bound
        bool literal = false;  // an operand written into the program
        bool textLiteral = false;  // an operand that is a text literal ("t" in the program)
        std::string leaf;      // an operand's SQL or literal
    };

    int node(char op, int l, int r);
    int leaf(Piece& p);
    int buildTree(const std::vector<long>& post, std::vector<Piece>& ps);
    template <class Push>
    bool between(std::vector<Piece>& ps, const std::vector<long>& left, size_t afterLeft, size_t& i, Push& push);
    std::string writeCall(int root, bool exact, const std::unordered_map<int, std::string>& cutText,
                          std::string_view store = {});

    void typedOperands(Piece& a, Piece& b);
    void paddedOperands(Piece& a, Piece& b);

    std::vector<Node> nodes_;  // the arithmetic trees of the statement
    std::vector<std::string> textBinds_;
};

} // namespace db::detail
