/*
 * Splits modem output into lines and sorts each one. OK and ERROR become events; RING and blank
 * lines can end the current block. Field lines gather in m_block, with their labels in m_labels.
 * endBlock parses the gathered lines into at most one call and empties the block. m_leftover
 * carries the labels that a number-first block lacked across the blank line, so its late date,
 * time or name is swallowed.
 */
#include "calls/callerid/modemstream.h"

#include "calls/callerid/modemparser.h"

namespace calls {

void ModemStream::endBlock(QList<Event>& events)
{
    if (auto call = parseModemBlock(m_block))
        events.append(Event{Event::Call, *call});
    m_block.clear();
    m_labels.clear();
}

QList<ModemStream::Event> ModemStream::feed(QByteArrayView bytes)
{
    QList<Event> events;
    for (const QByteArray& raw : m_lines.feed(bytes)) {
        const QByteArray line = raw.trimmed();
        if (!line.isEmpty())
            m_lastLine = line;
        if (line.isEmpty()) {
            // A blank line ends a block only once it has a number. DATE and TIME followed by a
            // blank line keep waiting for NMBR.
            if (m_labels.contains("NMBR") || m_labels.contains("DDN_NMBR")) {
                QSet<QByteArray> missing{"DATE", "TIME", "NAME", "MESG"};
                missing.subtract(m_labels);
                endBlock(events);
                // Set after endBlock, which leaves m_leftover untouched.
                m_leftover = missing;
            }
        } else if (line == "RING") {
            m_leftover.clear();
            if (hasPendingBlock())
                endBlock(events);
        } else if (line == "OK") {
            events.append(Event{Event::Ok, {}});
        } else if (line == "ERROR") {
            events.append(Event{Event::Error, {}});
        } else if (const auto f = parseModemField(line)) {
            // Applies only between blocks, and each leftover label is consumed once. After NMBR
            // and a blank line, a following DATE and TIME are dropped, but a second DATE starts a
            // new block.
            if (!hasPendingBlock() && m_leftover.remove(f->label))
                continue; // the number-first block's own date, time or name
            m_leftover.clear();
            // The old block is ended before this line is added, so the line opens the next block.
            if (m_labels.contains(f->label))
                endBlock(events); // the same field again: a new call's block has begun
            m_labels.insert(f->label);
            m_block.append(line);
        }
    }
    return events;
}

QList<ModemStream::Event> ModemStream::finishQuiet()
{
    QList<Event> events;
    m_leftover.clear();
    if (hasPendingBlock())
        endBlock(events);
    return events;
}

QList<ModemStream::Event> ModemStream::finish()
{
    // Dropping the buffered partial line means a line cut short never reaches the parser.
    m_lines.clear();
    return finishQuiet();
}

} // namespace calls
