// The data generator of the benchmarks: fills a database with the data of a busy carpet-washing
// business (by default 1 million customers, 5 million logged calls, 1 million orders with 1-6
// lines each, and modest volumes for accounts, invoices, stock, cash, cheques and cards),
// reproducibly from a seed.
//
// It brings the schema up to date and writes the small reference tables (districts,
// neighbourhoods, products, ...) itself, through the data layer; the large tables are written
// as tab-separated files beside two SQL scripts of LOAD DATA statements, which bench/run feeds
// to the command-line client (two at once, one per core), and a third, finish.sql, run after
// them.
//
//   teravel_generate --socket PATH --database NAME --out DIR [--seed N] [--customers N]
//                    [--calls N] [--orders N] [--today YYYY-MM-DD]
//   teravel_generate --socket PATH --database NAME --schema-only 1     (the schema, no data)
#include "names.h"
#include "random.h"
#include "tsv.h"

#include "db/connection.h"
#include "db/errors.h"
#include "db/migrations.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <QSqlQuery>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

using namespace bench;

namespace {

// Holds what the command line asked for, with the defaults used when an option is left out. main
// requires a socket, an output folder (unless only the schema is wanted), a valid day and at least
// 1000 customers before any of these reach the Generator.
struct Options {
    QString socket;
    QString database = QStringLiteral("teravel");
    QString outDir;
    quint64 seed = 20261212;
    long long customers = 1000000;
    long long calls = 5000000;
    long long orders = 1000000;
    // The anchor of every date range: calls and orders count eight years back from it, account and
    // cash movements five, and invoices, stock, cheques and cards three. The Dates cache starts
    // sixteen years before it.
    QDate today = QDate::currentDate();
    // Set only when --schema-only is followed by exactly "1". The run then applies the migrations
    // and stops without writing any data or files.
    bool schemaOnly = false;
};

// The id is the database row ID of a district or neighbourhood, read back or inserted by
// addresses(). The name is kept as a std::string for building the full address text.
struct Place {
    int id;
    std::string name;
};

// One row of urun_tanimla as the later tables need it. The code is the generated product code that
// order lines, invoice lines and stock movements refer to.
struct Product {
    std::string code;
    double price;
    bool perPiece;   // priced by the piece (Adet x price), not by area
    bool service;    // a washing service that order lines use
};

// A customer as later tables need it.
struct Customer {
    // Zero means the customer has no such number or no account number. Later tables test these for
    // > 0 before using them. Index i in m_customers is the customer with Aboneno i + 1.
    long long telefon = 0, gsm = 0, telefon2 = 0, cariNo = 0;
    const char* ad = nullptr;
    const char* soyad = nullptr;
    std::string adres;
};

// ---------------------------------------------------------------- small helpers

class Dates {
public:
    // Caches the ISO text of each day, indexed by its Julian day minus the first day. Every jd
    // passed to text() must therefore be on or after that first day. The Generator starts the
    // cache sixteen years before today.
    explicit Dates(QDate first) : m_first(first.toJulianDay()) {}
    // Returns a reference into the cache. That reference stays valid only until a later call grows
    // the vector, so callers use it at once, for example in a concatenation.
    const std::string& text(long long jd)
    {
        const std::size_t i = std::size_t(jd - m_first);
        // The cache grows lazily. If the first day is F and text(F + 5) is called on an empty
        // cache, the vector is resized to 6 entries and only slot 5 is filled.
        if (i >= m_cache.size())
            m_cache.resize(i + 1);
        // An empty slot means "not yet formatted". A valid ISO date is never empty, so each day is
        // formatted at most once.
        if (m_cache[i].empty())
            m_cache[i] = QDate::fromJulianDay(jd).toString(Qt::ISODate).toStdString();
        return m_cache[i];
    }

private:
    long long m_first;
    std::vector<std::string> m_cache;
};

// Formats seconds since midnight as hh:mm:ss. For example, 30605 gives 30605 / 3600 = 8 hours, 510
// % 60 = 30 minutes and 5 seconds, so "08:30:05".
std::string timeText(int seconds)
{
    char b[16];
    std::snprintf(b, sizeof b, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return b;
}

// Builds an n-digit string whose first digit is 1–9, so it never starts with zero. When n is below
// 1, the loop never runs and one digit is still returned.
std::string digits(Random& r, int n)
{
    std::string s;
    s += char('1' + r.below(9));
    for (int i = 1; i < n; ++i)
        s += char('0' + r.below(10));
    return s;
}

// Lower-case ASCII for e-mail addresses.
std::string ascii(const char* utf8)
{
    // The text is lower-cased first, so the character table only needs lower-case letters. Each
    // letter in `from` is replaced by the letter at the same position in `to`, and spaces are then
    // dropped. For example, "Ali Rıza" becomes "aliriza".
    QString s = QString::fromUtf8(utf8).toLower();
    static const QString from = QStringLiteral("çğıöşüâî");
    static const QString to = QStringLiteral("cgiosuai");
    for (int i = 0; i < from.size(); ++i)
        s.replace(from[i], to[i]);
    s.remove(QLatin1Char(' '));
    return s.toStdString();
}

// The full address as the subscriber screens build it: neighbourhood + " mah." always, then
// avenue, street, estate, building, number, floor, flat, district and the details.
std::string fullAddress(const std::string& mahalle, const std::string& cadde, const std::string& sokak,
                        const std::string& site, const std::string& apt, const std::string& no, int kat, int daire,
                        const std::string& ilce, const std::string& detay)
{
    // The neighbourhood part is written even when mahalle is empty, so every address starts with "
    // mah.". Each later part is added only when it is present. A kat of 0 is written, while -1
    // means no floor. A daire of 0 means no flat.
    std::string a = mahalle + " mah.";
    if (!cadde.empty()) a += cadde + " cad. ";
    if (!sokak.empty()) a += sokak + " sk. ";
    if (!site.empty()) a += site + " sitesi ";
    if (!apt.empty()) a += apt + "Apt. No:";
    a += no;
    if (kat >= 0) a += " Kat:" + std::to_string(kat);
    if (daire > 0) a += " Daire:" + std::to_string(daire);
    a += ilce;
    if (!detay.empty()) a += "(" + detay + ")";
    // The result is cut at 165 bytes.
    return a.size() > 165 ? a.substr(0, 165) : a;
}

// Spreads `total` events over `days` days: how many fall on day `d`.
long long perDay(long long total, long long days, long long d)
{
    // The counts telescope, so the days always add up to exactly `total`. For example, with total
    // 10 and days 4, days 0–3 get 2, 3, 2 and 3 events, since 10/4 = 2, 20/4 = 5, 30/4 = 7 and
    // 40/4 = 10.
    return (d + 1) * total / days - d * total / days;
}

// Sorted times of day (seconds) between `from` and `to` hours.
std::vector<int> timesOfDay(Random& r, long long n, int from, int to)
{
    // n draws from between(from·3600, to·3600 − 1), sorted so that the rows of one day come out in
    // clock order. For a day of calls between 8 and 21 hours, the range is 28800 to 75599.
    std::vector<int> t(static_cast<std::size_t>(n));
    for (auto& s : t)
        s = int(r.between(from * 3600, to * 3600 - 1));
    std::sort(t.begin(), t.end());
    return t;
}

// Makes a quoted SQL literal by doubling single quotes. For example, O'Neil becomes 'O''Neil'. It
// is used for the multi-row INSERT statements built as text.
QString sqlText(const std::string& s)
{
    QString q = QString::fromStdString(s);
    q.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + q + QLatin1Char('\'');
}

// ---------------------------------------------------------------- the generator

class Generator {
public:
    // Every method draws from the one generator m_r, seeded from the options. The same seed and
    // options reproduce the same data only while the order of the draws stays the same. Adding a
    // draw or reordering the calls in run() changes everything after it.
    Generator(const Options& o, db::Connection& c) : m_o(o), m_c(c), m_r(o.seed), m_dates(o.today.addYears(-16)) {}

    void run();

private:
    void addresses();
    void products();
    void smallTables();
    void customers(Tsv& cari);
    void calls(Tsv& calling);
    void orders(Tsv& master, Tsv& detail);
    void accounts(Tsv& movements);
    void invoices(Tsv& inMaster, Tsv& inDetail, Tsv& outMaster, Tsv& outDetail);
    void stock(Tsv& movements);
    void cash(Tsv& movements);
    void cheques(Tsv& in, Tsv& out);
    void cards(Tsv& movements);
    void olderSubscribers(Tsv& abone, Tsv& caller, Tsv& single);

    // Each TSV and SQL file is written inside the --out folder.
    QString path(const char* name) const { return QDir(m_o.outDir).filePath(QString::fromLatin1(name)); }
    // Today as a Julian day number, the reference point for every "days back" range.
    long long todayJd() const { return m_o.today.toJulianDay(); }
    // Customers created on or before a day (they are numbered in the order they were created).
    long long customersBy(long long jd) const
    {
        // Customers are created evenly between m_customerStart and today, so customer k exists
        // from start + k·span/customers on. For example, with 1,000,000 customers and a span of
        // 5000 days, the day start + 2499 gives 2500·1,000,000/5000 = 500,000. The clamp keeps the
        // result at least 1, so below(known) always has a customer to choose.
        const long long n = (jd - m_customerStart + 1) * m_o.customers / m_customerSpan;
        // Days before m_customerStart give zero or less and are lifted to 1. Days after today are
        // capped at the full count.
        return std::clamp<long long>(n, 1, m_o.customers);
    }
    long long landline(int plate);
    // Gives a ten-digit number starting with 5: a prefix from m_mobilePrefixes times 10⁷, plus
    // seven random digits. For example, prefix 32 and tail 1234567 give 5321234567.
    long long mobile() { return 5000000000ll + m_r.pick(m_mobilePrefixes) * 10000000ll + m_r.between(0, 9999999); }
    long long unusedNumber();

    const Options& m_o;
    db::Connection& m_c;
    Random m_r;
    Dates m_dates;

    // addresses: province plate -> districts with their weights, district -> neighbourhoods
    struct Province {
        // The car plate number of the province, which is also the value written to cari.il and
        // used to choose the landline area.
        int plate;
        std::vector<Place> districts;
        // Indexed in step with `districts`. Provinces outside the names list have one district
        // with weight 1.0.
        Weighted districtWeights;
    };
    // The provinces from names::provinces come first, in their order, followed by the remaining
    // plates of the sehir table. addresses() relies on this order to tell them apart.
    std::vector<Province> m_provinces;
    // Indexed in step with m_provinces. The listed provinces use their customerShare, and the
    // others split what is left of 100.
    Weighted m_provinceWeights;
    // Keyed by the district's database ID. A district with no entry has no neighbourhoods, and
    // customers() then leaves the neighbourhood NULL.
    std::unordered_map<int, std::vector<Place>> m_neighbourhoods;
    // All SiteNo values of the site table after the estates are inserted. Customers living in an
    // estate pick one of them.
    std::vector<int> m_siteNumbers;

    std::vector<Product> m_products;
    // Indices into m_products. Service products have a weight above zero and are used by order
    // lines. Goods are used by invoices and stock.
    std::vector<int> m_serviceProducts, m_goods;
    // Indexed in step with m_serviceProducts, so a pick gives a position in that vector, not in
    // m_products.
    Weighted m_serviceWeights;
    std::vector<int> m_kasaGroups;
    std::vector<std::string> m_cardNumbers;

    std::vector<Customer> m_customers;
    // Filled with emplace, so a number shared by several customers stays mapped to the earliest
    // one. calls() takes the caller's Aboneno from here.
    std::unordered_map<long long, int> m_firstOwner; // telephone number -> first customer index
    // Filled with the BAYII customers. Incoming invoices and outgoing stock movements fall back to
    // random customers when it is empty.
    std::vector<long long> m_dealers;                // Aboneno of the dealers
    // customers() sets both values. The span starts at 1 so that customersBy never divides by
    // zero, but calls, orders and accounts must run after customers.
    long long m_customerStart = 0, m_customerSpan = 1;
    const std::vector<int> m_mobilePrefixes = {30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 41, 42, 43, 44, 45, 46,
                                               47, 48, 49, 51, 52, 53, 54, 55, 59, 5, 6, 7};
};

long long Generator::landline(int plate)
{
    // A few plates get fixed area codes. Every other plate derives one as 220 + (plate·3 % 270).
    // For example, plate 10 gives 220 + 30 = 250.
    static const std::map<int, int> codes = {{53, 464}, {61, 462}, {34, 216}, {8, 466}, {6, 312}, {35, 232}, {41, 262}};
    auto it = codes.find(plate);
    const int area = it != codes.end() ? it->second : int(220 + plate * 3 % 270);
    // The area code times 10⁷, plus a seven-digit local number from 2,000,000 to 7,999,999.
    return area * 10000000ll + m_r.between(2000000, 7999999);
}

long long Generator::unusedNumber()
{
    // Draws until it finds a number that no customer owns: 70% mobile, otherwise a landline for
    // plate 53. The number is not recorded, so two unknown calls can share one.
    for (;;) {
        const long long n = m_r.percent(70) ? mobile() : landline(53);
        if (!m_firstOwner.count(n))
            return n;
    }
}

// Districts and neighbourhoods: those already present are kept (found by name), the missing
// ones are added.
void Generator::addresses()
{
    // District IDs keyed by (plate, name). Rows already in the table are reused, and rows inserted
    // below are added, so each pair is inserted at most once.
    std::map<std::pair<int, QString>, int> existing;
    {
        QSqlQuery q = m_c.exec(QStringLiteral("SELECT ID, Sehir, ilce FROM ilce"));
        while (q.next())
            existing[{q.value(1).toInt(), q.value(2).toString()}] = q.value(0).toInt();
    }
    std::vector<int> plates;
    {
        QSqlQuery q = m_c.exec(QStringLiteral("SELECT Plaka FROM sehir ORDER BY Plaka"));
        while (q.next())
            plates.push_back(q.value(0).toInt());
    }
    // Returns the ID of the district named `name` in province `plate`, inserting it first if
    // needed. LAST_INSERT_ID is read on the same connection right after the INSERT, so it is that
    // row's ID.
    auto district = [&](int plate, const char* name) {
        const QString n = QString::fromUtf8(name);
        auto it = existing.find({plate, n});
        if (it != existing.end())
            return it->second;
        m_c.exec(QStringLiteral("INSERT INTO ilce (Sehir, ilce) VALUES (?, ?)"), {plate, n});
        const int id = m_c.scalar(QStringLiteral("SELECT LAST_INSERT_ID()")).toInt();
        existing[{plate, n}] = id;
        return id;
    };

    std::vector<double> provinceWeights;
    double listed = 0;
    // customerShare values are percentages of customers. Their sum, `listed`, is kept so that the
    // unlisted provinces can share the rest.
    for (const auto& p : names::provinces) {
        Province prov{p.plate, {}, Weighted(p.weights)};
        for (const char* d : p.districts)
            prov.districts.push_back({district(p.plate, d), d});
        m_provinces.push_back(prov);
        provinceWeights.push_back(p.customerShare);
        listed += p.customerShare;
    }
    std::vector<int> others;
    for (int plate : plates)
        if (std::none_of(names::provinces.begin(), names::provinces.end(),
                         [&](const auto& p) { return p.plate == plate; }))
            others.push_back(plate);
    // Each unlisted plate gets one central district and an equal share of what is left. For
    // example, if the listed shares sum to 90 and there are 75 other plates, each gets 10/75 ≈
    // 0.133.
    for (int plate : others) {
        m_provinces.push_back({plate, {{district(plate, "Merkez"), "Merkez"}}, Weighted({1.0})});
        provinceWeights.push_back((100.0 - listed) / double(others.size()));
    }
    m_provinceWeights = Weighted(provinceWeights);

    // Neighbourhoods: many in the business's own central district, fewer elsewhere.
    std::map<std::pair<int, QString>, int> existingN;
    {
        // Existing neighbourhoods are keyed by (district ID, name), mirroring the districts above.
        QSqlQuery q = m_c.exec(QStringLiteral("SELECT ID, ilce, mahalle FROM mahalle"));
        while (q.next())
            existingN[{q.value(1).toInt(), q.value(2).toString()}] = q.value(0).toInt();
    }
    for (std::size_t pi = 0; pi < m_provinces.size(); ++pi) {
        for (std::size_t di = 0; di < m_provinces[pi].districts.size(); ++di) {
            const Place& d = m_provinces[pi].districts[di];
            // The names list provinces come first in m_provinces, so a position below its size
            // marks a listed province.
            const bool listedProvince = pi < names::provinces.size();
            // The first district of the first listed province gets every neighbourhood name. Other
            // listed districts get 10 + below(20) names, and the districts of unlisted plates get
            // 6.
            const std::size_t count = !listedProvince ? 6 : (pi == 0 && di == 0) ? names::neighbourhoods.size()
                                                                                   : 10 + m_r.below(20);
            // Each district draws from its own copy of the names, removing each name it uses. A
            // district therefore never gets the same neighbourhood twice, and the loop ends early
            // if the pool runs out.
            std::vector<const char*> pool = names::neighbourhoods;
            for (std::size_t k = 0; k < count && !pool.empty(); ++k) {
                const std::size_t j = m_r.below(pool.size());
                const QString n = QString::fromUtf8(pool[j]);
                pool.erase(pool.begin() + long(j));
                int id;
                auto it = existingN.find({d.id, n});
                // A neighbourhood already stored for this district keeps its ID instead of being
                // inserted again.
                if (it != existingN.end()) {
                    id = it->second;
                } else {
                    m_c.exec(QStringLiteral("INSERT INTO mahalle (ilce, mahalle) VALUES (?, ?)"), {d.id, n});
                    id = m_c.scalar(QStringLiteral("SELECT LAST_INSERT_ID()")).toInt();
                }
                m_neighbourhoods[d.id].push_back({id, n.toStdString()});
            }
        }
    }
    // Housing estates
    QStringList rows;
    // Adds 300 estates in one INSERT. The stage number is i / 16 + 1, so it runs 1–19. Estate
    // names are drawn at random, so a name can repeat.
    for (int i = 0; i < 300; ++i)
        rows << QStringLiteral("(%1, %2)")
                    .arg(sqlText(std::string(m_r.pick(names::estates)) + " " + std::to_string(i / 16 + 1) + ". Etap"),
                         sqlText(std::string(m_r.pick(names::streets)) + " cad. No:" + std::to_string(m_r.between(1, 90))
                                 + " Rize"));
    m_c.exec(QStringLiteral("INSERT INTO site (siteAdi, Adres) VALUES ") + rows.join(QLatin1Char(',')));
    // Reads back every SiteNo, including any rows that were already in the table, into
    // m_siteNumbers.
    QSqlQuery q = m_c.exec(QStringLiteral("SELECT SiteNo FROM site"));
    while (q.next())
        m_siteNumbers.push_back(q.value(0).toInt());
}

void Generator::products()
{
    struct G { const char* name; const char* code; };
    // Every group code is three characters, so "El " keeps its trailing space. The product list
    // refers to groups by these codes.
    const std::vector<G> groups = {{"Halı Yıkama", "Hal"}, {"Makine Halısı", "Mak"}, {"El Dokuma", "El "},
                                   {"Kilim", "Kil"},       {"Yolluk", "Yol"},        {"Temizlik Malzemesi", "Tem"},
                                   {"Koltuk Yıkama", "Kol"}, {"Perde", "Per"}};
    const std::vector<G> brands = {{"Marmara Halı Yıkama", "Mar"}, {"Merinos", "Mer"}, {"Atlas", "Atl"},
                                   {"Padişah", "Pad"},            {"Sanat", "San"},   {"Royal", "Roy"},
                                   {"Dinarsu", "Din"},            {"Step", "Ste"}};
    QStringList g, b;
    for (const auto& x : groups)
        g << QStringLiteral("(%1, %2)").arg(sqlText(x.code), sqlText(x.name));
    for (const auto& x : brands)
        b << QStringLiteral("(%1, %2)").arg(sqlText(x.name), sqlText(x.code));
    m_c.exec(QStringLiteral("INSERT INTO urun_grup (Grup_Kod, Grup_Ad) VALUES ") + g.join(QLatin1Char(',')));
    m_c.exec(QStringLiteral("INSERT INTO marka (Marka_Ad, Marka_Kod) VALUES ") + b.join(QLatin1Char(',')));

    // The washing services the order lines are priced by (per square metre unless per piece),
    // then goods of the stock and invoice screens.
    struct P { const char* brand; const char* group; const char* name; const char* unit; double price; bool piece; double weight; };
    // A weight above zero marks a washing service and sets its share among order lines. For
    // example, "Makine Halısı" with weight 40 against a total weight of about 98.5 gets about 40%
    // of lines. A weight of zero marks goods.
    const std::vector<P> list = {
        {"Mar", "Hal", "Makine Halısı", "m2", 75, false, 40},    {"Mar", "Hal", "El Dokuma Halı", "m2", 140, false, 8},
        {"Mar", "Hal", "Yün Halı", "m2", 110, false, 10},        {"Mar", "Hal", "İpek Halı", "m2", 250, false, 1},
        {"Mar", "Hal", "Shaggy Halı", "m2", 95, false, 8},       {"Mar", "Hal", "Kilim", "m2", 70, false, 6},
        {"Mar", "Hal", "Yolluk", "m2", 75, false, 10},           {"Mar", "Hal", "Bambu Halı", "m2", 90, false, 3},
        {"Mar", "Hal", "Çocuk Halısı", "m2", 75, false, 4},      {"Mar", "Hal", "Overlok", "m2", 40, false, 1},
        {"Mar", "Hal", "Toplu Overlok", "m2", 35, false, 0.5},   {"Mar", "Hal", "Yorgan Battaniye", "Adet", 150, true, 6},
        {"Mar", "Kol", "Koltuk Takımı", "Adet", 600, true, 1},   {"Mar", "Per", "Tül Perde", "m2", 30, false, 1},
        {"Mer", "Mak", "Merinos Klasik", "m2", 450, false, 0},   {"Mer", "Mak", "Merinos Modern", "m2", 520, false, 0},
        {"Atl", "Mak", "Atlas Saray", "m2", 380, false, 0},      {"Pad", "Mak", "Padişah Elit", "m2", 610, false, 0},
        {"San", "El ", "Sanat Hereke", "m2", 2400, false, 0},    {"Roy", "Mak", "Royal Lotus", "m2", 700, false, 0},
        {"Din", "Yol", "Dinarsu Yolluk", "m2", 260, false, 0},   {"Ste", "Kil", "Step Kilim", "m2", 240, false, 0},
        {"Mar", "Tem", "Halı Şampuanı 5 lt", "Adet", 180, true, 0}, {"Mar", "Tem", "Leke Çıkarıcı", "Adet", 95, true, 0},
        {"Mar", "Tem", "Naylon Ambalaj", "Koli", 320, true, 0},  {"Mar", "Tem", "Yumuşatıcı 20 lt", "Adet", 640, true, 0},
    };
    QStringList rows;
    std::vector<double> weights;
    for (const P& p : list) {
        const QString name = QString::fromUtf8(p.name);
        // The code is brand-group-first four characters plus last three characters of the name.
        // For example, brand "Mar", group "Hal" and name "Kilim" give "Mar-Hal-Kililim".
        const std::string code = std::string(p.brand) + "-" + p.group + "-"
                                 + (name.left(4) + name.right(3)).toStdString();
        // The position the product gets in m_products, recorded before the push.
        const int index = int(m_products.size());
        m_products.push_back({code, p.price, p.piece, p.weight > 0});
        if (p.weight > 0) {
            m_serviceProducts.push_back(index);
            weights.push_back(p.weight);
        } else {
            m_goods.push_back(index);
        }
        // The first arg call fills %1–%4 and each later single arg fills the lowest placeholder
        // left. VAT is 20, the sale price is 1.2× the net price, and the purchase price is NULL
        // for services and 0.6× the net price for goods.
        rows << QStringLiteral("(%1, %2, %3, %4, %5, %6, %7, %8, %9)")
                    .arg(sqlText(code), sqlText(p.group), sqlText(p.name), sqlText(p.unit))
                    .arg(p.price)
                    .arg(20)
                    .arg(sqlText(p.brand))
                    .arg(p.price * 1.2)
                    .arg(p.weight > 0 ? QStringLiteral("NULL") : QString::number(p.price * 0.6));
    }
    // The weights were pushed in the same order as m_serviceProducts, so the two stay aligned.
    m_serviceWeights = Weighted(weights);
    m_c.exec(QStringLiteral("INSERT INTO urun_tanimla (Urun_Kod, Urun_Cinsi, Urun_Ad, Birim, Net_Fiyat, KDV_Oran,"
                            " Marka, Urun_Satis, Urun_Alis) VALUES ")
             + rows.join(QLatin1Char(',')));
    // Copies the net and purchase prices into the other price columns for every row of the table.
    m_c.exec(QStringLiteral("UPDATE urun_tanimla SET birim_Fiyat = Net_Fiyat, Fatura_Fiyati = Net_Fiyat,"
                            " Fatura_Alis = Urun_Alis, Stok_Yeri = 'Merkez'"));
    // GROUP BY with MIN keeps one stok row per code, even if two names were to yield the same
    // code.
    m_c.exec(QStringLiteral("INSERT INTO stok (KOD, AD) SELECT Urun_Kod, MIN(Urun_Ad) FROM urun_tanimla GROUP BY Urun_Kod"));
}

void Generator::smallTables()
{
    m_c.exec(QStringLiteral("INSERT INTO kasa (kasaadi) VALUES ('Merkez Kasa'), ('Şube Kasa')"));
    m_c.exec(QStringLiteral(
        "INSERT INTO kasagruplari (grupAdi) VALUES ('Kira'), ('Elektrik'), ('Su'), ('Doğalgaz'), ('Personel Maaşı'),"
        " ('Akaryakıt'), ('Deterjan ve Kimyasal'), ('Bakım Onarım'), ('Vergi'), ('SGK'), ('Yemek'), ('Kırtasiye')"));
    // Collects every expense group ID, including any that were already in the table. Cash expenses
    // pick one of these.
    QSqlQuery q = m_c.exec(QStringLiteral("SELECT ID FROM kasagruplari"));
    while (q.next())
        m_kasaGroups.push_back(q.value(0).toInt());
    m_c.exec(QStringLiteral("INSERT INTO parametreler (calismayolu, raporyolu) VALUES ('/var/lib/teravel/', '/var/lib/teravel/rapor/')"));
    QStringList firms;
    // Adds 60 supplier firms, each with a landline for plate 53 and a ten-digit tax number.
    for (int i = 0; i < 60; ++i)
        firms << QStringLiteral("(%1, %2, %3, %4, %5)")
                     .arg(sqlText(std::string(m_r.pick(names::firmWords)) + " " + m_r.pick(names::firmKinds) + " "
                                  + m_r.pick(names::firmForms)),
                          sqlText(std::string(m_r.pick(names::streets)) + " cad. No:" + std::to_string(m_r.between(1, 120))))
                     .arg(landline(53))
                     .arg(53)
                     .arg(m_r.between(1000000000, 9999999999));
    m_c.exec(QStringLiteral("INSERT INTO firma (Firma_Ad, Adres, Telf1, Sehir, Vergi_No) VALUES ") + firms.join(QLatin1Char(',')));
    QStringList cards;
    const std::vector<const char*> banks = {"Ziraat Bankası", "İş Bankası", "Garanti BBVA", "Yapı Kredi", "Akbank"};
    // Adds five cards. Each number is "5" followed by 15 digits, 16 in all. The expiry month is i
    // + 1, the statement week cycles through 1–4, and the limit grows in steps of 50000. cards()
    // later picks movements' cards from m_cardNumbers.
    for (int i = 0; i < 5; ++i) {
        const std::string no = "5" + digits(m_r, 15);
        m_cardNumbers.push_back(no);
        cards << QStringLiteral("(%1, %2, 'Kemal', 'Kalyoncu', '2029-0%3-01', %4, %5, 'Mastercard', %6, 'İşletme kartı')")
                     .arg(sqlText(no), sqlText(banks[std::size_t(i)]))
                     .arg(i + 1)
                     .arg(m_r.between(100, 999))
                     .arg(sqlText(std::to_string(i % 4 + 1) + ". hafta"))
                     .arg(50000 * (i + 1));
    }
    m_c.exec(QStringLiteral("INSERT INTO kredikartlari (KartNo, BankaAdi, Adi, Soyadi, SKTarihi, GuvNo, EkstreHaftasi,"
                            " KartTipi, KartLimiti, Aciklama) VALUES ")
             + cards.join(QLatin1Char(',')));
}

void Generator::customers(Tsv& t)
{
    // The weights make a few first names and surnames far more common than the rest.
    const Weighted first = Weighted::zipf(names::firstNames.size(), 0.9);
    const Weighted last = Weighted::zipf(names::surnames.size(), 0.8);
    // Customer i is created on m_customerStart + i·span/customers. This fixes which customers
    // customersBy counts as existing on a given day.
    m_customerStart = QDate(2011, 1, 3).toJulianDay();
    m_customerSpan = todayJd() - m_customerStart;
    m_customers.resize(std::size_t(m_o.customers));
    // Room for about two numbers per customer, so the map rarely rehashes while a million
    // customers are added.
    m_firstOwner.reserve(std::size_t(m_o.customers * 2));
    // Zero means "no number" and is not recorded. emplace leaves an existing entry as it is, so
    // the first owner stays.
    auto own = [&](long long number, int index) {
        if (number > 0)
            m_firstOwner.emplace(number, index);
    };
    for (long long i = 0; i < m_o.customers; ++i) {
        Customer& c = m_customers[std::size_t(i)];
        const long long aboneno = i + 1;
        // The draw g runs from 0 to 100. Below 97.9 gives SAHIS (97.9%), up to 99.9 gives FIRMA
        // (2%), and the rest gives BAYII (0.1%). Dealers are not firms here, so they get personal
        // names.
        const double g = m_r.unit() * 100;
        const char* grup = g < 97.9 ? "SAHIS" : g < 99.9 ? "FIRMA" : "BAYII";
        const bool firm = grup[0] == 'F';
        std::string unvan;
        if (!firm) {
            c.ad = names::firstNames[first.pick(m_r)];
            c.soyad = names::surnames[last.pick(m_r)];
        } else {
            unvan = std::string(m_r.pick(names::firmWords)) + " " + m_r.pick(names::firmKinds) + " " + m_r.pick(names::firmForms);
            // Drops the trailing space left when the last picked word is empty.
            if (unvan.back() == ' ')
                unvan.pop_back();
        }
        if (grup[0] == 'B')
            m_dealers.push_back(aboneno);

        // address
        const Province& prov = m_provinces[m_provinceWeights.pick(m_r)];
        const Place* district = nullptr;
        const Place* hood = nullptr;
        // 1% of customers get no district and so no neighbourhood. Of the rest, 3% get no
        // neighbourhood, as do all customers whose district has none.
        if (!m_r.percent(1)) {
            district = &prov.districts[prov.districtWeights.pick(m_r)];
            const auto& hoods = m_neighbourhoods[district->id];
            if (!hoods.empty() && !m_r.percent(3))
                hood = &hoods[m_r.below(hoods.size())];
        }
        const std::string cadde = m_r.percent(60) ? m_r.pick(names::streets) : "";
        const std::string sokak = m_r.percent(75) ? std::string(m_r.pick(names::streets)) + (m_r.percent(30) ? " 2." : "") : "";
        const bool inEstate = m_r.percent(12);
        const std::string site = inEstate ? m_r.pick(names::estates) : "";
        const std::string apt = m_r.percent(45) ? m_r.pick(names::buildings) : "";
        const std::string no = m_r.percent(90) ? std::to_string(m_r.between(1, 140)) + (m_r.percent(10) ? "/A" : "") : "";
        const int kat = m_r.percent(70) ? int(m_r.between(0, 9)) : -1;
        const int daire = m_r.percent(60) ? int(m_r.between(1, 24)) : 0;
        const std::string detay = m_r.percent(4) ? m_r.pick(names::addressNotes) : "";
        c.adres = fullAddress(hood ? hood->name : "", cadde, sokak, site, apt, no, kat, daire,
                              district ? district->name : "", detay);

        // telephones: some shared with an earlier customer (a household, a firm's staff)
        if (m_r.percent(75)) {
            // 75% get a landline. After the first hundred customers, 4% of those copy an earlier
            // customer's landline, as a household would. If that customer had none (0), a new
            // landline is drawn for this province.
            if (i > 100 && m_r.percent(4))
                c.telefon = m_customers[std::size_t(m_r.below(std::uint64_t(i)))].telefon;
            if (c.telefon == 0)
                c.telefon = landline(prov.plate);
        }
        // 85% get a mobile. After the first hundred customers, 1.5% of those copy an earlier
        // customer's mobile, and a zero copy is replaced by a new number.
        if (m_r.percent(85)) {
            if (i > 100 && m_r.percent(1.5))
                c.gsm = m_customers[std::size_t(m_r.below(std::uint64_t(i)))].gsm;
            if (c.gsm == 0)
                c.gsm = mobile();
        }
        // 8% have a second number, never shared, which is half mobile and half landline.
        if (m_r.percent(8))
            c.telefon2 = m_r.percent(50) ? mobile() : landline(prov.plate);
        // All three numbers are registered after they are chosen. A copied number stays mapped to
        // its earlier owner.
        own(c.telefon, int(i));
        own(c.telefon2, int(i));
        own(c.gsm, int(i));

        // account number: mostly the customer's own, a few shared, some never given
        if (m_r.percent(92))
            c.cariNo = 100000 + aboneno;
        else if (i > 0 && m_r.percent(4))
            c.cariNo = m_customers[std::size_t(m_r.below(std::uint64_t(i)))].cariNo;

        // For example, customer i = 500,000 out of 1,000,000 with a span of 5000 days is created
        // 2500 days after the start.
        const long long created = m_customerStart + i * m_customerSpan / m_o.customers;
        // Every value written must follow the cari column list given in run(), one for one. Adding
        // or moving a field here without changing that list shifts every later column of the load.
        t.num(aboneno).textOrNull(c.ad).textOrNull(c.soyad).numOrNull(c.telefon).numOrNull(c.gsm).num(prov.plate);
        if (district) t.num(district->id); else t.null();
        if (hood) t.num(hood->id); else t.null();
        t.textOrNull(cadde).textOrNull(sokak).textOrNull(site).textOrNull(apt).textOrNull(no);
        // kat takes an explicit branch because 0 is a real floor. -1 is the value that means no
        // floor.
        if (kat >= 0) t.num(kat); else t.null();
        t.numOrNull(daire).text(m_dates.text(created)).textOrNull(detay).numOrNull(c.telefon2);
        // 30% of customers get an 11-digit tcno, which never starts with zero.
        t.textOrNull(m_r.percent(30) ? digits(m_r, 11) : std::string()); // tcno
        t.text(grup);
        // Firms get a contact, tax office and tax number. Everyone else gets three NULLs, so the
        // column count stays the same.
        if (firm) {
            t.textOrNull(std::string(m_r.pick(names::firstNames)) + " " + m_r.pick(names::surnames)) // fsorumlu
                .text("Rize Vergi Dairesi")
                .num(m_r.between(1000000000, 9999999999));
        } else {
            t.null().null().null();
        }
        // The firm title is cut to 50 bytes. Non-firms pass an empty string.
        t.textOrNull(firm ? unvan.substr(0, 50) : std::string());
        if (firm && m_r.percent(30)) t.num(landline(prov.plate)); else t.null(); // Faks
        // 20% get an e-mail address. People use their ASCII name and firms use "info" plus their
        // Aboneno, followed by the last three digits of the Aboneno. For example, Aboneno 123456
        // adds "456".
        if (m_r.percent(20))
            t.text((c.ad ? ascii(c.ad) + "." + ascii(c.soyad) : "info" + std::to_string(aboneno)) + std::to_string(aboneno % 1000)
                   + "@example.com.tr");
        else
            t.null();
        // 92% of customers have their own account number, 100000 + Aboneno, so customer 1 has
        // 100001. Of the rest, 4% share an earlier customer's number, which may itself be zero.
        // The others have none.
        t.numOrNull(c.cariNo);
        // 70% of people also carry their name on the account. Firms never do.
        const bool holder = !firm && m_r.percent(70);
        t.textOrNull(holder ? c.ad : nullptr).textOrNull(holder ? c.soyad : nullptr);
        t.textOrNull(m_r.percent(20) ? digits(m_r, 11) : std::string()); // tckimlik
        // 5% have a discount flag of 1 and a rate of 5, 10, 15 or 20.
        if (m_r.percent(5)) t.num(1).num(5 * m_r.between(1, 4)); else t.null().null();
        t.textOrNull(firm ? c.adres : std::string());
        // The site number is drawn from m_siteNumbers on its own, apart from the estate name used
        // in the address.
        if (inEstate) t.num(m_r.pick(m_siteNumbers)); else t.null();
        t.end();
    }
}

void Generator::calls(Tsv& t)
{
    // Statuses of the calls that were dealt with, chosen with weights 55/28/9/8.
    static const std::vector<const char*> handled = {"Sipariş Alındı", "Teslim Edildi", "Yanlış Çağrı", "İptal Edildi"};
    const Weighted handledWeights({55, 28, 9, 8});
    // Eight years of 365 days. Day d = days − 1 is today.
    const long long days = 8 * 365;
    const long long start = todayJd() - days + 1;
    for (long long d = 0; d < days; ++d) {
        const long long jd = start + d;
        // With 5,000,000 calls over 2920 days, each day gets 1712 or 1713.
        const long long n = perDay(m_o.calls, days, d);
        // Only customers created by that day can call.
        const long long known = customersBy(jd);
        for (int seconds : timesOfDay(m_r, n, 8, 21)) {
            long long number = 0, aboneno = 0;
            // 82% of calls come from a known customer. The rest, and any customer with no number
            // at all, call from a number no customer owns.
            if (m_r.percent(82)) {
                const Customer& c = m_customers[std::size_t(m_r.below(std::uint64_t(known)))];
                const long long choices[3] = {c.gsm, c.telefon, c.telefon2};
                // The first three tries take the mobile 60% of the time and otherwise a random one
                // of the three. Tries 3–5 then go through mobile, landline and second number in
                // order. A customer with any number therefore always yields one.
                for (int k = 0; k < 6 && number == 0; ++k)
                    number = choices[k < 3 ? (m_r.percent(60) ? 0 : m_r.below(3)) : k - 3];
            }
            // The Aboneno comes from the number's first owner, which for a shared number can be an
            // earlier customer than the one drawn.
            if (number > 0)
                aboneno = m_firstOwner[number] + 1;
            else
                number = unusedNumber();
            // Calls of today are mostly still waiting; a few older ones were never dealt with.
            const bool waiting = d == days - 1 ? m_r.percent(60) : m_r.percent(0.05);
            // Today's calls are 60% waiting, and older ones 0.05%. Half of the calls from unknown
            // numbers that are not waiting get "Abone Bulunamadı". The others get a weighted
            // handled status.
            const char* islem = waiting ? "Beklemede" : aboneno == 0 && m_r.percent(50) ? "Abone Bulunamadı"
                                                                                          : handled[handledWeights.pick(m_r)];
            // Unknown callers get the "Tanımsız Abone" note and an AboneNo of 0, written as a
            // number rather than NULL.
            t.text(m_dates.text(jd)).text(timeText(seconds)).text(islem).text(aboneno ? "" : "Tanımsız Abone").num(number).num(aboneno);
            t.end();
        }
    }
}

void Generator::orders(Tsv& m, Tsv& dt)
{
    static const std::vector<const char*> notes = {"Leke var", "Acil teslim", "Saçaklar hassas", "Kedi tüyü",
                                                   "Akşam 18:00 sonrası teslim", "Kapıda ödeme", "Renk atabilir",
                                                   "Eski yırtık mevcut", "Kat görevlisine teslim"};
    // Carpet sizes in centimetres, width by length. For example, {200, 300} gives 2.0 × 3.0 = 6
    // m², which is 450 at 75 per m².
    static const std::vector<std::pair<int, int>> sizes = {{80, 150}, {100, 200}, {120, 180}, {133, 190}, {150, 230},
                                                           {160, 230}, {200, 290}, {200, 300}, {250, 350}, {80, 300},
                                                           {60, 100}, {170, 240}};
    const Weighted lineCount({30, 25, 18, 12, 9, 6});
    const long long days = 8 * 365;
    const long long start = todayJd() - days + 1;
    // The number is incremented before use, so the first order is 100001. Order numbers rise in
    // date and time order.
    long long siparisNo = 100000;
    for (long long d = 0; d < days; ++d) {
        const long long jd = start + d;
        // The number of days before today. It is 0 for today's orders.
        const long long age = days - 1 - d;
        const long long n = perDay(m_o.orders, days, d);
        const long long known = customersBy(jd);
        for (int seconds : timesOfDay(m_r, n, 8, 20)) {
            ++siparisNo;
            const Customer* c = nullptr;
            // Up to four tries for a customer with an account number. After that, the first
            // customer is used, whose own number may also be missing and is then written as NULL.
            for (int k = 0; k < 4 && !c; ++k) {
                const Customer& x = m_customers[std::size_t(m_r.below(std::uint64_t(known)))];
                if (x.cariNo > 0)
                    c = &x;
            }
            if (!c)
                c = &m_customers[0];

            // lines
            double total = 0;
            const long long lines = long(lineCount.pick(m_r)) + 1;
            for (long long l = 0; l < lines; ++l) {
                // Each line picks a washing service by weight.
                const Product& p = m_products[std::size_t(m_serviceProducts[m_serviceWeights.pick(m_r)])];
                dt.num(siparisNo);
                int adet = 1;
                double m2 = 0, tutar = 0;
                // Per-piece services have 1–3 pieces and no width, length or area. For example, 2
                // pieces at 150 come to 300.
                if (p.perPiece) {
                    adet = int(m_r.between(1, 3));
                    tutar = adet * p.price;
                    dt.null().null();
                } else {
                    const auto& s = m_r.pick(sizes);
                    m2 = (s.first / 100.0) * (s.second / 100.0);
                    tutar = m2 * p.price;
                    dt.num(s.first).num(s.second);
                }
                dt.real(m2).money(p.price).money(tutar).text(p.code).num(adet);
                dt.end();
                total += tutar;
            }

            // 8% of orders have a discount of 5–20%. For example, a total of 600 at 10% gives a
            // discount of 60.
            const int rate = m_r.percent(8) ? int(5 * m_r.between(1, 4)) : 0;
            const double discount = total * rate / 100.0;
            // Older orders are delivered and paid; the last days' are still in the works.
            const bool delivered = age > 7 ? m_r.percent(99) : age > 2 ? m_r.percent(60) : false;
            // Orders older than a week are 99% delivered, those 3–7 days old 60%, and the last
            // three days' none. Delivered orders are 97% paid and the others 10%.
            const bool paid = delivered ? m_r.percent(97) : m_r.percent(10);
            // Paid orders carry the total less the discount. 5% of unpaid ones carry a deposit of
            // 100.
            const double odenen = paid ? total - discount : m_r.percent(5) ? 100 : 0;
            m.numOrNull(c->cariNo).num(siparisNo).text(m_dates.text(jd) + " 00:00:00").text("1899-12-30 " + timeText(seconds));
            // 80% have a promised delivery day 3–7 days after the pickup.
            if (m_r.percent(80)) m.text(m_dates.text(jd + m_r.between(3, 7)) + " 00:00:00"); else m.null();
            m.null().text("Dorva Halı Yıkama Teslim Sorumlusu").textOrNull(m_r.percent(10) ? m_r.pick(notes) : nullptr);
            m.num(paid ? 1 : 0).textOrNull(c->ad).text(c->adres).textOrNull(c->soyad).money(odenen).num(0).num(delivered ? 1 : 0);
            if (m_r.percent(70)) m.null(); else m.num(m_r.percent(15) ? 1 : 0); // ciktiAlma
            // The first phone is the landline if there is one, otherwise the mobile. The mobile
            // goes into the second phone only when the landline took the first.
            m.numOrNull(c->telefon > 0 ? c->telefon : c->gsm).numOrNull(c->telefon > 0 ? c->gsm : 0).num(rate).money(discount);
            if (m_r.percent(10)) m.null(); else m.num(m_r.percent(65) ? 0 : 1); // sevkSaati
            // 10% of orders have overlock on 1–12 pieces. The others have a flag of 0 and no
            // count.
            if (m_r.percent(10)) m.num(1).num(m_r.between(1, 12)); else m.num(0).null();
            m.end();
        }
    }
}

void Generator::accounts(Tsv& t)
{
    static const std::vector<const char*> forms = {"Nakit", "Dekont", "Kredi Kartı", "Satış", "İade", "Alış"};
    // A fifth as many movements as customers, spread over five years. Draws that land on a
    // customer without an account number are skipped, so fewer rows than this are written.
    const long long n = m_o.customers / 5;
    const long long days = 5 * 365;
    const long long start = todayJd() - days + 1;
    for (long long d = 0; d < days; ++d) {
        const long long k = perDay(n, days, d);
        const long long known = customersBy(start + d);
        for (long long j = 0; j < k; ++j) {
            const Customer& c = m_customers[std::size_t(m_r.below(std::uint64_t(known)))];
            if (c.cariNo <= 0)
                continue;
            // islemturu 0 (55%) is a sale. 1 is a collection with a receipt number and a payment
            // form. finish.sql sums type 0 into Borc and type 1 into Alacak.
            const int dir = m_r.percent(55) ? 0 : 1;
            t.num(c.cariNo).text(dir == 0 ? "Satış" : m_r.pick(forms)).text(m_dates.text(start + d) + " 00:00:00");
            if (dir == 1) t.text(std::to_string(m_r.between(1000, 99999))); else t.null();
            t.text(dir == 0 ? "Halı yıkama hizmeti" : "Tahsilat").num(dir).money(double(m_r.between(100, 5000)));
            t.end();
        }
    }
}

void Generator::invoices(Tsv& im, Tsv& id, Tsv& om, Tsv& od)
{
    // At least 100 invoices each way. With 1,000,000 customers, 5000 each way.
    const long long n = std::max<long long>(100, m_o.customers / 200);
    const long long start = todayJd() - 3 * 365;
    // Headers are numbered from 1 in the order written; each line carries its header's ID.
    auto one = [&](Tsv& master, Tsv& detail, long long headerId, long long faturano, bool incoming) {
        // Incoming invoices come from a dealer when there is one. Otherwise, and for outgoing
        // invoices, the customer is random. The Aboneno is also the index + 1 used for the address
        // below.
        const long long aboneno = incoming && !m_dealers.empty() ? m_r.pick(m_dealers) : long(m_r.below(std::uint64_t(m_o.customers))) + 1;
        double net = 0;
        const long long lines = m_r.between(1, 5);
        for (long long l = 0; l < lines; ++l) {
            const Product& p = m_products[std::size_t(m_r.pick(m_goods))];
            const long long qty = m_r.between(1, 20);
            // Purchases are priced at 60% of the list price, as in urun_tanimla.Urun_Alis.
            const double price = incoming ? p.price * 0.6 : p.price;
            detail.num(headerId).num(faturano).text(p.code).text(incoming ? "Alış" : "Satış").num(qty).money(price).money(price * double(qty));
            detail.end();
            net += price * double(qty);
        }
        // The address is cut to 145 characters. VAT is 20% of the net amount, and the total is
        // 1.2× the net amount.
        master.num(headerId).num(faturano).num(aboneno).text(QString::fromStdString(m_customers[std::size_t(aboneno - 1)].adres).left(145).toStdString())
            .text(m_dates.text(start + m_r.between(0, 3 * 365 - 1)) + " 00:00:00").text("Rize Vergi Dairesi")
            .num(m_r.between(1000000000, 9999999999)).num(m_r.percent(95) ? 1 : 0).money(net).money(net * 0.2).money(net * 1.2);
        master.end();
    };
    // Both tables number their headers 1..n in the same order, with invoice numbers 20000 + i and
    // 50000 + i. The lines refer to their header by that ID.
    for (long long i = 0; i < n; ++i) {
        one(im, id, i + 1, 20000 + i, true);
        one(om, od, i + 1, 50000 + i, false);
    }
}

void Generator::stock(Tsv& t)
{
    // In date order; an outgoing line takes no more than is left, so the stock rule holds.
    const long long n = std::max<long long>(500, m_o.customers / 50);
    // At least 500 movements; 20,000 for 1,000,000 customers.
    const long long days = 3 * 365;
    const long long start = todayJd() - days + 1;
    // Quantity on hand per stock code. The code joins the product code and the store, so each
    // store keeps its own count.
    std::map<std::string, long long> left;
    long long hareket = 1;
    for (long long d = 0; d < days; ++d) {
        const long long k = perDay(n, days, d);
        for (long long j = 0; j < k; ++j) {
            // Hareket_Id advances on 60% of rows, so consecutive rows can share one.
            if (m_r.percent(60))
                ++hareket;
            const Product& p = m_products[std::size_t(m_r.pick(m_goods))];
            const std::string place = m_r.percent(75) ? "Merkez" : "Şube";
            const std::string code = "ST-" + p.code + place;
            long long& have = left[code];
            // Type 0 (35%) brings stock in. Type 1 (8% of the rest) also adds to the quantity.
            // Type 2 takes stock out.
            int type = m_r.percent(35) ? 0 : m_r.percent(8) ? 1 : 2;
            long long qty = type == 0 ? m_r.between(10, 100) : type == 1 ? m_r.between(1, 5) : m_r.between(1, 10);
            // An outgoing line for more than is left becomes an incoming line of 10–100. For
            // example, with 4 on hand and 7 asked, it becomes an incoming line. The quantity on
            // hand therefore never goes below zero.
            if (type == 2 && qty > have)
                type = 0, qty = m_r.between(10, 100);
            have += type == 2 ? -qty : qty;
            const double price = type == 0 ? p.price * 0.6 : p.price;
            const double sum = price * double(qty);
            // Incoming stock comes from a random customer. Outgoing stock goes to a dealer when
            // there are any.
            const long long aboneno = type == 0 || m_dealers.empty() ? long(m_r.below(std::uint64_t(m_o.customers))) + 1
                                                                      : m_r.pick(m_dealers);
            t.text(p.code).text(place).text(m_dates.text(start + d) + " 00:00:00")
                .text("1899-12-30 " + timeText(int(m_r.between(8 * 3600, 19 * 3600))))
                .num(qty).money(price).money(sum).money(sum * 0.2).money(sum * 1.2).num(type).null().num(aboneno).text(code).num(hareket);
            t.end();
        }
    }
}

void Generator::cash(Tsv& t)
{
    // At least 500 rows; 33,333 for 1,000,000 customers, over five years.
    const long long n = std::max<long long>(500, m_o.customers / 30);
    const long long days = 5 * 365;
    const long long start = todayJd() - days + 1;
    for (long long d = 0; d < days; ++d) {
        for (long long j = 0, k = perDay(n, days, d); j < k; ++j) {
            const bool income = m_r.percent(70);
            // Only expenses get an expense group. Income rows leave it NULL.
            if (!income) t.num(m_r.pick(m_kasaGroups)); else t.null();
            t.text(m_dates.text(start + d) + " 00:00:00").null().text(income ? "Günlük tahsilat" : "Gider");
            const double amount = double(m_r.between(50, 8000));
            // Exactly one of income and expense is non-zero on each row. Every row goes to cash
            // box 1.
            t.money(income ? amount : 0).money(income ? 0 : amount).num(1);
            t.end();
        }
    }
}

void Generator::cheques(Tsv& in, Tsv& out)
{
    static const std::vector<const char*> banks = {"Ziraat Bankası", "İş Bankası", "Garanti BBVA", "Yapı Kredi",
                                                   "Akbank", "Halkbank", "Vakıfbank"};
    // At least 100 cheques each way; 2000 for 1,000,000 customers.
    const long long n = std::max<long long>(100, m_o.customers / 500);
    const long long start = todayJd() - 3 * 365;
    for (long long i = 0; i < n; ++i) {
        const Customer& c = m_customers[std::size_t(m_r.below(std::uint64_t(m_o.customers)))];
        const long long day = start + m_r.between(0, 3 * 365 - 1);
        // A cheque counts as paid only if it was taken more than 90 days ago, and then 85% of the
        // time. Its due date is 30–120 days after it was taken.
        const bool paid = day + 90 < todayJd() && m_r.percent(85);
        const double amount = double(m_r.between(10, 400) * 100);
        const long long chequeNo = 3000000 + i;
        // Customers without an account number fall back to 100001.
        in.num(c.cariNo > 0 ? c.cariNo : 100001).text(m_dates.text(day) + " 00:00:00")
            .text(m_dates.text(day + m_r.between(30, 120)) + " 00:00:00").money(amount).num(chequeNo).text(m_r.pick(banks))
            .null().textOrNull(c.ad ? std::string(c.ad) + " " + c.soyad : std::string()).text("Satış karşılığı")
            .num(paid ? 1 : 0).money(paid ? amount : 0).num(paid ? 0 : 1).text("SATIŞA KARŞILIK").text(" MUSTERI CEKI ");
        in.end();
        // 30% of incoming cheques are passed on to suppliers and keep their number on the outgoing
        // row. The others get a number of their own, 4000000 + i.
        const bool passedOn = m_r.percent(30);
        out.num(c.cariNo > 0 ? c.cariNo : 100001).text(m_dates.text(day) + " 00:00:00")
            .text(m_dates.text(day + m_r.between(30, 120)) + " 00:00:00").money(amount)
            .num(passedOn ? chequeNo : 4000000 + i).text(m_r.pick(banks)).null().null().text("Tedarikçi ödemesi")
            .num(paid ? 1 : 0).money(paid ? amount : 0);
        if (passedOn) out.num(0).text("ÜRÜNE KARŞILIK").text("MUSTERI CEKI");
        else out.null().null().text("FIRMA CEKI");
        out.end();
    }
}

void Generator::cards(Tsv& t)
{
    const long long n = std::max<long long>(100, m_o.customers / 200);
    const long long start = todayJd() - 3 * 365;
    for (long long i = 0; i < n; ++i) {
        const bool payment = m_r.percent(15);
        // Dates are spread evenly: movement i falls i·1095/n days into the three years.
        t.text(m_dates.text(start + i * 3 * 365 / n) + " 00:00:00").num(payment ? 1 : 0).num(m_r.between(50, 9000))
            .text(payment ? "Kart ödemesi" : "Akaryakıt").text(m_r.pick(m_cardNumbers));
        t.end();
    }
}

void Generator::olderSubscribers(Tsv& abone, Tsv& caller, Tsv& single)
{
    // Copies randomly chosen customers under new Abonenos 1..n. Firms, which have no personal
    // name, get placeholder names.
    const long long n = std::max<long long>(100, m_o.customers / 50);
    for (long long i = 0; i < n; ++i) {
        const Customer& c = m_customers[std::size_t(m_r.below(std::uint64_t(m_o.customers)))];
        const char* ad = c.ad ? c.ad : "Firma";
        const char* soyad = c.soyad ? c.soyad : "Yetkilisi";
        abone.num(i + 1).text(ad).text(soyad).num(c.telefon > 0 ? c.telefon : landline(53)).numOrNull(c.gsm).num(53)
            .text(m_dates.text(todayJd() - m_r.between(0, 3000))).text(ad).text(soyad);
        abone.end();
        // The caller number prefers the mobile, then the landline, and draws a new landline if the
        // customer has neither.
        caller.num(i + 1).num(c.gsm > 0 ? c.gsm : c.telefon > 0 ? c.telefon : landline(53)).text("Cep").num(1);
        caller.end();
        const Product& p = m_products[std::size_t(m_r.pick(m_serviceProducts))];
        const long long qty = m_r.between(1, 4);
        const double total = p.price * double(qty);
        // Each row is tied to the subscriber with the same number through Aboneno and Hareket_Id.
        single.text(p.code).num(qty).money(p.price).money(p.price).money(0).money(total).money(total).num(i + 1)
            .num(i + 1).num(m_r.percent(90) ? 1 : 0).text(m_dates.text(todayJd() - m_r.between(0, 3000)) + " 00:00:00");
        single.end();
    }
}

void Generator::run()
{
    QElapsedTimer timer;
    timer.start();
    auto say = [&](const char* what) {
        std::printf("%7.1f s  %s\n", timer.elapsed() / 1000.0, what);
        std::fflush(stdout);
    };
    // The schema is brought up to date first. Generation then stops if any customer exists. The
    // runtime_error is caught in main.
    db::applyMigrations(m_c);
    if (m_c.scalar(QStringLiteral("SELECT COUNT(*) FROM cari")).toLongLong() > 0)
        throw std::runtime_error("the database holds customers already; generate into an empty database");
    QDir().mkpath(m_o.outDir);

    // The customer triggers sum the account movements once per inserted row, which would make
    // loading a million customers take many minutes. They are set aside for the load and
    // restored afterwards by finish.sql, which first sets every customer's totals from the
    // movements in one statement, as the triggers would have.
    QString restore = QStringLiteral("SET NAMES utf8mb4 COLLATE utf8mb4_turkish_ci;\nUPDATE cari c JOIN (SELECT cariNo, SUM(IF(islemturu = 0, Tutar, 0)) AS b,"
                                     " SUM(IF(islemturu = 1, Tutar, 0)) AS a FROM carihareket GROUP BY cariNo) s"
                                     " ON s.cariNo = c.cariNo SET c.Borc = s.b, c.Alacak = s.a;\nDELIMITER $$\n");
    // Each definition is read with SHOW CREATE TRIGGER, taking the third column, before the
    // trigger is dropped. It is written between $$ delimiters, so that a body holding semicolons
    // stays one statement when finish.sql recreates it.
    for (const char* trigger : {"cari_before_insert", "cari_before_update"}) {
        QSqlQuery q = m_c.exec(QStringLiteral("SHOW CREATE TRIGGER ") + QLatin1String(trigger));
        if (!q.next())
            throw std::runtime_error(std::string("trigger not found: ") + trigger);
        restore += q.value(2).toString() + QStringLiteral("$$\n");
        m_c.exec(QStringLiteral("DROP TRIGGER ") + QLatin1String(trigger));
    }
    restore += QStringLiteral("DELIMITER ;\n");

    // The reference tables go in as one transaction before any TSV is written. customers() and the
    // later methods need the IDs read back here.
    m_c.transaction();
    addresses();
    products();
    smallTables();
    m_c.commit();
    say("reference data written");

    // The two groups load side by side. Account movements go in before the customers, so each
    // customer's totals are summed once, by the customer's own insert trigger.
    Tsv carihareket(path("carihareket.tsv"), "carihareket", "cariNo, islemtur, islemtarihi, Makbuzno, aciklama, islemturu, Tutar");
    // Each Tsv gets its file, its table and the column list its LOAD DATA statement uses. The
    // values written for each row must follow that list in the same order.
    Tsv cari(path("cari.tsv"), "cari",
             "Aboneno, abonead, abonesoyad, telefon, gsm, il, ilce, mahalle, cadde, sokak, site, apt, `no`, kat, daire,"
             " tarih, AdresDetay, telefon2, tcno, C_Grup, fsorumlu, fvd, fvno, Unvan, Faks, email, cariNo, cariad,"
             " carisoyad, tckimlik, iskonto, iskonto_oran, Fatura_Adresi, siteNo");
    Tsv calling(path("calling.tsv"), "calling", "Tarih, Saat, Islem, Aciklama, CallerID, AboneNo");
    Tsv master(path("siparis_master.tsv"), "siparis_master",
               "MusteriNo, SiparisNo, Teslimalinan_Tarih, Teslimalinan_Saat, Teslimedilecek_Tarih, Teslimedilecek_Saat,"
               " Teslim_Alan, Aciklama, OdemeDurumu, musAd, Adres, musSoyad, Odenen_Tutar, Toplam_Tutar, TeslimDurumu,"
               " ciktiAlma, telefon1, telefon2, iskontoOrani, iskontoTutari, sevkSaati, overlokDurumu, overlokSayisi");
    Tsv detail(path("siparis_detay.tsv"), "siparis_detay", "SiparisNo, En, Boy, m2, Birim_Fiyat, Tutar, HaliTipi, Adet");
    Tsv fm(path("fatura_master.tsv"), "fatura_master",
           "ID, Faturano, Aboneno, FaturaAdresi, Tarih, VergiDairesi, VergiNo, FaturaTipi, Ara_Tutar, KDV, Toplam_Tutar");
    Tsv fd(path("fatura_detay.tsv"), "fatura_detay", "FaturaID, Faturano, Urunkodu, Mal_Cins, Miktar, Fiyat, Tutar");
    Tsv fcm(path("faturacikis_master.tsv"), "faturacikis_master",
            "ID, Faturano, Aboneno, FaturaAdresi, Tarih, VergiDairesi, VergiNo, FaturaTipi, Ara_Tutar, KDV, Toplam_Tutar");
    Tsv fcd(path("faturacikis_detay.tsv"), "faturacikis_detay", "FaturaID, Faturano, Urunkodu, Mal_Cins, Miktar, Fiyat, Tutar");
    Tsv stok(path("stok_hareket.tsv"), "stok_hareket",
             "urunkod, stokyeri, islemtarihi, islemsaati, Miktar, Urun_Fiyat, Islem_Tutar, KDV_Tutar, Toplam_Tutar,"
             " islemturu, Aciklama, AboneNo, Stok_kodu, Hareket_Id");
    Tsv kasa(path("kasahareketleri.tsv"), "kasahareketleri",
             "masrafgrubu, islemtarihi, ozelkodu, aciklama, edGelir, edGider, kasaKodu");
    Tsv cin(path("ceksenetgiris.tsv"), "ceksenetgiris",
            "cariNo, islemtarihi, vadeTarihi, Tutar, ceksenetNo, Banka, ciroEden, kimden, Aciklama, Odeme_Durumu,"
            " Odenen_Tutar, StokDurumu, AlinisSebebi, cekTipi");
    Tsv cout_(path("ceksenetcikis.tsv"), "ceksenetcikis",
              "cariNo, islemtarihi, vadeTarihi, Tutar, ceksenetNo, Banka, ciroEden, kimden, Aciklama, Odeme_Durumu,"
              " Odenen_Tutar, StokDurumu, cikisSebebi, cekTipi");
    Tsv kart(path("kredikarthareket.tsv"), "kredikarthareket", "Tarih, islemTuru, islemTutar, Aciklama, KartNo");
    Tsv abone(path("abone.tsv"), "abone", "Aboneno, ad, soyad, telefon, gsm, il, tarih, abonead, abonesoyad");
    Tsv caller(path("caller.tsv"), "caller", "aboneno, callerID, aciklama, `default`");
    Tsv single(path("siparis.tsv"), "siparis",
               "UrunKodu, Miktar, Birim_Fiyat, Ind_Fiyat, Ind_Tutar, Toplam_Tutar, Net_Tutar, Aboneno, Hareket_Id,"
               " SiparisDurumu, Tarih");

    // Customers must come first: every later method reads m_customers, m_firstOwner, m_dealers or
    // the customer span.
    customers(cari);
    say("customers");
    calls(calling);
    say("calls");
    orders(master, detail);
    say("orders");
    accounts(carihareket);
    invoices(fm, fd, fcm, fcd);
    stock(stok);
    cash(kasa);
    cheques(cin, cout_);
    cards(kart);
    olderSubscribers(abone, caller, single);
    say("accounts, invoices, stock, cash, cheques, cards");

    // The two groups become the two load scripts run side by side. The second holds only calls and
    // orders, the largest tables.
    const std::vector<std::vector<Tsv*>> groups = {
        {&carihareket, &cari, &fm, &fd, &fcm, &fcd, &stok, &kasa, &cin, &cout_, &kart, &abone, &caller, &single},
        {&calling, &master, &detail},
    };
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const QString file = path(g == 0 ? "load-1.sql" : "load-2.sql");
        std::FILE* f = std::fopen(file.toLocal8Bit().constData(), "wb");
        if (!f)
            throw std::runtime_error("cannot write " + file.toStdString());
        // Each script turns off unique and foreign key checks for its own session before loading.
        std::fprintf(f, "SET unique_checks = 0; SET foreign_key_checks = 0;\n");
        for (Tsv* t : groups[g]) {
            // Each file is closed before its row count is printed and its LOAD DATA statement is
            // written.
            t->close();
            std::printf("%12lld rows  %s\n", t->rows(), t->table());
            // The SELECT makes the command-line client print which table it is loading.
            std::fprintf(f, "SELECT '%s' AS loading;\n%s", t->table(), t->loadStatement().c_str());
        }
        std::fclose(f);
    }
    const QString finish = path("finish.sql");
    std::FILE* f = std::fopen(finish.toLocal8Bit().constData(), "wb");
    if (!f)
        throw std::runtime_error("cannot write " + finish.toStdString());
    // finish.sql holds the character set line, the one UPDATE that sets every customer's totals,
    // and the recreated triggers.
    const QByteArray text = restore.toUtf8();
    std::fwrite(text.constData(), 1, std::size_t(text.size()), f);
    std::fclose(f);
    say("files written");
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    Options o;
    const QStringList a = app.arguments();
    // Options are read in pairs, including --schema-only, which takes a value. A lone trailing
    // option is ignored.
    for (int i = 1; i + 1 < a.size(); i += 2) {
        const QString& k = a[i];
        const QString& v = a[i + 1];
        if (k == QLatin1String("--socket")) o.socket = v;
        else if (k == QLatin1String("--database")) o.database = v;
        else if (k == QLatin1String("--out")) o.outDir = v;
        else if (k == QLatin1String("--seed")) o.seed = v.toULongLong();
        else if (k == QLatin1String("--customers")) o.customers = v.toLongLong();
        else if (k == QLatin1String("--calls")) o.calls = v.toLongLong();
        else if (k == QLatin1String("--orders")) o.orders = v.toLongLong();
        else if (k == QLatin1String("--today")) o.today = QDate::fromString(v, Qt::ISODate);
        else if (k == QLatin1String("--schema-only")) o.schemaOnly = v == QLatin1String("1");
        else {
            std::fprintf(stderr, "unknown option %s\n", qPrintable(k));
            return 2;
        }
    }
    // A --today that does not parse as an ISO date is invalid and is rejected here, as are fewer
    // than 1000 customers.
    if (o.socket.isEmpty() || (o.outDir.isEmpty() && !o.schemaOnly) || !o.today.isValid() || o.customers < 1000) {
        std::fprintf(stderr, "usage: teravel_generate --socket PATH --database NAME --out DIR [--seed N] [--customers N]"
                             " [--calls N] [--orders N] [--today YYYY-MM-DD]\n");
        return 2;
    }
    db::ConnectionSettings s;
    s.socket = o.socket;
    s.user = QStringLiteral("root");
    s.database = o.database;
    s.readTimeoutSeconds = s.writeTimeoutSeconds = 0; // bulk loads take as long as they take
    db::Connection c(QStringLiteral("generator"));
    QString error;
    if (!c.open(s, &error)) {
        std::fprintf(stderr, "cannot connect: %s\n", qPrintable(error));
        return 1;
    }
    try {
        // Only the migrations run. No data or files are written.
        if (o.schemaOnly) {
            db::applyMigrations(c);
            return 0;
        }
        Generator(o, c).run();
    } catch (const db::AppError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text()));
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
