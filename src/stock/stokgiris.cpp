/*
 * Edits the stok_hareket lines of one movement, whose number sits in the Hareket_Id field and
 * reaches a line only when it is posted. The constructor builds fields, navigator, grid and close
 * button; declareBehaviour binds them to tbStok and hooks its events: a new line gets defaults, a
 * product choice fills the sale price, posting prepares the line and switches the grid to that
 * movement. The number comes from the counter at show or customer choice when the field is empty,
 * or from the movement list; F2 in Hareket_Id or Abone opens those lookups, which hand back
 * through the registry.
 */
#include "stock/stokgiris.h"

#include "stock/stockdata.h"
#include "stock/stokhareketsorgula.h"

#include "db/dataset.h"
#include "handoff/accountpick.h"
#include "screen/dateedit.h"
#include "screen/formgrid.h"
#include "screen/grid.h"
#include "screen/navigator.h"
#include "screen/registry.h"

#include <QComboBox>
#include <QDateTime>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace stock {

using screen::named;

Tfrmstok::Tfrmstok(screen::Registry& registry, QWidget* parent) : Screen(registry, parent)
{
    setObjectName(QStringLiteral("frmstok"));
    setWindowTitle(QStringLiteral("Stok Hareketleri"));

    tbStok = named(new db::DataSet(this), "tbStok");
    defineLineTable(*tbStok);
    // Starts filtered to no line at all, so opening the screen loads none of stok_hareket until a
    // movement is chosen or a line is stored.
    tbStok->setCriteria(hareketSatirlari(QVariant()));

    auto* layout = new QVBoxLayout(this);
    auto* box = new QGroupBox(QStringLiteral("Hareket bilgileri"), this);
    buildFields(box);
    layout->addWidget(box);

    navStok = named(new screen::Navigator(tbStok, registry, this), "navStok");
    using N = screen::Navigator;
    navStok->setVisibleButtons({N::Insert, N::Delete, N::Edit, N::Post, N::Cancel, N::Prior, N::Next, N::Refresh});
    navStok->button(N::Insert)->setToolTip(QStringLiteral("Yeni Kayıt"));
    navStok->button(N::Delete)->setToolTip(QStringLiteral("Kayıt Silme"));
    navStok->button(N::Post)->setToolTip(QStringLiteral("Kayıt Onayla"));
    navStok->button(N::Cancel)->setToolTip(QStringLiteral("Vazgeç"));
    layout->addWidget(navStok);

    viewStok = named(new screen::Grid(this), "viewStok");
    viewStok->setDataSet(tbStok);
    viewStok->addColumn(QStringLiteral("Hareket_Id"), QStringLiteral("Hareket_Id"), screen::Grid::ReadOnly)
        .addColumn(QStringLiteral("urunkod"), QStringLiteral("Urun Kodu"), screen::Grid::ReadOnly)
        .addColumn(QStringLiteral("AboneNo"), QStringLiteral("Abone Numarası"), screen::Grid::ReadOnly)
        .addColumn(QStringLiteral("islemtarihi"), QStringLiteral("İşlem Tarihi"), screen::Grid::ReadOnly)
        .addColumn(QStringLiteral("Miktar"), QStringLiteral("Adet"), screen::Grid::ReadOnly)
        .addColumn(QStringLiteral("Toplam_Tutar"), QStringLiteral("Tutar"), screen::Grid::ReadOnly);
    viewStok->setEmptyText(QStringLiteral("Kriterlere uygun veri bulunamadı"));
    // The footer adds up Toplam_Tutar of the lines shown, which are the lines of one movement.
    viewStok->addFooterSum(QStringLiteral("Toplam_Tutar"));
    layout->addWidget(viewStok, 1);

    btnKapat = named(new QPushButton(QStringLiteral("Kapat"), this), "btnKapat");
    btnKapat->setAutoDefault(false);
    layout->addWidget(btnKapat, 0, Qt::AlignRight);
    resize(760, 600);

    declareBehaviour();
}

void Tfrmstok::buildFields(QWidget* box)
{
    auto* v = new QVBoxLayout(box);
    auto* form = new QWidget(box);
    screen::FormGrid g(form, 5);
    comboUrunKodu = named(new QComboBox(form), "comboUrunKodu");
    g.place(QStringLiteral("Ürün Kodu"), comboUrunKodu);
    edIslemTarihi = named(new screen::DateEdit(form), "edIslemTarihi");
    g.place(QStringLiteral("İşlem Tarihi"), edIslemTarihi);
    edIslemSaati = named(new QTimeEdit(form), "edIslemSaati");
    edIslemSaati->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    g.place(QStringLiteral("İşlem Saati"), edIslemSaati);
    edMiktar = g.line("edMiktar", QStringLiteral("Miktar"));
    comboDepo = named(new QComboBox(form), "comboDepo");
    // Editable so a place outside stokYerleri can be typed, up to 45 characters.
    comboDepo->setEditable(true);
    comboDepo->addItems(stokYerleri());
    comboDepo->lineEdit()->setMaxLength(45);
    g.place(QStringLiteral("Depo seçimi"), comboDepo);
    comboAbone = named(new QComboBox(form), "comboAbone");
    comboAbone->setToolTip(QStringLiteral("F2 Cari Arama"));
    g.place(QStringLiteral("Abone"), comboAbone);
    edUrunFiyat = g.line("edUrunFiyat", QStringLiteral("Ürün Fiyat"));
    edAciklama = g.line("edAciklama", QStringLiteral("Açıklama"), 145);
    edStokKodu = g.line("edStokKodu", QStringLiteral("Stok kodu"));
    // Read only: prepareLineForStore recomputes the stock code before each post.
    edStokKodu->setReadOnly(true);
    edHareketId = g.line("edHareketId", QStringLiteral("Hareket_Id"));
    edHareketId->setToolTip(QStringLiteral("F2 Stok Hareketleri"));
    g.stretchEditors();
    v->addWidget(form);

    auto* tur = new QGroupBox(QStringLiteral("İşlem Türü"), box);
    tur->setObjectName(QStringLiteral("rgIslemTuru"));
    auto* h = new QHBoxLayout(tur);
    rbGiris = named(new QRadioButton(QStringLiteral("Giriş"), tur), "rbGiris");
    rbIade = named(new QRadioButton(QStringLiteral("İade"), tur), "rbIade");
    rbCikis = named(new QRadioButton(QStringLiteral("Çıkış"), tur), "rbCikis");
    for (QRadioButton* rb : {rbGiris, rbIade, rbCikis})
        h->addWidget(rb, 1);
    v->addWidget(tur);
}

void Tfrmstok::declareBehaviour()
{
    openOnShow({tbStok});
    guardClosing({tbStok}, GuardText::PendingChanges);
    useErrorMapping(screen::MyException::stock());

    // The product list has a binder of its own: it is read again after every stored line.
    m_urunler = new screen::Binder(this, &errors());
    m_urunler->bindQuery(comboUrunKodu, tbStok, QStringLiteral("urunkod"), productListSql());
    bind(edIslemTarihi, tbStok, QStringLiteral("islemtarihi"));
    bind(edMiktar, tbStok, QStringLiteral("Miktar"));
    // The place is typed or chosen; the text is what is stored.
    bind(comboDepo->lineEdit(), tbStok, QStringLiteral("stokyeri"));
    // Choosing an item writes its text into stokyeri at once.
    connect(comboDepo, &QComboBox::activated, this, [this](int i) {
        run([this, i] { tbStok->setValue(QStringLiteral("stokyeri"), comboDepo->itemText(i)); });
    });
    binder().bindQuery(comboAbone, tbStok, QStringLiteral("AboneNo"), dealerListSql(), dealerListParams());
    bind(edUrunFiyat, tbStok, QStringLiteral("Urun_Fiyat"));
    bind(edAciklama, tbStok, QStringLiteral("Aciklama"));
    bind(edStokKodu, tbStok, QStringLiteral("Stok_kodu"));
    // The three radio buttons map, in this order, to the islemturu codes of Giris, Iade and Cikis.
    binder().bindCodes({rbGiris, rbIade, rbCikis}, tbStok, QStringLiteral("islemturu"), {int(Giris), int(Iade), int(Cikis)});

    // The time of the movement: the editor changes the time of day of islemsaati.
    connect(edIslemSaati, &QTimeEdit::timeChanged, this, [this](QTime t) {
        if (m_showingTime)
            return;
        run([this, t] {
            QDateTime at = tbStok->value(QStringLiteral("islemsaati")).toDateTime();
            // A row with no valid time yet takes today's date with the chosen time.
            if (!at.isValid())
                at = QDateTime(QDate::currentDate(), t);
            at.setTime(t);
            tbStok->setValue(QStringLiteral("islemsaati"), at);
        });
    });
    // The time editor has no binding, so every change of current row, row value, reset or state
    // redraws it from islemsaati.
    for (auto signal : {&db::DataSet::currentChanged, &db::DataSet::rowChanged})
        connect(tbStok, signal, this, [this] { showTime(); });
    connect(tbStok, &db::DataSet::reset, this, [this] { showTime(); });
    connect(tbStok, &db::DataSet::stateChanged, this, [this] { showTime(); });

    enterChain({comboUrunKodu, edIslemTarihi, edMiktar, comboDepo, comboAbone});
    enterChain({edIslemSaati, edUrunFiyat, edAciklama});
    // Enter in the price field computes the amount first, then moves on.
    onEnter(edUrunFiyat, [this] { tutarHesapla(); }, AfterEnter::MoveOn);

    connect(btnKapat, &QPushButton::clicked, this, &QWidget::close);

    // Each new line gets its defaults, and focus goes to the product code.
    tbStok->afterInsert << [this](db::DataSet& d) {
        setNewLineDefaults(d, QDateTime::currentDateTime());
        comboUrunKodu->setFocus(Qt::OtherFocusReason);
    };
    // Only a change of urunkod, in any letter case, refills the price.
    tbStok->fieldChanged << [this](db::DataSet&, const QString& field) {
        if (field.compare(QStringLiteral("urunkod"), Qt::CaseInsensitive) == 0)
            urunSecildi();
    };
    // The number is read from the field at post time, so one that is not a whole number throws
    // db::ConversionError here.
    tbStok->beforePost << [this](db::DataSet& d) { prepareLineForStore(d, edHareketId->text()); };
    tbStok->afterPost << [this](db::DataSet&) {
        // The first stored line switches the grid from no line to the lines of this movement;
        // nothing here sets the flag back, so afterShow filters again on every later show.
        if (!m_hareketGosteriliyor) {
            m_hareketGosteriliyor = true;
            tbStok->filter(hareketSatirlari(hareketNumarasi(edHareketId->text())));
        }
        // The product list is read again after each post.
        m_urunler->reloadItems();
    };
}

void Tfrmstok::afterShow()
{
    // Opened with no line shown (see the constructor); shown again, with the movement's lines.
    if (m_hareketGosteriliyor)
        tbStok->filter(hareketSatirlari(hareketNumarasi(edHareketId->text())));
    // The number is taken once: a number already shown (taken earlier, picked from the movement
    // list or typed) is kept.
    if (!m_hareketGosteriliyor && edHareketId->text().trimmed().isEmpty())
        numaraAl();
}

void Tfrmstok::numaraAl()
{
    // Each call raises the shared counter, so a number taken and never used for a line leaves a
    // gap.
    edHareketId->setText(QString::number(nextMovementNumber(*tbStok->connection())));
}

QString Tfrmstok::hareketNo() const { return edHareketId->text(); }

void Tfrmstok::showTime()
{
    // With the data set closed or no current row, the editor shows 00:00:00.
    const bool has = tbStok->isOpen() && tbStok->currentRow() >= 0;
    const QDateTime at = has ? tbStok->value(QStringLiteral("islemsaati")).toDateTime() : QDateTime();
    // The guard stops timeChanged from writing the shown time back into the row as an edit.
    m_showingTime = true;
    edIslemSaati->setTime(at.isValid() ? at.time() : QTime(0, 0));
    m_showingTime = false;
}

void Tfrmstok::urunSecildi()
{
    const QString kod = tbStok->value(QStringLiteral("urunkod")).toString();
    // Fills the sale price whatever the movement type; posting replaces it with the price for the
    // type.
    tbStok->setValue(QStringLiteral("Urun_Fiyat"), productPrices(*tbStok->connection(), kod).satis);
}

void Tfrmstok::tutarHesapla()
{
    // Typed text goes into the row first; with no pending change the amount is left alone.
    binder().flush(tbStok);
    if (!tbStok->hasPendingChanges())
        return;
    // Miktar 5 at 20.0 sets 100.0; a quantity or price of 0 leaves Toplam_Tutar unchanged.
    const auto tutar = satirTutari(tbStok->value(QStringLiteral("Miktar")).toLongLong(),
                                   tbStok->value(QStringLiteral("Urun_Fiyat")).toDouble());
    if (tutar)
        tbStok->setValue(QStringLiteral("Toplam_Tutar"), *tutar);
}

void Tfrmstok::musteriSecildi(qlonglong aboneNo, const QString& cariad)
{
    // A customer outside the dealers still shows by name.
    if (comboAbone->findData(aboneNo) < 0)
        comboAbone->addItem(cariad, aboneNo);
    run([this, aboneNo] {
        tbStok->setValue(QStringLiteral("AboneNo"), aboneNo);
        // Choosing a customer also takes a movement number when none was taken, shown or typed
        // yet.
        if (!m_hareketGosteriliyor && edHareketId->text().trimmed().isEmpty())
            numaraAl();
    });
}

void Tfrmstok::hareketSecildi(qlonglong hareketId)
{
    edHareketId->setText(QString::number(hareketId));
    // A visible screen is brought forward; a hidden one is shown through showBeside.
    if (isVisible()) {
        raise();
        activateWindow();
    } else {
        showBeside();
    }
    // The flag is left as it is; the filled number field is what keeps afterShow from taking a new
    // number.
    run([this, hareketId] { tbStok->filter(hareketSatirlari(hareketId)); });
    edHareketId->setFocus(Qt::OtherFocusReason);
}

void Tfrmstok::hareketAra()
{
    // The list hands the movement to the current stock entry screen: this one.
    registry().setCurrent<Tfrmstok>(this);
    registry().open<Tfrmstokhareket>(screen::Registry::Modal);
}

void Tfrmstok::musteriAra()
{
    auto* picker = registry().service<handoff::AccountPicker>();
    // With no AccountPicker service registered, F2 in Abone does nothing.
    if (!picker)
        return;
    // The picker hands the customer to the current stock entry screen: this one.
    registry().setCurrent<Tfrmstok>(this);
    picker->openPicker(handoff::AccountPickMode::StockEntry);
}

// F2 acts in two fields only: "Hareket_Id" and "Abone" (the screen sees every key pressed in it).
bool Tfrmstok::eventFilter(QObject* watched, QEvent* event)
{
    // Plain F2 only: with Shift, Ctrl or Alt held the key passes on.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2
        && static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
        if (watched == edHareketId) {
            run([this] { hareketAra(); });
            // Returning true consumes the key, so the field itself never receives it.
            return true;
        }
        if (watched == comboAbone) {
            run([this] { musteriAra(); });
            return true;
        }
    }
    // Every other event goes on to Screen's own handling.
    return Screen::eventFilter(watched, event);
}

} // namespace stock
