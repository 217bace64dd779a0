// Feeds arbitrary bytes to the network server's line parser, as one line and cut into lines,
// and checks that every number reported was in the input.
#include "calls/callerid/linebuffer.h"
#include "calls/callerid/networkparser.h"
#include "calls/phonenumber.h"

#include <cstdint>
#include <cstdlib>

namespace {

void check(QByteArrayView line)
{
    const auto call = calls::parseNetworkLine(line);
    if (!call)
        return;
    if (call->status == calls::NumberStatus::Present) {
        if (call->number.isEmpty() || !line.toByteArray().contains(call->number.toLatin1()))
            std::abort();
        (void)calls::callerIdValue(call->number);
    } else if (!call->number.isEmpty()) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    check(bytes);
    calls::LineBuffer lines(4096);
    for (const QByteArray& line : lines.feed(bytes))
        check(line);
    check(lines.takePartial());
    return 0;
}
