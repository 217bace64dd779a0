#pragma once
// Structured search conditions that become a SQL WHERE with bound parameters. Typed text never
// becomes part of the statement: a begins-with condition escapes %, _ and \ in the text.
#include <QDate>
#include <QString>
#include <QVariant>
#include <QVector>

namespace db {

class Criteria {
public:
    // column LIKE 'text%': rows whose column begins with the text (as the collation compares).
    Criteria& beginsWith(const QString& column, const QString& text);
    // column LIKE '%text%'.
    Criteria& contains(const QString& column, const QString& text);
    Criteria& equals(const QString& column, const QVariant& value);
    Criteria& notEquals(const QString& column, const QVariant& value);
    // from <= column <= to; an invalid end leaves that side open.
    Criteria& range(const QString& column, const QVariant& from, const QVariant& to);
    // A date range over a date or date-time column, both days included whole.
    Criteria& dateRange(const QString& column, const QDate& from, const QDate& to);
    Criteria& isTrue(const QString& column);
    Criteria& isFalse(const QString& column);
    Criteria& isNull(const QString& column);
    // column IN (v1, v2, ...)
    Criteria& in(const QString& column, const QVariantList& values);
    // Any one of the given criteria holds (each a group of AND-ed conditions).
    Criteria& anyOf(const QVector<Criteria>& alternatives);
    // A fixed condition written by the program (never by the user), with its own parameters.
    Criteria& raw(const QString& condition, const QVariantList& params = {});
    Criteria& add(const Criteria& other);

    bool isEmpty() const { return m_conditions.isEmpty(); }
    void clear();
    // The conditions joined with AND (empty text when there are none), and their values.
    QString where() const;
    const QVariantList& params() const { return m_params; }

    static QString escapeLike(const QString& text);

private:
    QStringList m_conditions;
    QVariantList m_params;
};

} // namespace db
