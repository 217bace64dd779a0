#pragma once
// The request the text-message gateway takes: its address with a query of the keys
// username, password, company, action, message and numbers, in that order.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace sms {

// The gateway account: the first row of smsayar.
struct GatewayCredentials {
    QString username; // kadi
    QString password; // sifre
    QString company;  // compCode
};

// The query text (without "?"). Each value is percent-encoded as UTF-8, so a message with
// "&", "=", "+", spaces, line breaks or Turkish letters reaches the gateway whole; the commas
// between the numbers stay as they are.
QByteArray gatewayQuery(const GatewayCredentials& credentials, const QString& message, const QStringList& numbers);

// The gateway's address with the query appended.
QUrl gatewayUrl(const QUrl& address, const QByteArray& query);

// The address set in the settings (setting::gatewayAddress). An address given without a path
// (only the provider's host) takes the path "/gateway.asp"; one without a scheme is https. An
// empty or unusable address gives an empty URL.
QUrl configuredGatewayAddress();
QUrl normalizedGatewayAddress(const QString& text);

} // namespace sms
