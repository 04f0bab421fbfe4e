/*
 * Builds and rewrites the lookup query as a list of lines. Wrap nests the caller's SELECT inside
 * an outer SELECT, followed by the WHERE and ORDER BY marker lines. PrepareSearch applies the case
 * option to the quoted column and to the value, and has ReplaceCondition place the new WHERE line
 * after the last WHERE marker. It then binds the value that PredicateValue derives, and Search
 * does all this and opens the query.
 */
#include "plugin/forms/LookupSql.h"

#include "platform/db/Query.h"
#include "platform/ui/Screen.h"

namespace lookupsql {

QStringList Wrap(const QString& sql, const QString& orderField)
{
    QStringList lines{QStringLiteral("SELECT * FROM (")};
    lines << sql.split(QLatin1Char('\n'));
    lines << QStringLiteral(")") << kWhereMarker << kOrderMarker;
    if (!orderField.trimmed().isEmpty())
        lines << QStringLiteral("ORDER BY ") + Quoted(orderField.trimmed());
    return lines;
}

QString Quoted(const QString& name)
{
    QString n = name;
    // The copy is needed because replace changes its string in place; a name a"b comes back as
    // "a""b".
    return QLatin1Char('"') + n.replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

QString Predicate(const QString& op)
{
    if (op == QLatin1String("Contendo") || op == QLatin1String("Iniciado") || op == QLatin1String("Finalizado"))
        return QStringLiteral("LIKE :") + kParam;
    // Any other operator text, such as >=, is used as written, giving ">= :ValorPesquisa".
    return op + QStringLiteral(" :") + kParam;
}

QString PredicateValue(const QString& op, const QString& text)
{
    const QString v = text.trimmed();
    if (op == QLatin1String("Contendo"))
        return QLatin1Char('%') + v + QLatin1Char('%');
    if (op == QLatin1String("Iniciado"))
        return v + QLatin1Char('%');
    if (op == QLatin1String("Finalizado"))
        return QLatin1Char('%') + v;
    return v;
}

namespace {
int lastLineWith(const QStringList& sql, const QString& marker)
{
    int at = -1;
    for (int i = 0; i < sql.size(); ++i)
        if (sql[i].contains(marker))
            at = i;
    return at;
}
} // namespace

void ReplaceCondition(QStringList& sql, const QString& whereLine)
{
    const int where = lastLineWith(sql, kWhereMarker);
    const int order = lastLineWith(sql, kOrderMarker);
    int at = where;
    // With both markers and the ORDER BY one after, every line from the WHERE marker up to the
    // ORDER BY marker goes, so the old condition is dropped. With no WHERE marker, the marker and
    // line go before the ORDER BY marker, or at the end.
    if (where >= 0 && order > where)
        sql.erase(sql.begin() + where, sql.begin() + order);
    else if (where >= 0)
        sql.removeAt(where); // the marker only: what follows it is not ours to drop
    else
        at = order >= 0 ? order : int(sql.size());
    sql.insert(at, kWhereMarker);
    sql.insert(at + 1, whereLine);
}

void Search(db::Query& query, const QString& column, Case option, const QString& op, const QString& text,
            const QString& predicate)
{
    ui::HourGlass busy; // the default cursor again on every way out
    PrepareSearch(query, column, option, op, text, predicate);
    query.open();
}

void PrepareSearch(db::Query& query, const QString& column, Case option, const QString& op, const QString& text,
                   const QString& predicate)
{
    QString expression = Quoted(column);
    QString value = text;
    switch (option) {
    case Case::Upper:
        expression = QStringLiteral("Upper(") + expression + QLatin1Char(')');
        value = value.toUpper();
        break;
    case Case::Lower:
        expression = QStringLiteral("Lower(") + expression + QLatin1Char(')');
        value = value.toLower();
        break;
    case Case::AsTyped: break;
    }
    QStringList sql = query.sql();
    ReplaceCondition(sql, QStringLiteral("WHERE ") + expression + QLatin1Char(' ') + predicate);
    query.setSql(sql);
    // With Upper, Contendo and ab, the line reads WHERE Upper("col") LIKE :ValorPesquisa and the
    // bound value is %AB%.
    query.paramByName(kParam).setString(PredicateValue(op, value));
}

} // namespace lookupsql
