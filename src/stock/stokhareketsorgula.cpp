#include "stock/stokhareketsorgula.h"

#include "stock/stockdata.h"
#include "stock/stokgiris.h"

#include "db/dataset.h"
#include "reports/report.h"
#include "screen/dateedit.h"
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

namespace {

template <class W> W* named(W* w, const char* name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

// The first, empty item of a list stands for every kind or brand.
void fill(QComboBox* combo, const QStringList& items)
{
    const QString chosen = combo->currentText();
    combo->clear();
    combo->addItem(QString());
    combo->addItems(items);
    const int i = combo->findText(chosen);
    if (i >= 0)
        combo->setCurrentIndex(i);
    else
        combo->setEditText(chosen);
}

} // namespace

Tfrmstokhareket::Tfrmstokhareket(screen::Registry& registry, QWidget* parent) : Screen(registry, parent)
{
    setObjectName(QStringLiteral("frmstokhareket"));
    setWindowTitle(QStringLiteral("Stok Hareketleri"));

    quStokHareket = named(new db::DataSet(this), "quStokHareket");
    defineMovementList(*quStokHareket);

    auto* box = new QGroupBox(QStringLiteral("Arama Kriterleri"), this);
    auto* g = new QGridLayout(box);
    combouruncinsi = named(new QComboBox(box), "combouruncinsi");
    combomarka = named(new QComboBox(box), "combomarka");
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
    auto place = [&](const QString& caption, QWidget* w, int row, int col) {
        auto* l = new QLabel(caption, box);
        l->setBuddy(w);
        g->addWidget(l, row, col * 2);
        g->addWidget(w, row, col * 2 + 1);
    };
    place(QStringLiteral("Ürün Cinsi :"), combouruncinsi, 0, 0);
    place(QStringLiteral("Marka :"), combomarka, 1, 0);
    place(QStringLiteral("Ürün Kodu :"), edurunKodu, 2, 0);
    place(QStringLiteral("Ürün Adı :"), edurunAdi, 0, 1);
    place(QStringLiteral("Tarih :"), comboTarih, 1, 1);
    place(QStringLiteral("Hareket_Id"), edhareketid, 2, 1);
    place(QStringLiteral("Abone No:"), edAboneno, 0, 2);
    place(QStringLiteral("Adı :"), edAboneAdi, 1, 2);
    place(QStringLiteral("Soyadı :"), edSoyad, 2, 2);
    for (int c : {1, 3, 5})
        g->setColumnStretch(c, 1);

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
    onEnter(edAboneno, [this] { sorguOlustur(); });
    connect(btnAra, &QPushButton::clicked, this, [this] { ara(); });
    connect(btnRapor, &QPushButton::clicked, this, [this] { run([this] { raporAl(); }); });
    connect(btnKapat, &QPushButton::clicked, this, &QWidget::close);
    connect(viewStokHareket, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index) { run([this, row = index.row()] { hareketSec(row); }); });
}

void Tfrmstokhareket::afterShow() { listeleriDoldur(); }

void Tfrmstokhareket::listeleriDoldur()
{
    m_filling = true;
    try {
        db::Connection& c = *quStokHareket->connection();
        fill(combouruncinsi, kindNames(c));
        fill(combomarka, brandNames(c));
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
        return;
    }
    quStokHareket->filter(criteria);
}

void Tfrmstokhareket::hareketSec(int row)
{
    if (row < 0 || row >= quStokHareket->rowCount())
        return;
    const qlonglong hareketId = quStokHareket->valueAt(row, QStringLiteral("Hareket_Id")).toLongLong();
    auto* giris = registry().current<Tfrmstok>();
    if (!giris || !giris->isVisible())
        giris = registry().open<Tfrmstok>(screen::Registry::Beside);
    giris->hareketSecildi(hareketId);
    close();
}

void Tfrmstokhareket::raporAl()
{
    reports::Report r(QStringLiteral("stokhareketleri"));
    r.add(QStringLiteral("frxDBDataset1"), *quStokHareket);
    r.set(QStringLiteral("firma"), companyName(*quStokHareket->connection()));
    showReport(r);
}

} // namespace stock
