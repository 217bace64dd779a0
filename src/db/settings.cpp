#include "db/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace db {

namespace {

// Creates the settings file empty with mode 0600 unless it exists; an existing file that others
// may read is restricted. QSettings replaces the file on each write through a temporary file
// that takes over the existing file's permissions, so the file is never readable by others.
void makePrivate(const QString& fileName)
{
    if (fileName.isEmpty())
        return;
    const QFileInfo info(fileName);
    QDir().mkpath(info.absolutePath());
    const QByteArray path = QFile::encodeName(fileName);
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
        return;
    }
    struct stat st {};
    if (::stat(path.constData(), &st) == 0 && (st.st_mode & 077) != 0)
        ::chmod(path.constData(), st.st_mode & 0700);
}

} // namespace

std::unique_ptr<QSettings> Settings::open()
{
    auto s = std::make_unique<QSettings>(QStringLiteral("Trovik"), QStringLiteral("Lumen"));
    makePrivate(s->fileName());
    return s;
}

bool Settings::hasConnection()
{
    using namespace connectionSetting;
    auto s = open();
    return host.isStored(*s) || port.isStored(*s) || user.isStored(*s) || password.isStored(*s);
}

ConnectionSettings Settings::connection()
{
    using namespace connectionSetting;
    auto s = open();
    ConnectionSettings c;
    c.host = host.value(*s);
    c.port = port.value(*s);
    c.user = user.isStored(*s) ? user.value(*s) : defaultUser.value(*s);
    c.password = password.isStored(*s) ? password.value(*s) : defaultPassword.value(*s);
    c.socket = socket.value(*s);
    // Seconds a statement waits for a server that does not answer (reading and writing).
    if (const int t = timeout.value(*s); t > 0)
        c.readTimeoutSeconds = c.writeTimeoutSeconds = t;
    return c;
}

void Settings::storeConnection(const QString& hostName, int portNumber, const QString& userName, const QString& pass)
{
    using namespace connectionSetting;
    auto s = open();
    host.store(*s, hostName);
    port.store(*s, portNumber);
    user.store(*s, userName);
    password.store(*s, pass);
}

QVariant Settings::value(const QString& key, const QVariant& defaultValue)
{
    return open()->value(key, defaultValue);
}

void Settings::setValue(const QString& key, const QVariant& value)
{
    open()->setValue(key, value);
}

bool Settings::contains(const QString& key)
{
    return open()->contains(key);
}

} // namespace db
