// What the two lookup dialogs share: their style and the rewriting of the
// lookup query between and after its marker lines.
//
//   SELECT * FROM (
//   <the caller's SELECT>
//   )
//   /* Clausula WHERE */
//   WHERE Upper("Nome Fantasia") LIKE :ValorPesquisa     <- a search
//   /* Clausula ORDER BY */
//   ORDER BY "Código"                                    <- a title click
//
// The search value never enters the text: it is bound to ValorPesquisa.
#pragma once

#include <QString>
#include <QStringList>

namespace db {
class Query;
}

enum pgStyle { pgSingle = 0, pgWordSearch = 1 };

namespace lookupsql {

inline const QString kWhereMarker = QStringLiteral("/* Clausula WHERE */");
inline const QString kOrderMarker = QStringLiteral("/* Clausula ORDER BY */");
inline const QString kParam = QStringLiteral("ValorPesquisa");

enum class Case { Upper, Lower, AsTyped };

// The lookup query around the caller's SELECT; a non-empty order field
// (trimmed) adds its ORDER BY line.
QStringList Wrap(const QString& sql, const QString& orderField = QString());

// A column name as a quoted identifier (inner double quotes doubled).
QString Quoted(const QString& name);

// The predicate of an operator on the bound parameter, and the value that
// the parameter takes for the trimmed search text.
QString Predicate(const QString& op);
QString PredicateValue(const QString& op, const QString& text);

// Replaces the search condition after the last WHERE marker (up to the
// ORDER BY marker) with the given WHERE line.
void ReplaceCondition(QStringList& sql, const QString& whereLine);

// Rewrites the query for a search on one column and binds the search value
// (the query is left closed). predicate: the dialog's Predicado.
void PrepareSearch(db::Query& query, const QString& column, Case option, const QString& op, const QString& text,
                   const QString& predicate);
// PrepareSearch, then opens the query under the hourglass.
void Search(db::Query& query, const QString& column, Case option, const QString& op, const QString& text,
            const QString& predicate);

} // namespace lookupsql
