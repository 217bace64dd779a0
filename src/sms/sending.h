#pragma once
// Sending one text message to a list of numbers, from the checks to the box the operator sees.
#include "sms/gatewayquery.h"
#include "sms/gatewayreply.h"

#include <QStringList>
#include <optional>

namespace db {
class DataSet;
}

namespace sms {

class GatewayClient;

// The message as the gateway takes it: the lines of the message box joined with CR LF.
QString messageText(const QString& plainText);

// The gateway account from the first row of the open smsayar data set (empty texts when there
// is no row).
GatewayCredentials credentialsFromFirstRow(const db::DataSet& smsayar);

// Checks the message and the list, sends one request and returns the box to show, if any.
// The message is sent as given (already joined with CR LF).
std::optional<Notice> sendTextMessage(GatewayClient& client, const GatewayCredentials& credentials,
                                      const QString& message, const QStringList& numbers);

} // namespace sms
