#pragma once
// Writes the calls waiting in the spool into the call log (table calling), oldest first, each
// exactly once, matched to the first customer whose telephone, second telephone or mobile
// number is the calling number. Synchronous: it runs on the thread that owns the connection
// (the call logger's own thread in the program).
//
// Every call has an id of its own from the moment it arrives. The id is stored in
// spooled_calls in the same transaction as the call's row, and the spool line is removed only
// after the commit; before writing a call, its id is looked up. So a commit whose answer was
// lost, a program stopped between the commit and the removal, or a second program replaying
// the same spool never logs a call twice, and two calls alike in every field are two calls.
#include "calls/callspool.h"

#include <QList>
#include <QSet>
#include <QString>

namespace db {
class Connection;
}

namespace calls {

class CallWriter {
public:
    CallWriter(db::Connection& connection, CallSpool& spool);

    struct Pass {
        QList<int> logged;        // the call-log IDs written by this pass, in order
        int waiting = 0;          // calls still waiting (spool and memory)
        int inSpool = 0;          // of them, in the spool file
        QString problem;          // why calls still wait; empty when none do
        bool unreachable = false; // the pass stopped because the database could not be reached
    };
    // Logs the spool's calls and then those in *unsaved (calls kept in memory: the spool file
    // could not take them, or has not yet; each is removed from the list once logged). A call the
    // server refuses stays waiting without holding up the calls after it; a lost connection stops
    // the pass.
    Pass logWaiting(QList<SpooledCall>* unsaved = nullptr);
    // Logs calls that have just arrived, while no other call waits: neither the spool file is
    // read nor their new ids looked up first (the key of spooled_calls still refuses an id logged
    // meanwhile). Each is removed from *arrived once logged. Pass::inSpool stays 0.
    Pass logArrived(QList<SpooledCall>* arrived);

    // Logs one call unless its id is logged already (lookUp false: a new id, not looked up).
    // Returns its call-log ID and sets *written when this call wrote it. Throws the data
    // layer's errors.
    int log(const SpooledCall& call, bool* written, bool lookUp = true);

private:
    enum class Outcome { Done, Waits, Stop }; // logged (now or before), refused, unreachable
    qint64 match(const std::optional<qint64>& callerId);
    Outcome attempt(const SpooledCall& call, bool lookUp, Pass* pass);
    // Logs the calls in memory, removing each once logged; false when the pass has to stop.
    bool logFromMemory(QList<SpooledCall>* calls, bool lookUp, Pass* pass, QSet<QString>* done = nullptr);
    void sayWhy(Pass* pass) const;

    db::Connection& m_connection;
    CallSpool& m_spool;
};

} // namespace calls
