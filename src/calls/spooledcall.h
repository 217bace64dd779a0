#pragma once
// A call waiting in the local spool for the database.
#include "calls/callerid/calleridcall.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

namespace calls {

struct SpooledCall {
    QString id;           // unique; recorded with the logged call so that it is logged once
    QDateTime receivedAt; // when the call came in: the call log's date and time
    QString number;       // as delivered
    NumberStatus status = NumberStatus::Unavailable;
    // Sending it to the database failed after the row may have been written (the connection
    // broke during the insert): before logging it, look whether it is there already.
    bool unsure = false;

    // One spool line (JSON, without the line end) and back.
    QByteArray toLine() const;
    static std::optional<SpooledCall> fromLine(const QByteArray& line);
};

} // namespace calls
