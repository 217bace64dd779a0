#pragma once
// What the device status ("Aygıt Durumu") shows about caller ID.
#include <QDateTime>
#include <QString>

namespace calls {

struct DeviceStatus {
    QString sourceKind;   // "modem", "network", or empty when no source is chosen
    QString device;       // the modem's device path, or the server as host:port
    bool connected = false; // the port is open / the server is connected
    bool started = false;   // the unit reported that it listens
    QString lastLine;       // the last line the unit sent
    QString lastError;      // the last problem of the unit or the call log, empty when none
    QDateTime lastCallAt;   // when the last call came in
    QString lastNumber;     // the last calling number, as the unit delivered it
    int waitingCalls = 0;   // calls in the local spool, waiting for the database
    QString spoolPath;
};

} // namespace calls
