/*
 * Searches what is left of each stock code and prints it. The constructor builds the fields, the
 * grid on quStokSorgu and the buttons, and fills the place list at once from stokYerleri; kinds
 * and brands are filled by listeleriDoldur each time afterShow runs. Each search goes through
 * sorguOlustur, which copies the fields into a StockSearch, has stockCriteria turn it into
 * criteria and filters quStokSorgu with them. ara skips searching while m_filling is set and
 * otherwise runs sorguOlustur through run.
 */
#include "stock/stoksorgulama.h"

#include "stock/stockdata.h"

#include "db/dataset.h"
#include "reports/report.h"
#include "screen/formgrid.h"
#include "screen/grid.h"
#include "screen/messages.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace stock {

using screen::named;

Tfrmstoksorgulama::Tfrmstoksorgulama(screen::Registry& registry, QWidget* parent) : Screen(registry, parent)
{
    setObjectName(QStringLiteral("frmstoksorgulama"));
    setWindowTitle(QStringLiteral("Stok Sorgulama"));

    quStokSorgu = named(new db::DataSet(this), "quStokSorgu");
    defineStockList(*quStokSorgu);

    auto* form = new QGridLayout;
    combouruncinsi = named(new QComboBox(this), "combouruncinsi");
    combomarka = named(new QComboBox(this), "combomarka");
    combostokyeri = named(new QComboBox(this), "combostokyeri");
    // Each list is editable without inserting, so typed text is searched as typed and the lists
    // keep only the filled items.
    for (QComboBox* c : {combouruncinsi, combomarka, combostokyeri}) {
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
    }
    // Places come from stokYerleri, which takes no connection, so this list is filled here; kinds
    // and brands are read over the data set's connection and wait for afterShow.
    screen::fillChoices(combostokyeri, stokYerleri());
    edurunKodu = named(new QLineEdit(this), "edurunKodu");
    edurunAdi = named(new QLineEdit(this), "edurunAdi");
    edAdet = named(new QLineEdit(this), "edAdet");
    edFiyat = named(new QLineEdit(this), "edFiyat");
    screen::FormGrid g(this, form, 3);
    g.place(QStringLiteral("Ürün Cinsi"), combouruncinsi);
    g.place(QStringLiteral("Marka"), combomarka);
    g.place(QStringLiteral("Stok Yeri"), combostokyeri);
    g.place(QStringLiteral("Ürün Kodu"), edurunKodu);
    g.place(QStringLiteral("Ürün Adı"), edurunAdi);
    // Count and price start a new column of the form, beside the product fields.
    g.nextColumn();
    g.place(QStringLiteral("Adet"), edAdet);
    g.place(QStringLiteral("Fiyat"), edFiyat);
    g.stretchEditors();

    btnAra = named(new QPushButton(QStringLiteral("Ara"), this), "btnAra");
    btnRapor = named(new QPushButton(QStringLiteral("Rapor Al"), this), "btnRapor");
    btnKapat = named(new QPushButton(QStringLiteral("Kapat"), this), "btnKapat");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {btnAra, btnRapor, btnKapat}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }

    viewStok = named(new screen::Grid(this), "viewStok");
    viewStok->setDataSet(quStokSorgu);
    using G = screen::Grid;
    viewStok->addColumn(QStringLiteral("StokKodu"), QStringLiteral("Stokkodu"), G::ReadOnly)
        .addColumn(QStringLiteral("Urun_Kod"), QStringLiteral("Urun Kodu"), G::ReadOnly)
        .addColumn(QStringLiteral("Urun_Ad"), QStringLiteral("Urun Adı"), G::ReadOnly)
        .addColumn(QStringLiteral("Grup_Ad"), QStringLiteral("Grup Adı"), G::ReadOnly)
        .addColumn(QStringLiteral("Marka_Ad"), QStringLiteral("Marka Adı"), G::ReadOnly)
        .addColumn(QStringLiteral("Stok_Yeri"), QStringLiteral("Stok Yeri"), G::ReadOnly)
        .addColumn(QStringLiteral("Kalan_Adet"), QStringLiteral("Kalan Adet"), G::ReadOnly)
        .addColumn(QStringLiteral("Urun_alis"), QStringLiteral("Ürün Alış"), G::ReadOnly)
        .addColumn(QStringLiteral("bosstokadedi"), QStringLiteral("BoşAdet"), G::ReadOnly)
        .addColumn(QStringLiteral("ToplamTutar"), QStringLiteral("Toplam Tutar"), G::ReadOnly);
    viewStok->setEmptyText(QStringLiteral("Kriterlere uygun Stok bulunamadı"));
    // The footer total is computed with stockValueSumExpression instead of a plain sum of the
    // column.
    viewStok->addFooterSum(QStringLiteral("ToplamTutar"), stockValueSumExpression());

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->addWidget(viewStok, 1);
    resize(1140, 560);

    openOnShow({quStokSorgu});

    // Every change of a list or a product field searches; Enter moves from list to list and on
    // to "Ürün Kodu"; the count and the price are searched with "Ara".
    for (QComboBox* c : {combouruncinsi, combomarka, combostokyeri})
        connect(c, &QComboBox::currentTextChanged, this, [this] { ara(); });
    // Count and price are not connected to ara, so typing a number there does not search or check
    // it until Ara is pressed.
    for (QLineEdit* e : {edurunKodu, edurunAdi})
        connect(e, &QLineEdit::textChanged, this, [this] { ara(); });
    enterChain({combouruncinsi, combomarka, combostokyeri, edurunKodu});
    connect(btnAra, &QPushButton::clicked, this, [this] { ara(); });
    connect(btnRapor, &QPushButton::clicked, this, [this] { run([this] { raporAl(); }); });
    connect(btnKapat, &QPushButton::clicked, this, &QWidget::close);
}

void Tfrmstoksorgulama::afterShow() { listeleriDoldur(); }

void Tfrmstoksorgulama::listeleriDoldur()
{
    // Guards ara while the choices are filled, since filling can change the current text and fire
    // currentTextChanged.
    m_filling = true;
    try {
        db::Connection& c = *quStokSorgu->connection();
        screen::fillChoices(combouruncinsi, kindNames(c));
        screen::fillChoices(combomarka, brandNames(c));
    } catch (...) {
        m_filling = false;
        throw;
    }
    m_filling = false;
}

void Tfrmstoksorgulama::ara()
{
    if (m_filling)
        return;
    run([this] { sorguOlustur(); });
}

void Tfrmstoksorgulama::sorguOlustur()
{
    StockSearch s;
    s.urunAdi = edurunAdi->text();
    s.urunKodu = edurunKodu->text();
    s.urunCinsi = combouruncinsi->currentText();
    s.marka = combomarka->currentText();
    s.stokYeri = combostokyeri->currentText();
    s.adet = edAdet->text();
    s.fiyat = edFiyat->text();
    db::Criteria criteria;
    try {
        // stockCriteria throws InvalidSearch for input it cannot use. A message starting with
        // "Adet" marks the count field, any other message marks the price field, and the list is
        // left unfiltered.
        criteria = stockCriteria(s);
    } catch (const InvalidSearch& e) {
        rejectSearch(e.message(), e.message().startsWith(QLatin1String("Adet")) ? edAdet : edFiyat, quStokSorgu);
        return;
    }
    quStokSorgu->filter(criteria);
}

void Tfrmstoksorgulama::raporAl()
{
    reports::Report r(QStringLiteral("./rapor/stoksorgulama.fr3"));
    r.add(QStringLiteral("frxDBDataset1"), *quStokSorgu);
    // The rows just added under frxDBDataset1 are read back, grouped with yereGoreGrupla and added
    // again under that same name.
    r.add(QStringLiteral("frxDBDataset1"), yereGoreGrupla(r.rows(QStringLiteral("frxDBDataset1"))));
    // The company name is read over the list's own connection and passed to the report as firma.
    r.set(QStringLiteral("firma"), companyName(*quStokSorgu->connection()));
    showReport(r);
}

} // namespace stock
