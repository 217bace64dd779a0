#pragma once
// The data behind the subscriber screens, without widgets: how each screen's tables and queries
// are set up, the defaults of new rows, the save-time checks, the quick searches and the
// subscriber search as server-side criteria. Screens bind to what these functions prepare.
#include "db/criteria.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>
#include <stdexcept>

namespace db {
class Connection;
class DataSet;
}

namespace subscribers {

// The province every customer created on the card belongs to (Rize).
inline constexpr int kDefaultProvince = 53;

// ---- Customers (cari), the subscriber card ----

// The customer table, newest first; new rows get the card's defaults.
void setupCari(db::DataSet& cari);
// Defaults of a new customer: today, group "SAHIS", province 53, empty name and surname,
// zero credit and debit.
void cariDefaults(db::DataSet& cari);

// A save-time check that failed: the plain message and the field that receives the focus.
struct SaveCheck {
    QString message;
    QString field;
};
// The card's checks on the current row, in order; the first that fails is returned.
std::optional<SaveCheck> cariSaveCheck(const db::DataSet& cari);

// Quick search of the card: each non-empty text selects the customers whose column begins
// with it (first name, surname, group).
db::Criteria cariQuickSearch(const QString& ad, const QString& soyad, const QString& grup);
// Number filter of the card: the customers with this account number.
db::Criteria cariNumberFilter(qlonglong cariNo);

// A district list (ilce) of one province, by name, and a neighbourhood list (mahalle) that
// follows the district chosen; both read from the server.
void setupDistrictList(db::DataSet& ilce, int province);
void setupNeighbourhoodList(db::DataSet& mahalle);
// The neighbourhoods of one district; a district not given shows every neighbourhood.
db::Criteria neighbourhoodsOf(const QVariant& district);

// Gives the customer the earlier calls logged without a customer from one of its numbers.
// Returns the number of calls that got the customer.
int assignEarlierCalls(db::Connection& connection, qlonglong aboneno, const QVariantList& numbers);

// ---- Subscriber query ----

// What the operator typed or chose in the search fields.
struct SubscriberSearch {
    QString ad, soyad, telefon, aboneNumarasi, ilce, mahalle, cadde;
};

// A search field that holds something the search cannot use; the text is the message shown.
class InvalidSearch : public std::runtime_error {
public:
    explicit InvalidSearch(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// The customer query: every customer (with or without district and neighbourhood), its
// district and neighbourhood names and the full address, sorted by surname.
void setupSubscriberQuery(db::DataSet& query);
// The search as conditions; throws InvalidSearch for a telephone or number that is not a number.
db::Criteria subscriberSearchCriteria(const SubscriberSearch& search);
// The same search with the chosen district and neighbourhood names turned into their rows' keys
// first (a few rows each): the customers are then searched by their own key columns, which the
// server answers from the list's order, instead of joining every customer of the district and
// sorting them all to show the first rows.
db::Criteria subscriberSearchCriteria(const SubscriberSearch& search, db::Connection& connection);
// The full address of a row of the customer query.
QString tamAdresOf(const db::DataSet& query, int row);
// The mobile numbers (above 0) of every customer the criteria select, in the order listed.
QList<qlonglong> mobileNumbers(db::Connection& connection, const db::Criteria& criteria);
// How many numbers mobileNumbers would give, counted on the server.
qlonglong mobileNumberCount(db::Connection& connection, const db::Criteria& criteria);
// Above this many numbers "Mesaj Gönderme" says how many it will add and asks first.
inline constexpr qlonglong kMobileNumbersAskAbove = 100;
// The distinct district and neighbourhood names offered by the search fields.
QStringList districtNames(db::Connection& connection);
QStringList neighbourhoodNames(db::Connection& connection);

// ---- Older subscriber table (abone), the subscriber entry screen ----

void setupAbone(db::DataSet& abone);
void aboneDefaults(db::DataSet& abone);
// Quick search: first names beginning with the text, and the subscriber with that number.
// Throws InvalidSearch when the number is not a number.
db::Criteria aboneQuickSearch(const QString& ad, const QString& aboneNo);

// ---- Address reference data ----

// Provinces by plate code, their districts and the districts' neighbourhoods, linked master to
// detail; a new district belongs to the current province, a new neighbourhood to the current
// district.
void setupAddressTables(db::DataSet& sehir, db::DataSet& ilce, db::DataSet& mahalle);

// A typed number field: digits only (spaces ignored); nullopt for empty; throws InvalidSearch
// with the message given when it is not a number.
std::optional<qlonglong> numberField(const QString& text, const QString& message);

} // namespace subscribers
