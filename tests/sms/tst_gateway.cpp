// The text-message client against a real HTTP server on this machine: the request exactly as
// the gateway receives it, the box shown for each answer, a gateway that is down, one that
// never answers, and the rules for the recipient list.
#include "db/connection.h"
#include "db/dataset.h"
#include "sms/smssettings.h"
#include "gatewayserver.h"
#include "sms/gatewayclient.h"
#include "sms/recipients.h"
#include "sms/sending.h"
#include "testdb.h"

#include <QSslSocket>
#include <QUrlQuery>
#include <QtTest>

using namespace sms;

namespace {

// The password holds a literal "&" and a Turkish letter. In requestAsReceived it must decode back
// exactly, so a "&" sent unescaped would split it into an extra query pair and break the key list
// there.
const GatewayCredentials account{QStringLiteral("firma"), QStringLiteral("gizli&şifre"), QStringLiteral("B-12")};

// Turns "no box" into the text "(none)", so one QCOMPARE covers both outcomes; data rows that
// expect no box use that text.
QString noticeText(const std::optional<Notice>& n)
{
    return n ? n->text : QStringLiteral("(none)");
}

} // namespace

// Every slot shares one GatewayServer, and init resets what the slots change on it and in the
// settings before each test function and each data row.
class TestGateway : public QObject {
    Q_OBJECT

    GatewayServer m_server;

private slots:
    // The settings are isolated before anything stores into them. A zero port means the server is
    // not listening, and every later test would then fail with a connection error.
    void initTestCase()
    {
        testsupport::isolateSettings();
        QVERIFY(m_server.port() != 0);
    }

    // Recorded requests are dropped, the answer goes back to status 200 with "3152005", and the
    // address and the 5-second timeout are restored, because requestAsReceived and failures change
    // all of these.
    void init()
    {
        m_server.clear();
        m_server.answer(200, "3152005");
        sms::setting::gatewayAddress.store(m_server.url().toString());
        sms::setting::timeoutSeconds.store(5);
    }

    // addNumber keeps only the digits, so "532 1234567" is stored as "5321234567" and the third
    // call matches it as a duplicate. A partial number is kept as typed, and a lone space counts
    // as empty.
    void recipientList()
    {
        QStringList list;
        QCOMPARE(addNumber(list, QStringLiteral("532 1234567")), AddResult::Added);
        QCOMPARE(addNumber(list, QStringLiteral("533 7654321")), AddResult::Added);
        QCOMPARE(addNumber(list, QStringLiteral("532 1234567")), AddResult::Duplicate);
        QCOMPARE(addNumber(list, QStringLiteral("542 12")), AddResult::Added); // incomplete: what it holds
        QCOMPARE(addNumber(list, QStringLiteral(" ")), AddResult::Empty);       // the empty mask
        QCOMPARE(list, (QStringList{QStringLiteral("5321234567"), QStringLiteral("5337654321"), QStringLiteral("54212")}));
        QCOMPARE(joinNumbers(list), QStringLiteral("5321234567,5337654321,54212"));
    }

    // The query arrives in the gateway's key order; every value decodes to exactly what was
    // typed, "&", "+", line breaks and Turkish letters included.
    void requestAsReceived()
    {
        // Only the provider's address is set: the path is the gateway's own.
        sms::setting::gatewayAddress.store(QStringLiteral("http://127.0.0.1:%1").arg(m_server.port()));
        // The expected value is what messageText returns, not the raw text; it turns the typed
        // line break into CR LF, as the check further down shows.
        const QString message = messageText(QStringLiteral("İndirim & kampanya: 1+1 şimdi\nÇarşamba'ya kadar = %50"));
        const QStringList numbers{QStringLiteral("5321234567"), QStringLiteral("5337654321"), QStringLiteral("5441112233")};

        GatewayClient client;
        // One send must emit busyChanged exactly twice.
        QSignalSpy busy(&client, &GatewayClient::busyChanged);
        const auto notice = sendTextMessage(client, account, message, numbers);
        QCOMPARE(noticeText(notice), QStringLiteral("Mesajınız İletilmiştir !"));
        QCOMPARE(busy.size(), 2);

        QCOMPARE(m_server.requests().size(), 1);
        const auto& r = m_server.requests().first();
        QCOMPARE(r.method, QByteArray("POST"));
        // All parameters travel in the query of a POST, so the body is empty and Content-Length is
        // 0.
        QVERIFY(r.body.isEmpty());
        QCOMPARE(r.headers.value("content-length"), QByteArray("0"));
        // The target is split at its first "?". The path comes out as "/gateway.asp" even though
        // only scheme, host and port were stored.
        const QByteArray path = r.target.left(r.target.indexOf('?'));
        const QByteArray rawQuery = r.target.mid(r.target.indexOf('?') + 1);
        QCOMPARE(path, QByteArray("/gateway.asp"));

        QStringList keys;
        QStringList values;
        // The raw query is split on "&" before decoding, which works only if every "&" inside a
        // value is percent-encoded. fromPercentEncoding leaves "+" as "+", so "1+1" decodes the
        // same whether the client sent "+" or "%2B".
        for (const QByteArray& pair : rawQuery.split('&')) {
            keys << QString::fromLatin1(pair.left(pair.indexOf('=')));
            values << QUrl::fromPercentEncoding(pair.mid(pair.indexOf('=') + 1));
        }
        QCOMPARE(keys, (QStringList{"username", "password", "company", "action", "message", "numbers"}));
        QCOMPARE(values, (QStringList{"firma", "gizli&şifre", "B-12", "0", message, "5321234567,5337654321,5441112233"}));
        QVERIFY(message.contains(QStringLiteral("\r\n")));
        // The numbers pair comes last, and its commas arrive unencoded in the raw query.
        QVERIFY(rawQuery.endsWith("&numbers=5321234567,5337654321,5441112233"));
    }

    // Each row gives a body sent with status 200, the expected box text ("(none)" for no box), and
    // its title. Error codes 01, 02, 04 and 05 prefix their reason with the failure line. Any
    // other body is compared as text with "3152005", and equal or larger counts as delivered.
    void answers_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        const QString failed = QStringLiteral("Mesaj İletilemedi !\n\r");
        const QString sent = QStringLiteral("Mesajınız İletilmiştir !");
        const QString none = QStringLiteral("(none)");
        QTest::newRow("01") << QByteArray("01") << failed + "kullanıcı adı – şifre – bayi kodunu kontrol ediniz." << "Hata";
        QTest::newRow("02") << QByteArray("02")
                            << failed + "Yetersiz kredi,Paket işlenmemiş ya da Gateway tarafında beklemede" << "Hata";
        QTest::newRow("04") << QByteArray("04") << failed + "Eksik parametre girişi" << "Hata";
        QTest::newRow("05") << QByteArray("05") << failed + "Hatalı parametre girişi" << "Hata";
        // Equal text counts as delivered. "31520050" is larger because it extends "3152005", and
        // "3152004" is smaller at its last character.
        QTest::newRow("equal") << QByteArray("3152005") << sent << "Bilgi";
        QTest::newRow("larger") << QByteArray("3152006") << sent << "Bilgi";
        QTest::newRow("longer") << QByteArray("31520050") << sent << "Bilgi";
        QTest::newRow("smaller") << QByteArray("3152004") << none << "";
        // Text comparison, not numeric: "1" sorts before "3", so eight digits still give no box.
        // Likewise "4", "9" and letters sort after "3" and count as delivered.
        QTest::newRow("more digits, smaller text") << QByteArray("10000000") << none << "";
        QTest::newRow("begins with 4") << QByteArray("4") << sent << "Bilgi";
        QTest::newRow("begins with 9") << QByteArray("912") << sent << "Bilgi";
        QTest::newRow("letter") << QByteArray("OK") << sent << "Bilgi";
        QTest::newRow("lower-case letter") << QByteArray("id=7") << sent << "Bilgi";
        // Punctuation orders before digits, as the operators' collation has it.
        QTest::newRow("markup") << QByteArray("<html><body>Bakımda</body></html>") << none << "";
        // "03" is not among the error codes and sorts below "3", so it gives no box. "01\r\n" is
        // not exactly "01" and falls to the text comparison, where "0" is below "3".
        QTest::newRow("03") << QByteArray("03") << none << "";
        QTest::newRow("1") << QByteArray("1") << none << "";
        QTest::newRow("empty") << QByteArray() << none << "";
        QTest::newRow("code with a line break") << QByteArray("01\r\n") << none << "";
    }

    // Each answer of the gateway, as it comes over HTTP, and the box it gives.
    void answers()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, text);
        QFETCH(QString, title);
        // Each row overrides the 200 answer that init set.
        m_server.answer(200, body);
        GatewayClient client;
        const auto notice = sendTextMessage(client, account, QStringLiteral("mesaj"), {QStringLiteral("5321234567")});
        QCOMPARE(noticeText(notice), text);
        // Title and icon are checked only when a box appears, and the icon is Error exactly when
        // the title is "Hata".
        if (notice) {
            QCOMPARE(notice->title, title);
            QCOMPARE(notice->icon, title == QLatin1String("Hata") ? Notice::Error : Notice::Information);
        }
    }

    // The row name "server error page" is paired with the code "500", but the server is set to
    // answer 503.
    void failures_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("refused") << "refused";
        QTest::newRow("never answers") << "silent";
        QTest::newRow("server error page") << "500";
    }

    // Whatever keeps the gateway from answering gives the connection-failure box, and the
    // program's events go on meanwhile.
    void failures()
    {
        QFETCH(QString, how);
        if (how == QLatin1String("refused")) {
            // Listening on any free port, reading its number and closing again leaves a port where
            // a connection is refused.
            QTcpServer gone; // a port that was just free and is closed again
            QVERIFY(gone.listen(QHostAddress::LocalHost));
            const quint16 port = gone.serverPort();
            gone.close();
            sms::setting::gatewayAddress.store(QStringLiteral("http://127.0.0.1:%1/gateway.asp").arg(port));
        } else if (how == QLatin1String("silent")) {
            m_server.neverAnswer();
            // The timeout setting takes fractional seconds. 0.4 s keeps the test short while still
            // exceeding the 20 ms timer below.
            sms::setting::timeoutSeconds.store(0.4);
        } else if (how == QLatin1String("500")) {
            m_server.answer(503, "Service Unavailable"); // a letter: would read as delivered
        }

        bool ticked = false;
        // The timer can fire only if the send runs the event loop. Only the silent case, which
        // waits the full timeout, is required to have let it fire.
        QTimer::singleShot(20, [&] { ticked = true; });
        GatewayClient client;
        const auto notice = sendTextMessage(client, account, QStringLiteral("mesaj"), {QStringLiteral("5321234567")});
        QVERIFY(notice);
        // All three causes give exactly the connectionFailureNotice() value, whose text begins and
        // ends with fixed sentences joined by "\n\r".
        QCOMPARE(*notice, connectionFailureNotice());
        QVERIFY(notice->text.startsWith(QStringLiteral("Servis sağlayıcıya bağlanılamadı.\n\rİnternet")));
        QVERIFY(notice->text.endsWith(QStringLiteral("\n\rAntivirüs programı kullanıyorsanız programın internete erişimine izin verin.")));
        if (how == QLatin1String("silent")) {
            QVERIFY(ticked); // the wait ran the event loop
            // The silent server still records the request it never answers.
            QCOMPARE(m_server.requests().size(), 1);
        }
        QVERIFY(!client.isBusy());
    }

    void addressAsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("used");
        // A bare host gets https and the "/gateway.asp" path, surrounding spaces are trimmed, a
        // given path or scheme is kept, and blank or host-less input gives an empty URL.
        QTest::newRow("bare host: https, the gateway's path") << "sms.example.com" << "https://sms.example.com/gateway.asp";
        QTest::newRow("host and port") << " sms.example.com:8443 " << "https://sms.example.com:8443/gateway.asp";
        QTest::newRow("host, port and path") << "sms.example.com:8443/api/send" << "https://sms.example.com:8443/api/send";
        QTest::newRow("http kept") << "http://10.0.0.5/gw" << "http://10.0.0.5/gw";
        QTest::newRow("empty") << "  " << "";
        QTest::newRow("no host") << "http://" << "";
    }
    void addressAsTyped()
    {
        QFETCH(QString, typed);
        QFETCH(QString, used);
        QCOMPARE(normalizedGatewayAddress(typed).toString(), used);
    }

    // Without an address nothing is sent, and the operator is told what is missing (not that
    // the internet is down).
    void missingAddress()
    {
        // An empty address and a scheme with no host both give the missing-address box, and
        // neither sends a request.
        for (const QString& typed : {QString(), QStringLiteral("http://")}) {
            sms::setting::gatewayAddress.store(typed);
            GatewayClient client;
            const auto notice = sendTextMessage(client, account, QStringLiteral("mesaj"), {QStringLiteral("5321234567")});
            QVERIFY(notice);
            QCOMPARE(*notice, missingAddressNotice());
            QVERIFY(notice->text.contains(QStringLiteral("Mesaj Ayarları")));
        }
        QVERIFY(m_server.requests().isEmpty());
    }

    void checksBeforeSending()
    {
        GatewayClient client;
        QCOMPARE(noticeText(sendTextMessage(client, account, QString(), {QStringLiteral("5321234567")})),
                 QStringLiteral("Mesajınız Boş.  "));
        // An empty list gives a box titled "Bilgi" but with the Error icon, and no request is
        // sent.
        const auto noNumbers = sendTextMessage(client, account, QStringLiteral("mesaj"), {});
        QCOMPARE(noticeText(noNumbers), QStringLiteral("Numara listesinde mesajın gönderileceği en az 1 numara olmalıdır."));
        QCOMPARE(noNumbers->title, QStringLiteral("Bilgi"));
        QCOMPARE(noNumbers->icon, Notice::Error);
        QVERIFY(m_server.requests().isEmpty());
    }

    // Gateway addresses may be https: the TLS backend is there.
    void httpsAvailable() { QVERIFY(QSslSocket::supportsSsl()); }

    // A second row of credentials may exist; the first one is used.
    void firstRowCredentials()
    {
        db::Connection& c = testsupport::database();
        // Both rows go in with one statement and eight bound values. Ordering by ID makes
        // "birinci" the first row.
        c.exec(QStringLiteral("INSERT INTO smsayar (kadi, gonderen, compCode, sifre) VALUES (?, ?, ?, ?), (?, ?, ?, ?)"),
               {"birinci", "Halı", "K1", "s1", "ikinci", "Halı", "K2", "s2"});
        db::DataSet tb;
        tb.setTable(QStringLiteral("smsayar"));
        tb.setOrderBy(QStringLiteral("ID"));
        // A dataset that has not been opened yields empty credentials rather than reading the
        // table.
        QCOMPARE(credentialsFromFirstRow(tb).username, QString()); // not open: nothing
        tb.open();
        const GatewayCredentials first = credentialsFromFirstRow(tb);
        QCOMPARE(first.username, QStringLiteral("birinci"));
        QCOMPARE(first.password, QStringLiteral("s1"));
        QCOMPARE(first.company, QStringLiteral("K1"));
    }
};

// No widgets are needed; the client's waits run on the core event loop.
QTEST_GUILESS_MAIN(TestGateway)
#include "tst_gateway.moc"
