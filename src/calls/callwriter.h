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
        QString problem;          // why calls still wait; empty when none do
        bool unreachable = false; // the pass stopped because the database could not be reached
    };
    // Logs the spool's calls and then those in *unsaved (calls the spool file could not take;
    // each is removed from the list once logged). A call the server refuses stays waiting
    // without holding up the calls after it; a lost connection stops the pass.
    Pass logWaiting(QList<SpooledCall>* unsaved = nullptr);

    // Logs one call unless its id is logged already. Returns its call-log ID and sets *written
    // when this call wrote it. Throws the data layer's errors.
    int log(const SpooledCall& call, bool* written);

private:
    qint64 match(const std::optional<qint64>& callerId);

    db::Connection& m_connection;
    CallSpool& m_spool;
};

} // namespace calls
