#include "app/services.h"

#include "accounts/carisorgulama.h"
#include "cheques/cekcenetcikis.h"
#include "handoff/accountpick.h"
#include "handoff/invoicelines.h"
#include "handoff/ordering.h"
#include "handoff/productpicker.h"
#include "invoices/Faturagirisi.h"
#include "invoices/faturacikis.h"
#include "handoff/sms.h"
#include "handoff/subscribercard.h"
#include "orders/siparisalma.h"
#include "products/productline.h"
#include "products/urunsorgulama.h"
#include "screen/registry.h"
#include "sms/mesajGonderme.h"
#include "stock/stokgiris.h"
#include "subscribers/abonesorgulama.h"
#include "subscribers/cari.h"

namespace shell {

namespace {

using screen::Registry;

// Order entry: the current screen takes a chosen customer; a call opens a new one.
class OrderTakingByScreens : public handoff::OrderTaking {
public:
    explicit OrderTakingByScreens(Registry& r) : m_registry(r) {}
    bool putCustomerOnCurrentOrder(const handoff::OrderCustomer& customer) override
    {
        auto* screen = m_registry.current<orders::Tfrmsiparisal>();
        if (!screen)
            return false;
        screen->musteriSecildi(customer);
        return true;
    }
    void newOrderFor(const handoff::OrderCustomer& customer) override
    {
        m_registry.open<orders::Tfrmsiparisal>(Registry::Beside)->yeniSiparis(customer);
    }

private:
    Registry& m_registry;
};

// "Müşteri Arama" of order entry: the subscriber query in its choose-for-an-order mode.
class CustomerSearchByScreens : public handoff::CustomerSearchForOrder {
public:
    explicit CustomerSearchByScreens(Registry& r) : m_registry(r) {}
    void openForOrder() override
    {
        m_registry.open<subscribers::Tfrmabonesorgulama>(Registry::Beside,
                                                        subscribers::Tfrmabonesorgulama::SiparisIcin);
    }

private:
    Registry& m_registry;
};

// "Abone Ekle" of the call monitoring: a new subscriber card for the calling number.
class SubscriberCardByScreens : public handoff::SubscriberCard {
public:
    explicit SubscriberCardByScreens(Registry& r) : m_registry(r) {}
    void newSubscriberWithPhone(qlonglong telefon) override
    {
        m_registry.open<subscribers::Tfrmcari>(Registry::Beside)->aboneEkleme(telefon);
    }

private:
    Registry& m_registry;
};

// "Mesaj Gönderme" of the subscriber query: a new SMS sending screen with the numbers.
class SmsSendingByScreens : public handoff::SmsSending {
public:
    explicit SmsSendingByScreens(Registry& r) : m_registry(r) {}
    void openWithNumbers(const QList<qlonglong>& numbers) override
    {
        auto* screen = m_registry.open<TfrmmesajGonderme>(Registry::Beside);
        for (qlonglong n : numbers)
            screen->appendNumber(QString::number(n));
    }

private:
    Registry& m_registry;
};

// The customer picker in its outgoing-cheque mode: the receiving account of the cheque on the
// current outgoing cheque screen.
class OutgoingChequeByScreens : public handoff::OutgoingChequeCustomer {
public:
    explicit OutgoingChequeByScreens(Registry& r) : m_registry(r) {}
    bool takeCustomer(const handoff::AccountChoice& customer) override
    {
        auto* screen = m_registry.current<cheques::TfrmceksenetCikis>();
        return screen && screen->isVisible() && screen->cariSecildi(customer);
    }

private:
    Registry& m_registry;
};

// The account query as the customer picker of another area's screen.
class AccountPickerByScreens : public handoff::AccountPicker {
public:
    explicit AccountPickerByScreens(Registry& r) : m_registry(r) {}
    void openPicker(int mode) override { m_registry.open<accounts::Tfrmcarisorgulama>(Registry::Beside, mode); }

private:
    Registry& m_registry;
};

// The invoice screens: the current one of each kind takes the product picked for its line and
// the customer chosen for its header; the product picker is opened for either kind.
invoices::InvoiceEntry* invoiceScreen(Registry& r, handoff::InvoiceKind kind)
{
    invoices::InvoiceEntry* screen = nullptr;
    if (kind == handoff::InvoiceKind::Incoming)
        screen = r.current<invoices::Tfrmfaturagirisi>();
    else
        screen = r.current<invoices::TfrmkesilenFaturalar>();
    return screen && screen->isVisible() ? screen : nullptr;
}

class InvoiceLinesByScreens : public handoff::InvoiceLines {
public:
    explicit InvoiceLinesByScreens(Registry& r) : m_registry(r) {}
    bool putProduct(handoff::InvoiceKind kind, const handoff::ProductChoice& product) override
    {
        auto* screen = invoiceScreen(m_registry, kind);
        if (screen)
            screen->urunSecildi(product);
        return screen != nullptr;
    }

private:
    Registry& m_registry;
};

class ProductPickerByScreens : public handoff::ProductPicker {
public:
    explicit ProductPickerByScreens(Registry& r) : m_registry(r) {}
    void openPicker(handoff::InvoiceKind kind) override
    {
        m_registry.open<products::Tfrmurunsorgulama>(
            Registry::Beside, kind == handoff::InvoiceKind::Incoming ? products::IncomingInvoiceMode : 0);
    }

private:
    Registry& m_registry;
};

template <class Taker, handoff::InvoiceKind Kind> class InvoiceCustomerByScreens : public Taker {
public:
    explicit InvoiceCustomerByScreens(Registry& r) : m_registry(r) {}
    bool takeCustomer(const handoff::AccountChoice& customer) override
    {
        auto* screen = invoiceScreen(m_registry, Kind);
        if (screen)
            screen->cariSecildi(customer);
        return screen != nullptr;
    }

private:
    Registry& m_registry;
};

// The account query in mode 2: the chosen customer goes to the stock entry screen that opened it.
class StockEntryCustomerByScreens : public handoff::StockEntryCustomer {
public:
    explicit StockEntryCustomerByScreens(Registry& r) : m_registry(r) {}
    bool takeCustomer(const handoff::AccountChoice& customer) override
    {
        auto* screen = m_registry.current<stock::Tfrmstok>();
        if (!screen || !screen->isVisible())
            return false;
        screen->musteriSecildi(customer.aboneno, customer.cariad);
        screen->raise();
        screen->activateWindow();
        return true;
    }

private:
    Registry& m_registry;
};

} // namespace

void provideServices(Registry& r)
{
    r.provide<handoff::OrderTaking>(std::make_shared<OrderTakingByScreens>(r));
    r.provide<handoff::CustomerSearchForOrder>(std::make_shared<CustomerSearchByScreens>(r));
    r.provide<handoff::SubscriberCard>(std::make_shared<SubscriberCardByScreens>(r));
    r.provide<handoff::SmsSending>(std::make_shared<SmsSendingByScreens>(r));
    r.provide<handoff::OutgoingChequeCustomer>(std::make_shared<OutgoingChequeByScreens>(r));
    r.provide<handoff::AccountPicker>(std::make_shared<AccountPickerByScreens>(r));
    r.provide<handoff::InvoiceLines>(std::make_shared<InvoiceLinesByScreens>(r));
    r.provide<handoff::ProductPicker>(std::make_shared<ProductPickerByScreens>(r));
    r.provide<handoff::IncomingInvoiceCustomer>(
        std::make_shared<InvoiceCustomerByScreens<handoff::IncomingInvoiceCustomer, handoff::InvoiceKind::Incoming>>(r));
    r.provide<handoff::IssuedInvoiceCustomer>(
        std::make_shared<InvoiceCustomerByScreens<handoff::IssuedInvoiceCustomer, handoff::InvoiceKind::Issued>>(r));
    r.provide<handoff::StockEntryCustomer>(std::make_shared<StockEntryCustomerByScreens>(r));
}

} // namespace shell
