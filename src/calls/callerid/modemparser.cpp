/*
 * Turns modem caller-ID lines into labelled fields and a block of such lines into one call.
 * parseModemBlock runs each line through parseModemField and keeps the last DATE, TIME and NAME.
 * It watches NMBR and DDN_NMBR for a repeat with a different value. It then fills a CallerIdCall
 * with the number status from readNumberField, plus printable date, time and name texts.
 */
#include "calls/callerid/modemparser.h"
#include <QStringList>

namespace calls {

namespace {

// A matched label is returned in this spelling, so "nmbr=1" yields the label NMBR. MESG is
// recognised here, but parseModemBlock does not use it.
const char* const kLabels[] = {"DATE", "TIME", "NMBR", "DDN_NMBR", "NAME", "MESG"};

} // namespace

std::optional<ModemField> parseModemField(QByteArrayView line)
{
    const qsizetype eq = line.indexOf('=');
    // A line without '=' gives -1 and one starting with '=' gives 0; both are rejected, so a field
    // always has a non-empty label.
    if (eq <= 0)
        return std::nullopt;
    const QByteArrayView label = line.first(eq).trimmed();
    for (const char* known : kLabels) {
        if (label.compare(QByteArrayView(known), Qt::CaseInsensitive) == 0)
            return ModemField{QByteArray(known), line.sliced(eq + 1).trimmed().toByteArray()};
    }
    return std::nullopt;
}

std::optional<CallerIdCall> parseModemBlock(const QList<QByteArray>& lines)
{
    std::optional<QByteArray> date, time, nmbr, ddn, name;
    bool conflict = false;
    // A repeat with the same value is harmless. Only a different value sets conflict, and then
    // neither number field is read below.
    auto keep = [&conflict](std::optional<QByteArray>& slot, const QByteArray& value) {
        if (slot && *slot != value)
            conflict = true;
        slot = value;
    };
    for (const QByteArray& line : lines) {
        const auto f = parseModemField(line);
        if (!f)
            continue;
        if (f->label == "DATE")
            date = f->value;
        else if (f->label == "TIME")
            time = f->value;
        else if (f->label == "NMBR")
            keep(nmbr, f->value);
        else if (f->label == "DDN_NMBR")
            keep(ddn, f->value);
        else if (f->label == "NAME")
            name = f->value;
    }
    // A NAME alone, or only MESG, makes no call.
    if (!nmbr && !ddn && !date && !time)
        return std::nullopt;

    CallerIdCall call;
    if (!conflict) {
        if (nmbr)
            call.status = readNumberField(*nmbr, &call.number);
        // The directory number stands in when the modem gave no usable NMBR.
        if (ddn && call.status != NumberStatus::Present) {
            QString n;
            const NumberStatus s = readNumberField(*ddn, &n);
            // An NMBR that does not read as Present keeps its own status unless DDN_NMBR reads as
            // Present. Without any NMBR, DDN_NMBR's status is taken whatever it is.
            if (s == NumberStatus::Present || !nmbr) {
                call.status = s;
                call.number = n;
            }
        }
    }
    // Bytes are read as Latin-1, any non-printable character becomes '?', and each text is cut to
    // 40 characters.
    auto printable = [](const std::optional<QByteArray>& v) {
        if (!v)
            return QString();
        QString s = QString::fromLatin1(*v);
        for (QChar& c : s)
            if (!c.isPrint())
                c = QLatin1Char('?');
        return s.left(40);
    };
    QStringList when;
    if (date)
        when << printable(date);
    if (time)
        when << printable(time);
    // Date and time are joined with a space, so DATE=0321 and TIME=1405 give "0321 1405". Either
    // one alone stands by itself.
    call.unitDateTime = when.join(QLatin1Char(' '));
    call.name = printable(name);
    return call;
}

} // namespace calls
