#pragma once
// The text-message gateway's stored settings (the account itself is the first row of smsayar).
#include "db/settings.h"

namespace sms::setting {
// The gateway's address as typed; see normalizedGatewayAddress.
inline const db::Setting<QString> gatewayAddress{"sms/gatewayAddress"};
// How long one request may take; a value that is not a positive number means the default.
inline const db::Setting<double> timeoutSeconds{"sms/timeoutSeconds", 30.0};
} // namespace sms::setting
