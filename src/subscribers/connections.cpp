#include "subscribers/connections.h"
#include "subscribers/abonesorgulama.h"
#include "subscribers/subscriberpick.h"

#include "app/screen/registry.h"
#include "orders/siparisalma.h"
#include "sms/mesajGonderme.h"

#include <QPointer>

namespace subscribers {

namespace {

// The order entry screen the registry points at, as the taker of a chosen customer.
class OrderEntryTarget : public SubscriberPickTarget {
public:
    QPointer<orders::Tfrmsiparisal> screen;

    void aboneSecildi(const SubscriberChoice& c) override
    {
        if (!screen)
            return;
        orders::CustomerChoice choice;
        choice.musteriNo = c.cariNo;
        choice.ad = c.abonead;
        choice.soyad = c.abonesoyad;
        choice.adres = c.tamAdres;
        // The header has two telephone fields: the first two numbers the customer has.
        QVariantList phones;
        for (const QVariant& p : {c.telefon, c.telefon2, c.gsm})
            if (!p.isNull() && p.toLongLong() > 0)
                phones << p;
        choice.telefon1 = phones.value(0);
        choice.telefon2 = phones.value(1);
        screen->musteriSecildi(choice);
    }
};

// A new SMS sending screen, as the list the mobile numbers go to.
class SmsScreenTarget : public SmsRecipientTarget {
public:
    QPointer<TfrmmesajGonderme> screen;

    void numaraListeyeEkle(qlonglong number) override
    {
        if (screen)
            screen->appendNumber(QString::number(number));
    }
};

} // namespace

void connectScreens()
{
    orders::Tfrmsiparisal::setSubscriberSearchOpener([](screen::Registry& r) {
        r.open<Tfrmabonesorgulama>(screen::Registry::Beside, Tfrmabonesorgulama::SiparisIcin);
    });
    setPickTargetLookup([](screen::Registry& r) -> SubscriberPickTarget* {
        static OrderEntryTarget target;
        target.screen = r.current<orders::Tfrmsiparisal>();
        return target.screen ? &target : nullptr;
    });
    setSmsScreenOpener([](screen::Registry& r) -> SmsRecipientTarget* {
        static SmsScreenTarget target;
        target.screen = r.open<TfrmmesajGonderme>(screen::Registry::Beside);
        return &target;
    });
}

} // namespace subscribers
