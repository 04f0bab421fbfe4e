#pragma once
// The dialect translator: one class, its members split across units by what they translate.
// In: one statement's text, or a routine body of statements separated by ';', after the
// outer-join rewrite (OuterJoin.cpp), as the lexer's tokens (SqlLexer.h); the connection's
// Catalogue for routines, tables and binds. Out: the Program of steps the connection prepares
// and runs (Connection.cpp). Where each part lives:
//   DialectStatements.cpp   the entry points, statements and blocks, transaction control, calls
//                           of routines, names and argument lists
//   DialectExpressions.cpp  an expression's levels cut into pieces, function calls, TRIM,
//                           DECODE, DATE literals, ROWNUM, ORDER BY's NULL placement
//   DialectGroups.cpp       parentheses: subqueries, scalar subqueries, IN lists
//   DialectKinds.cpp        the kind of a value by its form (number, text, date); simple CASE,
//                           set operators' branches
//   DialectWrites.cpp       DELETE, INSERT and UPDATE: values stored as their columns declare
//   DialectDefinitions.cpp  TRUNCATE, RENAME, CREATE INDEX, temporary tables, IDENTIFIED BY
// The arithmetic (DialectArithmetic.cpp), the headings (DialectHeadings.cpp) and the columns'
// declared types (DialectColumns.cpp) are stages of their own, held as members.

#include "platform/db/dialect/Dialect.h"
#include "platform/db/dialect/DialectArithmetic_p.h"
#include "platform/db/dialect/DialectHeadings_p.h"
#include "platform/db/dialect/DialectPieces_p.h"
#include "platform/db/dialect/SqlLexer.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace db::detail {

// Hidden: not exported from the engine's library, so that its members stay free to be inlined
// within each unit.
class [[gnu::visibility("hidden")]] Translator : TokenText {
public:
    Translator(std::string_view sql, Catalogue& cat)
        : TokenText(sql), cat_(cat), closingEnd_(endMatches()), betweenAnd_(betweenAnds())
    {
        scopes_.setExpressionKinds([this](size_t b, size_t e) { return exprKind(b, e); });
        scopes_.setExpressionPadding([this](size_t b, size_t e) { return paddedType(b, e); });
    }

    // DialectStatements.cpp
    Program statement();
    Program body();
    void refuseHexLiterals() const;
    // The text is the clause stages' rewriting (DialectClauses_p.h), which calls the engine's
    // functions itself: the statement's own text was checked before it was rewritten.
    void allowInternalCalls() { internalCalls_ = true; }
    // The outermost select list's numbers in their exact form, where that level has no ORDER BY,
    // DISTINCT or set operator (whose order and equality are the numbers').
    void exactResults() { exactResults_ = true; }

private:
    struct Chain {
        std::vector<std::string> parts;  // upper case, or exact for quoted parts
        std::string out;                 // the chain as written out
        bool quoted = false;
        size_t end = 0;                  // token after the chain
    };

    // What an expression translates to: SQL text, or (when it is one arithmetic expression) its
    // tree, for the enclosing arithmetic to take in without a level of SQL.
    struct Expr {
        std::string text;
        int tree = -1;
        bool numeric = false;
    };

    // Nesting is bounded, and by the stack it takes (frames are larger in instrumented builds),
    // before the recursion can exhaust the stack.
    struct Nest {
        static constexpr std::ptrdiff_t kStackBudget = 2 << 20;
        int& depth;
        [[gnu::noinline]] Nest(int& d, const char*& base) : depth(d)
        {
            const char* here = static_cast<const char*>(__builtin_frame_address(0));
            if (depth == 0)
                base = here;
            if (++depth > kMaxNesting || base - here > kStackBudget) {
                --depth;
                refuse(nestingError());
            }
        }
        ~Nest() { --depth; }
    };
    static constexpr int kMaxNesting = 1000;
    static std::string nestingError()
    {
        return "ORA-00036: maximum number of nesting levels (" + std::to_string(kMaxNesting) + ") exceeded";
    }

    // The END that closes the CASE or BEGIN at k (found for every one in one pass).
    size_t matchEnd(size_t k, size_t e) const
    {
        const size_t j = closingEnd_[k];
        if (j != npos && j < e)
            return j;
        refuse(isWord(k, "CASE") ? "ORA-00905: missing keyword"
                                 : "ORA-06550: PLS-00103: Encountered the symbol \"end-of-file\"");
    }

    // Functions whose arguments are read as numbers, so that results that no double holds may
    // reach them in their exact (text) form.
    static bool takesExactNumbers(std::string_view name)
    {
        static constexpr std::array<std::string_view, 14> texts = {
            "TO_CHAR", "SIGN", "CONCAT", "LPAD", "RPAD", "INITCAP", "TRANSLATE", "CHR", "ASCII",
            "REGEXP_LIKE", "REGEXP_COUNT", "REGEXP_INSTR", "REGEXP_SUBSTR", "REGEXP_REPLACE"};
        return hasExactForm(name) || std::find(texts.begin(), texts.end(), name) != texts.end();
    }
    // Functions whose result is a number that has an exact form (ORA_<name>_X).
    static bool hasExactForm(std::string_view name)
    {
        static constexpr std::array<std::string_view, 13> names = {
            "ROUND", "TRUNC", "SUM", "AVG", "POWER", "MOD", "ABS", "FLOOR", "CEIL",
            "MONTHS_BETWEEN", "TO_NUMBER", "BITAND", "REMAINDER"};
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    // Functions whose value is a date.
    static bool givesDate(std::string_view name)
    {
        static constexpr std::array<std::string_view, 5> names = {"TO_DATE", "TO_TIMESTAMP", "ADD_MONTHS",
                                                                  "LAST_DAY", "NEXT_DAY"};
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    // Functions whose value is one of their arguments, as it stands: exact where the call's is.
    static bool passesArguments(std::string_view name)
    {
        return name == "NVL" || name == "COALESCE" || name == "NVL2";
    }
    // Functions whose value is a character value, never a number.
    static bool givesText(std::string_view name)
    {
        static constexpr std::array<std::string_view, 16> names = {
            "TO_CHAR", "SUBSTR", "UPPER", "LOWER", "TRIM", "LTRIM", "RTRIM", "REPLACE", "LPAD", "RPAD",
            "INITCAP", "TRANSLATE", "CHR", "CONCAT", "REGEXP_SUBSTR", "REGEXP_REPLACE"};
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    // Functions whose value is a number, never a text or a date.
    static bool givesNumber(std::string_view name)
    {
        static constexpr std::array<std::string_view, 12> names = {
            "MOD", "ABS", "SIGN", "FLOOR", "CEIL", "POWER", "LENGTH", "INSTR", "COUNT", "ASCII",
            "REGEXP_INSTR", "REGEXP_COUNT"};
        return std::find(names.begin(), names.end(), name) != names.end();
    }

    bool isOperatorTok(size_t k) const
    {
        if (k == npos || t_[k].kind != Tok::Op)
            return false;
        static constexpr std::array<std::string_view, 12> ops = {"+", "-", "*", "/", "||", "=", "<>", "!=",
                                                                 "<", ">", "<=", ">="};
        const std::string_view t = text(k);
        return std::find(ops.begin(), ops.end(), t) != ops.end();
    }

    // exact: the values at this level are read by a decimal function, so results that no double
    // holds may stay in their exact text form.
    std::string expr(size_t b, size_t e, bool exact = false) { return written(exprFull(b, e, exact), exact); }

    // An Expr as SQL text; a tree is written out exact or native.
    std::string written(Expr x, bool exact)
    {
        if (x.tree >= 0)
            return arith_.call(x.tree, exact);
        return std::move(x.text);
    }

    static constexpr const char* kRownumUnsupported =
        "ORA-03001: unimplemented feature: ROWNUM in WHERE is supported only as ROWNUM <= n, ROWNUM < n or "
        "ROWNUM = n, joined by AND, in a query without ORDER BY, GROUP BY, DISTINCT, aggregates or set operators "
        "(order in a subquery and limit outside it)";

    // DialectStatements.cpp: statements and blocks
    size_t selectAfterWith(size_t k, size_t e) const;
    bool sortsOrMerges(size_t k, size_t e) const;
    std::vector<size_t> endMatches() const;
    std::vector<bool> betweenAnds() const;
    std::vector<std::pair<size_t, size_t>> splitArgs(size_t open, size_t close) const;
    Chain chain(size_t k, size_t e) const;
    int lookup(const Chain& c);
    static std::string routineName(const Routine& r);
    void checkArgs(const Routine& r, size_t given) const;
    [[gnu::noinline]] std::string tempTableRef(const Chain& c);
    bool txControl(size_t k, size_t e, Program& p);
    size_t block(size_t k, size_t e, Program& p);
    void statements(size_t b, size_t e, Program& p);
    void blockStatement(size_t b, size_t e, Program& p);

    // DialectExpressions.cpp: expression levels
    int slot(std::string_view name);
    bool valueExact(size_t first, size_t last, size_t b, size_t e, bool levelExact) const;
    Expr exprFull(size_t b, size_t e, bool exact);
    size_t rownumLimit(size_t k, size_t start, size_t b, size_t e, std::string& limit);
    void call(Piece& fn, size_t open, size_t close, size_t b, size_t e, bool levelExact);
    std::string trim(size_t open, size_t close);
    std::string dateLiteral(size_t str) const;
    Piece decode(size_t open, size_t close, bool exact);
    static void nullsLast(std::vector<Piece>& ps);
    void headingBefore(size_t k, std::vector<Piece>& ps);

    // DialectGroups.cpp: parentheses
    Piece group(size_t open, size_t close, size_t b, size_t e, bool levelExact, bool inFrom);
    void innermostQuery(size_t& open, size_t& close);
    bool isSetOperator(size_t k) const;
    bool setOperation(size_t first, size_t close) const;
    bool queryBlockPlace(size_t prev, size_t close, size_t e) const;
    Piece inList(size_t open, size_t close, std::vector<Piece>& ps, size_t b, size_t e, bool levelExact, bool inFrom);
    bool hasLongNumber(size_t b, size_t e) const;
    bool hasText(size_t b, size_t e) const;
    static void toNumber(Piece& p);
    bool scalarPlace(size_t prev, bool inFrom) const;
    std::string scalarSubquery(size_t select, size_t close, bool exact, bool& numeric);
    bool fromDualAlone(size_t from, size_t close) const;

    // DialectKinds.cpp: value kinds
    ColumnType::Kind exprKind(size_t b, size_t e);
    ColumnType::Kind exprKindOf(size_t f, size_t l);
    ColumnType columnType(size_t b, size_t e);
    bool paddedItem(size_t select, size_t close);
    void checkNameLength(std::string_view name) const;
    std::string viewDual(size_t after, size_t e) const;
    ColumnType paddedType(size_t b, size_t e);
    void checkSimpleCase(size_t k, size_t end);
    size_t groupEnd(size_t k, size_t end) const;
    ColumnType::Kind caseKind(size_t k, size_t end);
    ColumnType::Kind scalarKind(size_t select, size_t close);
    size_t selectItem(size_t itemB, size_t end, ColumnType::Kind& kind);
    std::vector<ColumnType::Kind> selectKinds(size_t select, size_t end);
    void setOperands(size_t left, size_t op, size_t e, std::vector<ColumnType::Kind>& kinds);

    // DialectWrites.cpp: writes
    std::string dml(size_t k, size_t e);
    const std::vector<TableColumn>* storedTable(size_t k, size_t e, Chain& c, size_t& after);
    static const TableColumn* findColumn(const std::vector<TableColumn>& cols, std::string_view name);
    static bool converts(const TableColumn& col);
    std::string storedValue(const std::string& value, const TableColumn& col, const Chain& table) const;
    bool storedAsWritten(size_t f, const ColumnType& type) const;
    bool needsStore(size_t b, size_t e, const TableColumn& col) const;
    static bool storedByArithmetic(const ColumnType& type);
    std::string storedExpr(size_t b, size_t e, const TableColumn& col, const Chain& table, bool arithmetic = false);
    std::vector<std::pair<size_t, size_t>> queryItems(size_t k, size_t e);
    bool isDateExpr(size_t b, size_t e);
    static std::string dateAsText(const std::string& value);
    static bool holdsAsStored(const ColumnType& from, const ColumnType& to);
    bool columnStoredAsItIs(size_t b, size_t e, const ColumnType& to);
    bool plainQuery(size_t b, size_t e) const;
    bool storedRows(size_t b, size_t e, const std::vector<const TableColumn*>& target, const Chain& table,
                    std::string& with, std::string& select);
    bool insertStored(size_t k, size_t e, std::string& out);
    bool updateStored(size_t k, size_t e, std::string& out);
    void assignedOnce(size_t set, size_t end);
    bool storedAssignment(size_t open, size_t e, const std::vector<TableColumn>& cols, const Chain& table,
                          std::string& out);

    // DialectDefinitions.cpp: definitions
    bool isName(size_t k, size_t e) const;
    std::string_view asWritten(size_t b, size_t e) const;
    Step truncateTable(size_t k, size_t e);
    Step renameTable(size_t k, size_t e);
    bool createIndex(size_t k, size_t e, Program& p);
    std::string columnDefinition(size_t b, size_t e, std::optional<TableColumn>& column, const Chain& table,
                                 bool adding);
    std::string storedDefault(size_t b, size_t e, const TableColumn& col, const Chain& table, bool adding);
    static std::string guardChecks(const std::vector<TableColumn>& columns, const Chain& table, bool list);
    static std::string typeText(const ColumnType& t);
    bool copiedColumns(size_t q, size_t e, std::vector<TableColumn>& out);
    bool createTableAs(size_t k, size_t as, size_t e, const Chain& table, Program& p);
    bool createTable(size_t k, size_t e, Program& p);
    bool alterTableAdd(size_t k, size_t e, Program& p);
    Step createTempTable(size_t k, size_t e);
    Step secretStatement(StepKind kind, size_t k, size_t e);
    std::string unquote(size_t k, bool upperUnquoted) const;

    Catalogue& cat_;
    std::vector<size_t> closingEnd_;  // per CASE or BEGIN token: its END, or npos
    std::vector<bool> betweenAnd_;    // per token: the AND of a BETWEEN
    Arithmetic arith_;                // the arithmetic trees of the statement
    size_t rownumBlock_ = npos;       // for the next level: the SELECT its query block starts at
    Headings headings_{*this, closingEnd_};  // the select items' aliases
    ColumnScopes scopes_{*this, closingEnd_, cat_};  // the columns' declared types
    std::unordered_map<uint64_t, ColumnType::Kind> kinds_;  // exprKind of a range, by its first and last token
    std::vector<std::string> slots_;
    std::unordered_map<std::string, int> slotIndex_;  // name -> its slot in slots_ (from 1)
    std::vector<size_t> innermost_;  // per '(': the innermost of the pairs it holds alone, or npos
    int depth_ = 0;
    const char* stackBase_ = nullptr;  // the frame of the outermost nesting
    // A single statement's translation: VALUES may leave binds bare for the connection to store
    // (storedBinds_, Program::storedBinds).
    bool bareBinds_ = false;
    bool inView_ = false;  // CREATE VIEW: its query reads dual as a query of its own (viewDual)
    std::vector<StoredBind> storedBinds_;
    bool internalCalls_ = false;
    bool exactResults_ = false;
};

} // namespace db::detail
