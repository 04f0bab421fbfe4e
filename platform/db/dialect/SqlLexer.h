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

// A statement's tokens with the lookups the rewriting stages share (the outer-join rewrite in
// OuterJoin.cpp, the translator's stages: DialectTranslator_p.h and DialectHeadings.cpp).
class TokenText {
public:
    static constexpr size_t npos = size_t(-1);
    explicit TokenText(std::string_view sql);

    std::string_view text(size_t k) const { return s_.substr(t_[k].pos, t_[k].len); }
    bool isSig(size_t k) const { return t_[k].kind != Tok::Space && t_[k].kind != Tok::Comment; }
    size_t nextSig(size_t k, size_t e) const
    {
        while (k < e && !isSig(k))
            ++k;
        return k;
    }
    // The last significant token of [b, e), the one before k (not before b); npos when none.
    size_t lastSig(size_t b, size_t e) const
    {
        for (size_t k = e; k > b; --k)
            if (isSig(k - 1))
                return k - 1;
        return npos;
    }
    size_t prevSig(size_t k, size_t b) const
    {
        while (k > b) {
            --k;
            if (isSig(k))
                return k;
        }
        return npos;
    }
    Tok kind(size_t k) const { return t_[k].kind; }
    // The ')' that closes the '(' at k, or npos.
    size_t closing(size_t k) const { return closing_[k]; }
    bool isWord(size_t k, std::string_view w) const;  // an identifier w, without regard to case
    bool isOp(size_t k, std::string_view op) const;
    // The ')' that closes the '(' at open, before e; throws db::Error (ORA-00907) when none does.
    size_t matchParen(size_t open, size_t e) const;

protected:
    std::string_view s_;
    std::vector<Token> t_;
    std::vector<size_t> closing_;  // closingParens of t_
};

// The parameter name of a Param token (without the colon).
inline std::string_view paramName(std::string_view sql, const Token& t)
{
    return sql.substr(t.pos + 1, t.len - 1);
}

// Upper case for ASCII letters; other bytes unchanged.
std::string asciiUpper(std::string_view s);
bool equalsNoCase(std::string_view a, std::string_view b);

} // namespace db::detail
