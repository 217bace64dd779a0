#pragma once
// A call in the local spool: every call is written there when it arrives and stays until its
// row is in the call log.
#include "calls/callerid/calleridcall.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

namespace calls {

struct SpooledCall {
    QString id;           // unique, given when the call arrives; recorded with the logged call so
                          // that it is logged once
    QDateTime receivedAt; // when the call came in: the call log's date and time
    QString number;       // as delivered
    NumberStatus status = NumberStatus::Unavailable;

    // One spool line (JSON, without the line end) and back.
    QByteArray toLine() const;
    static std::optional<SpooledCall> fromLine(const QByteArray& line);
    // A new call with a new id.
    static SpooledCall arrived(const CallerIdCall& call);
};

} // namespace calls
