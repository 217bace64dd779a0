#pragma once
// Customers and account movements for the account tests. A customer's debit and credit totals
// come from its movements (the database keeps them), so a fixture stores movements, never totals.
#include "db/connection.h"
#include "testdb.h"

#include <QDate>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace fixture {

inline db::Connection& c() { return testsupport::database(); }

struct Customer {
    QString ad{}, soyad{};
    QVariant cariNo{};
    QString grup = QStringLiteral("SAHIS");
    QString unvan{};
    QVariant fvno{};
    QString fvd{}, faturaAdresi{};
    QVariant siteNo{};
};

// Stores a customer as the card would (name in abonead/abonesoyad) with the columns only other
// programs fill; returns its Aboneno.
inline qlonglong customer(const Customer& k)
{
    c().exec(QStringLiteral("INSERT INTO cari (abonead, abonesoyad, cariNo, C_Grup, Unvan, fvno, fvd, Fatura_Adresi,"
                            " siteNo, daire) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 4)"),
             {k.ad, k.soyad, k.cariNo, k.grup, k.unvan.isEmpty() ? QVariant() : QVariant(k.unvan), k.fvno,
              k.fvd.isEmpty() ? QVariant() : QVariant(k.fvd),
              k.faturaAdresi.isEmpty() ? QVariant() : QVariant(k.faturaAdresi), k.siteNo});
    return c().scalar(QStringLiteral("SELECT LAST_INSERT_ID()")).toLongLong();
}

// A debit (islemturu 0) or a credit (1) on an account number.
inline void movement(qlonglong cariNo, int islemturu, double tutar, const QDate& tarih,
                     const QString& aciklama = QStringLiteral("hareket"), const QString& islemtur = QStringLiteral("Nakit"))
{
    c().exec(QStringLiteral("INSERT INTO carihareket (cariNo, islemtur, islemtarihi, aciklama, islemturu, Tutar)"
                            " VALUES (?, ?, ?, ?, ?, ?)"),
             {cariNo, islemtur, tarih.startOfDay(), aciklama, islemturu, tutar});
}

// The text of a PDF file, laid out as on the page.
inline QString pdfText(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace fixture
