/*
 * Keeps the fixed lists the cheque screens offer and turns stored cheque values into the figures
 * and texts the lists show. Each list is a function-local static, built on its first call and
 * returned by reference afterwards. The two helpers below give every other function one reading of
 * a database value, so an empty column behaves the same everywhere.
 */
#include "cheques/chequerules.h"

namespace cheques {

namespace {
// A null or invalid value counts as 0, so an empty paid amount subtracts nothing.
double number(const QVariant& v) { return v.isNull() || !v.isValid() ? 0.0 : v.toDouble(); }
// Set means a non-zero integer; null, invalid and 0 all read as not set.
bool isSet(const QVariant& v) { return !v.isNull() && v.isValid() && v.toLongLong() != 0; }
} // namespace

const QStringList& chequeTypes()
{
    // The customer entry here has no surrounding spaces, unlike kMusteriCeki; sameType treats the
    // two as one type.
    static const QStringList types{QStringLiteral("MUSTERI CEKI"), kFirmaCeki};
    return types;
}

const QStringList& incomingBanks()
{
    static const QStringList banks{
        QStringLiteral("KUVEYTTURK"),   QStringLiteral("TEB"),          QStringLiteral("YAPI KREDİ"),
        QStringLiteral("İŞ BANKASI"),   QStringLiteral("GARANTİ"),      QStringLiteral("VAKIFBANK"),
        QStringLiteral("HALKBANKASI"),  QStringLiteral("FİNANSBANK"),   QStringLiteral("ALBARAKATURK"),
        QStringLiteral("TÜRKİYE FİNANS"), QStringLiteral("OYAKBANK"),   QStringLiteral("HSBC"),
        QStringLiteral("ZİRAATBANKASI"), QStringLiteral("AKBANK"),      QStringLiteral("BANK ASYA")};
    return banks;
}

const QStringList& outgoingBanks()
{
    static const QStringList banks{
        QStringLiteral("AKBANK"),       QStringLiteral("KUVEYTTURK"),   QStringLiteral("TEB"),
        QStringLiteral("YAPI KREDİ"),   QStringLiteral("İŞ BANKASI"),   QStringLiteral("GARANTİ"),
        QStringLiteral("VAKIFBANK"),    QStringLiteral("HALKBANKASI"),  QStringLiteral("FİNANSBANK"),
        QStringLiteral("ALBARAKATURK"), QStringLiteral("TÜRKİYE FİNANS"), QStringLiteral("OYAKBANK"),
        QStringLiteral("HSBC"),         QStringLiteral("ZİRAATBANKASI"), QStringLiteral("BANK ASYA")};
    return banks;
}

const QStringList& accountGroups()
{
    static const QStringList groups{QStringLiteral("MUSTERI"), QStringLiteral("FIRMA"), QStringLiteral("KISISEL")};
    return groups;
}

bool sameType(const QString& a, const QString& b) { return a.trimmed() == b.trimmed(); }

// For example, an amount of 1000 with an empty paid amount leaves 1000, and with 250 paid it
// leaves 750.
double kalanTutar(const QVariant& tutar, const QVariant& odenenTutar) { return number(tutar) - number(odenenTutar); }

QString adSoyad(const QString& ad, const QString& soyad) { return ad + QStringLiteral("    ") + soyad; }

QString odemeDurum(const QVariant& odemeDurumu)
{
    return isSet(odemeDurumu) ? QStringLiteral("Ödendi") : QStringLiteral("Ödenmedi");
}

QString stokDurum(const QVariant& stokDurumu)
{
    return isSet(stokDurumu) ? QStringLiteral("STOKTA") : QStringLiteral("STOKTA DEĞİL");
}

QString chequeOwner(const QString& abonead, const QString& abonesoyad, const QString& unvan)
{
    // Only the name decides: with an empty name the title is returned even when a surname is
    // present.
    return abonead.isEmpty() ? unvan : abonead + QLatin1Char(' ') + abonesoyad;
}

double paidAfterTick(bool ticked, const QVariant& tutar, const QVariant& odenenTutar)
{
    // For example, ticking with an amount of 500 and 200 paid gives 500, and clearing the tick
    // gives back the 200.
    return ticked ? number(tutar) : number(odenenTutar);
}

} // namespace cheques
