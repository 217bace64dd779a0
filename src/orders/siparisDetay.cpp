/*
 * Runs the order line query screen: quDetay lists lines with their headers, filtered by date,
 * customer, order number, product name and two state boxes, and is rebuilt by sorguOlustur on
 * every edit of the panel. quUrunler fills the carpet-type combo with product names. m_filling
 * stops those rebuilds while the code itself sets fields, and m_searched lets an opener's
 * siparisGoster stand in for the full listing queued in afterShow. yazdir previews the listed
 * lines with one summary row per order.
 */
#include "orders/siparisDetay.h"

#include "orders/orderbook.h"
#include "orders/receiptheading.h"

#include "screen/dateedit.h"
#include "screen/grid.h"
#include "screen/registry.h"
#include "screen/reportoutput.h"
#include "db/dataset.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace orders {

TfrmsiparisDetay::TfrmsiparisDetay(screen::Registry& registry, QWidget* parent) : Screen(registry, parent)
{
    setWindowTitle(QStringLiteral("Sipariş Detay Sorgulama"));
    resize(1100, 600);
    quDetay = new db::DataSet(this);
    defineLineQuery(*quDetay);
    quUrunler = new db::DataSet(this);
    // Only names and codes are needed, to fill the combo, sorted by name and never written.
    quUrunler->setQuery(QStringLiteral("SELECT Urun_Ad, Urun_Kod FROM urun_tanimla"));
    quUrunler->setOrderBy(QStringLiteral("Urun_Ad"));
    quUrunler->setReadOnly(true);

    auto* layout = new QVBoxLayout(this);
    auto* panel = new QGroupBox(QStringLiteral("Arama Kriterleri"));
    auto* g = new QGridLayout(panel);
    edTarih = new screen::DateEdit;
    edMusteriAdi = new QLineEdit;
    edMusteriSoyadi = new QLineEdit;
    edSiparisNo = new QLineEdit;
    comboHaliTipi = new QComboBox;
    cbOdemesiYapilmayanlar = new QCheckBox(QStringLiteral("Ödemesi Yapılmayanlar"));
    cbTeslimEdilmeyenler = new QCheckBox(QStringLiteral("Teslim Edilmeyenler"));
    // Partially checked at start; arama counts only a full tick as a condition.
    for (QCheckBox* cb : {cbOdemesiYapilmayanlar, cbTeslimEdilmeyenler}) {
        cb->setTristate(true);
        cb->setCheckState(Qt::PartiallyChecked);
    }
    g->addWidget(new QLabel(QStringLiteral("Teslim Alınan Tarih")), 0, 0);
    g->addWidget(edTarih, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Halı Tipi            :")), 1, 0);
    g->addWidget(comboHaliTipi, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Müşteri Adı :")), 0, 2);
    g->addWidget(edMusteriAdi, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Müşteri Soyadı :")), 1, 2);
    g->addWidget(edMusteriSoyadi, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Sipariş No :")), 2, 2);
    g->addWidget(edSiparisNo, 2, 3);
    g->addWidget(cbOdemesiYapilmayanlar, 0, 4);
    g->addWidget(cbTeslimEdilmeyenler, 1, 4);
    layout->addWidget(panel);

    gridDetay = new screen::Grid;
    using G = screen::Grid;
    gridDetay->addColumn(QStringLiteral("SiparisNo"), QStringLiteral("Sipariş No"), G::ReadOnly)
        .addColumn(QStringLiteral("musSoyad"), QStringLiteral("Soyadı"), G::ReadOnly)
        .addColumn(QStringLiteral("musAd"), QStringLiteral("Adı"), G::ReadOnly)
        .addColumn(QStringLiteral("Teslimalinan_Tarih"), QStringLiteral("Tarih"), G::ReadOnly)
        .addColumn(QStringLiteral("Urun_Ad"), QStringLiteral("Halı Tipi"), G::ReadOnly)
        .addColumn(QStringLiteral("En"), QStringLiteral("En"), G::ReadOnly)
        .addColumn(QStringLiteral("Boy"), QStringLiteral("Boy"), G::ReadOnly)
        .addColumn(QStringLiteral("m2"), QStringLiteral("m2"), G::ReadOnly)
        .addColumn(QStringLiteral("Birim_Fiyat"), QStringLiteral("Birim_Fiyat"), G::ReadOnly)
        .addColumn(QStringLiteral("Adres"), QStringLiteral("Adres"), G::ReadOnly)
        .addColumn(QStringLiteral("Odeme_Durumu"), QStringLiteral("Odeme_Durumu"), G::ReadOnly)
        .addColumn(QStringLiteral("TeslimDurum"), QStringLiteral("TeslimDurum"), G::ReadOnly)
        .addColumn(QStringLiteral("Tutar"), QStringLiteral("Tutar"), G::ReadOnly);
    gridDetay->setDataSet(quDetay);
    // Every column is read only, so no cell can be edited.
    gridDetay->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridDetay->setEmptyText(QStringLiteral("Kriterlere uygun veri bulunamadı"));
    // The sums are recomputed by refreshFooter after each opening.
    gridDetay->addFooterSum(QStringLiteral("m2"));
    gridDetay->addFooterSum(QStringLiteral("Tutar"));
    layout->addWidget(gridDetay, 1);

    btnYazdir = new QPushButton(QStringLiteral("Yazdır"));
    btnKapat = new QPushButton(QStringLiteral("Kapat"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {btnYazdir, btnKapat}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);

    // While m_filling is set, changes made by the code start no search.
    auto rebuild = [this] {
        if (!m_filling)
            run([this] { sorguOlustur(); });
    };
    connect(edTarih, &screen::DateEdit::valueEdited, this, rebuild);
    connect(edMusteriAdi, &QLineEdit::textChanged, this, rebuild);
    connect(edMusteriSoyadi, &QLineEdit::textChanged, this, rebuild);
    connect(comboHaliTipi, &QComboBox::currentIndexChanged, this, rebuild);
    connect(cbOdemesiYapilmayanlar, &QCheckBox::stateChanged, this, rebuild);
    connect(cbTeslimEdilmeyenler, &QCheckBox::stateChanged, this, rebuild);
    // The order number is searched on Enter instead of on each keystroke.
    onEnter(edSiparisNo, [this] { sorguOlustur(); });
    connect(btnYazdir, &QPushButton::clicked, this, [this] { run([this] { yazdir(); }); });
    connect(btnKapat, &QPushButton::clicked, this, &QWidget::close);
}

void TfrmsiparisDetay::afterShow()
{
    m_filling = true;
    comboHaliTipi->clear();
    // The leading empty item stands for any product, since an empty urunAd adds no condition.
    comboHaliTipi->addItem(QString());
    quUrunler->close();
    quUrunler->open();
    // fetchAll so the loop below reads every product.
    quUrunler->fetchAll();
    for (int r = 0; r < quUrunler->rowCount(); ++r)
        comboHaliTipi->addItem(quUrunler->valueAt(r, QStringLiteral("Urun_Ad")).toString());
    m_filling = false;
    // The opener names its order right after showing; every line only when it names none.
    m_searched = false;
    // The zero timer fires after the current event, after an opener's siparisGoster that follows
    // the show; that call sets m_searched and cancels this full listing.
    QTimer::singleShot(0, this, [this] {
        if (!m_searched)
            run([this] { sorguOlustur(); });
    });
}

void TfrmsiparisDetay::afterClose()
{
    // Both sets are closed so the next showing reads fresh rows.
    quDetay->close();
    quUrunler->close();
}

void TfrmsiparisDetay::siparisGoster(const QVariant& siparisNo)
{
    m_filling = true;
    // A null order number clears the field.
    edSiparisNo->setText(siparisNo.isNull() ? QString() : siparisNo.toString());
    m_filling = false;
    // Called directly rather than through run, so a failure reaches the caller.
    sorguOlustur();
    edSiparisNo->setFocus(Qt::OtherFocusReason);
}

LineSearch TfrmsiparisDetay::arama() const
{
    LineSearch s;
    s.tarih = edTarih->value();
    s.ad = edMusteriAdi->text();
    s.soyad = edMusteriSoyadi->text();
    s.siparisNo = edSiparisNo->text();
    // The first, empty combo item gives an empty name and so any product.
    s.urunAd = comboHaliTipi->currentText();
    s.odemesiYapilmayanlar = cbOdemesiYapilmayanlar->checkState() == Qt::Checked;
    s.teslimEdilmeyenler = cbTeslimEdilmeyenler->checkState() == Qt::Checked;
    return s;
}

void TfrmsiparisDetay::sorguOlustur()
{
    // Set first, so even a search that fails cancels the queued default listing.
    m_searched = true;
    const LineSearch s = arama();
    // Closed before the criteria are built, so a number that is not whole leaves the grid empty.
    quDetay->close();
    db::Criteria c;
    try {
        c = lineQueryCriteria(s);
    } catch (...) {
        // The footer is refreshed on failure too, so it does not keep the sums of rows no longer
        // listed.
        gridDetay->refreshFooter();
        throw;
    }
    quDetay->setCriteria(c);
    quDetay->open();
    gridDetay->refreshFooter();
}

void TfrmsiparisDetay::yazdir()
{
    // When readForReport refuses, nothing is previewed.
    if (!readForReport({quDetay}))
        return;
    reports::Report r(QString::fromLatin1(kFisSablonu));
    addListHeading(r, *quDetay->connection(), QStringLiteral("Sipariş Detay"), describe(arama()));
    // After a failed search the list is closed and only the heading is printed.
    if (quDetay->isOpen()) {
        r.add(kReceiptDataSet, *quDetay);
        // The per-order summaries are computed from the lines now listed, under kReceiptOrders.
        r.add(kReceiptOrders, receiptOrders(*quDetay));
    }
    registry().reports().preview(r, this);
}

} // namespace orders
