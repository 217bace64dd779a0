#pragma once
// One call as a caller-ID source reports it, and the reading of a unit's number field.
#include <QByteArrayView>
#include <QDateTime>
#include <QMetaType>
#include <QString>

namespace calls {

// What the unit said about the calling number.
enum class NumberStatus {
    Present,     // a number was delivered (CallerIdCall::number holds it)
    Private,     // the caller withheld the number ("P")
    OutOfArea,   // the network could not deliver it ("O")
    Unavailable, // no number field, or one that is not a telephone number
};

struct CallerIdCall {
    // The calling number as the unit delivered it (digits, perhaps with a leading + and
    // separators); empty unless status is Present.
    QString number;
    NumberStatus status = NumberStatus::Unavailable;
    // The unit's own date and time of the call, as it wrote them (e.g. "0321 1405"); may be empty.
    QString unitDateTime;
    // The caller's name when the unit delivered one.
    QString name;
    // When this computer received the call; the call log records this time.
    QDateTime receivedAt;

    bool operator==(const CallerIdCall&) const = default;
};

// Reads the value of a number field. Returns the status; for Present, *number is the value
// with surrounding spaces removed. Anything that is not plainly a telephone number (letters,
// control bytes, too many digits) is Unavailable, so that no wrong number is ever reported.
NumberStatus readNumberField(QByteArrayView value, QString* number);

// Short text for a status, as shown to the user and written to the spool ("present", "private",
// "outofarea", "unavailable"), and back.
QString numberStatusName(NumberStatus s);
NumberStatus numberStatusFromName(const QString& name);

} // namespace calls

Q_DECLARE_METATYPE(calls::CallerIdCall)
