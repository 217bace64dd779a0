/*
 * Splits incoming bytes into lines while keeping only the unfinished line between calls.
 */
#include "calls/callerid/linebuffer.h"

namespace calls {

QList<QByteArray> LineBuffer::feed(QByteArrayView bytes)
{
    QList<QByteArray> lines;
    for (const char ch : bytes) {
        // A CR followed by LF ends one line, while "\r\r" or "\n\n" end two, the second one empty.
        if (ch == '\n' && m_afterCR) {
            m_afterCR = false; // the LF of a CR LF pair
            continue;
        }
        m_afterCR = ch == '\r';
        if (ch == '\r' || ch == '\n') {
            if (!m_overlong)
                lines.append(m_line);
            m_line.clear();
            m_overlong = false;
            continue;
        }
        if (m_overlong)
            continue;
        // With a limit of 4, "abcd\n" gives "abcd", but "abcde\n" gives nothing, because the fifth
        // byte marks the line as overlong.
        if (m_line.size() >= m_max) {
            m_overlong = true;
            m_line.clear();
            continue;
        }
        m_line.append(ch);
    }
    return lines;
}

QByteArray LineBuffer::takePartial()
{
    QByteArray rest = m_overlong ? QByteArray() : m_line;
    clear();
    return rest;
}

void LineBuffer::clear()
{
    m_line.clear();
    m_overlong = false;
    m_afterCR = false;
}

} // namespace calls
