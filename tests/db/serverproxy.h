#pragma once
// A TCP stand-in for the database server, forwarding to its Unix socket on a thread of its own,
// that can fail the way a hung server or a broken network does: the reply to one statement never
// comes (the statement ran, or never arrived), or nothing moves any more at all (a stopped
// server). Connections made after a lost reply work normally.
#include <QByteArray>
#include <QString>
#include <memory>

class ServerProxy {
public:
    enum class Loss {
        Reply,    // the statement reaches the server and runs; its reply is lost
        Statement // the statement never reaches the server
    };

    explicit ServerProxy(const QString& unixSocket);
    ~ServerProxy();
    ServerProxy(const ServerProxy&) = delete;
    ServerProxy& operator=(const ServerProxy&) = delete;

    int port() const { return m_port; }
    // The next prepared statement whose text contains `marker`: its execution is lost as told,
    // and its connection gets no reply any more.
    void loseNext(const QByteArray& marker, Loss loss);
    // Nothing moves any more, on any connection, old or new.
    void holdEverything();
    // Everything moves again.
    void release();

private:
    struct State;
    void loop();

    std::unique_ptr<State> m_state;
    int m_port = 0;
};
