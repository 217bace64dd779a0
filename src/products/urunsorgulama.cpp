/*
 * Builds the product picker window: the read-only product list from productdata, a grid showing
 * it, and four search fields. Each change of a search field and each press of Ara runs
 * sorguOlustur, which turns the fields into a ProductFilter and filters the list. A press on a
 * grid row goes to urunSec, which hands that row as a ProductChoice to the registry's InvoiceLines
 * service, for the invoice kind given by the opening mode. The m_filling flag keeps the combo box
 * handlers quiet while listeleriDoldur rebuilds the group and brand lists.
 */
#include "products/urunsorgulama.h"

#include "screen/grid.h"
#include "screen/registry.h"
#include "db/connection.h"
#include "db/dataset.h"
#include "products/productdata.h"
#include "products/productline.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace products {

Tfrmurunsorgulama::Tfrmurunsorgulama(screen::Registry& registry, QWidget* parent) : Screen(registry, parent)
{
    setObjectName(QStringLiteral("frmurunsorgulama"));
    setWindowTitle(QStringLiteral("Ürün Sorgulama"));

    quUrun = new db::DataSet(this);
    quUrun->setObjectName(QStringLiteral("quUrun"));
    defineProductList(*quUrun);

    comboUrunCinsi = new QComboBox(this);
    comboUrunCinsi->setObjectName(QStringLiteral("comboUrunCinsi"));
    comboMarka = new QComboBox(this);
    comboMarka->setObjectName(QStringLiteral("comboMarka"));
    edUrunAd = new QLineEdit(this);
    edUrunAd->setObjectName(QStringLiteral("edUrunAd"));
    edUrunKodu = new QLineEdit(this);
    edUrunKodu->setObjectName(QStringLiteral("edUrunKodu"));
    btnAra = new QPushButton(QStringLiteral("Ara"), this);
    btnAra->setObjectName(QStringLiteral("btnAra"));
    btnKapat = new QPushButton(QStringLiteral("Kapat"), this);
    btnKapat->setObjectName(QStringLiteral("btnKapat"));

    viewUrun = new screen::Grid(this);
    viewUrun->setObjectName(QStringLiteral("viewUrun"));
    viewUrun->setDataSet(quUrun);
    viewUrun->addColumn(QStringLiteral("Grup_Ad"), QStringLiteral("Ürün Cinsi"), screen::Grid::ReadOnly)
        .addColumn(QStringLiteral("Marka_Ad"), QStringLiteral("Marka"), screen::Grid::ReadOnly)
        .addColumn(QStringLiteral("Urun_Ad"), QStringLiteral("Ürün Adı"), screen::Grid::ReadOnly)
        .addColumn(QStringLiteral("Urun_Alis"), QStringLiteral("Alış Fiyatı"), screen::Grid::ReadOnly)
        .addColumn(QStringLiteral("Fatura_Alis"), QStringLiteral("Fatura Fiyatı"), screen::Grid::ReadOnly)
        .addColumn(QStringLiteral("KDV_Oran"), QStringLiteral("KDV Oranı"), screen::Grid::ReadOnly);
    viewUrun->setEmptyText(QStringLiteral("Aradığınız Kriterlere Uygun Veri Bulunamadı"));

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Ürün Cinsi"), this), 0, 0);
    fields->addWidget(comboUrunCinsi, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("Marka"), this), 0, 2);
    fields->addWidget(comboMarka, 0, 3);
    fields->addWidget(new QLabel(QStringLiteral("Ürün Adı"), this), 1, 0);
    fields->addWidget(edUrunAd, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("Ürün Kodu"), this), 1, 2);
    fields->addWidget(edUrunKodu, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnAra);
    buttons->addWidget(btnKapat);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    layout->addWidget(viewUrun, 1);
    resize(760, 480);

    // Choosing a group or a brand searches and moves on; typing a name or a code searches.
    connect(comboUrunCinsi, &QComboBox::currentIndexChanged, this, [this] {
        // Clearing and refilling the lists in listeleriDoldur fires index changes too; returning
        // here avoids a search and a focus jump for each of them.
        if (m_filling)
            return;
        run([this] { sorguOlustur(); });
        comboMarka->setFocus(Qt::OtherFocusReason);
    });
    connect(comboMarka, &QComboBox::currentIndexChanged, this, [this] {
        if (m_filling)
            return;
        run([this] { sorguOlustur(); });
        edUrunAd->setFocus(Qt::OtherFocusReason);
    });
    connect(edUrunAd, &QLineEdit::textChanged, this, [this] { run([this] { sorguOlustur(); }); });
    connect(edUrunKodu, &QLineEdit::textChanged, this, [this] { run([this] { sorguOlustur(); }); });
    connect(btnAra, &QPushButton::clicked, this, [this] { run([this] { sorguOlustur(); }); });
    connect(btnKapat, &QPushButton::clicked, this, &QWidget::close);
    // A mouse press on a product hands it on.
    connect(viewUrun, &QAbstractItemView::pressed, this,
            [this](const QModelIndex& index) { run([this, row = index.row()] { urunSec(row); }); });

    openOnShow({quUrun});
}

// The lists are refilled on each show, so groups or brands added since the last show are offered.
void Tfrmurunsorgulama::afterShow() { listeleriDoldur(); }

void Tfrmurunsorgulama::listeleriDoldur()
{
    // The first, empty item of each list stands for every group or brand.
    m_filling = true;
    // The current texts are kept so the same group and brand stay chosen after the refill, as long
    // as they are still listed.
    const QString grup = comboUrunCinsi->currentText(), marka = comboMarka->currentText();
    comboUrunCinsi->clear();
    comboMarka->clear();
    comboUrunCinsi->addItem(QString());
    comboMarka->addItem(QString());
    // If a query throws, the flag is reset before the exception goes on, so later user choices are
    // not ignored; the lists then hold only the empty item.
    try {
        db::Connection& c = *quUrun->connection();
        comboUrunCinsi->addItems(groupNames(c));
        comboMarka->addItems(brandNames(c));
    } catch (...) {
        m_filling = false;
        throw;
    }
    // findText gives -1 for a name that is no longer listed; std::max turns that into 0, the empty
    // item that stands for every group or brand.
    comboUrunCinsi->setCurrentIndex(std::max(0, comboUrunCinsi->findText(grup)));
    comboMarka->setCurrentIndex(std::max(0, comboMarka->findText(marka)));
    m_filling = false;
}

void Tfrmurunsorgulama::sorguOlustur()
{
    ProductFilter f;
    // The empty first item gives an empty text and so adds no group or brand condition.
    f.grupAd = comboUrunCinsi->currentText();
    f.markaAd = comboMarka->currentText();
    f.urunAd = edUrunAd->text();
    f.urunKod = edUrunKodu->text();
    quUrun->filter(productListCriteria(f));
}

void Tfrmurunsorgulama::urunSec(int row)
{
    // A row outside the current list hands nothing on.
    if (row < 0 || row >= quUrun->rowCount())
        return;
    // Without an InvoiceLines service in the registry nothing happens; with one, mode 2 targets
    // the incoming invoice entry and any other mode the issued invoices.
    if (auto* lines = registry().service<handoff::InvoiceLines>())
        lines->putProduct(invoiceKindFor(openingMode()), productChoiceAt(*quUrun, row));
}

} // namespace products
