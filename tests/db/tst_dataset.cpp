// The data set against the real server: edit states, required columns, defaults, save-time
// checks, conversions, conflicts between two desks, criteria with Turkish text and characters
// that mean something to SQL, batches, aggregates, lookups, master-detail and reconnecting.
#include "db/connection.h"
#include "db/criteria.h"
#include "db/dataset.h"
#include "db/errors.h"
#include "db/migrations.h"
#include "testdb.h"

#include <QtTest>

using db::DataSet;

// Runs against the shared test database through c(). QtTest calls the private slots in declaration
// order, so initTestCase creates the ds_ tables before the other slots run. Most slots clear or
// refill the rows they rely on rather than depend on what an earlier slot left.
class TestDataSet : public QObject {
    Q_OBJECT

    db::Connection& c() { return testsupport::database(); }

    // Leaves ds_kisi holding exactly the given names, one row each with sayi 1. Each name is bound
    // as a parameter, so quotes, percent signs, underscores and backslashes reach the table as
    // typed.
    void fillNames(const QStringList& names)
    {
        testsupport::clearTables({QStringLiteral("ds_kisi")});
        for (const QString& n : names)
            c().exec(QStringLiteral("INSERT INTO ds_kisi (ad, sayi) VALUES (?, 1)"), {n});
    }

private slots:
    // Each table serves particular cases. ds_kisi has a required ad and a not_ column with a
    // server default, ds_anahtarsiz has no primary key, and ds_para rounds to two decimals.
    // ds_grup is seeded with the two groups that the lookup and join cases read.
    void initTestCase()
    {
        c().exec(QStringLiteral("CREATE TABLE ds_grup (kod INT PRIMARY KEY, adi VARCHAR(30)) ENGINE=InnoDB"));
        c().exec(QStringLiteral(
            "CREATE TABLE ds_kisi (id INT AUTO_INCREMENT PRIMARY KEY, ad VARCHAR(50) NOT NULL, sayi INT, tutar DOUBLE,"
            " tarih DATETIME, saat TIME, grup INT, not_ VARCHAR(20) NOT NULL DEFAULT 'yok') ENGINE=InnoDB"));
        c().exec(QStringLiteral("CREATE TABLE ds_anahtarsiz (ad VARCHAR(30), deger INT) ENGINE=InnoDB"));
        c().exec(QStringLiteral("CREATE TABLE ds_satir (id INT AUTO_INCREMENT PRIMARY KEY, kisi INT NOT NULL, m DOUBLE)"));
        c().exec(QStringLiteral("CREATE TABLE ds_para (id INT AUTO_INCREMENT PRIMARY KEY, tutar DECIMAL(10,2)) ENGINE=InnoDB"));
        c().exec(QStringLiteral("INSERT INTO ds_grup VALUES (1, 'Şahıs'), (2, 'Firma')"));
    }

    void insertPostEditCancel()
    {
        testsupport::clearTables({QStringLiteral("ds_kisi")});
        DataSet ds;
        ds.setTable(QStringLiteral("ds_kisi"));
        // The hook runs on the freshly appended row, so sayi already reads 53 before anything is
        // typed.
        ds.afterInsert << [](DataSet& d) { d.setValue(QStringLiteral("sayi"), 53); };
        ds.open();
        QCOMPARE(ds.state(), DataSet::State::Browse);
        QVERIFY(ds.isEmpty());

        ds.append();
        QCOMPARE(ds.state(), DataSet::State::Insert);
        QCOMPARE(ds.value(QStringLiteral("sayi")).toInt(), 53); // default from the hook
        ds.setText(QStringLiteral("ad"), QStringLiteral("Çağlar"));
        ds.setText(QStringLiteral("saat"), QStringLiteral("09:15"));
        ds.post();
        QCOMPARE(ds.state(), DataSet::State::Browse);
        // post reads the id the server assigned on insert into the row.
        QVERIFY(ds.value(QStringLiteral("id")).toInt() > 0);
        QCOMPARE(ds.value(QStringLiteral("not_")).toString(), QStringLiteral("yok")); // server default read back
        QCOMPARE(ds.value(QStringLiteral("saat")).toTime(), QTime(9, 15));

        // Changing a value while browsing puts the data set into Edit without an explicit edit
        // call.
        ds.setValue(QStringLiteral("ad"), QStringLiteral("Değişti"));
        QCOMPARE(ds.state(), DataSet::State::Edit);
        // cancel restores the value read last, and the table check below shows that nothing of the
        // edit was written.
        ds.cancel();
        QCOMPARE(ds.value(QStringLiteral("ad")).toString(), QStringLiteral("Çağlar"));
        QCOMPARE(c().scalar(QStringLiteral("SELECT ad FROM ds_kisi")).toString(), QStringLiteral("Çağlar"));

        // A new row left with its defaults only is dropped when moving away.
        ds.append();
        ds.first();
        QCOMPARE(ds.rowCount(), 1);
        QCOMPARE(c().scalar(QStringLiteral("SELECT COUNT(*) FROM ds_kisi")).toInt(), 1);
    }

    void requiredColumnAndChecks()
    {
        testsupport::clearTables({QStringLiteral("ds_kisi")});
        DataSet ds;
        ds.setTable(QStringLiteral("ds_kisi"));
        QStringList warnings;
        // tutar is never set and a null reads as 0, so this check warns on every attempt. It also
        // runs during the post that fails on the missing ad, which is why two warnings are
        // expected after two posts.
        ds.beforePost << [&](DataSet& d) {
            if (d.value(QStringLiteral("tutar")).toDouble() == 0)
                warnings << QStringLiteral("tutar sıfır");
        };
        ds.open();
        ds.append();
        ds.setValue(QStringLiteral("sayi"), 7);
        try {
            // ad is NOT NULL without a default, so post must refuse the row with a DataLayerError
            // naming it. not_ is NOT NULL too, but it has a server default and the first slot
            // saved without it, so it is not demanded.
            ds.post();
            QFAIL("saved without a required column");
        } catch (const db::DataLayerError& e) {
            QCOMPARE(e.text(), QStringLiteral("Field 'ad' must have a value"));
            QCOMPARE(QString::fromLatin1(e.kind()), QStringLiteral("DataLayerError"));
        }
        QCOMPARE(ds.state(), DataSet::State::Insert); // still pending, with what was typed
        QCOMPARE(ds.value(QStringLiteral("sayi")).toInt(), 7);
        ds.setValue(QStringLiteral("ad"), QStringLiteral("Ayşe"));
        ds.post(); // the check warns and the save goes on
        QCOMPARE(warnings.size(), 2);
        QCOMPARE(c().scalar(QStringLiteral("SELECT COUNT(*) FROM ds_kisi")).toInt(), 1);
    }

    // Each row is text that must fail to convert for its column. 3000000000 exceeds the INT
    // maximum of 2147483647, the twenty nines exceed even a 64-bit integer, "31.02.2026" names a
    // day February lacks, and nan and inf must not pass as doubles.
    void conversionErrors_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::newRow("letters in an integer") << "sayi" << "12a";
        QTest::newRow("letters in a double") << "tutar" << "on beş";
        QTest::newRow("not a date") << "tarih" << "31.02.2026";
        QTest::newRow("not a time") << "saat" << "25:99";
        QTest::newRow("beyond a 32-bit column") << "sayi" << "3000000000";
        QTest::newRow("beyond every whole number") << "sayi" << "99999999999999999999";
        QTest::newRow("not a number") << "tutar" << "nan";
        QTest::newRow("infinite") << "tutar" << "inf";
    }
    // Runs once per data row on a fresh data set in Insert state. After the refused text, it also
    // checks accepted forms on the same pending row.
    void conversionErrors()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        DataSet ds;
        ds.setTable(QStringLiteral("ds_kisi"));
        ds.open();
        ds.append();
        try {
            ds.setText(field, text);
            QFAIL("converted");
        } catch (const db::ConversionError& e) {
            // In Turkish, naming the column and the value, before anything reaches the server.
            QVERIFY2(e.text().contains("'" + field + "' alanı") && e.text().contains(text.left(20)), qPrintable(e.text()));
        }
        // The refused text leaves the column null, as append left it, rather than partly
        // converted.
        QVERIFY(ds.value(field).isNull());
        ds.setText(QStringLiteral("tutar"), QStringLiteral("12,5")); // a Turkish decimal comma
        QCOMPARE(ds.value(QStringLiteral("tutar")).toDouble(), 12.5);
        // A dot before three digits is grouping here, so "1.234,50" is 1234.5.
        ds.setText(QStringLiteral("tutar"), QStringLiteral("1.234,50"));
        QCOMPARE(ds.value(QStringLiteral("tutar")).toDouble(), 1234.5);
        // The lowest value an INT column holds converts exactly.
        ds.setText(QStringLiteral("sayi"), QStringLiteral("-2147483648"));
        QCOMPARE(ds.value(QStringLiteral("sayi")).toInt(), std::numeric_limits<int>::min());
        // cancel drops the pending row, so nothing from this slot is saved.
        ds.cancel();
    }

    void serverErrorLeavesRowPending()
    {
        // Removes rows beyond the two seeded groups, so kod 3 is free even if an earlier run of
        // this slot saved it.
        c().exec(QStringLiteral("DELETE FROM ds_grup WHERE kod > 2"));
        DataSet ds;
        ds.setTable(QStringLiteral("ds_grup"));
        ds.open();
        ds.append();
        ds.setValue(QStringLiteral("kod"), 1); // taken
        ds.setValue(QStringLiteral("adi"), QStringLiteral("Kopya"));
        // The server refuses the duplicate key, which surfaces as ServerError. The row stays in
        // Insert with its typed values, so correcting kod and posting again saves adi "Kopya".
        QVERIFY_THROWS_EXCEPTION(db::ServerError, ds.post());
        QCOMPARE(ds.state(), DataSet::State::Insert);
        ds.setValue(QStringLiteral("kod"), 3);
        ds.post();
        QCOMPARE(c().scalar(QStringLiteral("SELECT adi FROM ds_grup WHERE kod = 3")).toString(), QStringLiteral("Kopya"));
    }

    void conflictsBetweenTwoDesks()
    {
        // Two desks on the customer table, each through its own connection.
        db::Connection other(QStringLiteral("other-desk"));
        QVERIFY(other.open(testsupport::settings()));
        testsupport::clearTables({QStringLiteral("cari")});
        c().exec(QStringLiteral("INSERT INTO cari (abonead, abonesoyad, C_Grup, cariNo, telefon, tarih, Borc, Alacak)"
                                " VALUES ('Kemal', 'Öz', 'SAHIS', 100, 4641112233, CURDATE(), 0, 0)"));
        // desk2 is given the second connection as its second constructor argument, so the two data
        // sets read and write through separate sessions.
        DataSet desk1, desk2(nullptr, &other);
        for (DataSet* d : {&desk1, &desk2}) {
            d->setTable(QStringLiteral("cari"));
            d->open();
        }
        desk1.setValue(QStringLiteral("abonead"), QStringLiteral("Kemal Bey"));
        desk1.post();
        // The second desk read the row before: its change of the same column is refused, the
        // row re-read, the first change kept.
        desk2.setValue(QStringLiteral("abonead"), QStringLiteral("Kemal Efendi"));
        try {
            desk2.post();
            QFAIL("the second desk overwrote the first desk's change");
        } catch (const db::ConflictError& e) {
            QVERIFY2(e.text().contains(QStringLiteral("başka bir yerde değiştirilmiş")), qPrintable(e.text()));
        }
        QCOMPARE(desk2.state(), DataSet::State::Browse);
        QCOMPARE(desk2.value(QStringLiteral("abonead")).toString(), QStringLiteral("Kemal Bey"));
        QCOMPARE(c().scalar(QStringLiteral("SELECT abonead FROM cari")).toString(), QStringLiteral("Kemal Bey"));
        // Another column of the same row is no conflict; what desk 1 wrote stays.
        desk1.setValue(QStringLiteral("telefon"), 4641112234LL);
        desk1.post();
        // desk2 never saw desk1's new telefon, yet its save succeeds and telefon keeps desk1's
        // value below. So a save writes and compares only the columns it changed.
        desk2.setValue(QStringLiteral("abonesoyad"), QStringLiteral("Özkan"));
        desk2.post();
        QSqlQuery q = c().exec(QStringLiteral("SELECT abonead, abonesoyad, telefon FROM cari"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("Kemal Bey"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("Özkan"));
        QCOMPARE(q.value(2).toLongLong(), 4641112234LL);
        // A delete of a row changed since it was read deletes nothing; one removed elsewhere
        // leaves the list.
        QVERIFY_THROWS_EXCEPTION(db::ConflictError, desk1.remove());
        QCOMPARE(desk1.value(QStringLiteral("abonesoyad")).toString(), QStringLiteral("Özkan"));
        QCOMPARE(c().scalar(QStringLiteral("SELECT COUNT(*) FROM cari")).toInt(), 1);
        other.exec(QStringLiteral("DELETE FROM cari"));
        // The row is gone from the server, so this save matches no row; it throws ConflictError
        // and the row is dropped from desk1's list.
        desk1.setValue(QStringLiteral("abonead"), QStringLiteral("Yok"));
        QVERIFY_THROWS_EXCEPTION(db::ConflictError, desk1.post());
        QCOMPARE(desk1.rowCount(), 0);

        // A query data set writing back a figure the column rounds: saved again without a
        // false conflict.
        c().exec(QStringLiteral("INSERT INTO ds_para (tutar) VALUES (1)"));
        DataSet q2;
        q2.setQuery(QStringLiteral("SELECT p.id, p.tutar FROM ds_para p"));
        // id identifies the row, and tutar is the only column written back.
        q2.setUpdateTable(QStringLiteral("ds_para"), {QStringLiteral("id")}, {QStringLiteral("tutar")});
        q2.open();
        q2.setValue(QStringLiteral("tutar"), 10.0 / 3); // stored as 3.33
        q2.post();
        // This save must pass the conflict check even though the typed 3.333... and the stored
        // 3.33 differ.
        q2.setValue(QStringLiteral("tutar"), 4.0);
        q2.post();
        QCOMPARE(c().scalar(QStringLiteral("SELECT tutar FROM ds_para")).toDouble(), 4.0);

        // By all old values when there is no key, also a NULL column.
        c().exec(QStringLiteral("DELETE FROM ds_anahtarsiz"));
        c().exec(QStringLiteral("INSERT INTO ds_anahtarsiz VALUES ('a', NULL), ('b', 2)"));
        DataSet nokey;
        nokey.setTable(QStringLiteral("ds_anahtarsiz"));
        // Ordering by ad makes the current row after open the 'a' row, whose deger is NULL.
        nokey.setOrderBy(QStringLiteral("ad"));
        nokey.open();
        nokey.setValue(QStringLiteral("deger"), 10); // the NULL row still matches by <=>
        nokey.post();
        QCOMPARE(c().scalar(QStringLiteral("SELECT deger FROM ds_anahtarsiz WHERE ad = 'a'")).toInt(), 10);
        other.exec(QStringLiteral("UPDATE ds_anahtarsiz SET deger = 11 WHERE ad = 'a'"));
        nokey.setValue(QStringLiteral("deger"), 12);
        // The other connection changed deger to 11 after this data set read 10, so the old values
        // no longer match and nothing is written.
        QVERIFY_THROWS_EXCEPTION(db::ConflictError, nokey.post());
        QCOMPARE(c().scalar(QStringLiteral("SELECT deger FROM ds_anahtarsiz WHERE ad = 'a'")).toInt(), 11);
        QCOMPARE(nokey.value(QStringLiteral("deger")).toInt(), 11); // read again
        // Moves to 'b'; the key-less delete matches it by ad 'b' and deger 2, leaving one row.
        nokey.next();
        nokey.remove();
        QCOMPARE(c().scalar(QStringLiteral("SELECT COUNT(*) FROM ds_anahtarsiz")).toInt(), 1);
    }

    void beginsWith_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("ş finds Ş and ş") << "ş" << QStringList{"Şahin", "şeker"};
        QTest::newRow("I is dotless") << "I" << QStringList{"Işık", "ılık"};
        QTest::newRow("i is dotted") << "i" << QStringList{"inci", "İnce"};
        QTest::newRow("percent literal") << "Ali%" << QStringList{"Ali%Veli"};
        QTest::newRow("underscore literal") << "a_" << QStringList{"a_b"};
        QTest::newRow("quote literal") << "O'B" << QStringList{"O'Brien"};
        QTest::newRow("backslash literal") << "back\\" << QStringList{"back\\slash"};
        // The quotes are matched as characters of the prefix, so no row qualifies.
        QTest::newRow("injection shaped") << "x' OR '1'='1" << QStringList{};
        // A 10240-character prefix must run and match nothing rather than fail.
        QTest::newRow("10 KB of text") << QString(10240, QLatin1Char('a')) << QStringList{};
    }
    void beginsWith()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, found);
        fillNames({"Şahin", "şeker", "Sahil", "Işık", "ılık", "İnce", "inci", "Ali%Veli", "AliXVeli", "a_b", "ab",
                   "O'Brien", "back\\slash", "backslash"});
        DataSet ds;
        ds.setTable(QStringLiteral("ds_kisi"));
        ds.setOrderBy(QStringLiteral("ad"));
        ds.filter(db::Criteria().beginsWith(QStringLiteral("ad"), typed));
        QStringList got;
        for (int i = 0; i < ds.rowCount(); ++i)
            got << ds.valueAt(i, QStringLiteral("ad")).toString();
        // The server returns rows in its collation's order, which can differ from Qt's, so both
        // lists are sorted and only which names matched is compared.
        got.sort();
        found.sort();
        QCOMPARE(got, found);
    }

    void batchesAggregatesAndRanges()
    {
        testsupport::clearTables({QStringLiteral("ds_kisi")});
        // Twelve rows, each at 23:59 on day i of the same month, with sayi i and tutar 10 times i.
        for (int i = 1; i <= 12; ++i)
            c().exec(QStringLiteral("INSERT INTO ds_kisi (ad, sayi, tutar, tarih) VALUES (?, ?, ?, ?)"),
                     {QStringLiteral("k%1").arg(i), i, i * 10.0, QDateTime(QDate(2026, 1, i), QTime(23, 59))});
        DataSet ds;
        ds.setTable(QStringLiteral("ds_kisi"));
        ds.setFetchBatch(5);
        ds.open();
        QCOMPARE(ds.rowCount(), 5);
        QVERIFY(ds.canFetchMore());
        ds.fetchMore();
        QCOMPARE(ds.rowCount(), 10);
        // serverCount counts every row the server matches, 12, though only ten are loaded.
        QCOMPARE(ds.serverCount(), 12);
        // sayi 12 is not among the ten loaded rows, so locate reads the remaining rows until it
        // finds it, leaving all 12 loaded.
        QVERIFY(ds.locate(QStringLiteral("sayi"), 12));
        QCOMPARE(ds.rowCount(), 12);
        QVERIFY(!ds.canFetchMore());

        // Both ends of a date range are included, the last day whole.
        ds.filter(db::Criteria().dateRange(QStringLiteral("tarih"), QDate(2026, 1, 3), QDate(2026, 1, 5)));
        // Days 3, 4 and 5 qualify, the 5th at 23:59 as well, giving three rows.
        QCOMPARE(ds.rowCount(), 3);
        // The tutar values of those rows are 30 + 40 + 50 = 120, so aggregates are taken over the
        // filtered rows.
        QCOMPARE(ds.aggregate(QStringLiteral("SUM(tutar)")).toDouble(), 120.0);
        const QVariantList figures = ds.aggregates({QStringLiteral("SUM(tutar)"), QStringLiteral("COUNT(*)"),
                                                    QStringLiteral("MAX(sayi)")});
        QCOMPARE(figures.size(), 3);
        QCOMPARE(figures[0].toDouble(), 120.0);
        QCOMPARE(figures[1].toInt(), 3);
        QCOMPARE(figures[2].toInt(), 5);
        // An empty upper bound leaves the range open; the lower bound is inclusive, so sayi 11 and
        // 12 give 2.
        ds.filter(db::Criteria().range(QStringLiteral("sayi"), 11, QVariant()));
        QCOMPARE(ds.serverCount(), 2);
    }

    void batchesAfterLocalInsertAndDelete()
    {
        testsupport::clearTables({QStringLiteral("ds_kisi")});
        for (int i = 1; i <= 9; ++i)
            c().exec(QStringLiteral("INSERT INTO ds_kisi (ad, sayi) VALUES (?, ?)"), {QStringLiteral("k%1").arg(i), i});
        DataSet ds;
        ds.setTable(QStringLiteral("ds_kisi"));
        ds.setOrderBy(QStringLiteral("sayi"));
        ds.setFetchBatch(3);
        ds.open();
        // With batches of three in sayi order, rows 1 to 3 are loaded when the new row is added;
        // once posted with sayi 5, it stays after them in the list.
        ds.append(); // a row added on screen before the later batches are read
        ds.setValue(QStringLiteral("ad"), QStringLiteral("yeni"));
        ds.setValue(QStringLiteral("sayi"), 5);
        ds.post();
        ds.first();
        // first() is sayi 1, so 2 and 3 remain of the first batch.
        ds.remove(); // and one of the rows read removed
        // fetchAll reads 4 to 9, including the server's own 5. The expected list keeps the new
        // row's 5 after 3 and the server's 5 between 4 and 6. Row 4 must not be skipped even
        // though one loaded row was deleted and one added.
        ds.fetchAll();
        QList<int> seen;
        for (int i = 0; i < ds.rowCount(); ++i)
            seen << ds.valueAt(i, QStringLiteral("sayi")).toInt();
        // Every server row once, nothing skipped, the new row not repeated.
        QCOMPARE(seen, (QList<int>{2, 3, 5, 4, 5, 6, 7, 8, 9}));
    }

    void lookupCalculatedAndQuery()
    {
        fillNames({QStringLiteral("Naz")});
        // With sayi 3 and tutar 2.5, toplam below is 7.5; grup 1 is 'Şahıs'.
        c().exec(QStringLiteral("UPDATE ds_kisi SET grup = 1, sayi = 3, tutar = 2.5"));
        DataSet ds;
        ds.setTable(QStringLiteral("ds_kisi"));
        // grupAdi shows ds_grup.adi for the group whose kod equals this row's grup.
        ds.addLookup(QStringLiteral("grupAdi"), QStringLiteral("ds_grup"), QStringLiteral("kod"), QStringLiteral("adi"),
                     QStringLiteral("grup"));
        // The calculator gets the data set and a row index and reads that row through valueAt.
        ds.addCalculated(QStringLiteral("toplam"), QMetaType::Double, [](const DataSet& d, int row) {
            return d.valueAt(row, QStringLiteral("sayi")).toDouble() * d.valueAt(row, QStringLiteral("tutar")).toDouble();
        });
        ds.open();
        QCOMPARE(ds.value(QStringLiteral("grupAdi")).toString(), QStringLiteral("Şahıs"));
        QCOMPARE(ds.value(QStringLiteral("toplam")).toDouble(), 7.5);
        // The lookup follows the unsaved grup at once, before post.
        ds.setValue(QStringLiteral("grup"), 2);
        QCOMPARE(ds.value(QStringLiteral("grupAdi")).toString(), QStringLiteral("Firma"));
        // A calculated column cannot be set.
        QVERIFY_THROWS_EXCEPTION(db::DataLayerError, ds.setValue(QStringLiteral("toplam"), 1));
        ds.post();

        // A query data set writes back only the columns its fixed update names, by key.
        DataSet q;
        q.setQuery(QStringLiteral("SELECT k.id, k.ad, k.sayi, g.adi FROM ds_kisi k LEFT JOIN ds_grup g ON g.kod = k.grup"));
        q.setUpdateTable(QStringLiteral("ds_kisi"), {QStringLiteral("id")}, {QStringLiteral("sayi")});
        q.setOrderBy(QStringLiteral("k.id"));
        q.open();
        // 'Firma', because the post above saved grup 2.
        QCOMPARE(q.value(QStringLiteral("adi")).toString(), QStringLiteral("Firma"));
        // ad is not among the columns setUpdateTable allows, so setting it throws.
        QVERIFY_THROWS_EXCEPTION(db::DataLayerError, q.setValue(QStringLiteral("ad"), QStringLiteral("x")));
        q.setValue(QStringLiteral("sayi"), 9);
        q.post();
        QCOMPARE(c().scalar(QStringLiteral("SELECT sayi FROM ds_kisi")).toInt(), 9);
        QCOMPARE(c().scalar(QStringLiteral("SELECT ad FROM ds_kisi")).toString(), QStringLiteral("Naz"));
    }

    void keysFirstReadsTheSameRowsAsTheWholeStatement()
    {
        // Names repeat (the order's ties are broken by the key), groups alternate, some rows
        // have none: the batches read keys first must be the rows the plain statement gives, in
        // its order, with the criteria on the joined table and on the row's own columns.
        testsupport::clearTables({QStringLiteral("ds_kisi")});
        // ad takes the four values ad0 to ad3 by i mod 4, so names repeat. grup is NULL when i is
        // a multiple of 3, otherwise 1 for even i and 2 for odd i.
        for (int i = 1; i <= 23; ++i)
            c().exec(QStringLiteral("INSERT INTO ds_kisi (ad, sayi, grup) VALUES (?, ?, ?)"),
                     {QStringLiteral("ad%1").arg(i % 4), i, i % 3 == 0 ? QVariant(QMetaType::fromType<int>()) : QVariant(i % 2 + 1)});
        const QString from = QStringLiteral(" FROM ds_kisi k LEFT JOIN ds_grup g ON g.kod = k.grup");
        // Reads in batches of four and loads one more batch, then re-reads those eight rows with
        // refresh and fetches the rest. It returns each row as id:adi together with the server's
        // SUM(sayi).
        auto read = [&](bool keysFirst, const db::Criteria& criteria) {
            DataSet q;
            q.setQuery(QStringLiteral("SELECT k.id, k.ad, k.sayi, g.adi") + from);
            q.setOrderBy(QStringLiteral("k.ad, k.id"));
            if (keysFirst)
                q.setKeysFirst(QStringLiteral("k.id"), from);
            q.setFetchBatch(4);
            q.setCriteria(criteria);
            q.open();
            q.fetchMore();
            q.refresh(); // the rows read so far, read again
            q.fetchAll();
            QStringList rows;
            for (int r = 0; r < q.rowCount(); ++r)
                rows << q.valueAt(r, QStringLiteral("id")).toString() + QLatin1Char(':')
                            + q.valueAt(r, QStringLiteral("adi")).toString();
            return std::make_pair(rows, q.aggregate(QStringLiteral("SUM(sayi)")).toInt());
        };
        const db::Criteria none;
        // Only grup 1, that is even i not divisible by 3, joins to 'Şahıs'.
        const db::Criteria joined = db::Criteria().equals(QStringLiteral("g.adi"), QStringLiteral("Şahıs"));
        // sayi 5 to 20 with ad starting ad1, that is i mod 4 = 1, selects rows 5, 9, 13 and 17.
        const db::Criteria own = db::Criteria().range(QStringLiteral("k.sayi"), 5, 20).beginsWith(QStringLiteral("k.ad"), QStringLiteral("ad1"));
        for (const db::Criteria& criteria : {none, joined, own}) {
            const auto plain = read(false, criteria);
            const auto keys = read(true, criteria);
            // A non-empty result keeps the comparison from passing on two empty lists.
            QVERIFY(!plain.first.isEmpty());
            QCOMPARE(keys.first, plain.first);
            QCOMPARE(keys.second, plain.second);
        }
        // Without criteria, every one of the 23 rows arrives exactly once.
        QCOMPARE(read(true, none).first.size(), 23);

        DataSet shape;
        shape.setQuery(QStringLiteral("SELECT k.id") + from);
        shape.setKeysFirst(QStringLiteral("k.id"), from);
        // A batch statement restricts k.id to a key subquery wrapped in a derived table, the form
        // MySQL accepts for LIMIT inside IN.
        QVERIFY(shape.selectStatement(5, 10).contains(QLatin1String("k.id IN (SELECT * FROM (SELECT k.id")));
        QVERIFY(!shape.selectStatement().contains(QLatin1String(" IN ("))); // all rows: the plain statement
    }

    void masterDetail()
    {
        fillNames({QStringLiteral("A"), QStringLiteral("B")});
        c().exec(QStringLiteral("DELETE FROM ds_satir"));
        const int a = c().scalar(QStringLiteral("SELECT id FROM ds_kisi WHERE ad = 'A'")).toInt();
        c().exec(QStringLiteral("INSERT INTO ds_satir (kisi, m) VALUES (?, 1), (?, 2)"), {a, a});
        DataSet master, detail;
        master.setTable(QStringLiteral("ds_kisi"));
        master.setOrderBy(QStringLiteral("ad"));
        detail.setTable(QStringLiteral("ds_satir"));
        // The detail shows the rows whose kisi equals the master's current id.
        detail.setMaster(&master, QStringLiteral("id"), QStringLiteral("kisi"));
        master.open();
        // master, ordered by ad, stands on A, so the detail shows A's two lines.
        detail.open();
        QCOMPARE(detail.rowCount(), 2);
        // Moving master to B re-reads the detail, which is empty.
        master.next();
        QCOMPARE(detail.rowCount(), 0);
        // kisi is NOT NULL and never set here; the post succeeds because B's id is filled in from
        // the master.
        detail.append();
        detail.setValue(QStringLiteral("m"), 5);
        detail.post();
        QCOMPARE(c().scalar(QStringLiteral("SELECT kisi FROM ds_satir WHERE m = 5")).toInt(), master.value(QStringLiteral("id")).toInt());
    }

    void reconnectsAfterLosingTheConnection()
    {
        fillNames({QStringLiteral("Bir")});
        // Remembers this session's id so that another connection can end it with KILL.
        const qlonglong id = c().scalar(QStringLiteral("SELECT CONNECTION_ID()")).toLongLong();
        db::Connection other(QStringLiteral("killer"));
        QVERIFY(other.open(testsupport::settings()));
        other.exec(QStringLiteral("KILL ?"), {id});
        // Gives the server a moment to drop the killed session.
        QTest::qWait(100);
        // A read runs again on a new connection, which speaks Turkish collation again.
        QCOMPARE(c().scalar(QStringLiteral("SELECT COUNT(*) FROM ds_kisi WHERE ad LIKE ?"), {QStringLiteral("bİr")}).toInt(), 1);
        // A different id shows that the read above ran on a new session, not the killed one.
        QVERIFY(c().scalar(QStringLiteral("SELECT CONNECTION_ID()")).toLongLong() != id);
        DataSet ds;
        ds.setTable(QStringLiteral("ds_kisi"));
        // A data set opened after the reconnect saves through the new session.
        ds.open();
        ds.setValue(QStringLiteral("ad"), QStringLiteral("İki"));
        ds.post();
        QCOMPARE(c().scalar(QStringLiteral("SELECT ad FROM ds_kisi")).toString(), QStringLiteral("İki"));
    }

    void migrationsAppliedTwiceChangeNothing()
    {
        // The schema is already migrated when the tests run, so a second apply finds nothing to do
        // and schema_version keeps its count.
        const int before = c().scalar(QStringLiteral("SELECT COUNT(*) FROM schema_version")).toInt();
        QVERIFY(db::applyMigrations(c()).applied.isEmpty());
        QCOMPARE(c().scalar(QStringLiteral("SELECT COUNT(*) FROM schema_version")).toInt(), before);
    }
};

// Generates main with a QCoreApplication; the moc include below is needed because this Q_OBJECT
// class is declared in the .cpp file.
QTEST_GUILESS_MAIN(TestDataSet)
#include "tst_dataset.moc"
