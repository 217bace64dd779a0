#pragma once
// How the call monitoring reaches the screens of other areas: order entry for a call's customer
// ("Siparis Al") and the subscriber card with a new customer for a calling number ("Abone Ekle").
// The program sets them once when it starts (see the shell's commands); an operation not set
// leaves its button disabled.
#include "calls/calllist.h"

#include <functional>

namespace screen {
class Registry;
}

namespace calls {

struct CallScreenLinks {
    // Opens a new order entry screen beside the main window (re-pointing its reference) and
    // starts a new order for the customer.
    std::function<void(screen::Registry&, const CallCustomer&)> siparisAl;
    // Opens a new subscriber card beside the main window (re-pointing its reference) with a new
    // customer whose telephone is the number.
    std::function<void(screen::Registry&, qlonglong telefon)> aboneEkle;
};

} // namespace calls
