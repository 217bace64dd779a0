/*
 * Drives a caller-ID modem over a serial port. open() sets up the port and calls sendInit(), which
 * repeats the init command on m_initAgain until ModemStream reports OK and the source is marked
 * started. Bytes from onReadyRead pass through m_stream into handle(), which turns OK, ERROR and
 * call events into state, errors and delivered calls; m_quiet closes a block after silence. A port
 * error goes through lose(), which flushes the stream and schedules open() on m_retry after the
 * backoff pause. m_running gates every reopen, so stop() ends the cycle.
 */
#include "calls/callerid/modemsource.h"

namespace calls {

ModemSource::ModemSource(ModemConfig config, QObject* parent)
    : CallerIdSource(parent), m_config(std::move(config)), m_backoff(m_config.firstRetryMs, m_config.maxRetryMs)
{
    // All three timers are one-shot; each is restarted explicitly wherever another wait is needed.
    m_retry.setSingleShot(true);
    m_quiet.setSingleShot(true);
    m_initAgain.setSingleShot(true);
    connect(&m_retry, &QTimer::timeout, this, &ModemSource::open);
    connect(&m_quiet, &QTimer::timeout, this, [this] { handle(m_stream.finishQuiet()); });
    connect(&m_initAgain, &QTimer::timeout, this, &ModemSource::sendInit);
    connect(&m_port, &QSerialPort::readyRead, this, &ModemSource::onReadyRead);
    connect(&m_port, &QSerialPort::errorOccurred, this, &ModemSource::onPortError);
}

ModemSource::~ModemSource()
{
    m_running = false;
    m_port.close();
}

void ModemSource::start()
{
    m_running = true;
    m_backoff.reset();
    open();
}

void ModemSource::stop()
{
    m_running = false;
    m_retry.stop();
    m_initAgain.stop();
    m_quiet.stop();
    if (m_port.isOpen()) {
        m_port.close();
        // Complete lines of an unfinished block are still handed on as a call before the source
        // reports itself disconnected.
        handle(m_stream.finish());
    }
    setConnected(false);
}

void ModemSource::open()
{
    // Ignores a retry that fires after stop(), or an open while the port is already open.
    if (!m_running || m_port.isOpen())
        return;
    // An empty device reports an error and schedules no retry.
    if (m_config.device.isEmpty()) {
        reportError(QStringLiteral("Modem aygıtı seçilmemiş."));
        return;
    }
    m_port.setPortName(m_config.device);
    if (!m_port.open(QIODevice::ReadWrite)) {
        // The message is taken before clearError, which resets the port's error state.
        const QString why = m_port.errorString();
        m_port.clearError();
        reportError(QStringLiteral("Modem açılamadı (%1): %2").arg(m_config.device, why));
        // The pause grows with each failed open; it is reset once a port opens.
        m_retry.start(m_backoff.next());
        return;
    }
    // Line settings are applied after a successful open: the configured baud rate, 8 data bits, no
    // parity, one stop bit, no flow control.
    m_port.setBaudRate(m_config.baudRate);
    m_port.setDataBits(QSerialPort::Data8);
    m_port.setParity(QSerialPort::NoParity);
    m_port.setStopBits(QSerialPort::OneStop);
    m_port.setFlowControl(QSerialPort::NoFlowControl);
    m_backoff.reset();
    setConnected(true);
    sendInit();
}

void ModemSource::sendInit()
{
    // Once started, the m_initAgain chain stops resending.
    if (!m_port.isOpen() || isStarted())
        return;
    // The command is sent as Latin-1 followed by a carriage return.
    m_port.write(m_config.initCommand.toLatin1() + '\r');
    m_initAgain.start(m_config.initRetryMs);
}

void ModemSource::onReadyRead()
{
    const QByteArray bytes = m_port.readAll();
    if (bytes.isEmpty())
        return;
    handle(m_stream.feed(bytes));
    setLastLine(m_stream.lastLine());
    // Each arrival restarts the quiet timer while a block is pending, so quietMs counts from the
    // last bytes received.
    if (m_stream.hasPendingBlock())
        m_quiet.start(m_config.quietMs);
    else
        m_quiet.stop();
}

void ModemSource::handle(const QList<ModemStream::Event>& events)
{
    for (const ModemStream::Event& e : events) {
        switch (e.kind) {
        case ModemStream::Event::Ok:
            // Only the first OK after opening marks the source started; later OKs change nothing.
            if (m_port.isOpen() && !isStarted()) {
                m_initAgain.stop();
                setStarted(true);
            }
            break;
        case ModemStream::Event::Error:
            // ERROR before start leaves m_initAgain running, so the command is sent again after
            // initRetryMs. ERROR after start is ignored.
            if (!isStarted())
                reportError(QStringLiteral("Modem arayan numara gösterme komutunu kabul etmedi: %1")
                                .arg(m_config.initCommand));
            break;
        case ModemStream::Event::Call:
            deliver(e.call);
            break;
        }
    }
}

void ModemSource::onPortError(QSerialPort::SerialPortError error)
{
    // A timeout does not mean the port was lost, and NoError comes when the error is cleared.
    if (error == QSerialPort::NoError || error == QSerialPort::TimeoutError)
        return;
    if (!m_port.isOpen())
        return; // an open that failed; open() reports it
    lose(QStringLiteral("Modem bağlantısı kesildi (%1): %2").arg(m_config.device, m_port.errorString()));
}

void ModemSource::lose(const QString& message)
{
    m_quiet.stop();
    m_initAgain.stop();
    // The port is closed before the stream is flushed, so no bytes arrive while the partial block
    // is handed on.
    m_port.close();
    m_port.clearError();
    // Complete lines of a block in progress still make a call; the line cut short does not.
    handle(m_stream.finish());
    setConnected(false);
    reportError(message);
    // After stop() m_running is false, so no reopen is scheduled.
    if (m_running)
        m_retry.start(m_backoff.next());
}

} // namespace calls
