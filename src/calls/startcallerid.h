#pragma once
// Bringing up caller ID when the program starts.
class QObject;

namespace db {
class Connection;
}

namespace calls {

class CallLogger;
struct CallerIdSettings;

// Creates the program's call logger on the connection, with the source chosen in the
// settings and the local socket of "teravel --call", starts them and logs the calls left in
// the spool by an earlier run. Call once, after the connection is open; the logger lives as
// long as parent (CallLogger::instance() finds it).
CallLogger* startCallerId(db::Connection& connection, QObject* parent);

// Stores new device settings and puts the source they choose in place of the running one.
void applyCallerIdSettings(CallLogger& logger, const CallerIdSettings& settings);

} // namespace calls
