// The working parameters: the first row shown and saved, an empty table getting its first row,
// and the main window keeping the working folder it read when it was shown.
#include "app/ana.h"
#include "app/parametre.h"
#include "screen/registry.h"
#include "screen/scriptedmessages.h"
#include "db/dataset.h"
#include "testdb.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

class TestParametre : public QObject {
    Q_OBJECT

    QString stored()
    {
        return testsupport::database().scalar(QStringLiteral("SELECT calismayolu FROM parametreler ORDER BY ID LIMIT 1")).toString();
    }
    static void type(QLineEdit* e, const QString& text)
    {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
    }

private slots:
    void initTestCase()
    {
        testsupport::isolateSettings();
        testsupport::database();
    }

    void emptyTableGetsItsFirstRow()
    {
        testsupport::clearTables({QStringLiteral("parametreler")});
        screen::ScriptedMessages m;
        screen::Registry registry(m);
        Tfrmparametre p(registry);
        p.show();
        QCOMPARE(p.windowTitle(), QStringLiteral("Parametreler"));
        type(p.edCalismaYolu, QStringLiteral("/srv/yedek/"));
        type(p.edRaporYolu, QStringLiteral("/srv/rapor/"));
        p.btnKaydet->click();
        QCOMPARE(m.count(), 0);
        QCOMPARE(stored(), QStringLiteral("/srv/yedek/"));
    }

    void changeTakesEffectAtTheNextStart()
    {
        screen::ScriptedMessages m;
        screen::Registry registry(m);
        Tfrmana w(registry, testsupport::database());
        w.setLoginAccepted();
        w.show();
        QCOMPARE(w.tbparametreler->text(QStringLiteral("calismayolu")), QStringLiteral("/srv/yedek/"));

        Tfrmparametre p(registry);
        p.show();
        QCOMPARE(p.edCalismaYolu->text(), QStringLiteral("/srv/yedek/"));
        // Saving with nothing changed leaves the row as it is.
        p.btnKaydet->click();
        QCOMPARE(p.tbparametreler->state(), db::DataSet::State::Browse);
        type(p.edCalismaYolu, QStringLiteral("/srv/yeni/"));
        p.btnKaydet->click();
        QCOMPARE(stored(), QStringLiteral("/srv/yeni/"));

        // The main window goes on with the folder it read when it was shown.
        QCOMPARE(w.tbparametreler->text(QStringLiteral("calismayolu")), QStringLiteral("/srv/yedek/"));
        m.answerYes();
        w.close();
    }
};

QTEST_MAIN(TestParametre)
#include "tst_parametre.moc"
