#pragma once
// Order entry as other areas reach it: the subscriber query (choose-a-customer mode) and the
// call monitoring ("Siparis Al") hand a customer to it; order entry opens the subscriber query
// to choose one.
#include <QString>
#include <QVariant>

namespace handoff {

// The customer an order header takes: account number, name, surname and full address; the
// telephones fill the header's telephone fields that are still empty.
struct OrderCustomer {
    QVariant musteriNo; // cari.cariNo (null when the customer has none)
    QString ad, soyad, adres;
    QVariant telefon1, telefon2;
};

class OrderTaking {
public:
    virtual ~OrderTaking() = default;
    // The current order entry screen takes the customer into its order header and shows
    // itself; false when there is no order entry screen.
    virtual bool putCustomerOnCurrentOrder(const OrderCustomer& customer) = 0;
    // Opens a new order entry screen with a new order for the customer.
    virtual void newOrderFor(const OrderCustomer& customer) = 0;
};

class CustomerSearchForOrder {
public:
    virtual ~CustomerSearchForOrder() = default;
    // Opens the subscriber query in its choose-for-an-order mode.
    virtual void openForOrder() = 0;
};

} // namespace handoff
