/*
 * Reduces a delivered number to the integer of its digits. "0090 (532) 111-22-33" loses its
 * separators, becoming 00905321112233, then its prefix, giving 5321112233. "0532 111 22 33"
 * reaches the same value once its leading zero goes.
 */
#include "calls/phonenumber.h"

namespace calls {

std::optional<qint64> callerIdValue(const QString& number)
{
    QString d;
    d.reserve(number.size());
    for (const QChar c : number) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('.') || c == QLatin1Char('(')
            || c == QLatin1Char(')'))
            continue;
        d.append(c);
    }
    if (d.startsWith(QLatin1String("+90")))
        d.remove(0, 3);
    else if (d.startsWith(QLatin1String("0090")))
        d.remove(0, 4);
    else if (d.startsWith(QLatin1Char('+')))
        d.remove(0, 1);
    if (d.isEmpty())
        return std::nullopt;
    for (const QChar c : d)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    // Zeros are counted and removed in one step, so "000" becomes empty and is refused below.
    qsizetype first = 0;
    while (first < d.size() && d[first] == QLatin1Char('0'))
        ++first;
    d.remove(0, first);
    // The international form without its plus, as some exchanges print it: 90 and the ten
    // digits of a national number.
    if (d.size() == 12 && d.startsWith(QLatin1String("90")))
        d.remove(0, 2);
    // At most 18 digits fit in qint64, so toLongLong cannot overflow.
    if (d.isEmpty() || d.size() > 18)
        return std::nullopt;
    return d.toLongLong();
}

} // namespace calls
