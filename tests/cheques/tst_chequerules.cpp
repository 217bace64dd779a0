// The cheque rules without a database: what is left to pay, the texts of the lists, the owner
// of a new received cheque, the payment tick and the comparison of types.
#include "cheques/chequerules.h"

#include <QtTest>

using namespace cheques;

class TestChequeRules : public QObject {
    Q_OBJECT

private slots:
    void figuresAndTexts()
    {
        QCOMPARE(kalanTutar(500.0, 200.0), 300.0);
        QCOMPARE(kalanTutar(500.0, QVariant()), 500.0); // nothing paid yet
        QCOMPARE(adSoyad("Ali", "Kaya"), QString("Ali    Kaya"));
        QCOMPARE(odemeDurum(1), QString("Ödendi"));
        QCOMPARE(odemeDurum(0), QString("Ödenmedi"));
        QCOMPARE(stokDurum(1), QString("STOKTA"));
        QCOMPARE(stokDurum(0), QString("STOKTA DEĞİL"));
        QCOMPARE(stokDurum(QVariant()), QString("STOKTA DEĞİL")); // the business's own cheques
    }

    void ownerOfAReceivedCheque()
    {
        QCOMPARE(chequeOwner("Ali", "Kaya", "Kaya Ltd"), QString("Ali Kaya"));
        QCOMPARE(chequeOwner("", "", "Kaya Ltd"), QString("Kaya Ltd")); // no name: the title
    }

    void paymentTick()
    {
        QCOMPARE(paidAfterTick(true, 500.0, 200.0), 500.0);  // ticked: all of it paid
        QCOMPARE(paidAfterTick(false, 500.0, 500.0), 500.0); // cleared: what was paid stays
        QCOMPARE(paidAfterTick(false, 500.0, 200.0), 200.0);
    }

    void typesAsideFromSurroundingSpaces()
    {
        QVERIFY(sameType(kMusteriCeki, "MUSTERI CEKI"));
        QVERIFY(!sameType(kMusteriCeki, kFirmaCeki));
        QCOMPARE(kMusteriCeki, QString(" MUSTERI CEKI ")); // stored with its spaces
    }
};

QTEST_APPLESS_MAIN(TestChequeRules)
#include "tst_chequerules.moc"
