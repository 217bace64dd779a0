#include "calls/callspool.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMutex>
#include <QSaveFile>
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace calls {

namespace {

// The threads of one program (the call input, the call logger) take turns through the mutex;
// programs through the lock file.
QMutex g_threads;

// Holds the spool's lock for the life of the object.
class SpoolLock {
public:
    explicit SpoolLock(const QString& path) : m_threads(&g_threads), m_lock(path + QStringLiteral(".lock"))
    {
        m_lock.setStaleLockTime(10000);
        m_locked = m_lock.tryLock(5000);
    }
    bool locked() const { return m_locked; }

private:
    QMutexLocker<QMutex> m_threads;
    QLockFile m_lock;
    bool m_locked = false;
};

QList<QByteArray> readLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QList<QByteArray> lines = f.readAll().split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

CallSpool::CallSpool(QString path) : m_path(std::move(path)) {}

bool CallSpool::append(const SpooledCall& call, QString* error)
{
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    SpoolLock lock(m_path);
    if (!lock.locked()) {
        if (error)
            *error = QStringLiteral("Çağrı bekleme dosyası kilitli: %1").arg(m_path);
        return false;
    }
    QFile f(m_path);
    if (!f.open(QIODevice::ReadWrite | QIODevice::Append)) {
        if (error)
            *error = QStringLiteral("Çağrı bekleme dosyası açılamadı (%1): %2").arg(m_path, f.errorString());
        return false;
    }
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QByteArray bytes;
    // A line left unfinished by a program that stopped while writing stays a line of its own.
    if (f.size() > 0) {
        f.seek(f.size() - 1);
        if (f.read(1) != "\n")
            bytes += '\n';
    }
    bytes += call.toLine() + '\n';
    const bool ok = f.write(bytes) == bytes.size() && f.flush()
#ifdef Q_OS_UNIX
        && ::fsync(f.handle()) == 0
#endif
        ;
    if (!ok && error)
        *error = QStringLiteral("Çağrı bekleme dosyasına yazılamadı (%1): %2").arg(m_path, f.errorString());
    return ok;
}

QList<SpooledCall> CallSpool::entries(int* unreadable) const
{
    QList<SpooledCall> calls;
    int bad = 0;
    if (QFile::exists(m_path)) {
        SpoolLock lock(m_path);
        for (const QByteArray& line : readLines(m_path)) {
            if (line.trimmed().isEmpty())
                continue;
            if (auto c = SpooledCall::fromLine(line))
                calls.append(*c);
            else
                ++bad;
        }
    }
    if (unreadable)
        *unreadable = bad;
    return calls;
}

bool CallSpool::remove(const QString& id, QString* error)
{
    SpoolLock lock(m_path);
    if (!lock.locked()) {
        if (error)
            *error = QStringLiteral("Çağrı bekleme dosyası kilitli: %1").arg(m_path);
        return false;
    }
    const QList<QByteArray> lines = readLines(m_path);
    QByteArray rest;
    bool removed = false;
    for (const QByteArray& line : lines) {
        if (!removed) {
            const auto c = SpooledCall::fromLine(line);
            if (c && c->id == id) {
                removed = true;
                continue;
            }
        }
        if (!line.trimmed().isEmpty())
            rest += line + '\n';
    }
    if (!removed)
        return true;
    if (rest.isEmpty()) {
        if (QFile::remove(m_path))
            return true;
    } else {
        QSaveFile f(m_path);
        if (f.open(QIODevice::WriteOnly) && f.write(rest) == rest.size() && f.commit()) {
            QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            return true;
        }
        if (error)
            *error = QStringLiteral("Çağrı bekleme dosyası yazılamadı (%1): %2").arg(m_path, f.errorString());
        return false;
    }
    if (error)
        *error = QStringLiteral("Çağrı bekleme dosyası silinemedi: %1").arg(m_path);
    return false;
}

} // namespace calls
