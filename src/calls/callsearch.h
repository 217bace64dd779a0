#pragma once
// The call log as the call screens read it: the six handling states of a call, the call query
// over the calls that have a customer, and its search as server-side conditions.
#include "db/criteria.h"

#include <QDate>
#include <QStringList>
#include <stdexcept>

namespace db {
class DataSet;
}

namespace calls {

// The handling states of a call, in the order the screens offer them. A new call is "Beklemede".
const QStringList& islemDegerleri();
inline const QString kBeklemede = QStringLiteral("Beklemede");

// What the operator typed or chose in the call query's search fields.
struct CallSearch {
    QString telefon, ad, soyad, aboneNo, islem;
    QDate tarih; // null: any day
};

// A search field holding something the search cannot use; the text is the message shown.
class InvalidCallSearch : public std::runtime_error {
public:
    explicit InvalidCallSearch(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// The call query: every logged call that belongs to a customer (cari), with the customer's
// first name and surname, newest first. Columns: AboneNo, Tarih, Saat, CallerID, Islem,
// Aciklama, abonead, abonesoyad.
void setupCallQuery(db::DataSet& query);
// The search as conditions on that query. A first name or surname selects the customers whose
// name begins with the text; the subscriber number, the calling number (written as the caller
// would dial it: a leading 0 or spaces are fine), the day and the state must match exactly.
// Throws InvalidCallSearch when the subscriber number or the telephone is not a number.
db::Criteria callSearchCriteria(const CallSearch& search);

} // namespace calls
