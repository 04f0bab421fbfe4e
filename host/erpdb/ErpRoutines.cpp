// The database-side routines of the ERP database, as rows of the catalogue's routine table.
// A function's body is one SELECT whose first column of its first row is the result; a procedure's
// body is statements separated by ';'. Parameters appear in the bodies as :P_NAME.
// The connection's own state (current company, language settings) lives in session_context.

#include "host/erpdb/ErpDatabase.h"

namespace erpdb {

const std::vector<Routine>& routines()
{
    static const std::vector<Routine> all = {
        // The connection's current company.
        {QStringLiteral("KELBO"), QStringLiteral("PKG_KELBO"), QStringLiteral("GET_EMPRESA"),
         QStringLiteral("FUNCTION"), QString(),
         QStringLiteral("SELECT value FROM session_context WHERE name = 'EMPRESA'")},
        {QStringLiteral("KELBO"), QStringLiteral("PKG_KELBO"), QStringLiteral("SET_EMPRESA"),
         QStringLiteral("PROCEDURE"), QStringLiteral("P_EMPRESA"),
         QStringLiteral("INSERT OR REPLACE INTO session_context(name, value) VALUES ('EMPRESA', :P_EMPRESA)")},

        // The connection's language settings: Brazilian Portuguese, dates as DD/MM/YYYY,
        // ',' before decimals and '.' between thousands.
        {QStringLiteral("KELBO"), QString(), QStringLiteral("SET_NLS_PARAMETERS"),
         QStringLiteral("PROCEDURE"), QString(),
         QStringLiteral("INSERT OR REPLACE INTO session_context(name, value) VALUES ('NLS_LANGUAGE', 'BRAZILIAN PORTUGUESE');"
                        "INSERT OR REPLACE INTO session_context(name, value) VALUES ('NLS_TERRITORY', 'BRAZIL');"
                        "INSERT OR REPLACE INTO session_context(name, value) VALUES ('NLS_DATE_FORMAT', 'DD/MM/YYYY');"
                        "INSERT OR REPLACE INTO session_context(name, value) VALUES ('NLS_NUMERIC_CHARACTERS', ',.')")},

        // 1 when the connected user may see the company, else 0.
        {QStringLiteral("KELBO"), QString(), QStringLiteral("PERMISSAO_EMPRESA"),
         QStringLiteral("FUNCTION"), QStringLiteral("P_EMPRESA"),
         QStringLiteral("SELECT COUNT(*) FROM KELBO.USUARIO_EMPRESA UE"
                        " WHERE UE.USUARIO = UPPER(USER) AND UE.CODIGO_EMPRESA = :P_EMPRESA")},

        // The digits of a text, in order (a tax number without its punctuation); NULL for none.
        {QStringLiteral("KELBO"), QString(), QStringLiteral("SO_NUMERO"),
         QStringLiteral("FUNCTION"), QStringLiteral("P_TEXTO"),
         QStringLiteral("WITH RECURSIVE D(I, S) AS (SELECT 1, '' FROM DUAL UNION ALL"
                        " SELECT I + 1, S || CASE WHEN SUBSTR(:P_TEXTO, I, 1) BETWEEN '0' AND '9'"
                        " THEN SUBSTR(:P_TEXTO, I, 1) END FROM D WHERE I <= LENGTH(:P_TEXTO))"
                        " SELECT S FROM D ORDER BY I DESC LIMIT 1")},

        // The connection's language (1 Portuguese, 2 Spanish, 3 English): the host sets it at
        // logon from the user's interface language; the error messages speak it.
        {QStringLiteral("KELBO"), QStringLiteral("PKG_KELBO"), QStringLiteral("SET_IDIOMA"),
         QStringLiteral("PROCEDURE"), QStringLiteral("P_IDIOMA"),
         QStringLiteral("INSERT OR REPLACE INTO session_context(name, value) VALUES ('IDIOMA', :P_IDIOMA)")},

        // The user's message for a technical error text: the message of the smallest known code
        // that the text contains, in the connection's language where there is one (else in
        // Portuguese); a text without a known code comes back unchanged.
        {QStringLiteral("KELBO"), QStringLiteral("PKG_ERRO"), QStringLiteral("MENSAGEM_ERRO"),
         QStringLiteral("FUNCTION"), QStringLiteral("P_MENSAGEM"),
         QStringLiteral("SELECT NVL((SELECT NVL((SELECT T.MENSAGEM FROM KELBO.ERRO_MENSAGEM_IDIOMA T"
                        " WHERE T.CODIGO = M.CODIGO"
                        " AND T.IDIOMA = (SELECT value FROM session_context WHERE name = 'IDIOMA')), M.MENSAGEM)"
                        " FROM KELBO.ERRO_MENSAGEM M"
                        " WHERE M.CODIGO = (SELECT MIN(C.CODIGO) FROM KELBO.ERRO_MENSAGEM C"
                        " WHERE INSTR(:P_MENSAGEM, C.CODIGO) > 0)), :P_MENSAGEM) FROM DUAL")},

        // The inconsistencies of the failed online posting: listed for the user, then cleared.
        {QStringLiteral("KELBO_FIS"), QStringLiteral("PKG_INCONSISTENCIA_CONTABIL"),
         QStringLiteral("GRAVA_INCONSISTENCIA"), QStringLiteral("PROCEDURE"), QString(),
         QStringLiteral("DELETE KELBO_FIS.INCONSISTENCIA_CONTABILIZACAO;"
                        "INSERT INTO KELBO_FIS.INCONSISTENCIA_CONTABILIZACAO"
                        " (CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO)"
                        " SELECT CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO"
                        " FROM KELBO_FIS.CONTABILIZACAO_ONLINE_ERRO")},
        {QStringLiteral("KELBO_FIS"), QStringLiteral("PKG_INCONSISTENCIA_CONTABIL"),
         QStringLiteral("ZERA_INCONSISTENCIA"), QStringLiteral("PROCEDURE"), QString(),
         QStringLiteral("DELETE KELBO_FIS.CONTABILIZACAO_ONLINE_ERRO")},
    };
    return all;
}

} // namespace erpdb
