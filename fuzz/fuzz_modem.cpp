// Feeds arbitrary bytes to the modem stream, at once and in pieces whose sizes the input
// chooses, and checks that both readings agree and that every number reported is a number
// that was in the input.
#include "calls/callerid/modemstream.h"
#include "calls/phonenumber.h"

#include <cstdint>
#include <cstdlib>

using calls::ModemStream;

namespace {

QList<ModemStream::Event> read(QByteArrayView bytes, QByteArrayView cuts)
{
    ModemStream s;
    QList<ModemStream::Event> events;
    qsizetype at = 0, i = 0;
    while (at < bytes.size()) {
        const qsizetype n = cuts.isEmpty() ? bytes.size() : 1 + (uint8_t(cuts[i++ % cuts.size()]) % 64);
        events += s.feed(bytes.sliced(at, std::min(n, bytes.size() - at)));
        at += n;
    }
    events += s.finish();
    return events;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const qsizetype cutLength = data[0] % 16;
    if (size_t(cutLength) + 1 > size)
        return 0;
    const QByteArrayView cuts(reinterpret_cast<const char*>(data) + 1, cutLength);
    const QByteArrayView bytes(reinterpret_cast<const char*>(data) + 1 + cutLength, qsizetype(size) - 1 - cutLength);

    const auto whole = read(bytes, {});
    const auto pieces = read(bytes, cuts);
    if (whole.size() != pieces.size())
        std::abort();
    for (qsizetype i = 0; i < whole.size(); ++i) {
        if (whole[i].kind != pieces[i].kind || !(whole[i].call == pieces[i].call))
            std::abort();
        const calls::CallerIdCall& c = whole[i].call;
        if (c.status == calls::NumberStatus::Present && (c.number.isEmpty() || !bytes.toByteArray().contains(c.number.toLatin1())))
            std::abort();
        if (c.status != calls::NumberStatus::Present && !c.number.isEmpty())
            std::abort();
        (void)calls::callerIdValue(c.number);
    }
    return 0;
}
