/*
 * Database-free account helpers: a balance with its side from debit and credit totals, the text
 * for a direction code, the padded movement code, the payment form list, and the tax-data check
 * for invoicing.
 */
#include "accounts/accountrules.h"

#include <QStringList>
#include <cmath>

namespace accounts {

Balance balance(double borc, double alacak)
{
    const double d = borc - alacak;
    // Example: debit 150 and credit 200 give d = -50, so 50 and "A"; equal totals give 0 and "A".
    return {std::fabs(d), d > 0 ? QStringLiteral("B") : QStringLiteral("A")};
}

QString islemBicimi(const QVariant& islemturu)
{
    if (islemturu.isNull() || !islemturu.isValid())
        return {};
    bool ok = false;
    const int v = islemturu.toInt(&ok);
    if (!ok)
        return {};
    if (v == kBorc)
        return QStringLiteral("Borç Kaydedildi");
    if (v == kAlacak)
        return QStringLiteral("Alacak Kaydedildi");
    return {};
}

// The field width pads to at least ten digits: 42 gives "CH0000000042".
QString islemKodu(qlonglong number) { return QStringLiteral("CH%1").arg(number, 10, 10, QLatin1Char('0')); }

QStringList odemeBicimleri()
{
    return {QStringLiteral("Nakit"), QStringLiteral("Dekont"), QStringLiteral("Kredi Kartı"),
            QStringLiteral("Satış"), QStringLiteral("İade"), QStringLiteral("Alış")};
}

TaxDataCheck checkTaxData(const handoff::AccountChoice& c)
{
    const bool hasNumber = !c.fvno.isNull() && c.fvno.toLongLong() > 0;
    const bool hasOffice = !c.fvd.trimmed().isEmpty();
    const bool hasAddress = !c.faturaAdresi.trimmed().isEmpty();
    if (hasNumber && hasOffice && hasAddress)
        return {true, {}};
    // Checked in order, so only the first missing item is reported; the firm-title message is
    // reached only when just the address is missing.
    if (!hasNumber)
        return {false, QStringLiteral("Vergi Nosu girilmediği için bu kişiye fatura kesemezsiniz")};
    if (!hasOffice)
        return {false, QStringLiteral("Abonenin Vergi Dairesi Girilmemiş.Abone Bilgilerini kontrol ediniz")};
    if (c.unvan.trimmed().isEmpty() && c.cGrup == QLatin1String("FIRMA"))
        return {false, QStringLiteral("Fatura adı geçenin Firma ünvanı belirtilmemiş")};
    return {false, {}};
}

} // namespace accounts
