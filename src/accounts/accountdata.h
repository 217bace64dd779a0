#pragma once
// The data behind the account screens, without widgets: the customer list of the account query
// with its balances and totals, the customer list of movement entry, the movement table, and the
// movement list of the detail and statement screen, each with its search as bound conditions.
#include "db/criteria.h"
#include "handoff/accountpick.h"

#include <QDate>
#include <QString>
#include <stdexcept>

namespace db {
class Connection;
class DataSet;
}

namespace accounts {

// A search field that holds something the search cannot use; the text is the message shown.
class InvalidSearch : public std::runtime_error {
public:
    explicit InvalidSearch(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// Adds the calculated balance fields `Bakiye` and the type field to a data set that has the
// customer's debit and credit totals.
void addBalanceFields(db::DataSet& ds, const QString& borc, const QString& alacak,
                      const QString& typeField = QStringLiteral("BakiyeTuru"));

// ---- Account query ----

// Every customer, one row each, in number order: Aboneno,
// cariNo, cariad, carisoyad, telefon, tckimlik, C_Grup, iskonto_oran, iskonto, unvan, Alacak,
// borc, Fatura_Adresi, fvd, fvno, fsorumlu, and the calculated Bakiye and BakiyeTuru.
void setupAccountQuery(db::DataSet& query);

struct AccountSearch {
    QString ad, soyad, firma, aboneNo, tcKimlik, grup;
    bool sadeceBorclu = false; // only customers whose debit exceeds their credit
};
// The search as conditions (customers with a subscriber number above 0 and what was typed);
// throws InvalidSearch when the subscriber number is not a number.
db::Criteria accountSearchCriteria(const AccountSearch& search);

// The totals over every customer the query selects (not only the rows read): the credit and
// debit sums and the balance between them, without a type.
struct AccountTotals {
    double alacak = 0, borc = 0;
    double bakiye() const;
};
AccountTotals accountTotals(const db::DataSet& query);

// A row of the account query as the picker hands it on.
handoff::AccountChoice accountChoiceAt(const db::DataSet& query, int row);

// ---- Movement entry ----

// The movement table, showing no stored movement: only the one being entered.
void setupMovementTable(db::DataSet& movements);
// The next movement code (see islemKodu).
QString nextMovementCode(db::Connection& connection);

// The customer list beside the entry: Aboneno, cariNo, abonead, abonesoyad, telefon, Alacak,
// Borc, and the calculated Bakiye and Bakiyeturu.
void setupMovementCustomers(db::DataSet& customers);
// The quick search: first name begins with `ad`; account number equals `cariNo` (digits only,
// else InvalidSearch).
db::Criteria movementCustomerCriteria(const QString& ad, const QString& cariNo);

// ---- Movement detail and statement ----

// The movements with their customers, each movement once (under the first customer row of its
// account number), whatever the customer's group and whether or not it has a housing estate,
// in date order: ID, CariNo, Alacak, borc, C_Grup, cariad, carisoyad, islemtur, aciklama,
// islemtarihi, islemturu, Tutar, unvan, Adres, Daire, and the calculated islembicimi, ADSoyad,
// BakiyeTuru and Bakiye (the customer's balance today, the same on each of its rows), and
// EkstreAdresi (see statementAddress).
void setupMovementList(db::DataSet& list);
// The address a statement is sent to: the housing estate's address with the flat number, or,
// for a customer without an estate, the customer's own full address.
QString statementAddress(const db::DataSet& list, int row);

struct MovementSearch {
    QString cariNo, ad, soyad, unvan, grup, islemBicimi;
    QDate baslangic, bitis; // an invalid date leaves that side open; both days are included
};
// Throws InvalidSearch when the account number is not a number.
db::Criteria movementSearchCriteria(const MovementSearch& search);

// The business's name for report headings (the first company defined; empty when none).
QString businessName(db::Connection& connection);

} // namespace accounts
