// Company definition: a company saved with only a name, the province stored as its plate code,
// the grid's columns and the Enter chain.
#include "app/firma.h"
#include "screen/grid.h"
#include "screen/registry.h"
#include "screen/scriptedmessages.h"
#include "db/dataset.h"
#include "testdb.h"

#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

class TestFirma : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        testsupport::isolateSettings();
        testsupport::database();
    }

    void companies()
    {
        testsupport::clearTables({QStringLiteral("firma")});
        screen::ScriptedMessages m;
        screen::Registry registry(m);
        TfrmFirma f(registry);
        f.show();
        QCOMPARE(f.windowTitle(), QStringLiteral("Firma Girişi"));
        QVERIFY(f.tbFirma->isOpen());

        QStringList headers;
        for (int c = 0; c < f.viewFirma->model()->columnCount(); ++c)
            headers << f.viewFirma->model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(headers, QStringList({"Firma", "Adres", "Telf1", "Faks", "İlgili Kişi", "Ilg_Telf", "Ilgili_Email"}));

        // Only a name.
        f.tbFirma->append();
        f.edFirmaAd->setFocus();
        QTest::sendKeyEvent(QTest::Click, f.edFirmaAd, Qt::Key_unknown, QStringLiteral("Yıldız Halı"), Qt::NoModifier);
        f.tbFirma->post();
        QCOMPARE(testsupport::database().scalar(QStringLiteral("SELECT COUNT(*) FROM firma WHERE Firma_Ad = 'Yıldız Halı'")).toInt(), 1);

        // The province list shows names and stores plate codes.
        f.tbFirma->edit();
        const int rize = f.comboSehir->findText(QStringLiteral("Rize"));
        QVERIFY(rize >= 0);
        f.comboSehir->setCurrentIndex(rize);
        emit f.comboSehir->activated(rize); // as when the user picks it
        f.tbFirma->post();
        QCOMPARE(testsupport::database().scalar(QStringLiteral("SELECT Sehir FROM firma")).toInt(), 53);

        // Letters in a number column: reported, the row stays pending.
        f.tbFirma->edit();
        QTest::keyClicks(f.edTelf1, QStringLiteral("abc"));
        QTest::keyClick(f.edTelf1, Qt::Key_Return);
        QVERIFY(m.count() >= 1);
        QVERIFY(f.tbFirma->hasPendingChanges());
        f.tbFirma->cancel();
    }
};

QTEST_MAIN(TestFirma)
#include "tst_firma.moc"
