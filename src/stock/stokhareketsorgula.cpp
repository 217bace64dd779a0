/*
 * Searches stock movement lines and lets the user pick one of them. The constructor builds the
 * search fields, the read-only grid on quStokHareket and the buttons, and afterShow fills the kind
 * and brand choices. Every search ends in sorguOlustur, which copies the fields into a
 * MovementSearch, has movementCriteria turn it into criteria and filters quStokHareket with them.
 * A click on a grid row goes to hareketSec, which passes that row's Hareket_Id to a Tfrmstok
 * screen and closes this list. m_filling is shared by listeleriDoldur and ara so that filling the
 * choices does not start searches.
 */
#include "stock/stokhareketsorgula.h"

#include "stock/stockdata.h"
#include "stock/stokgiris.h"

#include "db/dataset.h"
#include "reports/report.h"
#include "screen/dateedit.h"
#include "screen/formgrid.h"
#include "screen/grid.h"
#include "screen/messages.h"
#include "screen/registry.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace stock {

using screen::named;

Tfrmstokhareket::Tfrmstokhareket(screen::Registry& registry, QWidget* parent) : Screen(registry, parent)
{
    setObjectName(QStringLiteral("frmstokhareket"));
    setWindowTitle(QStringLiteral("Stok Hareketleri"));

    quStokHareket = named(new db::DataSet(this), "quStokHareket");
    defineMovementList(*quStokHareket);

    auto* box = new QGroupBox(QStringLiteral("Arama Kriterleri"), this);
    combouruncinsi = named(new QComboBox(box), "combouruncinsi");
    combomarka = named(new QComboBox(box), "combomarka");
    // Both lists take typed text but never insert it as an item, so a typed value is searched as
    // it stands and the choice list keeps only the filled items.
    for (QComboBox* c : {combouruncinsi, combomarka}) {
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
    }
    edurunKodu = named(new QLineEdit(box), "edurunKodu");
    edurunAdi = named(new QLineEdit(box), "edurunAdi");
    comboTarih = named(new screen::DateEdit(box), "comboTarih");
    edAboneno = named(new QLineEdit(box), "edAboneno");
    edAboneAdi = named(new QLineEdit(box), "edAboneAdi");
    edSoyad = named(new QLineEdit(box), "edSoyad");
    edhareketid = named(new QLineEdit(box), "edhareketid");
    screen::FormGrid g(box, 3);
    g.place(QStringLiteral("Ürün Cinsi :"), combouruncinsi);
    g.place(QStringLiteral("Marka :"), combomarka);
    g.place(QStringLiteral("Ürün Kodu :"), edurunKodu);
    g.place(QStringLiteral("Ürün Adı :"), edurunAdi);
    g.place(QStringLiteral("Tarih :"), comboTarih);
    g.place(QStringLiteral("Hareket_Id"), edhareketid);
    g.place(QStringLiteral("Abone No:"), edAboneno);
    g.place(QStringLiteral("Adı :"), edAboneAdi);
    g.place(QStringLiteral("Soyadı :"), edSoyad);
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

    viewStokHareket = named(new screen::Grid(this), "viewStokHareket");
    viewStokHareket->setDataSet(quStokHareket);
    using G = screen::Grid;
    viewStokHareket->addColumn(QStringLiteral("islemtarihi"), QStringLiteral("Tarih"), G::ReadOnly)
        .addColumn(QStringLiteral("Hareket_Id"), QStringLiteral("Hareket_Id"), G::ReadOnly)
        .addColumn(QStringLiteral("Urun_Ad"), QStringLiteral("Ürün Adı"), G::ReadOnly)
        .addColumn(QStringLiteral("Aboneno"), QStringLiteral("Aboneno"), G::ReadOnly)
        .addColumn(QStringLiteral("cariad"), QStringLiteral("Adı Soyadı"), G::ReadOnly)
        .addColumn(QStringLiteral("Marka_Ad"), QStringLiteral("Marka Adı"), G::ReadOnly)
        .addColumn(QStringLiteral("Urun_cinsi"), QStringLiteral("Ürün Cinsi"), G::ReadOnly)
        .addColumn(QStringLiteral("Miktar"), QStringLiteral("Miktar"), G::ReadOnly)
        .addColumn(QStringLiteral("urunkod"), QStringLiteral("Ürünkodu"), G::ReadOnly)
        .addColumn(QStringLiteral("Toplam_Tutar"), QStringLiteral("Tutar"), G::ReadOnly);
    viewStokHareket->setEmptyText(QStringLiteral("Kriterlere uygun Stok bulunamadı"));
    // The footer shows the sum of Toplam_Tutar over the rows that the current filter leaves in the
    // list.
    viewStokHareket->addFooterSum(QStringLiteral("Toplam_Tutar"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addLayout(buttons);
    layout->addWidget(viewStokHareket, 1);
    resize(1100, 560);

    openOnShow({quStokHareket});

    // Every change of a list, a product field, the day or a customer name searches; the customer
    // number on Enter; the movement number with "Ara".
    for (QComboBox* c : {combouruncinsi, combomarka})
        connect(c, &QComboBox::currentTextChanged, this, [this] { ara(); });
    for (QLineEdit* e : {edurunKodu, edurunAdi, edAboneAdi, edSoyad})
        connect(e, &QLineEdit::textChanged, this, [this] { ara(); });
    connect(comboTarih, &screen::DateEdit::valueEdited, this, [this] { ara(); });
    // Enter in the customer number calls sorguOlustur directly, not through ara, so it skips both
    // the m_filling check and the run wrapper.
    onEnter(edAboneno, [this] { sorguOlustur(); });
    connect(btnAra, &QPushButton::clicked, this, [this] { ara(); });
    connect(btnRapor, &QPushButton::clicked, this, [this] { run([this] { raporAl(); }); });
    connect(btnKapat, &QPushButton::clicked, this, &QWidget::close);
    // The row number is copied into the inner lambda, because the model index itself is not kept.
    connect(viewStokHareket, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index) { run([this, row = index.row()] { hareketSec(row); }); });
}

// The choices are filled each time afterShow runs, not once in the constructor.
void Tfrmstokhareket::afterShow() { listeleriDoldur(); }

void Tfrmstokhareket::listeleriDoldur()
{
    // Filling a list can change its current text and so fire currentTextChanged; while the flag is
    // set, ara returns at once instead of searching for each change.
    m_filling = true;
    try {
        db::Connection& c = *quStokHareket->connection();
        screen::fillChoices(combouruncinsi, kindNames(c));
        screen::fillChoices(combomarka, brandNames(c));
    } catch (...) {
        m_filling = false;
        throw;
    }
    m_filling = false;
}

void Tfrmstokhareket::ara()
{
    if (m_filling)
        return;
    run([this] { sorguOlustur(); });
}

void Tfrmstokhareket::sorguOlustur()
{
    MovementSearch s;
    s.hareketId = edhareketid->text();
    s.urunAdi = edurunAdi->text();
    s.urunKodu = edurunKodu->text();
    s.urunCinsi = combouruncinsi->currentText();
    s.marka = combomarka->currentText();
    s.ad = edAboneAdi->text();
    s.soyad = edSoyad->text();
    s.aboneNo = edAboneno->text();
    s.tarih = comboTarih->value();
    db::Criteria criteria;
    try {
        criteria = movementCriteria(s);
    } catch (const InvalidSearch& e) {
        rejectSearch(e.message(), e.message().startsWith(QLatin1String("Hareket")) ? edhareketid : edAboneno,
                     quStokHareket);
        // A rejected search leaves the list unfiltered; rejectSearch gets the message, the field
        // chosen above and the list's data set.
        return;
    }
    quStokHareket->filter(criteria);
}

void Tfrmstokhareket::hareketSec(int row)
{
    // Guards against a row of -1 and against a row the filter no longer holds.
    if (row < 0 || row >= quStokHareket->rowCount())
        return;
    const qlonglong hareketId = quStokHareket->valueAt(row, QStringLiteral("Hareket_Id")).toLongLong();
    // An existing stock entry screen is reused only while it is visible; when there is none, or it
    // is hidden, the registry opens a new one beside this list.
    auto* giris = registry().current<Tfrmstok>();
    if (!giris || !giris->isVisible())
        giris = registry().open<Tfrmstok>(screen::Registry::Beside);
    giris->hareketSecildi(hareketId);
    // The list closes only after the entry screen has taken the movement number.
    close();
}

void Tfrmstokhareket::raporAl()
{
    reports::Report r(QStringLiteral("stokhareketleri"));
    r.add(QStringLiteral("frxDBDataset1"), *quStokHareket);
    // The company name is read over the list's own connection and passed to the report as the
    // firma value.
    r.set(QStringLiteral("firma"), companyName(*quStokHareket->connection()));
    showReport(r);
}

} // namespace stock
