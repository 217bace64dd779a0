#pragma once
// The local spool of calls: a text file, one call a line, in the user's data folder. Every call
// is written here when it arrives and taken off once its row is in the call log, so a call the
// database cannot take yet waits here.
//
// A new line is flushed and synced before append() returns: from then on the call survives a
// crash. Taking a call off is not synced, since a removal undone by a crash only brings back a
// call that spooled_calls already knows as logged (the call writer skips it): the call's line
// stays and a short "logged" line follows it, and the file goes once no call in it waits (it is
// rewritten in one step when such lines pile up). Lines already on disk are never rewritten in
// place, so a crash can cut only the newest line. A lock (a file lock beside the spool, and a
// mutex for the threads of one program) keeps two programs of the same user from changing it at
// once.
#include "calls/spooledcall.h"

#include <QList>

namespace calls {

class CallSpool {
public:
    explicit CallSpool(QString path);
    const QString& path() const { return m_path; }

    // Adds a call at the end, synced. False with *error when the file cannot be written.
    bool append(const SpooledCall& call, QString* error = nullptr);
    // The waiting calls, oldest first. Lines that cannot be read (the last line of a program
    // that stopped while writing it) are counted in *unreadable and left in the file.
    QList<SpooledCall> entries(int* unreadable = nullptr) const;
    // Takes the call with this id off (see above); true when it does not wait (any more). False
    // with *error when the file cannot be changed.
    bool remove(const QString& id, QString* error = nullptr);
    int count() const { return int(entries().size()); }

private:
    QString m_path;
};

} // namespace calls
