// Codes made from names, counted in characters, and the order of the product checks.
#include "products/productrules.h"

#include <QtTest>

using namespace products;

// Data-driven tests of the code helpers and of the check order: each _data slot fills a table, and
// the slot of the same name without _data runs once per row.
class TestProductRules : public QObject {
    Q_OBJECT
private slots:
    // The expected code is the first three characters of the name, counted as they are read. A
    // base letter with a combining mark counts as one character, and so does an astral character.
    // Names of three or fewer characters stand whole, and names with the same start get the same
    // code.
    void groupAndBrandCodes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("code");
        QTest::newRow("three letters of a longer name") << "Yün Halı" << "Yün";
        QTest::newRow("second brand sharing the code") << "Merinos Lüks" << "Mer";
        QTest::newRow("first brand") << "Merinos" << "Mer";
        QTest::newRow("Turkish letters only") << "İğşçöü" << "İğş";
        QTest::newRow("exactly three") << "Abc" << "Abc";
        QTest::newRow("two characters stand whole") << "Ha" << "Ha";
        QTest::newRow("empty stays empty") << "" << "";
        QTest::newRow("space counts") << "Ü H" << "Ü H";
        // A letter written as a base letter and a combining mark is one character.
        QTest::newRow("combining mark") << QStringLiteral("Yu\u0308n Hal\u0131") << QStringLiteral("Yu\u0308n");
        // A character outside the basic plane is never cut in half.
        QTest::newRow("surrogate pair") << QStringLiteral("\U0001F9F6ab") << QStringLiteral("\U0001F9F6ab");
        // The emoji is two UTF-16 units, so the whole name is five units. The first three
        // characters are the emoji, "a" and "b", so only "c" is dropped.
        QTest::newRow("surrogate pair, longer") << QStringLiteral("\U0001F9F6abc") << QStringLiteral("\U0001F9F6ab");
    }
    void groupAndBrandCodes()
    {
        QFETCH(QString, name);
        QFETCH(QString, code);
        // Both helpers are held to the same row, so group and brand codes follow one rule.
        QCOMPARE(grupKodu(name), code);
        QCOMPARE(markaKodu(name), code);
    }

    // A product code is the brand, the group and the name part joined by dashes. The name part is
    // the name's first four characters followed by its last three. For example, "Klasik Desen"
    // gives "Klas" + "sen" = "Klassen". Short names overlap or repeat: "Halıx" gives "Halı" +
    // "lıx", and "Abc" gives "Abc" twice.
    void productCodes_data()
    {
        QTest::addColumn<QString>("marka");
        QTest::addColumn<QString>("grup");
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("code");
        QTest::newRow("first four and last three") << "Mer" << "Yün" << "Klasik Desen" << "Mer-Yün-Klassen";
        QTest::newRow("Turkish letters at both ends") << "Hal" << "İpe" << "Şık Çiçekli Göğüş" << "Hal-İpe-Şık ğüş";
        QTest::newRow("four characters") << "Mer" << "Yün" << "Abcd" << "Mer-Yün-Abcdbcd";
        QTest::newRow("five characters overlap") << "Mer" << "Yün" << "Halıx" << "Mer-Yün-Halılıx";
        QTest::newRow("three characters stand twice") << "Mer" << "Yün" << "Abc" << "Mer-Yün-AbcAbc";
        QTest::newRow("two characters stand twice") << "Mer" << "Yün" << "Ab" << "Mer-Yün-AbAb";
        // Empty parts are not skipped: both dashes stay, so three empty inputs give "--".
        QTest::newRow("no brand begins with a dash") << "" << "Yün" << "Klasik Desen" << "-Yün-Klassen";
        QTest::newRow("nothing at all") << "" << "" << "" << "--";
    }
    void productCodes()
    {
        QFETCH(QString, marka);
        QFETCH(QString, grup);
        QFETCH(QString, ad);
        QFETCH(QString, code);
        QCOMPARE(urunKodu(marka, grup, ad), code);
    }

    // The checks run in a fixed order (group, brand, name, net price, VAT rate). Only the first
    // failure is reported, together with the field it concerns.
    void checksStopAtTheFirstFailure_data()
    {
        QTest::addColumn<QString>("grup");
        QTest::addColumn<QString>("marka");
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QVariant>("net");
        QTest::addColumn<QVariant>("kdv");
        QTest::addColumn<QString>("message"); // empty: every check passes
        QTest::addColumn<int>("field");
        const int none = -1;
        // -1 marks a row where firstFailedCheck is expected to return nothing.
        QTest::newRow("all pass") << "Yün" << "Mer" << "Klasik" << QVariant(10.0) << QVariant(18) << "" << none;
        QTest::newRow("everything empty: only the group")
            << "" << "" << "" << QVariant() << QVariant() << "Halı grubu seçilmeli" << int(ProductField::UrunCinsi);
        QTest::newRow("group but no brand")
            << "Yün" << "" << "" << QVariant(0.0) << QVariant(0) << "Marka Girilmeli" << int(ProductField::Marka);
        QTest::newRow("no name") << "Yün" << "Mer" << "" << QVariant(0.0) << QVariant(0) << "Urun Adı Girilmemiş"
                                 << int(ProductField::UrunAd);
        // The net price fails when it is 0, below 0 or missing, as a null QVariant.
        QTest::newRow("net price 0") << "Yün" << "Mer" << "Klasik" << QVariant(0.0) << QVariant(0)
                                     << "Net Fiyat Girilmemiş" << int(ProductField::NetFiyat);
        QTest::newRow("net price below 0") << "Yün" << "Mer" << "Klasik" << QVariant(-5.0) << QVariant(18)
                                           << "Net Fiyat Girilmemiş" << int(ProductField::NetFiyat);
        QTest::newRow("no net price") << "Yün" << "Mer" << "Klasik" << QVariant() << QVariant(18)
                                      << "Net Fiyat Girilmemiş" << int(ProductField::NetFiyat);
        // A VAT rate of 0 is reached only once the net price is positive, here 0.01.
        QTest::newRow("VAT 0") << "Yün" << "Mer" << "Klasik" << QVariant(0.01) << QVariant(0)
                               << "KDV Oranı sıfırdan büyük olmalı" << int(ProductField::KdvOran);
    }
    void checksStopAtTheFirstFailure()
    {
        QFETCH(QString, grup);
        QFETCH(QString, marka);
        QFETCH(QString, ad);
        QFETCH(QVariant, net);
        QFETCH(QVariant, kdv);
        QFETCH(QString, message);
        QFETCH(int, field);
        // The braced arguments run group, brand, name, net, VAT, and the _data columns are
        // declared in the same order.
        const auto failed = firstFailedCheck({grup, marka, ad, net, kdv});
        if (message.isEmpty()) {
            QVERIFY(!failed);
            return;
        }
        QVERIFY(failed);
        QCOMPARE(failed->message, message);
        // The field is compared as an int because the data column stores ints.
        QCOMPARE(int(failed->field), field);
    }
};

QTEST_GUILESS_MAIN(TestProductRules)
#include "tst_productrules.moc"
