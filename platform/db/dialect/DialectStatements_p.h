#pragma once
// Statements and clauses: the translator's entry points (DialectStatements.cpp). In: one
// statement's text (or a routine body of statements separated by ';') after the outer-join
// rewrite (OuterJoin.cpp), as the lexer's tokens (SqlLexer.h). Out: the Program of steps the
// connection prepares and runs (Connection.cpp). The translator is one class split across units
// by what they translate; DialectTranslator_p.h names them. The arithmetic goes to
// DialectArithmetic.cpp, and the select items' headings come from DialectHeadings.cpp. The SQL
// functions the output calls are registered by Functions.cpp.

#include "platform/db/dialect/Dialect.h"

#include <string_view>

namespace db::detail {

// Throws db::Error for what the dialect refuses (ORA texts).
// internalCalls: the text may call the engine's own functions (the clause stages wrote them).
// exactResults: the outermost select list's numbers in their exact form (translate).
Program translateStatement(std::string_view sql, Catalogue& catalogue, bool internalCalls = false,
                           bool exactResults = false);
Program translateStatements(std::string_view body, Catalogue& catalogue, bool internalCalls = false);

} // namespace db::detail
