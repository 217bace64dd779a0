#pragma once
// The calling number as the call log stores it and the customer table compares it: telephone
// numbers are kept as integers of their digits, so a leading 0 is not kept.
#include <QString>
#include <optional>

namespace calls {

// The integer of a delivered number's national digits: separators (spaces, dashes, dots,
// parentheses) are dropped, the country code of Türkiye (+90 or 0090, or 90 before ten digits
// as in 905321112233) is taken off, a leading + of another country is taken off like the 00
// that would be dialled, and leading zeros go.
// Nothing for a text that is not a telephone number, or a number of zeros only.
std::optional<qint64> callerIdValue(const QString& number);

} // namespace calls
