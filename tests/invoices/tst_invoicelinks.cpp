// Invoice lines stored before lines carried their header's key: the migration gives each line
// the header with its number (the first such header when several share it), a line of no
// header keeps none, and line numbers beyond 32 bits fit afterwards.
#include "db/connection.h"
#include "db/migrations.h"
#include "testdb.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestInvoiceLinks : public QObject {
    Q_OBJECT

private slots:
    void existingLinesFindTheirHeaders()
    {
        testsupport::database();
        db::ConnectionSettings s = testsupport::settings();
        s.database += QStringLiteral("_links");
        {
            db::Connection admin(QStringLiteral("links-admin"));
            db::ConnectionSettings a = testsupport::settings();
            QVERIFY(admin.open(a));
            admin.exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(s.database));
            admin.exec(QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4 COLLATE utf8mb4_turkish_ci").arg(s.database));
        }
        db::Connection c(QStringLiteral("links"));
        QVERIFY(c.open(s));

        // The schema as it stood before the link, with lines found by number only.
        QTemporaryDir dir;
        const QStringList scripts = QDir(QStringLiteral(":/migrations")).entryList(QDir::Files, QDir::Name);
        for (const QString& f : scripts)
            if (f < QStringLiteral("0036"))
                QVERIFY(QFile::copy(QStringLiteral(":/migrations/") + f, dir.filePath(f)));
        db::applyMigrations(c, dir.path());
        const QString header = QStringLiteral("INSERT INTO fatura_master (ID, Faturano, Aboneno, FaturaAdresi, Tarih,"
                                              " VergiDairesi, VergiNo, FaturaTipi) VALUES (?, ?, ?, 'A', NOW(), 'R', 1, 1)");
        c.exec(header, {5, 1001, 7});
        c.exec(header, {6, 1001, 8});
        c.exec(header, {9, 1002, 7});
        c.exec(QStringLiteral("INSERT INTO fatura_detay (Faturano, Urunkodu, Mal_Cins, Miktar, Fiyat, Tutar) VALUES"
                              " (1001, 'A', 'X', 1, 1, 1), (1002, 'B', 'X', 1, 1, 1), (4444, 'C', 'X', 1, 1, 1)"));

        for (const QString& f : scripts)
            if (f >= QStringLiteral("0036"))
                QVERIFY(QFile::copy(QStringLiteral(":/migrations/") + f, dir.filePath(f)));
        db::applyMigrations(c, dir.path());
        auto linkOf = [&](const char* code) {
            return c.scalar(QStringLiteral("SELECT FaturaID FROM fatura_detay WHERE Urunkodu = ?"), {QString::fromLatin1(code)});
        };
        QCOMPARE(linkOf("A").toLongLong(), 5); // the first of the two invoices numbered 1001
        QCOMPARE(linkOf("B").toLongLong(), 9);
        QVERIFY(linkOf("C").isNull());

        c.exec(QStringLiteral("INSERT INTO faturacikis_detay (FaturaID, Faturano, Urunkodu, Mal_Cins, Miktar, Fiyat, Tutar)"
                              " VALUES (1, 9876543210123, 'A', 'X', 1, 1, 1)"));
        QCOMPARE(c.scalar(QStringLiteral("SELECT Faturano FROM faturacikis_detay")).toLongLong(), 9876543210123LL);
        c.exec(QStringLiteral("DROP DATABASE `%1`").arg(s.database));
    }
};

QTEST_GUILESS_MAIN(TestInvoiceLinks)
#include "tst_invoicelinks.moc"
