#pragma once
// Reading the line protocol of a network caller-ID server: each call is one line
//     CID: *DATE*03212026*TIME*1405*LINE*-*NMBR*4621234567*MESG*NONE*NAME*AHMET YILMAZ*
// of label and value pairs between stars. Other lines (the server's greeting, its call
// history "CIDLOG:", "CIDINFO:", messages) report no new call.
#include "calls/callerid/calleridcall.h"

#include <optional>

namespace calls {

// The call a line reports, or nothing. Fields are read by their label; a value counts only
// when the star after it arrived, so a line cut short never yields a shortened number (it
// yields a call whose number is Unavailable). A number given twice with different values is
// Unavailable too.
std::optional<CallerIdCall> parseNetworkLine(QByteArrayView line);

} // namespace calls
