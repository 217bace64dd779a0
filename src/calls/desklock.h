#pragma once
// The lock that lets one program per desk listen to the calls. It is held for the program's life
// and given up by the system when the program ends, however it ends, so it is never left stale.
// On Unix it is a file lock: taking it writes the holder's process id into the file (shown to a
// second program; not synced, nothing depends on it surviving a crash) and syncs nothing, so it
// costs the start-up no disk wait.
#include <QString>
#include <memory>

class QLockFile;

namespace calls {

class DeskLock {
public:
    explicit DeskLock(QString path);
    ~DeskLock();
    DeskLock(const DeskLock&) = delete;
    DeskLock& operator=(const DeskLock&) = delete;

    // Takes the lock without waiting; true when this object holds it (also when it did already).
    bool tryLock();
    // The process id of the program holding the lock, 0 when unknown.
    qint64 holder() const;

private:
    QString m_path;
#ifdef Q_OS_UNIX
    int m_fd = -1; // open while held
#else
    std::unique_ptr<QLockFile> m_lock;
#endif
};

} // namespace calls
