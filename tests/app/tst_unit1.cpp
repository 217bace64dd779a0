// The backup folder screen: "Ayarları Kaydet" writes the chosen folders, one line each, and a
// source file that cannot be written is reported without writing the target file.
#include "app/Unit1.h"
#include "app/backup.h"
#include "screen/registry.h"
#include "screen/scriptedmessages.h"
#include "testdb.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QTreeView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

// Each test builds its own TForm1 and registry, and reads back the two files at
// backup::sourceFolderFile and backup::targetFolderFile after pressing Button1.
class TestUnit1 : public QObject {
    Q_OBJECT

    static QString content(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<none>");
    }

private slots:
    void initTestCase() { testsupport::isolateSettings(); }

    void savesBothFolders()
    {
        QTemporaryDir dir;
        QDir(dir.path()).mkpath(QStringLiteral("kaynak"));
        QDir(dir.path()).mkpath(QStringLiteral("hedef"));
        screen::ScriptedMessages m;
        screen::Registry registry(m);
        auto* f = new TForm1(registry);
        f->show();
        QCOMPARE(f->windowTitle(), QStringLiteral("Form1"));
        f->setSourceFolder(dir.path() + QStringLiteral("/kaynak"));
        f->setTargetFolder(dir.path() + QStringLiteral("/hedef"));
        // Label1 shows the source folder exactly as it was set.
        QCOMPARE(f->Label1->text(), dir.path() + QStringLiteral("/kaynak"));
        f->Button1->click();
        // The second click must not add a second line: each file holds one line for its folder
        // after both clicks.
        f->Button1->click();
        // A successful save shows no message.
        QCOMPARE(m.count(), 0);
        QCOMPARE(content(backup::sourceFolderFile()), dir.path() + QStringLiteral("/kaynak\n"));
        QCOMPARE(content(backup::targetFolderFile()), dir.path() + QStringLiteral("/hedef\n"));
        f->close();
    }

    // The arrow keys choose a folder as a click does; each side says whether it is the source
    // or the target.
    void keyboardAndCaptions()
    {
        QTemporaryDir dir;
        for (const char* sub : {"a", "b"})
            QDir(dir.path()).mkpath(QString::fromLatin1(sub));
        screen::ScriptedMessages m;
        screen::Registry registry(m);
        auto* f = new TForm1(registry);
        f->show();
        QVERIFY(f->grpKaynak->title().startsWith(QStringLiteral("Kaynak")));
        QVERIFY(f->grpHedef->title().startsWith(QStringLiteral("Hedef")));

        // The same checks run for the source and the target tree, each side calling its own setter
        // through a member-function pointer.
        for (auto [tree, label, choose] :
             {std::tuple{f->DirectoryListBox1, f->Label1, &TForm1::setSourceFolder},
              std::tuple{f->DirectoryListBox2, f->Label2, &TForm1::setTargetFolder}}) {
            (f->*choose)(dir.path());
            auto* model = tree->model();
            // The folder model reads and sorts in the background.
            QTRY_COMPARE_WITH_TIMEOUT(model->rowCount(tree->currentIndex()), 2, 5000);
            QTRY_COMPARE_WITH_TIMEOUT(model->index(0, 0, tree->currentIndex()).data().toString(), QStringLiteral("a"), 5000);
            tree->setFocus();
            // The first Down key moves from the chosen folder to "a", and the label follows at
            // once; the second moves to "b", which may need to wait.
            QTest::keyClick(tree, Qt::Key_Down);
            QCOMPARE(label->text(), QDir::toNativeSeparators(dir.path() + QStringLiteral("/a")));
            QTest::keyClick(tree, Qt::Key_Down);
            QTRY_COMPARE_WITH_TIMEOUT(label->text(), QDir::toNativeSeparators(dir.path() + QStringLiteral("/b")), 5000);
        }
        f->Button1->click();
        // Both sides last moved to "b", so both files hold that path.
        QCOMPARE(content(backup::sourceFolderFile()), dir.path() + QStringLiteral("/b\n"));
        QCOMPARE(content(backup::targetFolderFile()), dir.path() + QStringLiteral("/b\n"));
        f->close();
    }

    void unwritableSourceFile()
    {
        QFile::remove(backup::sourceFolderFile());
        QFile::remove(backup::targetFolderFile());
        // A folder where the file should be: it cannot be opened for writing.
        QVERIFY(QDir().mkpath(backup::sourceFolderFile()));
        screen::ScriptedMessages m;
        screen::Registry registry(m);
        auto* f = new TForm1(registry);
        f->show();
        f->Button1->click();
        // The failure gives one message naming kaynakpath.txt, and the target file is not written
        // afterwards.
        QCOMPARE(m.count(), 1);
        QVERIFY(m.last().contains(QStringLiteral("kaynakpath.txt")));
        QVERIFY(!QFile::exists(backup::targetFolderFile()));
        // The folder is removed so the file's path is free again.
        QDir(backup::sourceFolderFile()).removeRecursively();
        f->close();
    }
};

QTEST_MAIN(TestUnit1)
#include "tst_unit1.moc"
