// The pricing and area rules of a carpet line and the derived amounts and texts of an order.
#include "orders/pricing.h"

#include <QtTest>

using namespace orders;

class TestOrderRules : public QObject {
    Q_OBJECT
private slots:
    void boyChange_data()
    {
        QTest::addColumn<QString>("tip");
        QTest::addColumn<double>("en");
        QTest::addColumn<double>("boy");
        QTest::addColumn<double>("fiyat");
        QTest::addColumn<bool>("computed");
        QTest::addColumn<double>("m2");
        QTest::addColumn<double>("tutar");
        QTest::newRow("ordinary") << "YUN-Yün-Halı" << 200.0 << 300.0 << 10.0 << true << 6.0 << 60.0;
        QTest::newRow("overlok: bare product") << kOverlok << 200.0 << 300.0 << 1.0 << true << 60000.0 << 60000.0;
        QTest::newRow("topllok: centimetres until stored") << kTopllok << 200.0 << 300.0 << 10.0 << true << 6.0 << 60.0;
        QTest::newRow("no width: nothing") << "YUN-Yün-Halı" << 0.0 << 300.0 << 10.0 << false << 0.0 << 0.0;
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
        QCOMPARE(a.has_value(), computed);
        if (a) {
            QTEST(a->m2, "m2");
            QTEST(a->tutar, "tutar");
        }
    }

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
        QTest::newRow("ordinary, area from sizes") << "A" << 200.0 << 300.0 << 0.0 << 10.0 << 1 << 6.0 << 60.0;
        QTest::newRow("ordinary, area kept") << "A" << 200.0 << 300.0 << 6.0 << 10.0 << 1 << 6.0 << 60.0;
        QTest::newRow("typed area, no sizes") << "A" << 0.0 << 0.0 << 4.5 << 10.0 << 1 << 4.5 << 45.0;
        QTest::newRow("overlok keeps computed area") << kOverlok << 200.0 << 300.0 << 60000.0 << 1.0 << 1 << 60000.0 << 60000.0;
        QTest::newRow("topllok always En x Boy") << kTopllok << 200.0 << 300.0 << 6.0 << 2.0 << 1 << 60000.0 << 120000.0;
        QTest::newRow("yorgiye by the piece") << kYorgiye << 200.0 << 300.0 << 6.0 << 25.0 << 3 << 6.0 << 75.0;
        QTest::newRow("yorgiye without sizes") << kYorgiye << 0.0 << 0.0 << 0.0 << 25.0 << 3 << 0.0 << 75.0;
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
        QCOMPARE(discountAmount(10, 250), 25.0);
        QCOMPARE(discountAmount(7, 99), 6.93); // no rounding
        QCOMPARE(kalanTutar(100, 30), 70.0);   // the discount is not deducted
        QCOMPARE(netTutar(100, 10), 90.0);
        QCOMPARE(odemeDurumuText(1), QStringLiteral("Odendi"));
        QCOMPARE(odemeDurumuText(QVariant()), QStringLiteral("Odenmedi"));
        QCOMPARE(teslimDurumText(1), QStringLiteral("Teslim Edildi"));
        QCOMPARE(teslimDurumText(0), QStringLiteral("Teslim Edilmemiş"));
        QCOMPARE(sevkZamaniText(0), QStringLiteral("1.Sevk Saati"));
        QCOMPARE(sevkZamaniText(1), QStringLiteral("2.Sevk Saati"));
    }
};

QTEST_APPLESS_MAIN(TestOrderRules)
#include "tst_orderrules.moc"
