#include "cash/cashdata.h"

#include "db/connection.h"
#include "db/dataset.h"

namespace cash {

void defineKasaTable(db::DataSet& ds) { ds.setTable(QStringLiteral("kasa")); }

void defineKasaGruplariTable(db::DataSet& ds) { ds.setTable(QStringLiteral("kasagruplari")); }

void defineKasaHareketTable(db::DataSet& ds)
{
    // Tutar and masrafturu are filled by the database from the amounts and the group.
    ds.setTable(QStringLiteral("kasahareketleri"));
}

void setNewMovementDefaults(db::DataSet& ds)
{
    ds.setValue(QStringLiteral("islemtarihi"), QDate::currentDate().startOfDay());
    ds.setValue(QStringLiteral("edGelir"), 0.0);
    ds.setValue(QStringLiteral("edGider"), 0.0);
    ds.setValue(QStringLiteral("kasaKodu"), kVarsayilanKasa);
}

void defineIntakeReport(db::DataSet& ds)
{
    // Money taken in only: of the cash book, the incomes (an expense is money going out and
    // never adds to the total). UNION ALL: two movements alike in every column shown are two
    // amounts taken in, and both count. An account number may be shared by several customer rows; each movement takes the
    // names of the first of them (lowest Aboneno), so it is listed once, and a movement whose
    // account has no customer row is listed without names rather than left out of the total.
    ds.setQuery(QStringLiteral(
        "SELECT cariad, carisoyad, unvan, islemtarihi, islemturu, Tutar, aciklama FROM ("
        "SELECT c.cariad, c.carisoyad, c.Unvan AS unvan, h.islemtarihi, h.islemturu, h.Tutar, h.aciklama, "
        "1 AS kaynak, h.ID AS kayitNo "
        "FROM carihareket h LEFT JOIN cari c "
        "ON c.Aboneno = (SELECT MIN(c2.Aboneno) FROM cari c2 WHERE c2.cariNo = h.cariNo) "
        "WHERE h.islemturu = 1 "
        "UNION ALL "
        "SELECT NULL, NULL, NULL, k.islemtarihi, 0, k.Tutar, k.masrafturu, 0, k.ID FROM kasahareketleri k "
        "WHERE k.edGelir > 0"
        ") kasarapor"));
    ds.setOrderBy(QStringLiteral("islemtarihi, kaynak, kayitNo"));
    ds.setReadOnly(true);
    ds.addCalculated(QStringLiteral("ADSoyad"), QMetaType::QString, [](const db::DataSet& d, int row) {
        return QVariant(adSoyadText(d.valueAt(row, QStringLiteral("cariad")), d.valueAt(row, QStringLiteral("carisoyad"))));
    });
    ds.addCalculated(QStringLiteral("islembicimi"), QMetaType::QString, [](const db::DataSet& d, int row) {
        return QVariant(islemBicimiText(d.valueAt(row, QStringLiteral("islemturu"))));
    });
}

std::optional<int> islemturuOf(const QString& islemBicimi)
{
    if (islemBicimi == QLatin1String("Borc"))
        return 0;
    if (islemBicimi == QLatin1String("Alacak"))
        return 1;
    return std::nullopt;
}

db::Criteria intakeCriteria(const QDate& from, const QDate& to, const QString& islemBicimi)
{
    db::Criteria c;
    c.dateRange(QStringLiteral("islemtarihi"), from, to);
    if (const auto tur = islemturuOf(islemBicimi))
        c.equals(QStringLiteral("islemturu"), *tur);
    return c;
}

QString islemBicimiText(const QVariant& islemturu)
{
    if (islemturu.isNull() || !islemturu.isValid())
        return {};
    bool ok = false;
    const int t = islemturu.toInt(&ok);
    if (!ok)
        return {};
    if (t == 0)
        return QStringLiteral("Borç Kaydedildi");
    if (t == 1)
        return QStringLiteral("Alacak Kaydedildi");
    return {};
}

QString firmaAdi(db::Connection& connection)
{
    const QVariant name = connection.scalar(QStringLiteral("SELECT Firma_Ad FROM firma ORDER BY ID LIMIT 1"));
    return name.isValid() ? name.toString() : QString();
}

QString tarihAraligiText(const QDate& from, const QDate& to)
{
    const QString f = QStringLiteral("dd.MM.yyyy");
    if (!from.isValid() && !to.isValid())
        return QStringLiteral("Tümü");
    return (from.isValid() ? from.toString(f) : QString()) + QStringLiteral(" - ") + (to.isValid() ? to.toString(f) : QString());
}

QString adSoyadText(const QVariant& ad, const QVariant& soyad)
{
    return (ad.toString() + QLatin1Char(' ') + soyad.toString()).trimmed();
}

} // namespace cash
