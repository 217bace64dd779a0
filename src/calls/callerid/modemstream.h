#pragma once
// The modem's side of the line, as a stream of bytes: cuts it into lines and the lines into
// caller-ID blocks. A block ends at RING, at a blank line once it has a number, at a field
// that repeats (the next call's block), when the line goes quiet (finishQuiet) or when the
// port goes away (finish). Some modems print the number first and the date and time after a
// blank line: date, time and name lines that the block ended at the blank line lacked, arriving
// before the next ring or number, are that call's own and make no second call. Pure: no port,
// no timer; the modem source drives it.
#include "calls/callerid/calleridcall.h"
#include "calls/callerid/linebuffer.h"

#include <QList>
#include <QSet>

namespace calls {

class ModemStream {
public:
    struct Event {
        enum Kind { Ok, Error, Call } kind;
        CallerIdCall call; // for Call
    };

    // Feeds bytes; returns what they complete. Every complete line is also kept as lastLine().
    QList<Event> feed(QByteArrayView bytes);
    // The line has been quiet: a block in progress is complete.
    QList<Event> finishQuiet();
    // The port is gone: a block of complete lines is handed on; a line cut short is dropped.
    QList<Event> finish();
    // A block has begun and not yet ended.
    bool hasPendingBlock() const { return !m_block.isEmpty(); }
    const QByteArray& lastLine() const { return m_lastLine; }

private:
    void endBlock(QList<Event>& events);

    LineBuffer m_lines;
    QList<QByteArray> m_block;
    QSet<QByteArray> m_labels;
    // Labels that may still follow the block last ended at a blank line (see above).
    QSet<QByteArray> m_leftover;
    QByteArray m_lastLine;
};

} // namespace calls
