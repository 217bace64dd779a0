#pragma once
// The local spool of calls: a text file, one call a line, in the user's data folder. Every call
// is written here when it arrives and removed once its row is in the call log, so a call the
// database cannot take yet waits here. Every change is on disk before the function returns (a new line is
// flushed and synced; a removal rewrites the file and replaces it in one step), and a lock
// file keeps two programs of the same user from rewriting it at once (a mutex, two threads of
// one program).
#include "calls/spooledcall.h"

#include <QList>

namespace calls {

class CallSpool {
public:
    explicit CallSpool(QString path);
    const QString& path() const { return m_path; }

    // Adds a call at the end. False with *error when the file cannot be written.
    bool append(const SpooledCall& call, QString* error = nullptr);
    // The waiting calls, oldest first. Lines that cannot be read (the last line of a program
    // that stopped while writing it) are counted in *unreadable and left in the file.
    QList<SpooledCall> entries(int* unreadable = nullptr) const;
    // Removes the call with this id. False with *error when the file cannot be rewritten.
    bool remove(const QString& id, QString* error = nullptr);
    int count() const { return int(entries().size()); }

private:
    QString m_path;
};

} // namespace calls
