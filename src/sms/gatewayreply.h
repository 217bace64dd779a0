#pragma once
// What the operator is told after a text message was handed to the gateway.
#include <QString>
#include <optional>

namespace sms {

// A message box: text, title and icon.
struct Notice {
    enum Icon { Information, Error };
    QString text;
    QString title;
    Icon icon = Information;

    bool operator==(const Notice&) const = default;
};

// The gateway's answer: the error codes 01, 02, 04 and 05 (whole text, case-sensitive) have
// their own boxes; an answer that orders at or after "3152005" (as texts, ignoring case, in the
// Turkish collation, never as numbers) means the message went out; anything else gets no box.
std::optional<Notice> noticeForReply(const QString& reply);

// True when the answer orders at or after "3152005" in the sense above.
bool isDeliveredReply(const QString& reply);

// The gateway could not be reached, did not answer in time or refused the request.
Notice connectionFailureNotice();

// No gateway address is set (or the one set is not an address).
Notice missingAddressNotice();

// Checks before anything is sent: an empty message, an empty number list.
std::optional<Notice> checkBeforeSending(const QString& message, int numberCount);

} // namespace sms
