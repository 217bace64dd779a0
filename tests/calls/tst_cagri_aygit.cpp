// The caller-ID device screens against a real TCP caller-ID server and a real pseudo-terminal:
// settings refused without a device or a server, settings stored and put in place at once (the
// message saying when the device cannot be used), and the device status and the monitoring
// screen's status bar following the source live as it connects and reports a call.
#include "screen/registry.h"
#include "screen/scriptedmessages.h"
#include "calls/aygitAyarlari.h"
#include "calls/aygitDurumu.h"
#include "calls/cagriIzleme.h"
#include "calls/calllogger.h"
#include "screentest.h"
#include "testdb.h"

#include <QComboBox>
#include <QProcess>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

class TestCagriAygit : public QObject {
    Q_OBJECT

    screen::ScriptedMessages msgs;
    std::unique_ptr<screen::Registry> reg;
    QTemporaryDir m_dir;
    std::shared_ptr<calls::CallLogger> m_logger;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        testsupport::isolateSettings();
        reg = std::make_unique<screen::Registry>(msgs);
        static_cast<screen::Application*>(qApp)->setErrorHandler(&reg->errors());
        testsupport::clearTables({QStringLiteral("cari"), QStringLiteral("calling")});
        m_logger = std::make_shared<calls::CallLogger>(testsupport::settings(), m_dir.filePath(QStringLiteral("s")));
        reg->provide<calls::CallLogger>(m_logger);
        m_logger->start();
    }

    void settingsAreCheckedStoredAndPutInPlace()
    {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));

        TfrmaygitAyarlari ayar(*reg);
        ayar.show();
        TfrmaygitDurumu durum(*reg);
        durum.show();
        TfrmcagriIzleme izleme(*reg);
        QCOMPARE(durum.lblKaynak->text(), QStringLiteral("Yok"));
        QCOMPARE(izleme.lblCallerID->text(), QStringLiteral("CallerID Aktif değil..."));

        // A modem without its device, a server without its address: refused, nothing stored.
        ayar.comboKaynak->setCurrentIndex(0);
        ayar.edCihaz->clear();
        QVERIFY(!ayar.kaydet());
        QCOMPARE(msgs.last(), QStringLiteral("Modemin bağlı olduğu cihazı giriniz."));
        ayar.comboKaynak->setCurrentIndex(1);
        ayar.edSunucu->setText(QStringLiteral("  "));
        QVERIFY(!ayar.kaydet());
        QCOMPARE(msgs.last(), QStringLiteral("Caller ID sunucusunun adresini giriniz."));
        QVERIFY(m_logger->status().sourceKind.isEmpty());

        ayar.edSunucu->setText(QStringLiteral("127.0.0.1"));
        ayar.spPort->setValue(server.serverPort());
        QVERIFY(ayar.kaydet());
        QCOMPARE(msgs.last(), QStringLiteral("Aygıt ayarları kaydedildi."));
        const calls::CallerIdSettings stored = calls::CallerIdSettings::load();
        QCOMPARE(stored.source, QStringLiteral("network"));
        QCOMPARE(stored.networkPort, int(server.serverPort()));
        QTRY_COMPARE_WITH_TIMEOUT(m_logger->status().sourceKind, QStringLiteral("network"), 3000);

        // The source connects to the server: both screens follow it without being asked. (The
        // first connection was the check made when saving; the source's comes after it.)
        QTRY_COMPARE_WITH_TIMEOUT(durum.lblBaglanti->text(), QStringLiteral("Bağlı"), 3000);
        QList<QTcpSocket*> accepted;
        QTRY_VERIFY_WITH_TIMEOUT((accepted += server.nextPendingConnection(), accepted.removeAll(nullptr),
                                  accepted.size() == 2),
                                 3000);
        QTcpSocket* peer = accepted.last();
        QCOMPARE(durum.lblKaynak->text(), QStringLiteral("Ağ (Caller ID sunucusu)"));
        QTRY_COMPARE_WITH_TIMEOUT(izleme.lblCallerID->text(), QStringLiteral("CallerID Sistem Aktif.."), 3000);

        peer->write("CID: *DATE*12122026*TIME*1405*LINE*-*NMBR*04621234567*MESG*NONE*NAME*AHMET*\r\n");
        peer->flush();
        QTRY_COMPARE_WITH_TIMEOUT(izleme.lblSonArayan->text(), QStringLiteral("Son Arayan :04621234567"), 3000);
        QTRY_VERIFY_WITH_TIMEOUT(durum.lblSonCagri->text().endsWith(QStringLiteral("04621234567")), 3000);
        QVERIFY(durum.lblSonSatir->text().startsWith(QStringLiteral("CID:")));
        QTRY_COMPARE_WITH_TIMEOUT(durum.lblBekleyen->text(), QStringLiteral("Yok"), 3000);

        // A screen opened again shows what is stored.
        TfrmaygitAyarlari again(*reg);
        again.show();
        QCOMPARE(again.comboKaynak->currentIndex(), 1);
        QCOMPARE(again.spPort->value(), int(server.serverPort()));
    }

    // A device that cannot be used is stored all the same, and the message says why: a modem
    // path that does not open, a server nobody answers at. A real pseudo-terminal (socat) opens.
    void unusableDeviceIsStoredAndSaid()
    {
        TfrmaygitAyarlari ayar(*reg);
        ayar.show();
        const QString missing = m_dir.filePath(QStringLiteral("no-modem"));
        ayar.comboKaynak->setCurrentIndex(0);
        ayar.edCihaz->setText(missing);
        QVERIFY(ayar.kaydet());
        QVERIFY2(msgs.last().startsWith(QStringLiteral("Aygıt ayarları kaydedildi, ancak aygıt kullanılamıyor: Modem açılamadı (") +
                                        missing + QStringLiteral("):")),
                 qPrintable(msgs.last()));
        QCOMPARE(calls::CallerIdSettings::load().modemDevice, missing);

        QProcess socat;
        const QString pty = m_dir.filePath(QStringLiteral("modem"));
        socat.start(QStringLiteral("socat"), {QStringLiteral("pty,raw,echo=0,link=") + pty,
                                              QStringLiteral("pty,raw,echo=0,link=") + m_dir.filePath(QStringLiteral("unit"))});
        QVERIFY(socat.waitForStarted(5000));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(pty), 5000);
        ayar.edCihaz->setText(pty);
        QVERIFY(ayar.kaydet());
        QCOMPARE(msgs.last(), QStringLiteral("Aygıt ayarları kaydedildi."));
        QTRY_VERIFY_WITH_TIMEOUT(m_logger->status().connected, 3000);
        // Saved again while the logger has it open: still usable.
        QVERIFY(ayar.kaydet());
        QCOMPARE(msgs.last(), QStringLiteral("Aygıt ayarları kaydedildi."));

        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const quint16 port = closed.serverPort();
        closed.close();
        ayar.comboKaynak->setCurrentIndex(1);
        ayar.edSunucu->setText(QStringLiteral("127.0.0.1"));
        ayar.spPort->setValue(port);
        QVERIFY(ayar.kaydet());
        QVERIFY2(msgs.last().startsWith(QStringLiteral("Aygıt ayarları kaydedildi, ancak aygıt kullanılamıyor: "
                                                       "Caller ID sunucusuna bağlanılamadı (127.0.0.1:%1)").arg(port)),
                 qPrintable(msgs.last()));
        QCOMPARE(calls::CallerIdSettings::load().networkPort, int(port));
        socat.terminate();
        socat.waitForFinished(3000);
    }
};

TERAVEL_SCREEN_TEST_MAIN(TestCagriAygit)
#include "tst_cagri_aygit.moc"
