#include "calls/startcallerid.h"

#include "calls/calleridsettings.h"
#include "calls/calllogger.h"
#include "calls/callerid/localcallsource.h"

namespace calls {

CallLogger* startCallerId(db::Connection& connection, QObject* parent)
{
    const CallerIdSettings settings = CallerIdSettings::load();
    auto* logger = new CallLogger(connection, settings.spoolPath(), parent);
    logger->setPrimarySource(createCallerIdSource(settings));
    logger->addSource(new LocalCallSource());
    logger->start();
    return logger;
}

void applyCallerIdSettings(CallLogger& logger, const CallerIdSettings& settings)
{
    settings.save();
    CallerIdSource* source = createCallerIdSource(settings);
    logger.setPrimarySource(source);
    if (source)
        source->start();
}

} // namespace calls
