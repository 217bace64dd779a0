#pragma once
// Cuts a byte stream into lines. CR, LF and CR LF each end a line; a line longer than the
// limit is dropped whole (bytes up to its end are skipped), so that a unit sending noise can
// never make the buffer grow without bound.
#include <QByteArray>
#include <QByteArrayView>
#include <QList>

namespace calls {

class LineBuffer {
public:
    explicit LineBuffer(int maxLineLength = 512) : m_max(maxLineLength) {}

    // Appends bytes and returns the lines they complete, without their terminators.
    QList<QByteArray> feed(QByteArrayView bytes);
    // The bytes after the last terminator (a line cut short), which are then forgotten. Empty
    // when the unfinished line had already passed the limit.
    QByteArray takePartial();
    void clear();

private:
    QByteArray m_line;
    int m_max;
    bool m_overlong = false;
    bool m_afterCR = false;
};

} // namespace calls
