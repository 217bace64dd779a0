// The stock entry screen on a real window over a real database: the movement number it takes and
// shares among its lines, the price a line is stored at whatever was typed, the stock code, the
// database's refusal of taking out more than is left and the screen's other error messages,
// picking an earlier movement from the movement list, and F2 in "Abone" opening the customer
// picker (a double) whose choice comes back into the line.
#include "db/dataset.h"
#include "handoff/accountpick.h"
#include "screen/grid.h"
#include "screen/myexception.h"
#include "screen/navigator.h"
#include "screen/registry.h"
#include "screen/scriptedmessages.h"
#include "stock/stokgiris.h"
#include "stock/stokhareketsorgula.h"
#include "screentest.h"
#include "testdb.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

using stock::Tfrmstok;
using N = screen::Navigator;

// The account query as the stock entry screen reaches it: remembers the modes it was opened in.
class AccountPickerDouble : public handoff::AccountPicker {
public:
    QList<int> modes;
    void openPicker(int mode) override { modes << mode; }
};

class TestStokGiris : public QObject {
    Q_OBJECT

    screen::ScriptedMessages msgs;
    std::unique_ptr<screen::Registry> reg;
    std::shared_ptr<AccountPickerDouble> picker = std::make_shared<AccountPickerDouble>();

    static db::Connection& c() { return testsupport::database(); }

    std::unique_ptr<Tfrmstok> shown()
    {
        auto s = std::make_unique<Tfrmstok>(*reg);
        s->show();
        s->activateWindow();
        if (!QTest::qWaitForWindowActive(s.get(), 2000))
            qWarning("window not active");
        return s;
    }
    template <class W> static W* child(QWidget* s, const char* name)
    {
        auto* w = s->findChild<W*>(QString::fromLatin1(name));
        if (!w)
            qFatal("no widget %s", name);
        return w;
    }
    static void choose(QComboBox* combo, const QString& text)
    {
        const int i = combo->findText(text);
        QVERIFY2(i >= 0, qPrintable(text));
        combo->setCurrentIndex(i);
        emit combo->activated(i);
    }
    static void type(QLineEdit* e, const QString& text)
    {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
    }
    static void press(Tfrmstok* s, N::Button b) { child<N>(s, "navStok")->button(b)->click(); }

    struct Line {
        QString urun;      // product name in "Ürün Kodu"
        const char* tur;   // radio button
        QString miktar;
        QString fiyat;     // typed price ("" leaves the product's)
        QString abone;     // dealer name in "Abone"
        QString depo;      // "" leaves "Merkez"
    };
    // Enters a line through the fields and stores it with the navigator.
    static void enter(Tfrmstok* s, const Line& l)
    {
        press(s, N::Insert);
        choose(child<QComboBox>(s, "comboUrunKodu"), l.urun);
        child<QRadioButton>(s, l.tur)->click();
        type(child<QLineEdit>(s, "edMiktar"), l.miktar);
        if (!l.fiyat.isEmpty())
            type(child<QLineEdit>(s, "edUrunFiyat"), l.fiyat);
        if (!l.abone.isEmpty())
            choose(child<QComboBox>(s, "comboAbone"), l.abone);
        if (!l.depo.isEmpty())
            choose(child<QComboBox>(s, "comboDepo"), l.depo);
        press(s, N::Post);
    }
    static int storedLines() { return c().scalar("SELECT COUNT(*) FROM stok_hareket").toInt(); }

private slots:
    void initTestCase()
    {
        reg = std::make_unique<screen::Registry>(msgs);
        static_cast<screen::Application*>(qApp)->setErrorHandler(&reg->errors());
        reg->provide<handoff::AccountPicker>(picker);
        testsupport::clearTables({"urun_grup", "marka", "urun_tanimla", "cari"});
        c().exec("INSERT INTO urun_grup (Grup_Kod, Grup_Ad) VALUES ('Yün', 'Yün Halı'), ('Aks', 'Aksesuar')");
        c().exec("INSERT INTO marka (Marka_Kod, Marka_Ad) VALUES ('Mer', 'Merinos')");
        c().exec("INSERT INTO urun_tanimla (Urun_Kod, Urun_Cinsi, Urun_Ad, Birim, Net_Fiyat, KDV_Oran, Marka,"
                 " Urun_Satis, Urun_Alis) VALUES"
                 " ('H01', 'Yün', 'Halı Şampuanı', 'Adet', 10, 18, 'Mer', 12.5, 8),"
                 " ('A1', 'Aks', 'Askı', 'Adet', 5, 18, 'Mer', 4, 2.5)");
        c().exec("INSERT INTO cari (Aboneno, cariad, carisoyad, C_Grup) VALUES"
                 " (7, 'Bayi Ahmet', 'Yıldız', 'BAYII'), (8, 'Selin', 'Kaya', 'SAHIS')");
    }

    void init()
    {
        msgs.clear();
        picker->modes.clear();
        testsupport::clearTables({"stok_hareket"});
        c().exec("UPDATE stock_movement_number SET last_number = 0");
    }

    void linesOfOneScreenShareItsNumberAndArePricedByKind()
    {
        auto s = shown();
        QCOMPARE(s->hareketNo(), QString("1"));
        QVERIFY(s->satirlar()->isEmpty());

        // Goods in at the purchase price although 99 was typed; then out at the sale price.
        enter(s.get(), {"Halı Şampuanı", "rbGiris", "10", "99", "Bayi Ahmet", ""});
        QCOMPARE(msgs.count(), 0);
        enter(s.get(), {"Halı Şampuanı", "rbCikis", "3", "1", "Bayi Ahmet", ""});
        // A return to the other place, for a customer chosen with the picker (F2 in "Abone").
        press(s.get(), N::Insert);
        choose(child<QComboBox>(s.get(), "comboUrunKodu"), "Askı");
        QCOMPARE(s->satirlar()->value("Urun_Fiyat").toDouble(), 4.0); // the sale price, shown on choosing
        child<QRadioButton>(s.get(), "rbIade")->click();
        type(child<QLineEdit>(s.get(), "edMiktar"), "2");
        choose(child<QComboBox>(s.get(), "comboDepo"), "Şube");
        auto* comboAbone = child<QComboBox>(s.get(), "comboAbone");
        comboAbone->setFocus();
        QTest::keyClick(comboAbone, Qt::Key_F2);
        QCOMPARE(picker->modes, QList<int>{handoff::AccountPickMode::StockEntry});
        QCOMPARE(reg->current<Tfrmstok>(), s.get());
        s->musteriSecildi(8, "Selin"); // what the picker hands back
        QCOMPARE(comboAbone->currentText(), QString("Selin"));
        QCOMPARE(s->hareketNo(), QString("1")); // the screen keeps its number
        press(s.get(), N::Post);
        QCOMPARE(msgs.texts(), QStringList());

        QSqlQuery q = c().exec("SELECT Hareket_Id, urunkod, islemturu, Miktar, Urun_Fiyat, Toplam_Tutar, Stok_kodu,"
                               " AboneNo, stokyeri, Islem_Tutar FROM stok_hareket ORDER BY ID");
        const QList<QVariantList> expected = {
            {1, "H01", 0, 10, 8.0, 80.0, "ST-H01Merkez", 7, "Merkez", 0.0},
            {1, "H01", 2, 3, 12.5, 37.5, "ST-H01Merkez", 7, "Merkez", 0.0},
            {1, "A1", 1, 2, 2.5, 5.0, "ST-A1Şube", 8, "Şube", 0.0},
        };
        for (const QVariantList& e : expected) {
            QVERIFY(q.next());
            for (int i = 0; i < e.size(); ++i)
                QCOMPARE(q.value(i).toString(), e[i].toString());
        }
        QVERIFY(!q.next());
        QCOMPARE(c().scalar("SELECT COUNT(*) FROM stok_hareket WHERE DATE(islemtarihi) = CURDATE()"
                            " AND TIME(islemtarihi) = '00:00:00'")
                     .toInt(),
                 3);

        // The grid shows the movement's lines and their total.
        auto* grid = child<screen::Grid>(s.get(), "viewStok");
        QCOMPARE(s->satirlar()->rowCount(), 3);
        QVERIFY2(grid->footerText("Toplam_Tutar").startsWith("122"), qPrintable(grid->footerText("Toplam_Tutar")));
    }

    void everyScreenTakesANumberOfItsOwn()
    {
        c().exec("INSERT INTO stok_hareket (ID, urunkod, stokyeri, islemtarihi, islemsaati, Miktar, Urun_Fiyat,"
                 " Toplam_Tutar, islemturu, AboneNo, Stok_kodu, Hareket_Id)"
                 " VALUES (41, 'H01', 'Merkez', CURDATE(), NOW(), 5, 8, 40, 0, 7, 'ST-H01Merkez', 30)");
        auto a = shown();
        auto b = shown(); // opened at the same moment at another desk
        QCOMPARE(a->hareketNo(), QString("42"));
        QCOMPARE(b->hareketNo(), QString("43"));
        enter(b.get(), {"Halı Şampuanı", "rbCikis", "1", "", "Bayi Ahmet", ""});
        enter(a.get(), {"Halı Şampuanı", "rbCikis", "2", "", "Bayi Ahmet", ""});
        QCOMPARE(c().scalar("SELECT GROUP_CONCAT(Hareket_Id ORDER BY ID) FROM stok_hareket").toString(),
                 QString("30,43,42"));
        QCOMPARE(a->satirlar()->rowCount(), 1);
        QCOMPARE(b->satirlar()->rowCount(), 1);
    }

    void refusedLinesStayForCorrection()
    {
        struct Case {
            const char* name;
            Line line;
            QString hareketId; // typed over the number taken
            QString message;
        };
        const Case cases[] = {
            {"more out than is left", {"Halı Şampuanı", "rbCikis", "5", "", "Bayi Ahmet", ""}, "",
             screen::MyException::generalTextStock()},
            {"no quantity, so no amount", {"Halı Şampuanı", "rbGiris", "0", "", "Bayi Ahmet", ""}, "",
             "Database Hatası"},
            {"movement number not a number", {"Halı Şampuanı", "rbGiris", "4", "", "Bayi Ahmet", ""}, "12a",
             "Donuşturme Hatası\n'12a' değeri 'Hareket_Id' alanı için geçerli bir tam sayı değil."},
        };
        for (const Case& k : cases) {
            msgs.clear();
            auto s = shown();
            if (!k.hareketId.isEmpty())
                child<QLineEdit>(s.get(), "edHareketId")->setText(k.hareketId);
            enter(s.get(), k.line);
            QVERIFY2(msgs.last() == k.message, k.name);
            QCOMPARE(storedLines(), 0);
            QCOMPARE(s->satirlar()->state(), db::DataSet::State::Insert);
            QCOMPARE(child<QLineEdit>(s.get(), "edMiktar")->text(), k.line.miktar);
            // Closing asks; Yes drops the line.
            msgs.answerYes();
            s->close();
            QVERIFY(!s->isVisible());
            QCOMPARE(msgs.lastShown().title, QString("Çıkış Onayı"));
            QCOMPARE(storedLines(), 0);
        }
    }

    void pickedMovementTakesTheNewLines()
    {
        c().exec("INSERT INTO stok_hareket (urunkod, stokyeri, islemtarihi, islemsaati, Miktar, Urun_Fiyat,"
                 " Toplam_Tutar, islemturu, AboneNo, Stok_kodu, Hareket_Id) VALUES"
                 " ('H01', 'Merkez', CURDATE(), NOW(), 5, 8, 40, 0, 7, 'ST-H01Merkez', 17),"
                 " ('A1', 'Merkez', CURDATE(), NOW(), 4, 2.5, 10, 0, 7, 'ST-A1Merkez', 17),"
                 " ('A1', 'Merkez', CURDATE(), NOW(), 1, 2.5, 2.5, 0, 7, 'ST-A1Merkez', 18)");
        auto s = shown();
        const QString own = s->hareketNo();
        QVERIFY(own != "17");

        // F2 in "Hareket_Id" opens the movement list modally; a click on a line of movement 17 picks it.
        QTimer::singleShot(0, this, [this] {
            auto* list = reg->current<stock::Tfrmstokhareket>();
            QVERIFY(list && list->isVisible());
            auto* grid = child<screen::Grid>(list, "viewStokHareket");
            QVERIFY(list->liste()->locate("Hareket_Id", 17));
            const QModelIndex cell = grid->model()->index(list->liste()->currentRow(), 2);
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
        });
        auto* edHareketId = child<QLineEdit>(s.get(), "edHareketId");
        edHareketId->setFocus();
        QTest::keyClick(edHareketId, Qt::Key_F2);
        QCOMPARE(msgs.texts(), QStringList());
        QCOMPARE(s->hareketNo(), QString("17"));
        QCOMPARE(s->satirlar()->rowCount(), 2);
        QCOMPARE(QApplication::focusWidget(), edHareketId);

        enter(s.get(), {"Askı", "rbCikis", "3", "", "Bayi Ahmet", ""});
        QCOMPARE(msgs.texts(), QStringList());
        QCOMPARE(c().scalar("SELECT COUNT(*) FROM stok_hareket WHERE Hareket_Id = 17").toInt(), 3);
        QCOMPARE(s->satirlar()->rowCount(), 3);
        // Choosing a customer afterwards keeps the picked movement.
        s->musteriSecildi(7, "Bayi Ahmet");
        QCOMPARE(s->hareketNo(), QString("17"));
        s->satirlar()->cancel();
    }
};

TERAVEL_SCREEN_TEST_MAIN(TestStokGiris)
#include "tst_stokgiris.moc"
