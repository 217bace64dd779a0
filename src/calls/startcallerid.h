#pragma once
// Bringing up caller ID when the program starts.
#include <memory>

namespace db {
struct ConnectionSettings;
}

namespace calls {

class CallLogger;
struct CallerIdSettings;

// Creates the program's call logger, with a database connection of its own made from these
// settings, the source chosen in the device settings and the local socket of "teravel --call",
// and starts it: it logs the calls left in the spool by an earlier run and listens from then
// on, unless another program of this desk listens already (CallLogger::isStandby). The shell
// provides it to the screens through the registry.
std::shared_ptr<CallLogger> startCallerId(const db::ConnectionSettings& database);

// Stores new device settings and puts the source they choose in place of the running one.
void applyCallerIdSettings(CallLogger& logger, const CallerIdSettings& settings);

} // namespace calls
