/*
 * Builds the outgoing cheque form. tbCekSenetCikis holds the outgoing rows bound to the upper
 * fields, and quEldekiCekler lists the received cheques still in hand in the grid below. A click
 * on a listed cheque, or "Firma Çeki Kullan", starts an outgoing row and then opens the account
 * picker. cariSecildi then writes the chosen account number into that row. The quick-search fields
 * filter the in-hand list again on every change, and storing or deleting an outgoing row refreshes
 * that list. cekGoster brings one outgoing row onto the form on its own.
 */
#include "cheques/cekcenetcikis.h"
#include "cheques/ceksenetcikisTakip.h"
#include "cheques/chequedata.h"
#include "cheques/chequerules.h"
#include "cheques/chequewidgets.h"

#include "screen/dateedit.h"
#include "screen/formgrid.h"
#include "screen/grid.h"
#include "screen/messages.h"
#include "screen/navigator.h"
#include "screen/registry.h"
#include "db/dataset.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace cheques {

using screen::Navigator;

TfrmceksenetCikis::TfrmceksenetCikis(screen::Registry& registry, QWidget* parent) : Screen(registry, parent)
{
    setObjectName(QStringLiteral("frmceksenetCikis"));
    setWindowTitle(QStringLiteral("Çek Çıkış İşlemleri"));
    setToolTip(QStringLiteral("F3 Çek Senet Çıkışını  Onaylama  F7 Sayfa Kapama"));

    // Both DataSets must exist before buildForm, which hands tbCekSenetCikis to the navigator and
    // quEldekiCekler to the grid. Both members start as nullptr.
    tbCekSenetCikis = new db::DataSet(this);
    tbCekSenetCikis->setObjectName(QStringLiteral("tbCekSenetCikis"));
    defineOutgoingTable(*tbCekSenetCikis);
    quEldekiCekler = new db::DataSet(this);
    quEldekiCekler->setObjectName(QStringLiteral("quEldekiCekler"));
    defineChequesInHand(*quEldekiCekler);

    // buildForm creates every field widget, so all the bind calls have to come after it.
    buildForm();

    bind(edCariNo, tbCekSenetCikis, QStringLiteral("cariNo"));
    bind(edIslemTarihi, tbCekSenetCikis, QStringLiteral("islemtarihi"));
    bind(edVadeTarihi, tbCekSenetCikis, QStringLiteral("vadeTarihi"));
    // The two combos are bound through bindTextList, which is also given the screen's error
    // reporter.
    bindTextList(binder(), errors(), comboCekTipi, tbCekSenetCikis, QStringLiteral("cekTipi"));
    bindTextList(binder(), errors(), comboBanka, tbCekSenetCikis, QStringLiteral("Banka"));
    bind(edCekNo, tbCekSenetCikis, QStringLiteral("ceksenetNo"));
    bind(edTutar, tbCekSenetCikis, QStringLiteral("Tutar"));
    bind(edCiroEden, tbCekSenetCikis, QStringLiteral("ciroEden"));
    bind(edKimden, tbCekSenetCikis, QStringLiteral("kimden"));
    bind(edAciklama, tbCekSenetCikis, QStringLiteral("Aciklama"));

    // The received cheques in hand change when an outgoing row is stored or deleted.
    tbCekSenetCikis->afterPost << [this](db::DataSet&) { quEldekiCekler->refresh(); };
    // On a delete, the refresh is skipped while the in-hand list is not open.
    connect(tbCekSenetCikis, &db::DataSet::rowRemoved, this, [this] {
        if (quEldekiCekler->isOpen())
            run([this] { quEldekiCekler->refresh(); });
    });

    openOnShow({quEldekiCekler, tbCekSenetCikis});

    // The chain includes the read-only edCariNo, which is filled only through cariSecildi.
    enterChain({edCariNo, edIslemTarihi, edVadeTarihi, comboCekTipi, comboBanka, edCekNo, edTutar, edCiroEden, edKimden,
                edAciklama});
    // No save-time checks are registered on this screen, so F3 posts whatever the fields hold.
    onKey(Qt::Key_F3, [this] { tbCekSenetCikis->post(); });
    onKey(Qt::Key_F7, [this] { close(); });

    // Any change in any of the four search fields calls hizliArama, so the list follows each
    // keystroke.
    auto quick = [this] { run([this] { hizliArama(); }); };
    connect(edAraAd, &QLineEdit::textChanged, this, quick);
    connect(edAraSoyad, &QLineEdit::textChanged, this, quick);
    connect(edAraUnvan, &QLineEdit::textChanged, this, quick);
    connect(comboAraTip, &QComboBox::currentTextChanged, this, quick);
    // The row of the clicked index is passed on, and cekSecildi checks it against the list's
    // current size.
    connect(viewCekler, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& i) { run([this, i] { cekSecildi(i.row()); }); });
    connect(btnKayitArama, &QPushButton::clicked, this, [this] { run([this] { kayitArama(); }); });
    connect(btnFirmaCeki, &QPushButton::clicked, this, [this] { run([this] { firmaCekiKullan(); }); });
    connect(btnKapat, &QPushButton::clicked, this, &QWidget::close);
}

void TfrmceksenetCikis::buildForm()
{
    auto* form = new QGroupBox(QStringLiteral("Genel Bilgiler"), this);
    screen::FormGrid fields(form, 5);
    edCariNo = new QLineEdit(form);
    edCariNo->setObjectName(QStringLiteral("edCariNo"));
    // Read-only because the account number is written only by cariSecildi, from the picker's
    // choice.
    edCariNo->setReadOnly(true);
    fields.place(QStringLiteral("cariKodu * :"), edCariNo);
    edIslemTarihi = new screen::DateEdit(form);
    edIslemTarihi->setObjectName(QStringLiteral("edIslemTarihi"));
    fields.place(QStringLiteral("İşlem Tarihi *:"), edIslemTarihi);
    edVadeTarihi = new screen::DateEdit(form);
    edVadeTarihi->setObjectName(QStringLiteral("edVadeTarihi"));
    fields.place(QStringLiteral("Vade Tarihi *:"), edVadeTarihi);
    comboCekTipi = textList(chequeTypes(), form);
    comboCekTipi->setObjectName(QStringLiteral("comboCekTipi"));
    fields.place(QStringLiteral("Çek Tipi  :*"), comboCekTipi);
    comboBanka = textList(outgoingBanks(), form);
    comboBanka->setObjectName(QStringLiteral("comboBanka"));
    // The bank's typed text is capped at 45 characters.
    comboBanka->lineEdit()->setMaxLength(45);
    fields.place(QStringLiteral("Banka"), comboBanka);
    edCekNo = fields.line("edCekNo", QStringLiteral("Çek Numarası*"));
    screen::Binder::digitsOnly(edCekNo, 18);
    edTutar = fields.line("edTutar", QStringLiteral("Tutar           :*"));
    edCiroEden = fields.line("edCiroEden", QStringLiteral("Ciro Eden"), 90);
    edKimden = fields.line("edKimden", QStringLiteral("Çek Sahibi"), 90);
    edAciklama = new QPlainTextEdit(form);
    edAciklama->setObjectName(QStringLiteral("edAciklama"));
    edAciklama->setMaximumHeight(70);
    fields.place(QStringLiteral("Açıklama"), edAciklama);

    navCekSenet = new Navigator(tbCekSenetCikis, registry(), this);
    navCekSenet->setObjectName(QStringLiteral("navCekSenet"));
    // No insert button is among these. New outgoing rows are started by a cheque click or by
    // "Firma Çeki Kullan".
    navCekSenet->setVisibleButtons({Navigator::Prior, Navigator::Next, Navigator::Delete, Navigator::Edit,
                                    Navigator::Post, Navigator::Cancel, Navigator::Refresh});
    navCekSenet->button(Navigator::Post)->setToolTip(QStringLiteral("Değişiklikleri Onayla(F3)"));
    btnKayitArama = new QPushButton(QStringLiteral("Kayıt Arama"), this);
    btnKayitArama->setObjectName(QStringLiteral("btnKayitArama"));
    btnFirmaCeki = new QPushButton(QStringLiteral("Firma Çeki Kullan"), this);
    btnFirmaCeki->setObjectName(QStringLiteral("btnFirmaCeki"));
    btnKapat = new QPushButton(QStringLiteral("Kapat"), this);
    btnKapat->setObjectName(QStringLiteral("btnKapat"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(navCekSenet);
    buttons->addStretch();
    // Turning off auto-default keeps Enter, used for the field chain, from pressing one of these
    // buttons.
    for (QPushButton* b : {btnKayitArama, btnFirmaCeki, btnKapat}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }

    auto* search = new QGroupBox(QStringLiteral("Hızlı Arama"), this);
    auto* sl = new QHBoxLayout(search);
    edAraAd = new QLineEdit(search);
    edAraAd->setObjectName(QStringLiteral("edAraAd"));
    edAraSoyad = new QLineEdit(search);
    edAraSoyad->setObjectName(QStringLiteral("edAraSoyad"));
    comboAraTip = textList(chequeTypes(), search, true);
    comboAraTip->setObjectName(QStringLiteral("comboAraTip"));
    edAraUnvan = new QLineEdit(search);
    edAraUnvan->setObjectName(QStringLiteral("edAraUnvan"));
    sl->addWidget(new QLabel(QStringLiteral("Adı :"), search));
    sl->addWidget(edAraAd);
    sl->addWidget(new QLabel(QStringLiteral("Soyadı  :"), search));
    sl->addWidget(edAraSoyad);
    sl->addWidget(new QLabel(QStringLiteral("Çek Tipi"), search));
    sl->addWidget(comboAraTip);
    sl->addWidget(new QLabel(QStringLiteral("Unvan  :"), search));
    sl->addWidget(edAraUnvan);

    viewCekler = new screen::Grid(this);
    viewCekler->setObjectName(QStringLiteral("viewCekler"));
    using G = screen::Grid;
    viewCekler->addColumn(QStringLiteral("cekTipi"), QStringLiteral("cekTipi"), G::ReadOnly)
        .addColumn(QStringLiteral("AdSoyad"), QStringLiteral("AdSoyad"), G::ReadOnly)
        .addColumn(QStringLiteral("Unvan"), QStringLiteral("Unvan"), G::ReadOnly)
        .addColumn(QStringLiteral("vadeTarihi"), QStringLiteral("vadeTarihi"), G::ReadOnly)
        .addColumn(QStringLiteral("Tutar"), QStringLiteral("Tutar"), G::ReadOnly)
        .addColumn(QStringLiteral("Odenen_Tutar"), QStringLiteral("Ödenen Tutar"), G::ReadOnly)
        .addColumn(QStringLiteral("Kalan_Tutar"), QStringLiteral("Kalan Tutar"), G::ReadOnly)
        .addColumn(QStringLiteral("cariNo"), QStringLiteral("cariNo"), G::ReadOnly)
        .addColumn(QStringLiteral("BelgeTipi"), QStringLiteral("Belge Tipi"), G::ReadOnly)
        .addColumn(QStringLiteral("kimden"), QStringLiteral("kimden"), G::ReadOnly)
        .addColumn(QStringLiteral("siteAdi"), QStringLiteral("siteAdi"), G::ReadOnly)
        .addColumn(QStringLiteral("ID"), QStringLiteral("ID"), G::ReadOnly);
    viewCekler->setDataSet(quEldekiCekler);
    viewCekler->setEmptyText(QStringLiteral("Aradığınız kriterlere uygun veri bulunamadı"));
    // Tutar and Odenen_Tutar are plain footer sums. Kalan_Tutar uses the expression from
    // kalanTutarSumExpression.
    viewCekler->addFooterSum(QStringLiteral("Tutar"));
    viewCekler->addFooterSum(QStringLiteral("Odenen_Tutar"));
    viewCekler->addFooterSum(QStringLiteral("Kalan_Tutar"), kalanTutarSumExpression());

    auto* hint = new QLabel(QStringLiteral("F3 Çek Senet Çıkışını  Onaylama  F7 Sayfa Kapama"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(form);
    layout->addLayout(buttons);
    layout->addWidget(search);
    layout->addWidget(viewCekler, 1);
    layout->addWidget(hint);
    resize(1100, 700);
}

// The focus moves to Vade Tarihi first, so it is ready there when the picker's choice comes back.
// If no AccountPicker service is registered, nothing opens and the row keeps its cariNo.
void TfrmceksenetCikis::cariSec()
{
    edVadeTarihi->setFocus(Qt::OtherFocusReason);
    if (auto* picker = registry().service<handoff::AccountPicker>())
        picker->openPicker(handoff::AccountPickMode::OutgoingCheque);
}

// Returns when the list is closed or the row is outside 0..rowCount−1. For example, with 3 listed
// cheques, row 3 does nothing. Otherwise the outgoing row is started from that cheque, dated
// today.
void TfrmceksenetCikis::cekSecildi(int row)
{
    if (!quEldekiCekler->isOpen() || row < 0 || row >= quEldekiCekler->rowCount())
        return;
    startPassedOn(*tbCekSenetCikis, *quEldekiCekler, row, QDate::currentDate());
    cariSec();
}

// Needs no list row: the business's own cheque is started with today's date, and then an account
// is picked for it.
void TfrmceksenetCikis::firmaCekiKullan()
{
    startCompanyCheque(*tbCekSenetCikis, QDate::currentDate());
    cariSec();
}

// Every call passes all four fields, so the filter always reflects all of them together, not only
// the one that changed.
void TfrmceksenetCikis::hizliArama()
{
    quEldekiCekler->filter(
        inHandSearch(edAraAd->text(), edAraSoyad->text(), comboAraTip->currentText(), edAraUnvan->text()));
}

// tbCekSenetCikis is opened before the tracking list comes up beside this screen.
void TfrmceksenetCikis::kayitArama()
{
    tbCekSenetCikis->open();
    registry().open<TfrmcikilaneksenetTakip>(screen::Registry::Beside, 0);
}

// Opens the outgoing rows, narrows them to the one ID, and brings this window forward with the
// focus on the account number.
void TfrmceksenetCikis::cekGoster(const QVariant& id)
{
    tbCekSenetCikis->open();
    tbCekSenetCikis->filter(oneCheque(id));
    raise();
    activateWindow();
    edCariNo->setFocus(Qt::OtherFocusReason);
}

// Returns false and changes nothing when there is no current row. A null cariNo counts as 0. A
// value that does not convert also gives 0 from toLongLong, so it gets the same message. For
// example, "1234" stores 1234, while null, "0" or "-5" only show the message.
bool TfrmceksenetCikis::cariSecildi(const handoff::AccountChoice& customer)
{
    if (!tbCekSenetCikis->isOpen() || tbCekSenetCikis->currentRow() < 0)
        return false;
    const qlonglong no = customer.cariNo.isNull() ? 0 : customer.cariNo.toLongLong();
    if (no <= 0) {
        // Cheques are listed by account number: a customer without one cannot take a cheque.
        messages().plain(QStringLiteral("Cari No Girilmemiş"), this);
        return false;
    }
    tbCekSenetCikis->setValue(QStringLiteral("cariNo"), no);
    raise();
    activateWindow();
    edVadeTarihi->setFocus(Qt::OtherFocusReason);
    return true;
}

} // namespace cheques
