#pragma once
// Reading the caller-ID report of a voice modem. After "AT+VCID=1" a modem reports each call
// as a block of lines such as
//     DATE = 0321
//     TIME = 1405
//     NMBR = 4621234567
//     NAME = AHMET YILMAZ
// in any order, with or without spaces around "=", sometimes DDN_NMBR in place of NMBR, and
// "P" (private) or "O" (out of area) in place of a number.
#include "calls/callerid/calleridcall.h"

#include <QByteArray>
#include <QList>
#include <optional>

namespace calls {

struct ModemField {
    QByteArray label; // DATE, TIME, NMBR, DDN_NMBR, NAME or MESG
    QByteArray value; // trimmed
};

// The field a line carries, or nothing for any other line (RING, OK, echoes, noise).
std::optional<ModemField> parseModemField(QByteArrayView line);

// The call a block of lines reports, or nothing when it reports none. A block needs a number
// field or a date or time; one with a date or time and no number is a call whose number was
// not delivered. Lines that are not fields are ignored; a number field given twice with
// different values makes the number Unavailable rather than a guess.
std::optional<CallerIdCall> parseModemBlock(const QList<QByteArray>& lines);

} // namespace calls
