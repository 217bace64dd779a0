#pragma once
// The local socket through which "teravel --call NUMBER" hands a call to the running program.
// The socket lives in the user's runtime folder and only the user may connect to it. The
// exchange is one line each way: the number, then "OK" or "ERR" and a reason.
#include <QString>

namespace calls {

// The socket's path for this user.
QString localCallSocketPath();

// Hands the number to the running program and waits for its answer. Returns false with a
// message for the user when no program listens or the program refused the number.
bool sendLocalCall(const QString& number, QString* error, const QString& path = localCallSocketPath(),
                   int timeoutMs = 15000);

} // namespace calls
