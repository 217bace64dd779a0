#pragma once
// The subscriber card as other areas reach it: the call monitoring's "Abone Ekle".
#include <QtGlobal>

namespace handoff {

class SubscriberCard {
public:
    virtual ~SubscriberCard() = default;
    // Opens a new subscriber card with a new customer whose telephone is the number.
    virtual void newSubscriberWithPhone(qlonglong telefon) = 0;
};

} // namespace handoff
