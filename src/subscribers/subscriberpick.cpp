/*
 * Keeps the one installed pick-target lookup and SMS screen opener in function-local statics.
 * Setting either one replaces the earlier one, and pickTarget and openSmsScreen return nullptr
 * while nothing is installed.
 */
#include "subscribers/subscriberpick.h"

namespace subscribers {

namespace {

PickTargetLookup& pickLookup()
{
    static PickTargetLookup lookup;
    return lookup;
}

SmsScreenOpener& smsOpener()
{
    static SmsScreenOpener opener;
    return opener;
}

} // namespace

void setPickTargetLookup(PickTargetLookup lookup) { pickLookup() = std::move(lookup); }

SubscriberPickTarget* pickTarget(screen::Registry& registry)
{
    return pickLookup() ? pickLookup()(registry) : nullptr;
}

void setSmsScreenOpener(SmsScreenOpener opener) { smsOpener() = std::move(opener); }

SmsRecipientTarget* openSmsScreen(screen::Registry& registry)
{
    return smsOpener() ? smsOpener()(registry) : nullptr;
}

} // namespace subscribers
