#include "calls/callspool.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QSaveFile>
#include <QSet>
#include <QThread>
#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#else
#include <QLockFile>
#endif

namespace calls {

namespace {

// The threads of one program (the call input, the call logger) take turns through the mutex;
// programs through the lock file.
QMutex g_threads;

// Holds the spool's lock for the life of the object. On Unix a file lock on a lock file that
// stays: taking it writes nothing to the disk (a lock file made and removed each time costs a
// synced write and a removal on every call).
class SpoolLock {
public:
    explicit SpoolLock(const QString& path) : m_threads(&g_threads)
    {
        const QString name = path + QStringLiteral(".lock");
#ifdef Q_OS_UNIX
        m_fd = ::open(QFile::encodeName(name).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        const QDeadlineTimer deadline(5000);
        while (m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
            if ((errno != EWOULDBLOCK && errno != EINTR) || deadline.hasExpired()) {
                ::close(m_fd);
                m_fd = -1;
                break;
            }
            QThread::msleep(5);
        }
        m_locked = m_fd >= 0;
#else
        m_lock = std::make_unique<QLockFile>(name);
        m_lock->setStaleLockTime(10000);
        m_locked = m_lock->tryLock(5000);
#endif
    }
    ~SpoolLock()
    {
#ifdef Q_OS_UNIX
        if (m_fd >= 0)
            ::close(m_fd); // and the lock with it
#endif
    }
    SpoolLock(const SpoolLock&) = delete;
    SpoolLock& operator=(const SpoolLock&) = delete;
    bool locked() const { return m_locked; }

private:
    QMutexLocker<QMutex> m_threads;
#ifdef Q_OS_UNIX
    int m_fd = -1;
#else
    std::unique_ptr<QLockFile> m_lock;
#endif
    bool m_locked = false;
};

// A line saying that the call with this id is logged: {"logged":"<id>"}.
const QString kLogged = QStringLiteral("logged");

QByteArray loggedLine(const QString& id)
{
    return QJsonDocument(QJsonObject{{kLogged, id}}).toJson(QJsonDocument::Compact);
}

// The spool file as its lines: calls, "logged" lines and lines that cannot be read.
struct Contents {
    struct Line {
        QByteArray text;
        std::optional<SpooledCall> call; // empty for the other two kinds
        bool logged = false;             // a "logged" line
    };
    QList<Line> lines;
    QSet<QString> loggedIds;

    bool waits(const Line& l) const { return l.call && !loggedIds.contains(l.call->id); }
    bool unreadable(const Line& l) const { return !l.call && !l.logged; }
};

Contents readContents(const QString& path)
{
    Contents c;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return c;
    const QByteArray prefix = QByteArrayLiteral("{\"") + kLogged.toLatin1() + QByteArrayLiteral("\":");
    for (const QByteArray& text : f.readAll().split('\n')) {
        if (text.trimmed().isEmpty())
            continue;
        Contents::Line line{text, std::nullopt, false};
        if (text.startsWith(prefix)) {
            const QString id = QJsonDocument::fromJson(text).object().value(kLogged).toString();
            if (!id.isEmpty()) {
                line.logged = true;
                c.loggedIds.insert(id);
            }
        } else {
            line.call = SpooledCall::fromLine(text);
        }
        c.lines.append(line);
    }
    return c;
}

// Appends the bytes to the end of the open file; a line left unfinished by a program that stopped
// while writing stays a line of its own.
bool appendLine(QFile& f, const QByteArray& line)
{
    QByteArray bytes;
    if (f.size() > 0) {
        f.seek(f.size() - 1);
        if (f.read(1) != "\n")
            bytes += '\n';
    }
    bytes += line + '\n';
    return f.write(bytes) == bytes.size() && f.flush();
}

// More lines than this and a removal rewrites the file with only what still waits.
constexpr int kRewriteAt = 100;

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
    const bool ok = appendLine(f, call.toLine())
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
        const Contents c = readContents(m_path);
        for (const Contents::Line& line : c.lines) {
            if (c.waits(line))
                calls.append(*line.call);
            else if (c.unreadable(line))
                ++bad;
        }
    }
    if (unreadable)
        *unreadable = bad;
    return calls;
}

bool CallSpool::remove(const QString& id, QString* error)
{
    if (!QFile::exists(m_path))
        return true;
    SpoolLock lock(m_path);
    if (!lock.locked()) {
        if (error)
            *error = QStringLiteral("Çağrı bekleme dosyası kilitli: %1").arg(m_path);
        return false;
    }
    Contents c = readContents(m_path);
    bool found = false;
    bool keep = false; // something else stays: a waiting call or a line that cannot be read
    for (const Contents::Line& line : std::as_const(c.lines)) {
        if (c.waits(line) && line.call->id == id)
            found = true;
        else if (c.waits(line) || c.unreadable(line))
            keep = true;
    }
    if (!found)
        return true;
    if (!keep) {
        if (QFile::remove(m_path))
            return true;
        if (error)
            *error = QStringLiteral("Çağrı bekleme dosyası silinemedi: %1").arg(m_path);
        return false;
    }
    if (c.lines.size() + 1 < kRewriteAt) {
        QFile f(m_path);
        if (f.open(QIODevice::ReadWrite | QIODevice::Append) && appendLine(f, loggedLine(id)))
            return true;
        if (error)
            *error = QStringLiteral("Çağrı bekleme dosyasına yazılamadı (%1): %2").arg(m_path, f.errorString());
        return false;
    }
    // Only what stays, in one step (synced before it replaces the file).
    c.loggedIds.insert(id);
    QByteArray rest;
    for (const Contents::Line& line : std::as_const(c.lines))
        if (c.waits(line) || c.unreadable(line))
            rest += line.text + '\n';
    QSaveFile f(m_path);
    if (f.open(QIODevice::WriteOnly) && f.write(rest) == rest.size() && f.commit()) {
        QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        return true;
    }
    if (error)
        *error = QStringLiteral("Çağrı bekleme dosyası yazılamadı (%1): %2").arg(m_path, f.errorString());
    return false;
}

} // namespace calls
