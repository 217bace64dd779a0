/*
 * Runs one invoice screen for both kinds: a header data set behind a navigator and bound fields,
 * and a line data set in a grid filtered to the header's ID. Storing a line goes through
 * satirKaydetmedenOnce, which first stores a new header for its key, copies the invoice number and
 * works out the amount; satirKaydedildi then writes the stored lines' totals into the header.
 * m_girilenId marks a header that was stored for its key and is still in entry, m_icKayit counts
 * the screen's own header stores, and m_satirSonra holds a line back until a new header has its
 * ID. Chosen products and customers come back through urunSecildi and cariSecildi.
 */
#include "invoices/invoiceentry.h"

#include "invoices/invoicedata.h"

#include "db/connection.h"
#include "db/dataset.h"
#include "db/errors.h"
#include "handoff/productpicker.h"
#include "screen/dateedit.h"
#include "screen/grid.h"
#include "screen/messages.h"
#include "screen/navigator.h"
#include "screen/registry.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace invoices {

namespace {

using State = db::DataSet::State;

// Field names of the line table, used for the grid's columns, for the Enter order and for the
// values read off the current line.
const QString kUrunkodu = QStringLiteral("Urunkodu");
const QString kMiktar = QStringLiteral("Miktar");
const QString kMalCins = QStringLiteral("Mal_Cins");
const QString kFiyat = QStringLiteral("Fiyat");
const QString kTutar = QStringLiteral("Tutar");
// Enter moves across a line in this order.
const QStringList kLineOrder = {kUrunkodu, kMiktar, kMalCins, kFiyat, kTutar};

QLineEdit* lineEdit(const char* name, bool readOnly = false)
{
    auto* e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(readOnly);
    return e;
}

// Auto-default is off, so no button becomes the default that a dialog's Enter would press; Enter
// stays with the screen's own field handling.
QPushButton* button(const QString& text, const char* name)
{
    auto* b = new QPushButton(text);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

// A value counts as given only when it is both valid and not null, so QVariant() and a null ID are
// both not given.
bool given(const QVariant& v) { return v.isValid() && !v.isNull(); }

// Counts the screen's own stores of the header while they run.
struct Inside {
    // Increments on construction and decrements on destruction, also when an exception leaves the
    // scope, so the counter is above 0 while such a store runs; nested stores count 2.
    explicit Inside(int& n) : m_n(n) { ++m_n; }
    ~Inside() { --m_n; }
    int& m_n;
};

} // namespace

InvoiceEntry::InvoiceEntry(screen::Registry& registry, QWidget* parent, InvoiceKind kind)
    : Screen(registry, parent), m_kind(kind)
{
    const bool incoming = kind == InvoiceKind::Incoming;
    setObjectName(incoming ? QStringLiteral("frmfaturagirisi") : QStringLiteral("frmkesilenFaturalar"));
    setWindowTitle(incoming ? QStringLiteral("Fatura Girişi") : QStringLiteral("Kesilen Faturalar"));
    resize(860, 640);

    // The data sets are made before any widget, since the navigator and the grid built below are
    // attached to them; declareBehaviour comes last because it binds the finished widgets.
    tbFaturaMaster = new db::DataSet(this);
    tbFaturaMaster->setObjectName(QStringLiteral("tbFaturaMaster"));
    defineHeaderTable(*tbFaturaMaster, kind);
    tbFaturaDetay = new db::DataSet(this);
    tbFaturaDetay->setObjectName(QStringLiteral("tbFaturaDetay"));
    defineLineTable(*tbFaturaDetay, kind);

    auto* header = new QGroupBox(QStringLiteral("Fatura Üst Bilgileri"));
    buildHeader(header);
    auto* lines = new QGroupBox(QStringLiteral("Ürün Bilgileri"));
    buildLines(lines);
    auto* totals = new QGroupBox(QStringLiteral("Tutar Bilgileri"));
    buildTotals(totals);
    btnKapat = button(QStringLiteral("Kapat"), "btnKapat");

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addWidget(lines, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(totals);
    bottom->addStretch();
    bottom->addWidget(btnKapat, 0, Qt::AlignBottom);
    layout->addLayout(bottom);

    declareBehaviour();
}

void InvoiceEntry::buildHeader(QGroupBox* box)
{
    const bool incoming = m_kind == InvoiceKind::Incoming;
    // The customer fields are read only and filled from the account picker; the invoice number and
    // the date are typed.
    edAboneno = lineEdit("edAboneno", true);
    edFaturaAdresi = new QPlainTextEdit;
    edFaturaAdresi->setObjectName(QStringLiteral("edFaturaAdresi"));
    edFaturaAdresi->setMaximumHeight(60);
    edVergiDairesi = lineEdit("edVergiDairesi", true);
    edVergiNo = lineEdit("edVergiNo", true);
    edFaturano = lineEdit("edFaturano");
    edTarih = new screen::DateEdit;
    edTarih->setObjectName(QStringLiteral("edTarih"));
    btnCariAra = button(incoming ? QStringLiteral("Firma Ara") : QStringLiteral("Cari Arama"), "btnCariAra");

    auto* tip = new QGroupBox(QStringLiteral("Fatura Tipi"));
    rbTip1 = new QRadioButton(incoming ? QStringLiteral("Alış") : QStringLiteral("Çıkış"));
    rbTip1->setObjectName(QStringLiteral("rbTip1"));
    rbIade = new QRadioButton(QStringLiteral("İade"));
    rbIade->setObjectName(QStringLiteral("rbIade"));
    auto* tipLayout = new QHBoxLayout(tip);
    tipLayout->addWidget(rbTip1);
    tipLayout->addWidget(rbIade);

    navFatura = new screen::Navigator(tbFaturaMaster, registry());
    navFatura->setObjectName(QStringLiteral("navFatura"));

    auto* g = new QGridLayout(box);
    auto label = [](const QString& t) { return new QLabel(t); };
    auto* aboneRow = new QHBoxLayout;
    aboneRow->addWidget(edAboneno);
    aboneRow->addWidget(btnCariAra);
    // The first field holds the supplier's code on received invoices and the subscriber number on
    // issued ones, both in the Aboneno column.
    g->addWidget(label(incoming ? QStringLiteral("Firma Kodu   :") : QStringLiteral("Abone No   :")), 0, 0);
    g->addLayout(aboneRow, 0, 1);
    g->addWidget(label(QStringLiteral("Fatura Adresi       :")), 1, 0, Qt::AlignTop);
    g->addWidget(edFaturaAdresi, 1, 1, 2, 1);
    g->addWidget(label(QStringLiteral("Vergi Dairesi   :")), 3, 0);
    g->addWidget(edVergiDairesi, 3, 1);
    g->addWidget(label(QStringLiteral("Vergi No          :")), 4, 0);
    g->addWidget(edVergiNo, 4, 1);
    g->addWidget(label(QStringLiteral("Fatura No            :")), 0, 2);
    g->addWidget(edFaturano, 0, 3);
    g->addWidget(label(QStringLiteral("Tarih  :")), 1, 2);
    g->addWidget(edTarih, 1, 3);
    g->addWidget(tip, 2, 2, 2, 2);
    g->addWidget(navFatura, 5, 0, 1, 4);
    g->setColumnStretch(1, 2);
    g->setColumnStretch(3, 1);
}

void InvoiceEntry::buildLines(QGroupBox* box)
{
    gridFatura = new screen::Grid;
    gridFatura->setObjectName(QStringLiteral("gridFatura"));
    gridFatura->addColumn(kUrunkodu, QStringLiteral("Ürünkodu"), screen::Grid::Editable, 180)
        .addColumn(kMiktar, QStringLiteral("Miktar"))
        .addColumn(kMalCins, QStringLiteral("MALIN CİNSİ"), screen::Grid::Editable, 160)
        .addColumn(kFiyat, QStringLiteral("fiyatı"))
        .addColumn(kTutar, QStringLiteral("Tutar"));
    gridFatura->setDataSet(tbFaturaDetay);
    gridFatura->setEmptyText(QStringLiteral("Aradığınız kriterlere uygun veri bulunamadı"));
    if (m_kind == InvoiceKind::Issued)
        gridFatura->addFooterSum(kTutar);
    btnYeniUrunEkle = button(QStringLiteral("Yeni Ürün Ekle"), "btnYeniUrunEkle");

    auto* v = new QVBoxLayout(box);
    v->addWidget(gridFatura, 1);
    auto* row = new QHBoxLayout;
    row->addWidget(btnYeniUrunEkle);
    row->addWidget(new QLabel(QStringLiteral("F2 Ürün Seçimi   Ctrl+Del Satır Silme")));
    row->addStretch();
    v->addLayout(row);
}

void InvoiceEntry::buildTotals(QGroupBox* box)
{
    // On received invoices these show values worked out by toplamlariGoster; on issued invoices
    // declareBehaviour binds them to the header's columns.
    edAraTutar = lineEdit("edAraTutar", true);
    edKDV = lineEdit("edKDV", true);
    edToplamTutar = lineEdit("edToplamTutar", true);
    auto* g = new QGridLayout(box);
    g->addWidget(new QLabel(QStringLiteral("Tutarı :")), 0, 0);
    g->addWidget(edAraTutar, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("KDV")), 1, 0);
    g->addWidget(edKDV, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Toplam Tutar")), 2, 0);
    g->addWidget(edToplamTutar, 2, 1);
}

void InvoiceEntry::adaptNavigator()
{
    using B = screen::Navigator::Button;
    navFatura->setVisibleButtons({B::Prior, B::Next, B::Insert, B::Delete, B::Edit, B::Post, B::Cancel, B::Refresh});
    const QList<QPair<B, const char*>> hints = {
        {B::Prior, "Önceki Kayıt"}, {B::Next, "Sonraki Kayıt"}, {B::Insert, "Yeni Kayıt"},
        {B::Delete, "Sil"},         {B::Edit, "Düzenle"},       {B::Post, "Değişiklikleri Onayla"},
        {B::Cancel, "Vazgeç"},      {B::Refresh, "Yenile"}};
    for (const auto& [b, hint] : hints)
        navFatura->button(b)->setToolTip(QString::fromUtf8(hint));
    // Before the header moves, is replaced by a new one or is stored, the line being entered is
    // stored under the invoice it was entered on.
    for (B b : {B::Prior, B::Next, B::Insert, B::Post, B::Refresh})
        connect(navFatura->button(b), &QToolButton::pressed, this, [this] { run([this] { satirKaydet(); }); });
    // Cancelling the header cancels the line being entered too; a header already stored with
    // its lines keeps the totals of those lines.
    connect(navFatura->button(B::Cancel), &QToolButton::pressed, this, [this] {
        gridFatura->commitEdit();
        tbFaturaDetay->cancel();
    });
    // Connected after any handler the navigator set up when it was built, so in Qt's connection
    // order this runs after them and writes the totals of the header shown at that point.
    connect(navFatura->button(B::Cancel), &QToolButton::clicked, this,
            [this] { run([this] { toplamlariYaz(faturaId()); }); });
    // Deleting a header deletes its lines with it.
    QToolButton* sil = navFatura->button(B::Delete);
    // Removes every connection from this button's clicked to the navigator, so its own delete no
    // longer runs and faturaSil, with its confirmation and line deletion, takes its place.
    disconnect(sil, &QToolButton::clicked, navFatura, nullptr);
    connect(sil, &QToolButton::clicked, this, [this] { run([this] { faturaSil(); }); });
}

void InvoiceEntry::declareBehaviour()
{
    openOnShow({tbFaturaMaster, tbFaturaDetay});
    guardClosing({tbFaturaMaster, tbFaturaDetay}, GuardText::PendingChanges, {tbFaturaDetay, tbFaturaMaster});
    adaptNavigator();

    bind(edAboneno, tbFaturaMaster, QStringLiteral("Aboneno"));
    bind(edFaturaAdresi, tbFaturaMaster, QStringLiteral("FaturaAdresi"));
    bind(edVergiDairesi, tbFaturaMaster, QStringLiteral("VergiDairesi"));
    bind(edVergiNo, tbFaturaMaster, QStringLiteral("VergiNo"));
    bind(edFaturano, tbFaturaMaster, QStringLiteral("Faturano"));
    bind(edTarih, tbFaturaMaster, QStringLiteral("Tarih"));
    // The two radio buttons stand for FaturaTipi 1 and 0, so a new header's default of 1 checks
    // rbTip1.
    binder().bindCodes({rbTip1, rbIade}, tbFaturaMaster, QStringLiteral("FaturaTipi"), {1, 0});
    // Received invoices show computed totals instead, through toplamlariGoster.
    if (m_kind == InvoiceKind::Issued) {
        bind(edAraTutar, tbFaturaMaster, QStringLiteral("Ara_Tutar"));
        bind(edKDV, tbFaturaMaster, QStringLiteral("KDV"));
        bind(edToplamTutar, tbFaturaMaster, QStringLiteral("Toplam_Tutar"));
    }

    // Enter moves along the header; on the received invoices it goes on to the first line.
    enterChain({edFaturano, edFaturaAdresi, edTarih, edVergiDairesi, edVergiNo});
    if (m_kind == InvoiceKind::Incoming)
        onEnter(edVergiNo, [this] { hucreyeGit(kUrunkodu); });
    onEnter(gridFatura, [this] { satirEnter(); });
    // F2 opens the product picker only while the focus is in the grid or in one of its child
    // widgets, such as a cell editor.
    onKey(Qt::Key_F2, [this] {
        if (gridFatura->isAncestorOf(QApplication::focusWidget()) || gridFatura->hasFocus())
            urunAra();
    });
    auto* sil = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete), gridFatura);
    // With this context Ctrl+Del fires only while the focus is inside the grid.
    sil->setContext(Qt::WidgetWithChildrenShortcut);
    connect(sil, &QShortcut::activated, this, [this] { run([this] { satirSil(); }); });

    auto click = [this](QPushButton* b, std::function<void()> f) {
        connect(b, &QPushButton::clicked, this, [this, f = std::move(f)] { run(f); });
    };
    click(btnCariAra, [this] { cariAra(); });
    click(btnYeniUrunEkle, [this] { yeniUrunEkle(); });
    connect(btnKapat, &QPushButton::clicked, this, &QWidget::close);

    // A new header starts dated today with type 1 and not in entry, with no lines and zero totals;
    // the focus goes to the customer field.
    tbFaturaMaster->afterInsert << [this](db::DataSet& d) {
        setHeaderDefaults(d, QDate::currentDate());
        m_girilenId = QVariant();
        tbFaturaDetay->filter(linesOf(QVariant()));
        toplamlariGoster(InvoiceTotals{});
        edAboneno->setFocus(Qt::OtherFocusReason);
    };
    tbFaturaMaster->beforePost << [this](db::DataSet& d) { baslikKaydetmedenOnce(d); };
    tbFaturaMaster->afterPost << [this](db::DataSet& d) { baslikKaydedildi(d); };
    // Moving to another header or reloading the headers shows that header's lines and totals.
    connect(tbFaturaMaster, &db::DataSet::currentChanged, this, [this] { run([this] { satirlariGoster(); }); });
    connect(tbFaturaMaster, &db::DataSet::reset, this, [this] { run([this] { satirlariGoster(); }); });
    // Every state change of the header decides again which buttons are enabled.
    connect(tbFaturaMaster, &db::DataSet::stateChanged, this, [this] { butonlariGuncelle(); });

    // A new line belongs to the header shown once that has its key.
    tbFaturaDetay->afterInsert << [this](db::DataSet& d) {
        // A new header has no ID yet, so its line is left unlinked here, and satirKaydetmedenOnce
        // links it when the line is stored.
        if (given(faturaId()) && tbFaturaMaster->state() != State::Insert)
            d.setValue(kLinkColumn, faturaId());
    };
    tbFaturaDetay->beforePost << [this](db::DataSet& d) { satirKaydetmedenOnce(d); };
    tbFaturaDetay->afterPost << [this](db::DataSet& d) { satirKaydedildi(d); };
    butonlariGuncelle();
}

void InvoiceEntry::closeEvent(QCloseEvent* event)
{
    // A header stored with its first lines and then dropped on closing keeps the totals of
    // those lines (the data sets are closed by then, so the table is written directly).
    const QVariant id = tbFaturaMaster->state() == State::Edit ? faturaId() : QVariant();
    Screen::closeEvent(event);
    if (event->isAccepted() && given(id))
        run([this, id] { toplamlariYaz(id); });
}

void InvoiceEntry::afterShow()
{
    // Showing the screen starts with no header in entry, then shows the lines of the header on
    // screen.
    m_girilenId = QVariant();
    satirlariGoster();
}

// ---------------------------------------------------------------- state

QVariant InvoiceEntry::faturaId() const
{
    // Empty when the headers are closed or have no current row.
    if (!tbFaturaMaster->isOpen() || tbFaturaMaster->currentRow() < 0)
        return {};
    return tbFaturaMaster->value(QStringLiteral("ID"));
}

bool InvoiceEntry::faturaGiriliyor() const
{
    // An invoice counts as in entry while the header has unstored changes, or while the header
    // shown is the one stored for its key. For example, after a first line stored header 12 for
    // its key, header 12 stays in entry until the operator stores it or moves to another header.
    if (tbFaturaMaster->hasPendingChanges())
        return true;
    const QVariant id = faturaId();
    return given(id) && given(m_girilenId) && id == m_girilenId;
}

void InvoiceEntry::butonlariGuncelle()
{
    const bool giriliyor = faturaGiriliyor();
    btnYeniUrunEkle->setEnabled(giriliyor);
    // The customer button also needs an AccountPicker service to be registered.
    btnCariAra->setEnabled(giriliyor && registry().service<handoff::AccountPicker>() != nullptr);
}

// The lines and totals of the header shown.
void InvoiceEntry::satirlariGoster()
{
    if (!tbFaturaMaster->isOpen() || !tbFaturaDetay->isOpen())
        return;
    const QVariant id = faturaId();
    // Moving to another header ends the entry of the one that was stored for its key.
    if (!given(m_girilenId) || id != m_girilenId)
        m_girilenId = QVariant();
    gridFatura->commitEdit();
    // A pending line is stored before the filter below replaces the lines shown.
    satirKaydet();
    tbFaturaDetay->filter(linesOf(id));
    std::optional<InvoiceTotals> totals;
    try {
        totals = kayitliToplamlar(id);
    } catch (const db::ConversionError&) {
        // A line whose tax rate is not known yet: the totals are shown once a product is chosen.
    }
    // An empty optional leaves the three fields blank.
    toplamlariGoster(totals);
    butonlariGuncelle();
}

void InvoiceEntry::satirKaydet()
{
    gridFatura->commitEdit();
    if (tbFaturaDetay->hasPendingChanges())
        tbFaturaDetay->checkBrowseMode();
}

void InvoiceEntry::hucreyeGit(const QString& field)
{
    // The grid takes the focus even when there is no current line to place the cell on.
    gridFatura->setFocus(Qt::OtherFocusReason);
    const int row = tbFaturaDetay->currentRow();
    if (row < 0)
        return;
    // The column is found by field name, so the cell follows the grid's own column order rather
    // than kLineOrder's.
    gridFatura->setCurrentIndex(gridFatura->model()->index(row, gridFatura->columnOfField(field)));
}

// ---------------------------------------------------------------- totals

InvoiceTotals InvoiceEntry::kayitliToplamlar(const QVariant& headerId) const
{
    // Totals over every stored line of the header, with the screen's last chosen VAT rate passed
    // to invoiceTotals.
    return invoiceTotals(storedLineAmounts(*tbFaturaMaster->connection(), m_kind, headerId), m_kdvOrani);
}

void InvoiceEntry::toplamlariGoster(const std::optional<InvoiceTotals>& totals)
{
    if (m_kind == InvoiceKind::Issued)
        return; // the issued invoices show the header's own columns
    // Formats one member of the totals through a pointer to member, or gives empty text when there
    // are no totals.
    auto text = [&](double InvoiceTotals::* member) {
        return totals ? db::DataSet::displayText((*totals).*member, QMetaType::Double) : QString();
    };
    edAraTutar->setText(text(&InvoiceTotals::araTutar));
    edKDV->setText(text(&InvoiceTotals::kdv));
    edToplamTutar->setText(text(&InvoiceTotals::toplam));
}

// Writes the totals of the stored lines into their header: through the header data set when it
// is the header shown (stored at once, or with the header when it is being edited), straight
// into the table otherwise.
void InvoiceEntry::toplamlariYaz(const QVariant& headerId)
{
    if (!given(headerId))
        return;
    const InvoiceTotals t = kayitliToplamlar(headerId);
    if (tbFaturaMaster->isOpen() && headerId == faturaId()) {
        db::DataSet& h = *tbFaturaMaster;
        // Unchanged totals end the call once they are shown, without an edit and store of the
        // header.
        const bool same = h.value(QStringLiteral("Ara_Tutar")) == QVariant(t.araTutar)
                          && h.value(QStringLiteral("KDV")) == QVariant(t.kdv)
                          && h.value(QStringLiteral("Toplam_Tutar")) == QVariant(t.toplam);
        toplamlariGoster(t);
        if (same)
            return;
        // A header with unstored changes takes the totals now and stores them later with the rest
        // of its fields.
        if (h.hasPendingChanges()) {
            h.setValue(QStringLiteral("Ara_Tutar"), t.araTutar);
            h.setValue(QStringLiteral("KDV"), t.kdv);
            h.setValue(QStringLiteral("Toplam_Tutar"), t.toplam);
            return;
        }
        // The screen's own store: while m_icKayit is above 0, baslikKaydetmedenOnce does not store
        // a pending line and baslikKaydedildi does not end the entry.
        Inside inside(m_icKayit);
        h.edit();
        h.post(); // the header's store works the totals out
        return;
    }
    // Any other header, for example the one being closed, is updated directly by its ID.
    tbFaturaMaster->connection()->execute(
        QStringLiteral("UPDATE %1 SET Ara_Tutar = ?, KDV = ?, Toplam_Tutar = ? WHERE ID = ?").arg(tablesOf(m_kind).master),
        {t.araTutar, t.kdv, t.toplam, headerId});
}

// ---------------------------------------------------------------- lines

void InvoiceEntry::satirKaydetmedenOnce(db::DataSet& line)
{
    // The line's invoice: the one it was stored under, or the header shown, which is stored
    // first when it is new (the line needs its key).
    if (!given(line.value(kLinkColumn))) {
        // With no current header the line cannot be linked, and the store is refused with a
        // DataLayerError.
        if (tbFaturaMaster->currentRow() < 0)
            throw db::DataLayerError(QStringLiteral("Satırın ait olacağı fatura yok: önce yeni bir fatura başlatınız."));
        if (tbFaturaMaster->state() == State::Insert) {
            // Stored for its key, and still being entered: the operator stores it when done.
            binder().flush(tbFaturaMaster);
            {
                // Counted as the screen's own store, so the header's beforePost does not try to
                // store this same line again and its afterPost keeps the invoice in entry.
                Inside inside(m_icKayit);
                tbFaturaMaster->post();
            }
            // The header now has an ID; marking it keeps the invoice in entry, and the edit below
            // reopens the header for the operator's remaining fields.
            m_girilenId = faturaId();
            tbFaturaMaster->edit();
        }
        line.setValue(kLinkColumn, faturaId());
    }
    // Only a line of the header shown takes that header's invoice number, including one typed but
    // not yet stored, since the bound fields are flushed first.
    if (line.value(kLinkColumn) == faturaId()) {
        binder().flush(tbFaturaMaster);
        line.setValue(QStringLiteral("Faturano"), tbFaturaMaster->value(QStringLiteral("Faturano")));
    }

    // The focus moves within the line only while the grid is still on it (not when the line is
    // stored because the grid moved to another one).
    const bool onLine = gridFatura->currentIndex().row() == line.currentRow();
    // When the check passes, Tutar is worked out again from quantity and price; otherwise Tutar
    // keeps its previous value and the focus returns to the quantity.
    const LineCheck check = checkLine(line.value(kMiktar), line.value(kFiyat));
    if (check == LineCheck::Ok) {
        line.setValue(kTutar, lineAmount(line.value(kMiktar), line.value(kFiyat)));
        if (onLine)
            hucreyeGit(kUrunkodu);
    } else {
        if (onLine)
            hucreyeGit(kMiktar);
        messages().plain(lineCheckMessage(check), this);
    }

    // The invoice's totals with this line at its new amount; a line whose tax rate cannot be
    // known is not stored.
    QList<LineAmount> amounts = storedLineAmounts(*line.connection(), m_kind, line.value(kLinkColumn),
                                                  line.value(QStringLiteral("ID")));
    amounts << LineAmount{line.value(kTutar).toDouble(), productRate(*line.connection(), line.text(kUrunkodu))};
    m_satirToplami = invoiceTotals(amounts, m_kdvOrani);
}

void InvoiceEntry::satirKaydedildi(db::DataSet& line)
{
    const QVariant headerId = line.value(kLinkColumn);
    // A line just linked to a new header was stored while the grid still filtered on 1 = 0;
    // filtering again on the header's ID brings it into view.
    if (headerId == faturaId() && line.criteria().where() != linesOf(headerId).where())
        tbFaturaDetay->filter(linesOf(headerId));
    // The header's totals are written again from the stored lines, now including this one.
    toplamlariYaz(headerId);
    butonlariGuncelle();
}

void InvoiceEntry::satirEnter()
{
    const QModelIndex at = gridFatura->currentIndex();
    if (!at.isValid() || tbFaturaDetay->currentRow() < 0)
        return;
    // The field of the current column decides the step; a column not in kLineOrder leaves Enter
    // without effect here.
    const QString field = gridFatura->dataModel()->columns().value(at.column()).field;
    const int i = int(kLineOrder.indexOf(field));
    if (i < 0)
        return;
    // Example: Enter on Miktar (index 1) moves to Mal_Cins; since Tutar is last and handled below,
    // i + 1 stays inside the list.
    if (field != kTutar) {
        hucreyeGit(kLineOrder[i + 1]);
        return;
    }
    // On the Tutar cell Enter works out the amount just as the line's store does, but does not
    // store the line.
    db::DataSet& line = *tbFaturaDetay;
    const LineCheck check = checkLine(line.value(kMiktar), line.value(kFiyat));
    if (check == LineCheck::Ok) {
        line.setValue(kTutar, lineAmount(line.value(kMiktar), line.value(kFiyat)));
        hucreyeGit(kUrunkodu);
        return;
    }
    hucreyeGit(kMiktar);
    messages().plain(lineCheckMessage(check), this);
}

void InvoiceEntry::satirSil()
{
    gridFatura->commitEdit();
    if (!tbFaturaDetay->isOpen() || tbFaturaDetay->currentRow() < 0)
        return;
    // An unstored new line is simply dropped, without asking.
    if (tbFaturaDetay->state() == State::Insert) {
        tbFaturaDetay->cancel();
        return;
    }
    if (!messages().confirmDefaultNo(QStringLiteral("Kayıt silinsin mi?"), QStringLiteral("Silme Onayı"), this))
        return;
    // The edit is dropped first, so the link read next is the stored one.
    tbFaturaDetay->cancel();
    const QVariant headerId = tbFaturaDetay->value(kLinkColumn);
    tbFaturaDetay->remove();
    // The totals are written again for the header the removed line belonged to.
    toplamlariYaz(headerId);
}

void InvoiceEntry::yeniUrunEkle()
{
    gridFatura->commitEdit();
    // A new line needs an invoice number, since each stored line copies it.
    if (edFaturano->text().trimmed().isEmpty()) {
        messages().plain(QStringLiteral("Fatura numarasını girmeniz gerekiyor"), this);
        edFaturano->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Typed header fields reach the data set before the current line is stored and a new one is
    // appended.
    binder().flush(tbFaturaMaster);
    satirKaydet();
    tbFaturaDetay->append();
    hucreyeGit(kUrunkodu);
    // The picker opens for the line just appended, which urunSecildi then fills.
    urunAra();
}

void InvoiceEntry::urunAra()
{
    // Makes this screen the registry's current one before opening; with no ProductPicker
    // registered nothing opens.
    registry().setCurrent(this);
    if (auto* picker = registry().service<handoff::ProductPicker>())
        picker->openPicker(m_kind);
}

void InvoiceEntry::urunSecildi(const handoff::ProductChoice& product)
{
    gridFatura->commitEdit();
    if (!tbFaturaDetay->isOpen())
        return;
    // With no line being entered a new one is appended, but only while the invoice is in entry;
    // otherwise the choice is ignored.
    if (!tbFaturaDetay->hasPendingChanges()) {
        if (!faturaGiriliyor())
            return;
        tbFaturaDetay->append();
    }
    putProduct(*tbFaturaDetay, product);
    // The chosen product's VAT rate, when it has one, becomes the rate used for the screen's
    // totals.
    if (given(product.kdvOran))
        m_kdvOrani = product.kdvOran.toLongLong();
    show();
    raise();
    activateWindow();
    hucreyeGit(kUrunkodu);
}

// ---------------------------------------------------------------- header

void InvoiceEntry::cariAra()
{
    registry().setCurrent(this);
    // The picker's mode follows the invoice kind.
    if (auto* picker = registry().service<handoff::AccountPicker>())
        picker->openPicker(m_kind == InvoiceKind::Incoming ? handoff::AccountPickMode::IncomingInvoice
                                                           : handoff::AccountPickMode::IssuedInvoice);
}

void InvoiceEntry::cariSecildi(const handoff::AccountChoice& customer)
{
    if (!tbFaturaMaster->isOpen())
        return;
    // A header with unstored changes just takes the customer. Otherwise, when no invoice is in
    // entry, a pending line is stored first; then an invoice in entry is reopened for editing, and
    // in any other case a new header is started.
    if (!tbFaturaMaster->hasPendingChanges()) {
        if (!faturaGiriliyor())
            satirKaydet();
        if (faturaGiriliyor())
            tbFaturaMaster->edit();
        else
            tbFaturaMaster->append();
    }
    takeCustomer(*tbFaturaMaster, customer, QDate::currentDate());
    show();
    raise();
    activateWindow();
    hucreyeGit(kUrunkodu);
    // On issued invoices the focus then moves on to the invoice number, after the cell move above.
    if (m_kind == InvoiceKind::Issued)
        edFaturano->setFocus(Qt::OtherFocusReason);
}

void InvoiceEntry::baslikKaydetmedenOnce(db::DataSet& header)
{
    // A line being entered is stored first and counted; under a new header it waits until the
    // header has its key.
    m_satirSonra = false;
    // Only the operator's stores handle a pending line here; the screen's own stores (m_icKayit
    // above 0) come from inside a line's store or from writing totals.
    if (m_icKayit == 0 && tbFaturaDetay->hasPendingChanges()) {
        // Under a new header the line waits in m_satirSonra, since it can be linked only once the
        // header has its ID.
        if (header.state() == State::Insert)
            m_satirSonra = true;
        else
            satirKaydet();
    }
    // The header's totals are always worked out again from its stored lines; a new header has none
    // stored, so all three are zero.
    const InvoiceTotals t =
        header.state() == State::Insert ? InvoiceTotals{} : kayitliToplamlar(header.value(QStringLiteral("ID")));
    header.setValue(QStringLiteral("Ara_Tutar"), t.araTutar);
    header.setValue(QStringLiteral("KDV"), t.kdv);
    header.setValue(QStringLiteral("Toplam_Tutar"), t.toplam);
}

void InvoiceEntry::baslikKaydedildi(db::DataSet& header)
{
    const QVariant id = header.value(QStringLiteral("ID"));
    // Example: changing the number from 100 to 101 updates every stored line still at 100; when
    // any line changed and no line is pending, the lines are reloaded to show it.
    if (renumberLines(*header.connection(), m_kind, id, header.value(QStringLiteral("Faturano"))) > 0
        && !tbFaturaDetay->hasPendingChanges())
        tbFaturaDetay->refresh();
    if (m_icKayit == 0)
        m_girilenId = QVariant(); // stored by the operator: the invoice is no longer being entered
    if (m_satirSonra) {
        m_satirSonra = false;
        m_girilenId = m_icKayit == 0 ? QVariant() : id;
        // The waiting line is stored now; its beforePost finds the header out of Insert and links
        // the line to the new ID.
        tbFaturaDetay->post();
    }
    butonlariGuncelle();
}

void InvoiceEntry::faturaSil()
{
    // A pending line is stored before the header it belongs to is deleted.
    satirKaydet();
    if (!tbFaturaMaster->isOpen() || tbFaturaMaster->isEmpty())
        return;
    if (!messages().confirmDefaultNo(QStringLiteral("Kayıt silinsin mi?"), QStringLiteral("Silme Onayı"), this))
        return;
    removeInvoice(*tbFaturaMaster, m_kind);
}

} // namespace invoices
