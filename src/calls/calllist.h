#pragma once
// The call list of the monitoring screen: the call log with, for each call, its customer's name
// and full address, newest call first. Edits go back to calling by its ID: the call's date, its
// handling state, and its customer (with the note that goes with it).
#include "db/criteria.h"

#include <QString>
#include <QVariant>

namespace db {
class Connection;
class DataSet;
}

namespace calls {

// Columns: ID, Saat, Tarih, Islem, Aciklama, CallerID, AboneNo and the customer's columns the
// texts are built from; calculated "abonead" (name and surname, or the note of a call without a
// customer) and "tamadres" (full address).
void setupCallList(db::DataSet& calls);
// "Sadece Bekleyenler": the calls still waiting.
db::Criteria waitingCalls();

// The customer of a call, as order entry takes it.
struct CallCustomer {
    qlonglong aboneNo = 0; // cari.Aboneno, the customer's key
    QVariant cariNo;       // cari.cariNo, the account number orders carry (null when none)
    QString ad, soyad, adres;
    QVariant telefon, telefon2, gsm;
    // The customer's numbers that are given (telefon, telefon2, gsm), in that order.
    QVariantList phones() const;
};
// The customer of the call list's current row (aboneNo 0 when the call has none).
CallCustomer currentCustomer(const db::DataSet& calls);

// A customer offered by the "Tam Adres" list: its number and what the list shows.
struct CustomerOption {
    qlonglong aboneNo = 0;
    QString text; // "Ad Soyad - full address"
};
// Up to `limit` customers whose first name, surname or full telephone number begins with the
// text (any customers when it is empty), by surname.
QList<CustomerOption> customerOptions(db::Connection& connection, const QString& text, int limit = 50);

// Gives the current call the customer: its AboneNo, and no "Tanımsız Abone" note any more.
// Saves the row at once and reads it again so the name and address follow.
void assignCustomer(db::DataSet& calls, qlonglong aboneNo);

} // namespace calls
