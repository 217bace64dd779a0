#pragma once
// A network caller-ID server speaking the text line protocol ("CID: *DATE*...*NMBR*...*")
// over TCP. Connects by itself, reports "started" once connected, and after a lost or refused
// connection tries again after a pause that doubles up to a ceiling.
#include "calls/callerid/backoff.h"
#include "calls/callerid/calleridsource.h"
#include "calls/callerid/linebuffer.h"

#include <QTcpSocket>
#include <QTimer>

namespace calls {

struct NetworkConfig {
    QString host = QStringLiteral("127.0.0.1");
    quint16 port = 3333;
    int connectTimeoutMs = 10000;
    int firstRetryMs = 1000;
    int maxRetryMs = 30000;
};

class NetworkSource : public CallerIdSource {
    Q_OBJECT
public:
    explicit NetworkSource(NetworkConfig config, QObject* parent = nullptr);

    void start() override;
    void stop() override;
    QString kind() const override { return QStringLiteral("network"); }
    QString device() const override { return m_config.host + QLatin1Char(':') + QString::number(m_config.port); }
    const NetworkConfig& config() const { return m_config; }

private:
    void connectNow();
    void onConnected();
    void onReadyRead();
    void onDisconnected();
    void onError();
    void scheduleReconnect();
    void handleLine(const QByteArray& line);

    NetworkConfig m_config;
    QTcpSocket m_socket;
    LineBuffer m_lines{4096};
    Backoff m_backoff;
    QTimer m_retry;
    QTimer m_connectTimeout;
    bool m_running = false;
};

} // namespace calls
