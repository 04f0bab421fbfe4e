#pragma once
// Splits SQL text (UTF-8) into tokens. Internal to the engine.

#include <string>
#include <string_view>
#include <vector>

namespace db::detail {

enum class Tok { Space, Comment, String, QuotedIdent, Ident, Number, Param, Op };

struct Token {
    Tok kind;
    size_t pos;
    size_t len;
};

// Never fails: an unterminated literal or comment runs to the end of the text.
std::vector<Token> tokenize(std::string_view sql);

// Per token: the index of the ')' that closes the '(' there; npos for any other token and for
// a '(' that is never closed. One pass, so that finding a match costs nothing.
std::vector<size_t> closingParens(std::string_view sql, const std::vector<Token>& tokens);

// The parameter name of a Param token (without the colon).
inline std::string_view paramName(std::string_view sql, const Token& t)
{
    return sql.substr(t.pos + 1, t.len - 1);
}

// Upper case for ASCII letters; other bytes unchanged.
std::string asciiUpper(std::string_view s);
bool equalsNoCase(std::string_view a, std::string_view b);

} // namespace db::detail
