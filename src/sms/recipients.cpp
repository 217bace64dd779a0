/*
 * Reads the masked entry into a number, adds it to a list unless already present, and joins lists
 * for the gateway.
 */
#include "sms/recipients.h"

namespace sms {

QString numberFromEntry(const QString& entryText)
{
    // Drops the fourth character, the mask's space: "532 1234567" gives "5321234567".
    return (entryText.left(3) + entryText.mid(4)).trimmed();
}

AddResult addNumber(QStringList& list, const QString& entryText)
{
    const QString number = numberFromEntry(entryText);
    if (number.isEmpty())
        return AddResult::Empty;
    if (list.contains(number))
        return AddResult::Duplicate;
    list.append(number);
    return AddResult::Added;
}

QString joinNumbers(const QStringList& numbers)
{
    return numbers.join(QLatin1Char(','));
}

} // namespace sms
