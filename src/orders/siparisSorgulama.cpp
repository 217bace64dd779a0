/*
 * Builds and runs the order query screen. The search panel is read into an OrderSearch by arama,
 * turned into criteria by orderListCriteria and opened on quSiparisSorgu, which the grid shows
 * with footer sums. Marks, paid amounts and discounts typed into the grid are stored through hooks
 * on quSiparisSorgu, and a typed discount is checked against the order total before it is posted.
 * m_criteria holds the last search that could be built, so the report and the selected-orders
 * listing can swap the criteria and then reopen the plain list. m_building keeps the rebuild
 * handler quiet while code itself sets the dates.
 */
#include "orders/siparisSorgulama.h"
#include "orders/pricing.h"
#include "orders/orderbook.h"
#include "orders/receiptheading.h"
#include "orders/siparisDetay.h"
#include "orders/siparisalma.h"

#include "screen/dateedit.h"
#include "screen/grid.h"
#include "screen/messages.h"
#include "screen/registry.h"
#include "screen/reportoutput.h"
#include "db/dataset.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orders {

namespace {

// Each filter box starts in the partially checked middle state. ticked treats that state the same
// as unchecked, so a fresh panel filters on none of them.
QCheckBox* threeState(const QString& text)
{
    auto* cb = new QCheckBox(text);
    cb->setTristate(true);
    cb->setCheckState(Qt::PartiallyChecked);
    return cb;
}

bool ticked(const QCheckBox* cb) { return cb->checkState() == Qt::Checked; }

} // namespace

TfrmsiparisSorgulama::TfrmsiparisSorgulama(screen::Registry& registry, QWidget* parent) : Screen(registry, parent)
{
    setWindowTitle(QStringLiteral("Sipariş Sorgulama"));
    resize(1200, 700);

    quSiparisSorgu = new db::DataSet(this);
    defineOrderList(*quSiparisSorgu);
    quSiparisRapor = new db::DataSet(this);
    ReceiptOptions ro;
    // The net amount of every receipt row is read from the list's current order, not from the
    // dataset and row passed in. fisYazdir opens the receipt of that same current order, so the
    // two agree.
    ro.netTutar = [this](const db::DataSet&, int) {
        return QVariant(netTutar(number(quSiparisSorgu->value(QStringLiteral("Toplam_Tutar"))),
                                 number(quSiparisSorgu->value(QStringLiteral("iskontoTutari")))));
    };
    defineReceipt(*quSiparisRapor, ro);

    auto* layout = new QVBoxLayout(this);
    auto* panel = new QGroupBox(QStringLiteral("Arama Kriterleri"));
    auto* g = new QGridLayout(panel);
    edBaslangic = new screen::DateEdit;
    edBitis = new screen::DateEdit;
    edMusteriAdi = new QLineEdit;
    edMusteriSoyadi = new QLineEdit;
    edSiparisNo = new QLineEdit;
    g->addWidget(new QLabel(QStringLiteral("Başlangıç Tarihi")), 0, 0);
    g->addWidget(edBaslangic, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Bitiş Tarihi")), 1, 0);
    g->addWidget(edBitis, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Müşteri Adı :")), 0, 2);
    g->addWidget(edMusteriAdi, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Müşteri Soyadı :")), 1, 2);
    g->addWidget(edMusteriSoyadi, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Sipariş No :")), 2, 2);
    g->addWidget(edSiparisNo, 2, 3);
    cbOdemesiYapilmayanlar = threeState(QStringLiteral("Ödemesi Yapılmayanlar"));
    cbOdemesiYapilanlar = threeState(QStringLiteral("Ödemesi Yapılanlar"));
    cbTeslimEdilmeyenler = threeState(QStringLiteral("Teslim Edilmeyenler"));
    cbTeslimEdilenler = threeState(QStringLiteral("Teslim Edilenler"));
    cbOverlok = threeState(QStringLiteral("Overlok İşlemi Yapılanlar"));
    cbSevk1 = threeState(QStringLiteral("1.Sevk"));
    cbSevk2 = threeState(QStringLiteral("2.Sevk"));
    cbBugun = threeState(QStringLiteral("Bugünkü Siparişler"));
    g->addWidget(cbOdemesiYapilmayanlar, 0, 4);
    g->addWidget(cbOdemesiYapilanlar, 1, 4);
    g->addWidget(cbTeslimEdilmeyenler, 0, 5);
    g->addWidget(cbTeslimEdilenler, 1, 5);
    g->addWidget(cbOverlok, 2, 4);
    g->addWidget(cbSevk1, 0, 6);
    g->addWidget(cbSevk2, 1, 6);
    g->addWidget(cbBugun, 2, 5);
    btnAra = new QPushButton(QStringLiteral("Ara"));
    btnSecilenleriListele = new QPushButton(QStringLiteral("Seçilenleri Listele"));
    btnRaporAlma = new QPushButton(QStringLiteral("Rapor Alma"));
    btnKapat = new QPushButton(QStringLiteral("Kapat"));
    auto* buttons = new QHBoxLayout;
    // Auto-default is off so that Enter pressed in a search field does not also press one of these
    // buttons.
    for (QPushButton* b : {btnAra, btnSecilenleriListele, btnRaporAlma, btnKapat}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    // The button row spans all seven grid columns used by the fields and boxes above.
    g->addLayout(buttons, 3, 0, 1, 7);
    layout->addWidget(panel);

    gridSiparis = new screen::Grid;
    using G = screen::Grid;
    // The cells meant for input are the three CheckBox columns plus iskontoTutari and
    // Odenen_Tutar, which carry no ReadOnly flag. The dataset hooks below decide when those
    // changes are stored.
    gridSiparis->addColumn(QStringLiteral("ciktiAlma"), QStringLiteral("ciktiAlma"), G::CheckBox)
        .addColumn(QStringLiteral("siparisNo"), QStringLiteral("SiparisNo"), G::ReadOnly)
        .addColumn(QStringLiteral("TeslimDurumu"), QStringLiteral("TeslimDurumu"), G::CheckBox)
        .addColumn(QStringLiteral("musSoyad"), QStringLiteral("Soyadı"), G::ReadOnly)
        .addColumn(QStringLiteral("musAd"), QStringLiteral("Müşteri Adı"), G::ReadOnly)
        .addColumn(QStringLiteral("telefon1"), QStringLiteral("Telefon"), G::ReadOnly)
        .addColumn(QStringLiteral("halıadedi"), QStringLiteral("Halı Adedi"), G::ReadOnly)
        .addColumn(QStringLiteral("Toplam_Tutar"), QStringLiteral("Toplam_Tutar"), G::ReadOnly)
        .addColumn(QStringLiteral("iskontoTutari"), QStringLiteral("iskontoTutari"))
        .addColumn(QStringLiteral("Odenen_Tutar"), QStringLiteral("Odenen_Tutar"))
        .addColumn(QStringLiteral("Kalan_Tutar"), QStringLiteral("Kalan_Tutar"), G::ReadOnly)
        .addColumn(QStringLiteral("Adres"), QStringLiteral("Adres"), G::ReadOnly)
        .addColumn(QStringLiteral("Teslimalinan_Tarih"), QStringLiteral("Teslimalinan_Tarih"), G::ReadOnly)
        .addColumn(QStringLiteral("OdemeDurumu"), QStringLiteral("OdemeDurumu"), G::CheckBox)
        .addColumn(QStringLiteral("overlokSayisi"), QStringLiteral("overlokSayisi"), G::ReadOnly)
        .addColumn(QStringLiteral("sevkZamani"), QStringLiteral("sevkZamani"), G::ReadOnly);
    gridSiparis->setDataSet(quSiparisSorgu);
    gridSiparis->setEmptyText(QStringLiteral("Kriterlere uygun veri bulunamadı"));
    gridSiparis->addFooterSum(QStringLiteral("Toplam_Tutar"));
    gridSiparis->addFooterSum(QStringLiteral("Kalan_Tutar"), kKalanTutarSum);
    gridSiparis->addFooterSum(QStringLiteral("halıadedi"));
    layout->addWidget(gridSiparis, 1);

    // Payment, delivery and print marks and the paid amount are stored the moment they change;
    // the payment mark and the discount when the row is left.
    // A discount typed above the order's total is not stored; the row stays for correction.
    quSiparisSorgu->beforePost << [this](db::DataSet& d) {
        // The flag is set only when iskontoTutari itself changed, so a row posted for a mark or a
        // paid amount is not held back by its discount.
        if (!m_iskontoYazildi)
            return;
        // An empty problem text means the amount passes. Any other text is thrown from beforePost
        // as a Refusal, which stops the post.
        const QString problem = discountAmountProblem(number(d.value(QStringLiteral("iskontoTutari"))),
                                                      number(d.value(QStringLiteral("Toplam_Tutar"))));
        if (!problem.isEmpty())
            throw screen::Refusal(problem);
    };
    quSiparisSorgu->afterPost << [this](db::DataSet&) { m_iskontoYazildi = false; };
    // Any move out of Edit, whether by post, cancel or a reopened list, clears the flag so that
    // the next row's edit starts without it.
    connect(quSiparisSorgu, &db::DataSet::stateChanged, this, [this](db::DataSet::State st) {
        if (st != db::DataSet::State::Edit)
            m_iskontoYazildi = false;
    });
    quSiparisSorgu->fieldChanged << [this](db::DataSet& d, const QString& field) {
        if (field.compare(QStringLiteral("iskontoTutari"), Qt::CaseInsensitive) == 0)
            m_iskontoYazildi = true;
        // These three fields post at once, while iskontoTutari and OdemeDurumu stay pending until
        // the row is left. Field names are compared without regard to case, and post is only
        // called while the dataset still has something to store.
        for (const char* now : {"ciktiAlma", "TeslimDurumu", "Odenen_Tutar"})
            if (field.compare(QLatin1String(now), Qt::CaseInsensitive) == 0 && d.hasPendingChanges())
                d.post();
    };

    // Every search trigger runs sorguOlustur through run. While m_building is true the handler
    // does nothing, so code that sets several fields can finish first and then search once.
    auto rebuild = [this] {
        if (!m_building)
            run([this] { sorguOlustur(); });
    };
    connect(edBaslangic, &screen::DateEdit::valueEdited, this, rebuild);
    connect(edBitis, &screen::DateEdit::valueEdited, this, rebuild);
    // The name fields search on every keystroke. The order number field is not connected here and
    // searches only on Enter.
    connect(edMusteriAdi, &QLineEdit::textChanged, this, rebuild);
    connect(edMusteriSoyadi, &QLineEdit::textChanged, this, rebuild);
    for (QCheckBox* cb : {cbOdemesiYapilmayanlar, cbOdemesiYapilanlar, cbTeslimEdilmeyenler, cbTeslimEdilenler,
                          cbOverlok, cbSevk1, cbSevk2})
        connect(cb, &QCheckBox::stateChanged, this, rebuild);
    // arama does not read cbBugun; ticking it only sets both dates to today. m_building keeps the
    // two setValue calls from each starting a search before the single rebuild at the end. The box
    // is connected to clicked, so only a user's click sets the dates.
    connect(cbBugun, &QCheckBox::clicked, this, [this, rebuild] {
        m_building = true;
        edBaslangic->setValue(QDate::currentDate());
        edBitis->setValue(QDate::currentDate());
        m_building = false;
        rebuild();
    });
    onEnter(edSiparisNo, [this] { sorguOlustur(); });
    connect(btnAra, &QPushButton::clicked, this, rebuild);
    connect(btnSecilenleriListele, &QPushButton::clicked, this, [this] { run([this] { secilenleriListele(); }); });
    connect(btnRaporAlma, &QPushButton::clicked, this, [this] { run([this] { raporAlma(); }); });
    connect(btnKapat, &QPushButton::clicked, this, &QWidget::close);
    // F6 prints the current order's receipt and F7 closes the screen. Both are called directly
    // rather than through run.
    onKey(Qt::Key_F6, [this] { fisYazdir(); });
    onKey(Qt::Key_F7, [this] { close(); });
    connect(gridSiparis, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& i) { run([this, i] { satirTiklandi(i.row()); }); });
    // A double click in a cell that can be edited edits it; elsewhere it opens the detail.
    connect(gridSiparis, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
        // Check-box cells are user-checkable, so a double click on a mark changes the mark rather
        // than opening the detail.
        if (i.flags() & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable))
            return;
        run([this, i] { satirCiftTiklandi(i.row()); });
    });
}

// Each showing resets the range to run from ten days before today up to today and then searches
// once. The guard stops the date setters from triggering searches of their own.
void TfrmsiparisSorgulama::afterShow()
{
    m_building = true;
    edBitis->setValue(QDate::currentDate());
    edBaslangic->setValue(QDate::currentDate().addDays(-10));
    m_building = false;
    sorguOlustur();
}

void TfrmsiparisSorgulama::closeEvent(QCloseEvent* event)
{
    // A payment mark or discount typed into the list is kept, not lost with the screen.
    if (quSiparisSorgu->hasPendingChanges() && !run([this] { quSiparisSorgu->checkBrowseMode(); })) {
        // run reports false when storing the pending row fails, for example for a discount above
        // the total. The close is then ignored and the row stays open for correction.
        event->ignore();
        return;
    }
    Screen::closeEvent(event);
    // Screen::closeEvent may still refuse the close, so the detail screens are moved only once the
    // close really goes ahead.
    if (!event->isAccepted())
        return;
    // Detail screens opened from here stay open after the list has gone.
    for (TfrmsiparisDetay* d : findChildren<TfrmsiparisDetay*>(Qt::FindDirectChildrenOnly)) {
        if (!d->isVisible())
            continue;
        // Detail windows opened while this list was modal are its children. Reparented to the main
        // window as separate windows, they remain open after the list is gone; hidden ones are
        // left where they are.
        d->setParent(registry().mainWindow(), Qt::Window);
        d->showBeside();
    }
}

// Takes a snapshot of the panel. cbBugun has no field of its own and acts only through the dates.
OrderSearch TfrmsiparisSorgulama::arama() const
{
    OrderSearch s;
    s.from = edBaslangic->value();
    s.to = edBitis->value();
    s.ad = edMusteriAdi->text();
    s.soyad = edMusteriSoyadi->text();
    s.siparisNo = edSiparisNo->text();
    s.odemesiYapilmayanlar = ticked(cbOdemesiYapilmayanlar);
    s.odemesiYapilanlar = ticked(cbOdemesiYapilanlar);
    s.teslimEdilmeyenler = ticked(cbTeslimEdilmeyenler);
    s.teslimEdilenler = ticked(cbTeslimEdilenler);
    s.overlok = ticked(cbOverlok);
    s.sevk1 = ticked(cbSevk1);
    s.sevk2 = ticked(cbSevk2);
    return s;
}

void TfrmsiparisSorgulama::listeyiAc(const db::Criteria& c)
{
    // A pending grid edit is stored first, or its Refusal is thrown, before close drops the rows.
    // The criteria are swapped only while the dataset is closed.
    quSiparisSorgu->checkBrowseMode();
    quSiparisSorgu->close();
    quSiparisSorgu->setCriteria(c);
    quSiparisSorgu->open(); // the grid's footer follows the opening
}

void TfrmsiparisSorgulama::sorguOlustur()
{
    quSiparisSorgu->checkBrowseMode();
    try {
        // m_criteria is replaced only when orderListCriteria succeeds, so it always holds the last
        // search that could be built.
        m_criteria = orderListCriteria(arama());
    } catch (...) {
        // A search that cannot run leaves the list empty until a later one can.
        quSiparisSorgu->close();
        // The footer is refreshed by hand because no opening follows, so the sums of the previous
        // list do not stay on screen. The rethrow lets run show the reason.
        gridSiparis->refreshFooter();
        throw;
    }
    listeyiAc(m_criteria);
}

void TfrmsiparisSorgulama::secilenleriListele()
{
    db::Criteria selected = m_criteria;
    // Narrows the last valid search to the orders whose print mark is set.
    selected.raw(QStringLiteral("siparis_master.ciktiAlma = 1"));
    listeyiAc(selected);
    // When readForReport declines, the plain list is put back at once. After the preview it is put
    // back as well.
    if (!readForReport({quSiparisSorgu})) {
        listeyiAc(m_criteria);
        return;
    }
    reports::Report r(QString::fromLatin1(kSecilenlerSablonu));
    // The heading describes the panel as it is now.
    addListHeading(r, *quSiparisSorgu->connection(), QStringLiteral("Seçilen Siparişler"), describe(arama()));
    r.add(kListDataSet, *quSiparisSorgu);
    registry().reports().preview(r, this);
    listeyiAc(m_criteria);
}

void TfrmsiparisSorgulama::raporAlma()
{
    // Reopening stores any pending grid edit and reads the rows afresh, so the report shows what
    // is stored.
    listeyiAc(m_criteria);
    if (!readForReport({quSiparisSorgu}))
        return;
    reports::Report r(QString::fromLatin1(kListeSablonu));
    addListHeading(r, *quSiparisSorgu->connection(), QStringLiteral("Sipariş Listesi"), describe(arama()));
    r.add(kListDataSet, *quSiparisSorgu);
    registry().reports().preview(r, this);
}

void TfrmsiparisSorgulama::fisYazdir()
{
    // Nothing happens unless the list is open, has a current row and that row's print mark equals
    // 1.
    if (!quSiparisSorgu->isOpen() || quSiparisSorgu->currentRow() < 0
        || quSiparisSorgu->value(QStringLiteral("ciktiAlma")).toInt() != 1)
        return;
    // A pending edit is stored first so that the receipt reads stored values.
    quSiparisSorgu->checkBrowseMode();
    quSiparisRapor->close();
    quSiparisRapor->setCriteria(receiptOf(quSiparisSorgu->value(QStringLiteral("siparisNo"))));
    quSiparisRapor->open();
    reports::Report r(QString::fromLatin1(kFisSablonu));
    addReceiptHeading(r, *quSiparisRapor->connection(), quSiparisSorgu->value(QStringLiteral("siparisNo")));
    r.add(kReceiptDataSet, *quSiparisRapor);
    r.add(kReceiptOrders, receiptOrders(*quSiparisRapor));
    // print returns false on failure, and the user is told in a plain message rather than through
    // an error.
    if (!registry().reports().print(r))
        messages().plain(QStringLiteral("Fiş yazdırılamadı: yazıcı bulunamadı ya da yazdırma başarısız oldu."), this);
}

void TfrmsiparisSorgulama::satirTiklandi(int row)
{
    // A click acts only in opening mode 1, which is the order search of the order entry screen.
    if (openingMode() != 1 || row < 0)
        return;
    // The number is read from the clicked row, which need not be the dataset's current row.
    const QVariant no = quSiparisSorgu->valueAt(row, QStringLiteral("siparisNo"));
    quSiparisSorgu->checkBrowseMode();
    close();
    // Order entry registers itself with setCurrent before opening this list. When no such screen
    // is current, the number is dropped.
    if (auto* s = registry().current<Tfrmsiparisal>())
        s->siparisSecildi(no.toLongLong());
}

void TfrmsiparisSorgulama::satirCiftTiklandi(int row)
{
    // In mode 1 a double click does nothing, because the single click has already closed the list.
    if (openingMode() == 1 || row < 0 || !quSiparisSorgu->isOpen())
        return;
    const QVariant no = quSiparisSorgu->valueAt(row, QStringLiteral("siparisNo"));
    auto* s = registry().open<TfrmsiparisDetay>(screen::Registry::Beside);
    if (isModal()) {
        // While this list is shown modally only its own windows take input: the detail
        // becomes one of them until the list closes.
        s->setParent(this, Qt::Window);
        s->showBeside();
    }
    // siparisGoster writes the number into the detail screen's order field and searches it.
    s->siparisGoster(no);
}

} // namespace orders
