/*
 * Runs the card definitions screen: a master table of cards and a detail table of the current
 * card's movements, each edited through bound form fields, a navigator and a read-only grid. Hooks
 * on the card table set defaults, move focus and run database checks before a save or delete.
 * These checks refuse by throwing db::DataLayerError. The movement panel is switched on or off
 * whenever the card table's state, current row or contents change, so movements can only be typed
 * against a card that is already stored.
 */
#include "cards/kartTanimlama.h"

#include "cards/carddata.h"
#include "cards/kartsorgulama.h"
#include "db/connection.h"
#include "db/dataset.h"
#include "db/errors.h"
#include "screen/dateedit.h"
#include "screen/formgrid.h"
#include "screen/grid.h"
#include "screen/navigator.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace cards {

namespace {

// Takes a combo that FormGrid already made. NoInsert keeps typed text out of the item list, so the
// list stays fixed while any text can be entered.
QComboBox* editableList(QComboBox* c, const QStringList& items)
{
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->addItems(items);
    return c;
}

} // namespace

TfrmkartTanimlama::TfrmkartTanimlama(screen::Registry& registry, QWidget* parent) : Screen(registry, parent)
{
    setObjectName(QStringLiteral("frmkartTanimlama"));
    setWindowTitle(QStringLiteral("Kart Tanımları"));

    tbKart = new db::DataSet(this);
    tbKart->setObjectName(QStringLiteral("tbKart"));
    defineCardTable(*tbKart);
    // The grid shows GuvNoGizli, which is worked out for each row from GuvNo, instead of the
    // stored number.
    tbKart->addCalculated(QStringLiteral("GuvNoGizli"), QMetaType::QString, [](const db::DataSet& d, int row) {
        return QVariant(maskedGuvNo(d.valueAt(row, QStringLiteral("GuvNo"))));
    });
    tbKartHareket = new db::DataSet(this);
    tbKartHareket->setObjectName(QStringLiteral("tbKartHareket"));
    // The movement table follows tbKart as its master, so tbKart must exist and be defined first.
    defineCardMovementTable(*tbKartHareket, *tbKart);
    tbKartHareket->addCalculated(QStringLiteral("islemBicimi"), QMetaType::QString, [](const db::DataSet& d, int row) {
        return QVariant(islemBicimiText(d.valueAt(row, QStringLiteral("islemTuru"))));
    });

    auto* btnKapat = new QPushButton(QStringLiteral("Kapat"));
    btnKapat->setObjectName(QStringLiteral("btnKapat"));
    connect(btnKapat, &QPushButton::clicked, this, &QWidget::close);

    auto* panels = new QHBoxLayout;
    panels->addWidget(buildCardPanel(), 3);
    // m_movementPanel is set here, before hareketPaneliniAyarla runs at the end of the constructor
    // and dereferences it.
    panels->addWidget(m_movementPanel = buildMovementPanel(), 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(panels, 1);
    layout->addWidget(btnKapat, 0, Qt::AlignRight);
    resize(1180, 600);

    openOnShow({tbKart, tbKartHareket});
    guardClosing({tbKart, tbKartHareket});

    enterChain({comboBanka, edKartNo, edAdi, edSoyadi, edSKTarihi, edGuvNo, comboEkstreHaftasi, comboKartTipi,
                edKartLimiti, edAciklama});
    enterChain({edTarih, comboIslemTuru, edTutar, edHareketAciklama});

    // A new card starts with a limit of 0.0, and focus goes to the bank field, the first in the
    // card chain.
    tbKart->afterInsert.append([this](db::DataSet& d) {
        d.setValue(QStringLiteral("KartLimiti"), 0.0);
        comboBanka->setFocus(Qt::OtherFocusReason);
    });
    // The two checks stop a save or a delete by throwing db::DataLayerError with the message for
    // the operator.
    tbKart->beforePost.append([this](db::DataSet& d) { kartKaydetmedenOnce(d); });
    tbKart->beforeDelete.append([this](db::DataSet& d) { kartSilmedenOnce(d); });
    // Date and type are filled in by the defaults, so focus jumps straight to the amount.
    tbKartHareket->afterInsert.append([this](db::DataSet& d) {
        setNewCardMovementDefaults(d);
        edTutar->setFocus(Qt::OtherFocusReason);
    });
    // All three signals recompute the panel state. Starting a new card or editing one disables the
    // panel until the card is posted or cancelled.
    connect(tbKart, &db::DataSet::stateChanged, this, [this] { hareketPaneliniAyarla(); });
    connect(tbKart, &db::DataSet::currentChanged, this, [this] { hareketPaneliniAyarla(); });
    connect(tbKart, &db::DataSet::reset, this, [this] { hareketPaneliniAyarla(); });
    // Applies the rule once, before any data set signal has arrived.
    hareketPaneliniAyarla();
}

QWidget* TfrmkartTanimlama::buildCardPanel()
{
    auto* box = new QGroupBox(QStringLiteral("Kredi Kartları"));
    auto* form = new QWidget;
    screen::FormGrid f(form, 5);
    comboBanka = editableList(f.combo("comboBanka", QStringLiteral("Banka Adı *:")), TfrmkartSorgulama::bankalar());
    comboBanka->lineEdit()->setMaxLength(100);
    edKartNo = f.line("edKartNo", QStringLiteral("Kart Numarası *:"));
    screen::Binder::digitsOnly(edKartNo, 16);
    edAdi = f.line("edAdi", QStringLiteral("Adı *:"), 45);
    edSoyadi = f.line("edSoyadi", QStringLiteral("Soyadı *:"), 45);
    edSKTarihi = new screen::DateEdit;
    edSKTarihi->setObjectName(QStringLiteral("edSKTarihi"));
    f.place(QStringLiteral("Son Kullanma Tarihi *:"), edSKTarihi);
    edGuvNo = f.line("edGuvNo", QStringLiteral("Güvenlik No:"));
    screen::Binder::digitsOnly(edGuvNo, 4);
    // Password echo mode hides the security number as it is typed, in the same way the grid masks
    // it.
    edGuvNo->setEchoMode(QLineEdit::Password);
    comboEkstreHaftasi = editableList(f.combo("comboEkstreHaftasi", QStringLiteral("Ekstre Haftası *:")),
                                      {QStringLiteral("1. Hafta"), QStringLiteral("2. Hafta"), QStringLiteral("3. Hafta"),
                                       QStringLiteral("4. Hafta")});
    comboEkstreHaftasi->lineEdit()->setMaxLength(15);
    comboKartTipi = editableList(f.combo("comboKartTipi", QStringLiteral("Kart Tipi:")),
                                 {QStringLiteral("Visa"), QStringLiteral("MasterCard"),
                                  QStringLiteral("American Express"), QStringLiteral("Troy")});
    comboKartTipi->lineEdit()->setMaxLength(45);
    edKartLimiti = f.line("edKartLimiti", QStringLiteral("Kart Limiti *:"));
    edKartLimiti->setAlignment(Qt::AlignRight);
    edAciklama = f.line("edAciklama", QStringLiteral("Açıklama *:"), 145);

    // The lists take any text; a choice from the list is written as typing would be.
    const QList<QPair<QComboBox*, QString>> lists = {{comboBanka, QStringLiteral("BankaAdi")},
                                                     {comboEkstreHaftasi, QStringLiteral("EkstreHaftasi")},
                                                     {comboKartTipi, QStringLiteral("KartTipi")}};
    // Each combo's line edit is bound to its field, and a choice made from the list is also
    // written straight to the data set.
    for (const auto& [combo, field] : lists) {
        bind(combo->lineEdit(), tbKart, field);
        // The init-capture copies the structured binding's field name into the lambda, so each
        // connection keeps its own field.
        connect(combo, &QComboBox::textActivated, this, [this, field = field](const QString& text) {
            // run wraps the write, so a failure from setValue goes through the screen's usual
            // handling.
            run([this, field, text] { tbKart->setValue(field, text); });
        });
    }
    bind(edKartNo, tbKart, QStringLiteral("KartNo"));
    bind(edAdi, tbKart, QStringLiteral("Adi"));
    bind(edSoyadi, tbKart, QStringLiteral("Soyadi"));
    bind(edSKTarihi, tbKart, QStringLiteral("SKTarihi"));
    bind(edGuvNo, tbKart, QStringLiteral("GuvNo"));
    bind(edKartLimiti, tbKart, QStringLiteral("KartLimiti"));
    bind(edAciklama, tbKart, QStringLiteral("Aciklama"));

    navKart = new screen::Navigator(tbKart, registry(), box);
    navKart->setObjectName(QStringLiteral("navKart"));
    viewKart = new screen::Grid;
    viewKart->setObjectName(QStringLiteral("viewKart"));
    viewKart->setDataSet(tbKart);
    // Every grid column is read-only; cards are changed only through the form fields above.
    viewKart->addColumn(QStringLiteral("BankaAdi"), QStringLiteral("Banka Adı"), screen::Grid::ReadOnly, 110)
        .addColumn(QStringLiteral("KartNo"), QStringLiteral("Kart No"), screen::Grid::ReadOnly, 140)
        .addColumn(QStringLiteral("Adi"), QStringLiteral("Adı"), screen::Grid::ReadOnly, 90)
        .addColumn(QStringLiteral("Soyadi"), QStringLiteral("Soyadı"), screen::Grid::ReadOnly, 90)
        .addColumn(QStringLiteral("SKTarihi"), QStringLiteral("Son Kullanma"), screen::Grid::ReadOnly, 90)
        .addColumn(QStringLiteral("GuvNoGizli"), QStringLiteral("Güvenlik No"), screen::Grid::ReadOnly, 80)
        .addColumn(QStringLiteral("KartLimiti"), QStringLiteral("Limit"), screen::Grid::ReadOnly, 90)
        .addColumn(QStringLiteral("Aciklama"), QStringLiteral("Açıklama"), screen::Grid::ReadOnly);
    viewKart->horizontalHeader()->setStretchLastSection(true);
    viewKart->setEmptyText(QStringLiteral("Gösterilecek Herhangi Bir Veri Yok"));

    auto* layout = new QVBoxLayout(box);
    layout->addWidget(form);
    layout->addWidget(navKart);
    layout->addWidget(viewKart, 1);
    return box;
}

QWidget* TfrmkartTanimlama::buildMovementPanel()
{
    auto* box = new QGroupBox(QStringLiteral("Kart Hareketleri"));
    auto* form = new QWidget;
    screen::FormGrid f(form, 4);
    edTarih = new screen::DateEdit;
    edTarih->setObjectName(QStringLiteral("edTarih"));
    f.place(QStringLiteral("Tarih *:"), edTarih);
    comboIslemTuru = f.combo("comboIslemTuru", QStringLiteral("İşlem Türü *:"));
    edTutar = f.line("edTutar", QStringLiteral("Tutar *:"));
    screen::Binder::digitsOnly(edTutar, 12);
    edTutar->setAlignment(Qt::AlignRight);
    edHareketAciklama = f.line("edHareketAciklama", QStringLiteral("Açıklama:"), 45);

    bind(edTarih, tbKartHareket, QStringLiteral("Tarih"));
    binder().bindItems(comboIslemTuru, tbKartHareket, QStringLiteral("islemTuru"),
                       {{QStringLiteral("Borç"), kBorc}, {QStringLiteral("Alacak"), kAlacak}});
    bind(edTutar, tbKartHareket, QStringLiteral("islemTutar"));
    bind(edHareketAciklama, tbKartHareket, QStringLiteral("Aciklama"));

    navHareket = new screen::Navigator(tbKartHareket, registry(), box);
    navHareket->setObjectName(QStringLiteral("navHareket"));
    viewHareket = new screen::Grid;
    viewHareket->setObjectName(QStringLiteral("viewHareket"));
    viewHareket->setDataSet(tbKartHareket);
    viewHareket->addColumn(QStringLiteral("Tarih"), QStringLiteral("Tarih"), screen::Grid::ReadOnly, 90)
        .addColumn(QStringLiteral("islemBicimi"), QStringLiteral("İşlem"), screen::Grid::ReadOnly, 120)
        .addColumn(QStringLiteral("islemTutar"), QStringLiteral("Tutar"), screen::Grid::ReadOnly, 90)
        .addColumn(QStringLiteral("Aciklama"), QStringLiteral("Açıklama"), screen::Grid::ReadOnly);
    viewHareket->horizontalHeader()->setStretchLastSection(true);
    viewHareket->setEmptyText(QStringLiteral("Gösterilecek Herhangi Bir Veri Yok"));

    auto* layout = new QVBoxLayout(box);
    layout->addWidget(form);
    layout->addWidget(navHareket);
    layout->addWidget(viewHareket, 1);
    return box;
}

void TfrmkartTanimlama::kartKaydetmedenOnce(db::DataSet& d)
{
    const QString kartNo = d.text(QStringLiteral("KartNo"));
    // When editing, the card's own ID is excluded from the duplicate count. A new card uses 0, so
    // it is compared with every card. For example, editing ID 7 counts the other cards with the
    // same number whose ID is not 7.
    const QVariant id = d.state() == db::DataSet::State::Edit ? d.value(QStringLiteral("ID")) : QVariant(qlonglong(0));
    db::Connection& c = *d.connection();
    // An empty card number skips the duplicate check.
    if (!kartNo.isEmpty()
        && c.scalar(QStringLiteral("SELECT COUNT(*) FROM kredikartlari WHERE KartNo = ? AND ID <> ?"), {kartNo, id}).toInt() > 0)
        throw db::DataLayerError(QStringLiteral("Bu kart numarası başka bir kartta kayıtlı."));
    // A new card has no stored number that movements could refer to, so the rename check applies
    // only in Edit state.
    if (d.state() != db::DataSet::State::Edit)
        return;
    // The number is read back from the database because the data set already holds the edited
    // value. Movements refer to cards by KartNo, so a card stored as 1234 with movements cannot
    // become 5678; the save is refused.
    const QString eski = c.scalar(QStringLiteral("SELECT KartNo FROM kredikartlari WHERE ID = ?"), {id}).toString();
    if (eski != kartNo
        && c.scalar(QStringLiteral("SELECT COUNT(*) FROM kredikarthareket WHERE KartNo = ?"), {eski}).toInt() > 0)
        throw db::DataLayerError(QStringLiteral("Hareketi olan kartın numarası değiştirilemez."));
}

void TfrmkartTanimlama::kartSilmedenOnce(db::DataSet& d)
{
    const QString kartNo = d.text(QStringLiteral("KartNo"));
    // Deletion is refused while any movement has this card's number, so no movement is left
    // pointing at a missing card.
    if (d.connection()->scalar(QStringLiteral("SELECT COUNT(*) FROM kredikarthareket WHERE KartNo = ?"), {kartNo}).toInt() > 0)
        throw db::DataLayerError(QStringLiteral("Bu karta ait hareketler var; önce hareketlerini siliniz."));
}

void TfrmkartTanimlama::hareketPaneliniAyarla()
{
    // The panel is enabled only when the card table is open, in Browse state and on a row. During
    // Insert or Edit, or with no rows, it stays disabled.
    const bool saved = tbKart->isOpen() && tbKart->state() == db::DataSet::State::Browse && tbKart->currentRow() >= 0;
    m_movementPanel->setEnabled(saved);
}

} // namespace cards
