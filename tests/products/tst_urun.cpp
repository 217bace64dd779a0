// The product definition screen on a real window and a real database: codes made on every
// store, the defaults of a new product, the product checks (they inform, the store goes on), the
// Enter chain, the error mapping and the closing guard.
#include "screen/errorhandler.h"
#include "screen/navigator.h"
#include "screen/registry.h"
#include "screen/scriptedmessages.h"
#include "db/dataset.h"
#include "products/Urun.h"
#include "screentest.h"
#include "testdb.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

using products::Tfrmurun;
using State = db::DataSet::State;

class TestUrun : public QObject {
    Q_OBJECT

    screen::ScriptedMessages msgs;
    std::unique_ptr<screen::Registry> reg;

    static db::Connection& c() { return testsupport::database(); }

    std::unique_ptr<Tfrmurun> shownScreen()
    {
        auto s = std::make_unique<Tfrmurun>(*reg);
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
    // Types text as the user does (Turkish letters included), one character at a time.
    static void type(QWidget* w, const QString& text)
    {
        w->setFocus();
        for (const QChar ch : text)
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
    // Chooses an item of a list by its text, as a click in the open list does.
    static void choose(QComboBox* combo, const QString& text)
    {
        const int i = combo->findText(text);
        QVERIFY2(i >= 0, qPrintable(text));
        combo->setCurrentIndex(i);
        emit combo->activated(i);
    }
    static void press(QWidget* s, const char* navigator, screen::Navigator::Button b)
    {
        child<screen::Navigator>(s, navigator)->button(b)->click();
    }
    static void enter() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }

private slots:
    void initTestCase()
    {
        reg = std::make_unique<screen::Registry>(msgs);
        static_cast<screen::Application*>(qApp)->setErrorHandler(&reg->errors());
    }

    void init()
    {
        msgs.clear();
        reg->errors().restoreDefault();
        testsupport::clearTables({"urun_grup", "marka", "urun_tanimla"});
        c().exec("INSERT INTO urun_grup (Grup_Kod, Grup_Ad) VALUES ('Yün', 'Yün Halı'), ('İpe', 'İpek Halı')");
        c().exec("INSERT INTO marka (Marka_Kod, Marka_Ad) VALUES ('Mer', 'Merinos')");
    }

    void groupsAndBrandsTakeTheirCodesFromTheirNames()
    {
        auto s = shownScreen();
        auto* edGrupAd = child<QLineEdit>(s.get(), "edGrupAd");
        auto* edMarkaAd = child<QLineEdit>(s.get(), "edMarkaAd");
        child<QTabWidget>(s.get(), "pageControl")->setCurrentIndex(0);

        // A new group: focus on its name; storing makes the code from three characters.
        press(s.get(), "navGrup", screen::Navigator::Insert);
        QCOMPARE(QApplication::focusWidget(), edGrupAd);
        type(edGrupAd, "Şönil Paspas");
        press(s.get(), "navGrup", screen::Navigator::Post);
        QCOMPARE(c().scalar("SELECT Grup_Kod FROM urun_grup WHERE Grup_Ad = 'Şönil Paspas'").toString(), QString("Şön"));
        QCOMPARE(child<QLineEdit>(s.get(), "edGrupKod")->text(), QString("Şön"));
        // The product page offers it at once.
        QVERIFY(child<QComboBox>(s.get(), "comboUrunCinsi")->findText("Şönil Paspas") >= 0);

        // An edited name gives a new code; a two-character name is its own code.
        press(s.get(), "navGrup", screen::Navigator::Edit);
        edGrupAd->selectAll();
        type(edGrupAd, "Ha");
        press(s.get(), "navGrup", screen::Navigator::Post);
        QCOMPARE(c().scalar("SELECT Grup_Kod FROM urun_grup WHERE Grup_Ad = 'Ha'").toString(), QString("Ha"));

        // An empty name leaves the code empty: the data layer refuses the row, which stays pending.
        press(s.get(), "navGrup", screen::Navigator::Insert);
        press(s.get(), "navGrup", screen::Navigator::Post);
        QCOMPARE(msgs.last(), QString("Database Hatası"));
        QCOMPARE(s->grupTablosu()->state(), State::Insert);
        s->grupTablosu()->cancel();

        // A second brand sharing the first three letters gets the same code; both are kept.
        child<QTabWidget>(s.get(), "pageControl")->setCurrentIndex(1);
        press(s.get(), "navMarka", screen::Navigator::Insert);
        QCOMPARE(QApplication::focusWidget(), edMarkaAd);
        type(edMarkaAd, "Merinos Lüks");
        press(s.get(), "navMarka", screen::Navigator::Post);
        QCOMPARE(c().scalar("SELECT COUNT(*) FROM marka WHERE Marka_Kod = 'Mer'").toInt(), 2);
        QCOMPARE(c().scalar("SELECT COUNT(*) FROM marka").toInt(), 2);
        QVERIFY(child<QComboBox>(s.get(), "comboMarka")->findText("Merinos Lüks") >= 0);
    }

    void newProductDefaultsChecksAndCode()
    {
        auto s = shownScreen();
        QCOMPARE(child<QTabWidget>(s.get(), "pageControl")->currentIndex(), 2);
        QCOMPARE(reg->errors().mapping()->generalText(), screen::MyException::generalTextStandard());
        db::DataSet* tb = s->urunTablosu();

        press(s.get(), "navUrun", screen::Navigator::Insert);
        QCOMPARE(QApplication::focusWidget(), child<QComboBox>(s.get(), "comboUrunCinsi"));
        QCOMPARE(tb->text("Birim"), QString("m2"));
        QCOMPARE(child<QComboBox>(s.get(), "comboBirim")->currentText(), QString("m2"));
        QCOMPARE(tb->value("KDV_Oran").toInt(), 18);
        QCOMPARE(tb->value("Net_Fiyat").toDouble(), 0.0);
        QCOMPARE(tb->value("birim_Fiyat").toDouble(), 0.0);
        QCOMPARE(tb->value("Fatura_Fiyati").toDouble(), 0.0);
        QVERIFY(child<QLineEdit>(s.get(), "edUrunKod")->text().isEmpty());

        // Every field empty: only the first check speaks, then the data layer refuses the row.
        press(s.get(), "navUrun", screen::Navigator::Post);
        QCOMPARE(msgs.texts(), (QStringList{"Halı grubu seçilmeli", "Database Hatası"}));
        QCOMPARE(tb->state(), State::Insert);

        // A group but no brand: the brand's message; the code begins with "-"; refused.
        msgs.clear();
        choose(child<QComboBox>(s.get(), "comboUrunCinsi"), "Yün Halı");
        press(s.get(), "navUrun", screen::Navigator::Post);
        QCOMPARE(msgs.texts(), (QStringList{"Marka Girilmeli", "Database Hatası"}));
        QCOMPARE(QApplication::focusWidget(), child<QComboBox>(s.get(), "comboMarka"));
        QCOMPARE(tb->text("Urun_Kod"), QString("-Yün-"));

        // Brand and name given, net price left at 0: the message, then the row is stored.
        msgs.clear();
        choose(child<QComboBox>(s.get(), "comboMarka"), "Merinos");
        type(child<QLineEdit>(s.get(), "edUrunAd"), "Klasik Desen");
        press(s.get(), "navUrun", screen::Navigator::Post);
        QCOMPARE(msgs.texts(), QStringList{"Net Fiyat Girilmemiş"});
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(s.get(), "edNetFiyat"));
        QCOMPARE(tb->state(), State::Browse);
        QCOMPARE(c().scalar("SELECT Urun_Kod FROM urun_tanimla WHERE Net_Fiyat = 0").toString(),
                 QString("Mer-Yün-Klassen"));
        QCOMPARE(child<QLineEdit>(s.get(), "edUrunKod")->text(), QString("Mer-Yün-Klassen"));

        // Editing the group, the name and the prices: a new code; a VAT rate of 0 informs, and stores.
        msgs.clear();
        choose(child<QComboBox>(s.get(), "comboUrunCinsi"), "İpek Halı");
        auto* edUrunAd = child<QLineEdit>(s.get(), "edUrunAd");
        edUrunAd->selectAll();
        type(edUrunAd, "Ab");
        auto* edNet = child<QLineEdit>(s.get(), "edNetFiyat");
        edNet->selectAll();
        QTest::keyClicks(edNet, "12.5");
        auto* edKdv = child<QLineEdit>(s.get(), "edKDVOran");
        edKdv->selectAll();
        QTest::keyClicks(edKdv, "0");
        press(s.get(), "navUrun", screen::Navigator::Post);
        QCOMPARE(msgs.texts(), QStringList{"KDV Oranı sıfırdan büyük olmalı"});
        QCOMPARE(QApplication::focusWidget(), edKdv);
        QCOMPARE(c().scalar("SELECT COUNT(*) FROM urun_tanimla").toInt(), 1);
        QCOMPARE(c().scalar("SELECT CONCAT(Urun_Kod, ' ', Net_Fiyat, ' ', KDV_Oran) FROM urun_tanimla").toString(),
                 QString("Mer-İpe-AbAb 12.5 0"));
    }

    // The purchase, sale and invoice prices the stock and invoice screens read: 0 for a new
    // product, stored as typed, and the invoice price kept in both of its columns.
    void pricesForStockAndInvoices()
    {
        auto s = shownScreen();
        db::DataSet* tb = s->urunTablosu();
        press(s.get(), "navUrun", screen::Navigator::Insert);
        for (const char* f : {"Urun_Alis", "Urun_Satis", "Fatura_Fiyati", "Fatura_Alis"})
            QVERIFY2(tb->value(f) == QVariant(0.0), f);

        choose(child<QComboBox>(s.get(), "comboUrunCinsi"), "Yün Halı");
        choose(child<QComboBox>(s.get(), "comboMarka"), "Merinos");
        type(child<QLineEdit>(s.get(), "edUrunAd"), "Klasik");
        auto set = [&](const char* edit, const char* text) {
            auto* e = child<QLineEdit>(s.get(), edit);
            e->selectAll();
            QTest::keyClicks(e, text);
        };
        set("edNetFiyat", "30");
        set("edAlisFiyati", "12.5");
        set("edSatisFiyati", "40");
        set("edFaturaFiyati", "25");
        press(s.get(), "navUrun", screen::Navigator::Post);
        QCOMPARE(tb->state(), State::Browse);
        const QString stored = "SELECT CONCAT_WS(' ', Urun_Alis, Urun_Satis, Fatura_Fiyati, Fatura_Alis) FROM urun_tanimla";
        QCOMPARE(c().scalar(stored).toString(), QString("12.5 40 25 25"));

        // A new invoice price reaches the picker's column too.
        press(s.get(), "navUrun", screen::Navigator::Edit);
        set("edFaturaFiyati", "27");
        press(s.get(), "navUrun", screen::Navigator::Post);
        QCOMPARE(c().scalar(stored).toString(), QString("12.5 40 27 27"));
    }

    void enterChainAndConversionError()
    {
        auto s = shownScreen();
        press(s.get(), "navUrun", screen::Navigator::Insert);
        const char* chain[] = {"edUrunKod", "comboUrunCinsi", "comboMarka", "edUrunAd", "comboBirim",
                               "edBirimFiyat", "edKDVOran", "edNetFiyat"};
        child<QLineEdit>(s.get(), "edUrunKod")->setFocus();
        for (size_t i = 1; i < std::size(chain); ++i) {
            enter();
            QWidget* f = QApplication::focusWidget();
            QWidget* expected = child<QWidget>(s.get(), chain[i]);
            QVERIFY2(f == expected || expected->isAncestorOf(f), chain[i]);
        }
        // From "Net Fiyat" back to "KDV Oranı %".
        enter();
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(s.get(), "edKDVOran"));
        // "Fatura Fiyatı" has no Enter handling.
        auto* edFatura = child<QLineEdit>(s.get(), "edFaturaFiyati");
        edFatura->setFocus();
        enter();
        QCOMPARE(QApplication::focusWidget(), edFatura);

        // Letters in a price: the screen's mapping speaks; the row stays pending.
        auto* edNet = child<QLineEdit>(s.get(), "edNetFiyat");
        edNet->setFocus();
        QTest::keyClicks(edNet, "abc");
        msgs.clear();
        press(s.get(), "navUrun", screen::Navigator::Post);
        QCOMPARE(msgs.count(), 1); // the mapping's text, then which field
        QVERIFY2(msgs.last().startsWith("Donuşturme Hatası\n") && msgs.last().contains("'Net_Fiyat'"), qPrintable(msgs.last()));
        QCOMPARE(s->urunTablosu()->state(), State::Insert);
    }

    void closingGuard()
    {
        const QString text = "Yarın kalan işleminiz var.Çıkmak İstiyormusunuz?";
        // Nothing pending: closes without asking.
        {
            auto s = shownScreen();
            QVERIFY(s->close());
            QCOMPARE(msgs.count(), 0);
        }
        // A half-entered product: No keeps it; Yes drops it and closes.
        {
            auto s = shownScreen();
            press(s.get(), "navUrun", screen::Navigator::Insert);
            type(child<QLineEdit>(s.get(), "edUrunAd"), "Yarım");
            msgs.answerNo();
            child<QPushButton>(s.get(), "btnUrunKapat")->click();
            QCOMPARE(msgs.last(), text);
            QCOMPARE(msgs.lastShown().title, QString("Çıkış Onayı"));
            QVERIFY(s->isVisible());
            QCOMPARE(s->urunTablosu()->state(), State::Insert);
            msgs.answerYes();
            QVERIFY(s->close());
            QCOMPARE(c().scalar("SELECT COUNT(*) FROM urun_tanimla").toInt(), 0);
        }
        // A half-entered brand asks too, so a typed brand is never lost without a word.
        {
            msgs.clear();
            auto s = shownScreen();
            child<QTabWidget>(s.get(), "pageControl")->setCurrentIndex(1);
            press(s.get(), "navMarka", screen::Navigator::Insert);
            type(child<QLineEdit>(s.get(), "edMarkaAd"), "Atlas");
            msgs.answerNo();
            child<QPushButton>(s.get(), "btnMarkaKapat")->click();
            QCOMPARE(msgs.texts(), QStringList{text});
            QVERIFY(s->isVisible());
            msgs.answerYes();
            QVERIFY(s->close());
            QCOMPARE(c().scalar("SELECT COUNT(*) FROM marka").toInt(), 1);
        }
    }
};

TERAVEL_SCREEN_TEST_MAIN(TestUrun)
#include "tst_urun.moc"
