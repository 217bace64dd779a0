/*
 * Turns a call into one compact JSON line of the spool and back, and makes a new call with a
 * random UUID as its id.
 */
#include "calls/spooledcall.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

namespace calls {

QByteArray SpooledCall::toLine() const
{
    QJsonObject o;
    o.insert(QStringLiteral("id"), id);
    o.insert(QStringLiteral("at"), receivedAt.toString(Qt::ISODateWithMs));
    o.insert(QStringLiteral("number"), number);
    o.insert(QStringLiteral("status"), numberStatusName(status));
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
    // Missing keys read as empty strings, so a line without a number gives an empty number.
    c.receivedAt = QDateTime::fromString(o.value(QStringLiteral("at")).toString(), Qt::ISODateWithMs);
    c.number = o.value(QStringLiteral("number")).toString();
    c.status = numberStatusFromName(o.value(QStringLiteral("status")).toString());
    // A line that is not a JSON object, or that lacks an id or a readable time, is refused. A cut
    // last line ends here.
    if (c.id.isEmpty() || !c.receivedAt.isValid())
        return std::nullopt;
    return c;
}

SpooledCall SpooledCall::arrived(const CallerIdCall& call)
{
    SpooledCall c;
    c.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // A call without a valid time takes the current local time.
    c.receivedAt = call.receivedAt.isValid() ? call.receivedAt : QDateTime::currentDateTime();
    c.number = call.number;
    c.status = call.status;
    return c;
}

} // namespace calls
