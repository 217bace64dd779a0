/*
 * Maintains product groups, brands and products on three tabs, each table with its own form,
 * navigator and read-only grid. The product's type and brand combos are filled by queries on the
 * group and brand tables, and they are reloaded whenever a group or brand is stored or removed.
 * Before a product is stored, its code is composed and its fields are checked in that order; the
 * first failing check is reported and its widget gets the focus. Errors raised while composing or
 * checking are shown as plain messages.
 */
#include "products/Urun.h"

#include "screen/grid.h"
#include "screen/messages.h"
#include "screen/navigator.h"
#include "db/dataset.h"
#include "db/errors.h"
#include "products/productdata.h"
#include "products/productrules.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace products {

namespace {

// Code fields are made read-only because they are shown, not typed.
QLineEdit* lineEdit(const char* name, QWidget* parent, bool readOnly = false)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(readOnly);
    return e;
}

screen::Grid* grid(const char* name, db::DataSet* ds, const QString& emptyText, QWidget* parent)
{
    auto* g = new screen::Grid(parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setDataSet(ds);
    g->setEmptyText(emptyText);
    return g;
}

// The text shown for an error raised while a product's code is made or its checks run.
QString composingErrorText(const std::exception& e)
{
    // An AppError contributes its kind and text; any other exception contributes what(), read as
    // UTF-8.
    if (const auto* app = dynamic_cast<const db::AppError*>(&e))
        return QString::fromLatin1(app->kind()) + QStringLiteral(" error raised, with message : ") + app->text();
    return QStringLiteral("Exception error raised, with message : ") + QString::fromUtf8(e.what());
}

} // namespace

Tfrmurun::Tfrmurun(screen::Registry& registry, QWidget* parent) : Screen(registry, parent)
{
    setObjectName(QStringLiteral("frmurun"));
    setWindowTitle(QStringLiteral("Ürün Tanımlama"));

    tbUrunGrup = new db::DataSet(this);
    tbUrunGrup->setObjectName(QStringLiteral("tbUrunGrup"));
    defineGroupTable(*tbUrunGrup);
    tbMarka = new db::DataSet(this);
    tbMarka->setObjectName(QStringLiteral("tbMarka"));
    defineBrandTable(*tbMarka);
    tbUrun = new db::DataSet(this);
    tbUrun->setObjectName(QStringLiteral("tbUrun"));
    defineProductTable(*tbUrun);

    pageControl = new QTabWidget(this);
    pageControl->setObjectName(QStringLiteral("pageControl"));
    pageControl->addTab(buildGroupPage(), QStringLiteral("Grup Tanımlama"));
    pageControl->addTab(buildBrandPage(), QStringLiteral("Marka Tanımlama"));
    pageControl->addTab(buildProductPage(), QStringLiteral("Ürün Tanımlama"));
    // Index 2 is the third tab, so the screen opens on the product page.
    pageControl->setCurrentIndex(2);
    (new QVBoxLayout(this))->addWidget(pageControl);
    resize(720, 560);

    // The three tables open when the screen is shown.
    openOnShow({tbUrunGrup, tbUrun, tbMarka});
    // Closing asks while a product, group or brand is half entered; Yes drops them all.
    guardClosing({tbUrun, tbUrunGrup, tbMarka}, GuardText::UnfinishedWork);
    useErrorMapping(screen::MyException::standard());

    // Enter moves along the product's fields; from "Net Fiyat" it goes back to "KDV Oranı %".
    enterChain({edUrunKod, comboUrunCinsi, comboMarka, edUrunAd, comboBirim, edBirimFiyat, edKDVOran, edNetFiyat});
    onEnter(edNetFiyat, [this] { edKDVOran->setFocus(Qt::TabFocusReason); });

    // After a new row is inserted, the focus goes to its first typed field. For a product, the
    // defaults are set before the focus moves.
    tbUrunGrup->afterInsert.append([this](db::DataSet&) { edGrupAd->setFocus(Qt::OtherFocusReason); });
    tbMarka->afterInsert.append([this](db::DataSet&) { edMarkaAd->setFocus(Qt::OtherFocusReason); });
    tbUrun->afterInsert.append([this](db::DataSet& d) {
        setNewProductDefaults(d);
        comboUrunCinsi->setFocus(Qt::OtherFocusReason);
    });
    // Composing and checking run on every product store through this hook.
    tbUrun->beforePost.append([this](db::DataSet& d) { urunKaydetmedenOnce(d); });

    // The product's group and brand lists follow what is stored on the other pages.
    auto reloadLists = [this](db::DataSet&) { binder().reloadItems(); };
    // The combos are fed by queries on urun_grup and marka, so a group or brand that is stored or
    // removed refreshes their items. Removal arrives as a signal and is wrapped in run, like the
    // other actions.
    for (db::DataSet* ds : {tbUrunGrup, tbMarka}) {
        ds->afterPost.append(reloadLists);
        connect(ds, &db::DataSet::rowRemoved, this, [this] { run([this] { binder().reloadItems(); }); });
    }
}

QWidget* Tfrmurun::buildGroupPage()
{
    auto* page = new QWidget;
    // The group code is read-only and not typed by the user.
    edGrupKod = lineEdit("edGrupKod", page, true);
    edGrupAd = lineEdit("edGrupAd", page);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Grup Kod"), edGrupKod);
    form->addRow(QStringLiteral("Grup Adı *"), edGrupAd);
    bind(edGrupKod, tbUrunGrup, QStringLiteral("Grup_Kod"));
    bind(edGrupAd, tbUrunGrup, QStringLiteral("Grup_Ad"));

    navGrup = new screen::Navigator(tbUrunGrup, registry(), page);
    navGrup->setObjectName(QStringLiteral("navGrup"));
    viewGrup = grid("viewGrup", tbUrunGrup, QStringLiteral("Ürün Bulunamadı"), page);
    viewGrup->addColumn(QStringLiteral("Grup_Kod"), QStringLiteral("Grup Kodu"), screen::Grid::ReadOnly)
        .addColumn(QStringLiteral("Grup_Ad"), QStringLiteral("Grup adı"), screen::Grid::ReadOnly);

    auto* btnKapat = new QPushButton(QStringLiteral("Kapat"), page);
    btnKapat->setObjectName(QStringLiteral("btnGrupKapat"));
    connect(btnKapat, &QPushButton::clicked, this, &QWidget::close);

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addWidget(navGrup);
    layout->addWidget(viewGrup, 1);
    layout->addWidget(btnKapat, 0, Qt::AlignRight);
    return page;
}

QWidget* Tfrmurun::buildBrandPage()
{
    auto* page = new QWidget;
    edMarkaKod = lineEdit("edMarkaKod", page, true);
    edMarkaAd = lineEdit("edMarkaAd", page);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Marka Kodu"), edMarkaKod);
    form->addRow(QStringLiteral("Marka Adı"), edMarkaAd);
    bind(edMarkaKod, tbMarka, QStringLiteral("Marka_Kod"));
    bind(edMarkaAd, tbMarka, QStringLiteral("Marka_Ad"));

    navMarka = new screen::Navigator(tbMarka, registry(), page);
    navMarka->setObjectName(QStringLiteral("navMarka"));
    viewMarka = grid("viewMarka", tbMarka, QStringLiteral("Marka Bulunamadı"), page);
    viewMarka->addColumn(QStringLiteral("Marka_Kod"), QStringLiteral("Marka_Kod"), screen::Grid::ReadOnly)
        .addColumn(QStringLiteral("Marka_Ad"), QStringLiteral("Marka_Ad"), screen::Grid::ReadOnly);

    auto* btnKapat = new QPushButton(QStringLiteral("Kapat"), page);
    btnKapat->setObjectName(QStringLiteral("btnMarkaKapat"));
    connect(btnKapat, &QPushButton::clicked, this, &QWidget::close);

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addWidget(navMarka);
    layout->addWidget(viewMarka, 1);
    layout->addWidget(btnKapat, 0, Qt::AlignRight);
    return page;
}

QWidget* Tfrmurun::buildProductPage()
{
    auto* page = new QWidget;
    edUrunKod = lineEdit("edUrunKod", page, true);
    comboUrunCinsi = new QComboBox(page);
    comboUrunCinsi->setObjectName(QStringLiteral("comboUrunCinsi"));
    comboMarka = new QComboBox(page);
    comboMarka->setObjectName(QStringLiteral("comboMarka"));
    edUrunAd = lineEdit("edUrunAd", page);
    comboBirim = new QComboBox(page);
    comboBirim->setObjectName(QStringLiteral("comboBirim"));
    // Editable with NoInsert: typed text stays in the field without joining the list, so the three
    // entries are only offered choices.
    comboBirim->setEditable(true);
    comboBirim->setInsertPolicy(QComboBox::NoInsert);
    comboBirim->addItems({QStringLiteral("m2"), QStringLiteral("Adet"), QStringLiteral("Koli")});
    edBirimFiyat = lineEdit("edBirimFiyat", page);
    edKDVOran = lineEdit("edKDVOran", page);
    edNetFiyat = lineEdit("edNetFiyat", page);
    edFaturaFiyati = lineEdit("edFaturaFiyati", page);
    edAlisFiyati = lineEdit("edAlisFiyati", page);
    edSatisFiyati = lineEdit("edSatisFiyati", page);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Ürün kodu"), edUrunKod);
    form->addRow(QStringLiteral("Halı Tipi *"), comboUrunCinsi);
    form->addRow(QStringLiteral("Marka *:"), comboMarka);
    form->addRow(QStringLiteral("Ürün Adı *:"), edUrunAd);
    form->addRow(QStringLiteral("Birim Ölçüsü* :"), comboBirim);
    form->addRow(QStringLiteral("Birim Fiyatı"), edBirimFiyat);
    form->addRow(QStringLiteral("KDV Oranı %"), edKDVOran);
    form->addRow(QStringLiteral("Net Fiyat"), edNetFiyat);
    form->addRow(QStringLiteral("Fatura Fiyatı"), edFaturaFiyati);
    form->addRow(QStringLiteral("Alış Fiyatı"), edAlisFiyati);
    form->addRow(QStringLiteral("Satış Fiyatı"), edSatisFiyati);

    bind(edUrunKod, tbUrun, QStringLiteral("Urun_Kod"));
    // The type combo takes its items from the group table's code and name query.
    binder().bindQuery(comboUrunCinsi, tbUrun, QStringLiteral("Urun_Cinsi"),
                       QStringLiteral("SELECT Grup_Kod, Grup_Ad FROM urun_grup"));
    binder().bindQuery(comboMarka, tbUrun, QStringLiteral("Marka"), QStringLiteral("SELECT Marka_Kod, Marka_Ad FROM marka"));
    bind(edUrunAd, tbUrun, QStringLiteral("Urun_Ad"));
    // The unit is free text with three offered choices: typing writes as any text field does,
    // choosing from the list writes the choice.
    bind(comboBirim->lineEdit(), tbUrun, QStringLiteral("Birim"));
    connect(comboBirim, &QComboBox::textActivated, this,
            [this](const QString& text) { run([this, text] { tbUrun->setValue(QStringLiteral("Birim"), text); }); });
    bind(edBirimFiyat, tbUrun, QStringLiteral("birim_Fiyat"));
    bind(edKDVOran, tbUrun, QStringLiteral("KDV_Oran"));
    bind(edNetFiyat, tbUrun, QStringLiteral("Net_Fiyat"));
    bind(edFaturaFiyati, tbUrun, QStringLiteral("Fatura_Fiyati"));
    // The purchase and sale prices the stock entry prices its movements with.
    bind(edAlisFiyati, tbUrun, QStringLiteral("Urun_Alis"));
    bind(edSatisFiyati, tbUrun, QStringLiteral("Urun_Satis"));

    navUrun = new screen::Navigator(tbUrun, registry(), page);
    navUrun->setObjectName(QStringLiteral("navUrun"));
    viewUrun = grid("viewUrun", tbUrun, QStringLiteral("Gösterilecek Herhangi Bir Veri Yok"), page);
    viewUrun->addColumn(QStringLiteral("Urun_Kod"), QStringLiteral("Ürün Kodu"), screen::Grid::ReadOnly)
        .addColumn(QStringLiteral("Urun_Ad"), QStringLiteral("Ürün Adı"), screen::Grid::ReadOnly)
        .addColumn(QStringLiteral("birim_Fiyat"), QStringLiteral("Birim Fiyat"), screen::Grid::ReadOnly)
        .addColumn(QStringLiteral("Net_Fiyat"), QStringLiteral("Net Fiyat"), screen::Grid::ReadOnly);

    auto* btnKapat = new QPushButton(QStringLiteral("Kapat"), page);
    btnKapat->setObjectName(QStringLiteral("btnUrunKapat"));
    connect(btnKapat, &QPushButton::clicked, this, &QWidget::close);

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addWidget(navUrun);
    layout->addWidget(viewUrun, 1);
    layout->addWidget(btnKapat, 0, Qt::AlignRight);
    return page;
}

void Tfrmurun::urunKaydetmedenOnce(db::DataSet& d)
{
    try {
        // The code is composed before the checks run. If composing throws, the checks are skipped
        // and only the error message appears.
        composeUrunKod(d);
        // The type, brand and name are read as text, while the net price and VAT rate are passed
        // as raw values.
        const ProductValues values{d.text(QStringLiteral("Urun_Cinsi")), d.text(QStringLiteral("Marka")),
                                   d.text(QStringLiteral("Urun_Ad")), d.value(QStringLiteral("Net_Fiyat")),
                                   d.value(QStringLiteral("KDV_Oran"))};
        // Only the first failing check is shown; a failure on the net price, for example, puts the
        // focus on edNetFiyat.
        if (const auto failed = firstFailedCheck(values)) {
            messages().plain(failed->message, this);
            fieldWidget(failed->field)->setFocus(Qt::OtherFocusReason);
        }
    } catch (const std::exception& e) {
        messages().plain(composingErrorText(e), this);
    }
}

QWidget* Tfrmurun::fieldWidget(ProductField field) const
{
    // Each checked field maps to the widget that edits it.
    switch (field) {
    case ProductField::UrunCinsi: return comboUrunCinsi;
    case ProductField::Marka: return comboMarka;
    case ProductField::UrunAd: return edUrunAd;
    case ProductField::NetFiyat: return edNetFiyat;
    case ProductField::KdvOran: return edKDVOran;
    }
    // Any value outside the cases above falls back to the name field.
    return edUrunAd;
}

} // namespace products
