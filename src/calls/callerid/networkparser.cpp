#include "calls/callerid/networkparser.h"
#include <QStringList>

#include <QList>

namespace calls {

std::optional<CallerIdCall> parseNetworkLine(QByteArrayView line)
{
    line = line.trimmed();
    if (!line.startsWith("CID:"))
        return std::nullopt;
    const QByteArrayView body = line.sliced(4);
    // Values between stars; the text before the first star is not a field, and the text
    // after the last star is a value whose end never arrived.
    QList<QByteArrayView> parts;
    qsizetype start = body.indexOf('*');
    while (start >= 0) {
        const qsizetype next = body.indexOf('*', start + 1);
        if (next < 0)
            break;
        parts.append(body.sliced(start + 1, next - start - 1));
        start = next;
    }
    std::optional<QByteArrayView> date, time, nmbr, name;
    bool conflict = false;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QByteArrayView label = parts[i].trimmed();
        const QByteArrayView value = parts[i + 1];
        if (label == "DATE")
            date = value;
        else if (label == "TIME")
            time = value;
        else if (label == "NMBR") {
            if (nmbr && *nmbr != value)
                conflict = true;
            nmbr = value;
        } else if (label == "NAME")
            name = value;
    }
    CallerIdCall call;
    if (nmbr && !conflict)
        call.status = readNumberField(*nmbr, &call.number);
    // The server writes "-" or "NO NUMBER" where there is none.
    auto printable = [](const std::optional<QByteArrayView>& v) {
        if (!v)
            return QString();
        QString s = QString::fromUtf8(v->first(std::min<qsizetype>(v->size(), 80)));
        for (QChar& c : s)
            if (!c.isPrint())
                c = QLatin1Char('?');
        return s.trimmed();
    };
    QStringList when;
    if (date)
        when << printable(date);
    if (time)
        when << printable(time);
    call.unitDateTime = when.join(QLatin1Char(' '));
    call.name = printable(name);
    return call;
}

} // namespace calls
