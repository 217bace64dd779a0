// The cheque tracking lists on real windows: the payment tick and the paid amount written back
// at once, the month step and the overdue and paid boxes, the combined list storing each row
// into the table it comes from (the two tables' IDs overlap) and tracking a customer cheque
// whatever spaces surround its type, the pick mode that brings a cheque back to its entry
// screen alone, and a list printed to PDF, grouped by type.
#include "cheques/cekTakip.h"
#include "cheques/ceksenetGirisi.h"
#include "cheques/ceksenetgirisTakip.h"

#include "screen/dateedit.h"
#include "screen/grid.h"
#include "screen/registry.h"
#include "screen/reportoutput.h"
#include "screen/scriptedmessages.h"
#include "db/dataset.h"
#include "screentest.h"
#include "testdb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

using namespace cheques;

class TestChequeLists : public QObject {
    Q_OBJECT

    screen::ScriptedMessages msgs;
    screen::RecordingReportOutput output;
    std::unique_ptr<screen::Registry> reg;

    db::Connection& c() { return testsupport::database(); }
    QVariant sql(const QString& s, const QVariantList& p = {}) { return c().scalar(s, p); }
    static QDate today() { return QDate::currentDate(); }

    qlonglong received(qlonglong cariNo, double tutar, double odenen, const QDate& vade, int odeme = 0,
                       const QString& tip = QStringLiteral(" MUSTERI CEKI "), const QString& banka = "AKBANK",
                       const QVariant& id = {})
    {
        QSqlQuery q = c().exec(
            "INSERT INTO ceksenetgiris (ID, cariNo, islemtarihi, vadeTarihi, Tutar, ceksenetNo, Banka, kimden, Aciklama,"
            " Odeme_Durumu, Odenen_Tutar, StokDurumu, AlinisSebebi, cekTipi)"
            " VALUES (?, ?, CURDATE(), ?, ?, 4711, ?, 'Sahip', 'a', ?, ?, 1, 'SATIŞA KARŞILIK', ?)",
            {id, cariNo, vade.startOfDay(), tutar, banka, odeme, odenen, tip});
        return q.lastInsertId().toLongLong();
    }

    template <class L> L* openList(int mode = 0)
    {
        auto* l = reg->open<L>(screen::Registry::Beside, mode);
        if (!QTest::qWaitForWindowExposed(l))
            qWarning("list not shown");
        return l;
    }

    static QModelIndex cell(ChequeList* l, const QVariant& id, const char* field)
    {
        if (!l->quCekTakip->locate("ID", id))
            return {};
        return l->gridCek->model()->index(l->quCekTakip->currentRow(), l->gridCek->columnOfField(field));
    }

    static QString pdfText(const reports::Report& r)
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath("liste.pdf");
        if (!r.exportPdf(pdf))
            return {};
        QProcess p;
        p.start("pdftotext", {"-layout", pdf, "-"});
        p.waitForFinished(20000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

private slots:
    void initTestCase()
    {
        testsupport::isolateSettings();
        reg = std::make_unique<screen::Registry>(msgs);
        reg->setReports(output);
        static_cast<screen::Application*>(qApp)->setErrorHandler(&reg->errors());
        testsupport::clearTables({"cari"});
        c().exec("INSERT INTO cari (abonead, abonesoyad, Unvan, cariNo) VALUES ('Ali', 'Kaya', 'Kaya Ltd', 10),"
                 " ('Zeynep', 'Ak', NULL, 12)");
    }

    void init()
    {
        msgs.clear();
        output.clear();
        testsupport::clearTables({"ceksenetgiris", "ceksenetcikis"});
    }

    void paymentTickAndPaidAmount()
    {
        const qlonglong half = received(10, 500, 200, today().addDays(10));
        const qlonglong unpaid = received(10, 500, 0, today().addDays(20));
        auto* l = openList<TfrmceksenetgirisTakip>(TfrmceksenetgirisTakip::Gozatma);
        auto* model = l->gridCek->model();
        auto stored = [&](qlonglong id) {
            return QPair<int, double>(sql("SELECT Odeme_Durumu FROM ceksenetgiris WHERE ID = ?", {id}).toInt(),
                                      sql("SELECT Odenen_Tutar FROM ceksenetgiris WHERE ID = ?", {id}).toDouble());
        };

        // Ticked: the whole amount is paid, stored at once.
        QVERIFY(model->setData(cell(l, half, "Odeme_Durumu"), Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(stored(half), qMakePair(1, 500.0));
        QCOMPARE(l->quCekTakip->value("Kalan_Tutar").toDouble(), 0.0);
        QCOMPARE(l->quCekTakip->state(), db::DataSet::State::Browse);

        // A paid amount typed on an unpaid cheque is stored at once; the tick stays clear.
        QVERIFY(model->setData(cell(l, unpaid, "Odenen_Tutar"), 300.0, Qt::EditRole));
        QCOMPARE(stored(unpaid), qMakePair(0, 300.0));
        QCOMPARE(l->quCekTakip->value("Kalan_Tutar").toDouble(), 200.0);

        // Clearing the tick keeps what was paid.
        QVERIFY(model->setData(cell(l, half, "Odeme_Durumu"), Qt::Unchecked, Qt::CheckStateRole));
        QCOMPARE(stored(half), qMakePair(0, 500.0));
        QCOMPARE(l->gridCek->footerText("Tutar"), QString("1.000,00"));
        l->close();
    }

    void monthStepAndDueBoxes()
    {
        const int year = today().year();
        received(10, 100, 0, QDate(year, 3, 1));
        received(10, 100, 0, QDate(year, 3, 31));
        received(10, 100, 0, QDate(year, 4, 1));
        auto* l = openList<TfrmceksenetgirisTakip>(TfrmceksenetgirisTakip::Gozatma);
        QCOMPARE(l->quCekTakip->rowCount(), 3);

        l->comboAy->setCurrentText("3");
        QCOMPARE(l->edBaslangic->value(), QDate(year, 3, 1));
        QCOMPARE(l->edBitis->value(), QDate(year, 3, 31));
        QCOMPARE(l->quCekTakip->rowCount(), 2); // 1 April is not in March
        l->comboAy->setCurrentText("0");        // changes nothing
        QCOMPARE(l->edBaslangic->value(), QDate(year, 3, 1));
        l->comboAy->setCurrentText("x3");
        QCOMPARE(msgs.last(), QString("Ay, 1 ile 12 arasında bir sayı olmalıdır."));
        QCOMPARE(l->edBitis->value(), QDate(year, 3, 31));
        l->close();

        // Overdue: due today or earlier, paid or not; with the paid box only the paid ones.
        testsupport::clearTables({"ceksenetgiris"});
        received(10, 100, 100, today().addDays(-1), 1);
        received(10, 100, 0, today().addDays(-1));
        received(10, 100, 0, today());
        received(10, 100, 100, today().addDays(1), 1);
        l = openList<TfrmceksenetgirisTakip>(TfrmceksenetgirisTakip::Gozatma);
        l->cbGunuGecen->setChecked(true);
        QCOMPARE(l->quCekTakip->rowCount(), 3);
        l->cbOdenmis->setChecked(true);
        QCOMPARE(l->quCekTakip->rowCount(), 1);
        QCOMPARE(l->quCekTakip->value("vadeTarihi").toDate(), today().addDays(-1));
        l->close();
    }

    void combinedListStoresEachRowInItsOwnTable()
    {
        // A customer cheque whose type was picked from the list (no spaces), and the business's
        // own cheque, both with ID 7.
        received(12, 400, 0, today().addDays(5), 0, "MUSTERI CEKI", "TEB", 7);
        c().exec("INSERT INTO ceksenetcikis (ID, cariNo, islemtarihi, vadeTarihi, Tutar, ceksenetNo, Odeme_Durumu,"
                 " Odenen_Tutar, cekTipi) VALUES (7, 10, CURDATE(), ?, 900, 88, 0, 0, 'FIRMA CEKI')",
                 {today().addDays(9).startOfDay()});
        auto* l = openList<TfrmcekTakip>();
        QCOMPARE(l->quCekTakip->rowCount(), 2);
        auto* model = l->gridCek->model();
        auto row = [&](const char* kaynak) {
            for (int r = 0; r < l->quCekTakip->rowCount(); ++r)
                if (l->quCekTakip->valueAt(r, "kaynak").toString() == QLatin1String(kaynak))
                    return r;
            return -1;
        };
        const int giris = row("ceksenetgiris"), cikis = row("ceksenetcikis");
        QCOMPARE(l->quCekTakip->valueAt(giris, "StokDurum").toString(), QString("STOKTA"));
        QCOMPARE(l->quCekTakip->valueAt(cikis, "StokDurum").toString(), QString("STOKTA DEĞİL"));

        // The tick on the received cheque goes to ceksenetgiris, at once.
        const int tick = l->gridCek->columnOfField("Odeme_Durumu");
        QVERIFY(model->setData(model->index(giris, tick), Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(sql("SELECT Odenen_Tutar FROM ceksenetgiris WHERE ID = 7").toDouble(), 400.0);
        QCOMPARE(sql("SELECT Odeme_Durumu FROM ceksenetcikis WHERE ID = 7").toInt(), 0);

        // A paid amount on the company cheque is stored into ceksenetcikis when the row is left.
        const int paid = l->gridCek->columnOfField("Odenen_Tutar");
        QVERIFY(model->setData(model->index(cikis, paid), 250.0, Qt::EditRole));
        QCOMPARE(sql("SELECT Odenen_Tutar FROM ceksenetcikis WHERE ID = 7").toDouble(), 0.0);
        QVERIFY(l->quCekTakip->moveTo(giris));
        QCOMPARE(sql("SELECT Odenen_Tutar FROM ceksenetcikis WHERE ID = 7").toDouble(), 250.0);
        QCOMPARE(sql("SELECT Odenen_Tutar FROM ceksenetgiris WHERE ID = 7").toDouble(), 400.0);

        // The type chosen in the search matches whatever spaces the stored type has.
        l->comboCekTipi->setCurrentText("MUSTERI CEKI");
        QCOMPARE(l->quCekTakip->rowCount(), 1);
        l->close();

        // A cheque received without a number and passed on is listed, as passed on.
        QSqlQuery q = c().exec(
            "INSERT INTO ceksenetgiris (cariNo, islemtarihi, vadeTarihi, Tutar, Aciklama, Odeme_Durumu, Odenen_Tutar,"
            " StokDurumu, AlinisSebebi, cekTipi) VALUES (10, CURDATE(), CURDATE(), 60, 'a', 0, 0, 1, 'SATIŞA KARŞILIK',"
            " ' MUSTERI CEKI ')");
        const qlonglong unnumbered = q.lastInsertId().toLongLong();
        c().exec("INSERT INTO ceksenetcikis (cariNo, islemtarihi, vadeTarihi, Tutar, ceksenetNo, Odeme_Durumu,"
                 " Odenen_Tutar, cekTipi, StokDurumu, girisID) VALUES (12, CURDATE(), CURDATE(), 60, 5, 0, 0,"
                 " ' MUSTERI CEKI ', 0, ?)",
                 {unnumbered});
        l = openList<TfrmcekTakip>();
        QCOMPARE(l->quCekTakip->rowCount(), 3);
        QVERIFY(l->quCekTakip->locate("ID", unnumbered));
        QCOMPARE(l->quCekTakip->value("StokDurum").toString(), QString("STOKTA DEĞİL"));
        l->close();
    }

    // A customer cheque passed on is listed once, whether the outgoing row names it, carries its
    // number, both, or two outgoing rows carry its number; one that neither names nor numbers is not.
    void combinedListFindsChequesPassedOnByEitherLink()
    {
        auto giris = [&](qlonglong no, int inHand) {
            return c().exec("INSERT INTO ceksenetgiris (cariNo, islemtarihi, vadeTarihi, Tutar, ceksenetNo, Aciklama,"
                            " Odeme_Durumu, Odenen_Tutar, StokDurumu, AlinisSebebi, cekTipi) VALUES (12, CURDATE(),"
                            " CURDATE(), 10, ?, 'a', 0, 0, ?, 'SATIŞA KARŞILIK', ' MUSTERI CEKI ')",
                            {no, inHand})
                .lastInsertId()
                .toLongLong();
        };
        auto cikis = [&](qlonglong no, const QVariant& girisId) {
            c().exec("INSERT INTO ceksenetcikis (cariNo, islemtarihi, vadeTarihi, Tutar, ceksenetNo, Odeme_Durumu,"
                     " Odenen_Tutar, cekTipi, girisID) VALUES (10, CURDATE(), CURDATE(), 10, ?, 0, 0, 'MUSTERI CEKI', ?)",
                     {no, girisId});
        };
        const qlonglong byNumber = giris(501, 0);
        cikis(501, {});
        const qlonglong byLink = giris(502, 1);
        cikis(999, byLink);
        const qlonglong byBoth = giris(503, 1);
        cikis(503, byBoth);
        const qlonglong twice = giris(504, 0);
        cikis(504, {});
        cikis(504, {});
        giris(505, 0); // passed on, but no outgoing row says so

        db::DataSet list(nullptr, &c());
        defineTrackingList(list, ListKind::Combined);
        list.open();
        list.fetchAll();
        QList<qlonglong> listed;
        for (int r = 0; r < list.rowCount(); ++r)
            if (list.valueAt(r, "kaynak").toString() == QLatin1String("ceksenetgiris"))
                listed << list.valueAt(r, "ID").toLongLong();
        std::sort(listed.begin(), listed.end());
        QCOMPARE(listed, (QList<qlonglong>{byNumber, byLink, byBoth, twice}));
        QCOMPARE(list.aggregate("SUM(Tutar)").toDouble(), 40.0);
    }

    void pickModeBringsTheChequeBackAlone()
    {
        received(10, 100, 0, today());
        const qlonglong wanted = received(12, 250, 0, today().addDays(3));
        auto* entry = reg->open<TfrmceksenetGirisi>(screen::Registry::Beside);
        QVERIFY(QTest::qWaitForWindowExposed(entry));
        entry->btnArama->click();
        QPointer<TfrmceksenetgirisTakip> l = reg->current<TfrmceksenetgirisTakip>();
        QVERIFY(l && l->isVisible());
        QCOMPARE(l->openingMode(), int(TfrmceksenetgirisTakip::Secim));
        const QModelIndex index = cell(l, wanted, "Banka");
        QTest::mouseClick(l->gridCek->viewport(), Qt::LeftButton, {}, l->gridCek->visualRect(index).center());
        QVERIFY(!l || !l->isVisible());
        entry->tbCekSenetGiris->fetchAll();
        QCOMPARE(entry->tbCekSenetGiris->rowCount(), 1);
        QCOMPARE(entry->tbCekSenetGiris->value("ID").toLongLong(), wanted);
        QCOMPARE(entry->focusWidget(), entry->edCariNo);
        entry->close();
    }

    void printedGroupedByType()
    {
        received(10, 1000, 250, today().addDays(1), 0, " MUSTERI CEKI ", "TEB");
        received(12, 500, 0, today().addDays(2), 0, "MUSTERI CEKI", "HSBC");
        received(10, 300, 300, today().addDays(3), 1, "FIRMA CEKI", "AKBANK");
        auto* l = openList<TfrmceksenetgirisTakip>(TfrmceksenetgirisTakip::Gozatma);
        l->btnRaporAlma->click();
        QCOMPARE(output.count(), 1);
        const reports::Report& r = output.last();
        QCOMPARE(r.templateName(), QString("vartem_CekSenetRapor"));
        const QString text = pdfText(r);
        QVERIFY2(text.contains("MÜŞTERİ ÇEKLERİ TAKİBİ"), qPrintable(text));
        // The customer cheques form one group whatever their spaces, with its own sums.
        QCOMPARE(text.count("Çek Tipi: MUSTERI CEKI"), 1);
        QVERIFY(text.contains("Çek Tipi: FIRMA CEKI"));
        QVERIFY(text.indexOf("FIRMA CEKI") < text.indexOf("Çek Tipi: MUSTERI CEKI"));
        QVERIFY(text.contains("1.500,00"));
        QVERIFY(text.contains("STOKTA"));
        QVERIFY(text.contains("Genel Toplam: 3 çek"));
        QVERIFY(text.contains("1.800,00")); // all amounts
        QVERIFY(text.contains("1.250,00")); // left to pay
        l->close();
    }
};

TERAVEL_SCREEN_TEST_MAIN(TestChequeLists)
#include "tst_chequelists.moc"
