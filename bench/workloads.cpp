#include "workloads.h"
#include "screens.h"

#include "db/connection.h"
#include "db/criteria.h"
#include "db/dataset.h"
#include "db/errors.h"
#include "screen/grid.h"
#include "orders/orderdata.h"
#include "subscribers/customerdata.h"
#include "accounts/accountdata.h"
#include "calls/calllogger.h"
#include "cash/cashlist.h"
#include "orders/orderbook.h"
#include "stock/stockdata.h"
#include "cheques/chequedata.h"
#include "cards/carddata.h"

#include <QDate>
#include <QDateTime>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <QSqlQuery>
#include <QAbstractItemModel>
#include <QSqlRecord>
#include <QTime>

namespace bench {

namespace {

// The rows a grid shows at once.
constexpr int kScreenful = 30;

// What a grid does with the first screen: the text of every column of every visible row,
// calculated columns included.
void readScreen(const QAbstractItemModel* m)
{
    const int rows = std::min(m->rowCount(), kScreenful);
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < m->columnCount(); ++col)
            (void)m->data(m->index(row, col), Qt::DisplayRole);
}

// The bare query: prepared, values bound, every value of every row read, as the data set
// reads its batch.
void bareQuery(const QSqlDatabase& d, const QString& sql, const QVariantList& params)
{
    QSqlQuery q(d);
    q.setForwardOnly(true);
    bool ok;
    if (params.isEmpty()) {
        ok = q.exec(sql);
    } else {
        ok = q.prepare(sql);
        for (const QVariant& p : params)
            q.addBindValue(p);
        ok = ok && q.exec();
    }
    if (!ok)
        throw db::DataLayerError(QStringLiteral("bare query failed: ") + sql);
    const int n = q.record().count();
    while (q.next())
        for (int i = 0; i < n; ++i)
            (void)q.value(i);
}

} // namespace

Workloads::Workloads(db::Connection& c) : m_c(c)
{
    m_phone = c.scalar(QStringLiteral("SELECT telefon FROM cari WHERE Aboneno >= 500000 AND telefon IS NOT NULL"
                                      " ORDER BY Aboneno LIMIT 1")).toLongLong();
    // The order list opens on the ten days up to today; the generated data ends on the day it
    // was generated, so "today" is the last day with orders.
    m_lastDay = c.scalar(QStringLiteral("SELECT MAX(Teslimalinan_Tarih) FROM siparis_master")).toDate();
    // Calls: mostly customers' numbers (landline, mobile, second number), some unknown.
    QSqlQuery q = c.exec(QStringLiteral("SELECT telefon, gsm, telefon2 FROM cari WHERE Aboneno BETWEEN 300000 AND 300400"));
    int i = 0;
    while (q.next()) {
        const QVariant v = q.value(i++ % 3);
        m_callNumbers << (v.isNull() ? QVariant(qlonglong(5999000000ll + i)) : v);
    }
    m_lastCallId = c.scalar(QStringLiteral("SELECT COALESCE(MAX(ID), 0) FROM calling")).toLongLong();
    if (m_phone == 0 || !m_lastDay.isValid() || m_callNumbers.isEmpty())
        throw db::DataLayerError(QStringLiteral("the benchmark database is empty: run bench/run generate first"));
}

Workloads::~Workloads() = default;

std::vector<Workload> Workloads::all()
{
    using subscribers::SubscriberSearch;
    SubscriberSearch ad, phone, pazar, merkez;
    ad.ad = QStringLiteral("Ay");
    phone.telefon = QString::number(m_phone);
    pazar.ilce = QStringLiteral("Pazar");
    merkez.ilce = QStringLiteral("Merkez");
    const QVariantList pazarKeys = keys(QStringLiteral("SELECT ID FROM ilce WHERE ilce = 'Pazar'"));
    const QVariantList merkezKeys = keys(QStringLiteral("SELECT ID FROM ilce WHERE ilce = 'Merkez'"));
    QStringList marks;
    for (int i = 0; i < merkezKeys.size(); ++i)
        marks << QStringLiteral("?");
    // 78 districts of that name, 38% of the customers: the limit is the surname walk. Fewer
    // runs, in case the optimizer sorts them all.
    Workload merkezSearch = subscriberSearch(
        QStringLiteral("subscriber.merkez"), QStringLiteral("subscriber search: district \"Merkez\""), merkez,
        idealSubscriber(QStringLiteral("idx_cari_abonesoyad"),
                        QStringLiteral("ilce IN (%1)").arg(marks.join(QStringLiteral(", "))), merkezKeys));
    merkezSearch.maxRuns = 40;
    return {
        subscriberSearch(QStringLiteral("subscriber.all"), QStringLiteral("subscriber query shown: every customer, by surname"),
                         {}, {}),
        // The limit: the surname-ordered index that holds the first name, read alone until the
        // first 201 matches, then those rows.
        subscriberSearch(QStringLiteral("subscriber.name"), QStringLiteral("subscriber search: first name begins with \"Ay\""),
                         ad, idealSubscriber(QStringLiteral("idx_cari_abonesoyad"), QStringLiteral("abonead LIKE ?"),
                                             {QStringLiteral("Ay%")})),
        subscriberSearch(QStringLiteral("subscriber.phone"), QStringLiteral("subscriber search: telephone equals a customer's number"),
                         phone, {}),
        // The limit: the district's customers in surname order straight from an index.
        subscriberSearch(QStringLiteral("subscriber.district"), QStringLiteral("subscriber search: district \"Pazar\""),
                         pazar, idealSubscriber(QStringLiteral("idx_cari_ilce_abonesoyad"), QStringLiteral("ilce = ?"),
                                                {pazarKeys.value(0)})),
        merkezSearch,
        orderList(),
        accountQuery(),
        statement(),
        call(),
        cashQuery(),
        cashFilter(),
        orderReport(),
        orderReportDay(),
        stockQuery(),
        stockMovements(),
        chequeList(cheques::ListKind::Incoming),
        chequeList(cheques::ListKind::Outgoing),
        chequeList(cheques::ListKind::Combined),
        cardQuery(),
    };
}

QVariantList Workloads::keys(const QString& sql)
{
    QVariantList out;
    QSqlQuery q = m_c.exec(sql);
    while (q.next())
        out << q.value(0);
    return out;
}

std::function<void()> Workloads::idealSubscriber(const QString& index, const QString& where, const QVariantList& params)
{
    // The customers' keys from the index alone (one batch and one row), then their rows and the
    // names joined to them, in the list's order.
    const QString sql = QStringLiteral(
        "SELECT c.Aboneno, c.cariNo, c.gsm, c.abonead, c.abonesoyad, c.cadde, c.telefon, c.telefon2, i.ilce AS ilce,"
        " m.mahalle AS mahalle, c.sokak, c.site, c.apt, c.`no`, c.kat, c.daire, c.AdresDetay"
        " FROM (SELECT Aboneno FROM cari FORCE INDEX (%1) WHERE %2 ORDER BY abonesoyad, Aboneno LIMIT 201) k"
        " JOIN cari c ON c.Aboneno = k.Aboneno LEFT JOIN ilce i ON i.ID = c.ilce LEFT JOIN mahalle m ON m.ID = c.mahalle"
        " ORDER BY c.abonesoyad, c.Aboneno").arg(index, where);
    const QSqlDatabase d = m_c.database();
    return [d, sql, params] { bareQuery(d, sql, params); };
}

Workload Workloads::subscriberSearch(const QString& name, const QString& what, const subscribers::SubscriberSearch& search,
                                     std::function<void()> ideal)
{
    m_dataSets.push_back(std::make_unique<db::DataSet>(nullptr, &m_c));
    db::DataSet* ds = m_dataSets.back().get();
    subscribers::setupSubscriberQuery(*ds);
    m_grids.push_back(std::make_unique<screen::Grid>());
    screen::Grid* grid = m_grids.back().get();
    grid->setDataSet(ds);
    ds->open(); // the screen is open; the operator searches
    // The floor runs the statement the search sends, with the same LIMIT (one batch and one row
    // to tell whether there is more).
    db::DataSet shape(nullptr, &m_c);
    subscribers::setupSubscriberQuery(shape);
    shape.setCriteria(subscribers::subscriberSearchCriteria(search, m_c));
    const QString sql = shape.selectStatement(200 + 1, 0);
    const QVariantList params = shape.selectParams();
    const QSqlDatabase d = m_c.database();
    db::Connection* c = &m_c;
    Workload w{name, what + QStringLiteral(", to the first screenful"), 2.0,
               [ds, grid, search, c] {
                   // As the screen searches: the criteria (district keys looked up), the filter.
                   ds->filter(subscribers::subscriberSearchCriteria(search, *c));
                   readScreen(grid->model());
                   if (ds->rowCount() > 200)
                       throw db::DataLayerError(QStringLiteral("read more than one batch"));
               },
               [d, sql, params] { bareQuery(d, sql, params); },
               {}};
    w.ideal = std::move(ideal);
    return w;
}

Workload Workloads::orderList()
{
    const QDate to = m_lastDay;
    const QDate from = m_lastDay.addDays(-10);
    const db::Criteria criteria = orderListCriteria(from, to);
    db::DataSet shape(nullptr, &m_c);
    setupOrderList(shape);
    shape.setCriteria(criteria);
    const QString sql = shape.selectStatement(200 + 1, 0);
    const QVariantList params = shape.selectParams();
    // A bare client adds up all three footer figures in one statement.
    QString inner = shape.selectStatement(); // no LIMIT, and no ORDER BY for the sums
    if (const auto order = inner.indexOf(QLatin1String(" ORDER BY ")); order >= 0)
        inner.truncate(order);
    const QString sums = QStringLiteral("SELECT SUM(Toplam_Tutar), ") + orders::kKalanTutarSum
                         + QStringLiteral(", SUM(`halıadedi`) FROM (") + inner + QStringLiteral(") x");
    const QSqlDatabase d = m_c.database();
    db::Connection* c = &m_c;
    return {QStringLiteral("orders.last10"),
            QStringLiteral("order query shown: the last ten days' orders, first screenful and footer sums"), 2.0,
            [c, criteria] {
                db::DataSet ds(nullptr, c);
                setupOrderList(ds);
                screen::Grid grid;
                grid.setDataSet(&ds);
                orderListFooter(grid);
                ds.setCriteria(criteria);
                ds.open(); // the footer figures follow the opening
                readScreen(grid.model());
            },
            [d, sql, params, sums] {
                bareQuery(d, sql, params);
                bareQuery(d, sums, params);
            },
            {}};
}

// The account query as it opens: every customer in number order, the first screenful, and the
// credit and debit totals over all of them (one statement).
Workload Workloads::accountQuery()
{
    db::DataSet shape(nullptr, &m_c);
    accounts::setupAccountQuery(shape);
    const QString sql = shape.selectStatement(200 + 1, 0);
    const QSqlDatabase d = m_c.database();
    db::Connection* c = &m_c;
    const QString sums = QStringLiteral("SELECT SUM(Alacak), SUM(Borc) FROM cari c");
    Workload w{QStringLiteral("account.query"),
               QStringLiteral("account query shown: every customer by number, first screenful, credit and debit totals"),
               2.0,
               [c] {
                   db::DataSet ds(nullptr, c);
                   accounts::setupAccountQuery(ds);
                   screen::Grid grid;
                   grid.setDataSet(&ds);
                   ds.open();
                   readScreen(grid.model());
                   (void)accounts::accountTotals(ds);
               },
               [d, sql, sums] {
                   bareQuery(d, sql, {});
                   bareQuery(d, sums, {});
               },
               {}};
    // The limit: the totals from the narrowest index that holds both figures.
    w.ideal = [d, sql] {
        bareQuery(d, sql, {});
        bareQuery(d, QStringLiteral("SELECT SUM(Alacak), SUM(Borc) FROM cari FORCE INDEX (idx_cari_Alacak_Borc)"), {});
    };
    return w;
}

// A customer's statement: the movement detail searched by the account number of the customer
// with the most movements, every row read (the statement prints them all).
Workload Workloads::statement()
{
    const QVariant cariNo = m_c.scalar(QStringLiteral(
        "SELECT cariNo FROM carihareket GROUP BY cariNo ORDER BY COUNT(*) DESC LIMIT 1"));
    accounts::MovementSearch search;
    search.cariNo = cariNo.toString();
    const db::Criteria criteria = accounts::movementSearchCriteria(search);
    db::DataSet shape(nullptr, &m_c);
    accounts::setupMovementList(shape);
    shape.setCriteria(criteria);
    const QString sql = shape.selectStatement();
    const QVariantList params = shape.selectParams();
    const QSqlDatabase d = m_c.database();
    // The movement detail screen is open (its list's columns known); the operator searches.
    m_dataSets.push_back(std::make_unique<db::DataSet>(nullptr, &m_c));
    db::DataSet* ds = m_dataSets.back().get();
    accounts::setupMovementList(*ds);
    ds->setCriteria(criteria);
    ds->open();
    return {QStringLiteral("account.statement"),
            QStringLiteral("a customer's statement: the movements of the busiest account, all rows with their balances"),
            2.0,
            [ds, criteria] {
                ds->filter(criteria);
                ds->fetchAll();
                for (int row = 0; row < ds->rowCount(); ++row)
                    for (const char* f : {"islembicimi", "ADSoyad", "Bakiye", "EkstreAdresi"})
                        (void)ds->valueAt(row, QLatin1String(f));
            },
            [d, sql, params] { bareQuery(d, sql, params); },
            {}};
}

Workload Workloads::call()
{
    const QSqlDatabase d = m_c.database();
    auto lookup = std::make_shared<QSqlQuery>(d);
    auto insert = std::make_shared<QSqlQuery>(d);
    if (!lookup->prepare(QLatin1String(kCallLookup)) || !insert->prepare(QLatin1String(kCallInsert)))
        throw db::DataLayerError(QStringLiteral("cannot prepare the call statements"));
    db::Connection* c = &m_c;
    auto next = [this] { return m_callNumbers[m_nextCall++ % m_callNumbers.size()].toLongLong(); };
    const qlonglong lastId = m_lastCallId;
    // The program's call path: the call logger itself, with its two threads and its own
    // connection, from the caller-ID event (handed in as a source hands it) to the row committed
    // (callLogged, on this thread as the screens hear it). Its spool is in a folder of its own.
    m_spool = std::make_unique<QTemporaryDir>();
    m_callLogger = std::make_unique<calls::CallLogger>(m_c.settings(), m_spool->filePath(QStringLiteral("calls.spool")));
    m_callLogger->start();
    calls::CallLogger* logger = m_callLogger.get();
    return {QStringLiteral("call.log"),
            QStringLiteral("a call, from the caller-ID event to its row in the call log (the call logger)"), 2.0,
            [logger, next] {
                calls::CallerIdCall call;
                call.number = QString::number(next());
                call.status = calls::NumberStatus::Present;
                call.receivedAt = QDateTime::currentDateTime();
                QEventLoop loop;
                int id = 0;
                const auto heard = QObject::connect(logger, &calls::CallLogger::callLogged, &loop, [&](int logged) {
                    id = logged;
                    loop.quit();
                });
                QTimer::singleShot(20000, &loop, &QEventLoop::quit);
                logger->receive(call);
                loop.exec();
                QObject::disconnect(heard);
                if (id == 0)
                    throw db::DataLayerError(QStringLiteral("the call was not logged: %1").arg(logger->status().lastError));
            },
            [lookup, insert, next] {
                // The bare lookup and insert, each statement prepared once.
                const qlonglong n = next();
                for (int i = 0; i < 3; ++i)
                    lookup->bindValue(i, n);
                if (!lookup->exec())
                    throw db::DataLayerError(QStringLiteral("bare lookup failed"));
                const QVariant aboneno = lookup->next() ? lookup->value(0) : QVariant();
                lookup->finish();
                insert->bindValue(0, QDate::currentDate());
                insert->bindValue(1, QTime::currentTime());
                insert->bindValue(2, QStringLiteral("Beklemede"));
                insert->bindValue(3, aboneno.isValid() ? QString() : QStringLiteral("Tanımsız Abone"));
                insert->bindValue(4, n);
                insert->bindValue(5, aboneno.isValid() ? aboneno : QVariant(0));
                if (!insert->exec())
                    throw db::DataLayerError(QStringLiteral("bare insert failed"));
            },
            [c, lastId] {
                c->execute(QStringLiteral("DELETE FROM spooled_calls WHERE CallingID > ?"), {lastId});
                c->execute(QStringLiteral("DELETE FROM calling WHERE ID > ?"), {lastId});
            }};
}

// The cash movement query as it opens: every movement read once in the order of entry, the
// running balance of all of them, the first screenful; beside the bare read of the same rows.
Workload Workloads::cashQuery()
{
    const QSqlDatabase d = m_c.database();
    db::Connection* c = &m_c;
    const QString sql = QStringLiteral(
        "SELECT islemtarihi, ID, aciklama, edGelir, edGider FROM kasahareketleri ORDER BY ID");
    return {QStringLiteral("cash.query"),
            QStringLiteral("cash movement query shown: every movement read once, all balances, first screenful"), 2.0,
            [c] {
                cash::CashListModel model;
                model.setMovements(cash::loadCashMovements(*c));
                model.applyFilter({});
                readScreen(&model);
            },
            [d, sql] { bareQuery(d, sql, {}); },
            {}};
}

// Filtering the loaded movements: the last month's expenses with their balances, on the client,
// beside the server finding the same rows (the query is never sent again while filtering).
Workload Workloads::cashFilter()
{
    m_cashList = std::make_unique<cash::CashListModel>();
    m_cashList->setMovements(cash::loadCashMovements(m_c));
    const QDate last = m_c.scalar(QStringLiteral("SELECT MAX(islemtarihi) FROM kasahareketleri")).toDate();
    const cash::CashFilter filter{last.addMonths(-1), last, cash::MovementKind::Gider};
    const QSqlDatabase d = m_c.database();
    const QString sql = QStringLiteral(
        "SELECT islemtarihi, ID, aciklama, edGelir, edGider FROM kasahareketleri "
        "WHERE islemtarihi >= ? AND islemtarihi < ? AND edGider > 0 ORDER BY ID");
    const QVariantList params{filter.from.startOfDay(), filter.to.addDays(1).startOfDay()};
    cash::CashListModel* model = m_cashList.get();
    return {QStringLiteral("cash.filter"),
            QStringLiteral("cash movement query: the last month's expenses filtered from the loaded rows, balances"),
            2.0,
            [model, filter] {
                model->applyFilter(filter);
                readScreen(model);
            },
            [d, sql, params] { bareQuery(d, sql, params); },
            {}};
}

namespace {

// The footer's statement as the data set sends it: the figures over the list's query with its
// conditions (and grouping), without its order. A footer field without its own expression is
// summed.
QString footerStatement(const db::DataSet& shape, const QList<QPair<QString, QString>>& footer)
{
    QStringList expressions;
    for (const auto& [field, expression] : footer)
        expressions << (expression.isEmpty() ? QStringLiteral("SUM(`%1`)").arg(field) : expression);
    QString inner = shape.selectStatement();
    if (const auto order = inner.lastIndexOf(QLatin1String(" ORDER BY ")); order >= 0)
        inner.truncate(order);
    return QStringLiteral("SELECT ") + expressions.join(QStringLiteral(", ")) + QStringLiteral(" FROM (") + inner
           + QStringLiteral(") x");
}

} // namespace

Workload Workloads::screenList(const QString& name, const QString& what,
                               const std::function<void(db::DataSet&)>& define, const db::Criteria& criteria,
                               const Footer& footer, const std::function<QVariantList(const db::DataSet&)>& figures,
                               const QString& figuresSql)
{
    db::DataSet shape(nullptr, &m_c);
    define(shape);
    shape.setCriteria(criteria);
    const QString sql = shape.selectStatement(200 + 1, 0);
    const QVariantList params = shape.selectParams();
    QString sums = footer.isEmpty() ? QString() : footerStatement(shape, footer);
    QVariantList sumParams = params;
    if (figures) {
        sums = figuresSql;
        if (!criteria.isEmpty())
            sums += QStringLiteral(" WHERE ") + criteria.where();
        sumParams = criteria.params();
    }
    // The screen's data set and grid exist once, as the screen built them; each run opens the
    // list as showing the screen (or its search) does.
    m_dataSets.push_back(std::make_unique<db::DataSet>(nullptr, &m_c));
    db::DataSet* ds = m_dataSets.back().get();
    define(*ds);
    m_grids.push_back(std::make_unique<screen::Grid>());
    screen::Grid* grid = m_grids.back().get();
    grid->setDataSet(ds);
    if (figures)
        grid->setFooterFigures(figures);
    for (const auto& [field, expression] : footer)
        grid->addFooterSum(field, expression);
    const QSqlDatabase d = m_c.database();
    return {name, what, 2.0,
            [ds, grid, criteria] {
                ds->close();
                ds->setCriteria(criteria);
                ds->open(); // the footer figures follow the opening
                readScreen(grid->model());
                if (ds->rowCount() > 200)
                    throw db::DataLayerError(QStringLiteral("read more than one batch"));
            },
            [d, sql, params, sums, sumParams] {
                bareQuery(d, sql, params);
                if (!sums.isEmpty())
                    bareQuery(d, sums, sumParams);
            },
            {}};
}

// The order report's list and footer as its screen has them: the figures from the orders' lines.
Workload Workloads::orderReportSearch(const QString& name, const QString& what, const orders::ReportSearch& search)
{
    Footer footer;
    for (const QString& f : orders::orderReportFooterFields())
        footer << qMakePair(f, QString());
    return screenList(name, what, orders::defineOrderReport, orders::orderReportCriteria(search), footer,
                      orders::orderReportFigures,
                      QStringLiteral("SELECT SUM(siparis_detay.Tutar), COUNT(siparis_detay.ID) FROM siparis_master"
                                     " JOIN siparis_detay ON siparis_master.SiparisNo = siparis_detay.SiparisNo"));
}

// The order report as it opens, and as "Ara" reads it with the search fields empty: every order
// with lines, by number, the first screenful, the carpets and the total summed under the list.
Workload Workloads::orderReport()
{
    Workload w = orderReportSearch(
        QStringLiteral("orders.report"),
        QStringLiteral("order report \"Ara\" with empty fields: every order, first screenful, footer sums"), {});
    w.maxRuns = 20; // the sums read every order's lines: seconds a run
    return w;
}

// "Ara" on one collection day (a full day, a week before the last).
Workload Workloads::orderReportDay()
{
    orders::ReportSearch s;
    s.tarih = m_lastDay.addDays(-7);
    return orderReportSearch(QStringLiteral("orders.report.day"),
                             QStringLiteral("order report \"Ara\" on one collection day, first screenful, footer sums"), s);
}

// The stock query as it opens: what is left of every stock code, by place and code, with the
// value of what is left summed under the list.
Workload Workloads::stockQuery()
{
    return screenList(QStringLiteral("stock.query"),
                      QStringLiteral("stock query shown: every stock code with what is left, footer value"),
                      stock::defineStockList, stock::stockCriteria({}),
                      {{QStringLiteral("ToplamTutar"), stock::stockValueSumExpression()}});
}

// The stock movement query as it opens: every movement line, newest first, the amounts summed.
Workload Workloads::stockMovements()
{
    Workload w = screenList(QStringLiteral("stock.movements"),
                            QStringLiteral("stock movement query shown: every line, newest first, footer amount"),
                            stock::defineMovementList, db::Criteria(), {{QStringLiteral("Toplam_Tutar"), {}}});
    // The limit: the newest lines from the date index, one batch, and the amounts summed from the
    // lines alone (the list has exactly one row per line; no name is needed for the sum).
    db::DataSet shape(nullptr, &m_c);
    stock::defineMovementList(shape);
    const QString sql = shape.selectStatement(200 + 1, 0);
    const QSqlDatabase d = m_c.database();
    w.ideal = [d, sql] {
        bareQuery(d, sql, {});
        bareQuery(d, QStringLiteral("SELECT SUM(Toplam_Tutar) FROM stok_hareket"), {});
    };
    return w;
}

// A cheque tracking list as it opens: every cheque of the list by due date, the footer sums.
Workload Workloads::chequeList(cheques::ListKind kind)
{
    static const QHash<int, std::pair<const char*, const char*>> names{
        {int(cheques::ListKind::Incoming), {"cheque.in", "incoming cheque list shown: every received cheque by due date"}},
        {int(cheques::ListKind::Outgoing), {"cheque.out", "outgoing cheque list shown: every cheque given out by due date"}},
        {int(cheques::ListKind::Combined),
         {"cheque.all", "cheque follow-up shown: customer cheques in hand or passed on and the own cheques"}}};
    const auto [name, what] = names.value(int(kind));
    Footer footer;
    for (const QString& f : cheques::trackingFooterSums(kind))
        footer << qMakePair(f, f == QLatin1String("Kalan_Tutar") ? cheques::kalanTutarSumExpression() : QString());
    const auto define = [kind](db::DataSet& ds) { cheques::defineTrackingList(ds, kind); };
    Workload w = screenList(QLatin1String(name), QString::fromUtf8(what) + QStringLiteral(", first screenful, footer sums"),
                            define, db::Criteria(), footer);
    // The ideal: its own statement for the first screenful, the footer as the program's.
    const auto withFooter = [this, &w, &footer](const db::DataSet& shape, const QString& sql) {
        const QString sums = footerStatement(shape, footer);
        const QSqlDatabase d = m_c.database();
        w.ideal = [d, sql, sums] {
            bareQuery(d, sql, {});
            bareQuery(d, sums, {});
        };
    };
    if (kind == cheques::ListKind::Combined) {
        // The limit: only the first 201 of each part of the union in due-date order (columns 3
        // and 2 of each part: vadeTarihi, ID), then those put in order; the footer as the
        // program's, over the whole union.
        db::DataSet shape(nullptr, &m_c);
        define(shape);
        const QString whole = shape.selectStatement(200 + 1, 0);
        const auto from = whole.indexOf(QLatin1String("FROM (")), end = whole.lastIndexOf(QLatin1String(") a"));
        if (from < 0 || end < from)
            throw db::DataLayerError(QStringLiteral("the cheque follow-up's statement changed: ") + whole);
        QStringList parts = whole.mid(from + 6, end - from - 6).split(QStringLiteral(" UNION "));
        for (QString& part : parts)
            part = QStringLiteral("(%1 ORDER BY 3, 2 LIMIT 201)").arg(part.trimmed());
        withFooter(shape, whole.left(from + 6) + parts.join(QStringLiteral(" UNION ")) + whole.mid(end));
        return w;
    }
    // The limit: the cheques walked in due-date order from their index, stopped after one batch
    // (the server sorts them all instead); the footer as the program's.
    const QString table = kind == cheques::ListKind::Incoming ? QStringLiteral("ceksenetgiris") : QStringLiteral("ceksenetcikis");
    db::DataSet shape(nullptr, &m_c);
    define(shape);
    QString sql = shape.selectStatement(200 + 1, 0);
    const QString join = QStringLiteral("FROM cari JOIN %1 ON").arg(table);
    if (!sql.contains(join))
        throw db::DataLayerError(QStringLiteral("the cheque list's statement changed: ") + sql);
    sql.replace(join, QStringLiteral("FROM %1 FORCE INDEX (idx_%1_vadeTarihi) STRAIGHT_JOIN cari ON").arg(table));
    withFooter(shape, sql);
    return w;
}

// The card query as it opens: the last 40 days' movements by date, first screenful, and the
// all-time totals spent and paid of every card.
Workload Workloads::cardQuery()
{
    cards::CardSearch search;
    search.bitis = m_lastDay;
    search.baslangic = m_lastDay.addDays(-40);
    const db::Criteria criteria = cards::cardMovementCriteria(search);
    db::DataSet shape(nullptr, &m_c);
    cards::defineCardMovementQuery(shape);
    shape.setCriteria(criteria);
    const QString sql = shape.selectStatement(200 + 1, 0);
    const QVariantList params = shape.selectParams();
    const QString totals = QStringLiteral(
        "SELECT kredikarthareket.islemTuru, SUM(kredikarthareket.islemTutar) FROM kredikarthareket "
        "JOIN kredikartlari ON kredikartlari.KartNo = kredikarthareket.KartNo GROUP BY kredikarthareket.islemTuru");
    m_dataSets.push_back(std::make_unique<db::DataSet>(nullptr, &m_c));
    db::DataSet* ds = m_dataSets.back().get();
    cards::defineCardMovementQuery(*ds);
    m_grids.push_back(std::make_unique<screen::Grid>());
    screen::Grid* grid = m_grids.back().get();
    grid->setDataSet(ds);
    const QSqlDatabase d = m_c.database();
    db::Connection* c = &m_c;
    return {QStringLiteral("card.query"),
            QStringLiteral("card query shown: the last 40 days' movements, first screenful, totals spent and paid"), 2.0,
            [c, ds, grid, criteria, search] {
                // As the screen searches when it is shown (its list was closed when it was).
                ds->close();
                ds->filter(criteria);
                readScreen(grid->model());
                (void)cards::cardTotals(*c, search);
            },
            [d, sql, params, totals] {
                bareQuery(d, sql, params);
                bareQuery(d, totals, {});
            },
            {}};
}

} // namespace bench
