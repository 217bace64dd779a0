#include "calls/desklock.h"

#include <QCoreApplication>
#include <QFile>
#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#else
#include <QLockFile>
#endif

namespace calls {

DeskLock::DeskLock(QString path) : m_path(std::move(path)) {}

DeskLock::~DeskLock()
{
#ifdef Q_OS_UNIX
    if (m_fd >= 0)
        ::close(m_fd); // and the lock with it
#endif
}

#ifdef Q_OS_UNIX

bool DeskLock::tryLock()
{
    if (m_fd >= 0)
        return true;
    const int fd = ::open(QFile::encodeName(m_path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    // The id is only for a second program's message: the lock holds without it.
    const QByteArray pid = QByteArray::number(QCoreApplication::applicationPid()) + '\n';
    const bool written = ::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.constData(), size_t(pid.size()), 0) == pid.size();
    Q_UNUSED(written);
    m_fd = fd;
    return true;
}

qint64 DeskLock::holder() const
{
    if (m_fd >= 0)
        return QCoreApplication::applicationPid();
    QFile f(m_path);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    return f.readLine(32).trimmed().toLongLong();
}

#else

bool DeskLock::tryLock()
{
    if (!m_lock) {
        m_lock = std::make_unique<QLockFile>(m_path);
        m_lock->setStaleLockTime(0); // held for the program's life; stale only when its program is gone
    }
    return m_lock->isLocked() || m_lock->tryLock(0);
}

qint64 DeskLock::holder() const
{
    if (m_lock && m_lock->isLocked())
        return QCoreApplication::applicationPid();
    qint64 pid = 0;
    QString host, app;
    QLockFile probe(m_path);
    probe.getLockInfo(&pid, &host, &app);
    return pid;
}

#endif

} // namespace calls
