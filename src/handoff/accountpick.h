#pragma once
// The account query as a customer picker: in a selection mode a click on a customer hands it
// to the screen that opened the picker. One interface per taker, each implemented by the shell
// over that area's current screen. The picker closes itself after a successful hand-off.
#include <QString>
#include <QVariant>

namespace handoff {

// A customer as the account query lists it (table cari).
struct AccountChoice {
    qlonglong aboneno = 0; // cari.Aboneno, the customer's key
    QVariant cariNo;       // cari.cariNo (null when none)
    QString cariad, carisoyad, unvan, cGrup;
    QString faturaAdresi;  // cari.Fatura_Adresi
    QString fvd;           // cari.fvd, tax office
    QVariant fvno;         // cari.fvno, tax number (null when none)
};

// Selection modes of the account query (set by the opener).
namespace AccountPickMode {
constexpr int None = 0;
constexpr int StockEntry = 2;       // the customer goes to the stock entry screen
constexpr int IncomingInvoice = 6;  // "Firma Ara" of the incoming invoice entry
constexpr int IssuedInvoice = 7;    // "Cari Arama" of the issued invoices (tax data checked first)
constexpr int OutgoingCheque = 8;   // the receiving account of an outgoing cheque
} // namespace AccountPickMode

// Each taker returns false when it has no screen to take the customer (the picker then stays
// open and says nothing).
class IncomingInvoiceCustomer {
public:
    virtual ~IncomingInvoiceCustomer() = default;
    virtual bool takeCustomer(const AccountChoice& customer) = 0;
};

class IssuedInvoiceCustomer {
public:
    virtual ~IssuedInvoiceCustomer() = default;
    virtual bool takeCustomer(const AccountChoice& customer) = 0;
};

class StockEntryCustomer {
public:
    virtual ~StockEntryCustomer() = default;
    virtual bool takeCustomer(const AccountChoice& customer) = 0;
};

class OutgoingChequeCustomer {
public:
    virtual ~OutgoingChequeCustomer() = default;
    virtual bool takeCustomer(const AccountChoice& customer) = 0;
};

// Opening the picker from another area: a new account query beside the main window in the mode.
class AccountPicker {
public:
    virtual ~AccountPicker() = default;
    virtual void openPicker(int mode) = 0;
};

} // namespace handoff
