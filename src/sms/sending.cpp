/*
 * Builds the parts of one send: the message with CR LF line ends, the account from the first
 * smsayar row, and the request whose outcome becomes the notice to show. sendTextMessage stops at
 * the first failing step, so no request goes out when the checks fail or the address is empty, and
 * a failed connection gives its own notice before any reply is read.
 */
#include "sms/sending.h"

#include "db/dataset.h"
#include "sms/gatewayclient.h"

namespace sms {

QString messageText(const QString& plainText)
{
    QString text = plainText;
    // Folding CR LF to LF first keeps pairs already present from becoming CR CR LF in the next
    // step.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

GatewayCredentials credentialsFromFirstRow(const db::DataSet& smsayar)
{
    if (!smsayar.isOpen() || smsayar.isEmpty())
        return {};
    return {smsayar.valueAt(0, QStringLiteral("kadi")).toString(), smsayar.valueAt(0, QStringLiteral("sifre")).toString(),
            smsayar.valueAt(0, QStringLiteral("compCode")).toString()};
}

std::optional<Notice> sendTextMessage(GatewayClient& client, const GatewayCredentials& credentials,
                                      const QString& message, const QStringList& numbers)
{
    if (auto problem = checkBeforeSending(message, numbers.size()))
        return problem;
    if (client.address().isEmpty())
        return missingAddressNotice();
    const GatewayClient::Result result = client.istekGonder(gatewayQuery(credentials, message, numbers));
    if (!result.ok)
        return connectionFailureNotice();
    return noticeForReply(result.reply);
}

} // namespace sms
