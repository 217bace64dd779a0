#pragma once
// The business's credit cards (kredikartlari) and their movements (kredikarthareket): the card
// movement query with its search as server-side conditions, the totals spent and paid, and the
// tables of the card definitions screen with the defaults of a new movement.
#include "db/criteria.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

namespace db {
class Connection;
class DataSet;
} // namespace db

namespace cards {

// Movement types: spending with the card, and a payment to the card.
constexpr int kBorc = 0;
constexpr int kAlacak = 1;

// What the operator chose in the card query's filter fields.
struct CardSearch {
    QString bankaAdi, kartNo, adi, soyadi, islemTuru;
    QDate baslangic, bitis; // null: that end is open
};

// "Borc" gives 0 and "Alacak" 1, these exact texts only; any other text gives nothing.
std::optional<int> islemTuruOf(const QString& text);
// "Borç Kaydedildi" for 0, "Alacak Kaydedildi" for 1, empty otherwise.
QString islemBicimiText(const QVariant& islemTuru);

// The movement query: each movement with its card's bank and holder (a movement whose card
// number has no card is not listed), columns ID, BankaAdi, Adi, Soyadi, KartNo, Tarih,
// islemTuru, islemTutar and the calculated islemBicimi; by date.
void defineCardMovementQuery(db::DataSet& ds);
// Bank, card number, first name and surname, each a begins-with match when given.
db::Criteria cardTextCriteria(const CardSearch& search);
// Those, the type (exact list texts only) and the days from..to (both whole).
db::Criteria cardMovementCriteria(const CardSearch& search);

// All-time totals of the cards the text filters select (type and dates do not narrow them).
struct CardTotals {
    qlonglong harcanan = 0; // spent (type 0)
    qlonglong odenen = 0;   // paid (type 1)
    // Still owed on those cards: spent minus paid, never below 0.
    qlonglong odenmesiGereken() const { return std::max<qlonglong>(0, harcanan - odenen); }
};
CardTotals cardTotals(db::Connection& connection, const CardSearch& search);

// The card definitions screen: the cards, and the movements of the current card.
void defineCardTable(db::DataSet& ds);
void defineCardMovementTable(db::DataSet& ds, db::DataSet& cards);
// A new movement: today, spending ("Borç"), no amount yet.
void setNewCardMovementDefaults(db::DataSet& ds);

// The security number as lists show it: never in clear.
QString maskedGuvNo(const QVariant& guvNo);

} // namespace cards
