// The translator's statements and blocks (DialectTranslator_p.h): the entry points, a statement
// by its first words, BEGIN ... END blocks of statements, COMMIT and ROLLBACK, calls of the
// database's procedures, and the token runs every part reads: names, argument lists, END and
// BETWEEN ... AND matches.

#include "platform/db/dialect/DialectStatements_p.h"

#include "platform/db/dialect/DialectTranslator_p.h"

namespace db::detail {

// SQLite's X'...' (a BLOB) is no literal of Oracle's, whose parser reads a name and then a
// text where a comma or the statement's end belongs: so it is refused, as Oracle refuses it,
// before a BLOB could reach a character column.
void Translator::refuseHexLiterals() const
{
    // Counts the parenthesis depth as it scans, so the refusal can pick the error Oracle gives:
    // one X'..' inside parentheses, as in VALUES (X'00'), gives ORA-00917, and one at the outer
    // level gives ORA-00933.
    int depth = 0;
    // Each step reads token k+1 as well, so the scan stops one token short of the end.
    for (size_t k = 0; k + 1 < t_.size(); ++k) {
        if (isOp(k, "("))
            ++depth;
        else if (isOp(k, ")"))
            --depth;
        else if (t_[k].kind == Tok::Ident && t_[k].len == 1 && (s_[t_[k].pos] == 'x' || s_[t_[k].pos] == 'X') &&
                 t_[k + 1].kind == Tok::String && t_[k + 1].pos == t_[k].pos + 1)
            refuse(depth > 0 ? "ORA-00917: missing comma" : "ORA-00933: SQL command not properly ended");
    }
}

Program Translator::statement()
{
    refuseHexLiterals();
    Program p;
    // e0 spans every token. e is cut back to a trailing ';' for a plain statement only, because a
    // BEGIN block checks what follows its END itself.
    const size_t e0 = t_.size();
    size_t k = nextSig(0, e0);
    if (k >= e0)
        refuse("ORA-00900: invalid SQL statement");
    size_t e = e0;
    if (!isWord(k, "BEGIN")) {
        // A single trailing ';' is allowed and dropped.
        size_t last = lastSig(0, e0);
        // For "SELECT 1 FROM dual;" e becomes the index of the ';'. A text of only ";" leaves
        // nothing before e, and the check below refuses it.
        if (last != npos && isOp(last, ";"))
            e = last;
        if (nextSig(k, e) >= e)
            refuse("ORA-00900: invalid SQL statement");
    }
    if (isWord(k, "BEGIN")) {
        p.block = true;
        const size_t after = block(k, e0, p);
        // After a block's END, one ';' may follow and then nothing more. A second ';' or any other
        // word is reported as the symbol met.
        size_t rest = nextSig(after, e0);
        if (rest < e0 && isOp(rest, ";"))
            rest = nextSig(rest + 1, e0);
        if (rest < e0)
            refuse("ORA-06550: PLS-00103: Encountered the symbol \"" + std::string(text(rest)) + "\"");
    } else if (isWord(k, "DECLARE")) {
        refuse("ORA-06550: PLS-00103: declarations are not supported in anonymous blocks");
    } else if (isWord(k, "SET") && isWord(nextSig(k + 1, e), "ROLE")) {
        // The three statements below hand their builders the token after their second word, such
        // as USER in CREATE USER.
        p.steps.push_back(secretStatement(StepKind::SetRole, nextSig(k + 1, e) + 1, e));
    } else if (isWord(k, "CREATE") && isWord(nextSig(k + 1, e), "USER")) {
        p.steps.push_back(secretStatement(StepKind::CreateUser, nextSig(k + 1, e) + 1, e));
    } else if (isWord(k, "CREATE") && isWord(nextSig(k + 1, e), "ROLE")) {
        p.steps.push_back(secretStatement(StepKind::CreateRole, nextSig(k + 1, e) + 1, e));
    } else if (isWord(k, "CREATE") && isWord(nextSig(k + 1, e), "GLOBAL")) {
        p.steps.push_back(createTempTable(nextSig(k + 1, e) + 1, e));
    } else if (isWord(k, "END")) {
        refuse("ORA-00900: invalid SQL statement");  // SQLite's COMMIT: no Oracle statement
    } else if (isWord(k, "TRUNCATE")) {
        p.steps.push_back(truncateTable(k, e));
    } else if (isWord(k, "RENAME")) {
        p.steps.push_back(renameTable(k, e));
    } else if (isWord(k, "COMMENT")) {
        refuse("ORA-03001: unimplemented feature: COMMENT (the engine keeps no comments)");
    } else if (isWord(k, "GRANT") || isWord(k, "REVOKE")) {
        refuse("ORA-03001: unimplemented feature: " + asciiUpper(text(k)) +
               " (a role carries no privileges: a logged-on user reads and changes the schemas' rows, "
               "and only the administrative connection defines objects)");
    } else if (isWord(k, "CREATE") && createIndex(k, e, p)) {
    } else if (isWord(k, "CREATE") && createTable(k, e, p)) {
    } else if (isWord(k, "ALTER") && alterTableAdd(k, e, p)) {
    } else if (!txControl(k, e, p)) {
        if (isWord(k, "WITH"))
            selectAfterWith(k, e);
        Step st;
        headings_.mark(k, e);
        // Only this general path sets bareBinds_, so only its storedBinds_ are moved into the
        // Program below.
        bareBinds_ = true;
        if (isWord(k, "CREATE")) {  // CREATE [OR REPLACE] [[NO] FORCE] VIEW
            size_t w = nextSig(k + 1, e);
            // Skips at most three of OR, REPLACE, NO and FORCE. Any other word sets w to e and
            // ends the loop. CREATE OR REPLACE FORCE VIEW reaches VIEW on the third skip.
            for (int i = 0; i < 3 && w < e && !isWord(w, "VIEW"); ++i)
                w = isWord(w, "OR") || isWord(w, "REPLACE") || isWord(w, "NO") || isWord(w, "FORCE") ? nextSig(w + 1, e) : e;
            inView_ = isWord(w, "VIEW");
        }
        // An exact select list needs a leading SELECT or WITH and an outer level with no ordering,
        // DISTINCT or set operator, since sortsOrMerges would find those.
        const bool exact = exactResults_ && (isWord(k, "SELECT") || isWord(k, "WITH")) && !sortsOrMerges(k, e);
        st.sql = exact ? expr(k, e, true) : dml(k, e);
        p.steps.push_back(std::move(st));
        p.storedBinds = std::move(storedBinds_);
    }
    // Every path that returns fills the bind slots and the text binds, including the transaction
    // and definition steps.
    p.binds = std::move(slots_);
    p.textBinds = arith_.textBinds();
    return p;
}

Program Translator::body()
{
    refuseHexLiterals();
    Program p;
    // Unlike statement(), a trailing ';' needs no handling here. statements() treats it as the end
    // of an empty last statement, and blockStatement skips that statement.
    statements(0, t_.size(), p);
    p.binds = std::move(slots_);
    p.textBinds = arith_.textBinds();
    return p;
}

// Whether the outermost level of [k, e) orders, merges or makes its rows distinct.
bool Translator::sortsOrMerges(size_t k, size_t e) const
{
    for (size_t i = k; i < e; ++i) {
        // matchParen returns the ')' and the loop's ++ steps past it, so words inside subqueries
        // and function calls are never tested.
        if (isOp(i, "(")) {
            i = matchParen(i, e);
            continue;
        }
        for (std::string_view w : {"ORDER", "DISTINCT", "UNIQUE", "UNION", "INTERSECT", "MINUS", "EXCEPT"})
            if (isWord(i, w))
                return true;
    }
    return false;
}

// A WITH clause heads a query only: its main statement (the first word outside the
// parentheses of its subqueries that starts one) must be a SELECT, as Oracle has it. Returns
// that SELECT.
size_t Translator::selectAfterWith(size_t k, size_t e) const
{
    // Only ( and ) change the depth, so a word that starts a statement counts only outside every
    // subquery of the WITH.
    int depth = 0;
    for (size_t i = k + 1; i < e; ++i) {
        if (!isSig(i))
            continue;
        if (isOp(i, "("))
            ++depth;
        else if (isOp(i, ")"))
            --depth;
        else if (depth == 0 && isWord(i, "SELECT"))
            return i;
        else if (depth == 0
                 && (isWord(i, "INSERT") || isWord(i, "UPDATE") || isWord(i, "DELETE") || isWord(i, "MERGE")
                     || isWord(i, "VALUES") || isWord(i, "REPLACE")))
            break;
    }
    refuse("ORA-00928: missing SELECT keyword");
}

std::vector<size_t> Translator::endMatches() const
{
    // Each END closes the most recent open CASE or BEGIN. An END with nothing open is ignored, and
    // an unclosed opener keeps npos. In BEGIN x := CASE WHEN a THEN 1 END; END, the CASE gets the
    // first END and the BEGIN the second.
    std::vector<size_t> out(t_.size(), npos), open;
    for (size_t k = 0; k < t_.size(); ++k) {
        if (isWord(k, "CASE") || isWord(k, "BEGIN")) {
            open.push_back(k);
        } else if (isWord(k, "END") && !open.empty()) {
            out[open.back()] = k;
            open.pop_back();
        }
    }
    return out;
}

// The AND of each x BETWEEN lo AND hi (all found in one pass), per token.
std::vector<bool> Translator::betweenAnds() const
{
    std::vector<bool> out(t_.size(), false);
    // The bottom level is never popped (the size > 1 test), so an unmatched ')' or END cannot
    // empty the stack.
    std::vector<bool> open{false};  // per level of parentheses, CASE and BEGIN: a BETWEEN awaits its AND
    for (size_t k = 0; k < t_.size(); ++k) {
        if (isOp(k, "(") || isWord(k, "CASE") || isWord(k, "BEGIN")) {
            open.push_back(false);
        } else if ((isOp(k, ")") || isWord(k, "END")) && open.size() > 1) {
            open.pop_back();
        } else if (isWord(k, "BETWEEN")) {
            open.back() = true;
        } else if (isWord(k, "AND") && open.back()) {
            out[k] = true;
            open.back() = false;
        }
    }
    return out;
}

std::vector<std::pair<size_t, size_t>> Translator::splitArgs(size_t open, size_t close) const
{
    std::vector<std::pair<size_t, size_t>> out;
    // An empty list "()" gives no arguments, which differs from an empty argument between commas.
    if (nextSig(open + 1, close) >= close)
        return out;
    size_t start = open + 1;
    for (size_t k = open + 1; k < close; ++k) {
        // Nested parentheses and CASE ... END are jumped over, so their commas do not split: f(a,
        // g(b, c)) gives two ranges.
        if (isOp(k, "(")) {
            k = matchParen(k, close);
        } else if (isWord(k, "CASE")) {
            k = matchEnd(k, close);
        } else if (isOp(k, ",")) {
            out.emplace_back(start, k);
            start = k + 1;
        }
    }
    // The ranges are half open and leave out the commas. The last range runs to close, so f(a,)
    // leaves an empty range and is refused below.
    out.emplace_back(start, close);
    for (auto& [b, e] : out)
        if (nextSig(b, e) >= e)
            refuse("ORA-00936: missing expression");
    return out;
}

Translator::Chain Translator::chain(size_t k, size_t e) const
{
    Chain c;
    size_t j = k;
    for (;;) {
        // The token at k must be a name. Quoted parts keep their exact case without quotes in
        // parts but with quotes in out, while other parts are upper-cased in both.
        if (t_[j].kind == Tok::QuotedIdent) {
            std::string_view q = text(j);
            c.parts.emplace_back(q.substr(1, q.size() >= 2 ? q.size() - 2 : 0));
            c.out += q;
            c.quoted = true;
        } else {
            c.parts.push_back(asciiUpper(text(j)));
            c.out += c.parts.back();
        }
        // A dot followed by neither a name nor * ends the chain before that dot, leaving the dot
        // for the caller.
        if (j + 1 < e && isOp(j + 1, ".")) {
            if (j + 2 < e && (t_[j + 2].kind == Tok::Ident || t_[j + 2].kind == Tok::QuotedIdent)) {
                c.out += '.';
                j += 2;
                continue;
            }
            if (j + 2 < e && isOp(j + 2, "*")) {
                c.out += ".*";
                c.parts.emplace_back("*");
                c.end = j + 3;
                return c;
            }
        }
        c.end = j + 1;
        return c;
    }
}

int Translator::lookup(const Chain& c)
{
    // Only unquoted chains of two or three names can name a routine. A two-part a.b looks up owner
    // A with an empty package.
    if (c.quoted || c.parts.size() < 2 || c.parts.size() > 3 || c.parts.back() == "*")
        return -1;
    if (c.parts.size() == 2)
        return cat_.findRoutine(c.parts[0], "", c.parts[1]);
    return cat_.findRoutine(c.parts[0], c.parts[1], c.parts[2]);
}

std::string Translator::routineName(const Routine& r)
{
    std::string n = r.owner + ".";
    // Gives OWNER.NAME or OWNER.PACKAGE.NAME.
    if (!r.package.empty())
        n += r.package + ".";
    return n + r.name;
}

void Translator::checkArgs(const Routine& r, size_t given) const
{
    // Only the number of arguments is checked here, not their types.
    if (given != r.params.size())
        refuse("ORA-06553: PLS-306: wrong number or types of arguments in call to '" + r.name + "'");
}

// OWNER.TABLE and OWNER.TABLE.COLUMN of a global temporary table name the connection's own
// table; any other chain stays as written.
std::string Translator::tempTableRef(const Chain& c)
{
    if (c.quoted || c.parts.size() < 2 || c.parts.size() > 3 || !cat_.isTempTable(c.parts[0], c.parts[1]))
        return c.out;
    // Only unquoted OWNER.TABLE or OWNER.TABLE.COLUMN chains of a table the catalogue marks as
    // temporary are redirected into the temp schema.
    std::string out = "temp." + tempTableName(c.parts[0], c.parts[1]);
    if (c.parts.size() == 3)
        out += "." + c.parts[2];
    return out;
}

bool Translator::txControl(size_t k, size_t e, Program& p)
{
    const bool commit = isWord(k, "COMMIT");
    if (!commit && !isWord(k, "ROLLBACK"))
        return false;
    size_t n = nextSig(k + 1, e);
    // COMMIT, COMMIT WORK, ROLLBACK and ROLLBACK WORK become steps of their own only when nothing
    // follows them.
    if (isWord(n, "WORK"))
        n = nextSig(n + 1, e);
    if (n < e)
        return false;  // ROLLBACK TO ... and the like go to SQLite as they are
    Step st;
    st.kind = commit ? StepKind::Commit : StepKind::Rollback;
    p.steps.push_back(std::move(st));
    return true;
}

// BEGIN ... END at k; returns the token after END.
size_t Translator::block(size_t k, size_t e, Program& p)
{
    // Counts one more nesting level for the recursion into nested blocks, and gives it back when
    // block returns. It refuses with ORA-00036 past 1000 levels or the stack budget.
    const Nest nest(depth_, stackBase_);
    // Refuses when the END is missing or lies at or beyond e.
    const size_t end = matchEnd(k, e);
    statements(k + 1, end, p);
    return end + 1;
}

// Statements separated by ';'.
void Translator::statements(size_t b, size_t e, Program& p)
{
    size_t start = b;
    // Running to k == e treats the end of the range as a last ';', so a final statement with no
    // ';' is still translated.
    for (size_t k = b; k <= e; ++k) {
        if (k < e) {
            if (isOp(k, "(")) {
                k = matchParen(k, e);
                continue;
            }
            if (isWord(k, "CASE") || isWord(k, "BEGIN")) {
                // Nested blocks stay whole, so their inner ';' do not split this level. Their
                // statements are split when blockStatement recurses into block.
                k = matchEnd(k, e);  // the statement goes on after its END
                continue;
            }
            // Reached only at this block's own level. An EXCEPTION in a nested block is refused
            // when that block's statements are split.
            if (isWord(k, "EXCEPTION"))
                refuse("ORA-06550: PLS-00103: exception handlers are not supported in anonymous blocks");
            if (!isOp(k, ";"))
                continue;
        }
        blockStatement(start, k, p);
        start = k + 1;
    }
}

void Translator::blockStatement(size_t b, size_t e, Program& p)
{
    const size_t k = nextSig(b, e);
    if (k >= e)
        return;
    // An empty statement (from ";;" or the final ';') and a lone NULL add no step.
    if (isWord(k, "NULL") && nextSig(k + 1, e) >= e)
        return;
    if (isWord(k, "BEGIN")) {
        const size_t after = block(k, e, p);
        // A nested block must be a statement of its own: any token after its END, other than the
        // separating ';', is refused.
        if (nextSig(after, e) < e)
            refuse("ORA-06550: PLS-00103: Encountered the symbol \"" + std::string(text(nextSig(after, e))) + "\"");
        return;
    }
    if (isWord(k, "INSERT") || isWord(k, "UPDATE") || isWord(k, "DELETE") || isWord(k, "MERGE") ||
        isWord(k, "REPLACE")) {
        Step st;
        st.sql = dml(k, e);
        p.steps.push_back(std::move(st));
        return;
    }
    // A bare SELECT inside a block has nowhere to put its rows, so it is refused.
    if (isWord(k, "SELECT"))
        refuse("ORA-06550: PLS-00428: an INTO clause is expected in this SELECT statement");
    if (txControl(k, e, p))
        return;
    // What is left must be a procedure call, which begins with a name.
    if (t_[k].kind != Tok::Ident && t_[k].kind != Tok::QuotedIdent)
        refuse("ORA-06550: PLS-00103: Encountered the symbol \"" + std::string(text(k)) + "\"");
    Chain c = chain(k, e);
    const int r = lookup(c);
    if (r < 0)
        refuse("ORA-06550: PLS-00201: identifier '" + c.out + "' must be declared");
    const Routine& ro = cat_.routine(r);
    if (ro.function)
        refuse("ORA-06550: PLS-00221: '" + ro.name + "' is not a procedure or is undefined");
    Step st;
    st.kind = StepKind::Call;
    st.routine = r;
    size_t n = nextSig(c.end, e);
    if (n < e && isOp(n, "(")) {
        const size_t m = matchParen(n, e);
        const auto args = splitArgs(n, m);
        checkArgs(ro, args.size());
        st.argCount = int(args.size());
        if (!args.empty()) {
            // The arguments are translated into one SELECT whose columns are the arguments in
            // order, and argCount records how many there are. A call with "()" or with no
            // parentheses keeps an empty sql.
            st.sql = "SELECT ";
            for (size_t i = 0; i < args.size(); ++i)
                st.sql += (i ? ", " : "") + expr(args[i].first, args[i].second);
        }
        n = nextSig(m + 1, e);
    } else {
        checkArgs(ro, 0);
    }
    // Anything after the call, or after its argument list, is refused.
    if (n < e)
        refuse("ORA-06550: PLS-00103: Encountered the symbol \"" + std::string(text(n)) + "\"");
    p.steps.push_back(std::move(st));
}

Program translateStatement(std::string_view sql, Catalogue& catalogue, bool internalCalls, bool exactResults)
{
    Translator t(sql, catalogue);
    if (internalCalls)
        t.allowInternalCalls();
    if (exactResults)
        t.exactResults();
    // The flags must be set before statement() runs, because the translation reads them as it
    // goes.
    return t.statement();
}

Program translateStatements(std::string_view body, Catalogue& catalogue, bool internalCalls)
{
    Translator t(body, catalogue);
    if (internalCalls)
        t.allowInternalCalls();
    // A routine body has no exact-results mode; only single statements take that flag.
    return t.body();
}

} // namespace db::detail
