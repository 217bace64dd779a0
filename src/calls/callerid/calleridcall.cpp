/*
 * Sorts a unit's raw number field into one of four NumberStatus values, keeping the text only when
 * it looks like a telephone number, and turns the statuses into their short names and back.
 */
#include "calls/callerid/calleridcall.h"

namespace calls {

namespace {

// The match is whole-word and ignores case, so "private" and "Private" both match "PRIVATE".
bool equalsAny(QByteArrayView v, std::initializer_list<const char*> words)
{
    for (const char* w : words)
        if (v.compare(QByteArrayView(w), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

NumberStatus readNumberField(QByteArrayView value, QString* number)
{
    // The value is trimmed first, so " P " counts as Private and a field of only spaces as
    // Unavailable.
    QByteArrayView v = value.trimmed();
    if (v.isEmpty())
        return NumberStatus::Unavailable;
    if (equalsAny(v, {"P", "PRIVATE", "ANONYMOUS", "WITHHELD", "BLOCKED"}))
        return NumberStatus::Private;
    if (equalsAny(v, {"O", "OUT-OF-AREA", "OUT OF AREA", "UNAVAILABLE"}))
        return NumberStatus::OutOfArea;
    if (v.size() > 40)
        return NumberStatus::Unavailable;
    int digits = 0;
    // Digits, a '+' only at the very start, and the separators space, '-', '(', ')' and '.' are
    // accepted: "+90 (212) 555-01-23" has 12 digits and is Present, "1+2" and "12a4" are
    // Unavailable.
    for (qsizetype i = 0; i < v.size(); ++i) {
        const char ch = v[i];
        if (ch >= '0' && ch <= '9')
            ++digits;
        else if (ch == '+' && i == 0)
            continue;
        else if (ch == ' ' || ch == '-' || ch == '(' || ch == ')' || ch == '.')
            continue;
        else
            return NumberStatus::Unavailable;
    }
    // A value made only of separators, such as "+" or "--", has no digits and is Unavailable.
    if (digits == 0 || digits > 20)
        return NumberStatus::Unavailable;
    // The number is kept with its separators, not reduced to digits; the caller may pass null to
    // get only the status.
    if (number)
        *number = QString::fromLatin1(v);
    return NumberStatus::Present;
}

QString numberStatusName(NumberStatus s)
{
    switch (s) {
    case NumberStatus::Present:
        return QStringLiteral("present");
    case NumberStatus::Private:
        return QStringLiteral("private");
    case NumberStatus::OutOfArea:
        return QStringLiteral("outofarea");
    case NumberStatus::Unavailable:
        break;
    }
    return QStringLiteral("unavailable");
}

NumberStatus numberStatusFromName(const QString& name)
{
    // The names are matched exactly, with case; any other text, including "Present", gives
    // Unavailable.
    if (name == QLatin1String("present"))
        return NumberStatus::Present;
    if (name == QLatin1String("private"))
        return NumberStatus::Private;
    if (name == QLatin1String("outofarea"))
        return NumberStatus::OutOfArea;
    return NumberStatus::Unavailable;
}

} // namespace calls
