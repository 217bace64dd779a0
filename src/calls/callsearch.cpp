/*
 * Builds the read-only call query, which joins each call to its customer in cari, and turns the
 * operator's search fields into server-side conditions on it. Empty fields add no condition, and a
 * subscriber number or telephone that cannot be read as a number throws InvalidCallSearch.
 */
#include "calls/callsearch.h"

#include "calls/phonenumber.h"
#include "db/dataset.h"

namespace calls {

const QStringList& islemDegerleri()
{
    static const QStringList values = {
        QStringLiteral("Beklemede"),    QStringLiteral("Sipariş Alındı"), QStringLiteral("Abone Bulunamadı"),
        QStringLiteral("Yanlış Çağrı"), QStringLiteral("İptal Edildi"),   QStringLiteral("Teslim Edildi"),
    };
    return values;
}

void setupCallQuery(db::DataSet& query)
{
    // The call log stores the customer's cari.Aboneno, so the names come from cari by that key;
    // a call logged without a customer (AboneNo 0) has no row there and is not listed.
    query.setQuery(QStringLiteral(
        "SELECT calling.AboneNo, calling.Tarih, calling.Saat, calling.CallerID, calling.Islem, calling.Aciklama, "
        "cari.abonead, cari.abonesoyad FROM calling JOIN cari ON cari.Aboneno = calling.AboneNo"));
    // ID breaks ties between calls logged in the same second, so their order stays the same from
    // one read to the next.
    query.setOrderBy(QStringLiteral("calling.Tarih DESC, calling.Saat DESC, calling.ID DESC"));
    query.setReadOnly(true);
}

db::Criteria callSearchCriteria(const CallSearch& s)
{
    db::Criteria c;
    if (!s.ad.isEmpty())
        c.beginsWith(QStringLiteral("cari.abonead"), s.ad);
    if (!s.soyad.isEmpty())
        c.beginsWith(QStringLiteral("cari.abonesoyad"), s.soyad);
    if (const QString no = s.aboneNo.trimmed(); !no.isEmpty()) {
        bool ok = false;
        // " 12 " is trimmed to "12" and matches 12. "12a" fails the parse and throws.
        const qlonglong n = no.toLongLong(&ok);
        if (!ok)
            throw InvalidCallSearch(QStringLiteral("Abone numarası bir sayı olmalıdır."));
        c.equals(QStringLiteral("calling.AboneNo"), n);
    }
    if (!s.telefon.trimmed().isEmpty()) {
        // The typed number is matched in the form callerIdValue gives it. When it gives none, the
        // search throws.
        const auto n = callerIdValue(s.telefon);
        if (!n)
            throw InvalidCallSearch(QStringLiteral("Telefon numarası yalnızca rakamlardan oluşmalıdır."));
        c.equals(QStringLiteral("calling.CallerID"), *n);
    }
    // A null date adds no condition, so the search covers every day.
    if (s.tarih.isValid())
        c.equals(QStringLiteral("calling.Tarih"), s.tarih);
    if (!s.islem.isEmpty())
        c.equals(QStringLiteral("calling.Islem"), s.islem);
    return c;
}

} // namespace calls
