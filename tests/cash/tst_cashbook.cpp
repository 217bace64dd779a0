// The cash book's running balance and filter, as a table: which rows are listed and the balance
// after each, in ten-thousandths.
#include "cash/cashbook.h"

#include <QtTest>

using namespace cash;

Q_DECLARE_METATYPE(cash::CashFilter)
Q_DECLARE_METATYPE(cash::CashMovement)

namespace {

const QDate d1(2026, 5, 1), d2(2026, 5, 2), d3(2026, 5, 3);

// Each helper builds a movement at midnight of the given day; gelir puts its amount in the fourth
// field, gider in the fifth, ikisi fills both and bos leaves both at zero.
CashMovement gelir(const QDate& d, double amount) { return {d.startOfDay(), 0, QStringLiteral("gelir"), amount, 0}; }
CashMovement gider(const QDate& d, double amount) { return {d.startOfDay(), 0, QStringLiteral("gider"), 0, amount}; }
CashMovement ikisi(const QDate& d, double in, double out) { return {d.startOfDay(), 0, QStringLiteral("ikisi"), in, out}; }
CashMovement bos(const QDate& d) { return {d.startOfDay(), 0, QStringLiteral("boş"), 0, 0}; }

} // namespace

class TestCashBook : public QObject {
    Q_OBJECT
private slots:
    void balance_data()
    {
        // Each row of the table gives the movements, the filter, the positions in the movements
        // that should be listed, and the balance expected after each listed one.
        QTest::addColumn<QVector<CashMovement>>("rows");
        QTest::addColumn<CashFilter>("filter");
        QTest::addColumn<QVector<int>>("listed");       // indexes of the rows listed
        QTest::addColumn<QVector<qlonglong>>("bakiye"); // balance after each, ten-thousandths

        // Traced in ten-thousandths: +500 gives 5000000, -100 gives 4000000, the empty row keeps
        // 4000000, -50.25 (502500) gives 3497500, and +10 (100000) gives 3597500.
        const QVector<CashMovement> book = {gelir(d1, 500), gider(d1, 100), bos(d2), gider(d2, 50.25), gelir(d3, 10)};
        QTest::newRow("all rows, entry order") << book << CashFilter{} << QVector<int>{0, 1, 2, 3, 4}
                                               << QVector<qlonglong>{5000000, 4000000, 4000000, 3497500, 3597500};
        QTest::newRow("first row an expense of 100")
            << QVector<CashMovement>{gider(d1, 100), gelir(d1, 30)} << CashFilter{} << QVector<int>{0, 1}
            << QVector<qlonglong>{-1000000, -700000};
        // Only the listed rows count, and the balance starts from zero at the first of them, so
        // rows 1 and 3 give -100 and then -150.25.
        QTest::newRow("Gider only runs negative from the first row")
            << book << CashFilter{{}, {}, MovementKind::Gider} << QVector<int>{1, 3}
            << QVector<qlonglong>{-1000000, -1502500};
        QTest::newRow("Gelir only") << book << CashFilter{{}, {}, MovementKind::Gelir} << QVector<int>{0, 4}
                                    << QVector<qlonglong>{5000000, 5100000};
        QTest::newRow("a 0/0 row repeats the balance before it")
            << QVector<CashMovement>{gelir(d1, 20), bos(d1)} << CashFilter{} << QVector<int>{0, 1}
            << QVector<qlonglong>{200000, 200000};
        QTest::newRow("a 0/0 row first shows 0") << QVector<CashMovement>{bos(d1)} << CashFilter{} << QVector<int>{0}
                                                 << QVector<qlonglong>{0};
        // With income 70 and expense 30 the expense is ignored, so the balance is +70, not +40.
        QTest::newRow("both amounts count as income only")
            << QVector<CashMovement>{ikisi(d1, 70, 30)} << CashFilter{} << QVector<int>{0} << QVector<qlonglong>{700000};
        QTest::newRow("a row with both is listed under Gider too")
            << QVector<CashMovement>{ikisi(d1, 70, 30)} << CashFilter{{}, {}, MovementKind::Gider} << QVector<int>{0}
            << QVector<qlonglong>{700000};
        // The balance restarts at zero on the first row shown: the empty row gives 0, then -50.25
        // gives -502500, then +10 gives -402500.
        QTest::newRow("balance restarts at the first row shown (from date)")
            << book << CashFilter{d2, {}, MovementKind::All} << QVector<int>{2, 3, 4}
            << QVector<qlonglong>{0, -502500, -402500};
        QTest::newRow("both ends included") << book << CashFilter{d2, d2, MovementKind::All} << QVector<int>{2, 3}
                                            << QVector<qlonglong>{0, -502500};
        QTest::newRow("only an end date") << book << CashFilter{{}, d1, MovementKind::All} << QVector<int>{0, 1}
                                          << QVector<qlonglong>{5000000, 4000000};
        // A start date after the end date is not swapped; nothing is listed.
        QTest::newRow("start after end lists nothing") << book << CashFilter{d3, d1, MovementKind::All} << QVector<int>{}
                                                       << QVector<qlonglong>{};
        // A movement at a time of day on the end date is still within that day.
        QTest::newRow("time of day on the end date")
            << QVector<CashMovement>{{QDateTime(d1, QTime(18, 30)), 0, {}, 5, 0}} << CashFilter{d1, d1, MovementKind::All}
            << QVector<int>{0} << QVector<qlonglong>{50000};
        // Many cents never drift: 0.1 ten thousand times is exactly 1000.
        QVector<CashMovement> cents(10000, gelir(d1, 0.1));
        // The expected indexes and balances are built in a loop because the table has ten thousand
        // rows.
        QVector<int> all(10000);
        QVector<qlonglong> running(10000);
        for (int i = 0; i < 10000; ++i) {
            all[i] = i;
            // Each 0.1 is 1000 ten-thousandths, so after row i the balance is (i + 1) * 1000, and
            // the last row reaches 10000000, which is exactly 1000.
            running[i] = qlonglong(i + 1) * 1000;
        }
        QTest::newRow("no drift over many small amounts") << cents << CashFilter{} << all << running;
    }

    void balance()
    {
        QFETCH(QVector<CashMovement>, rows);
        QFETCH(CashFilter, filter);
        QFETCH(QVector<int>, listed);
        QFETCH(QVector<qlonglong>, bakiye);
        // The index of each returned line is its position in rows, not in the filtered list.
        const QVector<CashLine> lines = runningBalance(rows, filter);
        QVector<int> gotRows;
        QVector<qlonglong> gotBalances;
        for (const CashLine& l : lines) {
            gotRows << l.index;
            gotBalances << l.bakiye;
        }
        QCOMPARE(gotRows, listed);
        QCOMPARE(gotBalances, bakiye);
        // The same filter again gives the same balances: nothing carries over between runs.
        const QVector<CashLine> again = runningBalance(rows, filter);
        QCOMPARE(again.size(), lines.size());
        for (int i = 0; i < lines.size(); ++i)
            QCOMPARE(again[i].bakiye, lines[i].bakiye);
    }

    void roundingToTenThousandths()
    {
        QCOMPARE(toTenThousandths(0.1), 1000LL);
        // 12.34567 is 123456.7 ten-thousandths, which rounds to the nearest whole number, 123457.
        QCOMPARE(toTenThousandths(12.34567), 123457LL);
        // 0.00004 is 0.4 ten-thousandths, which rounds down to zero.
        QCOMPARE(toTenThousandths(0.00004), 0LL);
        // 1e9 becomes 1e13 ten-thousandths, a value too large for 32 bits.
        QCOMPARE(toTenThousandths(1e9), 10000000000000LL);
        QCOMPARE(fromTenThousandths(-1502500), -150.25);
    }
};

// The tests call plain functions only, so no application object is created.
QTEST_APPLESS_MAIN(TestCashBook)
#include "tst_cashbook.moc"
