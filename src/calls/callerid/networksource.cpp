/*
 * Keeps a TCP connection to a caller-ID server and turns each received line into a delivered call.
 * connectNow() starts an attempt guarded by m_connectTimeout, and onConnected marks the source
 * connected and started. Lines cut by m_lines go through handleLine to parseNetworkLine. A loss, a
 * refusal or a timeout all end in scheduleReconnect, which arms m_retry with the backoff pause
 * only while running.
 */
#include "calls/callerid/networksource.h"

#include "calls/callerid/networkparser.h"

namespace calls {

NetworkSource::NetworkSource(NetworkConfig config, QObject* parent)
    : CallerIdSource(parent), m_config(std::move(config)), m_backoff(m_config.firstRetryMs, m_config.maxRetryMs)
{
    m_retry.setSingleShot(true);
    m_connectTimeout.setSingleShot(true);
    connect(&m_retry, &QTimer::timeout, this, &NetworkSource::connectNow);
    // On timeout the pending attempt is aborted and a retry is scheduled, so a silent host does
    // not hold the source in ConnectingState.
    connect(&m_connectTimeout, &QTimer::timeout, this, [this] {
        reportError(QStringLiteral("Arayan numara sunucusu yanıt vermiyor (%1:%2).").arg(m_config.host).arg(m_config.port));
        m_socket.abort();
        scheduleReconnect();
    });
    connect(&m_socket, &QTcpSocket::connected, this, &NetworkSource::onConnected);
    connect(&m_socket, &QTcpSocket::readyRead, this, &NetworkSource::onReadyRead);
    connect(&m_socket, &QTcpSocket::disconnected, this, &NetworkSource::onDisconnected);
    connect(&m_socket, &QTcpSocket::errorOccurred, this, &NetworkSource::onError);
}

void NetworkSource::start()
{
    m_running = true;
    m_backoff.reset();
    connectNow();
}

void NetworkSource::stop()
{
    m_running = false;
    m_retry.stop();
    m_connectTimeout.stop();
    m_socket.abort();
    m_lines.clear();
    setConnected(false);
}

void NetworkSource::connectNow()
{
    // A call while connecting or connected is ignored, so a retry cannot start a second attempt.
    if (!m_running || m_socket.state() != QAbstractSocket::UnconnectedState)
        return;
    // Partial data from a previous connection must not join the new connection's first line.
    m_lines.clear();
    m_socket.connectToHost(m_config.host, m_config.port);
    m_connectTimeout.start(m_config.connectTimeoutMs);
}

void NetworkSource::onConnected()
{
    m_connectTimeout.stop();
    // After a successful connect, the next loss starts again from the shortest pause.
    m_backoff.reset();
    // A server that vanishes without closing the connection is noticed in the end.
    m_socket.setSocketOption(QAbstractSocket::KeepAliveOption, 1);
    setConnected(true);
    setStarted(true);
}

void NetworkSource::onReadyRead()
{
    for (const QByteArray& line : m_lines.feed(m_socket.readAll()))
        handleLine(line);
}

void NetworkSource::handleLine(const QByteArray& line)
{
    // Blank lines neither update lastLine nor reach the parser.
    if (line.trimmed().isEmpty())
        return;
    setLastLine(line);
    if (auto call = parseNetworkLine(line))
        deliver(*call);
}

void NetworkSource::onDisconnected()
{
    // A call line cut off by the disconnection still reports its call; the parser takes only
    // the fields whose end arrived, so a number cut short is not taken.
    const QByteArray rest = m_lines.takePartial();
    if (!rest.isEmpty())
        handleLine(rest);
    setConnected(false);
    // A disconnect after stop() reports no error and schedules no retry.
    if (!m_running)
        return;
    reportError(QStringLiteral("Arayan numara sunucusu bağlantısı kesildi (%1:%2).").arg(m_config.host).arg(m_config.port));
    scheduleReconnect();
}

void NetworkSource::onError()
{
    if (m_socket.state() != QAbstractSocket::UnconnectedState)
        return; // the disconnected signal follows
    m_connectTimeout.stop();
    // The failure text with errorString is only reported while not marked connected.
    if (!isConnected())
        reportError(QStringLiteral("Arayan numara sunucusuna bağlanılamadı (%1:%2): %3")
                        .arg(m_config.host)
                        .arg(m_config.port)
                        .arg(m_socket.errorString()));
    scheduleReconnect();
}

void NetworkSource::scheduleReconnect()
{
    // A second call while m_retry is active is ignored, so several signals for one failure arm a
    // single retry.
    if (m_running && !m_retry.isActive())
        m_retry.start(m_backoff.next());
}

} // namespace calls
