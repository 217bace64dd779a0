/*
 * Computes the per-user socket path and performs the client side of the exchange: connect, send
 * the number, then read one answer line.
 */
#include "calls/callerid/localcallclient.h"

#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace calls {

QString localCallSocketPath()
{
    // The socket goes in the runtime folder, or in the temporary folder when there is none, and is
    // named after the user so each user gets their own.
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
#ifdef Q_OS_UNIX
    const QString user = QString::number(::getuid());
#else
    const QString user = qEnvironmentVariable("USERNAME");
#endif
    return dir + QStringLiteral("/teravel-calls-") + user;
}

bool sendLocalCall(const QString& number, QString* error, const QString& path, int timeoutMs)
{
    QLocalSocket s;
    s.connectToServer(path);
    if (!s.waitForConnected(timeoutMs)) {
        if (error) {
            *error = QStringLiteral("No running teravel program is listening for calls (at %1).").arg(path);
            // Qt's own error text is added only for errors other than "no server" or "refused".
            if (s.error() != QLocalSocket::ServerNotFoundError && s.error() != QLocalSocket::ConnectionRefusedError)
                *error += QLatin1Char(' ') + s.errorString();
        }
        return false;
    }
    // The number is sent as UTF-8 followed by a newline.
    s.write(number.toUtf8() + '\n');
    if (!s.waitForBytesWritten(timeoutMs)) {
        if (error)
            *error = QStringLiteral("Could not hand the call to the running program: %1").arg(s.errorString());
        return false;
    }
    QByteArray answer;
    // Reading stops at the first newline or when a wait times out; one more readAll picks up
    // anything already received.
    while (!answer.contains('\n') && s.waitForReadyRead(timeoutMs))
        answer += s.readAll();
    answer += s.readAll();
    answer = answer.trimmed();
    if (answer == "OK")
        return true;
    if (error) {
        // "ERR reason" yields the reason without its first three characters, trimmed; any other
        // answer is reported as unconfirmed.
        if (answer.startsWith("ERR"))
            *error = QStringLiteral("The running program refused the call: %1")
                         .arg(QString::fromUtf8(answer.mid(3).trimmed()));
        else
            *error = QStringLiteral("The running program did not confirm the call.");
    }
    return false;
}

} // namespace calls
