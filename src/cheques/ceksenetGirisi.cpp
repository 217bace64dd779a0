/*
 * Builds the customer cheque entry form. tbCekSenetGiris holds the incoming rows bound to the
 * upper fields, and quCari lists accounts in the grid below. A click on an account starts a new
 * incoming cheque for that account, dated today, and moves to İşlem Tarihi. The quick-search
 * fields filter the account list again as they change. Five save-time checks name a missing field.
 * "Arama" and F8 open the incoming tracking list in its Secim mode, and cekGoster brings one
 * incoming row onto the form on its own.
 */
#include "cheques/ceksenetGirisi.h"
#include "cheques/ceksenetgirisTakip.h"
#include "cheques/chequedata.h"
#include "cheques/chequerules.h"
#include "cheques/chequewidgets.h"

#include "screen/dateedit.h"
#include "screen/formgrid.h"
#include "screen/grid.h"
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

TfrmceksenetGirisi::TfrmceksenetGirisi(screen::Registry& registry, QWidget* parent) : Screen(registry, parent)
{
    setObjectName(QStringLiteral("frmceksenetGirisi"));
    setWindowTitle(QStringLiteral("Müşteri Çeki Giriş Ekranı"));
    setToolTip(QStringLiteral("F3 Girişi  Onayla F7 Sayfa Kapama F8 Arama"));

    // Both DataSets must exist before buildForm, which hands tbCekSenetGiris to the navigator and
    // quCari to the grid.
    tbCekSenetGiris = new db::DataSet(this);
    tbCekSenetGiris->setObjectName(QStringLiteral("tbCekSenetGiris"));
    defineIncomingTable(*tbCekSenetGiris);
    quCari = new db::DataSet(this);
    quCari->setObjectName(QStringLiteral("quCari"));
    defineAccountList(*quCari);

    // Every field widget is created in buildForm, so the bind calls and the checks below depend on
    // it having run.
    buildForm();

    bind(edCariNo, tbCekSenetGiris, QStringLiteral("cariNo"));
    bind(edIslemTarihi, tbCekSenetGiris, QStringLiteral("islemtarihi"));
    bind(edVadeTarihi, tbCekSenetGiris, QStringLiteral("vadeTarihi"));
    bindTextList(binder(), errors(), comboCekTipi, tbCekSenetGiris, QStringLiteral("cekTipi"));
    bindTextList(binder(), errors(), comboBanka, tbCekSenetGiris, QStringLiteral("Banka"));
    bind(edCekNo, tbCekSenetGiris, QStringLiteral("ceksenetNo"));
    bind(edTutar, tbCekSenetGiris, QStringLiteral("Tutar"));
    bind(edKimden, tbCekSenetGiris, QStringLiteral("kimden"));
    bind(edAciklama, tbCekSenetGiris, QStringLiteral("Aciklama"));

    // Save-time checks: only the first that fails is told; the row is saved all the same.
    const QList<std::tuple<int, QString, QWidget*>> checks{
        {VadeTarihi, QStringLiteral("Vade Tarihi Girilmemiş"), edVadeTarihi},
        {CekTipi, QStringLiteral("Ödeme Tipi Girilmiş olmalı"), comboCekTipi},
        {CariNo, QStringLiteral("Cari No Girilmemiş"), edCariNo},
        {Tutar, QStringLiteral("Tutar Değeri Girilmemiş"), edTutar},
        {Banka, QStringLiteral("Banka Seçilmemiş"), comboBanka}};
    // Each check's predicate is true only when firstFailedIncomingCheck returns that check's own
    // code, so at most one of the five fires per save. For example, with Vade Tarihi and Tutar
    // both empty, only the one that function reports first is told, together with its widget.
    for (const auto& [check, message, focus] : checks)
        checkOnSave(
            tbCekSenetGiris, [check](const db::DataSet& d) { return firstFailedIncomingCheck(d) == check; }, message,
            focus);

    openOnShow({quCari, tbCekSenetGiris});

    // The main chain starts at İşlem Tarihi, where cekBaslat puts the focus.
    enterChain({edIslemTarihi, edVadeTarihi, comboCekTipi, comboBanka, edCekNo, edTutar, edKimden, edAciklama});
    // A second chain lets Enter from the read-only account number jump to Çek Tipi.
    enterChain({edCariNo, comboCekTipi});
    onKey(Qt::Key_F3, [this] { tbCekSenetGiris->post(); });
    onKey(Qt::Key_F7, [this] { close(); });
    onKey(Qt::Key_F8, [this] { aramaAc(); });

    auto quick = [this] { run([this] { hizliArama(); }); };
    connect(edAraAd, &QLineEdit::textChanged, this, quick);
    connect(edAraSoyad, &QLineEdit::textChanged, this, quick);
    connect(edAraUnvan, &QLineEdit::textChanged, this, quick);
    // Changing the account group filters the list again, just like the three text fields.
    connect(comboAraGrup, &QComboBox::currentTextChanged, this, quick);
    connect(viewCari, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& i) { run([this, i] { cekBaslat(i.row()); }); });
    connect(btnArama, &QPushButton::clicked, this, [this] { run([this] { aramaAc(); }); });
    connect(btnKapat, &QPushButton::clicked, this, &QWidget::close);
}

void TfrmceksenetGirisi::buildForm()
{
    auto* form = new QGroupBox(QStringLiteral("Çek Bilgileri"), this);
    screen::FormGrid fields(form, 5);
    edCariNo = new QLineEdit(form);
    edCariNo->setObjectName(QStringLiteral("edCariNo"));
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
    // The choices come from incomingBanks, while the outgoing screen uses outgoingBanks.
    comboBanka = textList(incomingBanks(), form);
    comboBanka->setObjectName(QStringLiteral("comboBanka"));
    comboBanka->lineEdit()->setMaxLength(45);
    fields.place(QStringLiteral("Banka"), comboBanka);
    edCekNo = fields.line("edCekNo", QStringLiteral("Çek Numarası"));
    screen::Binder::digitsOnly(edCekNo, 18);
    edTutar = fields.line("edTutar", QStringLiteral("Tutar           :*"));
    edKimden = fields.line("edKimden", QStringLiteral("Çek Sahibi"), 90);
    edAciklama = new QPlainTextEdit(form);
    edAciklama->setObjectName(QStringLiteral("edAciklama"));
    edAciklama->setMaximumHeight(70);
    fields.place(QStringLiteral("Açıklama"), edAciklama);

    // No insert button is shown. New incoming rows are started by clicking an account in the list.
    navCekSenet = new Navigator(tbCekSenetGiris, registry(), this);
    navCekSenet->setObjectName(QStringLiteral("navCekSenet"));
    navCekSenet->setVisibleButtons({Navigator::Prior, Navigator::Next, Navigator::Delete, Navigator::Edit,
                                    Navigator::Post, Navigator::Cancel, Navigator::Refresh});
    navCekSenet->button(Navigator::Post)->setToolTip(QStringLiteral("Değişiklikleri Onayla(F3)"));
    btnArama = new QPushButton(QStringLiteral("Arama"), this);
    btnArama->setObjectName(QStringLiteral("btnArama"));
    btnKapat = new QPushButton(QStringLiteral("Kapat"), this);
    btnKapat->setObjectName(QStringLiteral("btnKapat"));
    for (QPushButton* b : {btnArama, btnKapat})
        b->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(navCekSenet);
    buttons->addStretch();
    buttons->addWidget(btnArama);
    buttons->addWidget(btnKapat);

    auto* search = new QGroupBox(QStringLiteral("Hızlı Arama"), this);
    auto* sl = new QHBoxLayout(search);
    edAraAd = new QLineEdit(search);
    edAraAd->setObjectName(QStringLiteral("edAraAd"));
    edAraSoyad = new QLineEdit(search);
    edAraSoyad->setObjectName(QStringLiteral("edAraSoyad"));
    // The group filter's choices come from accountGroups.
    comboAraGrup = textList(accountGroups(), search, true);
    comboAraGrup->setObjectName(QStringLiteral("comboAraGrup"));
    edAraUnvan = new QLineEdit(search);
    edAraUnvan->setObjectName(QStringLiteral("edAraUnvan"));
    sl->addWidget(new QLabel(QStringLiteral("Adı :"), search));
    sl->addWidget(edAraAd);
    sl->addWidget(new QLabel(QStringLiteral("Soyadı  :"), search));
    sl->addWidget(edAraSoyad);
    sl->addWidget(new QLabel(QStringLiteral("Cari Grubu"), search));
    sl->addWidget(comboAraGrup);
    sl->addWidget(new QLabel(QStringLiteral("Unvan  :"), search));
    sl->addWidget(edAraUnvan);

    viewCari = new screen::Grid(this);
    viewCari->setObjectName(QStringLiteral("viewCari"));
    viewCari->setDataSet(quCari);
    using G = screen::Grid;
    viewCari->addColumn(QStringLiteral("C_Grup"), QStringLiteral("Cari Grubu"), G::ReadOnly)
        .addColumn(QStringLiteral("Unvan"), QStringLiteral("Unvan"), G::ReadOnly)
        .addColumn(QStringLiteral("abonead"), QStringLiteral("Cari Adı"), G::ReadOnly)
        .addColumn(QStringLiteral("abonesoyad"), QStringLiteral("Cari Soyadı"), G::ReadOnly)
        .addColumn(QStringLiteral("CariNo"), QStringLiteral("Cari Kodu"), G::ReadOnly);
    viewCari->setEmptyText(QStringLiteral("Kriterlere uygun bir veri bulunamadı"));

    auto* hint = new QLabel(QStringLiteral("F3 Girişi  Onayla F7 Sayfa Kapama F8 Arama"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(form);
    layout->addLayout(buttons);
    layout->addWidget(search);
    layout->addWidget(viewCari, 1);
    layout->addWidget(hint);
    resize(900, 680);
}

// Returns when the account list is closed or the row is outside 0..rowCount−1. Otherwise the
// account at that row starts an incoming cheque dated today.
void TfrmceksenetGirisi::cekBaslat(int row)
{
    if (!quCari->isOpen() || row < 0 || row >= quCari->rowCount())
        return;
    startIncoming(*tbCekSenetGiris, accountAt(*quCari, row), QDate::currentDate());
    edIslemTarihi->setFocus(Qt::OtherFocusReason);
}

// All four fields go into every call, so the filter always combines name, surname, group and
// title.
void TfrmceksenetGirisi::hizliArama()
{
    quCari->filter(accountSearch(edAraAd->text(), edAraSoyad->text(), comboAraGrup->currentText(), edAraUnvan->text()));
}

// tbCekSenetGiris is opened before the tracking list comes up beside this screen in Secim mode.
void TfrmceksenetGirisi::aramaAc()
{
    tbCekSenetGiris->open();
    registry().open<TfrmceksenetgirisTakip>(screen::Registry::Beside, TfrmceksenetgirisTakip::Secim);
}

// Opens the incoming rows, narrows them to the one ID, and brings this window forward with the
// focus on the account number.
void TfrmceksenetGirisi::cekGoster(const QVariant& id)
{
    tbCekSenetGiris->open();
    tbCekSenetGiris->filter(oneCheque(id));
    raise();
    activateWindow();
    edCariNo->setFocus(Qt::OtherFocusReason);
}

} // namespace cheques
