/*
 * Builds the call logger from the stored caller-ID settings, giving it its lock, settings and
 * source before start(), and saves new settings before handing them to a logger that is already
 * running.
 */
#include "calls/startcallerid.h"

#include "calls/calleridsettings.h"
#include "calls/calllogger.h"
#include "calls/callerid/localcallsource.h"

namespace calls {

std::shared_ptr<CallLogger> startCallerId(const db::ConnectionSettings& database)
{
    const CallerIdSettings settings = CallerIdSettings::load();
    auto logger = std::make_shared<CallLogger>(database, settings.spoolPath());
    // The desk lock file is named after the local call socket with ".lock" added, so it sits
    // beside that socket.
    logger->setDeskLock(localCallSocketPath() + QStringLiteral(".lock"));
    logger->useSettings(settings);
    logger->addSource([] { return new LocalCallSource(); });
    logger->start();
    return logger;
}

void applyCallerIdSettings(CallLogger& logger, const CallerIdSettings& settings)
{
    settings.save();
    logger.useSettings(settings);
}

} // namespace calls
