#pragma once
// The rules of stock movements, free of the database and the screens:
// - the stock code of a product in a place: "ST-" + product code + place (ST-H01Merkez);
// - the unit price of a line: the product's sale price when goods go out, its purchase price
//   when they come in or come back;
// - the line amount: quantity × unit price, only when both are above 0;
// - the movement number typed into the stock entry screen: a whole number;
// - numbers typed into search fields: a price with a decimal comma or point, a count in digits;
// - the value of what is left: quantity left × sale price with its VAT;
// - the stock list grouped by place for the printed report.
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>
#include <stdexcept>

namespace stock {

// islemturu of stok_hareket.
enum IslemTuru { Giris = 0, Iade = 1, Cikis = 2 };

// The places goods are kept in, as the lists offer them.
QStringList stokYerleri();

QString stokKodu(const QString& urunkod, const QString& stokyeri);

// Sale price for an outgoing line (Çıkış), purchase price otherwise.
double satirFiyati(int islemturu, double urunSatis, double urunAlis);

// Miktar × Urun_Fiyat, or nothing when either is 0 or below (the line then gets no amount).
std::optional<double> satirTutari(qlonglong miktar, double fiyat);

// The movement number in the "Hareket_Id" field (spaces around it ignored); throws
// db::ConversionError when the text is not a whole number.
qlonglong hareketNumarasi(const QString& text);

// A search field that must hold a number and does not.
class InvalidSearch : public std::runtime_error {
public:
    explicit InvalidSearch(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// A price typed into a search field: "12,5", "12.5" or "1.234,50"; nothing for an empty text;
// throws InvalidSearch with `message` otherwise.
std::optional<double> fiyatAlani(const QString& text, const QString& message);
// A count typed into a search field: digits only (spaces ignored); nothing for an empty text;
// throws InvalidSearch with `message` otherwise.
std::optional<qlonglong> sayiAlani(const QString& text, const QString& message);

// The value of what is left of a stock code: Kalan_Adet × Urun_Satis × (1 + KDV_Oran / 100).
double stokDegeri(qlonglong kalanAdet, double urunSatis, qlonglong kdvOran);

// The rows of the stock list with what the printed report needs to show a group each time the
// place (Stok_Yeri) changes from one row to the next (the list is sorted by place, so each place
// is one group): the first row of a group carries "grupBasligi" (the place), its last row
// "grupSonu" (the place) with the group's totals "grupKalanAdet", "grupBosAdet" and
// "grupToplamTutar". The rows keep their order and their fields.
QList<QVariantMap> yereGoreGrupla(const QList<QVariantMap>& rows);

} // namespace stock
