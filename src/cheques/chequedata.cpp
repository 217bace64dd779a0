/*
 * Defines, without widgets, the data sets of the cheque screens and the steps the screens take on
 * them. An entry screen calls a define function once, then a start function that appends a new row
 * with defaults. A tracking list calls defineTrackingList, is filtered with trackingCriteria built
 * from its search panel, and gets a fieldChanged handler from storeChanges that posts ticks and
 * edits. column() qualifies the names used in criteria, and rowsGroupedByType turns an open list
 * into rows for a report.
 */
#include "cheques/chequedata.h"
#include "cheques/chequerules.h"

#include "db/dataset.h"
#include "db/errors.h"

#include <algorithm>
#include <memory>

namespace cheques {

namespace {

// These names serve as the table names, as the prefixes used in criteria and as the only kaynak
// values the combined list accepts.
const QString kGiris = QStringLiteral("ceksenetgiris");
const QString kCikis = QStringLiteral("ceksenetcikis");
// Passed as the writable columns to every setUpdateTable call.
const QStringList kWritable{QStringLiteral("vadeTarihi"), QStringLiteral("Odeme_Durumu"), QStringLiteral("Odenen_Tutar")};

// A missing or null value comes back as an empty string.
QString str(const db::DataSet& d, int row, const char* field) { return d.valueAt(row, QLatin1String(field)).toString(); }

// Each computed column is worked out per row from fetched columns. withStock is false only for the
// outgoing list, whose query has no StokDurumu.
void addListFigures(db::DataSet& qu, bool withStock)
{
    qu.addCalculated(QStringLiteral("Kalan_Tutar"), QMetaType::Double, [](const db::DataSet& d, int row) {
        return QVariant(kalanTutar(d.valueAt(row, QStringLiteral("Tutar")), d.valueAt(row, QStringLiteral("Odenen_Tutar"))));
    });
    qu.addCalculated(QStringLiteral("AdSoyad"), QMetaType::QString, [](const db::DataSet& d, int row) {
        return QVariant(adSoyad(str(d, row, "abonead"), str(d, row, "abonesoyad")));
    });
    qu.addCalculated(QStringLiteral("OdemeDurum"), QMetaType::QString, [](const db::DataSet& d, int row) {
        return QVariant(odemeDurum(d.valueAt(row, QStringLiteral("Odeme_Durumu"))));
    });
    if (withStock)
        qu.addCalculated(QStringLiteral("StokDurum"), QMetaType::QString, [](const db::DataSet& d, int row) {
            return QVariant(stokDurum(d.valueAt(row, QStringLiteral("StokDurumu"))));
        });
}

// A column of a tracking list as its conditions name it.
QString column(ListKind kind, const QString& name)
{
    // The combined query wraps its union in the derived table a and selects its columns by bare
    // name, so no prefix applies there.
    if (kind == ListKind::Combined)
        return name;
    static const QStringList fromCari{QStringLiteral("abonead"), QStringLiteral("abonesoyad"), QStringLiteral("Unvan"),
                                      QStringLiteral("cariNo")};
    // Account columns always come from cari. For example, Incoming "Unvan" gives "cari.Unvan",
    // Incoming "vadeTarihi" gives "ceksenetgiris.vadeTarihi" and Outgoing "Banka" gives
    // "ceksenetcikis.Banka".
    if (fromCari.contains(name))
        return QStringLiteral("cari.") + name;
    return (kind == ListKind::Incoming ? kGiris : kCikis) + QLatin1Char('.') + name;
}

// Resets a flag however the step it guards ends.
struct Busy {
    // The flag is set on construction and cleared in the destructor, so it is cleared even when
    // post throws inside the guarded block.
    explicit Busy(bool& flag) : m_flag(flag) { m_flag = true; }
    ~Busy() { m_flag = false; }
    bool& m_flag;
};

} // namespace

// ---------------------------------------------------------------- incoming entry

void defineIncomingTable(db::DataSet& tb) { tb.setTable(kGiris); }

void startIncoming(db::DataSet& tb, const Account& a, const QDate& today)
{
    // A half-filled cheque left from an earlier account click is cancelled, not stored, before the
    // new row is appended.
    if (tb.hasPendingChanges())
        tb.cancel();
    tb.open();
    tb.append();
    tb.setValue(QStringLiteral("islemtarihi"), today.startOfDay());
    tb.setValue(QStringLiteral("Tutar"), 0.0);
    tb.setValue(QStringLiteral("Odeme_Durumu"), 0);
    tb.setValue(QStringLiteral("Odenen_Tutar"), 0.0);
    tb.setValue(QStringLiteral("StokDurumu"), 1);
    tb.setValue(QStringLiteral("cekTipi"), kMusteriCeki);
    tb.setValue(QStringLiteral("AlinisSebebi"), kAlinisSebebi);
    // The owner text is cut to 90 characters and written both as the endorser and as the owner.
    const QString owner = chequeOwner(a.abonead, a.abonesoyad, a.unvan).left(90);
    tb.setValue(QStringLiteral("ciroEden"), owner);
    tb.setValue(QStringLiteral("kimden"), owner);
    tb.setValue(QStringLiteral("cariNo"), a.cariNo);
    tb.setValue(QStringLiteral("Aciklama"), QString(QLatin1String("")));
}

void defineAccountList(db::DataSet& qu)
{
    // The list is read-only; its rows only supply the values that accountAt reads.
    qu.setQuery(QStringLiteral("SELECT cari.CariNo, cari.abonead, cari.abonesoyad, cari.C_Grup, cari.Unvan FROM cari"));
    qu.setOrderBy(QStringLiteral("cari.abonesoyad, cari.Aboneno"));
    qu.setReadOnly(true);
}

db::Criteria accountSearch(const QString& ad, const QString& soyad, const QString& grup, const QString& unvan)
{
    // A field left empty adds no condition, so with all four fields empty the criteria stays
    // empty.
    db::Criteria c;
    if (!ad.isEmpty())
        c.beginsWith(QStringLiteral("cari.abonead"), ad);
    if (!soyad.isEmpty())
        c.beginsWith(QStringLiteral("cari.abonesoyad"), soyad);
    if (!unvan.isEmpty())
        c.beginsWith(QStringLiteral("cari.Unvan"), unvan);
    if (!grup.isEmpty())
        c.equals(QStringLiteral("cari.C_Grup"), grup);
    return c;
}

Account accountAt(const db::DataSet& qu, int row)
{
    Account a;
    // CariNo is read with the capitalisation under which the account query selects it.
    a.cariNo = qu.valueAt(row, QStringLiteral("CariNo"));
    a.abonead = str(qu, row, "abonead");
    a.abonesoyad = str(qu, row, "abonesoyad");
    a.unvan = str(qu, row, "Unvan");
    return a;
}

// ---------------------------------------------------------------- tracking lists

void defineTrackingList(db::DataSet& qu, ListKind kind)
{
    // Each kind sets a query, an order that ends with ID so that rows with the same due date keep
    // a fixed order, and the table its edits are stored into, keyed by ID.
    switch (kind) {
    case ListKind::Incoming:
        qu.setQuery(QStringLiteral(
            "SELECT cari.cariNo, ceksenetgiris.ID, ceksenetgiris.vadeTarihi, ceksenetgiris.StokDurumu, "
            "ceksenetgiris.Odeme_Durumu, ceksenetgiris.Banka, cari.Unvan, ceksenetgiris.Tutar, ceksenetgiris.Odenen_Tutar, "
            "ceksenetgiris.cekTipi, ceksenetgiris.kimden, ceksenetgiris.ceksenetNo, cari.abonead, cari.abonesoyad "
            "FROM cari JOIN ceksenetgiris ON cari.cariNo = ceksenetgiris.cariNo"));
        qu.setOrderBy(QStringLiteral("ceksenetgiris.vadeTarihi, ceksenetgiris.ID"));
        qu.setUpdateTable(kGiris, {QStringLiteral("ID")}, kWritable);
        break;
    case ListKind::Outgoing:
        qu.setQuery(QStringLiteral(
            "SELECT cari.cariNo, ceksenetcikis.ID, ceksenetcikis.vadeTarihi, ceksenetcikis.Odeme_Durumu, "
            "ceksenetcikis.Banka, cari.Unvan, ceksenetcikis.Tutar, ceksenetcikis.Odenen_Tutar, ceksenetcikis.cekTipi, "
            "ceksenetcikis.kimden, cari.abonead, cari.abonesoyad, ceksenetcikis.ceksenetNo "
            "FROM cari JOIN ceksenetcikis ON cari.cariNo = ceksenetcikis.cariNo"));
        qu.setOrderBy(QStringLiteral("ceksenetcikis.vadeTarihi, ceksenetcikis.ID"));
        qu.setUpdateTable(kCikis, {QStringLiteral("ID")}, kWritable);
        break;
    case ListKind::Combined: {
        // Customer cheques in hand, customer cheques passed on (an outgoing row names them, or
        // carries their number), and the business's own cheques. The customer-cheque type is
        // recognised with or without its surrounding spaces. Each row names the table it comes
        // from: the two tables' IDs overlap. A cheque passed on is found by each link on its own
        // (one indexed look-up each; the union drops a cheque found both ways), not by one join on
        // either link, which the server can only answer by testing every outgoing row.
        const auto passedOn = [](const QString& link) {
            return QStringLiteral("FROM cari JOIN ceksenetgiris ON cari.cariNo = ceksenetgiris.cariNo JOIN ceksenetcikis ON ")
                   + link
                   + QStringLiteral(" WHERE TRIM(ceksenetgiris.cekTipi) = 'MUSTERI CEKI' AND ceksenetgiris.StokDurumu = 0 "
                                    "UNION ");
        };
        const QString giris = QStringLiteral(
            "SELECT cari.cariNo, ceksenetgiris.ID, ceksenetgiris.vadeTarihi, ceksenetgiris.StokDurumu, "
            "ceksenetgiris.Odeme_Durumu, ceksenetgiris.Banka, cari.Unvan, ceksenetgiris.Tutar, "
            "ceksenetgiris.Odenen_Tutar, ceksenetgiris.cekTipi, ceksenetgiris.kimden, cari.abonead, cari.abonesoyad, "
            "ceksenetgiris.ceksenetNo, 'ceksenetgiris' AS kaynak ");
        // The four branches are joined by UNION, which also drops rows repeated across branches.
        // The firm-cheque branch has a NULL StokDurumu, so a StokDurumu = 1 filter never keeps
        // those rows. The outer select names its columns plainly, so the Combined criteria and the
        // order below use bare names.
        qu.setQuery(
            QStringLiteral("SELECT cariNo, ID, vadeTarihi, StokDurumu, Odeme_Durumu, Banka, Unvan, Tutar, Odenen_Tutar, "
                           "cekTipi, kimden, abonead, abonesoyad, ceksenetNo, kaynak FROM (")
            + giris
            + QStringLiteral("FROM cari JOIN ceksenetgiris ON cari.cariNo = ceksenetgiris.cariNo "
                             "WHERE TRIM(ceksenetgiris.cekTipi) = 'MUSTERI CEKI' AND ceksenetgiris.StokDurumu = 1 "
                             "UNION ")
            + giris + passedOn(QStringLiteral("ceksenetcikis.girisID = ceksenetgiris.ID"))
            + giris + passedOn(QStringLiteral("ceksenetcikis.ceksenetNo = ceksenetgiris.ceksenetNo"))
            + QStringLiteral("SELECT cari.cariNo, ceksenetcikis.ID, ceksenetcikis.vadeTarihi, NULL AS StokDurumu, "
                             "ceksenetcikis.Odeme_Durumu, ceksenetcikis.Banka, cari.Unvan, ceksenetcikis.Tutar, "
                             "ceksenetcikis.Odenen_Tutar, ceksenetcikis.cekTipi, ceksenetcikis.kimden, cari.abonead, "
                             "cari.abonesoyad, ceksenetcikis.ceksenetNo, 'ceksenetcikis' AS kaynak "
                             "FROM cari JOIN ceksenetcikis ON cari.cariNo = ceksenetcikis.cariNo "
                             "WHERE TRIM(ceksenetcikis.cekTipi) = 'FIRMA CEKI') a"));
        // kaynak comes before ID in the order because the two tables can hold equal IDs.
        qu.setOrderBy(QStringLiteral("vadeTarihi, kaynak, ID"));
        // This is only a default: beforePost resets the target table for each row before it is
        // stored.
        qu.setUpdateTable(kCikis, {QStringLiteral("ID")}, kWritable);
        // A row is stored into the table it comes from, by its own ID.
        qu.beforePost << [](db::DataSet& d) {
            // If kaynak is neither table name, a DataLayerError is thrown, the post fails and
            // nothing is written.
            const QString from = d.value(QStringLiteral("kaynak")).toString();
            if (from != kGiris && from != kCikis)
                throw db::DataLayerError(QStringLiteral("Bu satırın hangi çekten geldiği bilinmiyor; kaydedilmedi."));
            d.setUpdateTable(from, {QStringLiteral("ID")}, kWritable);
        };
        break;
    }
    }
    addListFigures(qu, kind != ListKind::Outgoing);
}

db::Criteria trackingCriteria(ListKind kind, const TrackingSearch& s, const QDate& today)
{
    // col qualifies each field name for the list kind. For example, col("abonead") gives
    // "cari.abonead" for Incoming and plain "abonead" for Combined.
    auto col = [kind](const char* name) { return column(kind, QLatin1String(name)); };
    db::Criteria c;
    // This condition is always added: only rows with an account number above zero are listed,
    // whatever else is searched.
    c.raw(col("cariNo") + QStringLiteral(" > 0"));
    if (!s.ad.isEmpty())
        c.beginsWith(col("abonead"), s.ad);
    if (!s.soyad.isEmpty())
        c.beginsWith(col("abonesoyad"), s.soyad);
    // With an open start and today as the end, every cheque due up to today is kept.
    if (s.gunuGecen)
        c.dateRange(col("vadeTarihi"), QDate(), today);
    if (s.odenmis)
        c.raw(col("Odeme_Durumu") + QStringLiteral(" = 1"));
    // elde applies to the incoming and combined lists, and cikilmis to the incoming list only; the
    // outgoing query has no StokDurumu.
    if (kind != ListKind::Outgoing && s.elde)
        c.raw(col("StokDurumu") + QStringLiteral(" = 1"));
    if (kind == ListKind::Incoming && s.cikilmis)
        c.raw(col("StokDurumu") + QStringLiteral(" = 0"));
    if (!s.unvan.isEmpty())
        c.beginsWith(col("Unvan"), s.unvan);
    if (!s.banka.isEmpty())
        c.equals(col("Banka"), s.banka);
    // The type is compared with both sides trimmed and is passed as a bound value. A type made
    // only of spaces adds no condition.
    if (!s.cekTipi.trimmed().isEmpty())
        c.raw(QStringLiteral("TRIM(") + col("cekTipi") + QStringLiteral(") = ?"), {s.cekTipi.trimmed()});
    // The typed dates are added on top of the overdue range, so both can narrow the same column.
    c.dateRange(col("vadeTarihi"), s.baslangic, s.bitis);
    return c;
}

QStringList trackingFooterSums(ListKind kind)
{
    if (kind == ListKind::Incoming)
        return {QStringLiteral("Tutar")};
    return {QStringLiteral("Tutar"), QStringLiteral("Odenen_Tutar"), QStringLiteral("Kalan_Tutar")};
}

// Kalan_Tutar is computed and is not a database column, so its footer needs this expression. A
// NULL paid amount counts as zero: Tutar 500 with Odenen_Tutar NULL adds 500.
QString kalanTutarSumExpression() { return QStringLiteral("SUM(Tutar - IFNULL(Odenen_Tutar, 0))"); }

void storeChanges(db::DataSet& qu, WriteBack when)
{
    // The shared_ptr keeps the flag alive for as long as copies of the handler exist.
    auto busy = std::make_shared<bool>(false);
    qu.fieldChanged << [busy, when](db::DataSet& d, const QString& field) {
        // Ignores changes that have nothing pending, and changes the handler makes itself, such as
        // setting Odenen_Tutar below, which would raise fieldChanged again.
        if (*busy || !d.hasPendingChanges())
            return;
        Busy guard(*busy);
        // Field names are compared without regard to case. Ticking paid first replaces the paid
        // amount with paidAfterTick's result and then posts; unticking posts without touching the
        // amount.
        if (field.compare(QLatin1String("Odeme_Durumu"), Qt::CaseInsensitive) == 0) {
            if (d.value(QStringLiteral("Odeme_Durumu")).toLongLong() == 1)
                d.setValue(QStringLiteral("Odenen_Tutar"),
                           paidAfterTick(true, d.value(QStringLiteral("Tutar")), d.value(QStringLiteral("Odenen_Tutar"))));
            d.post();
        } else if (when == WriteBack::AtOnce
                   && (field.compare(QLatin1String("Odenen_Tutar"), Qt::CaseInsensitive) == 0
                       || field.compare(QLatin1String("vadeTarihi"), Qt::CaseInsensitive) == 0)) {
            // Under TickAtOnce these two fields stay pending here and are stored later, for
            // example by checkBrowseMode. This handler never posts any other field.
            d.post();
        }
    };
}

QList<QVariantMap> rowsGroupedByType(db::DataSet& qu)
{
    QList<QVariantMap> rows;
    // A closed list gives no rows.
    if (!qu.isOpen())
        return rows;
    // All rows are fetched first, so the groups and their sums cover the whole list.
    qu.fetchAll();
    for (int r = 0; r < qu.rowCount(); ++r) {
        QVariantMap row;
        for (const db::Field& f : qu.fields())
            row.insert(f.name, qu.valueAt(r, f.name));
        rows << row;
    }
    auto type = [](const QVariantMap& m) { return m.value(QStringLiteral("cekTipi")).toString().trimmed(); };
    // stable_sort keeps the list's own order within a type. Types are compared after trimming, so
    // a type with and without surrounding spaces falls into one group.
    std::stable_sort(rows.begin(), rows.end(), [&](const QVariantMap& a, const QVariantMap& b) { return type(a) < type(b); });
    // Each pass takes one run of equal types, from i up to end. For example, types A, A, B with
    // amounts 100, 50, 70 and paid 20, 0, 70 give the first A row grupBasi A and the second A row
    // grupTutar 150, grupOdenen 20 and grupKalan 130. The single B row gets both markers, with 70,
    // 70 and 0.
    for (int i = 0; i < rows.size();) {
        const QString t = type(rows[i]);
        int end = i;
        double tutar = 0, odenen = 0;
        while (end < rows.size() && type(rows[end]) == t) {
            // A missing or NULL amount adds 0.
            tutar += rows[end].value(QStringLiteral("Tutar")).toDouble();
            odenen += rows[end].value(QStringLiteral("Odenen_Tutar")).toDouble();
            ++end;
        }
        rows[i].insert(QStringLiteral("grupBasi"), t);
        QVariantMap& last = rows[end - 1];
        last.insert(QStringLiteral("grupSonu"), t);
        last.insert(QStringLiteral("grupTutar"), tutar);
        last.insert(QStringLiteral("grupOdenen"), odenen);
        last.insert(QStringLiteral("grupKalan"), tutar - odenen);
        i = end;
    }
    return rows;
}

// ---------------------------------------------------------------- outgoing entry

void defineOutgoingTable(db::DataSet& tb) { tb.setTable(kCikis); }

void defineChequesInHand(db::DataSet& qu)
{
    // The second argument keeps only cheques still in hand. The LEFT JOIN keeps accounts that have
    // no site, with siteAdi NULL.
    qu.setQuery(QStringLiteral(
                    "SELECT cari.cariNo, ceksenetgiris.ID, ceksenetgiris.vadeTarihi, cari.abonead, cari.abonesoyad, "
                    "ceksenetgiris.StokDurumu, ceksenetgiris.Odeme_Durumu, ceksenetgiris.ceksenetNo, ceksenetgiris.Banka, "
                    "cari.Unvan, ceksenetgiris.Tutar, ceksenetgiris.Odenen_Tutar, ceksenetgiris.cekTipi, "
                    "ceksenetgiris.kimden, site.siteAdi "
                    "FROM ceksenetgiris JOIN cari ON cari.cariNo = ceksenetgiris.cariNo "
                    "LEFT JOIN site ON site.SiteNo = cari.siteNo"),
                QStringLiteral("ceksenetgiris.StokDurumu = 1"));
    qu.setOrderBy(QStringLiteral("ceksenetgiris.vadeTarihi, ceksenetgiris.ID"));
    qu.setReadOnly(true);
    qu.addCalculated(QStringLiteral("Kalan_Tutar"), QMetaType::Double, [](const db::DataSet& d, int row) {
        return QVariant(kalanTutar(d.valueAt(row, QStringLiteral("Tutar")), d.valueAt(row, QStringLiteral("Odenen_Tutar"))));
    });
    qu.addCalculated(QStringLiteral("AdSoyad"), QMetaType::QString, [](const db::DataSet& d, int row) {
        return QVariant(adSoyad(str(d, row, "abonead"), str(d, row, "abonesoyad")));
    });
    // Every row gets the same value.
    qu.addCalculated(QStringLiteral("BelgeTipi"), QMetaType::QString,
                     [](const db::DataSet&, int) { return QVariant(kBelgeTipi); });
}

db::Criteria inHandSearch(const QString& ad, const QString& soyad, const QString& cekTipi, const QString& unvan)
{
    db::Criteria c;
    // A field left empty adds no condition.
    if (!ad.isEmpty())
        c.beginsWith(QStringLiteral("cari.abonead"), ad);
    if (!soyad.isEmpty())
        c.beginsWith(QStringLiteral("cari.abonesoyad"), soyad);
    if (!unvan.isEmpty())
        c.beginsWith(QStringLiteral("cari.Unvan"), unvan);
    if (!cekTipi.trimmed().isEmpty())
        c.raw(QStringLiteral("TRIM(ceksenetgiris.cekTipi) = ?"), {cekTipi.trimmed()});
    return c;
}

void startPassedOn(db::DataSet& tb, const db::DataSet& inHand, int row, const QDate& today)
{
    // A pending outgoing row is cancelled before the new one starts.
    if (tb.hasPendingChanges())
        tb.cancel();
    tb.open();
    tb.append();
    tb.setValue(QStringLiteral("islemtarihi"), today.startOfDay());
    // The six fields are copied from the chosen in-hand row, so the new row keeps the received
    // cheque's amount, number and type.
    for (const char* f : {"Tutar", "vadeTarihi", "ceksenetNo", "Banka", "kimden", "cekTipi"})
        tb.setValue(QLatin1String(f), inHand.valueAt(row, QLatin1String(f)));
    tb.setValue(QStringLiteral("Odeme_Durumu"), 0);
    tb.setValue(QStringLiteral("Odenen_Tutar"), 0.0);
    tb.setValue(QStringLiteral("StokDurumu"), 0);
    tb.setValue(QStringLiteral("cikisSebebi"), kCikisSebebi);
    tb.setValue(QStringLiteral("Aciklama"), QString(QLatin1String("")));
    // girisID carries the received cheque's ID, and the combined list's first passed-on branch
    // joins on it.
    tb.setValue(QStringLiteral("girisID"), inHand.valueAt(row, QStringLiteral("ID")));
}

void startCompanyCheque(db::DataSet& tb, const QDate& today)
{
    tb.open();
    tb.append();
    tb.setValue(QStringLiteral("islemtarihi"), today.startOfDay());
    // No bank, amount or account is set here; those are left to the form.
    tb.setValue(QStringLiteral("cekTipi"), kFirmaCeki);
    tb.setValue(QStringLiteral("Odeme_Durumu"), 0);
    tb.setValue(QStringLiteral("Odenen_Tutar"), 0.0);
}

db::Criteria oneCheque(const QVariant& id) { return db::Criteria().equals(QStringLiteral("t.`ID`"), id); }

} // namespace cheques

namespace cheques {

int firstFailedIncomingCheck(const db::DataSet& tb)
{
    // A field counts as empty when it is null, invalid or its text is empty.
    auto empty = [&](const char* f) {
        const QVariant v = tb.value(QLatin1String(f));
        return v.isNull() || !v.isValid() || v.toString().isEmpty();
    };
    // The checks run in IncomingCheck order and the first failure is returned. A row with a due
    // date but no type and Tutar 0 gives CekTipi, not Tutar.
    if (empty("vadeTarihi"))
        return VadeTarihi;
    if (empty("cekTipi"))
        return CekTipi;
    // A missing or non-numeric account number reads as 0 and fails.
    if (tb.value(QStringLiteral("cariNo")).toLongLong() <= 0)
        return CariNo;
    if (tb.value(QStringLiteral("Tutar")).toDouble() <= 0)
        return Tutar;
    if (empty("Banka"))
        return Banka;
    // -1 means every check passed.
    return -1;
}

} // namespace cheques
