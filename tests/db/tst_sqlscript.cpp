/*
 * Checks db::splitSqlScript row by row: split_data pairs each script with the statements expected,
 * and split compares the function's result to them. Quoted or commented delimiters must not split,
 * comments are dropped, and text after the last delimiter still counts.
 */
#include "db/sqlscript.h"

#include <QtTest>

class TestSqlScript : public QObject {
    Q_OBJECT
private slots:
    void split_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("statements");
        QTest::newRow("two statements") << "CREATE TABLE a (x INT);\nINSERT INTO a VALUES (1);"
                                        << QStringList{"CREATE TABLE a (x INT)", "INSERT INTO a VALUES (1)"};
        QTest::newRow("delimiter in quotes") << "INSERT INTO a VALUES ('x;y', \"p;q\", `c;d`);"
                                             << QStringList{"INSERT INTO a VALUES ('x;y', \"p;q\", `c;d`)"};
        // The doubled quote and the backslash-escaped quote both keep their strings open, so
        // neither inner semicolon splits.
        QTest::newRow("escaped and doubled quotes") << "SELECT 'it''s;', 'a\\';b';SELECT 2"
                                                    << QStringList{"SELECT 'it''s;', 'a\\';b'", "SELECT 2"};
        QTest::newRow("comments") << "-- one; two\nSELECT 1; # three;\n/* four; */ SELECT 2;"
                                  << QStringList{"SELECT 1", "SELECT 2"};
        // DELIMITER $$ lets the trigger body keep its semicolon until END$$; both DELIMITER lines
        // yield no statement.
        QTest::newRow("delimiter lines") << "DELIMITER $$\nCREATE TRIGGER t BEFORE INSERT ON a FOR EACH ROW BEGIN\n"
                                            "  SET NEW.x = 1;\nEND$$\nDELIMITER ;\nSELECT 1;"
                                         << QStringList{"CREATE TRIGGER t BEFORE INSERT ON a FOR EACH ROW BEGIN\n  SET NEW.x = 1;\nEND",
                                                        "SELECT 1"};
        // A lone minus stays in the statement, unlike the double dash that starts a comment.
        QTest::newRow("minus is not a comment") << "SELECT 3-1;" << QStringList{"SELECT 3-1"};
        QTest::newRow("no final delimiter") << "SELECT 1" << QStringList{"SELECT 1"};
    }
    void split()
    {
        QFETCH(QString, script);
        QFETCH(QStringList, statements);
        QCOMPARE(db::splitSqlScript(script), statements);
    }
};

QTEST_GUILESS_MAIN(TestSqlScript)
#include "tst_sqlscript.moc"
