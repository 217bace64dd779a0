#pragma once
// The caller-ID device settings ("Aygıt Ayarları"), kept in the program's settings under
// "callerid/": which source reports the calls and how to reach it, and where calls wait while
// the database is away.
#include "calls/callerid/calleridsource.h"
#include "calls/callerid/modemsource.h"
#include "calls/callerid/networksource.h"
#include "calls/devicestatus.h"

namespace calls {

struct CallerIdSettings {
    // "modem", "network" or "none".
    QString source = QStringLiteral("network");
    QString modemDevice = QStringLiteral("/dev/ttyACM0");
    int modemBaudRate = 9600;
    QString modemInit = QStringLiteral("AT+VCID=1");
    QString networkHost = QStringLiteral("127.0.0.1");
    int networkPort = 3333;
    // Empty: the default spool in the user's data folder.
    QString spoolFile;

    static CallerIdSettings load();
    void save() const;

    // <user's data folder>/teravel/calls.spool
    static QString defaultSpoolFile();
    QString spoolPath() const { return spoolFile.isEmpty() ? defaultSpoolFile() : spoolFile; }

    ModemConfig modemConfig() const;
    NetworkConfig networkConfig() const;

    bool operator==(const CallerIdSettings&) const = default;
};

// The source the settings choose (not yet started), or nullptr for "none".
CallerIdSource* createCallerIdSource(const CallerIdSettings& settings, QObject* parent = nullptr);

// Why the device the settings choose cannot be used now: a modem device that does not open, a
// server that takes no connection within timeoutMs. Empty when it can (or for "none"). running
// is the logger's status: the device its source has open counts as usable (it cannot be opened
// a second time).
QString deviceProblem(const CallerIdSettings& settings, const DeviceStatus& running, int timeoutMs = 3000);

} // namespace calls
