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
}

LocalCallSource::~LocalCallSource()
{
    m_server.close();
}

void LocalCallSource::start()
{
    if (m_server.isListening())
        return;
    if (!m_server.listen(m_path)) {
        // The path is taken: by a program that still answers, or by one that ended without
        // removing its socket.
        QLocalSocket probe;
        probe.connectToServer(m_path);
        if (probe.waitForConnected(500)) {
            probe.abort();
            reportError(QStringLiteral("Başka bir program çağrı soketini kullanıyor: %1").arg(m_path));
            return;
        }
        QLocalServer::removeServer(m_path);
        if (!m_server.listen(m_path)) {
            reportError(QStringLiteral("Çağrı soketi açılamadı (%1): %2").arg(m_path, m_server.errorString()));
            return;
        }
    }
    setConnected(true);
    setStarted(true);
}

void LocalCallSource::stop()
{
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
