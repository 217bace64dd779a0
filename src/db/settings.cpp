#include "db/settings.h"

#include <QFile>

namespace db {

std::unique_ptr<QSettings> Settings::open()
{
    return std::make_unique<QSettings>(QStringLiteral("Trovik"), QStringLiteral("Lumen"));
}

void Settings::protect(QSettings& s)
{
    s.sync();
    QFile::setPermissions(s.fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

bool Settings::hasConnection()
{
    auto s = open();
    return s->contains(QStringLiteral("hs")) || s->contains(QStringLiteral("pno")) || s->contains(QStringLiteral("us"))
        || s->contains(QStringLiteral("ps"));
}

ConnectionSettings Settings::connection()
{
    auto s = open();
    ConnectionSettings c;
    c.user = s->value(QStringLiteral("connection/defaultUser"), QStringLiteral("root")).toString();
    c.password = s->value(QStringLiteral("connection/defaultPassword"), QString()).toString();
    if (s->contains(QStringLiteral("hs")))
        c.host = s->value(QStringLiteral("hs")).toString();
    if (s->contains(QStringLiteral("pno")))
        c.port = s->value(QStringLiteral("pno")).toInt();
    if (s->contains(QStringLiteral("us")))
        c.user = s->value(QStringLiteral("us")).toString();
    if (s->contains(QStringLiteral("ps")))
        c.password = s->value(QStringLiteral("ps")).toString();
    c.socket = s->value(QStringLiteral("connection/socket")).toString();
    return c;
}

void Settings::storeConnection(const QString& host, int port, const QString& user, const QString& password)
{
    auto s = open();
    s->setValue(QStringLiteral("hs"), host);
    s->setValue(QStringLiteral("pno"), port);
    s->setValue(QStringLiteral("us"), user);
    s->setValue(QStringLiteral("ps"), password);
    protect(*s);
}

QVariant Settings::value(const QString& key, const QVariant& defaultValue)
{
    return open()->value(key, defaultValue);
}

void Settings::setValue(const QString& key, const QVariant& value)
{
    auto s = open();
    s->setValue(key, value);
    protect(*s);
}

} // namespace db
