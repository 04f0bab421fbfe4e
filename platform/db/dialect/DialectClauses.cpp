// The clause stages' driver and their shared token edits (DialectClauses_p.h).

#include "platform/db/dialect/DialectClauses_p.h"

#include "platform/db/dialect/DialectHeadings_p.h"
#include "platform/db/dialect/DialectPieces_p.h"

namespace db::detail {

namespace {

// A call of the engine's own functions in the statement's own text is refused, as the translator
// refuses it, before the rewritten text (which calls them) reaches the translator.
void refuseInternalCalls(const TokenEdits& t)
{
    // Only a name directly followed by "(" is taken as a call, and one written after "." is passed
    // over as a qualified member, so a bare column or a dotted name never triggers the refusal.
    for (size_t k = 0; k < t.size(); ++k) {
        if (!t.isName(k))
            continue;
        const size_t prev = t.prevSig(k, 0);
        const size_t next = t.nextSig(k + 1, t.size());
        if ((prev != TokenText::npos && t.isOp(prev, ".")) || next >= t.size() || !t.isOp(next, "("))
            continue;
        std::string name(t.text(k));
        // A quoted name keeps its exact case with its quotes cut off, while an unquoted one is
        // uppercased, so that both spellings are checked against isInternalFunction in the same
        // form.
        if (t.kind(k) == Tok::QuotedIdent)
            name = name.substr(1, name.size() >= 2 ? name.size() - 2 : 0);
        else
            name = asciiUpper(name);
        if (isInternalFunction(name))
            refuse("ORA-00904: \"" + name + "\": invalid identifier");
    }
}

} // namespace

void keepHeadings(TokenEdits& t)
{
    // CASE and BEGIN are pushed and each END pairs with the latest one still open, so ends maps an
    // opener to its END; for CASE(0) CASE(3) END(5) END(7) this gives ends[3]=5 and ends[0]=7, and
    // an unmatched opener keeps npos.
    std::vector<size_t> ends(t.size(), TokenText::npos), open;
    for (size_t k = 0; k < t.size(); ++k) {
        if (t.isWord(k, "CASE") || t.isWord(k, "BEGIN")) {
            open.push_back(k);
        } else if (t.isWord(k, "END") && !open.empty()) {
            ends[open.back()] = k;
            open.pop_back();
        }
    }
    Headings h(t, ends);
    const size_t first = t.nextSig(0, t.size());
    size_t e = t.size();
    // A trailing ";" is left outside the marked range, so no heading is attached to it.
    if (const size_t last = t.lastSig(0, e); last != TokenText::npos && t.isOp(last, ";"))
        e = last;
    if (first >= e)
        return;
    h.mark(first, e);
    std::string alias;
    // k goes one past the last token, so a heading can be placed at the end position; an alias at
    // token k replaces that token by the alias followed by the token's own text, and a token that
    // already carries an edit is left alone.
    for (size_t k = 0; k <= t.size(); ++k) {
        if (!h.take(k, alias) || t.edited(k))
            continue;
        TokenEdits::Edit ed{k < t.size() ? k + 1 : k, {{alias}}};
        if (k < t.size())
            ed.parts.push_back({std::string(t.text(k))});
        t.edit(k, std::move(ed));
    }
}

void invalidArgumentCount() { refuse("ORA-00909: invalid number of arguments"); }

std::string TokenEdits::written(size_t b, size_t e, int depth) const
{
    // Each copied range recurses with depth + 1, so this bound stops edits that copy ranges which
    // copy ranges without end.
    if (depth > 1000)
        refuse("ORA-00036: maximum number of nesting levels (1000) exceeded");
    std::string out;
    for (size_t k = b; k < e;) {
        const auto it = edits_.find(k);
        // An edit whose end lies past e is not applied inside this range, and its token is written
        // as it stands.
        if (it == edits_.end() || it->second.end > e) {
            out += text(k);
            ++k;
            continue;
        }
        for (const Part& p : it->second.parts)
            out += p.b == npos ? p.text : written(p.b, p.e, depth + 1);
        k = it->second.end;
    }
    // An edit keyed at the one-past-end position is written only when the range reaches the
    // statement's end; keepHeadings places the last item's alias there.
    if (e == t_.size())
        if (const auto it = edits_.find(e); it != edits_.end())
            for (const Part& p : it->second.parts)
                out += p.b == npos ? p.text : written(p.b, p.e, depth + 1);
    return out;
}

size_t TokenEdits::findWord(size_t b, size_t e, std::initializer_list<std::string_view> words) const
{
    // cases counts the CASE expressions open at the level of b, so words between a CASE and its
    // END are never matched, and a ")" ends the level and the search.
    int cases = 0;
    for (size_t k = b; k < e; ++k) {
        if (isOp(k, "(")) {
            const size_t m = closing(k);
            if (m == npos || m >= e)
                return e;
            k = m;
            continue;
        }
        if (isOp(k, ")"))
            return e;
        if (t_[k].kind != Tok::Ident)
            continue;
        if (isWord(k, "CASE")) {
            ++cases;
            continue;
        }
        if (isWord(k, "END") && cases > 0) {
            --cases;
            continue;
        }
        if (cases > 0)
            continue;
        for (std::string_view w : words)
            if (isWord(k, w))
                return k;
    }
    return e;
}

std::string rewriteClauses(std::string_view sql, Catalogue* catalogue, bool& rewritten)
{
    rewritten = false;
    std::string text = rewriteAggregateForms(sql);
    text = rewriteRowLimits(text);
    text = rewriteHierarchies(text, catalogue);
    // Unchanged text returns with rewritten false and skips both checks below.
    if (text == sql)
        return text;
    // The refusal is checked on the statement's own tokens, not on the rewritten text, which calls
    // these functions itself.
    refuseInternalCalls(TokenEdits(sql));
    // For a 10,000-byte statement the rewritten text may reach 6 * 10,000 + 65,536 = 125,536 bytes
    // before it is refused.
    if (text.size() > kClauseExpansionFactor * sql.size() + kClauseExpansionSlack)
        refuse("ORA-04031: unable to allocate memory: the statement's clauses expand past its bound");
    rewritten = true;
    return text;
}

} // namespace db::detail
