#pragma once
// The recipient list of a text message: ten-digit national numbers (no leading zero, no
// country code), kept in the order they were added.
#include <QString>
#include <QStringList>

namespace sms {

// The number typed in the "### #######" entry: its first three characters followed by the
// characters after the space. An incomplete entry gives what it holds.
QString numberFromEntry(const QString& entryText);

enum class AddResult { Added, Duplicate, Empty };

// Adds the entry's number at the end of the list, unless it is already there or the entry is
// empty; the list is left as it was in those cases.
AddResult addNumber(QStringList& list, const QString& entryText);

// The numbers as the gateway takes them: in order, separated by "," without spaces.
QString joinNumbers(const QStringList& numbers);

} // namespace sms
