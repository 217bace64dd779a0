#pragma once
// What the subscriber query hands on, and to whom, without knowing the screens that take it:
//
// - In its choose-a-customer mode (1) it gives the chosen customer to the order entry screen
//   the registry points at, through SubscriberPickTarget, which that screen implements.
// - "Mesaj Gönderme" opens a new SMS sending screen and fills its recipient list through
//   SmsRecipientTarget, which that screen implements.
//
// The program names the two screens once at start-up (the main window does):
//
//   subscribers::setPickTargetLookup([](screen::Registry& r) -> subscribers::SubscriberPickTarget* {
//       return r.current<Tfrmsiparisal>();
//   });
//   subscribers::setSmsScreenOpener([](screen::Registry& r) -> subscribers::SmsRecipientTarget* {
//       return r.open<TfrmmesajGonderme>(screen::Registry::Beside);
//   });
#include <QString>
#include <QVariant>
#include <functional>

namespace screen {
class Registry;
}

namespace subscribers {

struct SubscriberChoice {
    qlonglong aboneno = 0;   // cari.Aboneno, the customer's key (orders and calls)
    QVariant cariNo;         // cari.cariNo, the account number (null when none was typed)
    QString abonead;
    QString abonesoyad;
    QString tamAdres;
    QVariant telefon, telefon2, gsm; // null when not given
};

class SubscriberPickTarget {
public:
    virtual ~SubscriberPickTarget() = default;
    // The operator chose this customer: the screen takes it into its current row and puts the
    // focus where the work goes on.
    virtual void aboneSecildi(const SubscriberChoice& choice) = 0;
};

class SmsRecipientTarget {
public:
    virtual ~SmsRecipientTarget() = default;
    // Appends a mobile number (digits, no leading zero) to the recipient list, as it comes.
    virtual void numaraListeyeEkle(qlonglong number) = 0;
};

using PickTargetLookup = std::function<SubscriberPickTarget*(screen::Registry&)>;
using SmsScreenOpener = std::function<SmsRecipientTarget*(screen::Registry&)>;

void setPickTargetLookup(PickTargetLookup lookup);
// The screen that takes a chosen customer now, or nullptr when there is none.
SubscriberPickTarget* pickTarget(screen::Registry& registry);

void setSmsScreenOpener(SmsScreenOpener opener);
// Opens a new SMS sending screen beside the main window (re-pointing its reference) and returns
// its recipient list, or nullptr when the program has no SMS screen.
SmsRecipientTarget* openSmsScreen(screen::Registry& registry);

} // namespace subscribers
