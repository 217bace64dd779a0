#pragma once
// A small HTTP/1.1 server for the tests of the text-message client: it records each request
// as it arrived on the wire and answers with a set status and body, or not at all.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QTcpServer>
#include <QUrl>

class QTcpSocket;

class GatewayServer : public QObject {
    Q_OBJECT
public:
    enum class Behaviour { Answer, NeverAnswer };

    struct Request {
        QByteArray method;
        QByteArray target; // the request target as sent: path and raw query
        QHash<QByteArray, QByteArray> headers; // names in lower case
        QByteArray body;
    };

    explicit GatewayServer(QObject* parent = nullptr);
    ~GatewayServer() override;

    void answer(int status, const QByteArray& body);
    void neverAnswer() { m_behaviour = Behaviour::NeverAnswer; }

    quint16 port() const { return m_server.serverPort(); }
    QUrl url(const QString& path = QStringLiteral("/gateway.asp")) const;
    const QList<Request>& requests() const { return m_requests; }
    void clear() { m_requests.clear(); }

private:
    void readFrom(QTcpSocket* socket);

    QTcpServer m_server;
    Behaviour m_behaviour = Behaviour::Answer;
    int m_status = 200;
    QByteArray m_body;
    QHash<QTcpSocket*, QByteArray> m_buffers;
    QList<Request> m_requests;
};
