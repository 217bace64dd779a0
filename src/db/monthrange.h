#pragma once
// The month step of the screens that list by date: a month number, chosen or typed, fills a
// start and an end date with that month of a year, from its first to its last day.
#include "db/errors.h"

#include <QDate>
#include <QString>
#include <optional>

namespace db {

struct MonthRange {
    QDate from, to; // the month's first and last day
};

// A text that is not a month number; the text is the message shown to the operator.
class InvalidMonth : public AppError {
public:
    InvalidMonth();
    const char* kind() const override { return "InvalidMonth"; }
};

// "3" (or "03") gives 1 March to 31 March of the year; "12" gives 1 to 31 December. A number of
// 0 or less gives nothing, so the dates stay as they are. Anything else (13, letters, an empty
// text) raises InvalidMonth, and the dates stay as they are.
std::optional<MonthRange> monthRange(const QString& text, int year);

} // namespace db
