#include "calls/callerid/localcallsource.h"

#include "calls/callerid/linebuffer.h"

#include <QLocalSocket>
#include <QPointer>
#include <QTimer>

namespace calls {

LocalCallSource::LocalCallSource(QString path, QObject* parent) : CallerIdSource(parent), m_path(std::move(path))
{
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &LocalCallSource::onNewConnection);
    m_retry.setSingleShot(true);
    m_retry.setInterval(5000);
    connect(&m_retry, &QTimer::timeout, this, [this] {
        if (m_running)
            start();
    });
}

LocalCallSource::~LocalCallSource()
{
    m_server.close();
}

void LocalCallSource::start()
{
    m_running = true;
    if (m_server.isListening())
        return;
    // A program that answers on the path keeps it: listening would put a new socket in its
    // place (and closing would remove it), and that program would hear no call any more. This
    // one tries again now and then, and takes the path once that program has ended.
    QLocalSocket probe;
    probe.connectToServer(m_path);
    if (probe.waitForConnected(500)) {
        probe.abort();
        reportError(QStringLiteral("Başka bir program çağrı soketini kullanıyor: %1").arg(m_path));
        m_retry.start();
        return;
    }
    // Nobody answers: a socket left by a program that ended.
    QLocalServer::removeServer(m_path);
    if (!m_server.listen(m_path)) {
        reportError(QStringLiteral("Çağrı soketi açılamadı (%1): %2").arg(m_path, m_server.errorString()));
        m_retry.start();
        return;
    }
    m_retry.stop();
    setConnected(true);
    setStarted(true);
}

void LocalCallSource::stop()
{
    m_running = false;
    m_retry.stop();
    m_server.close();
    setConnected(false);
}

void LocalCallSource::onNewConnection()
{
    while (QLocalSocket* s = m_server.nextPendingConnection()) {
        auto lines = std::make_shared<LineBuffer>(256);
        QPointer<QLocalSocket> guard(s);
        connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
        // A client that says nothing is not kept waiting for ever.
        QTimer::singleShot(5000, s, [guard] {
            if (guard)
                guard->abort();
        });
        connect(s, &QLocalSocket::readyRead, this, [this, s, lines] {
            const QList<QByteArray> got = lines->feed(s->readAll());
            if (got.isEmpty())
                return;
            setLastLine(got.first());
            CallerIdCall call;
            call.status = readNumberField(got.first(), &call.number);
            if (call.status == NumberStatus::Unavailable && !got.first().trimmed().isEmpty()) {
                s->write("ERR not a telephone number\n");
            } else {
                deliver(call);
                s->write("OK\n");
            }
            s->disconnectFromServer();
        });
    }
}

} // namespace calls
