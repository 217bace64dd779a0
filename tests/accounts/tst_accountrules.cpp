// The account rules that need no database: the balance shown for debit and credit totals, the
// month step of the date-range screens, the movement texts and codes, and the tax data an issued
// invoice needs before the picker hands a customer to it.
#include "accounts/accountrules.h"
#include "db/monthrange.h"

#include <QtTest>

// Pure rule checks with no database, registry or screen; every slot only calls the accounts and db
// functions and compares their results.
class TestAccountRules : public QObject {
    Q_OBJECT

private slots:
    void balanceRule()
    {
        // bakiye is the size of the difference and turu says which way it goes: "B" when the debit
        // is larger, "A" otherwise, ties included. For example, borc 250 and alacak 100 give 150
        // "B", while borc 100 and alacak 250 give 150 "A".
        struct Case {
            double borc, alacak, bakiye;
            const char* turu;
        };
        const Case cases[] = {
            {0, 0, 0, "A"},      // nothing owed either way is "A"
            {100, 250, 150, "A"},
            {250, 100, 150, "B"},
            {100, 40, 60, "B"},
            {40.5, 40.5, 0, "A"},
        };
        for (const Case& k : cases) {
            const accounts::Balance b = accounts::balance(k.borc, k.alacak);
            QCOMPARE(b.bakiye, k.bakiye);
            QCOMPARE(b.turu, QString::fromLatin1(k.turu));
        }
    }

    void monthStep()
    {
        struct Case {
            const char* text;
            int year;
            // An invalid (default) from date marks a case where monthRange must return an empty
            // optional instead of a range.
            QDate from, to; // invalid: no change
        };
        // "03" is the two-digit text the screens put in the box, 2028 checks the leap-year
        // February end (29), and "0" and "-2" give no range but raise no error.
        const Case cases[] = {
            {"3", 2026, {2026, 3, 1}, {2026, 3, 31}},   // the month itself, not up to 1 April
            {"03", 2026, {2026, 3, 1}, {2026, 3, 31}},  // as the screens set it on show
            {"2", 2028, {2028, 2, 1}, {2028, 2, 29}},
            {"4", 2026, {2026, 4, 1}, {2026, 4, 30}},
            {"12", 2026, {2026, 12, 1}, {2026, 12, 31}},
            {"1", 2026, {2026, 1, 1}, {2026, 1, 31}},
            {"0", 2026, {}, {}},
            {"-2", 2026, {}, {}},
        };
        for (const Case& k : cases) {
            const auto r = db::monthRange(QString::fromLatin1(k.text), k.year);
            // has_value must match whether from is valid, so the two empty-date cases require an
            // empty result and every other case requires both ends.
            QCOMPARE(r.has_value(), k.from.isValid());
            if (r) {
                QCOMPARE(r->from, k.from);
                QCOMPARE(r->to, k.to);
            }
        }
        // These texts must throw InvalidMonth: "13" is out of range, and letters, blanks and "3.5"
        // are not whole numbers. QFAIL is reached only when no exception was thrown.
        for (const char* bad : {"13", "abc", "", " ", "3.5"}) {
            try {
                db::monthRange(QString::fromLatin1(bad), 2026);
                QFAIL(bad);
            } catch (const db::InvalidMonth& e) {
                QCOMPARE(e.text(), QStringLiteral("Ay, 1 ile 12 arasında bir sayı olmalıdır."));
            }
        }
    }

    void movementTextsAndCodes()
    {
        // Only 0 and 1 have a text; any other code, or a null value, gives an empty string.
        QCOMPARE(accounts::islemBicimi(0), QStringLiteral("Borç Kaydedildi"));
        QCOMPARE(accounts::islemBicimi(1), QStringLiteral("Alacak Kaydedildi"));
        QCOMPARE(accounts::islemBicimi(2), QString());
        QCOMPARE(accounts::islemBicimi(QVariant()), QString());
        // The code is "CH" plus the number padded with zeros to ten digits, so 7 becomes
        // CH0000000007 and a ten-digit number still gives exactly 12 characters.
        QCOMPARE(accounts::islemKodu(7), QStringLiteral("CH0000000007"));
        QCOMPARE(accounts::islemKodu(9999999999LL).size(), 12);
    }

    void taxDataForIssuedInvoice()
    {
        struct Case {
            QVariant fvno;
            const char* fvd;
            const char* adres;
            const char* unvan;
            const char* grup;
            bool accepted;
            const char* message;
        };
        const char* noNumber = "Vergi Nosu girilmediği için bu kişiye fatura kesemezsiniz";
        const char* noOffice = "Abonenin Vergi Dairesi Girilmemiş.Abone Bilgilerini kontrol ediniz";
        const char* noTitle = "Fatura adı geçenin Firma ünvanı belirtilmemiş";
        // The cases fix the order of checks: number, then office, then address and title. A null,
        // zero or negative number counts as missing, and so does a blank office. With no invoice
        // address the customer is refused, but only a FIRMA without a title gets a message.
        const Case cases[] = {
            {123, "Rize", "Cumhuriyet Cad. 5", "", "SAHIS", true, ""},
            {QVariant(), "Rize", "Cumhuriyet Cad. 5", "", "SAHIS", false, noNumber},
            {0, "Rize", "Cumhuriyet Cad. 5", "", "SAHIS", false, noNumber},
            {-5, "", "", "", "FIRMA", false, noNumber},          // the number is checked first
            {123, "", "Cumhuriyet Cad. 5", "", "SAHIS", false, noOffice},
            {123, "  ", "", "", "FIRMA", false, noOffice},
            {123, "Rize", "", "", "FIRMA", false, noTitle},      // no address, a firm without title
            {123, "Rize", "", "Deniz Ltd", "FIRMA", false, ""},  // no address: nothing to say
            {123, "Rize", "", "", "SAHIS", false, ""},
        };
        for (const Case& k : cases) {
            // Only the tax fields are set; every other field keeps its default.
            handoff::AccountChoice ch;
            ch.fvno = k.fvno;
            ch.fvd = QString::fromUtf8(k.fvd);
            ch.faturaAdresi = QString::fromUtf8(k.adres);
            ch.unvan = QString::fromUtf8(k.unvan);
            ch.cGrup = QString::fromUtf8(k.grup);
            const accounts::TaxDataCheck r = accounts::checkTaxData(ch);
            QCOMPARE(r.accepted, k.accepted);
            QCOMPARE(r.message, QString::fromUtf8(k.message));
        }
    }
};

QTEST_GUILESS_MAIN(TestAccountRules)
#include "tst_accountrules.moc"
