// Movement numbers handed out by the database: one after the other, above the lines already
// stored (largest ID 41 gives 42, whatever the movement numbers are), and never the same number
// twice, also when several desks take numbers at the same moment.
#include "db/connection.h"
#include "stock/stockdata.h"
#include "testdb.h"

#include <QtTest>
#include <set>
#include <thread>

class TestMovementNumber : public QObject {
    Q_OBJECT

    static db::Connection& c() { return testsupport::database(); }

    static void line(qlonglong id, qlonglong hareketId)
    {
        c().exec("INSERT INTO stok_hareket (ID, urunkod, stokyeri, islemtarihi, islemsaati, Miktar, Urun_Fiyat,"
                 " Toplam_Tutar, islemturu, AboneNo, Stok_kodu, Hareket_Id)"
                 " VALUES (?, 'H01', 'Merkez', CURDATE(), NOW(), 1, 5, 5, 0, 1, 'ST-H01Merkez', ?)",
                 {id, hareketId});
    }

private slots:
    void init()
    {
        testsupport::clearTables({"stok_hareket"});
        c().exec("UPDATE stock_movement_number SET last_number = 0");
    }

    void numbersFollowTheStoredLines()
    {
        QCOMPARE(stock::nextMovementNumber(c()), 1LL); // an empty table
        QCOMPARE(stock::nextMovementNumber(c()), 2LL); // the next desk, before any line is stored
        line(40, 3);
        line(41, 3);
        QCOMPARE(stock::nextMovementNumber(c()), 42LL);
        // A movement number above every ID (lines stored by other means) is not handed out again.
        line(43, 90);
        QCOMPARE(stock::nextMovementNumber(c()), 91LL);
    }

    void desksTakingNumbersAtOnceNeverShareOne()
    {
        const int desks = 4, each = 25;
        std::vector<std::vector<qlonglong>> taken(desks);
        std::vector<QString> errors(desks);
        std::vector<std::thread> threads;
        for (int d = 0; d < desks; ++d)
            threads.emplace_back([d, &taken, &errors] {
                db::Connection desk(QStringLiteral("desk%1").arg(d));
                QString error;
                if (!desk.open(testsupport::settings(), &error)) {
                    errors[d] = error;
                    return;
                }
                try {
                    for (int i = 0; i < each; ++i)
                        taken[d].push_back(stock::nextMovementNumber(desk));
                } catch (const std::exception& e) {
                    errors[d] = QString::fromUtf8(e.what());
                }
                desk.close();
            });
        for (auto& t : threads)
            t.join();
        std::set<qlonglong> all;
        for (int d = 0; d < desks; ++d) {
            QVERIFY2(errors[d].isEmpty(), qPrintable(errors[d]));
            all.insert(taken[d].begin(), taken[d].end());
        }
        QCOMPARE(int(all.size()), desks * each);
        QCOMPARE(*all.begin(), 1LL);
        QCOMPARE(*all.rbegin(), qlonglong(desks * each));
    }
};

QTEST_GUILESS_MAIN(TestMovementNumber)
#include "tst_movementnumber.moc"
