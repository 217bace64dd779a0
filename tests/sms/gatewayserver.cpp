/*
 * A loopback HTTP stub for tests: each connection's bytes are buffered until the headers and the
 * Content-Length body have arrived, then the request is recorded and, unless the behaviour is
 * NeverAnswer, answered with the stored status and body before the connection is closed. answer()
 * sets the reply for later requests, and url() builds addresses on the listening port.
 */
#include "gatewayserver.h"

#include <QTcpSocket>

GatewayServer::GatewayServer(QObject* parent)
    : QObject(parent)
{
    // With no port given, the system picks a free one; url() reads it back through port().
    m_server.listen(QHostAddress::LocalHost);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* s = m_server.nextPendingConnection()) {
            connect(s, &QTcpSocket::readyRead, this, [this, s] { readFrom(s); });
            connect(s, &QTcpSocket::disconnected, this, [this, s] {
                m_buffers.remove(s);
                s->deleteLater();
            });
        }
    });
}

GatewayServer::~GatewayServer()
{
    // The open connections go first, while the buffers they report to still exist.
    for (QTcpSocket* s : m_server.findChildren<QTcpSocket*>()) {
        // Detaching first keeps the disconnected handler from running while the socket is deleted.
        s->disconnect(this);
        delete s;
    }
}

void GatewayServer::answer(int status, const QByteArray& body)
{
    m_behaviour = Behaviour::Answer;
    m_status = status;
    m_body = body;
}

QUrl GatewayServer::url(const QString& path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path));
}

void GatewayServer::readFrom(QTcpSocket* socket)
{
    QByteArray& buffer = m_buffers[socket];
    buffer += socket->readAll();
    const int headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return;
    Request r;
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    r.method = requestLine.value(0);
    r.target = requestLine.value(1);
    for (int i = 1; i < lines.size(); ++i) {
        const int colon = lines[i].indexOf(':');
        if (colon > 0)
            r.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
    }
    const int length = r.headers.value("content-length", "0").toInt();
    // With headerEnd 40 and Content-Length 5, the request is complete only once 49 bytes are
    // buffered.
    if (buffer.size() < headerEnd + 4 + length)
        return; // the body is still on its way
    r.body = buffer.mid(headerEnd + 4, length);
    buffer.remove(0, headerEnd + 4 + length);
    m_requests.append(r);

    if (m_behaviour == Behaviour::NeverAnswer)
        return;
    // A status below 400 reads " OK", any other " Error", e.g. "HTTP/1.1 500 Error".
    QByteArray response = "HTTP/1.1 " + QByteArray::number(m_status) + (m_status < 400 ? " OK" : " Error") + "\r\n";
    response += "Content-Type: text/html; charset=utf-8\r\n";
    response += "Content-Length: " + QByteArray::number(m_body.size()) + "\r\n";
    response += "Connection: close\r\n\r\n";
    response += m_body;
    socket->write(response);
    socket->disconnectFromHost();
}
