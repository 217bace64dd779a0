#pragma once
// The local socket of "teravel --call NUMBER": a call handed in by the command line arrives
// like a call from the unit. Always listening beside the configured source. A second program
// of the same user finds the socket answered by the first and leaves it to it, never replacing
// it; it takes the socket once the first has ended.
#include "calls/callerid/calleridsource.h"
#include "calls/callerid/localcallclient.h"

#include <QLocalServer>
#include <QTimer>

namespace calls {

class LocalCallSource : public CallerIdSource {
    Q_OBJECT
public:
    explicit LocalCallSource(QString path = localCallSocketPath(), QObject* parent = nullptr);
    ~LocalCallSource() override;

    void start() override;
    void stop() override;
    QString kind() const override { return QStringLiteral("local"); }
    QString path() const { return m_path; }

private:
    void onNewConnection();

    QString m_path;
    QLocalServer m_server;
    QTimer m_retry;
    bool m_running = false;
};

} // namespace calls
