/*
 * Maps a typed month number to its first and last day in a year.
 */
#include "db/monthrange.h"

namespace db {

InvalidMonth::InvalidMonth() : AppError(QStringLiteral("Ay, 1 ile 12 arasında bir sayı olmalıdır.")) {}

std::optional<MonthRange> monthRange(const QString& text, int year)
{
    bool ok = false;
    const int month = text.trimmed().toInt(&ok);
    if (!ok || month > 12)
        throw InvalidMonth();
    if (month <= 0)
        return std::nullopt;
    const QDate first(year, month, 1);
    // Next month's first, less one day: February 2024 gives the 29th.
    return MonthRange{first, first.addMonths(1).addDays(-1)};
}

} // namespace db
