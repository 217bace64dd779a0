#pragma once
// The call logger: created once when the program starts and listening from then on, it takes
// the calls of the caller-ID sources and writes each exactly once into the call log (table
// calling), matched to the first customer whose telephone, second telephone or mobile number
// is the calling number. Every monitoring screen connects to callLogged and re-reads.
//
// Nothing is lost: a call the database cannot take waits in a local spool file and is logged,
// with the time it came in, as soon as the database answers again (on a timer with a growing
// pause, and before the next call). Each spooled call's id is recorded in spooled_calls in the
// same transaction as its call-log row, and its spool line is removed only after that commit,
// so a program that stops between the two finds the id and does not log the call again.
#include "calls/callerid/calleridsource.h"
#include "calls/callerid/backoff.h"
#include "calls/callspool.h"
#include "calls/devicestatus.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <optional>

namespace db {
class Connection;
}

namespace calls {

class CallLogger : public QObject {
    Q_OBJECT
public:
    CallLogger(db::Connection& connection, const QString& spoolPath, QObject* parent = nullptr);
    ~CallLogger() override;

    // The one logger of the program (the last one created), for screens to connect to.
    static CallLogger* instance();

    // The configured source: its state is the device status. The logger takes ownership and
    // deletes a source it replaces. nullptr for none.
    void setPrimarySource(CallerIdSource* source);
    CallerIdSource* primarySource() const { return m_primary; }
    // A further source whose calls are logged too (the local socket of "teravel --call").
    void addSource(CallerIdSource* source);

    // Starts every source and logs what waits in the spool.
    void start();

    // The first pause before trying the database again, and the longest (milliseconds).
    void setRetryRange(int firstMs, int maxMs);

    // The configured source has reported that it listens.
    bool isStarted() const { return m_primary && m_primary->isStarted(); }
    DeviceStatus status() const;
    const QString& lastNumber() const { return m_lastNumber; }
    int waitingCalls() const;

    // The call logging step: logs the call and returns its call-log ID, or 0 when it went to
    // the spool. Never throws.
    int CallerEkle(const calls::CallerIdCall& call);
    // Logs the calls waiting in the spool, oldest first. Returns how many still wait.
    int replaySpool();

signals:
    // A call was written to the call log (also one that had waited in the spool).
    void callLogged(int id);
    // A call came in; number is the calling number as the unit delivered it (empty when the
    // unit gave none). Sent before the call is logged.
    void callReceived(const QString& number);
    // The configured source reported that it listens.
    void started();
    void statusChanged();

private:
    struct Match {
        std::optional<qint64> callerId;
        qint64 aboneNo = 0;
    };
    Match match(const QString& number);
    int insertCall(const Match& m, const QDateTime& at);
    // Logs one spooled call; returns its call-log ID, and whether it was written now.
    int logSpooled(const SpooledCall& call, bool* written);
    void toSpool(const SpooledCall& call);
    void scheduleRetry();
    void setError(const QString& text);
    void watch(CallerIdSource* source);

    db::Connection& m_connection;
    CallSpool m_spool;
    QList<SpooledCall> m_unsaved; // calls the spool file could not take either
    QPointer<CallerIdSource> m_primary;
    QList<QPointer<CallerIdSource>> m_sources;
    QTimer m_retry;
    Backoff m_backoff{2000, 60000};
    QString m_lastNumber;
    QDateTime m_lastCallAt;
    QString m_lastError;
    int m_waiting = 0;
    bool m_busy = false;
    bool m_unreachable = false; // the last replay stopped because the database could not be reached
};

} // namespace calls
