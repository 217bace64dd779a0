/*
 * Reads and writes the caller-ID settings under the "callerid/" prefix and turns them into a modem
 * or network configuration. It also builds the matching source and checks whether the chosen
 * device can be reached now. Values missing from storage fall back to those of a
 * default-constructed CallerIdSettings. Only the device, baud rate, init command, host and port
 * are carried into the configs; timeouts and retry pauses keep the config defaults.
 */
#include "calls/calleridsettings.h"

#include "db/settings.h"

#include <QSerialPort>
#include <QStandardPaths>
#include <QTcpSocket>

namespace calls {

namespace {
QString key(const char* name)
{
    // For example, key("source") gives "callerid/source".
    return QStringLiteral("callerid/") + QLatin1String(name);
}
} // namespace

CallerIdSettings CallerIdSettings::load()
{
    // d supplies the default for each value that is not stored.
    const CallerIdSettings d;
    const auto s = db::Settings::open();
    CallerIdSettings c;
    c.source = s->value(key("source"), d.source).toString();
    c.modemDevice = s->value(key("modemDevice"), d.modemDevice).toString();
    c.modemBaudRate = s->value(key("modemBaudRate"), d.modemBaudRate).toInt();
    c.modemInit = s->value(key("modemInit"), d.modemInit).toString();
    c.networkHost = s->value(key("networkHost"), d.networkHost).toString();
    c.networkPort = s->value(key("networkPort"), d.networkPort).toInt();
    c.spoolFile = s->value(key("spoolFile"), d.spoolFile).toString();
    return c;
}

void CallerIdSettings::save() const
{
    auto s = db::Settings::open();
    s->setValue(key("source"), source);
    s->setValue(key("modemDevice"), modemDevice);
    s->setValue(key("modemBaudRate"), modemBaudRate);
    s->setValue(key("modemInit"), modemInit);
    s->setValue(key("networkHost"), networkHost);
    s->setValue(key("networkPort"), networkPort);
    s->setValue(key("spoolFile"), spoolFile);
}

QString CallerIdSettings::defaultSpoolFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/teravel/calls.spool");
}

ModemConfig CallerIdSettings::modemConfig() const
{
    ModemConfig m;
    m.device = modemDevice;
    m.baudRate = modemBaudRate;
    m.initCommand = modemInit;
    return m;
}

NetworkConfig CallerIdSettings::networkConfig() const
{
    NetworkConfig n;
    n.host = networkHost;
    n.port = quint16(networkPort);
    return n;
}

CallerIdSource* createCallerIdSource(const CallerIdSettings& settings, QObject* parent)
{
    if (settings.source == QLatin1String("modem"))
        return new ModemSource(settings.modemConfig(), parent);
    if (settings.source == QLatin1String("network"))
        return new NetworkSource(settings.networkConfig(), parent);
    // Any other source text, "none" included, gives nullptr.
    return nullptr;
}

QString deviceProblem(const CallerIdSettings& settings, const DeviceStatus& running, int timeoutMs)
{
    if (settings.source == QLatin1String("modem")) {
        // A port the running logger already holds open would fail to open here. So a matching,
        // connected running status counts as usable without trying.
        if (running.sourceKind == QLatin1String("modem") && running.device == settings.modemDevice && running.connected)
            return {};
        QSerialPort port;
        port.setPortName(settings.modemDevice);
        if (!port.open(QIODevice::ReadWrite))
            return QStringLiteral("Modem açılamadı (%1): %2").arg(settings.modemDevice, port.errorString());
        // The trial open is closed at once, leaving the port free for the source.
        port.close();
        return {};
    }
    if (settings.source == QLatin1String("network")) {
        QTcpSocket socket;
        socket.connectToHost(settings.networkHost, quint16(settings.networkPort));
        // waitForConnected blocks the calling thread for up to timeoutMs.
        if (!socket.waitForConnected(timeoutMs))
            return QStringLiteral("Caller ID sunucusuna bağlanılamadı (%1:%2): %3")
                .arg(settings.networkHost)
                .arg(settings.networkPort)
                .arg(socket.errorString());
        // The connection only shows the server is reachable and is dropped.
        socket.abort();
    }
    // "none" and any unknown source have no device to check.
    return {};
}

} // namespace calls
