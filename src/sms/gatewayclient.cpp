/*
 * Sends one gateway request at a time and holds the caller in a local event loop until the reply
 * finishes or a timer aborts it. Address and timeout come from the fixed values when set,
 * otherwise from the settings on each call. istekGonder sets the busy flag and emits busyChanged
 * around the wait, so a screen can lock itself, and turns the outcome into a Result whose error
 * text never includes the URL.
 */
#include "sms/gatewayclient.h"

#include "sms/smssettings.h"
#include "sms/gatewayquery.h"

#include <QEventLoop>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <cmath>
#include <memory>

namespace sms {

GatewayClient::GatewayClient(QObject* parent)
    : QObject(parent)
    , m_network(new QNetworkAccessManager(this))
{
}

GatewayClient::~GatewayClient() = default;

QUrl GatewayClient::address() const
{
    return m_address.isEmpty() ? configuredGatewayAddress() : m_address;
}

std::chrono::milliseconds GatewayClient::configuredTimeout()
{
    double seconds = setting::timeoutSeconds.value();
    // A zero, negative, NaN or infinite setting falls back to the setting's default; a setting of
    // 2.5 seconds gives 2500 ms.
    if (!(seconds > 0) || !std::isfinite(seconds))
        seconds = setting::timeoutSeconds.defaultValue();
    return std::chrono::milliseconds(qRound64(seconds * 1000));
}

std::chrono::milliseconds GatewayClient::timeout() const
{
    return m_timeout.count() > 0 ? m_timeout : configuredTimeout();
}

GatewayClient::Result GatewayClient::istekGonder(const QByteArray& query)
{
    // The local event loop below keeps delivering events, so a second call can arrive while one
    // waits; it is refused rather than nested.
    if (m_busy)
        return {false, {}, tr("A request to the gateway is already waiting for its answer")};
    const QUrl base = address();
    if (!base.isValid() || base.host().isEmpty())
        return {false, {}, tr("The gateway address is not set (sms/gatewayAddress)")};

    QNetworkRequest request(gatewayUrl(base, query));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));

    m_busy = true;
    emit busyChanged(true);

    // The reply is released with deleteLater on every path out of this function.
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> reply(m_network->post(request, QByteArray()),
                                                                   [](QNetworkReply* r) { r->deleteLater(); });
    bool timedOut = false;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    // The flag is set before abort because abort makes the reply finish with an error; the flag
    // lets the result report a timeout rather than a network error.
    connect(&timer, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        reply->abort();
    });
    connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The loop is entered only while the reply is still running, so an already finished reply
    // never waits for a finished signal.
    if (!reply->isFinished()) {
        timer.start(timeout());
        loop.exec();
    }
    timer.stop();

    Result result;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (timedOut) {
        result.error = tr("The gateway did not answer within %1 ms").arg(timeout().count());
    } else if (reply->error() != QNetworkReply::NoError) {
        // Qt's own error text names the URL, which carries the password: only the kind is kept.
        result.error = tr("Network error %1")
                           .arg(QString::fromLatin1(QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(reply->error())));
    } else if (status >= 400) {
        result.error = tr("The gateway answered with HTTP status %1").arg(status);
    } else {
        result.ok = true;
        result.reply = QString::fromUtf8(reply->readAll());
    }
    m_busy = false;
    emit busyChanged(false);
    return result;
}

} // namespace sms
