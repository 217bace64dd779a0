#pragma once
// The data sets of the cash screens: the cash boxes, the expense groups and the cash movements
// with the defaults of a new movement, and the cash intake report (the money taken in) with its
// search as server-side conditions.
#include "db/criteria.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

namespace db {
class Connection;
class DataSet;
} // namespace db

namespace cash {

// Every movement the program enters goes to the first cash box.
constexpr int kVarsayilanKasa = 1;

void defineKasaTable(db::DataSet& ds);          // kasa: ID, kasaadi
void defineKasaGruplariTable(db::DataSet& ds);  // kasagruplari: ID, grupAdi
void defineKasaHareketTable(db::DataSet& ds);   // kasahareketleri, the whole table
// A new movement: today's date (no time of day), no income, no expense, the first cash box;
// group, description and special code stay empty.
void setNewMovementDefaults(db::DataSet& ds);

// The cash intake report: the credit movements of every customer account (with the names of
// the account's customer) and the incomes of the cash book (without names, its amount and its
// expense group or description), as the columns cariad, carisoyad, unvan, islemtarihi, islemturu (1 for
// the account movements, 0 for the cash-book rows), Tutar, aciklama, and the calculated
// ADSoyad and islembicimi. Ordered by date.
void defineIntakeReport(db::DataSet& ds);

// "İşlem Biçimi": exactly "Borc" keeps islemturu 0, exactly "Alacak" islemturu 1; any other
// text keeps both.
std::optional<int> islemturuOf(const QString& islemBicimi);
// The report's conditions: the days from..to (both whole; an invalid end is open) and the kind.
db::Criteria intakeCriteria(const QDate& from, const QDate& to, const QString& islemBicimi);

// "Borç Kaydedildi" for 0, "Alacak Kaydedildi" for 1, empty otherwise.
QString islemBicimiText(const QVariant& islemturu);
// The business's name for report headings (the first company defined; empty when none).
QString firmaAdi(db::Connection& connection);
// A date range as a report heading shows it: "01.05.2026 - 31.05.2026", one end alone, or
// "Tümü" when both are open.
QString tarihAraligiText(const QDate& from, const QDate& to);

// Name and surname joined by one space.
QString adSoyadText(const QVariant& ad, const QVariant& soyad);

} // namespace cash
