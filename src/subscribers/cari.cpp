/*
 * Builds the subscriber card over tbCari, with the district and neighbourhood lists driven by
 * AddressLists. The form fields are bound to tbCari columns. A row is started by F2, by the
 * navigator, or by aboneEkleme, and saved by F3 or the navigator. After each post, earlier calls
 * from the customer's numbers are linked to the customer. edCariNo has two roles: while inserting
 * it is the new account number, and otherwise it is a filter that m_noTyped keeps from being
 * overwritten. aboneArama hands over to the query screen in KartaGoster mode, and that screen
 * comes back through musteriGoster.
 */
#include "subscribers/cari.h"
#include "subscribers/abonesorgulama.h"
#include "subscribers/addresslists.h"
#include "subscribers/customerdata.h"

#include "screen/formgrid.h"
#include "screen/grid.h"
#include "screen/navigator.h"
#include "screen/registry.h"
#include "db/connection.h"
#include "db/dataset.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace subscribers {

using screen::Navigator;

Tfrmcari::Tfrmcari(screen::Registry& registry, QWidget* parent) : Screen(registry, parent)
{
    setObjectName(QStringLiteral("frmcari"));
    setWindowTitle(QStringLiteral("Abone İşlemleri"));

    tbCari = new db::DataSet(this);
    tbCari->setObjectName(QStringLiteral("tbCari"));
    setupCari(*tbCari);
    tbIlce = new db::DataSet(this);
    tbIlce->setObjectName(QStringLiteral("tbIlce"));
    // The district list starts with the default province. AddressLists changes it to follow the
    // row.
    setupDistrictList(*tbIlce, kDefaultProvince);
    tbMahalle = new db::DataSet(this);
    tbMahalle->setObjectName(QStringLiteral("tbMahalle"));
    setupNeighbourhoodList(*tbMahalle);

    buildForm();

    // A new row: the defaults come from the data set; the focus goes to the name.
    tbCari->afterInsert << [this](db::DataSet&) { edAd->setFocus(Qt::OtherFocusReason); };
    // Earlier calls from the customer's numbers, logged without a customer, now get it.
    tbCari->afterPost << [](db::DataSet& d) {
        // This runs after every post, new or edited, with the row's Aboneno and all three
        // telephones, nulls included.
        assignEarlierCalls(*d.connection(), d.value(QStringLiteral("Aboneno")).toLongLong(),
                           {d.value(QStringLiteral("telefon")), d.value(QStringLiteral("telefon2")),
                            d.value(QStringLiteral("gsm"))});
    };

    // "Abone No :" shows the current customer's account number. While a new customer is entered,
    // what is typed there is its account number; otherwise it is a search (Enter narrows the
    // list) and never written into the customer shown: movements and cheques refer to a
    // customer by this number.
    auto showNo = [this] {
        // While m_noTyped is set, the number field keeps the typed search text instead of the
        // row's number.
        if (!m_noTyped)
            edCariNo->setText(tbCari->isOpen() && tbCari->currentRow() >= 0 ? tbCari->text(QStringLiteral("cariNo"))
                                                                         : QString());
    };
    // A move, reset or state change drops any typed search. For example, after typing 123 without
    // Enter and going to the next row, the field shows that row's cariNo.
    auto rowMoved = [this, showNo] {
        m_noTyped = false;
        showNo();
    };
    connect(tbCari, &db::DataSet::reset, this, rowMoved);
    connect(tbCari, &db::DataSet::currentChanged, this, rowMoved);
    connect(tbCari, &db::DataSet::stateChanged, this, rowMoved);
    // A change of field values alone refreshes the number only if nothing has been typed.
    connect(tbCari, &db::DataSet::rowChanged, this, showNo);
    connect(edCariNo, &QLineEdit::textEdited, this, [this](const QString& text) {
        // While inserting, each edit is written into cariNo at once. In any other state the edit
        // only marks the text as a search.
        if (tbCari->state() == db::DataSet::State::Insert)
            run([this, text] { tbCari->setText(QStringLiteral("cariNo"), text); });
        else
            m_noTyped = true;
    });
    bind(edAd, tbCari, QStringLiteral("abonead"));
    bind(edSoyad, tbCari, QStringLiteral("abonesoyad"));
    binder().bindPhone(edTelefon, tbCari, QStringLiteral("telefon"));
    binder().bindPhone(edTelefon2, tbCari, QStringLiteral("telefon2"));
    binder().bindPhone(edGsm, tbCari, QStringLiteral("gsm"));
    // The district and neighbourhood combos get no fixed items. AddressLists fills them with names
    // and IDs.
    binder().bindItems(comboIlce, tbCari, QStringLiteral("ilce"), {});
    binder().bindItems(comboMahalle, tbCari, QStringLiteral("mahalle"), {});
    bind(edCadde, tbCari, QStringLiteral("cadde"));
    bind(edSokak, tbCari, QStringLiteral("sokak"));
    bind(edSite, tbCari, QStringLiteral("site"));
    bind(edApt, tbCari, QStringLiteral("apt"));
    bind(edNo, tbCari, QStringLiteral("no"));
    bind(edKat, tbCari, QStringLiteral("kat"));
    bind(edDaire, tbCari, QStringLiteral("daire"));
    bind(edAdresDetay, tbCari, QStringLiteral("AdresDetay"));
    // Each group is stored as the same text it shows.
    binder().bindItems(comboCGrup, tbCari, QStringLiteral("C_Grup"),
                       {{QStringLiteral("SAHIS"), QStringLiteral("SAHIS")},
                        {QStringLiteral("FIRMA"), QStringLiteral("FIRMA")},
                        {QStringLiteral("BAYII"), QStringLiteral("BAYII")}});
    bind(edUnvan, tbCari, QStringLiteral("Unvan"));
    bind(edEmail, tbCari, QStringLiteral("email"));
    bind(edFax, tbCari, QStringLiteral("Faks"));
    bind(edVergiDairesi, tbCari, QStringLiteral("fvd"));
    bind(edVergiNo, tbCari, QStringLiteral("fvno"));
    bind(edFaturaAdresi, tbCari, QStringLiteral("Fatura_Adresi"));
    m_lists = new AddressLists(tbCari, tbIlce, tbMahalle, comboIlce, comboMahalle, this);

    // Save-time checks: they inform and move the focus; the row is saved all the same.
    checkOnSave(
        tbCari, [](const db::DataSet& d) { const auto c = cariSaveCheck(d); return c && c->field == "abonead"; },
        QStringLiteral("Ad veya Soyaddan birisi girilmemiş"), edAd);
    checkOnSave(
        tbCari, [](const db::DataSet& d) { const auto c = cariSaveCheck(d); return c && c->field == "Unvan"; },
        QStringLiteral("Firma ünvanını giriniz."), edUnvan);

    // The card keeps its data when closed: it is shown again through its reference.
    openOnShow({tbCari, tbIlce, tbMahalle}, false);
    guardClosing({tbCari}, GuardText::UnfinishedWork);
    useErrorMapping(screen::MyException::standard());

    // Enter moves along each chain. Adres Detay leads into the apartment chain, which ends at
    // Daire.
    enterChain({edCariNo, edAd, edSoyad, edTelefon, edTelefon2, edGsm, edFax, comboIlce, comboMahalle, edCadde,
                edSokak, edSite, edEmail});
    enterChain({edApt, edNo, edKat, edDaire});
    enterChain({edAdresDetay, edApt});
    enterChain({comboCGrup, edUnvan, edVergiDairesi, edVergiNo, edFaturaAdresi});
    // Enter on the number applies the filter first and then moves to the next field.
    onEnter(edCariNo, [this] { numaraFiltresi(); }, AfterEnter::MoveOn);
    onKey(Qt::Key_F2, [this] { yeniKayit(); });
    onKey(Qt::Key_F3, [this] { tbCari->post(); });

    auto quick = [this] { run([this] { hizliArama(); }); };
    connect(edAraAd, &QLineEdit::textChanged, this, quick);
    connect(edAraSoyad, &QLineEdit::textChanged, this, quick);
    connect(comboAraGrup, &QComboBox::currentTextChanged, this, quick);
    connect(spSkinButtonAboneArama, &QPushButton::clicked, this, [this] { run([this] { aboneArama(); }); });
    connect(spSkinButtonKapat, &QPushButton::clicked, this, &QWidget::close);
    // The navigator's "Kayıt Ekle" starts a row as F2 does.
    connect(tbCari, &db::DataSet::stateChanged, this, [this](db::DataSet::State s) {
        // The focus moves only when the card is visible, so a row started while it is hidden does
        // not pull focus.
        if (s == db::DataSet::State::Insert && isVisible())
            edAd->setFocus(Qt::OtherFocusReason);
    });
}

void Tfrmcari::buildForm()
{
    auto* form = new QGroupBox(QStringLiteral("Bilgi Giriş Ekranı"), this);
    screen::FormGrid fields(form, 7);
    auto line = [&](const char* name, const QString& caption, int maxLength = 0) {
        return fields.line(name, caption, maxLength);
    };
    auto combo = [&](const char* name, const QString& caption) { return fields.combo(name, caption); };
    edCariNo = line("edCariNo", QStringLiteral("Abone No :"));
    screen::Binder::digitsOnly(edCariNo, 18);
    edAd = line("edAd", QStringLiteral("* Adı :"), 50);
    edSoyad = line("edSoyad", QStringLiteral("* Soyadı :"), 50);
    edTelefon = line("edTelefon", QStringLiteral("* Telefon  :"));
    edTelefon2 = line("edTelefon2", QStringLiteral("Telefon2  :"));
    edGsm = line("edGsm", QStringLiteral("GSM :"));
    edFax = line("edFax", QStringLiteral("Fax :"));
    screen::Binder::digitsOnly(edFax, 15);
    comboIlce = combo("comboIlce", QStringLiteral("İlçe :"));
    comboMahalle = combo("comboMahalle", QStringLiteral("Mahalle :"));
    edCadde = line("edCadde", QStringLiteral("Cadde :"), 50);
    edSokak = line("edSokak", QStringLiteral("Sokak :"), 50);
    edSite = line("edSite", QStringLiteral("Site :"), 50);
    edApt = line("edApt", QStringLiteral("Apartman :"), 50);
    edNo = line("edNo", QStringLiteral("No :"), 50);
    edKat = line("edKat", QStringLiteral("Kat :"));
    edDaire = line("edDaire", QStringLiteral("Daire :"));
    edAdresDetay = line("edAdresDetay", QStringLiteral("Adres Detay :"), 100);
    comboCGrup = combo("comboCGrup", QStringLiteral("Cari Grubu *:"));
    edUnvan = line("edUnvan", QStringLiteral("Ünvanı  :"), 50);
    edEmail = line("edEmail", QStringLiteral("Email :"), 70);
    edVergiDairesi = line("edVergiDairesi", QStringLiteral("Vergi Dairesi :"), 45);
    edVergiNo = line("edVergiNo", QStringLiteral("Vergi No :"));
    screen::Binder::digitsOnly(edVergiNo, 11);
    edFaturaAdresi = line("edFaturaAdresi", QStringLiteral("Fatura Adresi :"), 165);

    navCari = new Navigator(tbCari, registry(), this);
    navCari->setObjectName(QStringLiteral("navCari"));
    navCari->setVisibleButtons({Navigator::Prior, Navigator::Next, Navigator::Insert, Navigator::Delete,
                                Navigator::Edit, Navigator::Post, Navigator::Cancel, Navigator::Refresh});
    const QList<QPair<Navigator::Button, QString>> hints{
        {Navigator::Prior, QStringLiteral("Önceki Kayıt")},      {Navigator::Next, QStringLiteral("Sonraki Kayıt")},
        {Navigator::Insert, QStringLiteral("Kayıt Ekle")},       {Navigator::Delete, QStringLiteral("Sil")},
        {Navigator::Edit, QStringLiteral("Kaydı Değiştir")},     {Navigator::Post, QStringLiteral("Değişiklikleri Onayla")},
        {Navigator::Cancel, QStringLiteral("Vazgeç")},           {Navigator::Refresh, QStringLiteral("Yenile")}};
    // A tooltip is set only for buttons the navigator actually returns.
    for (const auto& [button, hint] : hints)
        if (QToolButton* b = navCari->button(button))
            b->setToolTip(hint);

    spSkinButtonAboneArama = new QPushButton(QStringLiteral("Abone Arama"), this);
    spSkinButtonAboneArama->setObjectName(QStringLiteral("spSkinButtonAboneArama"));
    spSkinButtonKapat = new QPushButton(QStringLiteral("Kapat"), this);
    spSkinButtonKapat->setObjectName(QStringLiteral("spSkinButtonKapat"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(navCari);
    buttons->addStretch();
    buttons->addWidget(spSkinButtonAboneArama);
    buttons->addWidget(spSkinButtonKapat);

    auto* search = new QGroupBox(QStringLiteral("Hızlı Arama"), this);
    auto* sl = new QHBoxLayout(search);
    edAraAd = new QLineEdit(search);
    edAraAd->setObjectName(QStringLiteral("edAraAd"));
    edAraSoyad = new QLineEdit(search);
    edAraSoyad->setObjectName(QStringLiteral("edAraSoyad"));
    comboAraGrup = new QComboBox(search);
    comboAraGrup->setObjectName(QStringLiteral("comboAraGrup"));
    // The group box is editable, so any group text can be typed. The empty first entry means no
    // group is chosen.
    comboAraGrup->setEditable(true);
    comboAraGrup->setMinimumWidth(140);
    comboAraGrup->addItems({QString(), QStringLiteral("SAHIS"), QStringLiteral("FIRMA")});
    sl->addWidget(new QLabel(QStringLiteral("Adı :"), search));
    sl->addWidget(edAraAd);
    sl->addWidget(new QLabel(QStringLiteral("Soyadı  :"), search));
    sl->addWidget(edAraSoyad);
    sl->addWidget(new QLabel(QStringLiteral("Cari Grubu"), search));
    sl->addWidget(comboAraGrup);

    viewCari = new screen::Grid(this);
    viewCari->setObjectName(QStringLiteral("viewCari"));
    viewCari->setDataSet(tbCari);
    viewCari->addColumn(QStringLiteral("cariNo"), QStringLiteral("cariNo"), screen::Grid::ReadOnly);
    viewCari->addColumn(QStringLiteral("abonead"), QStringLiteral("Adı"), screen::Grid::ReadOnly);
    viewCari->addColumn(QStringLiteral("abonesoyad"), QStringLiteral("Soyadı"), screen::Grid::ReadOnly);
    viewCari->addColumn(QStringLiteral("telefon"), QStringLiteral("telefon"), screen::Grid::ReadOnly);
    viewCari->addColumn(QStringLiteral("Unvan"), QStringLiteral("Ünvanı"), screen::Grid::ReadOnly);
    viewCari->setEmptyText(QStringLiteral("Herhangi bir kayıt bulunamadı"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(form);
    layout->addLayout(buttons);
    layout->addWidget(search);
    layout->addWidget(viewCari, 1);
    resize(900, 680);
}

void Tfrmcari::afterShow()
{
    // m_lists may still be null if the card is shown before the constructor has finished.
    if (m_lists)
        m_lists->follow();
}

void Tfrmcari::openData()
{
    // All three data sets are opened, so the append and filter calls that follow have open data.
    for (db::DataSet* ds : {tbCari, tbIlce, tbMahalle})
        ds->open();
}

void Tfrmcari::hizliArama()
{
    // Runs on every change of the three quick-search fields and replaces the current filter.
    tbCari->filter(cariQuickSearch(edAraAd->text(), edAraSoyad->text(), comboAraGrup->currentText()));
}

void Tfrmcari::numaraFiltresi()
{
    // While a new customer is being entered the number is its account number, nothing more.
    if (tbCari->state() == db::DataSet::State::Insert)
        return;
    const QString typed = edCariNo->text();
    // The typed flag is cleared whether or not the text turns out to be a number.
    m_noTyped = false;
    // If numberField yields nothing, no filter is applied and the list stays as it was.
    if (const auto no = numberField(typed, QString()))
        tbCari->filter(cariNumberFilter(*no));
}

void Tfrmcari::yeniKayit()
{
    openData();
    tbCari->append();
    edAd->setFocus(Qt::OtherFocusReason);
}

void Tfrmcari::aboneEkleme(qlonglong telefon)
{
    openData();
    tbCari->append();
    // The telephone is set after append, so the data set's defaults and the afterInsert focus have
    // already been applied.
    tbCari->setValue(QStringLiteral("telefon"), telefon);
}

void Tfrmcari::musteriGoster(qlonglong aboneno)
{
    openData();
    // The card is narrowed to the one customer with this key.
    tbCari->filter(db::Criteria().equals(QStringLiteral("t.`Aboneno`"), aboneno));
    edCariNo->setFocus(Qt::OtherFocusReason);
}

void Tfrmcari::aboneArama()
{
    screen::Registry& r = registry();
    close();
    // Still visible means closing was refused, so the query screen is not opened.
    if (isVisible())
        return; // the operator kept the card and its pending row
    // The registry reference taken before close() is used to open the query, whose row choice
    // comes back to a card through musteriGoster.
    r.open<Tfrmabonesorgulama>(screen::Registry::Beside, Tfrmabonesorgulama::KartaGoster);
}

} // namespace subscribers
