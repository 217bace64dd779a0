// The stock rules without a database: stock codes, the price and amount of a line, the movement
// number typed on the entry screen, numbers typed into search fields, the value of what is left,
// and the groups of the printed stock list.
#include "db/errors.h"
#include "stock/stockrules.h"

#include <QtTest>

using namespace stock;

class TestStockRules : public QObject {
    Q_OBJECT

private slots:
    void stockCodeJoinsCodeAndPlace()
    {
        QCOMPARE(stokKodu("H01", "Merkez"), QString("ST-H01Merkez"));
        QCOMPARE(stokKodu("A1", "Şube"), QString("ST-A1Şube"));
    }

    void linePriceAndAmount()
    {
        // Sale price going out, purchase price coming in or back.
        QCOMPARE(satirFiyati(Cikis, 12.5, 8), 12.5);
        QCOMPARE(satirFiyati(Giris, 12.5, 8), 8.0);
        QCOMPARE(satirFiyati(Iade, 12.5, 8), 8.0);
        // An amount only when quantity and price are both above 0.
        QCOMPARE(satirTutari(3, 12.5).value_or(0), 37.5);
        QVERIFY(!satirTutari(0, 12.5));
        QVERIFY(!satirTutari(3, 0));
        QVERIFY(!satirTutari(-2, 12.5));
    }

    void movementNumberIsAWholeNumber()
    {
        QCOMPARE(hareketNumarasi("17"), 17LL);
        QCOMPARE(hareketNumarasi(" 42 "), 42LL);
        for (const char* bad : {"", "abc", "1.5", "17a"})
            QVERIFY_THROWS_EXCEPTION(db::ConversionError, hareketNumarasi(QString::fromLatin1(bad)));
    }

    void searchNumbers()
    {
        struct Case {
            const char* text;
            std::optional<double> price;
            bool fails;
        };
        const Case prices[] = {
            {"12,5", 12.5, false}, {"12.5", 12.5, false}, {" 1.234,50 ", 1234.5, false}, {"40", 40.0, false},
            {"", std::nullopt, false}, {"abc", std::nullopt, true}, {"12,5,1", std::nullopt, true},
        };
        for (const Case& k : prices) {
            if (k.fails) {
                QVERIFY_THROWS_EXCEPTION(InvalidSearch, fiyatAlani(QString::fromLatin1(k.text), "x"));
                continue;
            }
            QVERIFY(fiyatAlani(QString::fromLatin1(k.text), "x") == k.price);
        }
        QVERIFY(sayiAlani(" 12 ", "x") == std::optional<qlonglong>(12));
        QVERIFY(!sayiAlani("", "x"));
        try {
            sayiAlani("1a", "Adet alanına yalnızca rakam giriniz.");
            QFAIL("letters taken as a count");
        } catch (const InvalidSearch& e) {
            QCOMPARE(e.message(), QString("Adet alanına yalnızca rakam giriniz."));
        }
    }

    void valueOfWhatIsLeft()
    {
        // 4 left at 12.5 with 18 % VAT: 4 × 12.5 × 1.18.
        QCOMPARE(stokDegeri(4, 12.5, 18), 59.0);
        QCOMPARE(stokDegeri(0, 12.5, 18), 0.0);
    }

    void stockListGroupsByPlace()
    {
        auto row = [](const char* place, qlonglong kalan, qlonglong bos, double tutar) {
            return QVariantMap{{"Stok_Yeri", QString::fromUtf8(place)},
                               {"Kalan_Adet", kalan},
                               {"bosstokadedi", bos},
                               {"ToplamTutar", tutar}};
        };
        const QList<QVariantMap> out =
            yereGoreGrupla({row("Merkez", 5, 1, 10), row("Merkez", 2, 0, 4), row("Şube", 7, 2, 3)});
        QCOMPARE(out.size(), 3);
        QCOMPARE(out[0].value("grupBasligi").toString(), QString("Merkez"));
        QVERIFY(!out[0].contains("grupSonu"));
        QVERIFY(!out[1].contains("grupBasligi"));
        QCOMPARE(out[1].value("grupSonu").toString(), QString("Merkez"));
        QCOMPARE(out[1].value("grupKalanAdet").toLongLong(), 7LL);
        QCOMPARE(out[1].value("grupBosAdet").toLongLong(), 1LL);
        QCOMPARE(out[1].value("grupToplamTutar").toDouble(), 14.0);
        // A place of one row opens and closes its group on that row.
        QCOMPARE(out[2].value("grupBasligi").toString(), QString("Şube"));
        QCOMPARE(out[2].value("grupKalanAdet").toLongLong(), 7LL);
        QVERIFY(yereGoreGrupla({}).isEmpty());
    }
};

QTEST_APPLESS_MAIN(TestStockRules)
#include "tst_stockrules.moc"
