/*
 * Splits SQL text in one pass into tokens that together cover every byte, each a kind with its
 * offset and length. closingParens then pairs the single-character '(' and ')' tokens with a
 * stack. TokenText builds both tables when constructed and holds only a view of the text, so the
 * text must outlive it. Its paren lookups read the prebuilt table rather than rescanning.
 */
#include "platform/db/dialect/SqlLexer.h"

#include "platform/db/Error.h"

namespace db::detail {

namespace {

bool identStart(unsigned char c)
{
    // Every byte at or above 0x80 counts, so each byte of a multi-byte UTF-8 character joins an
    // identifier.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80;
}

bool identPart(unsigned char c)
{
    // Digits, '$' and '#' may continue an identifier but never start one.
    return identStart(c) || (c >= '0' && c <= '9') || c == '$' || c == '#';
}

bool digit(unsigned char c) { return c >= '0' && c <= '9'; }

} // namespace

std::vector<Token> tokenize(std::string_view s)
{
    std::vector<Token> out;
    out.reserve(s.size() / 3 + 4);
    const size_t n = s.size();
    size_t i = 0;
    while (i < n) {
        const size_t start = i;
        const unsigned char c = static_cast<unsigned char>(s[i]);
        Tok kind = Tok::Op;
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
            while (i < n && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r' || s[i] == '\f' || s[i] == '\v'))
                ++i;
            kind = Tok::Space;
        } else if (c == '-' && i + 1 < n && s[i + 1] == '-') {
            // Stops before the '\n', which then starts the next Space token.
            while (i < n && s[i] != '\n')
                ++i;
            kind = Tok::Comment;
        } else if (c == '/' && i + 1 < n && s[i + 1] == '*') {
            const size_t e = s.find("*/", i + 2);
            // An unclosed block comment takes the rest of the text.
            i = e == std::string_view::npos ? n : e + 2;
            kind = Tok::Comment;
        } else if (c == '\'' || c == '"') {
            ++i;
            while (i < n) {
                if (static_cast<unsigned char>(s[i]) == c) {
                    // A doubled quote stays inside the literal: 'it''s' is one String token and
                    // "a""b" one QuotedIdent.
                    if (i + 1 < n && static_cast<unsigned char>(s[i + 1]) == c) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            kind = c == '\'' ? Tok::String : Tok::QuotedIdent;
        } else if (digit(c) || (c == '.' && i + 1 < n && digit(static_cast<unsigned char>(s[i + 1])))) {
            while (i < n && digit(static_cast<unsigned char>(s[i])))
                ++i;
            if (i < n && s[i] == '.') {
                ++i;
                while (i < n && digit(static_cast<unsigned char>(s[i])))
                    ++i;
            }
            if (i < n && (s[i] == 'e' || s[i] == 'E')) {
                size_t j = i + 1;
                if (j < n && (s[j] == '+' || s[j] == '-'))
                    ++j;
                // The exponent is taken only when a digit follows: "1e+5" is one Number, but "1e"
                // is Number "1" then Ident "e".
                if (j < n && digit(static_cast<unsigned char>(s[j]))) {
                    i = j;
                    while (i < n && digit(static_cast<unsigned char>(s[i])))
                        ++i;
                }
            }
            kind = Tok::Number;
        } else if (identStart(c)) {
            while (i < n && identPart(static_cast<unsigned char>(s[i])))
                ++i;
            kind = Tok::Ident;
        } else if (c == ':' && i + 1 < n && identPart(static_cast<unsigned char>(s[i + 1]))) {
            ++i;
            while (i < n && identPart(static_cast<unsigned char>(s[i])))
                ++i;
            kind = Tok::Param;
        } else {
            // Any other byte is a one-byte Op unless it pairs with the next byte as listed: "<>"
            // is one token, "<<" two.
            ++i;
            if (i < n) {
                const char d = s[i];
                if ((c == '|' && d == '|') || (c == '<' && (d == '=' || d == '>')) || (c == '>' && d == '=') ||
                    (c == '!' && d == '=') || (c == ':' && d == '=') || (c == '=' && d == '='))
                    ++i;
            }
            kind = Tok::Op;
        }
        out.push_back({kind, start, i - start});
    }
    return out;
}

std::string asciiUpper(std::string_view s)
{
    std::string r(s);
    for (char& ch : r)
        if (ch >= 'a' && ch <= 'z')
            ch = char(ch - 'a' + 'A');
    return r;
}

std::vector<size_t> closingParens(std::string_view sql, const std::vector<Token>& tokens)
{
    std::vector<size_t> closing(tokens.size(), size_t(-1));
    std::vector<size_t> open;
    for (size_t k = 0; k < tokens.size(); ++k) {
        // Only one-byte Op tokens are tested, so parentheses inside strings, quoted names and
        // comments never pair.
        if (tokens[k].kind != Tok::Op || tokens[k].len != 1)
            continue;
        if (sql[tokens[k].pos] == '(') {
            open.push_back(k);
        } else if (sql[tokens[k].pos] == ')' && !open.empty()) {
            closing[open.back()] = k;
            open.pop_back();
        }
    }
    return closing;
}

// closing_ is built from s_ and t_, which relies on those two members being declared before it.
TokenText::TokenText(std::string_view sql) : s_(sql), t_(tokenize(sql)), closing_(closingParens(s_, t_)) {}

bool TokenText::isWord(size_t k, std::string_view w) const
{
    return k < t_.size() && t_[k].kind == Tok::Ident && equalsNoCase(text(k), w);
}

bool TokenText::isOp(size_t k, std::string_view op) const
{
    return k < t_.size() && t_[k].kind == Tok::Op && text(k) == op;
}

size_t TokenText::matchParen(size_t open, size_t e) const
{
    const size_t close = closing_[open];
    // A close at or past e lies outside the range being read, so it is treated as missing.
    if (close == npos || close >= e)
        throw db::Error(QStringLiteral("ORA-00907: missing right parenthesis"));
    return close;
}

bool equalsNoCase(std::string_view a, std::string_view b)
{
    // Only ASCII letters are folded; every other byte must match exactly.
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z')
            x = char(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z')
            y = char(y - 'a' + 'A');
        if (x != y)
            return false;
    }
    return true;
}

} // namespace db::detail
