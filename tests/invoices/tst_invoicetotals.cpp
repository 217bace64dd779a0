// The invoice amounts without a database: the line checks and the totals with their tax rates.
#include "db/errors.h"
#include "invoices/invoicetotals.h"

#include <QtTest>

using namespace invoices;

class TestInvoiceTotals : public QObject {
    Q_OBJECT

private slots:
    void lineChecks_data()
    {
        QTest::addColumn<QVariant>("miktar");
        QTest::addColumn<QVariant>("fiyat");
        QTest::addColumn<int>("check");
        QTest::addColumn<QString>("message");
        QTest::newRow("both given") << QVariant(2) << QVariant(10.0) << int(LineCheck::Ok) << QString();
        QTest::newRow("no price") << QVariant(2) << QVariant() << int(LineCheck::NoPrice) << "Fiyat grilmemis";
        QTest::newRow("price 0") << QVariant(2) << QVariant(0.0) << int(LineCheck::NoPrice) << "Fiyat grilmemis";
        QTest::newRow("quantity 0") << QVariant(0) << QVariant(10.0) << int(LineCheck::NoQuantity) << "Miktar Girilmemis";
        QTest::newRow("neither") << QVariant() << QVariant() << int(LineCheck::NoQuantity) << "Miktar Girilmemis";
        QTest::newRow("negative quantity") << QVariant(-1) << QVariant(10.0) << int(LineCheck::NoQuantity)
                                           << "Miktar Girilmemis";
    }
    void lineChecks()
    {
        QFETCH(QVariant, miktar);
        QFETCH(QVariant, fiyat);
        QFETCH(int, check);
        QFETCH(QString, message);
        QCOMPARE(int(checkLine(miktar, fiyat)), check);
        QCOMPARE(lineCheckMessage(checkLine(miktar, fiyat)), message);
    }

    void totals()
    {
        // 2 × 10 and 1 × 5 at 18%.
        InvoiceTotals t = invoiceTotals({{lineAmount(2, 10.0), 18}, {lineAmount(1, 5.0), 18}}, std::nullopt);
        QCOMPARE(t.araTutar, 25.0);
        QCOMPARE(t.kdv, 4.5);
        QCOMPARE(t.toplam, 29.5);

        // Each line at its own product's rate; a line of an unknown product at the rate held.
        t = invoiceTotals({{100, 18}, {50, 8}, {10, std::nullopt}}, 1);
        QCOMPARE(t.araTutar, 160.0);
        QCOMPARE(t.kdv, 18.0 + 4.0 + 0.1);
        QCOMPARE(t.toplam, 160.0 + 22.1);

        // No lines: all 0, with or without a rate.
        t = invoiceTotals({}, std::nullopt);
        QCOMPARE(t.toplam, 0.0);

        // A line whose rate cannot be known refuses the totals.
        QVERIFY_THROWS_EXCEPTION(db::ConversionError, invoiceTotals({{10, 18}, {5, std::nullopt}}, std::nullopt));
    }
};

QTEST_APPLESS_MAIN(TestInvoiceTotals)
#include "tst_invoicetotals.moc"
