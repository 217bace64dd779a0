// The schema the migrations build: every table and view the screens use, the triggers that keep
// a customer's Borc and Alacak equal to the sums of the customer's account movements (also with
// two desks saving at once), the stock rule that refuses taking out more than is left (also with
// two desks), the views' rows, and the province reference data.
#include "db/connection.h"
#include "db/errors.h"
#include "testdb.h"

#include <QtTest>

#include <atomic>
#include <thread>

namespace {

// A desk on a thread of its own, running one statement that may have to wait for another desk's
// lock. finish() waits for it and returns the server's error code (0 when the statement went through).
class WaitingDesk {
public:
    WaitingDesk(const QString& sql, const QVariantList& params)
    {
        const db::ConnectionSettings settings = testsupport::settings();
        m_thread = std::thread([this, settings, sql, params] {
            db::Connection desk(QStringLiteral("waiting-desk"));
            if (!desk.open(settings)) {
                m_code = -1;
                return;
            }
            try {
                // A broken lock gives up after a few seconds, not the server's default fifty.
                desk.exec(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 10"));
                desk.exec(sql, params);
            } catch (const db::ServerError& e) {
                m_code = e.code();
                m_text = e.text();
            }
        });
    }
    ~WaitingDesk()
    {
        if (m_thread.joinable())
            m_thread.join();
    }
    int finish()
    {
        m_thread.join();
        return m_code;
    }
    QString text() const { return m_text; }

private:
    std::thread m_thread;
    std::atomic<int> m_code{0};
    QString m_text;
};

// Waits until a statement of this test's database is waiting for a row lock. The server refreshes
// its list of transactions only when it has not been read for 0.1 s, hence the pause between looks.
bool someoneWaitsForALock()
{
    for (int i = 0; i < 25; ++i) {
        QTest::qWait(200);
        const int waits = testsupport::database()
                              .scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.INNODB_TRX t"
                                                     " JOIN information_schema.PROCESSLIST p ON p.ID = t.trx_mysql_thread_id"
                                                     " WHERE t.trx_state = 'LOCK WAIT' AND p.DB = DATABASE()"))
                              .toInt();
        if (waits > 0)
            return true;
    }
    return false;
}

const QString kMovement = QStringLiteral(
    "INSERT INTO carihareket (cariNo, islemtur, islemtarihi, aciklama, islemturu, Tutar)"
    " VALUES (?, 'Nakit', '2024-05-01', 'test', ?, ?)");

const QString kStockLine = QStringLiteral(
    "INSERT INTO stok_hareket (urunkod, stokyeri, islemtarihi, islemsaati, Miktar, Urun_Fiyat, Toplam_Tutar,"
    " islemturu, AboneNo, Stok_kodu, Hareket_Id)"
    " VALUES (?, ?, '2024-05-01', '1899-12-30 10:00:00', ?, 1, ?, ?, 1, CONCAT('ST-', ?, ?), 1)");

QVariantList stockLineValues(const QString& product, const QString& place, int type, qint64 units)
{
    return {product, place, units, units, type, product, place};
}

constexpr int kSignalledRefusal = 1644; // SIGNAL SQLSTATE '45000' raised by a trigger

} // namespace

class TestSchema : public QObject {
    Q_OBJECT

    db::Connection& c() { return testsupport::database(); }

    qint64 insertId(const QString& sql, const QVariantList& params = {})
    {
        c().exec(sql, params);
        return c().scalar(QStringLiteral("SELECT LAST_INSERT_ID()")).toLongLong();
    }
    qint64 addCustomer(qint64 cariNo)
    {
        return insertId(QStringLiteral("INSERT INTO cari (abonead, cariNo) VALUES ('Ayşe', ?)"), {cariNo});
    }
    qint64 addMovement(qint64 cariNo, int direction, double amount)
    {
        return insertId(kMovement, {cariNo, direction, amount});
    }
    QPair<double, double> totals(qint64 aboneno)
    {
        QSqlQuery q = c().exec(QStringLiteral("SELECT Borc, Alacak FROM cari WHERE Aboneno = ?"), {aboneno});
        if (!q.next())
            return {-1, -1};
        return {q.value(0).toDouble(), q.value(1).toDouble()};
    }

    qint64 addStockLine(const QString& place, int type, qint64 units)
    {
        return insertId(kStockLine, stockLineValues(QStringLiteral("H01"), place, type, units));
    }
    qint64 unitsLeft(const QString& place)
    {
        return c().scalar(QStringLiteral("SELECT Kalan_Adet FROM stoksorgulama WHERE StokKodu = ?"),
                          {QStringLiteral("ST-H01") + place})
            .toLongLong();
    }
    // Runs a statement that the stock rule must refuse; true when it was refused by the rule.
    bool refusedByStockRule(const QString& sql, const QVariantList& params = {})
    {
        try {
            c().exec(sql, params);
        } catch (const db::ServerError& e) {
            return e.code() == kSignalledRefusal;
        }
        return false;
    }

private slots:
    void tablesAndViews_data()
    {
        QTest::addColumn<QString>("type");
        const char* tables[] = {"user", "parametreler", "firma", "cari", "abone", "sehir", "ilce", "mahalle",
                                "caller", "site", "calling", "smsayar", "siparis_master", "siparis_detay",
                                "siparis", "urun_tanimla", "urun_grup", "marka", "carihareket", "fatura_master",
                                "fatura_detay", "faturacikis_master", "faturacikis_detay", "stok_hareket", "stok",
                                "kasa", "kasagruplari", "kasahareketleri", "ceksenetgiris", "ceksenetcikis",
                                "kredikartlari", "kredikarthareket"};
        for (const char* t : tables)
            QTest::newRow(t) << QStringLiteral("BASE TABLE");
        for (const char* v : {"gelenfaturalar", "stokhareket", "stoksorgulama"})
            QTest::newRow(v) << QStringLiteral("VIEW");
    }
    void tablesAndViews()
    {
        QFETCH(QString, type);
        const QString name = QString::fromLatin1(QTest::currentDataTag());
        QSqlQuery q = c().exec(QStringLiteral("SELECT TABLE_TYPE, ENGINE, TABLE_COLLATION FROM information_schema.TABLES"
                                              " WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ?"),
                               {name});
        QVERIFY2(q.next(), "missing");
        QCOMPARE(q.value(0).toString(), type);
        if (type == QLatin1String("BASE TABLE")) {
            QCOMPARE(q.value(1).toString(), QStringLiteral("InnoDB"));
            QCOMPARE(q.value(2).toString(), QStringLiteral("utf8mb4_turkish_ci"));
        }
        // A view over a column that does not exist fails only when read.
        c().exec(QStringLiteral("SELECT * FROM `%1` LIMIT 0").arg(name));
    }

    // The screens read the views' columns by these names.
    void viewColumns_data()
    {
        QTest::addColumn<QStringList>("columns");
        QTest::newRow("gelenfaturalar") << QStringList{"Faturano", "Aboneno",  "FaturaAdresi", "Tarih",
                                                        "Toplam_Tutar", "Urunkodu", "Mal_Cins", "Miktar",
                                                        "Fiyat", "Urun_Ad"};
        QTest::newRow("stokhareket") << QStringList{"urunkod", "islemtarihi", "Hareket_Id", "Miktar",
                                                     "Toplam_Tutar", "Aboneno", "Urun_Kod", "Urun_Ad",
                                                     "Urun_cinsi", "Marka_Ad", "cariad", "carisoyad", "ID"};
        QTest::newRow("stoksorgulama") << QStringList{"StokKodu", "Urun_Kod", "Urun_Ad", "Grup_Ad",
                                                       "Marka_Ad", "Birim", "Urun_Satis", "Urun_alis",
                                                       "KDV_Oran", "Stok_Yeri", "Kalan_Adet", "bosstokadedi"};
    }
    void viewColumns()
    {
        QFETCH(QStringList, columns);
        QSqlQuery q = c().exec(QStringLiteral("SELECT COLUMN_NAME FROM information_schema.COLUMNS"
                                              " WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ?"
                                              " ORDER BY ORDINAL_POSITION"),
                               {QString::fromLatin1(QTest::currentDataTag())});
        QStringList found;
        while (q.next())
            found << q.value(0).toString();
        QCOMPARE(found, columns);
    }

    void provinces_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("plate");
        QTest::newRow("Adana") << QStringLiteral("Adana") << 1;
        QTest::newRow("Çanakkale") << QStringLiteral("Çanakkale") << 17;
        QTest::newRow("Elazığ") << QStringLiteral("Elazığ") << 23;
        QTest::newRow("Mersin") << QStringLiteral("Mersin") << 33;
        QTest::newRow("İstanbul") << QStringLiteral("İstanbul") << 34;
        QTest::newRow("İzmir") << QStringLiteral("İzmir") << 35;
        QTest::newRow("Kahramanmaraş") << QStringLiteral("Kahramanmaraş") << 46;
        QTest::newRow("Rize") << QStringLiteral("Rize") << 53;
        QTest::newRow("Şanlıurfa") << QStringLiteral("Şanlıurfa") << 63;
        QTest::newRow("Aksaray") << QStringLiteral("Aksaray") << 68;
        QTest::newRow("Şırnak") << QStringLiteral("Şırnak") << 73;
        QTest::newRow("Iğdır") << QStringLiteral("Iğdır") << 76;
        QTest::newRow("Düzce") << QStringLiteral("Düzce") << 81;
    }
    void provinces()
    {
        QFETCH(QString, name);
        QFETCH(int, plate);
        QSqlQuery all = c().exec(QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT Plaka), MIN(Plaka), MAX(Plaka) FROM sehir"));
        QVERIFY(all.next());
        QCOMPARE(all.value(0).toInt(), 81);
        QCOMPARE(all.value(1).toInt(), 81);
        QCOMPARE(all.value(2).toInt(), 1);
        QCOMPARE(all.value(3).toInt(), 81);

        QCOMPARE(c().scalar(QStringLiteral("SELECT Sehir FROM sehir WHERE Plaka = ?"), {plate}).toString(), name);
        // Found whatever the case of the typed text, with Turkish dotted and dotless i.
        QCOMPARE(c().scalar(QStringLiteral("SELECT Plaka FROM sehir WHERE Sehir = ?"),
                            {QLocale(QLocale::Turkish).toUpper(name)})
                     .toInt(),
                 plate);
    }

    void newCustomerIsInRize()
    {
        const qint64 id = insertId(QStringLiteral("INSERT INTO cari (abonead) VALUES ('Yeni')"));
        QSqlQuery q = c().exec(QStringLiteral("SELECT il, Borc, Alacak FROM cari WHERE Aboneno = ?"), {id});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 53);
        QCOMPARE(q.value(1).toDouble(), 0.0);
        QCOMPARE(q.value(2).toDouble(), 0.0);
    }

    void balancesFollowMovements()
    {
        testsupport::clearTables({QStringLiteral("cari"), QStringLiteral("carihareket")});
        using T = QPair<double, double>; // Borc, Alacak
        const qint64 a = addCustomer(100);
        const qint64 twin = addCustomer(100); // account numbers are not unique
        const qint64 b = addCustomer(200);

        const qint64 debit = addMovement(100, 0, 250);
        const qint64 credit = addMovement(100, 1, 100);
        addMovement(100, 1, 50.5);
        const qint64 other = addMovement(200, 0, 70);
        addMovement(100, 2, 1000); // an unknown direction counts in neither total
        QCOMPARE(totals(a), T(250, 150.5));
        QCOMPARE(totals(twin), T(250, 150.5));
        QCOMPARE(totals(b), T(70, 0));

        c().exec(QStringLiteral("UPDATE carihareket SET Tutar = 300 WHERE ID = ?"), {debit});
        QCOMPARE(totals(a), T(300, 150.5));
        c().exec(QStringLiteral("UPDATE carihareket SET islemturu = 0 WHERE ID = ?"), {credit});
        QCOMPARE(totals(a), T(400, 50.5));

        // Moved to another customer: both are recomputed.
        c().exec(QStringLiteral("UPDATE carihareket SET cariNo = 200 WHERE ID = ?"), {debit});
        QCOMPARE(totals(a), T(100, 50.5));
        QCOMPARE(totals(b), T(370, 0));

        c().exec(QStringLiteral("DELETE FROM carihareket WHERE ID = ?"), {other});
        QCOMPARE(totals(b), T(300, 0));

        // A stale total written back by a client does not stick.
        c().exec(QStringLiteral("UPDATE cari SET Borc = 999, Alacak = 999 WHERE Aboneno = ?"), {a});
        QCOMPARE(totals(a), T(100, 50.5));
        // A customer given another account number shows that number's totals.
        c().exec(QStringLiteral("UPDATE cari SET cariNo = 200 WHERE Aboneno = ?"), {twin});
        QCOMPARE(totals(twin), T(300, 0));
        // So does a customer created for a number that already has movements.
        QCOMPARE(totals(addCustomer(200)), T(300, 0));
    }

    void balancesWithTwoDesks()
    {
        testsupport::clearTables({QStringLiteral("cari"), QStringLiteral("carihareket")});
        const qint64 a = addCustomer(300);
        db::Connection desk2(QStringLiteral("desk2"));
        QVERIFY(desk2.open(testsupport::settings()));

        // The second desk has been reading in its transaction since before the first desk saved:
        // its own save still sums the first desk's movement.
        desk2.transaction();
        desk2.scalar(QStringLiteral("SELECT COUNT(*) FROM carihareket"));
        addMovement(300, 0, 10);
        desk2.exec(kMovement, {300, 0, 5});
        desk2.commit();
        QCOMPARE(totals(a), qMakePair(15.0, 0.0));

        // A third desk saves while the second holds an unfinished save of the same customer: it
        // waits, and the second desk can go on saving without either failing with a deadlock.
        desk2.transaction();
        desk2.exec(kMovement, {300, 0, 1});
        WaitingDesk desk3(kMovement, {300, 0, 2});
        QVERIFY(someoneWaitsForALock());
        desk2.exec(kMovement, {300, 0, 4});
        desk2.commit();
        QCOMPARE(desk3.finish(), 0);
        QCOMPARE(totals(a), qMakePair(22.0, 0.0));
    }

    void stockRule()
    {
        testsupport::clearTables({QStringLiteral("stok_hareket")});
        const QString update = QStringLiteral("UPDATE stok_hareket SET %1 WHERE ID = ?");

        const qint64 in10 = addStockLine(QStringLiteral("Merkez"), 0, 10);
        addStockLine(QStringLiteral("Merkez"), 2, 3);
        QCOMPARE(unitsLeft(QStringLiteral("Merkez")), 7);
        QVERIFY(refusedByStockRule(kStockLine, stockLineValues(QStringLiteral("H01"), QStringLiteral("Merkez"), 2, 8)));
        // Stock in another place does not count.
        addStockLine(QStringLiteral("Şube"), 0, 2);
        QVERIFY(refusedByStockRule(kStockLine, stockLineValues(QStringLiteral("H01"), QStringLiteral("Şube"), 2, 3)));
        // A return counts as stock: taking out exactly what is left is allowed.
        const qint64 returned = addStockLine(QStringLiteral("Merkez"), 1, 1);
        const qint64 out8 = addStockLine(QStringLiteral("Merkez"), 2, 8);
        QCOMPARE(unitsLeft(QStringLiteral("Merkez")), 0);

        // Edits that would leave less than nothing.
        QVERIFY(refusedByStockRule(update.arg(QStringLiteral("Miktar = 9, Toplam_Tutar = 9")), {out8}));
        QVERIFY(refusedByStockRule(update.arg(QStringLiteral("islemturu = 2")), {returned}));
        QVERIFY(refusedByStockRule(update.arg(QStringLiteral("Stok_kodu = 'ST-H01Şube', stokyeri = 'Şube'")), {out8}));
        QVERIFY(refusedByStockRule(update.arg(QStringLiteral("Stok_kodu = 'ST-H01Şube', stokyeri = 'Şube'")), {in10}));
        QCOMPARE(unitsLeft(QStringLiteral("Merkez")), 0);

        // Changes that leave enough go through: taking out less, moving a return to another place
        // while one unit is still left, more stock in, an outgoing line deleted.
        c().exec(update.arg(QStringLiteral("Miktar = 6, Toplam_Tutar = 6")), {out8});
        c().exec(update.arg(QStringLiteral("Stok_kodu = 'ST-H01Şube', stokyeri = 'Şube'")), {returned});
        addStockLine(QStringLiteral("Merkez"), 0, 5);
        c().exec(QStringLiteral("DELETE FROM stok_hareket WHERE ID = ?"), {out8});
        QCOMPARE(unitsLeft(QStringLiteral("Merkez")), 12);
        QCOMPARE(unitsLeft(QStringLiteral("Şube")), 3);
    }

    void stockRuleWithTwoDesks()
    {
        testsupport::clearTables({QStringLiteral("stok_hareket")});
        addStockLine(QStringLiteral("Merkez"), 0, 5);
        db::Connection desk2(QStringLiteral("desk2"));
        QVERIFY(desk2.open(testsupport::settings()));

        // The second desk takes out everything but has not committed yet; the third desk's line
        // waits for it and is then refused, instead of both seeing five left.
        desk2.transaction();
        desk2.exec(kStockLine, stockLineValues(QStringLiteral("H01"), QStringLiteral("Merkez"), 2, 5));
        WaitingDesk desk3(kStockLine, stockLineValues(QStringLiteral("H01"), QStringLiteral("Merkez"), 2, 1));
        QVERIFY(someoneWaitsForALock());
        desk2.commit();
        QCOMPARE(desk3.finish(), kSignalledRefusal);
        QVERIFY2(desk3.text().contains(QStringLiteral("ST-H01Merkez")), qPrintable(desk3.text()));
        QCOMPARE(unitsLeft(QStringLiteral("Merkez")), 0);

        // When the second desk gives up instead, the third desk's line goes through.
        addStockLine(QStringLiteral("Merkez"), 0, 1);
        desk2.transaction();
        desk2.exec(kStockLine, stockLineValues(QStringLiteral("H01"), QStringLiteral("Merkez"), 2, 1));
        WaitingDesk desk4(kStockLine, stockLineValues(QStringLiteral("H01"), QStringLiteral("Merkez"), 2, 1));
        QVERIFY(someoneWaitsForALock());
        desk2.rollback();
        QCOMPARE(desk4.finish(), 0);
        QCOMPARE(unitsLeft(QStringLiteral("Merkez")), 0);
    }

    // Codes of products, groups and brands are not unique, and products can disappear: the views
    // still give one row per line, and the stock query one row per stock code.
    void viewsGiveOneRowPerLine()
    {
        testsupport::clearTables({QStringLiteral("stok_hareket"), QStringLiteral("urun_tanimla"),
                                  QStringLiteral("urun_grup"), QStringLiteral("marka"), QStringLiteral("cari"),
                                  QStringLiteral("fatura_master"), QStringLiteral("fatura_detay")});
        c().exec(QStringLiteral("INSERT INTO urun_grup (Grup_Kod, Grup_Ad) VALUES ('Yün', 'Yün Halı'), ('Yün', 'Yün Kilim')"));
        c().exec(QStringLiteral("INSERT INTO marka (Marka_Ad, Marka_Kod) VALUES ('Merinos', 'Mer'), ('Merinos Lüks', 'Mer')"));
        c().exec(QStringLiteral(
            "INSERT INTO urun_tanimla (Urun_Kod, Urun_Cinsi, Urun_Ad, Birim, Net_Fiyat, KDV_Oran, Marka, Urun_Satis, Urun_Alis)"
            " VALUES ('H01', 'Yün', 'Şampuan', 'Adet', 10, 18, 'Mer', 12.5, 8),"
            "        ('H01', 'Yün', 'Aynı kod', 'Adet', 10, 18, 'Mer', 1, 1)"));
        const qint64 dealer = insertId(QStringLiteral("INSERT INTO cari (cariad, carisoyad, C_Grup) VALUES ('Bayi', 'Bir', 'BAYII')"));

        const QString line = QStringLiteral(
            "INSERT INTO stok_hareket (urunkod, stokyeri, islemtarihi, islemsaati, Miktar, Urun_Fiyat, Toplam_Tutar,"
            " islemturu, AboneNo, Stok_kodu, Hareket_Id) VALUES (?, ?, '2024-05-01', '1899-12-30 10:00:00', ?, 1, ?, ?, ?,"
            " CONCAT('ST-', ?, ?), 7)");
        auto addLine = [&](const QString& product, const QString& place, int type, int units) {
            c().exec(line, {product, place, units, units, type, dealer, product, place});
        };
        addLine(QStringLiteral("H01"), QStringLiteral("Merkez"), 0, 10);
        addLine(QStringLiteral("H01"), QStringLiteral("Merkez"), 1, 2);
        addLine(QStringLiteral("H01"), QStringLiteral("Merkez"), 2, 5);
        addLine(QStringLiteral("X9"), QStringLiteral("Şube"), 0, 4); // no such product

        QCOMPARE(c().scalar(QStringLiteral("SELECT COUNT(*) FROM stokhareket")).toInt(), 4);
        QSqlQuery h = c().exec(QStringLiteral("SELECT Urun_Ad, Urun_cinsi, Marka_Ad, cariad FROM stokhareket"
                                              " WHERE urunkod = 'H01' AND Miktar = 5"));
        QVERIFY(h.next());
        QCOMPARE(h.value(0).toString(), QStringLiteral("Şampuan"));
        QCOMPARE(h.value(1).toString(), QStringLiteral("Yün Halı")); // the group's name, as the kind filter offers it
        QCOMPARE(h.value(2).toString(), QStringLiteral("Merinos"));
        QCOMPARE(h.value(3).toString(), QStringLiteral("Bayi"));
        // A line whose product does not exist has no names; the names never multiply the lines,
        // and a sum over the view is the lines' own.
        h = c().exec(QStringLiteral("SELECT Urun_Ad, Urun_cinsi, Marka_Ad, cariad FROM stokhareket WHERE urunkod = 'X9'"));
        QVERIFY(h.next());
        for (int i = 0; i < 3; ++i)
            QVERIFY(h.value(i).isNull());
        QCOMPARE(h.value(3).toString(), QStringLiteral("Bayi"));
        QCOMPARE(c().scalar(QStringLiteral("SELECT SUM(Toplam_Tutar) FROM stokhareket")).toLongLong(), 21);
        QCOMPARE(c().scalar(QStringLiteral("SELECT COUNT(*) FROM stokhareket WHERE Urun_cinsi = 'Yün Halı'")).toInt(), 3);

        QSqlQuery s = c().exec(QStringLiteral("SELECT StokKodu, Urun_Ad, Grup_Ad, Stok_Yeri, Urun_Satis, Kalan_Adet,"
                                              " bosstokadedi FROM stoksorgulama ORDER BY StokKodu"));
        QVERIFY(s.next());
        QCOMPARE(s.value(0).toString(), QStringLiteral("ST-H01Merkez"));
        QCOMPARE(s.value(1).toString(), QStringLiteral("Şampuan"));
        QCOMPARE(s.value(2).toString(), QStringLiteral("Yün Halı"));
        QCOMPARE(s.value(3).toString(), QStringLiteral("Merkez"));
        QCOMPARE(s.value(4).toDouble(), 12.5);
        QCOMPARE(s.value(5).toLongLong(), 7); // 10 in + 2 returned - 5 out
        QCOMPARE(s.value(6).toLongLong(), 2); // the returned units
        QVERIFY(s.next());
        QCOMPARE(s.value(0).toString(), QStringLiteral("ST-X9Şube"));
        QCOMPARE(s.value(1).toString(), QString(""));
        QCOMPARE(s.value(5).toLongLong(), 4);
        QVERIFY(!s.next());

        // A received invoice with three lines gives three rows, each with the invoice's total.
        const qint64 invoice = insertId(QStringLiteral(
            "INSERT INTO fatura_master (Faturano, Aboneno, FaturaAdresi, Tarih, VergiDairesi, VergiNo, FaturaTipi,"
            " Ara_Tutar, KDV, Toplam_Tutar) VALUES (77, ?, 'Adres', '2024-01-02', 'Rize', 123, 1, 100, 18, 118)"),
            {dealer});
        c().exec(QStringLiteral("INSERT INTO fatura_detay (FaturaID, Faturano, Urunkodu, Mal_Cins, Miktar, Fiyat, Tutar)"
                                " VALUES (?, 77, 'H01', 'Yün Halı', 1, 50, 50), (?, 77, 'H01', 'Yün Halı', 1, 50, 50),"
                                " (?, 77, 'H01', 'Yün Halı', 2, 25, 50)"),
                 {invoice, invoice, invoice});
        QSqlQuery f = c().exec(QStringLiteral("SELECT COUNT(*), MIN(Toplam_Tutar), MAX(Toplam_Tutar), MIN(Urun_Ad)"
                                              " FROM gelenfaturalar WHERE Faturano = 77"));
        QVERIFY(f.next());
        QCOMPARE(f.value(0).toInt(), 3);
        QCOMPARE(f.value(1).toDouble(), 118.0);
        QCOMPARE(f.value(2).toDouble(), 118.0);
        QCOMPARE(f.value(3).toString(), QStringLiteral("Şampuan"));
    }
};

QTEST_GUILESS_MAIN(TestSchema)
#include "tst_schema.moc"
