// The main window: its menu in order, the navigation tree's double-click rule, the command
// table behind both, and the exit confirmation.
#include "app/ana.h"
#include "app/commands.h"
#include "app/menus.h"
#include "screen/registry.h"
#include "screen/screen.h"
#include "screen/scriptedmessages.h"
#include "db/dataset.h"
#include "orders/siparisalma.h"
#include "testdb.h"

#include <QMenu>
#include <QMenuBar>
#include <QTreeWidget>
#include <QtTest>

// Records the commands run instead of opening their screens.
class RecordingAna : public Tfrmana {
public:
    using Tfrmana::Tfrmana;
    // Each id passed to runCommand is appended in call order, so a test can compare the full list
    // of commands run. This override does not call the base class, so nothing is opened.
    QStringList ran;
    void runCommand(const QString& id) override { ran << id; }
};

// A screen with a row being typed, guarded by the closing question.
class UnsavedScreen : public screen::Screen {
public:
    // tb is opened when the screen is shown and is passed to guardClosing. exitWithAnUnsavedScreen
    // appends a row to tb so that the screen's own closing question comes into play during exit.
    UnsavedScreen(screen::Registry& r) : Screen(r)
    {
        // This title is the text the test later looks for among the entries of the "Pencere" menu.
        setWindowTitle(QStringLiteral("Kasa Hareketleri"));
        tb = new db::DataSet(this);
        tb->setTable(QStringLiteral("parametreler"));
        openOnShow({tb});
        guardClosing({tb});
    }
    db::DataSet* tb;
};

// Each private slot builds its own registry and ScriptedMessages. Queued answers and recorded
// messages therefore never carry over from one test to the next.
class TestAna : public QObject {
    Q_OBJECT

    QTreeWidgetItem* node(QTreeWidget* tree, const QString& text)
    {
        // MatchRecursive also searches the children of group nodes, so leaves are found as well as
        // groups. The first exact match is returned, or nullptr when there is none.
        const auto found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }

private slots:
    // Runs once, before any test slot. Settings are isolated before the shared test database is
    // first touched.
    void initTestCase()
    {
        testsupport::isolateSettings();
        testsupport::database();
    }

    void menuInItsOrder()
    {
        screen::ScriptedMessages m;
        screen::Registry registry(m);
        Tfrmana w(registry, testsupport::database());
        QCOMPARE(w.windowTitle(), QStringLiteral("QOR Yardımcı Programı"));

        // The menus and items every user knows, in their order (further commands may stand
        // between them).
        const QList<QPair<QString, QStringList>> expected = {
            {"Program", {"Çıkış"}},
            {"Tanımlar", {"İl,İlçe ve Mahalle Tanımları", "Firma Tanımları", "Kullanıcı Tanımları", "Ürün Tanımları", "Kart Tanımları"}},
            {"Abone İşlemleri", {"Cari Kart", "Cari Hareket", "Abone Sorgulama"}},
            {"Sipariş", {"Sipariş Alma", "Sipariş Sorgulama", "Sipariş Numarası İptal Etme"}},
            {"Kasa İşlemleri", {"Kasa Hareketleri", "Kasa İşlemleri Sorgulama", "Kasa Tanımlama İşlemleri"}},
            {"Yedek Alma İşlemleri", {"Yedek Alma", "Yedeği Geri Yükleme"}},
            {"Mesaj ve Çağrı İşlemleri", {"Mesaj Gönderme", "Çağrı İzleme", "Mesaj Raporları", "Mesaj Ayarları"}},
            {"Ayarlar", {"Aygıt Ayarları", "Aygıt Durumu", "Veri Tabanı Bağlantı Ayarları", "Veri Tabanı Yedekleme", "Çalışma Ayarları"}},
            {"Yardım", {"Yardım Dosyası", "Hakkında..."}},
        };
        QStringList menus;
        for (QAction* a : w.menuBar()->actions())
            menus << a->text();
        // lastMenu starts at -1 so that the first expected menu may sit at index 0.
        int lastMenu = -1;
        for (const auto& [menu, items] : expected) {
            const int at = menus.indexOf(menu);
            // indexOf gives -1 for a missing menu, so both checks fail the same way. Example: a
            // missing "Sipariş" gives -1 > lastMenu false. A menu found before its predecessor
            // also fails, such as at = 2 after lastMenu = 3.
            QVERIFY2(at > lastMenu, qPrintable(menu));
            lastMenu = at;
            QStringList shown;
            // The same index found above selects the top-level menu action, and its submenu is
            // then walked.
            for (QAction* a : w.menuBar()->actions().at(at)->menu()->actions())
                if (!a->isSeparator())
                    shown << a->text();
            // Separators were skipped above. Only the first items.size() entries are compared, so
            // the expected items must lead in this order, and extra commands may follow them.
            QCOMPARE(shown.mid(0, items.size()), items);
            for (const QString& item : items)
                QVERIFY(w.menuAction(menu, item)->isVisible());
        }
    }

    void everyPlacedCommandExists()
    {
        // Menu items with an empty command are skipped. Every other command id in the menu table
        // must resolve through findCommand.
        for (const shell::Menu& m : shell::mainMenu())
            for (const shell::MenuItem& i : m.items)
                if (!i.command.isEmpty())
                    QVERIFY2(shell::findCommand(i.command), qPrintable(i.command));
        // Tree leaves are checked without the empty-command skip used for menu items, so every
        // leaf must name a known command.
        for (const shell::TreeGroup& g : shell::navigationTree())
            for (const shell::TreeLeaf& l : g.leaves)
                QVERIFY2(shell::findCommand(l.command), qPrintable(l.command));
        // This id is also checked by name, on its own, apart from the two loops above.
        QVERIFY(shell::findCommand(QStringLiteral("spSkinButton4Click")));
    }

    void treeDoubleClick()
    {
        screen::ScriptedMessages m;
        screen::Registry registry(m);
        RecordingAna w(registry, testsupport::database());
        QTreeWidget* tree = w.TreeView1;

        // The groups and leaves, in order.
        QStringList groups;
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            groups << tree->topLevelItem(i)->text(0);
        // Exact comparison, so both the order of the top-level groups and their count are fixed.
        QCOMPARE(groups, QStringList({"Sipariş İşlemleri", "Abone İşlemleri", "Tanımlamalar", "Kasa İşlemleri"}));

        // A group node opens nothing; it is expanded when selected.
        for (const QString& g : groups) {
            QTreeWidgetItem* item = node(tree, g);
            // The group is collapsed first. Any expansion seen afterwards can then only come from
            // selecting it.
            item->setExpanded(false);
            tree->setCurrentItem(item);
            QVERIFY(item->isExpanded());
            // A double click on a group must run nothing. The single check of w.ran after the loop
            // covers all four groups.
            w.TreeView1DblClick();
        }
        QCOMPARE(w.ran, QStringList());

        // Each leaf opens what its menu item opens; two of them re-point the reference.
        const QList<QPair<QString, QString>> leaves = {
            {"Sipariş Alma", "SiparisAlma1Click"},
            {"Sipariş Sorgulama", "SiparisSorgulama1Click"},
            {"Cari Kart Tanımlama", "CariKartTanimlama1Click"},
            {"Ürün Tanımlamaları", "UrunTanimlamalari1Click"},
            {"İl İlçe Mahalle Tanımlamaları", "IlIlceMahalle1Click"},
            {"Firma Tanımlama", "FirmaTanimlari1Click"},
            {"Kasa Hareketleri", "KasaHareketleri1Click"},
            {"Kasa İşlemleri Sorgulama", "KasaIslemleriSorgulama1Click"},
            {"Kasa Tanımlama İşlemleri", "KasaTanimlama1Click"},
        };
        for (const auto& [leaf, command] : leaves) {
            // The list is cleared for each leaf, so each comparison sees only the commands run by
            // that one double click.
            w.ran.clear();
            tree->setCurrentItem(node(tree, leaf));
            w.TreeView1DblClick();
            // Exactly one command per double click. Comparing lists also catches a leaf that runs
            // a command twice.
            QCOMPARE(w.ran, QStringList({command}));
        }

        // The comparison is exact: case and accents count.
        QCOMPARE(shell::treeLeafCommand(QStringLiteral("Firma Tanımlama")), QStringLiteral("FirmaTanimlari1Click"));
        // A lower-case spelling yields an empty QString, meaning no command, instead of the "Firma
        // Tanımlama" mapping.
        QCOMPARE(shell::treeLeafCommand(QStringLiteral("firma tanımlama")), QString());
        // Likewise, the same words without the dotless ı yield no command.
        QCOMPARE(shell::treeLeafCommand(QStringLiteral("Firma Tanimlama")), QString());
    }

    // Every command whose screen exists opens it without an error, modal or beside.
    void everyWiredScreenOpens()
    {
        screen::ScriptedMessages m;
        screen::Registry registry(m);
        Tfrmana w(registry, testsupport::database());
        registry.setMainWindow(&w);
        w.setLoginAccepted();
        w.show();

        // These ids are skipped, together with any command that has no run function.
        const QStringList notScreens = {"Cikis1Click", "spSkinButton4Click", "YedekAlma1Click", "YedegiGeriYukleme1Click"};
        for (const shell::Command& c : shell::commands()) {
            if (!c.run || notScreens.contains(c.id))
                continue;
            QStringList opened;
            QTimer closer;
            // Polls every 20 ms. A timer connected here still fires while runCommand sits in a
            // modal event loop, so modal screens are found and closed too.
            closer.setInterval(20);
            connect(&closer, &QTimer::timeout, [&] {
                for (QWidget* t : QApplication::topLevelWidgets())
                    if (auto* s = qobject_cast<screen::Screen*>(t); s && s->isVisible()) {
                        // Each visible Screen among the top-level windows is recorded by class
                        // name, which shows that something opened.
                        opened << QString::fromLatin1(s->metaObject()->className());
                        // The close is queued instead of done inside the timeout. It then runs
                        // from the event loop, including the modal loop a screen may be running.
                        QTimer::singleShot(0, s, &QWidget::close);
                    }
            });
            closer.start();
            w.runCommand(c.id);
            // Waits up to 5 s for a screen to appear, then for any modal loop to end, before
            // moving to the next command.
            QTRY_VERIFY_WITH_TIMEOUT(!opened.isEmpty(), 5000);
            QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), 5000);
            closer.stop();
            // No message may have been shown while opening. On failure, the command id and the
            // last message text are printed.
            QVERIFY2(m.count() == 0, qPrintable(c.id + QStringLiteral(": ") + m.last()));
        }
    }

    // A screen shown beside the main window may be open twice; the reference follows the later.
    void orderEntryTwice()
    {
        screen::ScriptedMessages m;
        screen::Registry registry(m);
        Tfrmana w(registry, testsupport::database());
        registry.setMainWindow(&w);
        w.setLoginAccepted();
        w.show();
        w.menuAction(QStringLiteral("Sipariş"), QStringLiteral("Sipariş Alma"))->trigger();
        // current<> returns the most recently opened instance, so comparing first and second shows
        // that two distinct windows exist.
        auto* first = registry.current<orders::Tfrmsiparisal>();
        w.menuAction(QStringLiteral("Sipariş"), QStringLiteral("Sipariş Alma"))->trigger();
        auto* second = registry.current<orders::Tfrmsiparisal>();
        QVERIFY(first && second && first != second);
        QVERIFY(first->isVisible());
        QVERIFY(second->isVisible());
        first->close();
        second->close();
    }

    void exitConfirmation()
    {
        screen::ScriptedMessages m;
        screen::Registry registry(m);
        Tfrmana w(registry, testsupport::database());
        w.setLoginAccepted();
        w.show();
        // After setLoginAccepted and show, tbparametreler is expected to be open.
        QVERIFY(w.tbparametreler->isOpen());

        // Queued answers are used up in order. This No answers the exit question that close()
        // raises.
        m.answerNo();
        // close() returns false because the No answer cancelled the close.
        QVERIFY(!w.close());
        QVERIFY(w.isVisible());
        QCOMPARE(m.lastShown().text, QStringLiteral("Çıkmak İstiyormusunuz?"));
        QCOMPARE(m.lastShown().title, QStringLiteral("Çıkış Onayı"));
        QCOMPARE(m.lastShown().kind, screen::MessageKind::Confirmation);
        QCOMPARE(m.lastShown().buttons, screen::Buttons::YesNoDefaultNo);

        // "Program" / "Çıkış" asks the same.
        m.answerNo();
        w.menuAction(QStringLiteral("Program"), QStringLiteral("Çıkış"))->trigger();
        // The menu command adds exactly one more question, giving 2 in total, and the window
        // stays.
        QCOMPARE(m.count(), 2);
        QVERIFY(w.isVisible());

        m.answerYes();
        QVERIFY(w.close());
        QVERIFY(!w.isVisible());
    }

    // Exit closes the open screens first: a screen whose unsaved-changes question is answered
    // No stays, and so does the main window; Yes to both ends it all.
    void exitWithAnUnsavedScreen()
    {
        screen::ScriptedMessages m;
        screen::Registry registry(m);
        Tfrmana w(registry, testsupport::database());
        w.setLoginAccepted();
        w.show();
        // Stack-allocated after w, so it is destroyed before the main window.
        UnsavedScreen s(registry);
        s.show();
        // Appending a row and setting a field leaves tb with pending changes, which the closing
        // guard asks about.
        s.tb->append();
        s.tb->setValue(QStringLiteral("calismayolu"), QStringLiteral("/tmp"));

        // "Pencere" lists it.
        QMenu* windows = w.menuBar()->findChild<QMenu*>(QStringLiteral("menuPencere"));
        QVERIFY(windows);
        // Emitting aboutToShow by hand triggers the same filling of the menu that opening it
        // would, without popping it up.
        emit windows->aboutToShow();
        QStringList listed;
        for (QAction* a : windows->actions())
            listed << a->text();
        QVERIFY(listed.contains(QStringLiteral("Kasa Hareketleri")));

        // Two answers are queued: the first for the exit question, the second for the screen's
        // question.
        m.answerYes(); // exit
        m.answerNo();  // the screen's unsaved changes
        QVERIFY(!w.close());
        QVERIFY(w.isVisible());
        // The screen stays open after the No answer, and so does the main window.
        QVERIFY(s.isVisible());
        QCOMPARE(m.lastShown().title, QStringLiteral("Çıkış Onayı"));
        QCOMPARE(m.lastShown().buttons, screen::Buttons::YesNoDefaultNo);
        // The typed row is still pending, so the No answer kept it.
        QVERIFY(s.tb->hasPendingChanges());

        // Yes to exit and Yes to the screen's question: both windows close.
        m.answerYes();
        m.answerYes();
        QVERIFY(w.close());
        QVERIFY(!w.isVisible());
        QVERIFY(!s.isVisible());
    }
};

// Generates the test program's main, which runs the private slots in the order they are declared.
QTEST_MAIN(TestAna)
#include "tst_ana.moc"
