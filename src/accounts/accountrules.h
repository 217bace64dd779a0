#pragma once
// The rules of customer accounts that need no database: the balance shown for a customer's
// debit and credit totals, the text of a movement's direction, the movement code, and the
// tax data an issued invoice needs.
#include "handoff/accountpick.h"

#include <QString>
#include <QVariant>

namespace accounts {

// Directions of a movement (carihareket.islemturu).
inline constexpr int kBorc = 0;   // debit: added to what the customer owes
inline constexpr int kAlacak = 1; // credit: received from or credited to the customer

// A customer's balance: the difference of the debit and credit totals, with "B" when the
// customer owes (debit above credit) and "A" otherwise, a zero balance included.
struct Balance {
    double bakiye = 0;
    QString turu;
};
Balance balance(double borc, double alacak);

// "Borç Kaydedildi" for a debit, "Alacak Kaydedildi" for a credit, empty for anything else.
QString islemBicimi(const QVariant& islemturu);

// The code stored with a movement: "CH" and the number of the movement code sequence in ten
// digits (12 characters).
QString islemKodu(qlonglong number);

// The payment forms offered on movement entry, in order.
QStringList odemeBicimleri();

// What a click on a customer does for an issued invoice: the customer is taken when it has a
// tax number above 0, a tax office and an invoice address. Otherwise the picker stays open,
// with the message shown (none when there is nothing to say).
struct TaxDataCheck {
    bool accepted = false;
    QString message;
};
TaxDataCheck checkTaxData(const handoff::AccountChoice& customer);

} // namespace accounts
