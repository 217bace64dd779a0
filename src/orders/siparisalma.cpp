/*
 * Runs the order entry screen on four datasets. The header table tbSiparisMaster is bound to the
 * upper fields, and the line table tbSiparisDetay is shown in the grid, narrowed to the header on
 * screen. The product list quUrun sits behind the carpet type editor, and quSiparisRapor holds the
 * receipt. Hooks keep these in step: a header change or post refilters the lines, and each stored
 * line refilters lines and receipt, narrows the products and enables the discount button.
 * satirKontrol prices and checks each line before it is stored, and other screens hand results
 * back through musteriSecildi and siparisSecildi after setCurrent registers this screen.
 */
#include "orders/siparisalma.h"
#include "orders/iskonto.h"
#include "orders/orderbook.h"
#include "orders/receiptheading.h"
#include "orders/pricing.h"
#include "orders/productdelegate.h"
#include "orders/siparisSorgulama.h"

#include "screen/dateedit.h"
#include "screen/grid.h"
#include "screen/messages.h"
#include "screen/registry.h"
#include "screen/reportoutput.h"
#include "db/connection.h"
#include "db/dataset.h"
#include "handoff/ordering.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace orders {

namespace {

// The confirmation and deletion texts are shared by the header buttons and the line buttons.
const QString kKayitOnayiText = QStringLiteral("Kayıt İşlemini onaylıyor musunuz?");
const QString kKayitOnayiTitle = QStringLiteral("Kayıt Onayı");
const QString kSilmeText = QStringLiteral("Şu anki kaydı silmek istediğinizden emin misiniz?");
const QString kSilmeTitle = QStringLiteral("Silme Onayı");

// The hint serves as both caption and tooltip. Callers may replace either one, as the order search
// button does with its caption.
QPushButton* button(const QString& hint, QWidget* parent = nullptr)
{
    auto* b = new QPushButton(hint, parent);
    b->setToolTip(hint);
    b->setAutoDefault(false);
    return b;
}

} // namespace

Tfrmsiparisal::Tfrmsiparisal(screen::Registry& registry, QWidget* parent) : Screen(registry, parent)
{
    setWindowTitle(QStringLiteral("Sipariş Alma"));
    resize(980, 720);

    tbSiparisMaster = new db::DataSet(this);
    defineHeaderTable(*tbSiparisMaster);
    tbSiparisDetay = new db::DataSet(this);
    defineLineTable(*tbSiparisDetay);
    // The line table starts tied to no order, so it shows no lines until satirFiltrele narrows it
    // to the header shown.
    tbSiparisDetay->setCriteria(oneOrder(QVariant()));
    quUrun = new db::DataSet(this);
    defineProductList(*quUrun);
    quSiparisRapor = new db::DataSet(this);
    ReceiptOptions ro;
    ro.withHeaderNo = true;
    ro.statusFrom = tbSiparisMaster;
    // Each receipt row's net amount comes from m_lineTotal and that row's discount. fis sets
    // m_lineTotal to the order's line sum before the receipt is read.
    ro.netTutar = [this](const db::DataSet& d, int row) {
        return QVariant(netTutar(m_lineTotal, number(d.valueAt(row, QStringLiteral("iskontoTutari")))));
    };
    defineReceipt(*quSiparisRapor, ro);
    quSiparisRapor->setCriteria(receiptOf(QVariant()));

    auto* layout = new QVBoxLayout(this);
    auto* header = new QGroupBox(QStringLiteral("Siparişle ilgili Genel Bilgiler"));
    buildHeader(header);
    layout->addWidget(header);
    auto* lines = new QGroupBox(QStringLiteral("Halı Bilgilerinin Girilmesi"));
    buildLines(lines);
    layout->addWidget(lines, 1);
    auto* hint = new QLabel(QStringLiteral("F2 Yeni Sipariş F3 Siparişi Onayla F4 Yeni Ürün F5 Ürünleri Onayla F6 Rapor "
                                           "Alma F7 Sayfa Kapama F8 Arama"));
    layout->addWidget(hint);
    // The key hint is also the screen's tooltip.
    setToolTip(hint->text());

    declareBehaviour();
}

void Tfrmsiparisal::buildHeader(QWidget* box)
{
    auto* g = new QGridLayout(box);
    edSiparisNo = new QLineEdit;
    edMusteriNo = new QLineEdit;
    edMusteriNo->setReadOnly(true);
    edTeslimAlinanTarih = new screen::DateEdit;
    edTeslimEdilecekTarih = new screen::DateEdit;
    edAd = new QLineEdit;
    edSoyad = new QLineEdit;
    edTeslimAlan = new QLineEdit;
    edAdres = new QPlainTextEdit;
    edAdres->setMaximumHeight(60);
    edTelefon1 = new QLineEdit;
    edTelefon2 = new QLineEdit;
    edAciklama = new QPlainTextEdit;
    edAciklama->setMaximumHeight(60);
    cbOdemeDurumu = new QCheckBox(QStringLiteral("Ödeme Durumu"));
    cbTeslimDurumu = new QCheckBox(QStringLiteral("Teslim Durumu"));
    cbOverlokDurumu = new QCheckBox(QStringLiteral("Overlok Durumu"));
    comboOverlokSayisi = new QComboBox;
    rbSevk1 = new QRadioButton(QStringLiteral("1.Sevk"));
    rbSevk2 = new QRadioButton(QStringLiteral("2.Sevk"));
    btnSiparisAra = button(QStringLiteral("Sipariş Arama"));
    // Only the caption becomes "..."; the tooltip keeps "Sipariş Arama".
    btnSiparisAra->setText(QStringLiteral("..."));

    auto label = [](const QString& t) { return new QLabel(t); };
    auto* noRow = new QHBoxLayout;
    noRow->addWidget(edSiparisNo);
    noRow->addWidget(btnSiparisAra);
    g->addWidget(label(QStringLiteral("Sipariş No *:")), 0, 0);
    g->addLayout(noRow, 0, 1);
    g->addWidget(label(QStringLiteral("MüşteriNo *:")), 1, 0);
    g->addWidget(edMusteriNo, 1, 1);
    g->addWidget(label(QStringLiteral("Adı")), 2, 0);
    g->addWidget(edAd, 2, 1);
    g->addWidget(label(QStringLiteral("Soyadı")), 3, 0);
    g->addWidget(edSoyad, 3, 1);
    g->addWidget(label(QStringLiteral("Teslim Alan")), 4, 0);
    g->addWidget(edTeslimAlan, 4, 1);
    g->addWidget(label(QStringLiteral("Adres :")), 5, 0);
    g->addWidget(edAdres, 5, 1);
    g->addWidget(label(QStringLiteral("Teslim Alınan Tarih")), 0, 2);
    g->addWidget(edTeslimAlinanTarih, 0, 3);
    g->addWidget(label(QStringLiteral("Teslim Edilecek Tarih")), 1, 2);
    g->addWidget(edTeslimEdilecekTarih, 1, 3);
    g->addWidget(label(QStringLiteral("Telefon1")), 2, 2);
    g->addWidget(edTelefon1, 2, 3);
    g->addWidget(label(QStringLiteral("Telefon2")), 3, 2);
    g->addWidget(edTelefon2, 3, 3);
    g->addWidget(label(QStringLiteral("Açıklama")), 4, 2);
    g->addWidget(edAciklama, 4, 3, 2, 1);
    auto* states = new QHBoxLayout;
    states->addWidget(cbOdemeDurumu);
    states->addWidget(cbTeslimDurumu);
    states->addWidget(cbOverlokDurumu);
    states->addWidget(comboOverlokSayisi);
    states->addSpacing(20);
    states->addWidget(label(QStringLiteral("Sevk Saati")));
    states->addWidget(rbSevk1);
    states->addWidget(rbSevk2);
    states->addStretch();
    g->addLayout(states, 6, 0, 1, 4);

    btnYeniKayit = button(QStringLiteral("Yeni Kayıt(F2)"));
    btnKayitSil = button(QStringLiteral("Kayıt Silme"));
    btnKayitOnayla = button(QStringLiteral("Kayıt Onayla(F3)"));
    btnVazgec = button(QStringLiteral("Vazgeç"));
    btnMusteriAra = button(QStringLiteral("Müşteri Arama"));
    // The tooltip names the F8 key instead of repeating the caption.
    btnMusteriAra->setToolTip(QStringLiteral("F8 Arama"));
    btnIskonto = button(QStringLiteral("İskonto"));
    btnYazdir = button(QStringLiteral("Yazdır"));
    btnKapat = button(QStringLiteral("Kapat"));
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {btnYeniKayit, btnKayitSil, btnKayitOnayla, btnVazgec, btnMusteriAra, btnIskonto, btnYazdir,
                           btnKapat})
        buttons->addWidget(b);
    buttons->addStretch();
    g->addLayout(buttons, 7, 0, 1, 4);
}

void Tfrmsiparisal::buildLines(QWidget* box)
{
    auto* v = new QVBoxLayout(box);
    v->addWidget(new QLabel(QStringLiteral("Halı Ekleme")));
    gridDetay = new screen::Grid;
    gridDetay->addColumn(QStringLiteral("SiparisNo"), QStringLiteral("SiparisNo"), screen::Grid::ReadOnly)
        .addColumn(QStringLiteral("HaliTipi"), QStringLiteral("HalıTipi"), screen::Grid::Editable, 200)
        .addColumn(QStringLiteral("Birim_Fiyat"), QStringLiteral("Birim_Fiyat"))
        .addColumn(QStringLiteral("En"), QStringLiteral("En"))
        .addColumn(QStringLiteral("Boy"), QStringLiteral("Boy"))
        .addColumn(QStringLiteral("m2"), QStringLiteral("m2"))
        .addColumn(QStringLiteral("Tutar"), QStringLiteral("Tutar"))
        .addColumn(QStringLiteral("Adet"), QStringLiteral("Adet"));
    gridDetay->setDataSet(tbSiparisDetay);
    gridDetay->setEmptyText(QStringLiteral("Kriterlere uygun veri bulunamadı"));
    gridDetay->addFooterSum(QStringLiteral("m2"));
    gridDetay->addFooterSum(QStringLiteral("Tutar"));
    gridDetay->setItemDelegateForColumn(gridDetay->columnOfField(QStringLiteral("HaliTipi")),
                                        new ProductDelegate(quUrun, gridDetay));
    v->addWidget(gridDetay, 1);

    btnSatirYeni = button(QStringLiteral("Yeni Kayıt(F4)"));
    btnSatirSil = button(QStringLiteral("Kayıt Silme"));
    btnSatirOnayla = button(QStringLiteral("Kayıt Onayla(F5)"));
    btnSatirVazgec = button(QStringLiteral("Vazgeç"));
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {btnSatirYeni, btnSatirSil, btnSatirOnayla, btnSatirVazgec})
        buttons->addWidget(b);
    buttons->addStretch();
    v->addLayout(buttons);
}

void Tfrmsiparisal::declareBehaviour()
{
    // All four datasets open when the screen is shown. Only the header's pending changes are
    // guarded on closing, so an unstored line is not asked about.
    openOnShow({tbSiparisMaster, tbSiparisDetay, quUrun, quSiparisRapor});
    guardClosing({tbSiparisMaster}, GuardText::PendingChanges);
    useErrorMapping(screen::MyException::standard());

    bind(edSiparisNo, tbSiparisMaster, QStringLiteral("SiparisNo"));
    bind(edMusteriNo, tbSiparisMaster, QStringLiteral("MusteriNo"));
    bind(edTeslimAlinanTarih, tbSiparisMaster, QStringLiteral("Teslimalinan_Tarih"));
    bind(edTeslimEdilecekTarih, tbSiparisMaster, QStringLiteral("Teslimedilecek_Tarih"));
    bind(edAd, tbSiparisMaster, QStringLiteral("musAd"));
    bind(edSoyad, tbSiparisMaster, QStringLiteral("musSoyad"));
    bind(edTeslimAlan, tbSiparisMaster, QStringLiteral("Teslim_Alan"));
    bind(edAdres, tbSiparisMaster, QStringLiteral("Adres"));
    bind(edTelefon1, tbSiparisMaster, QStringLiteral("telefon1"));
    bind(edTelefon2, tbSiparisMaster, QStringLiteral("telefon2"));
    bind(edAciklama, tbSiparisMaster, QStringLiteral("Aciklama"));
    bind(cbOdemeDurumu, tbSiparisMaster, QStringLiteral("OdemeDurumu"));
    bind(cbTeslimDurumu, tbSiparisMaster, QStringLiteral("TeslimDurumu"));
    bind(cbOverlokDurumu, tbSiparisMaster, QStringLiteral("overlokDurumu"));
    // The overlock count offers 1 to 12, and the text shown and the value stored are the same
    // number.
    screen::Binder::Items sayilar;
    for (int i = 1; i <= 12; ++i)
        sayilar << qMakePair(QString::number(i), QVariant(i));
    binder().bindItems(comboOverlokSayisi, tbSiparisMaster, QStringLiteral("overlokSayisi"), sayilar);
    // 1.Sevk stores 0 and 2.Sevk stores 1 in sevkSaati.
    binder().bindCodes({rbSevk1, rbSevk2}, tbSiparisMaster, QStringLiteral("sevkSaati"), {0, 1});
    screen::Binder::digitsOnly(edTelefon1, 18);
    screen::Binder::digitsOnly(edTelefon2, 18);

    // Enter moves through the header fields in this order, and from Açıklama it goes back to the
    // received date. From the read-only customer number, Enter leads to the name.
    enterChain({edSiparisNo, edAd, edSoyad, edTeslimAlan, edAdres, edTeslimAlinanTarih, edTeslimEdilecekTarih,
                edTelefon1, edTelefon2, edAciklama, edTeslimAlinanTarih});
    enterChain({edMusteriNo, edAd});

    // F3 posts the header straight away, without the confirmation and the number and name checks
    // of the Kayıt Onayla button. F6 previews with kFisSablonu, while the Yazdır button uses
    // kFisSablonu2.
    onKey(Qt::Key_F2, [this] { yeniKayit(); });
    onKey(Qt::Key_F3, [this] { kayitKaydet(); });
    onKey(Qt::Key_F4, [this] { satirYeni(); });
    onKey(Qt::Key_F5, [this] { satirKaydet(); });
    onKey(Qt::Key_F6, [this] { fisYazdir(QString::fromLatin1(kFisSablonu)); });
    onKey(Qt::Key_F7, [this] { close(); });
    onKey(Qt::Key_F8, [this] { musteriAra(); });

    // Button handlers run through run, while the function keys above call their methods directly.
    auto click = [this](QPushButton* b, std::function<void()> f) {
        connect(b, &QPushButton::clicked, this, [this, f = std::move(f)] { run(f); });
    };
    click(btnYeniKayit, [this] { yeniKayit(); });
    click(btnKayitSil, [this] { kayitSil(); });
    click(btnKayitOnayla, [this] { kayitOnayla(); });
    click(btnVazgec, [this] { vazgec(); });
    click(btnMusteriAra, [this] { musteriAra(); });
    click(btnSiparisAra, [this] { siparisAra(); });
    click(btnIskonto, [this] { iskontoAc(); });
    click(btnYazdir, [this] { fisYazdir(QString::fromLatin1(kFisSablonu2)); });
    click(btnKapat, [this] { close(); });
    click(btnSatirYeni, [this] { satirYeni(); });
    click(btnSatirSil, [this] { satirSil(); });
    click(btnSatirOnayla, [this] { satirOnayla(); });
    click(btnSatirVazgec, [this] { satirVazgec(); });

    // A new header: its defaults, no discount before it has lines, the number typed first.
    tbSiparisMaster->afterInsert << [this](db::DataSet& d) {
        // The defaults are stamped with the current time. The focus change is deferred to the
        // event loop so that it lands after the caller's own steps.
        setHeaderDefaults(d, QDateTime::currentDateTime());
        btnIskonto->setEnabled(false);
        QTimer::singleShot(0, edSiparisNo, [e = edSiparisNo] { e->setFocus(Qt::OtherFocusReason); });
    };
    // A number already in use is refused with the next free one proposed (the key would refuse
    // it anyway, with no word of why).
    tbSiparisMaster->beforePost << [](db::DataSet& d) {
        // Only a new header is checked. A number of 0 or less is left to the key and to
        // kayitOnayla's check.
        if (d.state() != db::DataSet::State::Insert)
            return;
        const qlonglong no = d.value(QStringLiteral("SiparisNo")).toLongLong();
        if (no > 0 && orderNumberInUse(*d.connection(), no))
            throw screen::Refusal(duplicateOrderNumberText(*d.connection(), no));
    };
    // After a header post the lines are refiltered, so a new header that now has its number shows
    // its lines.
    tbSiparisMaster->afterPost << [this](db::DataSet&) { satirFiltrele(); };
    // The lines shown are those of the header shown (none while a new header has no number).
    connect(tbSiparisMaster, &db::DataSet::currentChanged, this, [this] { run([this] { satirFiltrele(); }); });

    // A new line: the order's number, the first product, one piece, no area yet.
    tbSiparisDetay->afterInsert << [this](db::DataSet& d) {
        // The first product code is taken only when the product list is open and has rows;
        // otherwise no code is passed. setLineDefaults gets whatever siparisNo returns, which is
        // null while the header has no current row.
        QString first;
        if (quUrun->isOpen() && !quUrun->isEmpty())
            first = quUrun->valueAt(0, QStringLiteral("Urun_Kod")).toString();
        setLineDefaults(d, siparisNo(), first);
    };
    tbSiparisDetay->fieldChanged << [this](db::DataSet& d, const QString& field) {
        // A carpet type change prices the line and a Boy change recalculates its amounts. An En
        // change triggers nothing here.
        if (field.compare(QStringLiteral("HaliTipi"), Qt::CaseInsensitive) == 0)
            haliTipiDegisti();
        else if (field.compare(QStringLiteral("Boy"), Qt::CaseInsensitive) == 0)
            updateAmountsForBoy(d);
    };
    tbSiparisDetay->beforePost << [this](db::DataSet& d) { satirKontrol(d); };
    // After a line is stored, its order's lines and receipt are refiltered and the products are
    // narrowed to priced ones, which happens only once. The discount button is then enabled now
    // that the order has a line.
    tbSiparisDetay->afterPost << [this](db::DataSet&) {
        satirFiltrele();
        raporYenile();
        urunFiltrele();
        btnIskonto->setEnabled(true);
    };

    // Enter in the En column goes on to Boy.
    connect(gridDetay->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
                // SubmitModelCache is the hint given when an edit is committed with Enter. The
                // jump is deferred so the closing En editor is gone before Boy's editor opens, and
                // the row is captured by value for that later call.
                const QModelIndex at = gridDetay->currentIndex();
                if (hint != QAbstractItemDelegate::SubmitModelCache
                    || at.column() != gridDetay->columnOfField(QStringLiteral("En")))
                    return;
                QTimer::singleShot(0, gridDetay, [g = gridDetay, row = at.row()] {
                    const QModelIndex boy = g->model()->index(row, g->columnOfField(QStringLiteral("Boy")));
                    g->setCurrentIndex(boy);
                    g->edit(boy);
                });
            });
}

void Tfrmsiparisal::afterShow()
{
    // Once the screen is shown, the lines are narrowed to the header it shows.
    satirFiltrele();
}

QVariant Tfrmsiparisal::siparisNo() const
{
    // Returns a null QVariant when the header is closed or has no current row. The line and
    // receipt filters then receive that null.
    if (!tbSiparisMaster->isOpen() || tbSiparisMaster->currentRow() < 0)
        return {};
    return tbSiparisMaster->value(QStringLiteral("SiparisNo"));
}

void Tfrmsiparisal::satirFiltrele()
{
    if (!tbSiparisDetay->isOpen())
        return;
    // The filter follows the header's current number; a null number gives the same filter the line
    // table starts with.
    tbSiparisDetay->filter(oneOrder(siparisNo()));
}

void Tfrmsiparisal::urunFiltrele()
{
    // m_pricedOnly latches after the first call, so the product list is narrowed once and never
    // widened again here.
    if (m_pricedOnly || !quUrun->isOpen())
        return;
    m_pricedOnly = true;
    quUrun->filter(pricedProducts());
}

void Tfrmsiparisal::haliTipiDegisti()
{
    const QString code = tbSiparisDetay->value(QStringLiteral("HaliTipi")).toString();
    // The unit price for the chosen code is looked up through the line table's connection.
    tbSiparisDetay->setValue(QStringLiteral("Birim_Fiyat"), netFiyat(*tbSiparisDetay->connection(), code));
    // The list is narrowed once the editor is gone, so it does not change under the open list.
    QTimer::singleShot(0, this, [this] { run([this] { urunFiltrele(); }); });
}

void Tfrmsiparisal::satirKontrol(db::DataSet& line)
{
    // The checks run in order. A line of a numbered order without a type gets a message but goes
    // on, and a line without a number takes the header's, so 0 becomes 512 when header 512 is
    // shown. The line is then priced again at the current net price, lineProblem may refuse it if
    // it has a type, and the receipt criteria follow the order.
    const qlonglong no = line.value(QStringLiteral("SiparisNo")).toLongLong();
    if (no > 0 && line.value(QStringLiteral("HaliTipi")).toString().isEmpty())
        messages().plain(QStringLiteral("Halı Tipi Seçilmemiş"), this);
    if (no <= 0)
        line.setValue(QStringLiteral("SiparisNo"), siparisNo());
    const QString tip = line.value(QStringLiteral("HaliTipi")).toString();
    priceLineForStore(line, netFiyat(*line.connection(), tip));
    // No carpet of no size, below zero or without pieces: it would lower the order's total.
    if (!tip.isEmpty()) {
        // An empty problem text lets the line pass. Any other text is thrown as a Refusal from
        // beforePost and keeps the line unstored.
        const QString problem = lineProblem(tip, line.value(QStringLiteral("En")), line.value(QStringLiteral("Boy")),
                                            number(line.value(QStringLiteral("m2"))), line.value(QStringLiteral("Adet")));
        if (!problem.isEmpty())
            throw screen::Refusal(problem);
    }
    // Only the criteria change here; the receipt is refiltered or reopened later by raporYenile or
    // fis.
    quSiparisRapor->setCriteria(receiptOf(siparisNo()));
}

void Tfrmsiparisal::commitGridEdit()
{
    // Pushes an open cell editor's text into the line table so that the action which follows sees
    // it.
    gridDetay->commitEdit();
}

// ---------------------------------------------------------------- header

void Tfrmsiparisal::yeniKayit()
{
    // The header append fires afterInsert, which sets the defaults and disables the discount
    // button.
    commitGridEdit();
    tbSiparisDetay->checkBrowseMode(); // a line being typed is stored under its own order first
    tbSiparisMaster->append();
    edSiparisNo->setFocus(Qt::OtherFocusReason);
}

void Tfrmsiparisal::kayitOnayla()
{
    // Declining drops the header's unstored edits.
    if (!messages().confirm(kKayitOnayiText, kKayitOnayiTitle, this)) {
        tbSiparisMaster->cancel();
        return;
    }
    // flush writes the fields' current text into the header before the checks read it.
    binder().flush(tbSiparisMaster);
    // The number must be above zero, and a null or non-numeric value converts to 0. Each failed
    // check keeps the record in edit and moves the focus to its field.
    if (!(tbSiparisMaster->value(QStringLiteral("SiparisNo")).toLongLong() > 0)) {
        messages().plain(QStringLiteral("Sipariş Numarası Atanmamış"), this);
        edSiparisNo->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (tbSiparisMaster->value(QStringLiteral("musAd")).toString().isEmpty()) {
        messages().plain(QStringLiteral("Müşteri Adı Girilmemiş"), this);
        edAd->setFocus(Qt::OtherFocusReason);
        return;
    }
    tbSiparisMaster->post();
}

void Tfrmsiparisal::kayitKaydet()
{
    // No confirmation or field checks are made here; only the beforePost duplicate-number check
    // applies.
    tbSiparisMaster->post();
}

void Tfrmsiparisal::kayitSil()
{
    // The default answer is No, and declining also cancels the header's edits. removeOrder is
    // given the line table as well.
    if (!messages().confirmDefaultNo(kSilmeText, kSilmeTitle, this)) {
        tbSiparisMaster->cancel();
        return;
    }
    removeOrder(*tbSiparisMaster, tbSiparisDetay);
}

void Tfrmsiparisal::vazgec()
{
    tbSiparisMaster->cancel();
}

void Tfrmsiparisal::musteriAra()
{
    // Customer search is only offered while a new header is being entered, because takeCustomer
    // writes into that header.
    if (tbSiparisMaster->state() != db::DataSet::State::Insert) {
        messages().plain(QStringLiteral("Sipariş için kayıt açılmamış"), this);
        edMusteriNo->setFocus(Qt::OtherFocusReason);
        return;
    }
    // setCurrent lets the customer search find this screen and call musteriSecildi. When the
    // service is absent, nothing opens.
    registry().setCurrent(this);
    if (auto* search = registry().service<handoff::CustomerSearchForOrder>())
        search->openForOrder();
}

void Tfrmsiparisal::musteriSecildi(const CustomerChoice& choice)
{
    // The state is checked again, because the header may have been stored or cancelled while the
    // search was open.
    if (tbSiparisMaster->state() != db::DataSet::State::Insert) {
        messages().plain(QStringLiteral("Sipariş için kayıt açılmamış"), this);
        return;
    }
    takeCustomer(*tbSiparisMaster, choice);
    activateWindow();
    edSiparisNo->setFocus(Qt::OtherFocusReason);
}

void Tfrmsiparisal::yeniSiparis(const std::optional<CustomerChoice>& customer)
{
    // The customer, when one is given, goes into the header that yeniKayit has just appended.
    yeniKayit();
    if (customer)
        takeCustomer(*tbSiparisMaster, *customer);
}

void Tfrmsiparisal::siparisSecildi(qlonglong no)
{
    commitGridEdit();
    // Pending header edits are stored before the header table is narrowed to the chosen order, and
    // the lines then follow it.
    tbSiparisMaster->checkBrowseMode();
    tbSiparisMaster->filter(oneOrder(no));
    satirFiltrele();
    activateWindow();
    edSiparisNo->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- lines

void Tfrmsiparisal::satirYeni()
{
    commitGridEdit();
    // An empty order number only produces a warning; the line is appended in both branches. The
    // header fields are flushed only when a number is present.
    if (edSiparisNo->text().trimmed().isEmpty()) {
        messages().plain(QStringLiteral("Siparişin girileceği müşteri seçilmemiş"), this);
        edMusteriNo->setFocus(Qt::OtherFocusReason);
    } else {
        binder().flush(tbSiparisMaster);
    }
    tbSiparisDetay->append();
    // The new line's En cell becomes current so that the size is typed first.
    const QModelIndex en = gridDetay->model()->index(tbSiparisDetay->currentRow(),
                                                      gridDetay->columnOfField(QStringLiteral("En")));
    gridDetay->setCurrentIndex(en);
    gridDetay->setFocus(Qt::OtherFocusReason);
}

void Tfrmsiparisal::satirOnayla()
{
    commitGridEdit();
    // Declining drops the line's edits.
    if (!messages().confirm(kKayitOnayiText, kKayitOnayiTitle, this)) {
        tbSiparisDetay->cancel();
        return;
    }
    satirKaydet();
}

void Tfrmsiparisal::satirKaydet()
{
    commitGridEdit();
    if (tbSiparisDetay->hasPendingChanges()) {
        tbSiparisDetay->post();
        return;
    }
    // Storing an unchanged line still prices it again at the product's current price.
    if (tbSiparisDetay->isOpen() && tbSiparisDetay->currentRow() >= 0) {
        // For example, a line stored at unit price 40 whose product now costs 45 is modified by
        // satirKontrol and posted. At an unchanged price the edit is cancelled.
        tbSiparisDetay->edit();
        satirKontrol(*tbSiparisDetay);
        if (tbSiparisDetay->isModified())
            tbSiparisDetay->post();
        else
            tbSiparisDetay->cancel();
    }
}

void Tfrmsiparisal::satirSil()
{
    commitGridEdit();
    if (!messages().confirmDefaultNo(kSilmeText, kSilmeTitle, this)) {
        tbSiparisDetay->cancel();
        return;
    }
    // The footer is refreshed so the m2 and Tutar sums drop the removed line.
    tbSiparisDetay->remove();
    gridDetay->refreshFooter();
}

void Tfrmsiparisal::satirVazgec()
{
    commitGridEdit();
    tbSiparisDetay->cancel();
}

// ---------------------------------------------------------------- discount, search, receipt

void Tfrmsiparisal::iskontoAc()
{
    // The discount screen opens beside this one for the current order number, which is null when
    // no header row is current.
    registry().setCurrent(this);
    auto* s = registry().open<TfrmIskonto>(screen::Registry::Beside);
    s->siparisGoster(siparisNo());
}

void Tfrmsiparisal::siparisAra()
{
    registry().setCurrent(this);
    // Opening mode 1 makes a click in the list hand the order back through siparisSecildi, and the
    // list is shown modally.
    registry().open<TfrmsiparisSorgulama>(screen::Registry::Modal, 1);
}

void Tfrmsiparisal::raporYenile()
{
    if (!quSiparisRapor->isOpen())
        return;
    // Skipped while the receipt dataset is closed; otherwise the receipt is narrowed to the
    // current order.
    quSiparisRapor->filter(receiptOf(siparisNo()));
}

void Tfrmsiparisal::siparisYenile()
{
    // Never while something is being typed: re-reading would store or drop it.
    if (!tbSiparisMaster->isOpen() || tbSiparisMaster->hasPendingChanges() || tbSiparisDetay->hasPendingChanges())
        return;
    // The re-read shows a payment or delivery recorded on another screen.
    tbSiparisMaster->refresh();
}

void Tfrmsiparisal::changeEvent(QEvent* event)
{
    Screen::changeEvent(event);
    // Back at this screen: the order may have been paid or delivered elsewhere meanwhile.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && isVisible())
        run([this] { siparisYenile(); });
}

reports::Report Tfrmsiparisal::fis(const QString& templatePath)
{
    // The header is re-read first, unless edits are pending, so that the status taken from the
    // header table is current.
    siparisYenile();
    // The criteria are set before the reopen so that the receipt holds this order's rows.
    quSiparisRapor->setCriteria(receiptOf(siparisNo()));
    quSiparisRapor->close();
    quSiparisRapor->open();
    // Tutar is summed over the line table, which is narrowed to this order, and the sum is 0 when
    // that table is closed. For example, lines of 120 and 80 give 200, which netTutar then takes
    // together with each receipt row's iskontoTutari.
    m_lineTotal = tbSiparisDetay->isOpen() ? number(tbSiparisDetay->aggregate(QStringLiteral("SUM(Tutar)"))) : 0.0;
    reports::Report r(templatePath);
    addReceiptHeading(r, *tbSiparisMaster->connection(), siparisNo());
    r.add(kReceiptDataSet, *quSiparisRapor);
    r.add(kReceiptOrders, receiptOrders(*quSiparisRapor));
    // The header table under its name: the order on the screen (not every order there is).
    QVariantMap header;
    // Only the current header row is copied, field by field. Without a current row the dataset is
    // an empty list.
    if (tbSiparisMaster->isOpen() && tbSiparisMaster->currentRow() >= 0)
        for (const db::Field& f : tbSiparisMaster->fields())
            header.insert(f.name, tbSiparisMaster->value(f.name));
    r.add(kHeaderDataSet, header.isEmpty() ? QList<QVariantMap>{} : QList<QVariantMap>{header});
    return r;
}

void Tfrmsiparisal::fisYazdir(const QString& templatePath)
{
    commitGridEdit();
    // The receipt is previewed, not sent straight to the printer.
    const reports::Report r = fis(templatePath);
    registry().reports().preview(r, this);
}

} // namespace orders
