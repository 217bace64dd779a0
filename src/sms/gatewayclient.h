#pragma once
// The HTTP request to the text-message gateway: a POST to the gateway address with the query,
// an empty body, and the answer's text. The caller waits for the answer, but the program's
// events go on being processed meanwhile (in a local event loop), so the caller-ID listener
// keeps logging calls and the windows keep painting. A gateway that does not answer within the
// timeout ("sms/timeoutSeconds", 30 seconds unless set) counts as unreachable.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>
#include <chrono>

class QNetworkAccessManager;

namespace sms {

class GatewayClient : public QObject {
    Q_OBJECT
public:
    struct Result {
        bool ok = false;
        QString reply; // the answer's body as text, when ok
        QString error; // why there is no answer, when not ok (never contains the query)
    };

    explicit GatewayClient(QObject* parent = nullptr);
    ~GatewayClient() override;

    // Fixed address and timeout; unless set, each request reads them from the settings.
    void setAddress(const QUrl& address) { m_address = address; }
    void setTimeout(std::chrono::milliseconds timeout) { m_timeout = timeout; }
    QUrl address() const;
    std::chrono::milliseconds timeout() const;
    static std::chrono::milliseconds configuredTimeout();

    // Sends the query and waits for the answer. Refused while another request is waiting.
    Result istekGonder(const QByteArray& query);
    bool isBusy() const { return m_busy; }

signals:
    void busyChanged(bool busy);

private:
    QNetworkAccessManager* m_network;
    QUrl m_address;
    std::chrono::milliseconds m_timeout{0};
    bool m_busy = false;
};

} // namespace sms
