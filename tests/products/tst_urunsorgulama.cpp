// The product picker over a real database: its filters with Turkish text (the Turkish collation
// decides what a name begins with), typed quotes and wildcards taken as text, the focus after a
// group or brand is chosen, products whose brand code no longer exists, and the click that puts
// a product on the current line of the invoice screen the opening mode names.
#include "screen/grid.h"
#include "screen/navigator.h"
#include "screen/registry.h"
#include "screen/scriptedmessages.h"
#include "db/dataset.h"
#include "products/Urun.h"
#include "products/productline.h"
#include "products/urunsorgulama.h"
#include "screentest.h"
#include "testdb.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>

using products::Tfrmurunsorgulama;

// An invoice screen's current line, as the picker sees it.
class InvoiceLine {
public:
    QList<products::ProductChoice> received;
};

// The invoice screens as the picker reaches them through the registry.
class InvoiceLinesDouble : public handoff::InvoiceLines {
public:
    InvoiceLine *incoming, *issued;
    bool putProduct(handoff::InvoiceKind kind, const handoff::ProductChoice& p) override
    {
        (kind == handoff::InvoiceKind::Incoming ? incoming : issued)->received << p;
        return true;
    }
};

class TestUrunSorgulama : public QObject {
    Q_OBJECT

    screen::ScriptedMessages msgs;
    std::unique_ptr<screen::Registry> reg;
    InvoiceLine incoming, issued;

    static db::Connection& c() { return testsupport::database(); }

    std::unique_ptr<Tfrmurunsorgulama> shownPicker(int mode = 0)
    {
        auto s = std::make_unique<Tfrmurunsorgulama>(*reg);
        s->setOpeningMode(mode);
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
    static QStringList sorted(QStringList l)
    {
        l.sort();
        return l;
    }
    // The product names listed, sorted.
    static QStringList listed(Tfrmurunsorgulama* s)
    {
        db::DataSet* ds = s->urunListesi();
        ds->fetchAll();
        QStringList names;
        for (int i = 0; i < ds->rowCount(); ++i)
            names << ds->valueAt(i, "Urun_Ad").toString();
        names.sort();
        return names;
    }

private slots:
    void initTestCase()
    {
        reg = std::make_unique<screen::Registry>(msgs);
        static_cast<screen::Application*>(qApp)->setErrorHandler(&reg->errors());
        auto lines = std::make_shared<InvoiceLinesDouble>();
        lines->incoming = &incoming;
        lines->issued = &issued;
        reg->provide<handoff::InvoiceLines>(lines);
    }

    void init()
    {
        msgs.clear();
        incoming.received.clear();
        issued.received.clear();
        testsupport::clearTables({"urun_grup", "marka", "urun_tanimla"});
        c().exec("INSERT INTO urun_grup (Grup_Kod, Grup_Ad) VALUES ('Yün', 'Yün Halı'), ('İpe', 'İpek Halı')");
        c().exec("INSERT INTO marka (Marka_Kod, Marka_Ad) VALUES ('Mer', 'Merinos'), ('Atl', 'Atlas')");
        c().exec("INSERT INTO urun_tanimla (Urun_Kod, Urun_Cinsi, Urun_Ad, Birim, Net_Fiyat, KDV_Oran, Marka,"
                 " Urun_Alis, Fatura_Alis) VALUES"
                 " ('Mer-Yün-Klassen', 'Yün', 'Klasik Desen', 'm2', 10, 18, 'Mer', 7, 9.5),"
                 " ('Atl-İpe-İpekade', 'İpe', 'İpek Seccade', 'Adet', 40, 8, 'Atl', 30, 35),"
                 " ('Mer-İpe-ılıkalı', 'İpe', 'ılık Halı', 'm2', 12, 18, 'Mer', NULL, NULL),"
                 " ('Yok-Yün-Kayııp', 'Yün', 'Kayıp Marka', 'm2', 5, 18, 'Yok', 1, 1)");
    }

    void filtersWithTurkishText()
    {
        auto s = shownPicker();
        QCOMPARE(listed(s.get()), sorted({"İpek Seccade", "Klasik Desen", "ılık Halı"}));
        auto* edUrunAd = child<QLineEdit>(s.get(), "edUrunAd");
        auto* edUrunKodu = child<QLineEdit>(s.get(), "edUrunKodu");

        struct Case {
            const char* urunAd;
            const char* urunKodu;
            QStringList expected;
        };
        const Case cases[] = {
            {"ipek", "", {"İpek Seccade"}},          // i and İ are one letter in Turkish
            {"IPEK", "", {}},                         // I is the capital of ı, not of i
            {"ILIK", "", {"ılık Halı"}},
            {"kl", "", {"Klasik Desen"}},             // begins with, whatever the case
            {"desen", "", {}},                        // not begins with
            {"", "mer-", {"Klasik Desen", "ılık Halı"}},
            {"", "Mer-İ", {"ılık Halı"}},
            {"İ", "Atl", {"İpek Seccade"}},           // both conditions hold
            {"O'Neil", "", {}},                       // a quote is text, not the end of a string
            {"%", "", {}},                            // a wildcard is text too
            {"", "", {"İpek Seccade", "Klasik Desen", "ılık Halı"}},
        };
        for (const Case& k : cases) {
            edUrunAd->setText(QString::fromUtf8(k.urunAd));
            edUrunKodu->setText(QString::fromUtf8(k.urunKodu));
            QCOMPARE(listed(s.get()), sorted(k.expected));
        }
        QCOMPARE(msgs.count(), 0);

        // Choosing a group lists its products and moves on to the brand; a brand then to the name.
        auto* comboUrunCinsi = child<QComboBox>(s.get(), "comboUrunCinsi");
        auto* comboMarka = child<QComboBox>(s.get(), "comboMarka");
        QCOMPARE(comboUrunCinsi->count(), 3); // every group, after the empty choice
        comboUrunCinsi->setFocus();
        comboUrunCinsi->setCurrentIndex(comboUrunCinsi->findText("İpek Halı"));
        QCOMPARE(listed(s.get()), sorted({"İpek Seccade", "ılık Halı"}));
        QCOMPARE(QApplication::focusWidget(), comboMarka);
        comboMarka->setCurrentIndex(comboMarka->findText("Merinos"));
        QCOMPARE(listed(s.get()), QStringList{"ılık Halı"});
        QCOMPARE(QApplication::focusWidget(), edUrunAd);
        // Group and brand match whole names only.
        comboUrunCinsi->setCurrentIndex(0);
        comboMarka->setCurrentIndex(0);
        QCOMPARE(listed(s.get()).size(), 3);
    }

    void renamedBrandLeavesItsProductsUnlisted()
    {
        // The brand "Merinos" renamed on the product definition screen gets the code "Lük".
        {
            products::Tfrmurun urun(*reg);
            urun.show();
            urun.findChild<QTabWidget*>("pageControl")->setCurrentIndex(1);
            db::DataSet* tbMarka = urun.markaTablosu();
            QVERIFY(tbMarka->locate("Marka_Ad", "Merinos"));
            urun.findChild<screen::Navigator*>("navMarka")->button(screen::Navigator::Edit)->click();
            auto* edMarkaAd = urun.findChild<QLineEdit*>("edMarkaAd");
            edMarkaAd->setFocus();
            edMarkaAd->selectAll();
            for (const QChar ch : QStringLiteral("Lüks Merinos"))
                QTest::sendKeyEvent(QTest::Click, edMarkaAd, Qt::Key_unknown, QString(ch), Qt::NoModifier);
            urun.findChild<screen::Navigator*>("navMarka")->button(screen::Navigator::Post)->click();
            QCOMPARE(c().scalar("SELECT Marka_Kod FROM marka WHERE Marka_Ad = 'Lüks Merinos'").toString(), QString("Lük"));
            urun.close();
        }
        auto s = shownPicker();
        QCOMPARE(listed(s.get()), QStringList{"İpek Seccade"});
        auto* comboMarka = child<QComboBox>(s.get(), "comboMarka");
        comboMarka->setCurrentIndex(comboMarka->findText("Lüks Merinos"));
        QCOMPARE(listed(s.get()), QStringList());
    }

    void clickPutsTheProductOnTheOpenersLine()
    {
        for (const int mode : {0, 2, 1}) {
            auto s = shownPicker(mode);
            child<QLineEdit>(s.get(), "edUrunAd")->setText("İpek");
            auto* grid = child<screen::Grid>(s.get(), "viewUrun");
            const QRect cell = grid->visualRect(grid->model()->index(0, 2));
            QVERIFY(cell.isValid());
            QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, cell.center());

            InvoiceLine& got = mode == 2 ? incoming : issued;
            InvoiceLine& other = mode == 2 ? issued : incoming;
            QCOMPARE(got.received.size(), 1);
            QCOMPARE(other.received.size(), 0);
            const products::ProductChoice& p = got.received.first();
            QCOMPARE(p.urunKod, QString("Atl-İpe-İpekade"));
            QCOMPARE(p.grupAd, QString("İpek Halı"));
            QCOMPARE(p.faturaAlis.toDouble(), 35.0);
            QCOMPARE(p.kdvOran.toInt(), 8);
            QVERIFY(s->isVisible()); // the picker stays open
            incoming.received.clear();
            issued.received.clear();
        }
    }
};

TERAVEL_SCREEN_TEST_MAIN(TestUrunSorgulama)
#include "tst_urunsorgulama.moc"
