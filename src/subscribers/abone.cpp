/*
 * Edits subscriber records held in tbAbone through a bound form, a read-only grid and a navigator.
 * The constructor sets up three data sets, for the subscribers, the districts of kDefaultProvince
 * and the neighbourhoods. It builds the widgets in buildForm, binds each field to a tbAbone column
 * and hands the district and neighbourhood combos to an AddressLists working on the same sets.
 * Typing in either quick search field filters tbAbone again, and moving to another record or
 * changing its grub value shows or hides the firm group. aboneEkleme opens the sets and starts a
 * new record with a given phone number.
 */
#include "subscribers/abone.h"
#include "subscribers/addresslists.h"
#include "subscribers/customerdata.h"

#include "screen/formgrid.h"
#include "screen/dateedit.h"
#include "screen/grid.h"
#include "screen/navigator.h"
#include "db/dataset.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace subscribers {

TfrmAbone::TfrmAbone(screen::Registry& registry, QWidget* parent) : Screen(registry, parent)
{
    setObjectName(QStringLiteral("frmAbone"));
    setWindowTitle(QStringLiteral("Abone İşlemleri"));

    tbAbone = new db::DataSet(this);
    tbAbone->setObjectName(QStringLiteral("tbAbone"));
    setupAbone(*tbAbone);
    tbIlce = new db::DataSet(this);
    setupDistrictList(*tbIlce, kDefaultProvince);
    tbMahalle = new db::DataSet(this);
    setupNeighbourhoodList(*tbMahalle);

    // buildForm has to run after tbAbone exists, because the navigator is built on it, and before
    // the bindings and AddressLists below, because they use the widgets it creates.
    buildForm();

    // After a row is appended the cursor goes to the first name, but only while the screen is
    // visible.
    tbAbone->afterInsert << [this](db::DataSet&) {
        if (isVisible())
            edAd->setFocus(Qt::OtherFocusReason);
    };

    // Aboneno is bound to a field that is read-only and takes no focus, so the number is shown but
    // never typed.
    bind(edAboneNo, tbAbone, QStringLiteral("Aboneno"));
    bind(edAd, tbAbone, QStringLiteral("ad"));
    bind(edSoyad, tbAbone, QStringLiteral("soyad"));
    bind(edTcNo, tbAbone, QStringLiteral("tcno"));
    binder().bindPhone(edTelefon, tbAbone, QStringLiteral("telefon"));
    binder().bindPhone(edTelefon2, tbAbone, QStringLiteral("telefon2"));
    binder().bindPhone(edGsm, tbAbone, QStringLiteral("gsm"));
    // City and product choices are read with their own queries. District and neighbourhood start
    // with no items; AddressLists gets those combos below.
    binder().bindQuery(comboSehir, tbAbone, QStringLiteral("il"), QStringLiteral("SELECT Plaka, Sehir FROM sehir ORDER BY ID"));
    binder().bindItems(comboIlce, tbAbone, QStringLiteral("ilce"), {});
    binder().bindItems(comboMahalle, tbAbone, QStringLiteral("mahalle"), {});
    bind(edCadde, tbAbone, QStringLiteral("cadde"));
    bind(edSokak, tbAbone, QStringLiteral("sokak"));
    bind(edSite, tbAbone, QStringLiteral("site"));
    bind(edApt, tbAbone, QStringLiteral("apt"));
    bind(edNo, tbAbone, QStringLiteral("no"));
    bind(edKat, tbAbone, QStringLiteral("kat"));
    bind(edDaire, tbAbone, QStringLiteral("daire"));
    bind(edTarih, tbAbone, QStringLiteral("tarih"));
    // Group has just these two choices, and firmaBilgileriniGoster hides the firm group only for
    // ŞAHIS.
    binder().bindItems(comboGrup, tbAbone, QStringLiteral("grub"),
                       {{QStringLiteral("ŞAHIS"), QStringLiteral("ŞAHIS")}, {QStringLiteral("FİRMA"), QStringLiteral("FİRMA")}});
    binder().bindQuery(comboUrun, tbAbone, QStringLiteral("URUN"), QStringLiteral("SELECT KOD, AD FROM stok ORDER BY AD"));
    bind(edAdresDetay, tbAbone, QStringLiteral("AdresDetay"));
    bind(edFirma, tbAbone, QStringLiteral("firma"));
    bind(edVergiNo, tbAbone, QStringLiteral("fvno"));
    bind(edVergiD, tbAbone, QStringLiteral("fvd"));
    bind(edSorumlu, tbAbone, QStringLiteral("fsorumlu"));
    // AddressLists gets the three sets and the two combos, and m_lists->follow is called from
    // afterShow.
    m_lists = new AddressLists(tbAbone, tbIlce, tbMahalle, comboIlce, comboMahalle, this);

    openOnShow({tbAbone, tbIlce, tbMahalle});

    // The Enter order runs through the form; the firm fields and the read-only number are not part
    // of it.
    enterChain({edAd, edSoyad, edTelefon, edTelefon2, edGsm, comboSehir, comboIlce, comboMahalle, edCadde, edSokak,
                edSite, edApt, edNo, edKat, edDaire, edAdresDetay, edTcNo, edTarih, comboUrun, comboGrup});

    // Each keystroke in either search field filters tbAbone again, using both texts.
    connect(edAraAd, &QLineEdit::textChanged, this, [this] { run([this] { hizliArama(); }); });
    connect(edAraAboneNo, &QLineEdit::textChanged, this, [this] { run([this] { hizliArama(); }); });
    connect(btnKapat, &QPushButton::clicked, this, &QWidget::close);
    // The record-change handler is a Qt connection that Qt drops along with this screen. The
    // fieldChanged handler below is not a Qt connection, so it holds the screen through a QPointer
    // and does nothing once the screen is gone.
    connect(tbAbone, &db::DataSet::currentChanged, this, [this] { firmaBilgileriniGoster(); });
    tbAbone->fieldChanged << [self = QPointer<TfrmAbone>(this)](db::DataSet&, const QString& field) {
        // Only changes of grub matter: switching a record from ŞAHIS to FİRMA shows the firm group
        // at once.
        if (self && field == QLatin1String("grub"))
            self->firmaBilgileriniGoster();
    };
}

void TfrmAbone::buildForm()
{
    auto* form = new QGroupBox(QStringLiteral("Bilgi Giriş Ekranı"), this);
    // The form is eight columns wide, and the firm group is put into columns 6 and 7 of this same
    // grid further down.
    screen::FormGrid fields(form, 8);
    QGridLayout* grid = fields.layout();
    auto line = [&](const char* name, const QString& caption, int maxLength = 0) {
        return fields.line(name, caption, maxLength);
    };
    auto combo = [&](const char* name, const QString& caption) { return fields.combo(name, caption); };
    edAboneNo = line("edAboneNo", QStringLiteral("Abone No :"));
    edAboneNo->setReadOnly(true);
    edAboneNo->setFocusPolicy(Qt::NoFocus);
    edAd = line("edAd", QStringLiteral("* Adı :"), 50);
    edSoyad = line("edSoyad", QStringLiteral("* Soyadı :"), 50);
    edTcNo = line("edTcNo", QStringLiteral("TC Kimlik No :"));
    screen::Binder::digitsOnly(edTcNo, 11);
    edTelefon = line("edTelefon", QStringLiteral("* Telefon  :"));
    edTelefon2 = line("edTelefon2", QStringLiteral("Telefon2  :"));
    edGsm = line("edGsm", QStringLiteral("GSM :"));
    comboSehir = combo("comboSehir", QStringLiteral("Şehir :"));
    comboIlce = combo("comboIlce", QStringLiteral("İlçe :"));
    comboMahalle = combo("comboMahalle", QStringLiteral("Mahalle :"));
    edCadde = line("edCadde", QStringLiteral("Cadde :"), 50);
    edSokak = line("edSokak", QStringLiteral("Sokak :"), 50);
    edSite = line("edSite", QStringLiteral("Site :"), 50);
    edApt = line("edApt", QStringLiteral("Apartman :"), 50);
    edNo = line("edNo", QStringLiteral("No :"), 50);
    edKat = line("edKat", QStringLiteral("Kat :"));
    edDaire = line("edDaire", QStringLiteral("Daire :"));
    edTarih = new screen::DateEdit(form);
    edTarih->setObjectName(QStringLiteral("edTarih"));
    fields.place(QStringLiteral("Kayıt Tarihi : "), edTarih);
    comboGrup = combo("comboGrup", QStringLiteral("Grup :"));
    comboUrun = combo("comboUrun", QStringLiteral("Ürün :"));
    edAdresDetay = line("edAdresDetay", QStringLiteral("Adres Detay :"), 100);

    // The firm fields sit in their own group with their own grid, so firmaBilgileriniGoster can
    // hide them all at once.
    grpFirma = new QGroupBox(QStringLiteral("Firma Bilgileri"), form);
    grpFirma->setObjectName(QStringLiteral("grpFirma"));
    auto* fl = new QGridLayout(grpFirma);
    auto firmLine = [&](const char* name, const QString& caption, int r) {
        auto* e = new QLineEdit(grpFirma);
        e->setObjectName(QLatin1String(name));
        fl->addWidget(new QLabel(caption, grpFirma), r, 0);
        fl->addWidget(e, r, 1);
        return e;
    };
    edFirma = firmLine("edFirma", QStringLiteral("Firma :"), 0);
    edFirma->setMaxLength(50);
    edVergiNo = firmLine("edVergiNo", QStringLiteral("Vergi No :"), 1);
    screen::Binder::digitsOnly(edVergiNo, 10);
    edVergiD = firmLine("edVergiD", QStringLiteral("Vergi D. :"), 2);
    edVergiD->setMaxLength(50);
    edSorumlu = firmLine("edSorumlu", QStringLiteral("Sorumlu :"), 3);
    edSorumlu->setMaxLength(50);
    // The group starts at row 0, column 6, and spans 6 rows and 2 columns of the form grid.
    grid->addWidget(grpFirma, 0, 6, 6, 2);

    navAbone = new screen::Navigator(tbAbone, registry(), this);
    navAbone->setObjectName(QStringLiteral("navAbone"));
    btnKapat = new QPushButton(QStringLiteral("Kapat"), this);
    btnKapat->setObjectName(QStringLiteral("btnKapat"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(navAbone);
    buttons->addStretch();
    buttons->addWidget(btnKapat);

    auto* search = new QGroupBox(QStringLiteral("Hızlı Arama"), this);
    auto* sl = new QHBoxLayout(search);
    edAraAboneNo = new QLineEdit(search);
    edAraAboneNo->setObjectName(QStringLiteral("edAraAboneNo"));
    screen::Binder::digitsOnly(edAraAboneNo, 10);
    edAraAd = new QLineEdit(search);
    edAraAd->setObjectName(QStringLiteral("edAraAd"));
    sl->addWidget(new QLabel(QStringLiteral("Abone No :"), search));
    sl->addWidget(edAraAboneNo);
    sl->addWidget(new QLabel(QStringLiteral("Adı :"), search));
    sl->addWidget(edAraAd);

    viewAbone = new screen::Grid(this);
    viewAbone->setObjectName(QStringLiteral("viewAbone"));
    viewAbone->setDataSet(tbAbone);
    const int ro = screen::Grid::ReadOnly;
    const QList<QPair<const char*, QString>> columns{
        {"Aboneno", QStringLiteral("Abone No")},   {"ad", QStringLiteral("Ad")},
        {"soyad", QStringLiteral("Soyad")},        {"telefon", QStringLiteral("Telefon")},
        {"telefon2", QStringLiteral("Telefon 2")}, {"gsm", QStringLiteral("GSM")},
        {"SehirAdi", QStringLiteral("Şehir")},     {"IlceAdi", QStringLiteral("İlçe")},
        {"MahalleAdi", QStringLiteral("Mahalle")}, {"cadde", QStringLiteral("Cadde")},
        {"sokak", QStringLiteral("Sokak")},        {"site", QStringLiteral("Site")},
        {"apt", QStringLiteral("Apartman")},       {"no", QStringLiteral("No")},
        {"kat", QStringLiteral("Kat")},            {"daire", QStringLiteral("Daire")},
        {"tcno", QStringLiteral("TC Kimlik No")},  {"firma", QStringLiteral("Firma")},
        {"fsorumlu", QStringLiteral("Sorumlu")},   {"fvd", QStringLiteral("Firma VD")},
        {"fvno", QStringLiteral("Vergi No")},      {"tarih", QStringLiteral("Kayıt Tarihi")},
        {"UrunAdi", QStringLiteral("Varsayılan Ürün")}};
    for (const auto& [field, caption] : columns)
        viewAbone->addColumn(QLatin1String(field), caption, ro);
    // The grid is read-only both per column and through its edit triggers, so records change only
    // through the form above it.
    viewAbone->setEditTriggers(QAbstractItemView::NoEditTriggers);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(form);
    layout->addLayout(buttons);
    layout->addWidget(search);
    layout->addWidget(viewAbone, 1);
    resize(1100, 720);
}

void TfrmAbone::afterShow()
{
    // Starts the address lists following tbAbone, then sets the firm group for the record shown
    // first.
    m_lists->follow();
    firmaBilgileriniGoster();
}

void TfrmAbone::hizliArama()
{
    // Both search texts go into one filter together, and aboneQuickSearch decides what an empty
    // text means.
    tbAbone->filter(aboneQuickSearch(edAraAd->text(), edAraAboneNo->text()));
}

void TfrmAbone::firmaBilgileriniGoster()
{
    // A closed set, or one without grub, gives no value to read, and the group then stays visible.
    const bool open = tbAbone->isOpen() && tbAbone->hasField(QStringLiteral("grub"));
    // The group is hidden only when grub is exactly ŞAHIS; FİRMA, an empty value or a closed set
    // all show it.
    grpFirma->setVisible(!open || tbAbone->value(QStringLiteral("grub")).toString() != QStringLiteral("ŞAHIS"));
}

void TfrmAbone::aboneEkleme(qlonglong telefon)
{
    // The three sets are opened here before the append, so this call does not depend on the screen
    // having been shown.
    for (db::DataSet* ds : {tbAbone, tbIlce, tbMahalle})
        ds->open();
    tbAbone->append();
    // Only the phone is filled in: the caller's number goes into telefon of the new row, and the
    // other fields stay empty for the user.
    tbAbone->setValue(QStringLiteral("telefon"), telefon);
}

} // namespace subscribers
