/*
 * Builds the gateway request: a percent-encoded query in a fixed key order, the URL it is attached
 * to, and the gateway address normalized from the settings text.
 */
#include "sms/gatewayquery.h"

#include "sms/smssettings.h"
#include "sms/recipients.h"

namespace sms {

namespace {

QByteArray encoded(const QString& value)
{
    // Commas stay unescaped so the joined number list keeps its separators; other characters
    // outside the unreserved set are escaped, so a space becomes %20 and "&" becomes %26.
    return QUrl::toPercentEncoding(value, QByteArrayLiteral(","));
}

} // namespace

QByteArray gatewayQuery(const GatewayCredentials& credentials, const QString& message, const QStringList& numbers)
{
    QByteArray q;
    q += "username=" + encoded(credentials.username);
    q += "&password=" + encoded(credentials.password);
    q += "&company=" + encoded(credentials.company);
    q += "&action=0&message=" + encoded(message);
    q += "&numbers=" + encoded(joinNumbers(numbers));
    return q;
}

QUrl gatewayUrl(const QUrl& address, const QByteArray& query)
{
    QUrl url = address;
    // The query is already encoded; strict mode keeps every escape exactly as built.
    url.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
    return url;
}

QUrl normalizedGatewayAddress(const QString& text)
{
    QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    // A bare host name (the provider's site) is reached over https.
    if (!trimmed.contains(QLatin1String("://")))
        trimmed.prepend(QLatin1String("https://"));
    QUrl url(trimmed, QUrl::TolerantMode);
    if (!url.isValid() || url.host().isEmpty())
        return {};
    if (url.path().isEmpty() || url.path() == QLatin1String("/"))
        url.setPath(QStringLiteral("/gateway.asp"));
    return url;
}

QUrl configuredGatewayAddress()
{
    return normalizedGatewayAddress(setting::gatewayAddress.value());
}

} // namespace sms
