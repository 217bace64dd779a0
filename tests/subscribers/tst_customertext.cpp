// The derived customer texts: the name with the surname and the full address.
#include "subscribers/customertext.h"

#include <QtTest>

using subscribers::AddressParts;
// Lets AddressParts be a QTest data column and be read back by QFETCH.
Q_DECLARE_METATYPE(subscribers::AddressParts)

class TestCustomerText : public QObject {
    Q_OBJECT
private slots:
    void tamAdres_data()
    {
        QTest::addColumn<AddressParts>("parts");
        QTest::addColumn<QString>("expected");
        // Expected texts are decoded from UTF-8 so that the Turkish letters compare equal to the
        // QString result.
        auto row = [](const char* name, AddressParts p, const char* expected) {
            QTest::newRow(name) << p << QString::fromUtf8(expected);
        };
        AddressParts deniz;
        deniz.mahalle = QStringLiteral("Yeni");
        deniz.cadde = QStringLiteral("Deniz");
        deniz.no = QStringLiteral("5");
        deniz.kat = 2;
        deniz.daire = 3;
        deniz.ilce = QStringLiteral("Merkez");
        row("the usual address", deniz, "Yeni mah. Deniz cad. 5 Kat:2 Daire:3 Merkez");

        // A copy of the usual address with only the neighbourhood cleared, so the expected text
        // differs by the missing "mah." part alone.
        AddressParts noNeighbourhood = deniz;
        noNeighbourhood.mahalle.clear();
        row("no neighbourhood: no leading mah.", noNeighbourhood, "Deniz cad. 5 Kat:2 Daire:3 Merkez");

        AddressParts full;
        full.mahalle = QStringLiteral("Çarşı");
        full.cadde = QStringLiteral("Atatürk");
        full.sokak = QStringLiteral("Gül");
        full.site = QStringLiteral("Çınar");
        full.apt = QStringLiteral("Işık");
        full.no = QStringLiteral("12/A");
        // A floor of 0 still prints as "Kat:0": zero counts as present, and only blank or null
        // values are dropped.
        full.kat = 0;
        full.daire = 1;
        full.ilce = QStringLiteral("Çayeli");
        full.adresDetay = QStringLiteral("caminin karşısı");
        row("every part, ground floor kept", full,
            "Çarşı mah. Atatürk cad. Gül sk. Çınar sitesi Işık Apt. No:12/A Kat:0 Daire:1 Çayeli (caminin karşısı)");

        AddressParts blanks;
        blanks.mahalle = QStringLiteral("  ");
        blanks.sokak = QStringLiteral(" Lale ");
        // A null int QVariant, an empty QString and a spaces-only text all count as missing; "
        // Lale " is trimmed to "Lale".
        blanks.kat = QVariant(QMetaType(QMetaType::Int)); // null
        blanks.daire = QString();
        row("blank and null parts left out, texts trimmed", blanks, "Lale sk.");

        // A default AddressParts must give an empty string with no stray spaces.
        row("nothing at all", AddressParts(), "");
    }

    void tamAdres()
    {
        QFETCH(AddressParts, parts);
        QFETCH(QString, expected);
        QCOMPARE(subscribers::tamAdres(parts), expected);
    }

    void adSoyad()
    {
        // Name and surname are joined by one space; when either is empty the other comes back
        // alone with no extra space.
        QCOMPARE(subscribers::adSoyad(QStringLiteral("Ayşe"), QStringLiteral("Yılmaz")), QStringLiteral("Ayşe Yılmaz"));
        QCOMPARE(subscribers::adSoyad(QString(), QStringLiteral("Yılmaz")), QStringLiteral("Yılmaz"));
        QCOMPARE(subscribers::adSoyad(QStringLiteral("Ayşe"), QString()), QStringLiteral("Ayşe"));
    }
};

// No application object is created, since only plain string functions are tested.
QTEST_APPLESS_MAIN(TestCustomerText)
#include "tst_customertext.moc"
