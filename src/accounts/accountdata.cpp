/*
 * Builds the data behind the account screens. It sets statements, sort orders and calculated
 * fields on data sets the caller owns, and turns typed search fields into bound db::Criteria.
 * Number fields go through numberField, which throws InvalidSearch so the screen can show that
 * field's message. The balance fields compute each row's balance and type from that row's debit
 * and credit through balance(). Totals, the next movement code and the business name each come
 * from a single statement on the data set or the connection.
 */
#include "accounts/accountdata.h"
#include "accounts/accountrules.h"

#include "db/connection.h"
#include "db/dataset.h"
#include "subscribers/customertext.h"

#include <cmath>
#include <optional>

namespace accounts {

namespace {

// A number typed into a search field: nothing when empty; InvalidSearch when not all digits.
std::optional<qlonglong> numberField(const QString& text, const QString& message)
{
    // Spaces are dropped first, so "12 345" reads as 12345, and a field holding only spaces adds
    // no condition rather than meaning zero.
    QString t = text;
    t.remove(QLatin1Char(' '));
    if (t.isEmpty())
        return std::nullopt;
    // isDigit also accepts digits of other scripts, such as Arabic-Indic ones; the above-127 test
    // rejects them so only ASCII 0 to 9 reach toLongLong.
    for (QChar ch : t)
        if (!ch.isDigit() || ch.unicode() > 127)
            throw InvalidSearch(message);
    // Still needed after the digit check: a run of digits too long for qlonglong, such as twenty
    // nines, makes toLongLong fail, and that is reported with the same message.
    bool ok = false;
    const qlonglong v = t.toLongLong(&ok);
    if (!ok)
        throw InvalidSearch(message);
    return v;
}

double number(const db::DataSet& ds, int row, const QString& field) { return ds.valueAt(row, field).toDouble(); }

} // namespace

void addBalanceFields(db::DataSet& ds, const QString& borc, const QString& alacak, const QString& typeField)
{
    // The field names are captured by value, and each row's balance is recomputed from that row
    // whenever the field is read.
    ds.addCalculated(QStringLiteral("Bakiye"), QMetaType::Double, [borc, alacak](const db::DataSet& d, int row) {
        return QVariant(balance(number(d, row, borc), number(d, row, alacak)).bakiye);
    });
    ds.addCalculated(typeField, QMetaType::QString, [borc, alacak](const db::DataSet& d, int row) {
        return QVariant(balance(number(d, row, borc), number(d, row, alacak)).turu);
    });
}

// ---------------------------------------------------------------- account query

void setupAccountQuery(db::DataSet& query)
{
    // Aboneno is the key of cari, so every customer is one row without any grouping, and the
    // rows are read page by page in key order. Opened without a condition: every customer, and
    // the totals from the narrow index of the two figures instead of every whole row.
    query.setQuery(QStringLiteral("SELECT c.Aboneno, c.cariNo, c.cariad, c.carisoyad, c.telefon, c.tckimlik, c.C_Grup,"
                                  " c.iskonto_oran, c.iskonto, c.Unvan AS unvan, c.Alacak, c.Borc AS borc,"
                                  " c.Fatura_Adresi, c.fvd, c.fvno, c.fsorumlu FROM cari c"));
    query.setOrderBy(QStringLiteral("c.Aboneno"));
    query.setReadOnly(true);
    // The debit field is named by its alias "borc", because the select renames c.Borc; the type
    // field takes the default name BakiyeTuru.
    addBalanceFields(query, QStringLiteral("borc"), QStringLiteral("Alacak"));
}

db::Criteria accountSearchCriteria(const AccountSearch& s)
{
    db::Criteria c;
    // Always added, so a search with every field empty still leaves out customers numbered 0 or
    // below.
    c.raw(QStringLiteral("c.Aboneno > 0"));
    if (!s.ad.trimmed().isEmpty())
        c.beginsWith(QStringLiteral("c.cariad"), s.ad.trimmed());
    if (!s.soyad.trimmed().isEmpty())
        c.beginsWith(QStringLiteral("c.carisoyad"), s.soyad.trimmed());
    if (!s.firma.trimmed().isEmpty())
        c.beginsWith(QStringLiteral("c.Unvan"), s.firma.trimmed());
    // A bad number throws before the remaining conditions are added, so the whole search is
    // refused rather than that field being ignored.
    if (auto no = numberField(s.aboneNo, QStringLiteral("Abone Numarası alanına yalnızca rakam giriniz.")))
        c.equals(QStringLiteral("c.Aboneno"), *no);
    if (!s.tcKimlik.trimmed().isEmpty())
        c.equals(QStringLiteral("c.tckimlik"), s.tcKimlik.trimmed());
    if (s.sadeceBorclu)
        c.raw(QStringLiteral("c.Borc > c.Alacak"));
    if (!s.grup.trimmed().isEmpty())
        c.equals(QStringLiteral("c.C_Grup"), s.grup.trimmed());
    return c;
}

// The balance has no sign: alacak 100 and borc 250 give 150, as do alacak 250 and borc 100; the
// direction is left to the type field.
double AccountTotals::bakiye() const { return std::abs(alacak - borc); }

AccountTotals accountTotals(const db::DataSet& query)
{
    // One statement over the same conditions as the list, whatever part of it has been read.
    const QVariantList v = query.aggregates({QStringLiteral("SUM(Alacak)"), QStringLiteral("SUM(borc)")});
    return {v.value(0).toDouble(), v.value(1).toDouble()};
}

handoff::AccountChoice accountChoiceAt(const db::DataSet& q, int row)
{
    // Fields are looked up by the names the select gives them, such as the alias "unvan" rather
    // than the column Unvan.
    auto v = [&](const char* f) { return q.valueAt(row, QLatin1String(f)); };
    handoff::AccountChoice c;
    c.aboneno = v("Aboneno").toLongLong();
    // cariNo and fvno are handed on as QVariant, without conversion.
    c.cariNo = v("cariNo");
    c.cariad = v("cariad").toString();
    c.carisoyad = v("carisoyad").toString();
    c.unvan = v("unvan").toString();
    c.cGrup = v("C_Grup").toString();
    c.faturaAdresi = v("Fatura_Adresi").toString();
    c.fvd = v("fvd").toString();
    c.fvno = v("fvno");
    return c;
}

// ---------------------------------------------------------------- movement entry

void setupMovementTable(db::DataSet& movements)
{
    movements.setTable(QStringLiteral("carihareket"));
    // No stored movement is shown: the screen only ever holds the movement being entered.
    movements.setCriteria(db::Criteria().raw(QStringLiteral("1 = 0")));
}

QString nextMovementCode(db::Connection& connection)
{
    // Each call advances the sequence, so two calls give two different codes.
    return islemKodu(connection.scalar(QStringLiteral("SELECT NEXTVAL(carihareket_kodu)")).toLongLong());
}

void setupMovementCustomers(db::DataSet& customers)
{
    customers.setQuery(QStringLiteral("SELECT c.Aboneno, c.cariNo, c.abonead, c.abonesoyad, c.telefon, c.Alacak, c.Borc"
                                      " FROM cari c"));
    customers.setOrderBy(QStringLiteral("c.Aboneno"));
    customers.setReadOnly(true);
    // Here the select keeps Borc unaliased and the type field is named Bakiyeturu, unlike the
    // account query.
    addBalanceFields(customers, QStringLiteral("Borc"), QStringLiteral("Alacak"), QStringLiteral("Bakiyeturu"));
}

db::Criteria movementCustomerCriteria(const QString& ad, const QString& cariNo)
{
    db::Criteria c;
    if (!ad.trimmed().isEmpty())
        c.beginsWith(QStringLiteral("c.abonead"), ad.trimmed());
    // Unlike the account search, this number is matched against c.cariNo, not Aboneno.
    if (auto no = numberField(cariNo, QStringLiteral("Abone No alanına yalnızca rakam giriniz.")))
        c.equals(QStringLiteral("c.cariNo"), *no);
    return c;
}

// ---------------------------------------------------------------- movement detail

void setupMovementList(db::DataSet& list)
{
    // Account numbers are not unique in cari: a movement is listed once, under the first
    // customer row that carries its number (they all show the same totals).
    list.setQuery(QStringLiteral(
        "SELECT h.ID, c.cariNo AS CariNo, c.Alacak, c.Borc AS borc, c.C_Grup, c.cariad, c.carisoyad, h.islemtur,"
        " h.aciklama, h.islemtarihi, h.islemturu, h.Tutar, c.Unvan AS unvan, s.Adres, c.daire AS Daire,"
        " m.mahalle AS mahalleAdi, c.cadde, c.sokak, c.site AS siteAdi, c.apt, c.`no` AS kapiNo, c.kat,"
        " i.ilce AS ilceAdi, c.AdresDetay"
        " FROM carihareket h"
        " JOIN cari c ON c.Aboneno = (SELECT MIN(c2.Aboneno) FROM cari c2 WHERE c2.cariNo = h.cariNo)"
        " LEFT JOIN site s ON s.SiteNo = c.siteNo"
        " LEFT JOIN mahalle m ON m.ID = c.mahalle"
        " LEFT JOIN ilce i ON i.ID = c.ilce"));
    // h.ID breaks ties between movements on the same date, so rows keep one fixed order from page
    // to page.
    list.setOrderBy(QStringLiteral("h.islemtarihi, h.ID"));
    list.setReadOnly(true);
    // islembicimi is derived from the stored islemturu code through islemBicimi.
    list.addCalculated(QStringLiteral("islembicimi"), QMetaType::QString, [](const db::DataSet& d, int row) {
        return QVariant(islemBicimi(d.valueAt(row, QStringLiteral("islemturu"))));
    });
    list.addCalculated(QStringLiteral("ADSoyad"), QMetaType::QString, [](const db::DataSet& d, int row) {
        return QVariant(subscribers::adSoyad(d.valueAt(row, QStringLiteral("cariad")).toString(),
                                             d.valueAt(row, QStringLiteral("carisoyad")).toString()));
    });
    // The balance uses the customer's current totals rather than a running sum, so it is the same
    // on every movement of that customer.
    addBalanceFields(list, QStringLiteral("borc"), QStringLiteral("Alacak"));
    // Relies on the select's aliases (Adres, Daire, mahalleAdi, kapiNo, ilceAdi and the others)
    // that statementAddress reads by name.
    list.addCalculated(QStringLiteral("EkstreAdresi"), QMetaType::QString, [](const db::DataSet& d, int row) {
        return QVariant(statementAddress(d, row));
    });
}

QString statementAddress(const db::DataSet& d, int row)
{
    auto text = [&](const char* f) { return d.valueAt(row, QLatin1String(f)).toString().trimmed(); };
    const QString estate = text("Adres");
    if (!estate.isEmpty()) {
        // Only the flat number is appended: estate "A" with Daire 4 gives "A Daire:4", while a
        // null Daire leaves the estate's address alone.
        const QVariant daire = d.valueAt(row, QStringLiteral("Daire"));
        return daire.isNull() ? estate : estate + QStringLiteral(" Daire:") + daire.toString();
    }
    subscribers::AddressParts a;
    a.mahalle = text("mahalleAdi");
    a.cadde = text("cadde");
    a.sokak = text("sokak");
    a.site = text("siteAdi");
    a.apt = text("apt");
    a.no = text("kapiNo");
    // kat and daire are passed as raw values rather than trimmed text, leaving their null handling
    // to tamAdres.
    a.kat = d.valueAt(row, QStringLiteral("kat"));
    a.daire = d.valueAt(row, QStringLiteral("Daire"));
    a.ilce = text("ilceAdi");
    a.adresDetay = text("AdresDetay");
    return subscribers::tamAdres(a);
}

db::Criteria movementSearchCriteria(const MovementSearch& s)
{
    db::Criteria c;
    if (!s.ad.trimmed().isEmpty())
        c.beginsWith(QStringLiteral("c.cariad"), s.ad.trimmed());
    if (!s.soyad.trimmed().isEmpty())
        c.beginsWith(QStringLiteral("c.carisoyad"), s.soyad.trimmed());
    if (!s.unvan.trimmed().isEmpty())
        c.beginsWith(QStringLiteral("c.Unvan"), s.unvan.trimmed());
    if (auto no = numberField(s.cariNo, QStringLiteral("Cari No alanına yalnızca rakam giriniz.")))
        c.equals(QStringLiteral("h.cariNo"), *no);
    if (!s.grup.trimmed().isEmpty())
        c.equals(QStringLiteral("c.C_Grup"), s.grup.trimmed());
    // Added on every search; per the header, an invalid date leaves that side of the range open.
    c.dateRange(QStringLiteral("h.islemtarihi"), s.baslangic, s.bitis);
    const QString bicim = s.islemBicimi.trimmed();
    // Any other text, empty included, adds no condition on the movement type.
    if (bicim == QLatin1String("Borc"))
        c.equals(QStringLiteral("h.islemturu"), kBorc);
    else if (bicim == QLatin1String("Alacak"))
        c.equals(QStringLiteral("h.islemturu"), kAlacak);
    return c;
}

QString businessName(db::Connection& connection)
{
    // Takes the company with the lowest ID; with no row the QVariant is invalid and an empty name
    // is returned.
    const QVariant name = connection.scalar(QStringLiteral("SELECT Firma_Ad FROM firma ORDER BY ID LIMIT 1"));
    return name.isValid() ? name.toString() : QString();
}

} // namespace accounts
