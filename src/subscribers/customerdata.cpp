/*
 * Prepares the datasets, criteria and direct SQL behind the customer card, the subscriber query,
 * the older subscriber table and the address reference tables. Setup functions configure a
 * caller's db::DataSet (table or query, order, required fields, lookups, master links and the
 * afterInsert hook that applies the defaults), and the criteria builders turn typed search text
 * into db::Criteria that the screens apply. numberField is the shared gate for numeric search
 * fields and throws InvalidSearch before any criteria are returned. The subscriber query and the
 * mobile number functions share one FROM clause and one order, so the c, i and m aliases mean the
 * same in both and the numbers come in the list's order.
 */
#include "subscribers/customerdata.h"
#include "subscribers/customertext.h"

#include "db/connection.h"
#include "db/dataset.h"

#include <QDate>
#include <QSqlQuery>

namespace subscribers {

namespace {

// Reads one column of a row as text; a null value comes back as an empty string, which tamAdres
// then leaves out.
QString value(const db::DataSet& ds, int row, const char* field)
{
    return ds.valueAt(row, QLatin1String(field)).toString();
}

// The customer query, as the grid and the mobile number list both read it.
const char* const kSubscriberFrom =
    " FROM cari c"
    " LEFT JOIN ilce i ON i.ID = c.ilce"
    " LEFT JOIN mahalle m ON m.ID = c.mahalle";
// Surname first, with the key as the tie-break; the grid and the mobile number list both use it,
// so they list customers in the same order.
const char* const kSubscriberOrder = "c.abonesoyad, c.Aboneno";

} // namespace

// Spaces are removed first, so " 532 12 " reads as 53212. Only ASCII digits pass, because
// QChar::isDigit also accepts other scripts' digits. No sign is accepted, so the result is never
// negative. A text too long for a qlonglong fails toLongLong and throws the same message.
std::optional<qlonglong> numberField(const QString& text, const QString& message)
{
    QString t = text;
    t.remove(QLatin1Char(' '));
    if (t.isEmpty())
        return std::nullopt;
    for (QChar ch : t)
        if (!ch.isDigit() || ch.unicode() > 127)
            throw InvalidSearch(message);
    bool ok = false;
    const qlonglong v = t.toLongLong(&ok);
    if (!ok)
        throw InvalidSearch(message);
    return v;
}

// ---------------------------------------------------------------- customers

void setupCari(db::DataSet& cari)
{
    cari.setTable(QStringLiteral("cari"));
    // Newest first; the key breaks ties between customers of one day, so pages never overlap.
    cari.setOrderBy(QStringLiteral("t.`tarih` DESC, t.`Aboneno` DESC"));
    // Alacak and Borc must hold a value on save; cariDefaults sets both to 0.0, so a new row meets
    // this without the operator typing them.
    cari.setRequired(QStringLiteral("Alacak"));
    cari.setRequired(QStringLiteral("Borc"));
    // Runs after every insert on this set, so each new row starts with the defaults, whatever
    // inserts it.
    cari.afterInsert << [](db::DataSet& d) { cariDefaults(d); };
}

void cariDefaults(db::DataSet& cari)
{
    cari.setValue(QStringLiteral("tarih"), QDate::currentDate());
    cari.setValue(QStringLiteral("C_Grup"), QStringLiteral("SAHIS"));
    cari.setValue(QStringLiteral("il"), kDefaultProvince);
    cari.setValue(QStringLiteral("Alacak"), 0.0);
    cari.setValue(QStringLiteral("Borc"), 0.0);
    // Name and surname start empty, as every other column of a new row.
}

// Only the groups SAHIS and FIRMA are checked; any other group saves without a name or a title.
// Text of spaces only counts as missing. Example: group SAHIS, name "Ali", surname "  " fails with
// the first message, and the focus goes to abonead even though the surname is the empty one.
std::optional<SaveCheck> cariSaveCheck(const db::DataSet& cari)
{
    const QString grup = cari.value(QStringLiteral("C_Grup")).toString();
    const bool noName = cari.value(QStringLiteral("abonead")).toString().trimmed().isEmpty()
                        || cari.value(QStringLiteral("abonesoyad")).toString().trimmed().isEmpty();
    if (grup == QLatin1String("SAHIS") && noName)
        return SaveCheck{QStringLiteral("Ad veya Soyaddan birisi girilmemiş"), QStringLiteral("abonead")};
    if (grup == QLatin1String("FIRMA") && cari.value(QStringLiteral("Unvan")).toString().trimmed().isEmpty())
        return SaveCheck{QStringLiteral("Firma ünvanını giriniz."), QStringLiteral("Unvan")};
    return std::nullopt;
}

// Each text is trimmed before use, and a blank text adds no condition, so three blanks give empty
// criteria. The columns use the t. alias, as the set's order does.
db::Criteria cariQuickSearch(const QString& ad, const QString& soyad, const QString& grup)
{
    db::Criteria c;
    if (!ad.trimmed().isEmpty())
        c.beginsWith(QStringLiteral("t.`abonead`"), ad.trimmed());
    if (!soyad.trimmed().isEmpty())
        c.beginsWith(QStringLiteral("t.`abonesoyad`"), soyad.trimmed());
    if (!grup.trimmed().isEmpty())
        c.beginsWith(QStringLiteral("t.`C_Grup`"), grup.trimmed());
    return c;
}

// Matches cariNo exactly; unlike the subscriber search, this takes a number that is already
// parsed.
db::Criteria cariNumberFilter(qlonglong cariNo)
{
    return db::Criteria().equals(QStringLiteral("t.`cariNo`"), cariNo);
}

void setupDistrictList(db::DataSet& ilce, int province)
{
    ilce.setTable(QStringLiteral("ilce"));
    // Read only: the list only feeds a choice and is never edited here.
    ilce.setReadOnly(true);
    ilce.setOrderBy(QStringLiteral("t.`ilce`, t.`ID`"));
    // Only the districts of the given province; the ID after the name keeps districts of the same
    // name in a fixed order.
    ilce.setCriteria(db::Criteria().equals(QStringLiteral("t.`Sehir`"), province));
}

void setupNeighbourhoodList(db::DataSet& mahalle)
{
    mahalle.setTable(QStringLiteral("mahalle"));
    mahalle.setReadOnly(true);
    mahalle.setOrderBy(QStringLiteral("t.`mahalle`, t.`ID`"));
}

db::Criteria neighbourhoodsOf(const QVariant& district)
{
    db::Criteria c;
    // An invalid or null district adds no condition, so the neighbourhood list shows every row
    // until a district is picked.
    if (district.isValid() && !district.isNull())
        c.equals(QStringLiteral("t.`ilce`"), district);
    return c;
}

// Null, zero and negative numbers are dropped, as are duplicates. Example: {5551234, null,
// 5551234, 0} leaves {5551234}, so the statement reads "CallerID IN (?)" and its parameters are
// {aboneno, 5551234}.
int assignEarlierCalls(db::Connection& connection, qlonglong aboneno, const QVariantList& numbers)
{
    QVariantList given;
    for (const QVariant& n : numbers)
        if (!n.isNull() && n.toLongLong() > 0 && !given.contains(n.toLongLong()))
            given << n.toLongLong();
    // Nothing runs for a customer without a positive number, or when no usable number was given.
    if (aboneno <= 0 || given.isEmpty())
        return 0;
    QStringList marks;
    for (int i = 0; i < given.size(); ++i)
        marks << QStringLiteral("?");
    // The customer number binds the first placeholder (SET AboneNo) and the numbers bind the IN
    // list, in this order.
    QVariantList params{aboneno};
    params += given;
    // Only calls still without a customer are taken, so calls already given to another customer
    // stay as they are. The "Tanımsız Abone" note is blanked and other notes are kept. The count
    // is returned as execute gives it.
    return connection.execute(
        QStringLiteral("UPDATE calling SET AboneNo = ?,"
                       " Aciklama = CASE WHEN Aciklama = 'Tanımsız Abone' THEN '' ELSE Aciklama END"
                       " WHERE (AboneNo = 0 OR AboneNo IS NULL) AND CallerID IN (%1)")
            .arg(marks.join(QStringLiteral(", "))),
        params);
}

// ---------------------------------------------------------------- subscriber query

void setupSubscriberQuery(db::DataSet& query)
{
    // Outer joins: a customer without a district or neighbourhood is still found.
    query.setQuery(QStringLiteral("SELECT c.Aboneno, c.cariNo, c.gsm, c.abonead, c.abonesoyad, c.cadde, c.telefon,"
                                  " c.telefon2, i.ilce AS ilce, m.mahalle AS mahalle, c.sokak, c.site, c.apt,"
                                  " c.`no`, c.kat, c.daire, c.AdresDetay")
                   + QLatin1String(kSubscriberFrom));
    query.setOrderBy(QLatin1String(kSubscriberOrder));
    // The surname index holds the list's order and the first name: a batch's customers are
    // found from the index alone, then read whole (a first-name search would otherwise read
    // every customer's row along the surname walk until a batch matched). The searches name
    // only the customer's own columns, so the keys come from the customer table alone (with the
    // joins, the server would not read the index alone).
    query.setKeysFirst(QStringLiteral("c.Aboneno"), QStringLiteral(" FROM cari c"));
    // tamAdres is computed for each row on the client from the joined names; it is not read from
    // the server.
    query.addCalculated(QStringLiteral("tamAdres"), QMetaType::QString,
                        [](const db::DataSet& d, int row) { return QVariant(tamAdresOf(d, row)); });
}

// kat and daire stay QVariants, so a null one is left out; every other part goes through toString.
QString tamAdresOf(const db::DataSet& q, int row)
{
    AddressParts a;
    a.mahalle = value(q, row, "mahalle");
    a.cadde = value(q, row, "cadde");
    a.sokak = value(q, row, "sokak");
    a.site = value(q, row, "site");
    a.apt = value(q, row, "apt");
    a.no = value(q, row, "no");
    a.kat = q.valueAt(row, QStringLiteral("kat"));
    a.daire = q.valueAt(row, QStringLiteral("daire"));
    a.ilce = value(q, row, "ilce");
    a.adresDetay = value(q, row, "AdresDetay");
    return tamAdres(a);
}

// A non-numeric telephone or customer number throws InvalidSearch, and then no criteria are
// returned. District and neighbourhood names match through subqueries, so every reference row with
// that name counts.
db::Criteria subscriberSearchCriteria(const SubscriberSearch& s)
{
    db::Criteria c;
    if (!s.ad.trimmed().isEmpty())
        c.beginsWith(QStringLiteral("c.abonead"), s.ad.trimmed());
    if (!s.soyad.trimmed().isEmpty())
        c.beginsWith(QStringLiteral("c.abonesoyad"), s.soyad.trimmed());
    if (auto tel = numberField(s.telefon, QStringLiteral("Telefon alanına yalnızca rakam giriniz.")))
        c.equals(QStringLiteral("c.telefon"), *tel);
    if (auto no = numberField(s.aboneNumarasi, QStringLiteral("Abone Numarası alanına yalnızca rakam giriniz.")))
        c.equals(QStringLiteral("c.cariNo"), *no);
    // The district and neighbourhood by name, as conditions on the customer's own columns: the
    // query reads its batches' keys from the customer table alone.
    if (!s.ilce.trimmed().isEmpty())
        c.raw(QStringLiteral("c.ilce IN (SELECT ID FROM ilce WHERE ilce = ?)"), {s.ilce.trimmed()});
    if (!s.mahalle.trimmed().isEmpty())
        c.raw(QStringLiteral("c.mahalle IN (SELECT ID FROM mahalle WHERE mahalle = ?)"), {s.mahalle.trimmed()});
    if (!s.cadde.trimmed().isEmpty())
        c.beginsWith(QStringLiteral("c.cadde"), s.cadde.trimmed());
    return c;
}

// Works on a copy with the two names cleared, so the one-argument version builds only the
// customer's own conditions; the key lists are added afterwards. Any InvalidSearch from a number
// field is thrown before a lookup runs, and the lookups run once, here, on the given connection.
db::Criteria subscriberSearchCriteria(const SubscriberSearch& s, db::Connection& connection)
{
    SubscriberSearch byOwnColumns = s;
    byOwnColumns.ilce.clear();
    byOwnColumns.mahalle.clear();
    db::Criteria c = subscriberSearchCriteria(byOwnColumns);
    auto keys = [&](const QString& sql, const QString& name) {
        QVariantList out;
        QSqlQuery q = connection.exec(sql, {name});
        while (q.next())
            out << q.value(0);
        return out;
    };
    // A name no row has finds no customer, as the join on the name would.
    if (!s.ilce.trimmed().isEmpty())
        c.in(QStringLiteral("c.ilce"), keys(QStringLiteral("SELECT ID FROM ilce WHERE ilce = ?"), s.ilce.trimmed()));
    if (!s.mahalle.trimmed().isEmpty())
        c.in(QStringLiteral("c.mahalle"), keys(QStringLiteral("SELECT ID FROM mahalle WHERE mahalle = ?"), s.mahalle.trimmed()));
    return c;
}

QList<qlonglong> mobileNumbers(db::Connection& connection, const db::Criteria& criteria)
{
    // Rows without a mobile number (zero, negative or NULL) are skipped. The criteria follow an
    // AND, so they must name columns through the c, i and m aliases, as subscriberSearchCriteria
    // does.
    QString sql = QStringLiteral("SELECT c.gsm") + QLatin1String(kSubscriberFrom) + QStringLiteral(" WHERE c.gsm > 0");
    if (!criteria.isEmpty())
        sql += QStringLiteral(" AND ") + criteria.where();
    sql += QStringLiteral(" ORDER BY ") + QLatin1String(kSubscriberOrder);
    QSqlQuery q = connection.exec(sql, criteria.params());
    QList<qlonglong> out;
    while (q.next())
        out << q.value(0).toLongLong();
    return out;
}

qlonglong mobileNumberCount(db::Connection& connection, const db::Criteria& criteria)
{
    // The same FROM and WHERE as mobileNumbers, without the order, so it counts the rows that list
    // would return.
    QString sql = QStringLiteral("SELECT COUNT(*)") + QLatin1String(kSubscriberFrom) + QStringLiteral(" WHERE c.gsm > 0");
    if (!criteria.isEmpty())
        sql += QStringLiteral(" AND ") + criteria.where();
    return connection.scalar(sql, criteria.params()).toLongLong();
}

// Runs the statement and returns column 0 of each row as text.
static QStringList names(db::Connection& connection, const QString& sql)
{
    QSqlQuery q = connection.exec(sql);
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

QStringList districtNames(db::Connection& connection)
{
    // DISTINCT: a name held by several rows is offered once.
    return names(connection, QStringLiteral("SELECT DISTINCT ilce FROM ilce ORDER BY ilce"));
}

QStringList neighbourhoodNames(db::Connection& connection)
{
    return names(connection, QStringLiteral("SELECT DISTINCT mahalle FROM mahalle ORDER BY mahalle"));
}

// ---------------------------------------------------------------- older subscriber table

void setupAbone(db::DataSet& abone)
{
    abone.setTable(QStringLiteral("abone"));
    // Newest first with the key as the tie-break, as on the card.
    abone.setOrderBy(QStringLiteral("t.`tarih` DESC, t.`Aboneno` DESC"));
    // Each lookup adds a named column (SehirAdi, IlceAdi, MahalleAdi, UrunAdi) taken from the
    // sehir, ilce, mahalle and stok tables.
    abone.addLookup(QStringLiteral("SehirAdi"), QStringLiteral("sehir"), QStringLiteral("Plaka"),
                    QStringLiteral("Sehir"), QStringLiteral("il"));
    abone.addLookup(QStringLiteral("IlceAdi"), QStringLiteral("ilce"), QStringLiteral("ID"), QStringLiteral("ilce"),
                    QStringLiteral("ilce"));
    abone.addLookup(QStringLiteral("MahalleAdi"), QStringLiteral("mahalle"), QStringLiteral("ID"),
                    QStringLiteral("mahalle"), QStringLiteral("mahalle"));
    abone.addLookup(QStringLiteral("UrunAdi"), QStringLiteral("stok"), QStringLiteral("KOD"), QStringLiteral("AD"),
                    QStringLiteral("URUN"));
    abone.afterInsert << [](db::DataSet& d) { aboneDefaults(d); };
}

// Unlike cariDefaults, this sets only the date and the province.
void aboneDefaults(db::DataSet& abone)
{
    abone.setValue(QStringLiteral("tarih"), QDate::currentDate());
    abone.setValue(QStringLiteral("il"), kDefaultProvince);
}

// Uses the older table's ad and Aboneno columns. The number text goes through numberField, so a
// blank adds nothing and letters throw.
db::Criteria aboneQuickSearch(const QString& ad, const QString& aboneNo)
{
    db::Criteria c;
    if (!ad.trimmed().isEmpty())
        c.beginsWith(QStringLiteral("t.`ad`"), ad.trimmed());
    if (auto no = numberField(aboneNo, QStringLiteral("Abone No alanına yalnızca rakam giriniz.")))
        c.equals(QStringLiteral("t.`Aboneno`"), *no);
    return c;
}

// ---------------------------------------------------------------- address reference data

void setupAddressTables(db::DataSet& sehir, db::DataSet& ilce, db::DataSet& mahalle)
{
    sehir.setTable(QStringLiteral("sehir")); // in stored order: alphabetical
    ilce.setTable(QStringLiteral("ilce"));
    ilce.setOrderBy(QStringLiteral("t.`ilce`, t.`ID`"));
    // Links sehir to ilce through Plaka and Sehir, and ilce to mahalle through ID and ilce.
    ilce.setMaster(&sehir, QStringLiteral("Plaka"), QStringLiteral("Sehir"));
    mahalle.setTable(QStringLiteral("mahalle"));
    mahalle.setOrderBy(QStringLiteral("t.`mahalle`, t.`ID`"));
    mahalle.setMaster(&ilce, QStringLiteral("ID"), QStringLiteral("ilce"));
}

} // namespace subscribers
