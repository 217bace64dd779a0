/*
 * Turns the card query's filter fields into SQL conditions and sums, and sets up the data sets of
 * both card screens. The text filters alone build cardTextCriteria. The movement list adds the
 * type and the date range on top of them, while the totals query uses the text filters only. The
 * movement type is kept as 0 or 1 in the table, as list text "Borc" or "Alacak" in the query, and
 * as "Borç Kaydedildi" or "Alacak Kaydedildi" in the calculated column.
 */
#include "cards/carddata.h"

#include "db/connection.h"
#include "db/dataset.h"

#include <QSqlQuery>

namespace cards {

std::optional<int> islemTuruOf(const QString& text)
{
    if (text == QLatin1String("Borc"))
        return kBorc;
    if (text == QLatin1String("Alacak"))
        return kAlacak;
    return std::nullopt;
}

QString islemBicimiText(const QVariant& islemTuru)
{
    bool ok = false;
    // A null value or one that does not convert leaves ok false, so neither type matches and the
    // text stays empty.
    const int t = islemTuru.isNull() ? -1 : islemTuru.toInt(&ok);
    if (ok && t == kBorc)
        return QStringLiteral("Borç Kaydedildi");
    if (ok && t == kAlacak)
        return QStringLiteral("Alacak Kaydedildi");
    return {};
}

void defineCardMovementQuery(db::DataSet& ds)
{
    ds.setQuery(QStringLiteral(
        "SELECT kredikarthareket.ID, kredikartlari.BankaAdi, kredikartlari.Adi, kredikartlari.Soyadi, "
        "kredikarthareket.KartNo, kredikarthareket.Tarih, kredikarthareket.islemTuru, kredikarthareket.islemTutar "
        "FROM kredikarthareket JOIN kredikartlari ON kredikartlari.KartNo = kredikarthareket.KartNo"));
    // ID as the second key keeps movements of the same date in a fixed order.
    ds.setOrderBy(QStringLiteral("kredikarthareket.Tarih, kredikarthareket.ID"));
    ds.setReadOnly(true);
    ds.addCalculated(QStringLiteral("islemBicimi"), QMetaType::QString, [](const db::DataSet& d, int row) {
        return QVariant(islemBicimiText(d.valueAt(row, QStringLiteral("islemTuru"))));
    });
}

db::Criteria cardTextCriteria(const CardSearch& s)
{
    db::Criteria c;
    if (!s.bankaAdi.isEmpty())
        c.beginsWith(QStringLiteral("kredikartlari.BankaAdi"), s.bankaAdi);
    if (!s.kartNo.isEmpty())
        c.beginsWith(QStringLiteral("kredikarthareket.KartNo"), s.kartNo);
    if (!s.adi.isEmpty())
        c.beginsWith(QStringLiteral("kredikartlari.Adi"), s.adi);
    if (!s.soyadi.isEmpty())
        c.beginsWith(QStringLiteral("kredikartlari.Soyadi"), s.soyadi);
    return c;
}

db::Criteria cardMovementCriteria(const CardSearch& s)
{
    // Only the movement list gets the type and date conditions; cardTotals builds from
    // cardTextCriteria alone.
    db::Criteria c = cardTextCriteria(s);
    if (const auto tur = islemTuruOf(s.islemTuru))
        c.equals(QStringLiteral("kredikarthareket.islemTuru"), *tur);
    c.dateRange(QStringLiteral("kredikarthareket.Tarih"), s.baslangic, s.bitis);
    return c;
}

CardTotals cardTotals(db::Connection& connection, const CardSearch& search)
{
    const db::Criteria c = cardTextCriteria(search);
    QString sql = QStringLiteral(
        "SELECT kredikarthareket.islemTuru, SUM(kredikarthareket.islemTutar) FROM kredikarthareket "
        "JOIN kredikartlari ON kredikartlari.KartNo = kredikarthareket.KartNo");
    // With no text filter there is no WHERE, so the sums cover every movement that has a card.
    if (!c.isEmpty())
        sql += QStringLiteral(" WHERE ") + c.where();
    sql += QStringLiteral(" GROUP BY kredikarthareket.islemTuru");
    QSqlQuery q = connection.exec(sql, c.params());
    CardTotals t;
    while (q.next()) {
        // Grouping gives at most one row per type. Rows (0, 500) and (1, 200) give harcanan 500
        // and odenen 200, so 300 is owed. Any other type is ignored, and a type with no rows keeps
        // 0.
        const int tur = q.value(0).toInt();
        if (tur == kBorc)
            t.harcanan = q.value(1).toLongLong();
        else if (tur == kAlacak)
            t.odenen = q.value(1).toLongLong();
    }
    return t;
}

void defineCardTable(db::DataSet& ds)
{
    ds.setTable(QStringLiteral("kredikartlari"));
    ds.setOrderBy(QStringLiteral("t.BankaAdi, t.KartNo"));
}

void defineCardMovementTable(db::DataSet& ds, db::DataSet& cards)
{
    ds.setTable(QStringLiteral("kredikarthareket"));
    ds.setOrderBy(QStringLiteral("t.Tarih, t.ID"));
    ds.setMaster(&cards, QStringLiteral("KartNo"), QStringLiteral("KartNo"));
}

void setNewCardMovementDefaults(db::DataSet& ds)
{
    // The date-time is midnight at the start of today.
    ds.setValue(QStringLiteral("Tarih"), QDate::currentDate().startOfDay());
    ds.setValue(QStringLiteral("islemTuru"), kBorc);
}

QString maskedGuvNo(const QVariant& guvNo)
{
    // A null or empty value shows as empty. Any other value shows as three asterisks, whatever its
    // length.
    return guvNo.isNull() || guvNo.toString().isEmpty() ? QString() : QStringLiteral("***");
}

} // namespace cards
