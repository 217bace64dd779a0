/*
 * Builds the product data sets on db::DataSet. Each table definition fixes its table and appends a
 * beforePost hook, so codes and the invoice price are settled on every store. The picker side
 * defines a read-only joined query, turns a ProductFilter into db::Criteria for it, reads a chosen
 * row back as a ProductChoice, and fills the group and brand lists with plain queries.
 */
#include "products/productdata.h"

#include "db/connection.h"
#include "db/dataset.h"
#include "products/productline.h"
#include "products/productrules.h"

#include <QSqlQuery>

namespace products {

void defineGroupTable(db::DataSet& ds)
{
    ds.setTable(QStringLiteral("urun_grup"));
    ds.beforePost.append([](db::DataSet& d) {
        // Grup_Kod is recomputed from the name on every store, so renaming a group also changes
        // its code; the name "Yün Halı" stores "Yün".
        d.setValue(QStringLiteral("Grup_Kod"), grupKodu(d.text(QStringLiteral("Grup_Ad"))));
    });
}

void defineBrandTable(db::DataSet& ds)
{
    ds.setTable(QStringLiteral("marka"));
    ds.beforePost.append([](db::DataSet& d) {
        d.setValue(QStringLiteral("Marka_Kod"), markaKodu(d.text(QStringLiteral("Marka_Ad"))));
    });
}

void defineProductTable(db::DataSet& ds)
{
    ds.setTable(QStringLiteral("urun_tanimla"));
    // The page's "Fatura Fiyatı" is the one invoice price: the picker hands it on as Fatura_Alis.
    ds.beforePost.append([](db::DataSet& d) {
        const QVariant price = d.value(QStringLiteral("Fatura_Fiyati"));
        // Writes only when the two differ, so a row whose prices already agree gets no change from
        // the hook; a null Fatura_Fiyati is copied as null.
        if (d.value(QStringLiteral("Fatura_Alis")) != price)
            d.setValue(QStringLiteral("Fatura_Alis"), price);
    });
}

void composeUrunKod(db::DataSet& p)
{
    // The group segment comes from the product's own group (Urun_Cinsi holds a group code).
    p.setValue(QStringLiteral("Urun_Kod"), urunKodu(p.text(QStringLiteral("Marka")), p.text(QStringLiteral("Urun_Cinsi")),
                                                    p.text(QStringLiteral("Urun_Ad"))));
}

void setNewProductDefaults(db::DataSet& p)
{
    p.setValue(QStringLiteral("Birim"), QStringLiteral("m2"));
    p.setValue(QStringLiteral("KDV_Oran"), 18);
    // Urun_Kod is cleared rather than kept from another row; composeUrunKod fills it in later.
    p.setValue(QStringLiteral("Urun_Kod"), QVariant());
    p.setValue(QStringLiteral("birim_Fiyat"), 0.0);
    p.setValue(QStringLiteral("Net_Fiyat"), 0.0);
    p.setValue(QStringLiteral("Fatura_Fiyati"), 0.0);
    p.setValue(QStringLiteral("Fatura_Alis"), 0.0);
    p.setValue(QStringLiteral("Urun_Alis"), 0.0);
    p.setValue(QStringLiteral("Urun_Satis"), 0.0);
}

void defineProductList(db::DataSet& ds)
{
    // The second text relates the three tables by code, so a product row appears once for each
    // brand and group row whose codes match its Marka and Urun_Cinsi.
    ds.setQuery(QStringLiteral("SELECT urun_grup.Grup_Ad, marka.Marka_Ad, urun_tanimla.Urun_Kod, urun_tanimla.Urun_Alis, "
                               "urun_tanimla.Fatura_Alis, urun_tanimla.KDV_Oran, urun_tanimla.Stok_Yeri, "
                               "urun_tanimla.Urun_Ad FROM marka, urun_grup, urun_tanimla"),
                QStringLiteral("(urun_tanimla.Marka = marka.Marka_Kod) AND (urun_tanimla.Urun_Cinsi = urun_grup.Grup_Kod)"));
    ds.setReadOnly(true);
}

db::Criteria productListCriteria(const ProductFilter& f)
{
    // Each non-empty field adds one condition, so an all-empty filter gives empty criteria; urunAd
    // "Kil" with grupAd "Yün" gives a name-prefix test and an exact group-name test.
    db::Criteria c;
    if (!f.urunAd.isEmpty())
        c.beginsWith(QStringLiteral("urun_tanimla.Urun_Ad"), f.urunAd);
    if (!f.urunKod.isEmpty())
        c.beginsWith(QStringLiteral("urun_tanimla.Urun_Kod"), f.urunKod);
    if (!f.grupAd.isEmpty())
        c.equals(QStringLiteral("urun_grup.Grup_Ad"), f.grupAd);
    if (!f.markaAd.isEmpty())
        c.equals(QStringLiteral("marka.Marka_Ad"), f.markaAd);
    return c;
}

ProductChoice productChoiceAt(const db::DataSet& list, int row)
{
    auto v = [&](const char* field) { return list.valueAt(row, QString::fromLatin1(field)); };
    ProductChoice p;
    p.urunKod = v("Urun_Kod").toString();
    p.urunAd = v("Urun_Ad").toString();
    p.grupAd = v("Grup_Ad").toString();
    p.markaAd = v("Marka_Ad").toString();
    p.faturaAlis = v("Fatura_Alis");
    p.urunAlis = v("Urun_Alis");
    p.kdvOran = v("KDV_Oran");
    p.stokYeri = v("Stok_Yeri").toString();
    return p;
}

namespace {
QStringList names(db::Connection& c, const QString& sql)
{
    QStringList list;
    // Only the first column of each result row is taken; with DISTINCT in the query each name
    // comes once, in the order the server returns.
    QSqlQuery q = c.exec(sql);
    while (q.next())
        list << q.value(0).toString();
    return list;
}
} // namespace

QStringList groupNames(db::Connection& c) { return names(c, QStringLiteral("SELECT DISTINCT Grup_Ad FROM urun_grup")); }

QStringList brandNames(db::Connection& c) { return names(c, QStringLiteral("SELECT DISTINCT Marka_Ad FROM marka")); }

} // namespace products
