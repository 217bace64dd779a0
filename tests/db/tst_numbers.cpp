/*
 * Checks db::formatNumber and db::parseNumber with table-driven cases. Formatting gives dot
 * grouping, a comma decimal mark and two decimal places, and DataSet::displayText must give the
 * same text for a Double. Parsing takes either mark as the decimal, reads grouped text in both
 * conventions, and reports failure through its bool out-parameter. roundTrip ties the two
 * together.
 */
#include "db/dataset.h"
#include "db/numbers.h"

#include <QtTest>

// Numbers are shown the Turkish way and read whichever decimal mark the operator types.
class TestNumbers : public QObject {
    Q_OBJECT
private slots:
    void format_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("thousands and decimals") << 1234.5 << "1.234,50";
        QTest::newRow("millions") << 1234567.891 << "1.234.567,89";
        QTest::newRow("small") << 25.5 << "25,50";
        QTest::newRow("zero") << 0.0 << "0,00";
        QTest::newRow("negative") << -1234.5 << "-1.234,50";
        QTest::newRow("negative rounding to zero has no sign") << -0.001 << "0,00";
    }
    void format()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(db::formatNumber(value), text);
        // Grids and editors show a decimal column the same way.
        QCOMPARE(db::DataSet::displayText(value, QMetaType::Double), text);
    }

    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("value");
        QTest::newRow("comma decimal") << "25,50" << true << 25.5;
        QTest::newRow("dot decimal") << "25.50" << true << 25.5;
        QTest::newRow("as shown") << "1.234,50" << true << 1234.5;
        QTest::newRow("English grouping") << "1,234.50" << true << 1234.5;
        // Every group after a dot has three digits and no comma follows, so both dots are
        // grouping.
        QTest::newRow("grouped whole") << "1.234.567" << true << 1234567.0;
        QTest::newRow("whole") << "42" << true << 42.0;
        QTest::newRow("negative") << "-3,5" << true << -3.5;
        QTest::newRow("spaces around") << " 7 " << true << 7.0;
        QTest::newRow("leading mark") << ",5" << true << 0.5;
        QTest::newRow("zero") << "0" << true << 0.0;
        QTest::newRow("letters") << "12a" << false << 0.0;
        QTest::newRow("two commas") << "1,2,3" << false << 0.0;
        // Groups of two and one digit make the dots neither valid grouping nor a single decimal
        // mark.
        QTest::newRow("bad grouping") << "1.23.4" << false << 0.0;
        QTest::newRow("grouping after decimal") << "1,234.5.6" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("sign only") << "-" << false << 0.0;
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(double, value);
        // Starts opposite to the expected flag, so the check proves parseNumber set it; failed
        // text returns 0.0.
        bool good = !ok;
        QCOMPARE(db::parseNumber(text, &good), value);
        QCOMPARE(good, ok);
    }

    // What is shown reads back as the same value.
    void roundTrip()
    {
        // Each value has at most two decimals because the formatted text keeps two places;
        // 1234567.891 would read back as 1234567.89.
        for (double v : {0.0, 0.01, 999.99, 1000.0, 123456.78, -98765.43})
            QCOMPARE(db::parseNumber(db::formatNumber(v)), v);
    }
};

QTEST_GUILESS_MAIN(TestNumbers)
#include "tst_numbers.moc"
