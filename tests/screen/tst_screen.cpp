// The base screen on a real window: Enter chains and their variants, function keys with the
// focus deep inside, the closing guard, save-time checks, the error mapping that stays once
// installed (also for errors thrown from event handlers), and the current-instance registry.
#include "screen/errorhandler.h"
#include "screen/grid.h"
#include "screen/registry.h"
#include "screen/reportoutput.h"
#include "screen/screen.h"
#include "screen/scriptedmessages.h"
#include "db/dataset.h"
#include "db/errors.h"
#include "screen/screensettings.h"
#include "screentest.h"
#include "testdb.h"

#include <QGroupBox>
#include <QMainWindow>
#include <QScreen>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using screen::Screen;

// A small screen with a chain, a search field, a multi-line field in the chain, a button at the
// end of a second chain, a field outside any chain and a field nested two boxes deep.
class TestScreen : public Screen {
    Q_OBJECT
public:
    TestScreen(screen::Registry& r, QWidget* parent = nullptr) : Screen(r, parent)
    {
        auto* layout = new QVBoxLayout(this);
        edAd = new QLineEdit, edSoyad = new QLineEdit, edAdres = new QPlainTextEdit, edTel = new QLineEdit;
        edAra = new QLineEdit, edAra2 = new QLineEdit, edDisari = new QLineEdit, edKullanici = new QLineEdit;
        edParola = new QLineEdit, btnTamam = new QPushButton("Tamam");
        for (QWidget* w : std::initializer_list<QWidget*>{edAd, edSoyad, edAdres, edTel, edAra, edAra2, edDisari,
                                                          edKullanici, edParola, btnTamam})
            layout->addWidget(w);
        auto* outer = new QGroupBox;
        auto* inner = new QGroupBox(outer);
        edDerin = new QLineEdit(inner);
        (new QVBoxLayout(outer))->addWidget(inner);
        (new QVBoxLayout(inner))->addWidget(edDerin);
        layout->addWidget(outer);
        grid = new screen::Grid;
        layout->addWidget(grid);

        tbKisi = new db::DataSet(this);
        tbKisi->setTable("sc_kisi");
        openOnShow({tbKisi});
        guardClosing({tbKisi});
        enterChain({edAd, edSoyad, edAdres, edTel});
        enterChain({edAra, edAra2, edAd});
        enterChain({edKullanici, edParola}, btnTamam);
        onEnter(edAra, [this] { ++searches; });
        onEnter(edAra2, [this] { ++searches; }, AfterEnter::MoveOn);
        onKey(Qt::Key_F4, [this] { ++f4; });
        onKey(Qt::Key_F3, [this] { tbKisi->post(); });
        onKey(Qt::Key_F6, [this] {
            reports::Report r("D:/Yedekler/Melvar_Rapor/kisiListesi.fr3");
            r.add("frxKisi", *tbKisi);
            showReport(r);
        });
        connect(btnTamam, &QPushButton::clicked, this, [this] { ++clicks; });
        checkOnSave(tbKisi, [](const db::DataSet& d) { return d.text("yas").isEmpty(); }, "Yaş giriniz", edTel);
        bind(edAd, tbKisi, "ad");
        bind(edTel, tbKisi, "yas");
        grid->setDataSet(tbKisi);
        grid->addColumn("ad", "Adı");
    }
    QLineEdit *edAd, *edSoyad, *edTel, *edAra, *edAra2, *edDisari, *edKullanici, *edParola, *edDerin;
    QPlainTextEdit* edAdres;
    QPushButton* btnTamam;
    screen::Grid* grid;
    db::DataSet* tbKisi;
    int searches = 0, f4 = 0, clicks = 0;
};

// A screen with the subscriber card's mapping, and one with the stock entry's.
class MappedScreen : public Screen {
    Q_OBJECT
public:
    MappedScreen(screen::Registry& r, QWidget* parent = nullptr) : Screen(r, parent)
    {
        useErrorMapping(screen::MyException::standard());
    }
};
class StockScreen : public Screen {
    Q_OBJECT
public:
    StockScreen(screen::Registry& r, QWidget* parent = nullptr) : Screen(r, parent)
    {
        useErrorMapping(screen::MyException::stock());
    }
};

// Opens a table that does not exist: fine to make at start-up, fails only when shown.
class BrokenScreen : public Screen {
    Q_OBJECT
public:
    BrokenScreen(screen::Registry& r, QWidget* parent = nullptr) : Screen(r, parent)
    {
        auto* ds = new db::DataSet(this);
        ds->setTable("yok_boyle_tablo");
        openOnShow({ds});
    }
    void afterShow() override { ++shown; }
    int shown = 0;
};

class TestScreenBehaviour : public QObject {
    Q_OBJECT

    screen::ScriptedMessages msgs;
    screen::RecordingReportOutput out;
    std::unique_ptr<screen::Registry> reg;

    static void enter(QWidget* w = nullptr) { QTest::keyClick(w ? w : QApplication::focusWidget(), Qt::Key_Return); }

    std::unique_ptr<TestScreen> shownScreen()
    {
        auto s = std::make_unique<TestScreen>(*reg);
        s->show();
        s->activateWindow();
        if (!QTest::qWaitForWindowActive(s.get(), 2000))
            qWarning("window not active");
        return s;
    }

private slots:
    void initTestCase()
    {
        testsupport::database().exec("CREATE TABLE sc_kisi (id INT AUTO_INCREMENT PRIMARY KEY, ad VARCHAR(40) NOT NULL,"
                                     " yas INT) ENGINE=InnoDB");
        reg = std::make_unique<screen::Registry>(msgs);
        static_cast<screen::Application*>(qApp)->setErrorHandler(&reg->errors());
    }

    void cleanupTestCase() { static_cast<screen::Application*>(qApp)->setErrorHandler(nullptr); }

    void init()
    {
        msgs.clear();
        reg->errors().restoreDefault();
        testsupport::clearTables({"sc_kisi"});
    }

    void enterChainAndVariants()
    {
        auto s = shownScreen();
        s->edAd->setFocus();
        enter();
        QCOMPARE(QApplication::focusWidget(), s->edSoyad);
        enter();
        QCOMPARE(QApplication::focusWidget(), s->edAdres);
        s->edAdres->setPlainText("Atatürk Cd.");
        s->edAdres->moveCursor(QTextCursor::End);
        enter(); // the multi-line field keeps its new line, and the chain moves on
        QCOMPARE(s->edAdres->toPlainText(), QString("Atatürk Cd.\n"));
        QCOMPARE(QApplication::focusWidget(), s->edTel);
        enter(); // the last field of a chain without a button: stays
        QCOMPARE(QApplication::focusWidget(), s->edTel);

        // Enter-key search that stays, and one that then moves on.
        s->edAra->setFocus();
        enter();
        QCOMPARE(s->searches, 1);
        QCOMPARE(QApplication::focusWidget(), s->edAra);
        s->edAra2->setFocus();
        enter();
        QCOMPARE(s->searches, 2);
        QCOMPARE(QApplication::focusWidget(), s->edAd);

        // Enter as a button.
        s->edKullanici->setFocus();
        enter();
        QCOMPARE(QApplication::focusWidget(), s->edParola);
        QCOMPARE(s->clicks, 0);
        enter();
        QCOMPARE(s->clicks, 1);

        // A field outside every chain: nothing special; other keys type as usual.
        s->edDisari->setFocus();
        QTest::keyClicks(s->edDisari, "abc");
        enter();
        QCOMPARE(QApplication::focusWidget(), s->edDisari);
        QCOMPARE(s->edDisari->text(), QString("abc"));
        QCOMPARE(msgs.count(), 0);
    }

    void functionKeyWithFocusDeepInside()
    {
        auto s = shownScreen();
        s->edDerin->setFocus();
        QTest::keyClick(s->edDerin, Qt::Key_F4);
        QCOMPARE(s->f4, 1);
        QTest::keyClick(s->edAdres, Qt::Key_F4);
        QCOMPARE(s->f4, 2);
        // A key of another window never reaches this screen.
        QLineEdit other;
        other.show();
        QTest::keyClick(&other, Qt::Key_F4);
        QCOMPARE(s->f4, 2);
        // A modified key is not the function key.
        QTest::keyClick(s->edDerin, Qt::Key_F4, Qt::ControlModifier);
        QCOMPARE(s->f4, 2);

        // F6: the report goes to the registry's report output.
        reg->setReports(out);
        QTest::keyClick(s->edDerin, Qt::Key_F6);
        QCOMPARE(out.count(), 1);
        QCOMPARE(out.last().templateName(), QString("kisiListesi"));
        QCOMPARE(out.last().dataSetNames(), QStringList{"frxKisi"});
        QCOMPARE(out.entries().last().action, screen::ReportOutput::Action::Preview);
    }

    // F3 while a grid cell is being edited saves what was typed in the cell.
    void functionKeyWritesTheOpenCellFirst()
    {
        testsupport::database().exec("INSERT INTO sc_kisi (ad, yas) VALUES ('Ali', 5)");
        auto s = shownScreen();
        s->grid->setFocus();
        s->grid->edit(s->grid->model()->index(0, 0));
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, "Veli");
        QTest::keyClick(editor, Qt::Key_F3);
        QCOMPARE(msgs.count(), 0);
        QCOMPARE(testsupport::database().scalar("SELECT ad FROM sc_kisi").toString(), QString("Veli"));
    }

    void turkishStockButtons()
    {
        screen::installTurkish(*qApp);
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QString("&Evet"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&No"), QString("&Hayır"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "OK"), QString("Tamam"));
    }

    void closingGuard()
    {
        const QString text = "Yarım kalan değişiklikler var.Kapatırsanız bu değişiklikler yok sayılacak.Devam etmek istermisiniz?";
        // Nothing pending: closes without asking, and the data set is closed.
        {
            auto s = shownScreen();
            QVERIFY(s->tbKisi->isOpen());
            QVERIFY(s->close());
            QCOMPARE(msgs.count(), 0);
            QVERIFY(!s->tbKisi->isOpen());
        }
        // No: the screen stays with its pending row and the focus where it was.
        auto s = shownScreen();
        s->tbKisi->append();
        s->tbKisi->setValue("ad", "Ayşe");
        s->edSoyad->setFocus();
        msgs.answerNo();
        QVERIFY(!s->close());
        QCOMPARE(msgs.last(), text);
        QCOMPARE(msgs.lastShown().title, QString("Çıkış Onayı"));
        QCOMPARE(msgs.lastShown().kind, screen::MessageKind::Confirmation);
        QCOMPARE(msgs.lastShown().buttons, screen::Buttons::YesNoDefaultNo);
        QVERIFY(s->isVisible());
        QCOMPARE(s->tbKisi->state(), db::DataSet::State::Insert);
        QCOMPARE(s->tbKisi->value("ad").toString(), QString("Ayşe"));
        QCOMPARE(QApplication::focusWidget(), s->edSoyad);
        // Yes: the pending row is dropped and the screen closes.
        msgs.answerYes();
        QVERIFY(s->close());
        QVERIFY(!s->isVisible());
        QCOMPARE(testsupport::database().scalar("SELECT COUNT(*) FROM sc_kisi").toInt(), 0);
        QCOMPARE(Screen::guardText(Screen::GuardText::UnfinishedWork),
                 QString("Yarın kalan işleminiz var.Çıkmak İstiyormusunuz?"));
    }

    void saveTimeCheckInformsAndSaves()
    {
        auto s = shownScreen();
        s->tbKisi->append();
        s->tbKisi->setValue("ad", "Ali");
        s->edAd->setFocus();
        QTest::keyClick(s->edAd, Qt::Key_F3);
        QCOMPARE(msgs.texts(), QStringList{"Yaş giriniz"});
        QVERIFY(msgs.lastShown().plain);
        QCOMPARE(QApplication::focusWidget(), s->edTel);
        QCOMPARE(s->tbKisi->state(), db::DataSet::State::Browse);
        QCOMPARE(testsupport::database().scalar("SELECT ad FROM sc_kisi").toString(), QString("Ali"));
    }

    void largeReportAsksFirst()
    {
        testsupport::isolateSettings();
        screen::reportRowLimit.store(3);
        for (int i = 0; i < 5; ++i)
            testsupport::database().exec("INSERT INTO sc_kisi (ad) VALUES ('Rapor')");
        auto s = shownScreen();
        s->tbKisi->close();
        s->tbKisi->setFetchBatch(2);
        s->tbKisi->open();
        msgs.answerNo();
        QVERIFY(!s->readForReport({s->tbKisi}));
        QCOMPARE(msgs.last(), QString("Rapor 5 satır içeriyor; hazırlanması uzun sürebilir. Devam edilsin mi?"));
        QCOMPARE(s->tbKisi->rowCount(), 2); // nothing more read
        msgs.answerYes();
        QVERIFY(s->readForReport({s->tbKisi}));
        QCOMPARE(s->tbKisi->rowCount(), 5);
        screen::reportRowLimit.store(screen::reportRowLimit.defaultValue());
    }

    void mappingTexts_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("standard");
        QTest::addColumn<QString>("stock");
        const QString general = screen::MyException::generalTextStandard();
        const QString stock = "Bir Hata Oluştu.Hatanın Sebebi Stokta olandan fazla çıkmaya çalışıyor olmanız olabilir";
        // A conversion error names its field; a conflict or a lost connection says what became
        // of the change, whichever general text is in force.
        QTest::newRow("conversion") << 0 << "Donuşturme Hatası\nx" << "Donuşturme Hatası\nx";
        QTest::newRow("data layer") << 1 << "Database Hatası" << "Database Hatası";
        QTest::newRow("server (derived)") << 2 << general << stock;
        QTest::newRow("conflict") << 3 << "x" << "x";
        QTest::newRow("connection lost") << 5 << "x" << "x";
        QTest::newRow("other") << 4 << general << stock;
    }
    void mappingTexts()
    {
        QFETCH(int, error);
        QFETCH(QString, standard);
        QFETCH(QString, stock);
        std::unique_ptr<std::exception> e;
        switch (error) {
        case 0: e = std::make_unique<db::ConversionError>("x"); break;
        case 1: e = std::make_unique<db::DataLayerError>("x"); break;
        case 2: e = std::make_unique<db::ServerError>("x", 1062); break;
        case 3: e = std::make_unique<db::ConflictError>("x"); break;
        case 5: e = std::make_unique<db::ConnectionLostError>("x", 2013, true); break;
        default: e = std::make_unique<std::runtime_error>("x"); break;
        }
        QCOMPARE(screen::MyException::standard().message(*e), standard);
        QCOMPARE(screen::MyException::stock().message(*e), stock);
        QCOMPARE(screen::MyException::generalTextStandard(),
                 QString("Bir Hata Oluştu.Lütfen Girmiş Olduğunuz Değerleri gözden geçiriniz.* olan Alanları Kontrol Ediniz."));
    }

    // A letter typed into a number field, reported through the application-wide handler from
    // the field's own event handling: the error's own text by default; "Donuşturme Hatası" once a
    // mapped screen has been shown, also after it has closed; the stock text after the stock screen.
    void mappingInstalledByShowingAndStays()
    {
        auto s = shownScreen();
        auto typeLetters = [&] {
            s->tbKisi->append();
            s->tbKisi->setValue("ad", "Can");
            s->edTel->setFocus();
            QTest::keyClicks(s->edTel, "on iki");
            enter(s->edTel); // editingFinished writes the text: a conversion error
        };
        typeLetters();
        QCOMPARE(msgs.count(), 1);
        QVERIFY(msgs.last().contains("on iki"));
        QCOMPARE(msgs.lastShown().kind, screen::MessageKind::Error);
        // The failed save is abandoned and the row stays pending.
        QTest::keyClick(s->edTel, Qt::Key_F3);
        QCOMPARE(s->tbKisi->state(), db::DataSet::State::Insert);
        QCOMPARE(testsupport::database().scalar("SELECT COUNT(*) FROM sc_kisi").toInt(), 0);
        s->tbKisi->cancel();
        msgs.clear();

        {
            MappedScreen m(*reg);
            m.show();
            m.close();
        }
        QVERIFY(!reg->errors().isDefault());
        typeLetters();
        QCOMPARE(msgs.count(), 1);
        QVERIFY2(msgs.last().startsWith("Donuşturme Hatası\n") && msgs.last().contains("'yas'"), qPrintable(msgs.last()));
        QVERIFY(msgs.lastShown().plain);
        s->edTel->setText("12");
        QTest::keyClick(s->edTel, Qt::Key_F3);
        QCOMPARE(testsupport::database().scalar("SELECT yas FROM sc_kisi").toInt(), 12);

        // A required column left empty: the data layer's own check.
        msgs.clear();
        s->tbKisi->append();
        s->tbKisi->setValue("yas", 3);
        QTest::keyClick(s->edTel, Qt::Key_F3);
        QCOMPARE(msgs.texts(), QStringList{"Database Hatası"});
        s->tbKisi->cancel();

        // An error thrown from a button's slot reaches the handler, not the end of the program.
        {
            StockScreen st(*reg);
            st.show();
        }
        msgs.clear();
        QPushButton b;
        connect(&b, &QPushButton::clicked, [] { throw db::ServerError("Stokta yeterli ürün yok", 1644); });
        b.show();
        QTest::mouseClick(&b, Qt::LeftButton);
        QCOMPARE(msgs.texts(), QStringList{screen::MyException::generalTextStock()});
    }

    void registryAndOpening()
    {
        // Made hidden at start-up without touching the database; opening failure is reported on show.
        auto* hidden = reg->createHidden<BrokenScreen>();
        QCOMPARE(reg->current<BrokenScreen>(), hidden);
        QVERIFY(!hidden->isVisible());
        QCOMPARE(msgs.count(), 0);
        hidden->showBeside();
        QCOMPARE(msgs.count(), 1);  // the failed open, reported
        QCOMPARE(hidden->shown, 1); // the screen is shown all the same
        hidden->close();

        // A new instance re-points the reference; the old, hidden one is freed.
        QPointer<BrokenScreen> old = hidden;
        auto* fresh = reg->open<BrokenScreen>(screen::Registry::Beside, 2);
        QCOMPARE(reg->current<BrokenScreen>(), fresh);
        QCOMPARE(fresh->openingMode(), 2);
        QTRY_VERIFY_WITH_TIMEOUT(old.isNull(), 1000);
        // Opened without re-pointing: the reference stays; the extra one is freed once closed.
        QPointer<BrokenScreen> extra = reg->open<BrokenScreen>(screen::Registry::Beside, 0, screen::Registry::KeepCurrent);
        QCOMPARE(reg->current<BrokenScreen>(), fresh);
        extra->close();
        QTRY_VERIFY_WITH_TIMEOUT(extra.isNull(), 1000);
        QVERIFY(reg->current<BrokenScreen>());
        QCOMPARE(reg->current<MappedScreen>(), nullptr);
        fresh->close();

        // Modal: returns once the screen is closed.
        QTimer::singleShot(50, [&] { reg->current<BrokenScreen>()->close(); });
        auto* modal = reg->open<BrokenScreen>(screen::Registry::Modal);
        QVERIFY(!modal->isVisible());
    }

    // Every screen opens sized for its content, centred over the main window and wholly on the
    // desktop; one opened beside while a modal screen runs becomes the active window.
    void placementAndScreensOverAModalScreen()
    {
        QMainWindow main;
        main.resize(500, 360);
        main.move(120, 80);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        reg->setMainWindow(&main); // as in the program: screens are windows of the main window

        auto s = std::make_unique<TestScreen>(*reg);
        s->showBeside();
        const QRect area = s->screen()->availableGeometry();
        QVERIFY(area.contains(s->geometry()));
        QVERIFY(s->width() >= s->minimumSizeHint().width());
        QVERIFY(s->height() >= std::min(s->sizeHint().height(), area.height() - 40));
        QVERIFY(qAbs(s->geometry().center().x() - main.frameGeometry().center().x()) <= 2);
        s->close();

        QPointer<MappedScreen> beside;
        bool active = false;
        QTimer::singleShot(50, [&] {
            beside = reg->open<MappedScreen>(screen::Registry::Beside);
            active = QTest::qWaitForWindowActive(beside.data(), 2000);
            beside->close();
            reg->current<BrokenScreen>()->close();
        });
        reg->open<BrokenScreen>(screen::Registry::Modal);
        reg->setMainWindow(nullptr);
        QVERIFY(active);
    }

    // A search typed wrong leaves no earlier rows behind.
    void rejectedSearchEmptiesTheGrid()
    {
        testsupport::database().exec("INSERT INTO sc_kisi (ad) VALUES ('Ali'), ('Veli')");
        auto s = shownScreen();
        QCOMPARE(s->grid->model()->rowCount(), 2);
        s->rejectSearch("Telefon numarası sayı olmalı", s->edTel, s->tbKisi);
        QCOMPARE(msgs.last(), QString("Telefon numarası sayı olmalı"));
        QCOMPARE(s->grid->model()->rowCount(), 0);
        QCOMPARE(QApplication::focusWidget(), s->edTel);
    }
};

TERAVEL_SCREEN_TEST_MAIN(TestScreenBehaviour)
#include "tst_screen.moc"
