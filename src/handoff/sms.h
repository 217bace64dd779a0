#pragma once
// Text messages as other areas reach them: the subscriber query's "Mesaj Gönderme".
#include <QList>
#include <QtGlobal>

namespace handoff {

class SmsSending {
public:
    virtual ~SmsSending() = default;
    // Opens a new SMS sending screen with these mobile numbers (digits, no leading zero) on
    // its recipient list, in order.
    virtual void openWithNumbers(const QList<qlonglong>& numbers) = 0;
};

} // namespace handoff
