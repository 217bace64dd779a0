// The pricing and area rules of a carpet line and the derived amounts and texts of an order.
#include "orders/pricing.h"

#include <QtTest>

using namespace orders;

class TestOrderRules : public QObject {
    Q_OBJECT
private slots:
    // Each row feeds amountsWhenBoyChanges; the m2 and tutar columns are checked only when the
    // computed column says a value comes back.
    void boyChange_data()
    {
        QTest::addColumn<QString>("tip");
        QTest::addColumn<double>("en");
        QTest::addColumn<double>("boy");
        QTest::addColumn<double>("fiyat");
        QTest::addColumn<bool>("computed");
        QTest::addColumn<double>("m2");
        QTest::addColumn<double>("tutar");
        // 200 by 300 gives 200*300/10000 = 6 for the area, and 6 at 10 gives 60.
        QTest::newRow("ordinary") << "YUN-Yün-Halı" << 200.0 << 300.0 << 10.0 << true << 6.0 << 60.0;
        // For kOverlok the area is the bare product 200*300 = 60000, so at price 1 the amount is
        // also 60000.
        QTest::newRow("overlok: bare product") << kOverlok << 200.0 << 300.0 << 1.0 << true << 60000.0 << 60000.0;
        // While the length is being typed, kTopllok is still divided like an ordinary line (6 and
        // 60); compare the store row, which gives 60000.
        QTest::newRow("topllok: centimetres until stored") << kTopllok << 200.0 << 300.0 << 10.0 << true << 6.0 << 60.0;
        // A zero width yields no value at all, so the 0.0 area and amount here are never compared.
        QTest::newRow("no width: nothing") << "YUN-Yün-Halı" << 0.0 << 300.0 << 10.0 << false << 0.0 << 0.0;
        // A zero length still yields a value, with both area and amount zero.
        QTest::newRow("no length yet") << "YUN-Yün-Halı" << 200.0 << 0.0 << 10.0 << true << 0.0 << 0.0;
    }
    void boyChange()
    {
        QFETCH(QString, tip);
        QFETCH(double, en);
        QFETCH(double, boy);
        QFETCH(double, fiyat);
        QFETCH(bool, computed);
        const auto a = amountsWhenBoyChanges(tip, en, boy, fiyat);
        // Presence is compared first, so a row that expects no value fails here instead of at a
        // dereference below.
        QCOMPARE(a.has_value(), computed);
        if (a) {
            QTEST(a->m2, "m2");
            QTEST(a->tutar, "tutar");
        }
    }

    // Rows for amountsWhenStored, which also takes the typed area m2In and the piece count adet.
    void store_data()
    {
        QTest::addColumn<QString>("tip");
        QTest::addColumn<double>("en");
        QTest::addColumn<double>("boy");
        QTest::addColumn<double>("m2In");
        QTest::addColumn<double>("fiyat");
        QTest::addColumn<int>("adet");
        QTest::addColumn<double>("m2");
        QTest::addColumn<double>("tutar");
        // With m2In at 0 the area comes from the sizes (6); the next row types the same 6 and
        // keeps it.
        QTest::newRow("ordinary, area from sizes") << "A" << 200.0 << 300.0 << 0.0 << 10.0 << 1 << 6.0 << 60.0;
        QTest::newRow("ordinary, area kept") << "A" << 200.0 << 300.0 << 6.0 << 10.0 << 1 << 6.0 << 60.0;
        // Without sizes, the typed area is used as is: 4.5 at 10 gives 45.
        QTest::newRow("typed area, no sizes") << "A" << 0.0 << 0.0 << 4.5 << 10.0 << 1 << 4.5 << 45.0;
        QTest::newRow("overlok keeps computed area") << kOverlok << 200.0 << 300.0 << 60000.0 << 1.0 << 1 << 60000.0 << 60000.0;
        // kTopllok ignores the typed 6 and stores 200*300 = 60000, so at 2 the amount is 120000.
        QTest::newRow("topllok always En x Boy") << kTopllok << 200.0 << 300.0 << 6.0 << 2.0 << 1 << 60000.0 << 120000.0;
        // kYorgiye is priced per piece, 25 * 3 = 75, and the typed area 6 is kept without taking
        // part in the amount.
        QTest::newRow("yorgiye by the piece") << kYorgiye << 200.0 << 300.0 << 6.0 << 25.0 << 3 << 6.0 << 75.0;
        QTest::newRow("yorgiye without sizes") << kYorgiye << 0.0 << 0.0 << 0.0 << 25.0 << 3 << 0.0 << 75.0;
        // For other types the piece count does not multiply: 100*100/10000 = 1 at 10 gives 10, not
        // 50.
        QTest::newRow("adet ignored elsewhere") << "A" << 100.0 << 100.0 << 0.0 << 10.0 << 5 << 1.0 << 10.0;
    }
    void store()
    {
        QFETCH(QString, tip);
        QFETCH(double, en);
        QFETCH(double, boy);
        QFETCH(double, m2In);
        QFETCH(double, fiyat);
        QFETCH(int, adet);
        const LineAmounts a = amountsWhenStored(tip, en, boy, m2In, fiyat, adet);
        QTEST(a.m2, "m2");
        QTEST(a.tutar, "tutar");
    }

    void amountsAndTexts()
    {
        // discountAmount takes the rate first and the total second: 10 percent of 250 is 25.
        QCOMPARE(discountAmount(10, 250), 25.0);
        QCOMPARE(discountAmount(7, 99), 6.93); // no rounding
        QCOMPARE(netTutar(100, 10), 90.0);
        QCOMPARE(odemeDurumuText(1), QStringLiteral("Odendi"));
        QCOMPARE(odemeDurumuText(QVariant()), QStringLiteral("Odenmedi"));
        QCOMPARE(teslimDurumText(1), QStringLiteral("Teslim Edildi"));
        QCOMPARE(teslimDurumText(0), QStringLiteral("Teslim Edilmemiş"));
        QCOMPARE(sevkZamaniText(0), QStringLiteral("1.Sevk Saati"));
        QCOMPARE(sevkZamaniText(1), QStringLiteral("2.Sevk Saati"));
        // A ten-digit number is printed with a leading 0 and grouped 4-3-2-2; a seven-digit one is
        // printed unchanged.
        QCOMPARE(phoneText(5321112233LL), QStringLiteral("0532 111 22 33"));
        QCOMPARE(phoneText(4641234), QStringLiteral("4641234"));
        QCOMPARE(phoneText(QVariant()), QString());
        // Dot for thousands, comma for decimals, always two decimals.
        QCOMPARE(moneyText(1234.5), QStringLiteral("1.234,50"));
    }

    // What is still owed is the net amount less what was paid.
    void kalan_data()
    {
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("discount");
        QTest::addColumn<double>("paid");
        QTest::addColumn<double>("kalan");
        QTest::newRow("part paid") << 100.0 << 10.0 << 30.0 << 60.0;
        // 244.90 - 24.49 - 220.41 is zero only up to floating error, so the check below uses a
        // tolerance instead of QCOMPARE.
        QTest::newRow("net paid in full") << 244.90 << 24.49 << 220.41 << 0.0;
        QTest::newRow("no discount") << 100.0 << 0.0 << 0.0 << 100.0;
    }
    void kalan()
    {
        QFETCH(double, total);
        QFETCH(double, discount);
        QFETCH(double, paid);
        QFETCH(double, kalan);
        QVERIFY(qAbs(kalanTutar(total, discount, paid) - kalan) < 1e-9);
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QVariant>("en");
        QTest::addColumn<QVariant>("boy");
        QTest::addColumn<double>("m2");
        QTest::addColumn<QVariant>("adet");
        // En and boy are QVariant so that a row can leave a size empty.
        QTest::addColumn<QString>("problem"); // the start of the message; empty when stored
        const QString yun = QStringLiteral("Mar-Hal-Yün");
        QTest::newRow("sizes") << yun << QVariant(200.0) << QVariant(300.0) << 6.0 << QVariant(1) << "";
        QTest::newRow("negative width") << yun << QVariant(-100.0) << QVariant(200.0) << -2.0 << QVariant(1) << "En";
        QTest::newRow("zero length") << yun << QVariant(100.0) << QVariant(0.0) << 0.0 << QVariant(1) << "Boy";
        QTest::newRow("area typed") << yun << QVariant() << QVariant() << 4.0 << QVariant(1) << "";
        // With no sizes, only a positive typed area passes; a zero or negative area is reported
        // under En.
        QTest::newRow("nothing") << yun << QVariant() << QVariant() << 0.0 << QVariant(1) << "En";
        QTest::newRow("negative area") << yun << QVariant() << QVariant() << -4.0 << QVariant(1) << "En";
        QTest::newRow("by the piece") << QString(kYorgiye) << QVariant() << QVariant() << 0.0 << QVariant(3) << "";
        // A per-piece type needs a piece count above zero.
        QTest::newRow("no pieces") << QString(kYorgiye) << QVariant() << QVariant() << 0.0 << QVariant(0) << "Adet";
    }
    void refusals()
    {
        QFETCH(QString, tip);
        QFETCH(QVariant, en);
        QFETCH(QVariant, boy);
        QFETCH(double, m2);
        QFETCH(QVariant, adet);
        QFETCH(QString, problem);
        const QString p = lineProblem(tip, en, boy, m2, adet);
        // The actual message is printed on failure, which shows which field was named.
        QVERIFY2(problem.isEmpty() ? p.isEmpty() : p.startsWith(problem), qPrintable(p));
    }

    void discounts()
    {
        // Both ends of 0 to 100 are accepted.
        QVERIFY(discountRateProblem(0).isEmpty());
        QVERIFY(discountRateProblem(100).isEmpty());
        QVERIFY(!discountRateProblem(101).isEmpty());
        QVERIFY(!discountRateProblem(-1).isEmpty());
        // An amount equal to the order total is accepted; the refusal text shows the total in
        // comma-decimal form.
        QVERIFY(discountAmountProblem(244.90, 244.90).isEmpty());
        QCOMPARE(discountAmountProblem(500, 244.90),
                 QStringLiteral("İskonto tutarı 0 ile sipariş tutarı (244,90) arasında olmalıdır."));
        QVERIFY(!discountAmountProblem(-1, 244.90).isEmpty());
        // The rate is named only when it produced the amount.
        QCOMPARE(discountLabel(10, 24.49, 244.90), QStringLiteral("İskonto (%10)"));
        // 10 percent of 244.90 is 24.49, not 30, so the rate is left out of the label.
        QCOMPARE(discountLabel(10, 30, 244.90), QStringLiteral("İskonto"));
        QCOMPARE(discountLabel(0, 30, 244.90), QStringLiteral("İskonto"));
    }
};

// Runs without creating an application object; the order checks here call only the functions under
// test.
QTEST_APPLESS_MAIN(TestOrderRules)
#include "tst_orderrules.moc"
