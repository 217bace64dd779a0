/*
 * Sets up the call list dataset and works with the customer behind each call. setupCallList builds
 * one query that joins each call to its customer and to the customer's neighbourhood and district
 * names, and adds computed name and address columns. currentCustomer reads the customer of the
 * selected row. customerOptions searches customers to pick one, building its own address text from
 * the same columns. assignCustomer writes the picked number into the selected call, posts it and
 * refreshes the list. kCustomerColumns and kCustomerJoins are shared by the call query and the
 * customer search, so both see the same aliases.
 */
#include "calls/calllist.h"

#include "calls/phonenumber.h"
#include "db/connection.h"
#include "db/dataset.h"
#include "subscribers/customertext.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace calls {

namespace {

// The customer columns each row carries, as the address and name texts need them.
const char* const kCustomerColumns =
    "k.Aboneno AS cariAboneno, k.abonead AS cariAd, k.abonesoyad AS cariSoyad, k.cariNo, k.telefon, k.telefon2, k.gsm, m.mahalle AS mahalleAdi, "
    "k.cadde, k.sokak, k.site, k.apt, k.`no`, k.kat, k.daire, i.ilce AS ilceAdi, k.AdresDetay";

// m and i are looked up by ID only for their names. LEFT joins keep customers whose neighbourhood
// or district is missing.
const char* const kCustomerJoins =
    "LEFT JOIN mahalle m ON m.ID = k.mahalle LEFT JOIN ilce i ON i.ID = k.ilce";

QString adresOf(const db::DataSet& d, int row)
{
    // cariAboneno is null when the join found no customer, which includes every call with AboneNo
    // 0.
    if (d.valueAt(row, QStringLiteral("cariAboneno")).isNull())
        return {}; // no customer row behind the call
    subscribers::AddressParts a;
    a.mahalle = d.valueAt(row, QStringLiteral("mahalleAdi")).toString();
    a.cadde = d.valueAt(row, QStringLiteral("cadde")).toString();
    a.sokak = d.valueAt(row, QStringLiteral("sokak")).toString();
    a.site = d.valueAt(row, QStringLiteral("site")).toString();
    a.apt = d.valueAt(row, QStringLiteral("apt")).toString();
    a.no = d.valueAt(row, QStringLiteral("no")).toString();
    a.kat = d.valueAt(row, QStringLiteral("kat"));
    a.daire = d.valueAt(row, QStringLiteral("daire"));
    a.ilce = d.valueAt(row, QStringLiteral("ilceAdi")).toString();
    a.adresDetay = d.valueAt(row, QStringLiteral("AdresDetay")).toString();
    // tamAdres assembles the text from these parts, the names coming from the joined tables.
    return subscribers::tamAdres(a);
}

} // namespace

void setupCallList(db::DataSet& calls)
{
    // The c.AboneNo <> 0 condition keeps a call without a customer from matching a customer row
    // numbered 0.
    calls.setQuery(QStringLiteral("SELECT c.ID, c.Saat, c.Tarih, c.Islem, c.Aciklama, c.CallerID, c.AboneNo, ") +
                   QLatin1String(kCustomerColumns) +
                   QStringLiteral(" FROM calling c LEFT JOIN cari k ON k.Aboneno = c.AboneNo AND c.AboneNo <> 0 ") +
                   QLatin1String(kCustomerJoins));
    // Newest calls first, by ID.
    calls.setOrderBy(QStringLiteral("c.ID DESC"));
    calls.setUpdateTable(QStringLiteral("calling"), {QStringLiteral("ID")},
                         {QStringLiteral("Tarih"), QStringLiteral("Islem"), QStringLiteral("Aciklama"),
                          QStringLiteral("AboneNo")});
    // A call without a customer shows its note ("Tanımsız Abone") in place of the name.
    calls.addCalculated(QStringLiteral("abonead"), QMetaType::QString, [](const db::DataSet& d, int row) {
        if (d.valueAt(row, QStringLiteral("cariAboneno")).isNull())
            return d.valueAt(row, QStringLiteral("Aciklama"));
        return QVariant(subscribers::adSoyad(d.valueAt(row, QStringLiteral("cariAd")).toString(),
                                             d.valueAt(row, QStringLiteral("cariSoyad")).toString()));
    });
    calls.addCalculated(QStringLiteral("tamadres"), QMetaType::QString,
                        [](const db::DataSet& d, int row) { return QVariant(adresOf(d, row)); });
}

db::Criteria waitingCalls()
{
    // A waiting call is one whose Islem is "Beklemede".
    return db::Criteria().equals(QStringLiteral("c.Islem"), QStringLiteral("Beklemede"));
}

CallCustomer currentCustomer(const db::DataSet& d)
{
    CallCustomer c;
    // A closed dataset or no selected row gives an empty CallCustomer.
    if (!d.isOpen() || d.currentRow() < 0)
        return c;
    const int row = d.currentRow();
    c.aboneNo = d.valueAt(row, QStringLiteral("AboneNo")).toLongLong();
    // AboneNo 0 means no customer; only aboneNo is set, to 0.
    if (c.aboneNo == 0)
        return c;
    c.cariNo = d.valueAt(row, QStringLiteral("cariNo"));
    c.ad = d.valueAt(row, QStringLiteral("cariAd")).toString();
    c.soyad = d.valueAt(row, QStringLiteral("cariSoyad")).toString();
    c.adres = adresOf(d, row);
    c.telefon = d.valueAt(row, QStringLiteral("telefon"));
    c.telefon2 = d.valueAt(row, QStringLiteral("telefon2"));
    c.gsm = d.valueAt(row, QStringLiteral("gsm"));
    return c;
}

QVariantList CallCustomer::phones() const
{
    QVariantList out;
    // A phone counts when it is not null and reads as a number above zero. A 0 or a non-numeric
    // value is left out.
    for (const QVariant& p : {telefon, telefon2, gsm})
        if (!p.isNull() && p.toLongLong() > 0)
            out << p;
    return out;
}

QList<CustomerOption> customerOptions(db::Connection& connection, const QString& text, int limit)
{
    db::Criteria c;
    const QString t = text.trimmed();
    // Empty text after trimming applies no filter, so the first customers in name order come back.
    if (!t.isEmpty()) {
        QVector<db::Criteria> any{db::Criteria().beginsWith(QStringLiteral("k.abonead"), t),
                                  db::Criteria().beginsWith(QStringLiteral("k.abonesoyad"), t)};
        // When callerIdValue reads the text as a number, exact matches on any of the three phone
        // columns are added beside the name prefixes.
        if (const auto n = callerIdValue(t))
            for (const char* col : {"k.telefon", "k.telefon2", "k.gsm"})
                any << db::Criteria().equals(QLatin1String(col), *n);
        c.anyOf(any);
    }
    QString sql = QStringLiteral("SELECT ") + QLatin1String(kCustomerColumns) +
                  QStringLiteral(" FROM cari k ") + QLatin1String(kCustomerJoins);
    if (!c.isEmpty())
        sql += QStringLiteral(" WHERE ") + c.where();
    // A limit below 1 is raised to 1.
    sql += QStringLiteral(" ORDER BY k.abonesoyad, k.abonead, k.Aboneno LIMIT %1").arg(std::max(1, limit));
    QSqlQuery q = connection.exec(sql, c.params());
    QList<CustomerOption> out;
    while (q.next()) {
        subscribers::AddressParts a;
        const QSqlRecord r = q.record();
        // Columns are found by name in the record, so the aliases from kCustomerColumns are used.
        auto col = [&q, &r](const char* name) { return q.value(r.indexOf(QLatin1String(name))); };
        a.mahalle = col("mahalleAdi").toString();
        a.cadde = col("cadde").toString();
        a.sokak = col("sokak").toString();
        a.site = col("site").toString();
        a.apt = col("apt").toString();
        a.no = col("no").toString();
        a.kat = col("kat");
        a.daire = col("daire");
        a.ilce = col("ilceAdi").toString();
        a.adresDetay = col("AdresDetay").toString();
        CustomerOption o;
        o.aboneNo = col("cariAboneno").toLongLong();
        const QString name = subscribers::adSoyad(col("cariAd").toString(), col("cariSoyad").toString());
        const QString adres = subscribers::tamAdres(a);
        // The text is "name - address", or the name alone when the address is empty.
        o.text = adres.isEmpty() ? name : name + QStringLiteral(" - ") + adres;
        out << o;
    }
    return out;
}

void assignCustomer(db::DataSet& calls, qlonglong aboneNo)
{
    // Nothing happens without an open dataset, a selected row and a positive number.
    if (!calls.isOpen() || calls.currentRow() < 0 || aboneNo <= 0)
        return;
    calls.setValue(QStringLiteral("AboneNo"), aboneNo);
    // The abonead column shows Aciklama only while no customer is joined. So the "Tanımsız Abone"
    // note is cleared once a customer is assigned.
    if (calls.text(QStringLiteral("Aciklama")) == QStringLiteral("Tanımsız Abone"))
        calls.setValue(QStringLiteral("Aciklama"), QString());
    calls.post();
    // Refreshing reloads the rows, so the joined customer columns follow the new AboneNo.
    calls.refresh();
}

} // namespace calls
