#include "calls/calleridsettings.h"

#include "db/settings.h"

#include <QStandardPaths>

namespace calls {

namespace {
QString key(const char* name)
{
    return QStringLiteral("callerid/") + QLatin1String(name);
}
} // namespace

CallerIdSettings CallerIdSettings::load()
{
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
    return nullptr;
}

} // namespace calls
