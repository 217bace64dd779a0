// The data behind the subscriber screens against the real server: the card's defaults, checks
// and searches, the subscriber search, the older subscriber table, the address reference data
// shipped for province 53, and earlier calls given to a new customer.
#include "subscribers/customerdata.h"

#include "db/connection.h"
#include "db/dataset.h"
#include "db/errors.h"
#include "testdb.h"

#include <QtTest>

using db::DataSet;
using namespace subscribers;

// Runs the subscriber data functions on DataSet objects with no window, against the test database.
class TestCustomerData : public QObject {
    Q_OBJECT

    db::Connection& c() { return testsupport::database(); }

    // Inserts directly, past the card's defaults and checks, and returns the new key through
    // LAST_INSERT_ID on the same connection. Omitted ilce, mahalle and gsm are passed as empty
    // QVariants.
    qlonglong addCustomer(const QString& ad, const QString& soyad, const QString& grup = QStringLiteral("SAHIS"),
                          const QVariant& ilce = {}, const QVariant& mahalle = {}, const QVariant& gsm = {})
    {
        c().exec(QStringLiteral("INSERT INTO cari (abonead, abonesoyad, C_Grup, ilce, mahalle, gsm, tarih)"
                                " VALUES (?, ?, ?, ?, ?, ?, CURDATE())"),
                 {ad, soyad, grup, ilce, mahalle, gsm});
        return c().scalar(QStringLiteral("SELECT LAST_INSERT_ID()")).toLongLong();
    }

    // Restricted to province 53. A missing name gives 0, which the search test checks before using
    // the IDs.
    int districtId(const QString& name)
    {
        return c().scalar(QStringLiteral("SELECT ID FROM ilce WHERE Sehir = 53 AND ilce = ?"), {name}).toInt();
    }

    int neighbourhoodId(const QString& name)
    {
        return c().scalar(QStringLiteral("SELECT ID FROM mahalle WHERE mahalle = ?"), {name}).toInt();
    }

    // Keeps the data set's order, unlike names() in the card test, so callers can check order,
    // such as the surname sort.
    static QStringList column(DataSet& ds, const QString& field)
    {
        ds.fetchAll();
        QStringList out;
        for (int i = 0; i < ds.rowCount(); ++i)
            out << ds.valueAt(i, field).toString();
        return out;
    }

private slots:
    // Only these three tables are emptied. The sehir, ilce and mahalle reference data stay,
    // because every test reads them.
    void init() { testsupport::clearTables({QStringLiteral("cari"), QStringLiteral("calling"), QStringLiteral("abone")}); }

    void cardDefaultsAndSaveChecks()
    {
        DataSet cari;
        setupCari(cari);
        cari.open();
        cari.append();
        QCOMPARE(cari.value(QStringLiteral("tarih")).toDate(), QDate::currentDate());
        QCOMPARE(cari.value(QStringLiteral("C_Grup")).toString(), QStringLiteral("SAHIS"));
        QCOMPARE(cari.value(QStringLiteral("il")).toInt(), 53);
        QCOMPARE(cari.value(QStringLiteral("Alacak")).toDouble(), 0.0);
        QCOMPARE(cari.value(QStringLiteral("Borc")).toDouble(), 0.0);
        QVERIFY(cari.value(QStringLiteral("abonead")).toString().isEmpty());

        // A person without a surname: the message, focus on the name; the row is still stored.
        cari.setText(QStringLiteral("abonead"), QStringLiteral("Ayşe"));
        // A result means a message and the field to focus, not a refusal: post() below still
        // stores the row.
        auto check = cariSaveCheck(cari);
        QVERIFY(check);
        QCOMPARE(check->message, QStringLiteral("Ad veya Soyaddan birisi girilmemiş"));
        QCOMPARE(check->field, QStringLiteral("abonead"));
        cari.post();
        QCOMPARE(c().scalar(QStringLiteral("SELECT COUNT(*) FROM cari WHERE abonead = 'Ayşe'")).toInt(), 1);

        // A firm needs its title, not a name; a dealer has no check.
        cari.setText(QStringLiteral("C_Grup"), QStringLiteral("FIRMA"));
        check = cariSaveCheck(cari);
        QVERIFY(check);
        QCOMPARE(check->message, QStringLiteral("Firma ünvanını giriniz."));
        QCOMPARE(check->field, QStringLiteral("Unvan"));
        cari.setText(QStringLiteral("Unvan"), QStringLiteral("Deniz Halı Ltd."));
        QVERIFY(!cariSaveCheck(cari));
        // A dealer with an empty title passes, since no check applies to BAYII.
        cari.setText(QStringLiteral("C_Grup"), QStringLiteral("BAYII"));
        cari.setText(QStringLiteral("Unvan"), QString());
        QVERIFY(!cariSaveCheck(cari));
        cari.post();

        // A new row left with its defaults is dropped, not stored.
        cari.append();
        cari.first();
        QCOMPARE(c().scalar(QStringLiteral("SELECT COUNT(*) FROM cari")).toInt(), 1);
    }

    void cardQuickSearchAndNumberFilter()
    {
        addCustomer(QStringLiteral("Ayşe"), QStringLiteral("Yılmaz"));
        addCustomer(QStringLiteral("Aydın"), QStringLiteral("Kaya"), QStringLiteral("FIRMA"));
        addCustomer(QStringLiteral("İsmail"), QStringLiteral("Şahin"));
        addCustomer(QStringLiteral("Işıl"), QStringLiteral("Öz"));
        // Names containing quotes, % and _ check that the search text is not treated as SQL or as
        // a pattern.
        addCustomer(QStringLiteral("x' OR '1'='1"), QStringLiteral("Deneme"));
        addCustomer(QStringLiteral("%50_indirim"), QStringLiteral("Kampanya"));
        c().exec(QStringLiteral("UPDATE cari SET cariNo = 700 WHERE abonead = 'Aydın'"));

        DataSet cari;
        setupCari(cari);
        cari.open();
        QCOMPARE(cari.rowCount(), 6);

        struct Case {
            const char* ad;
            const char* soyad;
            const char* grup;
            QStringList found;
        };
        const QList<Case> cases{
            {"Ay", "", "", {QStringLiteral("Aydın"), QStringLiteral("Ayşe")}},
            {"ay", "", "FIRMA", {QStringLiteral("Aydın")}},
            // Turkish letters: i begins İsmail, not Işıl; ı begins Işıl.
            {"is", "", "", {QStringLiteral("İsmail")}},
            {"ış", "", "", {QStringLiteral("Işıl")}},
            {"", "şah", "", {QStringLiteral("İsmail")}},
            // Text shaped like SQL or like patterns is looked for literally.
            {"x' OR '1'='1", "", "", {QStringLiteral("x' OR '1'='1")}},
            {"%5", "", "", {QStringLiteral("%50_indirim")}},
            {"_", "", "", {}},
        };
        // Each case replaces the filter. The results show matching from the start of the name:
        // "%5" finds %50_indirim, while "_" finds nothing because no name begins with an
        // underscore. As a wildcard it would have matched all six.
        for (const Case& k : cases) {
            cari.filter(cariQuickSearch(QString::fromUtf8(k.ad), QString::fromUtf8(k.soyad), QString::fromUtf8(k.grup)));
            QStringList got = column(cari, QStringLiteral("abonead"));
            got.sort();
            QCOMPARE(got, k.found);
        }
        // Three empty strings add no restriction, so all six rows return.
        cari.filter(cariQuickSearch({}, {}, {}));
        QCOMPARE(cari.rowCount(), 6);

        // Selects by cariNo: 700 was set on Aydın above.
        cari.filter(cariNumberFilter(700));
        QCOMPARE(column(cari, QStringLiteral("abonead")), QStringList{QStringLiteral("Aydın")});
    }

    void subscriberSearchFindsEveryCustomer()
    {
        const int merkez = districtId(QStringLiteral("Merkez"));
        const int pazar = districtId(QStringLiteral("Pazar"));
        const int fener = neighbourhoodId(QStringLiteral("Fener"));
        // Guards against missing reference rows, which would make the IDs 0.
        QVERIFY(merkez > 0 && pazar > 0 && fener > 0);
        addCustomer(QStringLiteral("Ayten"), QStringLiteral("Zengin"), QStringLiteral("SAHIS"), merkez, fener, 5321112233LL);
        addCustomer(QStringLiteral("Ayla"), QStringLiteral("Acar"), QStringLiteral("SAHIS"), merkez, {}, 5324445566LL);
        addCustomer(QStringLiteral("Aysel"), QStringLiteral("Bal"), QStringLiteral("SAHIS"), pazar, {}, {});
        // Burak has no address but shares Ayten's mobile number, for the number list below.
        addCustomer(QStringLiteral("Burak"), QStringLiteral("Can"), QStringLiteral("SAHIS"), {}, {}, 5321112233LL);
        c().exec(QStringLiteral("UPDATE cari SET cadde = 'Deniz', `no` = '5', kat = 2, daire = 3, telefon = 4642001122"
                                " WHERE abonead = 'Ayten'"));

        DataSet q;
        setupSubscriberQuery(q);
        q.open();
        // Customers without district or neighbourhood are found too, sorted by surname.
        QCOMPARE(column(q, QStringLiteral("abonesoyad")),
                 (QStringList{QStringLiteral("Acar"), QStringLiteral("Bal"), QStringLiteral("Can"), QStringLiteral("Zengin")}));
        QVERIFY(q.locate(QStringLiteral("abonead"), QStringLiteral("Ayten")));
        // Built as "<mahalle> mah. <cadde> cad. <no> Kat:<kat> Daire:<daire> <ilce>". Burak, with
        // no parts, gets an empty string.
        QCOMPARE(q.value(QStringLiteral("tamAdres")).toString(), QStringLiteral("Fener mah. Deniz cad. 5 Kat:2 Daire:3 Merkez"));
        QVERIFY(q.locate(QStringLiteral("abonead"), QStringLiteral("Burak")));
        QCOMPARE(q.value(QStringLiteral("tamAdres")).toString(), QString());

        SubscriberSearch s;
        s.ad = QStringLiteral("Ay");
        s.ilce = QStringLiteral("Merkez");
        // The one-argument form matches the district by its name: "Ay" in Merkez gives Ayla and
        // Ayten.
        q.filter(subscriberSearchCriteria(s));
        QCOMPARE(column(q, QStringLiteral("abonead")), (QStringList{QStringLiteral("Ayla"), QStringLiteral("Ayten")}));
        // The district and neighbourhood searched by their keys find the same customers as by
        // their names; a name no row has finds none.
        struct ByKey {
            QString ilce, mahalle;
            QStringList found;
        };
        for (const ByKey& k : {ByKey{QStringLiteral("Merkez"), {}, {QStringLiteral("Ayla"), QStringLiteral("Ayten")}},
                               ByKey{QStringLiteral("Pazar"), {}, {QStringLiteral("Aysel")}},
                               ByKey{QStringLiteral("Merkez"), QStringLiteral("Fener"), {QStringLiteral("Ayten")}},
                               ByKey{QStringLiteral("Yok"), {}, {}}}) {
            s.ilce = k.ilce;
            s.mahalle = k.mahalle;
            q.filter(subscriberSearchCriteria(s));
            const QStringList byName = column(q, QStringLiteral("abonead"));
            q.filter(subscriberSearchCriteria(s, c()));
            QCOMPARE(column(q, QStringLiteral("abonead")), k.found);
            QCOMPARE(byName, k.found);
        }

        // Cleared so that only the telephone restricts. The text "4642001122" is matched against
        // Ayten's numeric telefon.
        s = {};
        s.telefon = QStringLiteral("4642001122");
        q.filter(subscriberSearchCriteria(s));
        QCOMPARE(column(q, QStringLiteral("abonead")), QStringList{QStringLiteral("Ayten")});

        // A telephone or number that is not a number gets a clear message, not a database error.
        s.telefon = QStringLiteral("46x");
        try {
            subscriberSearchCriteria(s);
            QFAIL("no message for a telephone that is not a number");
        } catch (const InvalidSearch& e) {
            QCOMPARE(e.message(), QStringLiteral("Telefon alanına yalnızca rakam giriniz."));
        }
        s.telefon.clear();
        // Rejected while the criteria are built, before any query runs: no connection is passed.
        s.aboneNumarasi = QStringLiteral("1 OR 1=1");
        QVERIFY_THROWS_EXCEPTION(InvalidSearch, subscriberSearchCriteria(s));

        // The mobile numbers of every listed customer: none skipped but the missing one, a
        // number shared by two customers listed twice.
        s = {};
        // In surname order: Acar 5324445566, Bal skipped (no gsm), Can 5321112233, Zengin
        // 5321112233. The shared number appears twice.
        QCOMPARE(mobileNumbers(c(), subscriberSearchCriteria(s)),
                 (QList<qlonglong>{5324445566LL, 5321112233LL, 5321112233LL}));
        s.ad = QStringLiteral("Ay");
        // "Ay" drops Burak Can, leaving Ayla, Aysel (skipped) and Ayten.
        QCOMPARE(mobileNumbers(c(), subscriberSearchCriteria(s)), (QList<qlonglong>{5324445566LL, 5321112233LL}));

        QVERIFY(districtNames(c()).contains(QStringLiteral("Çamlıhemşin")));
        QVERIFY(neighbourhoodNames(c()).contains(QStringLiteral("Çarşı")));
    }

    void earlierCallsGetTheNewCustomer()
    {
        c().exec(QStringLiteral("INSERT INTO calling (Tarih, Islem, Aciklama, CallerID, AboneNo) VALUES"
                                " (CURDATE(), 'Beklemede', 'Tanımsız Abone', 4641112233, 0),"
                                " (CURDATE(), 'Beklemede', 'Tanımsız Abone', 5329998877, 0),"
                                " (CURDATE(), 'Beklemede', '', 4641112233, 77),"
                                " (CURDATE(), 'Beklemede', 'Tanımsız Abone', 4640000000, 0)"));
        // Returns 2: the two AboneNo 0 rows for 4641112233 and 5329998877 get 12 and an empty
        // Aciklama. The row already owned by 77 and the unlisted 4640000000 are left, and the null
        // entry matches nothing.
        QCOMPARE(assignEarlierCalls(c(), 12, {4641112233LL, QVariant(), 5329998877LL}), 2);
        QCOMPARE(c().scalar(QStringLiteral("SELECT COUNT(*) FROM calling WHERE AboneNo = 12 AND Aciklama = ''")).toInt(), 2);
        QCOMPARE(c().scalar(QStringLiteral("SELECT COUNT(*) FROM calling WHERE AboneNo = 77")).toInt(), 1);
        QCOMPARE(c().scalar(QStringLiteral("SELECT COUNT(*) FROM calling WHERE AboneNo = 0")).toInt(), 1);
        // Neither a null nor 0 matches a remaining call, so nothing changes.
        QCOMPARE(assignEarlierCalls(c(), 13, {QVariant(), 0}), 0);
    }

    void olderSubscriberTable()
    {
        DataSet abone;
        setupAbone(abone);
        abone.open();
        abone.append();
        QCOMPARE(abone.value(QStringLiteral("il")).toInt(), 53);
        QCOMPARE(abone.value(QStringLiteral("tarih")).toDate(), QDate::currentDate());
        abone.setText(QStringLiteral("ad"), QStringLiteral("Ayşe"));
        // Surname and telephone are required: the save is refused and the row stays pending.
        QVERIFY_THROWS_EXCEPTION(db::DataLayerError, abone.post());
        QCOMPARE(abone.state(), DataSet::State::Insert);
        abone.setText(QStringLiteral("soyad"), QStringLiteral("Yılmaz"));
        // Given as text with a leading zero, stored as the number 4641234567.
        abone.setText(QStringLiteral("telefon"), QStringLiteral("04641234567"));
        abone.setValue(QStringLiteral("ilce"), districtId(QStringLiteral("Çayeli")));
        abone.post();
        QCOMPARE(abone.value(QStringLiteral("telefon")).toLongLong(), 4641234567LL); // leading zero dropped
        // After the post, the row carries the province and district names looked up from il 53 and
        // the ilce key.
        QCOMPARE(abone.value(QStringLiteral("SehirAdi")).toString(), QStringLiteral("Rize"));
        QCOMPARE(abone.value(QStringLiteral("IlceAdi")).toString(), QStringLiteral("Çayeli"));
        const qlonglong no = abone.value(QStringLiteral("Aboneno")).toLongLong();

        // Inserted directly with a telephone, so the required fields are met.
        c().exec(QStringLiteral("INSERT INTO abone (ad, soyad, telefon) VALUES ('Aydın', 'Kaya', 1)"));
        // "ay" is case-insensitive and finds both rows. A number in the second argument narrows
        // the result to the row with that Aboneno.
        abone.filter(aboneQuickSearch(QStringLiteral("ay"), QString()));
        QCOMPARE(column(abone, QStringLiteral("ad")).size(), 2);
        abone.filter(aboneQuickSearch(QStringLiteral("ay"), QString::number(no)));
        QCOMPARE(column(abone, QStringLiteral("ad")), QStringList{QStringLiteral("Ayşe")});
        // A number with letters is refused when the filter is built.
        QVERIFY_THROWS_EXCEPTION(InvalidSearch, aboneQuickSearch(QString(), QStringLiteral("12a")));
    }

    void addressReferenceData()
    {
        DataSet sehir, ilce, mahalle;
        // Links the three sets: ilce follows the current province and mahalle the current
        // district, so they are opened in that order.
        setupAddressTables(sehir, ilce, mahalle);
        sehir.open();
        ilce.open();
        mahalle.open();
        QVERIFY(sehir.locate(QStringLiteral("Plaka"), 53));
        QCOMPARE(sehir.value(QStringLiteral("Sehir")).toString(), QStringLiteral("Rize"));
        QCOMPARE(ilce.rowCount(), 12); // the shipped districts of Rize
        QVERIFY(ilce.locate(QStringLiteral("ilce"), QStringLiteral("Merkez")));
        QVERIFY(column(mahalle, QStringLiteral("mahalle")).contains(QStringLiteral("Tophane")));

        // A new district belongs to the current province, a new neighbourhood to the current district.
        ilce.append();
        QCOMPARE(ilce.value(QStringLiteral("Sehir")).toInt(), 53);
        ilce.setText(QStringLiteral("ilce"), QStringLiteral("Yeni İlçe"));
        ilce.post();
        const int yeni = ilce.value(QStringLiteral("ID")).toInt();
        // The new district becomes current and has no neighbourhoods yet.
        QCOMPARE(mahalle.rowCount(), 0);
        mahalle.append();
        QCOMPARE(mahalle.value(QStringLiteral("ilce")).toInt(), yeni);
        mahalle.setText(QStringLiteral("mahalle"), QStringLiteral("Sahil"));
        mahalle.post();
        QCOMPARE(c().scalar(QStringLiteral("SELECT ilce FROM mahalle WHERE mahalle = 'Sahil'")).toInt(), yeni);

        // Another province shows only its own districts.
        QVERIFY(sehir.locate(QStringLiteral("Plaka"), 61));
        QCOMPARE(ilce.rowCount(), 0);
        // Province 61 has no districts, so no district is current and the neighbourhood list is
        // empty too.
        QCOMPARE(mahalle.rowCount(), 0);

        // A province without a plate code cannot be saved; the row stays pending.
        sehir.append();
        sehir.setText(QStringLiteral("Sehir"), QStringLiteral("Deneme"));
        QVERIFY_THROWS_EXCEPTION(db::DataLayerError, sehir.post());
        QCOMPARE(sehir.state(), DataSet::State::Insert);
        // Cancel drops the refused row so it is not left pending.
        sehir.cancel();

        // The card's district list holds province 53's districts by name.
        DataSet list;
        setupDistrictList(list, 53);
        list.open();
        // The 12 shipped districts plus 'Yeni İlçe', posted above and still in the table.
        QCOMPARE(list.rowCount(), 13);
        QCOMPARE(list.valueAt(0, QStringLiteral("ilce")).toString(), QStringLiteral("Ardeşen"));
    }
};

QTEST_GUILESS_MAIN(TestCustomerData)
#include "tst_customerdata.moc"
