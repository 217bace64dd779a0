/*
 * Builds the search screen for received invoice lines: criteria fields and buttons above a
 * read-only grid over one list data set. arama gathers the fields into an InvoiceSearch, and
 * sorguOlustur turns that into criteria through invoiceQueryCriteria and filters the list with
 * them. raporAl prints whatever the list holds. A search runs only while the screen is visible and
 * never inside another search. A number field that holds no number empties the list and shows the
 * message.
 */
#include "invoices/gelenfaturaSorgulama.h"

#include "db/connection.h"
#include "db/dataset.h"
#include "db/errors.h"
#include "reports/report.h"
#include "screen/dateedit.h"
#include "screen/grid.h"
#include "screen/messages.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace invoices {

// The list data set comes first because the grid is attached to it, then the criteria fields, the
// buttons and the grid, and last the handlers that tie them together.
TfrmfaturaSorgulama::TfrmfaturaSorgulama(screen::Registry& registry, QWidget* parent) : Screen(registry, parent)
{
    setObjectName(QStringLiteral("frmfaturaSorgulama"));
    setWindowTitle(QStringLiteral("Gelen Fatura Sorgulama"));

    quGelenFatura = new db::DataSet(this);
    quGelenFatura->setObjectName(QStringLiteral("quGelenFatura"));
    // The list's SQL, its order and its read-only flag come from invoicedata, so this screen only
    // adds widgets and filters.
    defineInvoiceQuery(*quGelenFatura);

    combouruncinsi = new QComboBox;
    combouruncinsi->setObjectName(QStringLiteral("combouruncinsi"));
    combouruncinsi->setEditable(true);
    // Editable so any kind of goods can be typed; NoInsert keeps typed text out of the combo's own
    // item list.
    combouruncinsi->setInsertPolicy(QComboBox::NoInsert);
    auto edit = [](const char* name) {
        auto* e = new QLineEdit;
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    edurunAdi = edit("edurunAdi");
    edurunKodu = edit("edurunKodu");
    edfaturaNo = edit("edfaturaNo");
    edAboneNo = edit("edAboneNo");
    combobaslangicTarih = new screen::DateEdit;
    combobaslangicTarih->setObjectName(QStringLiteral("combobaslangicTarih"));
    combobitisTarih = new screen::DateEdit;
    combobitisTarih->setObjectName(QStringLiteral("combobitisTarih"));

    // Three label and field pairs per row: product fields in columns 0–1, invoice and subscriber
    // number in 2–3, the date range in 4–5.
    auto* fields = new QGridLayout;
    auto label = [](const QString& t) { return new QLabel(t); };
    fields->addWidget(label(QStringLiteral("Ürün Cinsi :")), 0, 0);
    fields->addWidget(combouruncinsi, 0, 1);
    fields->addWidget(label(QStringLiteral("Ürün Adı  :")), 1, 0);
    fields->addWidget(edurunAdi, 1, 1);
    fields->addWidget(label(QStringLiteral("Ürün Kodu")), 2, 0);
    fields->addWidget(edurunKodu, 2, 1);
    fields->addWidget(label(QStringLiteral("Fatura No :")), 0, 2);
    fields->addWidget(edfaturaNo, 0, 3);
    fields->addWidget(label(QStringLiteral("AboneNo :")), 1, 2);
    fields->addWidget(edAboneNo, 1, 3);
    fields->addWidget(label(QStringLiteral("Başlangıç Tarihi :")), 0, 4);
    fields->addWidget(combobaslangicTarih, 0, 5);
    fields->addWidget(label(QStringLiteral("Bitiş Tarihi  :")), 1, 4);
    fields->addWidget(combobitisTarih, 1, 5);

    btnAra = new QPushButton(QStringLiteral("Ara"));
    btnAra->setObjectName(QStringLiteral("btnAra"));
    btnRapor = new QPushButton(QStringLiteral("Rapor Al"));
    btnRapor->setObjectName(QStringLiteral("btnRapor"));
    btnKapat = new QPushButton(QStringLiteral("Kapat"));
    btnKapat->setObjectName(QStringLiteral("btnKapat"));
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(btnAra);
    buttons->addWidget(btnRapor);
    buttons->addWidget(btnKapat);

    auto* box = new QGroupBox(QStringLiteral("Sorgulama Kriterleri"));
    auto* boxLayout = new QHBoxLayout(box);
    boxLayout->addLayout(fields, 1);
    boxLayout->addLayout(buttons);

    viewFatura = new screen::Grid;
    viewFatura->setObjectName(QStringLiteral("viewFatura"));
    viewFatura->setDataSet(quGelenFatura);
    const int ro = screen::Grid::ReadOnly;
    viewFatura->addColumn(QStringLiteral("Faturano"), QStringLiteral("Fatura No"), ro)
        .addColumn(QStringLiteral("Urun_Ad"), QStringLiteral("UrunAdı"), ro, 160)
        .addColumn(QStringLiteral("Mal_Cins"), QStringLiteral("Ürün Cinsi"), ro, 120)
        .addColumn(QStringLiteral("Tarih"), QStringLiteral("Tarih"), ro, 140)
        .addColumn(QStringLiteral("Aboneno"), QStringLiteral("Abone No"), ro)
        .addColumn(QStringLiteral("Fiyat"), QStringLiteral("Fiyat"), ro)
        .addColumn(QStringLiteral("Urunkodu"), QStringLiteral("Ürün Kodu"), ro, 140)
        .addColumn(QStringLiteral("Miktar"), QStringLiteral("Adet"), ro)
        .addColumn(QStringLiteral("Toplam_Tutar"), QStringLiteral("Toplam_Tutar"), ro, 150);
    viewFatura->setEmptyText(QStringLiteral("Kriterlere uygun Stok bulunamadı"));
    viewFatura->addFooterSum(QStringLiteral("Miktar"));
    // Footer sums under the quantity and total columns; the total's caption takes the sum in place
    // of %1.
    viewFatura->addFooterSum(QStringLiteral("Toplam_Tutar"), {}, QStringLiteral("Toplam Değer %1"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addWidget(viewFatura, 1);
    resize(980, 580);

    // On show every received invoice line is listed; a search keeps those with a quantity.
    openOnShow({quGelenFatura});
    enterChain({combouruncinsi, edurunAdi, edurunKodu, edfaturaNo, edAboneNo});
    // In these four fields Enter also rebuilds the list before moving on; the subscriber number is
    // not in this loop.
    for (QWidget* w : QList<QWidget*>{combouruncinsi, edurunAdi, edurunKodu, edfaturaNo})
        onEnter(w, [this] { sorguOlustur(); }, AfterEnter::MoveOn);
    // Each typed change in the kind-of-goods combo searches at once, just as Ara does; both go
    // through run.
    auto search = [this] { run([this] { sorguOlustur(); }); };
    connect(combouruncinsi, &QComboBox::editTextChanged, this, search);
    connect(btnAra, &QPushButton::clicked, this, search);
    connect(btnRapor, &QPushButton::clicked, this, [this] { run([this] { raporAl(); }); });
    connect(btnKapat, &QPushButton::clicked, this, &QWidget::close);
}

// Reads every criterion as shown; texts are passed untrimmed, and only the two numbers are
// trimmed, where invoiceQueryCriteria converts them.
InvoiceSearch TfrmfaturaSorgulama::arama() const
{
    InvoiceSearch s;
    s.urunCinsi = combouruncinsi->currentText();
    s.urunAdi = edurunAdi->text();
    s.urunKodu = edurunKodu->text();
    s.faturaNo = edfaturaNo->text();
    s.aboneNo = edAboneNo->text();
    s.from = combobaslangicTarih->value();
    s.to = combobitisTarih->value();
    return s;
}

void TfrmfaturaSorgulama::sorguOlustur()
{
    // Only a shown screen reads its data.
    if (!isVisible() || m_searching)
        return;
    // The flag is set for the whole call, and Reset's destructor clears it on every way out,
    // including an exception from filter, so a nested call returns at once.
    m_searching = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m_searching};
    // The criteria are built before the list is touched, so a conversion error reaches the catch
    // below before any new filter is applied.
    db::Criteria criteria;
    try {
        criteria = invoiceQueryCriteria(arama());
    } catch (const db::ConversionError& e) {
        // A number field that holds no number: nothing is listed until a search succeeds.
        quGelenFatura->filter(db::Criteria().raw(QStringLiteral("1 = 0")));
        messages().plain(e.text(), this);
        return;
    }
    quGelenFatura->filter(criteria);
}

void TfrmfaturaSorgulama::raporAl()
{
    // The report reads the list's rows, so a list that has never been opened is opened first.
    if (!quGelenFatura->isOpen())
        quGelenFatura->open();
    reports::Report r(QString::fromLatin1(kRaporSablonu));
    r.add(QString::fromLatin1(kRaporVeri), *quGelenFatura);
    // The company name comes from the firma row with the lowest ID; with no row the scalar is
    // invalid and the report gets an empty name.
    const QVariant firma =
        quGelenFatura->connection()->scalar(QStringLiteral("SELECT Firma_Ad FROM firma ORDER BY ID LIMIT 1"));
    r.set(QStringLiteral("firma"), firma.isValid() ? firma.toString() : QString());
    showReport(r);
}

} // namespace invoices
