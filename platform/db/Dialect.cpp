/*
 * Translates Oracle-dialect SQL into SQLite programs: each entry point rewrites outer joins first,
 * then hands the text to the single-statement or block-body translator.
 */
#include "platform/db/Dialect.h"

#include "platform/db/DialectStatements_p.h"
#include "platform/db/SqlLexer.h"

namespace db::detail {

bool isInternalFunction(std::string_view name)
{
    // Needs at least one character after the prefix, so a bare "ora_" is not internal.
    return name.size() > 4 && equalsNoCase(name.substr(0, 4), "ORA_");
}

std::string tempTableName(std::string_view owner, std::string_view name)
{
    // Owner and name form one quoted identifier, e.g. HR and TMP give "HR.TMP".
    std::string q = "\"";
    q.append(owner).append(".").append(name);
    return q + "\"";
}

Program translate(std::string_view sql, Catalogue& catalogue)
{
    const std::string text = rewriteOuterJoins(sql);
    return translateStatement(text, catalogue);
}

Program translateBody(std::string_view body, Catalogue& catalogue)
{
    const std::string text = rewriteOuterJoins(body);
    return translateStatements(text, catalogue);
}

} // namespace db::detail
