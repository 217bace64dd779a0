/*
 * Collects conditions as SQL fragments with '?' marks, and their values in the same order; where()
 * joins the fragments with AND. Each builder returns *this, so calls chain. A caller passes
 * where() and params() together, because the values bind to the marks by position.
 */
#include "db/criteria.h"

namespace db {

QString Criteria::escapeLike(const QString& text)
{
    QString out;
    out.reserve(text.size() + 4);
    for (QChar c : text) {
        // Backslash, '%' and '_' get a backslash before them, so typed text matches literally; for
        // example "5%_a" becomes "5\%\_a".
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

Criteria& Criteria::beginsWith(const QString& column, const QString& text)
{
    // For example, beginsWith("Ad", "Al_") adds "Ad LIKE ?" with the value "Al\_%".
    return raw(column + QStringLiteral(" LIKE ?"), {escapeLike(text) + QLatin1Char('%')});
}

Criteria& Criteria::contains(const QString& column, const QString& text)
{
    return raw(column + QStringLiteral(" LIKE ?"), {QLatin1Char('%') + escapeLike(text) + QLatin1Char('%')});
}

Criteria& Criteria::equals(const QString& column, const QVariant& value)
{
    return raw(column + QStringLiteral(" = ?"), {value});
}

Criteria& Criteria::notEquals(const QString& column, const QVariant& value)
{
    return raw(column + QStringLiteral(" <> ?"), {value});
}

Criteria& Criteria::range(const QString& column, const QVariant& from, const QVariant& to)
{
    // A null or invalid bound adds no condition, so one side alone limits one side, and both empty
    // add nothing.
    if (from.isValid() && !from.isNull())
        raw(column + QStringLiteral(" >= ?"), {from});
    if (to.isValid() && !to.isNull())
        raw(column + QStringLiteral(" <= ?"), {to});
    return *this;
}

Criteria& Criteria::dateRange(const QString& column, const QDate& from, const QDate& to)
{
    // A date-time column holds times within the last day too, so the end is the next midnight.
    if (from.isValid())
        raw(column + QStringLiteral(" >= ?"), {from.startOfDay()});
    // A range ending on the 31st compares with < midnight of the next day, so rows timed at 23:59
    // that day are still included.
    if (to.isValid())
        raw(column + QStringLiteral(" < ?"), {to.addDays(1).startOfDay()});
    return *this;
}

Criteria& Criteria::isTrue(const QString& column) { return raw(column + QStringLiteral(" = 1")); }
Criteria& Criteria::isFalse(const QString& column)
{
    // Counts a NULL as false, and the parentheses keep the OR inside this one condition.
    return raw(QStringLiteral("(") + column + QStringLiteral(" = 0 OR ") + column + QStringLiteral(" IS NULL)"));
}
Criteria& Criteria::isNull(const QString& column) { return raw(column + QStringLiteral(" IS NULL")); }

Criteria& Criteria::in(const QString& column, const QVariantList& values)
{
    // An empty list adds a condition that no row meets, instead of an "IN ()" the server would
    // reject.
    if (values.isEmpty())
        return raw(QStringLiteral("1 = 0"));
    QStringList marks;
    for (int i = 0; i < values.size(); ++i)
        marks << QStringLiteral("?");
    return raw(column + QStringLiteral(" IN (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')'), values);
}

Criteria& Criteria::anyOf(const QVector<Criteria>& alternatives)
{
    QStringList parts;
    QVariantList params;
    for (const Criteria& c : alternatives) {
        // Empty alternatives are skipped; if every one is empty, nothing is added and the criteria
        // stay as they were.
        if (c.isEmpty())
            continue;
        parts << QLatin1Char('(') + c.where() + QLatin1Char(')');
        params += c.params();
    }
    if (parts.isEmpty())
        return *this;
    // The outer parentheses keep the ORs from mixing with the ANDs that where() puts around them.
    return raw(QLatin1Char('(') + parts.join(QStringLiteral(" OR ")) + QLatin1Char(')'), params);
}

Criteria& Criteria::raw(const QString& condition, const QVariantList& params)
{
    m_conditions << condition;
    m_params += params;
    return *this;
}

Criteria& Criteria::add(const Criteria& other)
{
    m_conditions += other.m_conditions;
    m_params += other.m_params;
    return *this;
}

void Criteria::clear()
{
    m_conditions.clear();
    m_params.clear();
}

// With no conditions this returns an empty string.
QString Criteria::where() const { return m_conditions.join(QStringLiteral(" AND ")); }

} // namespace db
