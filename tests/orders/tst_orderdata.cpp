// The order data sets against the real server: line pricing when stored, the receipt's derived
// fields, the order list's conditions and write-back, the discount query, and deleting an order.
#include "orders/orderdata.h"
#include "orders/pricing.h"

#include "db/connection.h"
#include "db/dataset.h"
#include "db/errors.h"
#include "testdb.h"

#include <QtTest>

using db::DataSet;
using namespace orders;

// Each test starts with reset(). Every order and line is inserted directly with SQL, and the
// data-set functions from orders are then checked against what the server stores.
class TestOrderData : public QObject {
    Q_OBJECT

    db::Connection& c() { return testsupport::database(); }

    // Each product gets KDV 18, brand 'DOR' and unit 'm2'. Net_Fiyat is the price that
    // priceLineForStore is given through netFiyat.
    void product(const QString& kod, const QString& ad, double fiyat)
    {
        c().exec(QStringLiteral("INSERT INTO urun_tanimla (Urun_Kod, Urun_Cinsi, Urun_Ad, Birim, Net_Fiyat, KDV_Oran, Marka)"
                                " VALUES (?, 'YUN', ?, 'm2', ?, 18, 'DOR')"),
                 {kod, ad, fiyat});
    }
    // Toplam_Tutar is stored as 0 and Adres as 'Yeni mah.'. The write-back test checks that both
    // stay as they are, while odendi, odenen and iskonto fill OdemeDurumu, Odenen_Tutar and
    // iskontoTutari.
    void order(qlonglong no, const QString& ad, const QString& soyad, const QDate& tarih, int odendi = 0,
               double odenen = 0, double iskonto = 0)
    {
        c().exec(QStringLiteral("INSERT INTO siparis_master (SiparisNo, musAd, musSoyad, Teslimalinan_Tarih, OdemeDurumu,"
                                " Odenen_Tutar, Toplam_Tutar, TeslimDurumu, iskontoTutari, Adres)"
                                " VALUES (?, ?, ?, ?, ?, ?, 0, 0, ?, 'Yeni mah.')"),
                 {no, ad, soyad, tarih.startOfDay(), odendi, odenen, iskonto});
    }
    // m2 is 1 and Birim_Fiyat equals Tutar, so each line's amount is exactly the tutar passed in.
    void line(qlonglong no, const QString& tip, double tutar, int adet = 1)
    {
        c().exec(QStringLiteral("INSERT INTO siparis_detay (SiparisNo, HaliTipi, m2, Birim_Fiyat, Tutar, Adet)"
                                " VALUES (?, ?, 1, ?, ?, ?)"),
                 {no, tip, tutar, tutar, adet});
    }
    // Clears the three tables and adds two products: the area-priced 'DOR-YUN-Yün Halı' at 10, and
    // the Yorgiye code at 25.
    void reset()
    {
        testsupport::clearTables({QStringLiteral("siparis_master"), QStringLiteral("siparis_detay"),
                                  QStringLiteral("urun_tanimla")});
        product(QStringLiteral("DOR-YUN-Yün Halı"), QStringLiteral("Yün Halı"), 10);
        product(kYorgiyeCode(), QStringLiteral("Yorgan"), 25);
    }
    static QString kYorgiyeCode() { return QStringLiteral("Mar-Hal-Yorgiye"); }

private slots:
    void linesArePricedWhenStored()
    {
        reset();
        order(7, QStringLiteral("Ali"), QStringLiteral("Kaya"), QDate::currentDate());
        DataSet tb;
        defineLineTable(tb);
        // Limits the table to the lines of order 7.
        tb.setCriteria(oneOrder(7));
        tb.open();

        // Boy typed: area and amount at once; a unit price typed into the grid is replaced.
        tb.append();
        setLineDefaults(tb, 7, QStringLiteral("DOR-YUN-Yün Halı"));
        tb.setValue(QStringLiteral("Birim_Fiyat"), 10.0);
        tb.setValue(QStringLiteral("En"), 200.0);
        tb.setValue(QStringLiteral("Boy"), 300.0);
        QVERIFY(updateAmountsForBoy(tb));
        // The numbers fit 200 × 300 / 10000 = 6 m2, and Tutar is 6 × the Birim_Fiyat of 10 = 60.
        QCOMPARE(tb.value(QStringLiteral("m2")).toDouble(), 6.0);
        QCOMPARE(tb.value(QStringLiteral("Tutar")).toDouble(), 60.0);
        tb.setValue(QStringLiteral("Birim_Fiyat"), 99.0);
        // The 99 typed into Birim_Fiyat is replaced by the product's Net_Fiyat of 10, so the
        // stored Tutar stays 60 and is not 6 × 99.
        priceLineForStore(tb, netFiyat(c(), QStringLiteral("DOR-YUN-Yün Halı")));
        tb.post();
        QCOMPARE(c().scalar(QStringLiteral("SELECT Tutar FROM siparis_detay WHERE SiparisNo = 7")).toDouble(), 60.0);

        // A piece-priced line; an unknown code is priced 0.
        tb.append();
        setLineDefaults(tb, 7, kYorgiyeCode());
        tb.setValue(QStringLiteral("Adet"), 3);
        priceLineForStore(tb, netFiyat(c(), kYorgiyeCode()));
        tb.post();
        // No size is entered for this line: 3 pieces × 25 = 75.
        QCOMPARE(c().scalar(QStringLiteral("SELECT Tutar FROM siparis_detay WHERE HaliTipi = ?"), {kYorgiyeCode()}).toDouble(),
                 75.0);
        QCOMPARE(netFiyat(c(), QStringLiteral("YOK")), 0.0);

        // Editing an old line after a price change reprices it.
        c().exec(QStringLiteral("UPDATE urun_tanimla SET Net_Fiyat = 12 WHERE Urun_Ad = 'Yün Halı'"));
        QVERIFY(tb.locate(QStringLiteral("HaliTipi"), QStringLiteral("DOR-YUN-Yün Halı")));
        tb.setValue(QStringLiteral("Adet"), 2);
        priceLineForStore(tb, netFiyat(c(), tb.value(QStringLiteral("HaliTipi")).toString()));
        tb.post();
        // After the price rise to 12, the stored amount is 6 m2 × 12 = 72. The Adet of 2 does not
        // multiply the area-priced line.
        QCOMPARE(c().scalar(QStringLiteral("SELECT Tutar FROM siparis_detay WHERE HaliTipi LIKE 'DOR%'")).toDouble(), 72.0);
    }

    void receiptFields()
    {
        reset();
        order(5, QStringLiteral("Ali"), QStringLiteral("Kaya"), QDate::currentDate(), 1, 0, 10);
        line(5, QStringLiteral("DOR-YUN-Yün Halı"), 60);
        line(5, QStringLiteral("DOR-YUN-Yün Halı"), 40);
        line(5, QStringLiteral("SILINMIS"), 5); // product gone: drops out of the receipt
        line(6, QStringLiteral("DOR-YUN-Yün Halı"), 1000);
        DataSet qu;
        ReceiptOptions o;
        o.withHeaderNo = true;
        defineReceipt(qu, o);
        qu.setCriteria(receiptOf(5));
        qu.open();
        // Order 6's line is outside receiptOf(5), and the 'SILINMIS' line has no product, so 2 of
        // order 5's 3 lines remain.
        QCOMPARE(qu.serverCount(), 2);
        QCOMPARE(qu.value(QStringLiteral("AdSoyad")).toString(), QStringLiteral("AliKaya"));
        QCOMPARE(qu.value(QStringLiteral("Odeme_Durumu")).toString(), QStringLiteral("Odendi"));
        QCOMPARE(qu.value(QStringLiteral("TeslimDurum")).toString(), QStringLiteral("Teslim Edilmemiş"));
        // withHeaderNo adds the header's number as SiparisNo_1, next to the line's own SiparisNo.
        QCOMPARE(qu.value(QStringLiteral("SiparisNo_1")).toLongLong(), 5);
        QCOMPARE(qu.value(QStringLiteral("Urun_Ad")).toString(), QStringLiteral("Yün Halı"));
        // The head of the printed receipt: the lines' total, pieces, and the net amount after
        // the header's discount of 10, from the lines themselves.
        const QList<QVariantMap> orders = receiptOrders(qu);
        QCOMPARE(orders.size(), 1);
        // 60 + 40 = 100, and the 'SILINMIS' line's 5 is not included. The net amount is 100 less
        // the header's discount of 10, which gives 90.
        QCOMPARE(orders[0].value(QStringLiteral("Toplam")).toDouble(), 100.0);
        QCOMPARE(orders[0].value(QStringLiteral("Adet")).toInt(), 2);
        QCOMPARE(orders[0].value(QStringLiteral("NetTutar")).toDouble(), 90.0);
    }

    void orderListConditionsAndWriteBack()
    {
        reset();
        const QDate today = QDate::currentDate();
        order(1, QStringLiteral("Ali"), QStringLiteral("Kaya"), today, 0, 30, 10);
        line(1, QStringLiteral("DOR-YUN-Yün Halı"), 60, 2);
        line(1, QStringLiteral("DOR-YUN-Yün Halı"), 40, 1);
        order(2, QStringLiteral("Ayşe"), QStringLiteral("Şahin"), today.addDays(-3), 1, 50);
        line(2, QStringLiteral("DOR-YUN-Yün Halı"), 50);
        order(3, QStringLiteral("Veli"), QStringLiteral("Kaya"), today.addDays(-20));
        line(3, QStringLiteral("DOR-YUN-Yün Halı"), 10);
        order(4, QStringLiteral("Linesiz"), QStringLiteral("Kaya"), today); // no lines: never listed

        DataSet qu;
        defineOrderList(qu);
        // Closes the data set, replaces the criteria and opens it again, then walks from the first
        // row until next() fails. The currentRow check ends the walk at once when nothing was
        // found.
        auto rows = [&](const OrderSearch& s) {
            qu.close();
            qu.setCriteria(orderListCriteria(s));
            qu.open();
            QList<qlonglong> nos;
            for (qu.first(); qu.currentRow() >= 0; ) {
                nos << qu.value(QStringLiteral("siparisNo")).toLongLong();
                if (!qu.next())
                    break;
            }
            return nos;
        };
        OrderSearch last10;
        last10.from = today.addDays(-10);
        last10.to = today;
        // Order 3, from 20 days ago, falls outside the range, and order 4 has no lines. Order 2,
        // from 3 days ago, is inside, so the bounds include both ends.
        QCOMPARE(rows(last10), (QList<qlonglong>{1, 2}));
        QVERIFY(qu.locate(QStringLiteral("siparisNo"), 1));
        // 3 is the Adet of 2 plus 1, although the order has only two lines. The stored
        // Toplam_Tutar is 0, so the 100 comes from the lines.
        QCOMPARE(qu.value(QStringLiteral("halıadedi")).toLongLong(), 3);
        QCOMPARE(qu.value(QStringLiteral("Toplam_Tutar")).toDouble(), 100.0);
        QCOMPARE(qu.value(QStringLiteral("Kalan_Tutar")).toDouble(), 60.0); // net (100 - 10) less the 30 paid
        QCOMPARE(qu.value(QStringLiteral("AdSoyad")).toString(), QStringLiteral("Ali Kaya"));
        // 150 = order 1's 100 + order 2's 50.
        QCOMPARE(qu.aggregate(QStringLiteral("SUM(Toplam_Tutar)")).toDouble(), 150.0);
        // Order 1 leaves 60, and order 2 leaves 50 − 50 = 0, which gives 60.
        QCOMPARE(qu.aggregate(kKalanTutarSum).toDouble(), 60.0);

        OrderSearch s;
        s.soyad = QStringLiteral("Kay");
        QCOMPARE(rows(s), (QList<qlonglong>{1, 3}));
        // Both flags together leave nothing: the paid and unpaid conditions are combined, not
        // offered as alternatives.
        s.odemesiYapilanlar = true;
        s.odemesiYapilmayanlar = true;
        QCOMPARE(rows(s), QList<qlonglong>{});
        OrderSearch quote;
        // The quote and the % are matched as plain text, and nothing is found.
        quote.ad = QStringLiteral("A'%");
        QCOMPARE(rows(quote), QList<qlonglong>{});
        OrderSearch byNo;
        byNo.siparisNo = QStringLiteral(" 2 ");
        QCOMPARE(rows(byNo), QList<qlonglong>{2});
        // The spaces around " 2 " are trimmed, but "2x" is refused while the criteria are built,
        // before any query runs.
        byNo.siparisNo = QStringLiteral("2x");
        QVERIFY_THROWS_EXCEPTION(db::ConversionError, orderListCriteria(byNo));

        // Only the five columns of the fixed update reach the database.
        rows(last10);
        QVERIFY(qu.locate(QStringLiteral("siparisNo"), 1));
        qu.setValue(QStringLiteral("Odenen_Tutar"), 100.0);
        qu.setValue(QStringLiteral("OdemeDurumu"), 1);
        qu.setValue(QStringLiteral("TeslimDurumu"), 1);
        qu.setValue(QStringLiteral("ciktiAlma"), 1);
        qu.setValue(QStringLiteral("iskontoTutari"), 15.0);
        // Adres is not one of the writable columns, so setValue throws at once instead of waiting
        // for post.
        QVERIFY_THROWS_EXCEPTION(db::DataLayerError, qu.setValue(QStringLiteral("Adres"), QStringLiteral("Başka")));
        qu.post();
        QSqlQuery r = c().exec(QStringLiteral("SELECT Odenen_Tutar, OdemeDurumu, TeslimDurumu, ciktiAlma, iskontoTutari,"
                                                    " Adres, Toplam_Tutar FROM siparis_master WHERE SiparisNo = 1"));
        QVERIFY(r.next());
        QCOMPARE(r.value(0).toDouble(), 100.0);
        QCOMPARE(r.value(1).toInt(), 1);
        QCOMPARE(r.value(2).toInt(), 1);
        QCOMPARE(r.value(3).toInt(), 1);
        QCOMPARE(r.value(4).toDouble(), 15.0);
        // Adres and Toplam_Tutar keep their inserted values, while the five written columns take
        // the new ones.
        QCOMPARE(r.value(5).toString(), QStringLiteral("Yeni mah."));
        QCOMPARE(r.value(6).toDouble(), 0.0);
        // Net 100 − 15 = 85, less the 100 paid, gives −15.
        QCOMPARE(qu.value(QStringLiteral("Kalan_Tutar")).toDouble(), -15.0); // 100 paid on a net of 85
    }

    void lineQueryConditions()
    {
        reset();
        const QDate today = QDate::currentDate();
        order(1, QStringLiteral("Ali"), QStringLiteral("Kaya"), today);
        line(1, QStringLiteral("DOR-YUN-Yün Halı"), 60);
        line(1, kYorgiyeCode(), 25);
        line(1, QStringLiteral("SILINMIS"), 5);
        order(2, QStringLiteral("Ayşe"), QStringLiteral("Şahin"), today.addDays(-1), 1);
        line(2, QStringLiteral("DOR-YUN-Yün Halı"), 50);
        DataSet qu;
        defineLineQuery(qu);
        auto count = [&](const LineSearch& s) {
            qu.close();
            qu.setCriteria(lineQueryCriteria(s));
            qu.open();
            return qu.serverCount();
        };
        // Four lines exist, but the 'SILINMIS' line has no product, so only 3 are counted.
        QCOMPARE(count({}), 3);
        LineSearch s;
        s.siparisNo = QStringLiteral("1");
        QCOMPARE(count(s), 2);
        // Order 1's lines that remain: 60 + 25 = 85.
        QCOMPARE(qu.aggregate(QStringLiteral("SUM(Tutar)")).toDouble(), 85.0);
        s = {};
        s.tarih = today.addDays(-1);
        QCOMPARE(count(s), 1);
        s = {};
        s.urunAd = QStringLiteral("Yün Halı");
        s.odemesiYapilmayanlar = true;
        // Order 2's 'Yün Halı' line is left out because order 2 is marked paid, which leaves order
        // 1's line alone.
        QCOMPARE(count(s), 1);
    }

    void discountRateAndAmount()
    {
        reset();
        order(9, QStringLiteral("Ali"), QStringLiteral("Kaya"), QDate::currentDate());
        line(9, QStringLiteral("DOR-YUN-Yün Halı"), 200);
        line(9, QStringLiteral("DOR-YUN-Yün Halı"), 50);
        order(10, QStringLiteral("Linesiz"), QStringLiteral("Kaya"), QDate::currentDate());
        DataSet qu;
        defineDiscountQuery(qu);
        qu.setCriteria(discountCriteria(QStringLiteral("10")));
        qu.open();
        // Order 10 has no lines, so it is not found.
        QVERIFY(qu.isEmpty()); // an order without lines is not found
        qu.filter(discountCriteria(QStringLiteral("9")));
        // 250 = 200 + 50, taken from order 9's lines.
        QCOMPARE(qu.value(QStringLiteral("siparisTutar")).toDouble(), 250.0);

        auto stored = [&](const char* col) {
            return c().scalar(QStringLiteral("SELECT %1 FROM siparis_master WHERE SiparisNo = 9").arg(QLatin1String(col)));
        };
        qu.setValue(QStringLiteral("iskontoOrani"), 10);
        applyDiscountRate(qu);
        qu.post();
        // A rate of 10 on 250 gives 25, so NetTutar is 250 − 25 = 225.
        QCOMPARE(stored("iskontoTutari").toDouble(), 25.0);
        QCOMPARE(qu.value(QStringLiteral("NetTutar")).toDouble(), 225.0);
        qu.setValue(QStringLiteral("iskontoTutari"), 30.0);
        qu.post();
        // An amount typed directly is stored as it is. The rate stays 10 and is not worked out
        // again from the 30.
        QCOMPARE(stored("iskontoOrani").toInt(), 10);
        QCOMPARE(qu.value(QStringLiteral("NetTutar")).toDouble(), 220.0);
        qu.setValue(QStringLiteral("iskontoOrani"), 0);
        applyDiscountRate(qu);
        qu.post();
        // A rate of 0 leaves the stored discount amount of 30 in place.
        QCOMPARE(stored("iskontoTutari").toDouble(), 30.0);
    }

    void deletingAnOrderDeletesItsLines()
    {
        reset();
        order(4, QStringLiteral("Ali"), QStringLiteral("Kaya"), QDate::currentDate());
        line(4, QStringLiteral("DOR-YUN-Yün Halı"), 60);
        order(8, QStringLiteral("Veli"), QStringLiteral("Kaya"), QDate::currentDate());
        line(8, QStringLiteral("DOR-YUN-Yün Halı"), 60);
        DataSet tb;
        defineHeaderTable(tb);
        tb.open();
        QVERIFY(tb.locate(QStringLiteral("SiparisNo"), 4));
        tb.setValue(QStringLiteral("musAd"), QStringLiteral("Değişti")); // pending edit is dropped
        // Order 4's header and its line go, and the unposted name change is not written. Order 8
        // and its line remain.
        removeOrder(tb);
        QCOMPARE(c().scalar(QStringLiteral("SELECT COUNT(*) FROM siparis_detay WHERE SiparisNo = 4")).toInt(), 0);
        QCOMPARE(c().scalar(QStringLiteral("SELECT COUNT(*) FROM siparis_master")).toInt(), 1);
        QCOMPARE(c().scalar(QStringLiteral("SELECT COUNT(*) FROM siparis_detay")).toInt(), 1);

        // A header not stored yet is only dropped: the lines of that number stay.
        tb.append();
        setHeaderDefaults(tb, QDateTime::currentDateTime());
        tb.setValue(QStringLiteral("SiparisNo"), 8);
        // The appended header was never stored. Removing it only cancels the insert, so order 8's
        // stored line stays and the table returns to Browse.
        removeOrder(tb);
        QCOMPARE(c().scalar(QStringLiteral("SELECT COUNT(*) FROM siparis_detay")).toInt(), 1);
        QCOMPARE(tb.state(), DataSet::State::Browse);
    }
};

QTEST_GUILESS_MAIN(TestOrderData)
#include "tst_orderdata.moc"
