/*
 * Builds the subscriber query screen: search fields above a read-only grid over quSorgu, with the
 * search run again as most fields change. sorguOlustur checks the fields first without the
 * database, then looks up the district and neighbourhood keys, filters quSorgu and keeps the
 * criteria in m_criteria. mesajGonder reuses m_criteria to count and collect mobile numbers, so it
 * always works on the last search that succeeded. A row chosen by a press or by Enter is handed on
 * according to openingMode(): to the current order through the order-taking service, or to a
 * Tfrmcari card. afterShow refills the two combos each time the screen is shown.
 */
#include "subscribers/abonesorgulama.h"
#include "subscribers/cari.h"
#include "subscribers/customerdata.h"
#include "handoff/sms.h"

#include "screen/grid.h"
#include "screen/messages.h"
#include "screen/registry.h"
#include "db/dataset.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace subscribers {

Tfrmabonesorgulama::Tfrmabonesorgulama(screen::Registry& registry, QWidget* parent) : Screen(registry, parent)
{
    setObjectName(QStringLiteral("frmabonesorgulama"));
    setWindowTitle(QStringLiteral("Abone Sorgulama"));

    quSorgu = new db::DataSet(this);
    quSorgu->setObjectName(QStringLiteral("quSorgu"));
    setupSubscriberQuery(*quSorgu);

    auto* criteria = new QGroupBox(this);
    auto* cl = new QGridLayout(criteria);
    // Each criterion takes two grid columns, a label and then its field, so col 1 puts the label
    // in column 2 and the field in column 3.
    auto line = [&](const char* name, const QString& caption, int row, int col) {
        auto* e = new QLineEdit(criteria);
        e->setObjectName(QLatin1String(name));
        cl->addWidget(new QLabel(caption, criteria), row, col * 2);
        cl->addWidget(e, row, col * 2 + 1);
        return e;
    };
    auto combo = [&](const char* name, const QString& caption, int row, int col) {
        auto* c = new QComboBox(criteria);
        c->setObjectName(QLatin1String(name));
        cl->addWidget(new QLabel(caption, criteria), row, col * 2);
        cl->addWidget(c, row, col * 2 + 1);
        return c;
    };
    edAd = line("edAd", QStringLiteral("Adı"), 0, 0);
    edSoyad = line("edSoyad", QStringLiteral("Soyadı"), 1, 0);
    edTelefon = line("edTelefon", QStringLiteral("Telefon"), 2, 0);
    edAboneNo = line("edAboneNo", QStringLiteral("Abone Numarası"), 3, 0);
    comboIlce = combo("comboIlce", QStringLiteral("İlçe"), 0, 1);
    comboMahalle = combo("comboMahalle", QStringLiteral("Mahalle"), 1, 1);
    edCadde = line("edCadde", QStringLiteral("Cadde"), 2, 1);

    btnAra = new QPushButton(QStringLiteral("Ara"), this);
    btnAra->setObjectName(QStringLiteral("btnAra"));
    btnKapat = new QPushButton(QStringLiteral("Kapat"), this);
    btnKapat->setObjectName(QStringLiteral("btnKapat"));
    btnMesaj = new QPushButton(QStringLiteral("Mesaj Gönderme"), this);
    btnMesaj->setObjectName(QStringLiteral("btnMesaj"));
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(btnAra);
    buttons->addWidget(btnMesaj);
    buttons->addWidget(btnKapat);
    buttons->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(criteria, 1);
    top->addLayout(buttons);

    viewSorgu = new screen::Grid(this);
    viewSorgu->setObjectName(QStringLiteral("viewSorgu"));
    viewSorgu->setDataSet(quSorgu);
    const int ro = screen::Grid::ReadOnly;
    viewSorgu->addColumn(QStringLiteral("cariNo"), QStringLiteral("cariNo"), ro);
    viewSorgu->addColumn(QStringLiteral("abonesoyad"), QStringLiteral("Soyadı"), ro);
    viewSorgu->addColumn(QStringLiteral("abonead"), QStringLiteral("Adı"), ro);
    viewSorgu->addColumn(QStringLiteral("telefon"), QStringLiteral("Telefon"), ro);
    viewSorgu->addColumn(QStringLiteral("ilce"), QStringLiteral("İlçe"), ro);
    viewSorgu->addColumn(QStringLiteral("mahalle"), QStringLiteral("Mahalle"), ro);
    viewSorgu->addColumn(QStringLiteral("cadde"), QStringLiteral("Cadde"), ro);
    viewSorgu->addColumn(QStringLiteral("tamAdres"), QStringLiteral("tamAdres"), ro, 320);
    viewSorgu->addColumn(QStringLiteral("gsm"), QStringLiteral("GSM"), ro);
    viewSorgu->setEmptyText(QStringLiteral("Aradığınız kritete uygun veri bulunamadı"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(viewSorgu, 1);
    resize(1000, 600);

    // The query is opened when the screen is shown, not while it is being built.
    openOnShow({quSorgu});

    // Typing in the telephone and account number fields does not search; those two take effect
    // only through Ara or through a change in another field.
    auto search = [this] { sorguOlustur(); };
    connect(edAd, &QLineEdit::textChanged, this, search);
    connect(edSoyad, &QLineEdit::textChanged, this, search);
    connect(edCadde, &QLineEdit::textChanged, this, search);
    connect(comboIlce, &QComboBox::currentTextChanged, this, search);
    connect(comboMahalle, &QComboBox::currentTextChanged, this, search);
    onEnter(edAd, search);
    onEnter(edSoyad, search);
    connect(btnAra, &QPushButton::clicked, this, search);
    connect(btnKapat, &QPushButton::clicked, this, &QWidget::close);
    connect(btnMesaj, &QPushButton::clicked, this, [this] { run([this] { mesajGonder(); }); });
    // A mouse press, not only a full click, chooses the row.
    connect(viewSorgu, &QAbstractItemView::pressed, this,
            [this](const QModelIndex& index) { run([this, index] { satirSecildi(index.row()); }); });
    // From the keyboard, Enter on a row chooses it as a click does.
    onEnter(viewSorgu, [this] { satirSecildi(viewSorgu->currentIndex().row()); });
}

void Tfrmabonesorgulama::afterShow()
{
    // The district and neighbourhood names offered; the first, empty entry searches them all.
    for (auto [combo, names] : {std::pair{comboIlce, districtNames(*quSorgu->connection())},
                                std::pair{comboMahalle, neighbourhoodNames(*quSorgu->connection())}}) {
        // Without the blocker, clearing and refilling would emit currentTextChanged and start a
        // search for each step.
        const QSignalBlocker block(combo);
        const QString chosen = combo->currentText();
        combo->clear();
        combo->addItem(QString());
        combo->addItems(names);
        // The previous choice is kept if it is still offered. Otherwise findText gives -1, max
        // makes it 0, and the empty entry is selected, so the search covers every district or
        // neighbourhood.
        combo->setCurrentIndex(std::max(0, int(combo->findText(chosen))));
    }
    edAd->setFocus(Qt::OtherFocusReason);
}

void Tfrmabonesorgulama::sorguOlustur()
{
    SubscriberSearch s;
    s.ad = edAd->text();
    s.soyad = edSoyad->text();
    s.telefon = edTelefon->text();
    s.aboneNumarasi = edAboneNo->text();
    s.ilce = comboIlce->currentText();
    s.mahalle = comboMahalle->currentText();
    s.cadde = edCadde->text();
    try {
        // This first pass has no connection and only validates the fields. A bad value throws
        // before any lookup or filtering is done.
        subscriberSearchCriteria(s);
    } catch (const InvalidSearch& e) {
        // A message that starts with "Telefon" points at the telephone field; any other rejection
        // points at the account number field.
        rejectSearch(e.message(), e.message().startsWith(QLatin1String("Telefon")) ? edTelefon : edAboneNo, quSorgu);
        return;
    }
    // The district and neighbourhood are searched by their keys (looked up here).
    run([this, s] {
        // The criteria are stored before filtering, so "Mesaj Gönderme" uses exactly the criteria
        // the grid shows.
        m_criteria = subscriberSearchCriteria(s, *quSorgu->connection());
        quSorgu->filter(m_criteria);
    });
}

handoff::OrderCustomer SubscriberChoice::forOrder() const
{
    handoff::OrderCustomer o;
    o.musteriNo = cariNo;
    o.ad = abonead;
    o.soyad = abonesoyad;
    o.adres = tamAdres;
    QVariantList phones;
    // Numbers are taken in the order telefon, telefon2, gsm, and null or non-positive ones are
    // skipped. For example, with telefon null, telefon2 0 and gsm set, gsm becomes telefon1 and
    // telefon2 stays an invalid QVariant, because QList::value returns a default value past the
    // end.
    for (const QVariant& p : {telefon, telefon2, gsm})
        if (!p.isNull() && p.toLongLong() > 0)
            phones << p;
    o.telefon1 = phones.value(0);
    o.telefon2 = phones.value(1);
    return o;
}

SubscriberChoice Tfrmabonesorgulama::choiceAt(int row) const
{
    SubscriberChoice c;
    // Values are read from the given row, not from the data set's current row.
    auto v = [&](const char* f) { return quSorgu->valueAt(row, QLatin1String(f)); };
    c.aboneno = v("Aboneno").toLongLong();
    c.cariNo = v("cariNo");
    c.abonead = v("abonead").toString();
    c.abonesoyad = v("abonesoyad").toString();
    c.tamAdres = v("tamAdres").toString();
    c.telefon = v("telefon");
    c.telefon2 = v("telefon2");
    c.gsm = v("gsm");
    return c;
}

void Tfrmabonesorgulama::satirSecildi(int row)
{
    // This also covers -1, which Enter gives when the grid has no current index.
    if (row < 0 || row >= quSorgu->rowCount())
        return;
    switch (openingMode()) {
    case SiparisIcin: {
        auto* orders = registry().service<handoff::OrderTaking>();
        // If there is no order service, or it refuses the customer, the screen stays open.
        if (!orders || !orders->putCustomerOnCurrentOrder(choiceAt(row).forOrder()))
            return;
        close();
        break;
    }
    case KartaGoster: {
        // The key and the registry are taken before close(). After it, only they and the card are
        // used.
        const qlonglong aboneno = quSorgu->valueAt(row, QStringLiteral("Aboneno")).toLongLong();
        screen::Registry& r = registry();
        Tfrmcari* card = r.current<Tfrmcari>();
        close();
        // If no card is open yet, a new one is opened beside this screen.
        if (!card)
            card = r.open<Tfrmcari>(screen::Registry::Beside);
        card->musteriGoster(aboneno);
        card->showBeside();
        break;
    }
    default:
        break; // the customer lists: a click only selects the row
    }
}

void Tfrmabonesorgulama::mesajGonder()
{
    if (quSorgu->rowCount() == 0) {
        messages().plain(QStringLiteral("Gönderilecek Numara Yok"), this);
        return;
    }
    auto* sms = registry().service<handoff::SmsSending>();
    // Without an SMS service the button does nothing.
    if (!sms)
        return;
    // Every customer found, not only the rows read so far; those without a mobile number are skipped.
    // A large selection says first how many numbers it will add.
    const qlonglong count = mobileNumberCount(*quSorgu->connection(), m_criteria);
    // The count is formatted with the locale's digit grouping. Confirmation is asked only above
    // kMobileNumbersAskAbove, and refusing adds no numbers.
    if (count > kMobileNumbersAskAbove
        && !messages().confirm(QStringLiteral("Mesaj listesine %1 numara eklenecek. Devam edilsin mi?")
                                   .arg(QLocale().toString(count)),
                               QStringLiteral("Mesaj Gönderme"), this))
        return;
    // This is a second query with the same criteria; the numbers are not read from the grid.
    const auto numbers = mobileNumbers(*quSorgu->connection(), m_criteria);
    sms->openWithNumbers(numbers);
}

} // namespace subscribers
