#include "calls/spooledcall.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace calls {

QByteArray SpooledCall::toLine() const
{
    QJsonObject o;
    o.insert(QStringLiteral("id"), id);
    o.insert(QStringLiteral("at"), receivedAt.toString(Qt::ISODateWithMs));
    o.insert(QStringLiteral("number"), number);
    o.insert(QStringLiteral("status"), numberStatusName(status));
    if (unsure)
        o.insert(QStringLiteral("unsure"), true);
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

std::optional<SpooledCall> SpooledCall::fromLine(const QByteArray& line)
{
    const QJsonDocument doc = QJsonDocument::fromJson(line);
    if (!doc.isObject())
        return std::nullopt;
    const QJsonObject o = doc.object();
    SpooledCall c;
    c.id = o.value(QStringLiteral("id")).toString();
    c.receivedAt = QDateTime::fromString(o.value(QStringLiteral("at")).toString(), Qt::ISODateWithMs);
    c.number = o.value(QStringLiteral("number")).toString();
    c.status = numberStatusFromName(o.value(QStringLiteral("status")).toString());
    c.unsure = o.value(QStringLiteral("unsure")).toBool();
    if (c.id.isEmpty() || !c.receivedAt.isValid())
        return std::nullopt;
    return c;
}

} // namespace calls
