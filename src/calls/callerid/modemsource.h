#pragma once
// A serial or USB voice modem with caller ID. The port is opened by its path (a device such as
// /dev/ttyACM0, or a pseudo-terminal, which the port list does not show), the caller-ID
// command is sent, and "started" is reported when the modem answers OK. A port that fails or
// disappears (a USB modem pulled out) is opened again after a growing pause.
#include "calls/callerid/backoff.h"
#include "calls/callerid/calleridsource.h"
#include "calls/callerid/modemstream.h"

#include <QSerialPort>
#include <QTimer>

namespace calls {

struct ModemConfig {
    QString device;
    qint32 baudRate = 9600;
    // Sent after opening, followed by a carriage return.
    QString initCommand = QStringLiteral("AT+VCID=1");
    // A block still open after this much quiet is complete.
    int quietMs = 2000;
    // The command is sent again when the modem has not answered OK after this long.
    int initRetryMs = 5000;
    int firstRetryMs = 1000;
    int maxRetryMs = 30000;
};

class ModemSource : public CallerIdSource {
    Q_OBJECT
public:
    explicit ModemSource(ModemConfig config, QObject* parent = nullptr);
    ~ModemSource() override;

    void start() override;
    void stop() override;
    QString kind() const override { return QStringLiteral("modem"); }
    QString device() const override { return m_config.device; }
    const ModemConfig& config() const { return m_config; }

private:
    void open();
    void sendInit();
    void onReadyRead();
    void onPortError(QSerialPort::SerialPortError error);
    void lose(const QString& message);
    void handle(const QList<ModemStream::Event>& events);

    ModemConfig m_config;
    QSerialPort m_port;
    ModemStream m_stream;
    Backoff m_backoff;
    QTimer m_retry;
    QTimer m_quiet;
    QTimer m_initAgain;
    bool m_running = false;
};

} // namespace calls
