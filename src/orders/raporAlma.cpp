/*
 * Runs the order report screen: quRapor holds one row per order, shown in gridRapor with footer
 * figures and sums, and is reopened by listeyiAc from the screen's state. That state is m_criteria
 * (the last search that could be built), m_onlyMarked (set by raporAl and cleared only in
 * afterShow) and m_arama (the search in words for the printed heading). ara replaces the criteria
 * from the panel, raporAl narrows to the orders marked for printing and previews the template;
 * both button actions pass through run, whose bool result closeEvent also uses.
 */
#include "orders/raporAlma.h"
#include "orders/orderbook.h"
#include "orders/orderdata.h"
#include "orders/receiptheading.h"

#include "screen/dateedit.h"
#include "screen/grid.h"
#include "screen/registry.h"
#include "screen/reportoutput.h"
#include "db/dataset.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orders {

namespace {

// Boxes start partially checked; only a full tick counts as a condition, so partial and unchecked
// both add nothing.
QCheckBox* threeState(const QString& text)
{
    auto* cb = new QCheckBox(text);
    cb->setTristate(true);
    cb->setCheckState(Qt::PartiallyChecked);
    return cb;
}

bool ticked(const QCheckBox* cb) { return cb->checkState() == Qt::Checked; }

} // namespace

TfrmraporAlma::TfrmraporAlma(screen::Registry& registry, QWidget* parent) : Screen(registry, parent)
{
    setObjectName(QStringLiteral("frmraporAlma"));
    setWindowTitle(QStringLiteral("Rapor Alma"));
    resize(1150, 640);

    // Parented to the screen, so Qt deletes it with the screen.
    quRapor = new db::DataSet(this);
    defineOrderReport(*quRapor);

    auto* layout = new QVBoxLayout(this);
    auto* panel = new QGroupBox(QStringLiteral("Arama Kriterleri"));
    auto* g = new QGridLayout(panel);
    edTarih = new screen::DateEdit;
    edMusteriAdi = new QLineEdit;
    edMusteriSoyadi = new QLineEdit;
    edSiparisNo = new QLineEdit;
    g->addWidget(new QLabel(QStringLiteral("Teslim Alınan Tarih")), 0, 0);
    g->addWidget(edTarih, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Sipariş No :")), 1, 0);
    g->addWidget(edSiparisNo, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Müşteri Adı :")), 0, 2);
    g->addWidget(edMusteriAdi, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Müşteri Soyadı :")), 1, 2);
    g->addWidget(edMusteriSoyadi, 1, 3);
    cbOdemesiYapilmayanlar = threeState(QStringLiteral("Ödemesi Yapılmayanlar"));
    cbOdemesiYapilanlar = threeState(QStringLiteral("Ödemesi Yapılanlar"));
    cbTeslimEdilmeyenler = threeState(QStringLiteral("Teslim Edilmeyenler"));
    cbTeslimEdilenler = threeState(QStringLiteral("Teslim Edilenler"));
    g->addWidget(cbOdemesiYapilmayanlar, 0, 4);
    g->addWidget(cbOdemesiYapilanlar, 1, 4);
    g->addWidget(cbTeslimEdilmeyenler, 0, 5);
    g->addWidget(cbTeslimEdilenler, 1, 5);
    btnAra = new QPushButton(QStringLiteral("Ara"));
    btnRaporAl = new QPushButton(QStringLiteral("Rapor Alma"));
    btnKapat = new QPushButton(QStringLiteral("Kapat"));
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {btnAra, btnRaporAl, btnKapat}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    g->addLayout(buttons, 2, 0, 1, 6);
    layout->addWidget(panel);

    gridRapor = new screen::Grid;
    using G = screen::Grid;
    // Only the print mark is stored from this list; the other cells only show.
    gridRapor->addColumn(QStringLiteral("ciktiAlma"), QStringLiteral("ciktiAlma"), G::CheckBox)
        .addColumn(QStringLiteral("siparisNo"), QStringLiteral("SiparisNo"), G::ReadOnly)
        .addColumn(QStringLiteral("TeslimDurumu"), QStringLiteral("TeslimDurumu"), G::CheckBox | G::ReadOnly)
        .addColumn(QStringLiteral("musSoyad"), QStringLiteral("Soyadı"), G::ReadOnly)
        .addColumn(QStringLiteral("musAd"), QStringLiteral("Müşteri Adı"), G::ReadOnly)
        .addColumn(QStringLiteral("halıadedi"), QStringLiteral("Halı Adedi"), G::ReadOnly)
        .addColumn(QStringLiteral("Toplam_Tutar"), QStringLiteral("Toplam_Tutar"), G::ReadOnly)
        .addColumn(QStringLiteral("Odenen_Tutar"), QStringLiteral("Odenen_Tutar"), G::ReadOnly)
        .addColumn(QStringLiteral("Kalan_Tutar"), QStringLiteral("Kalan_Tutar"), G::ReadOnly)
        .addColumn(QStringLiteral("Adres"), QStringLiteral("Adres"), G::ReadOnly)
        .addColumn(QStringLiteral("Teslimalinan_Tarih"), QStringLiteral("Teslimalinan_Tarih"), G::ReadOnly)
        .addColumn(QStringLiteral("OdemeDurumu"), QStringLiteral("OdemeDurumu"), G::CheckBox | G::ReadOnly);
    gridRapor->setDataSet(quRapor);
    gridRapor->setEmptyText(QStringLiteral("Kriterlere uygun veri bulunamadı"));
    // Footer figures come from orderReportFigures; each field named by orderReportFooterFields
    // also gets a sum.
    gridRapor->setFooterFigures(orderReportFigures);
    for (const QString& f : orderReportFooterFields())
        gridRapor->addFooterSum(f);
    layout->addWidget(gridRapor, 1);

    connect(btnAra, &QPushButton::clicked, this, [this] { run([this] { ara(); }); });
    connect(btnRaporAl, &QPushButton::clicked, this, [this] { run([this] { raporAl(); }); });
    connect(btnKapat, &QPushButton::clicked, this, &QWidget::close);
}

void TfrmraporAlma::afterShow()
{
    // Every order with lines, until the first "Ara".
    m_onlyMarked = false;
    // Clearing m_onlyMarked here means a screen shown again after a print lists every order, not
    // only the marked ones.
    m_criteria = db::Criteria();
    m_arama = describe(ReportSearch());
    listeyiAc();
}

void TfrmraporAlma::closeEvent(QCloseEvent* event)
{
    // A print mark set on the current row is stored, as when the row is left.
    gridRapor->commitEdit();
    // When storing the row fails, the close is refused so the mark is not lost; without pending
    // changes run is not called.
    if (quRapor->hasPendingChanges() && !run([this] { quRapor->checkBrowseMode(); })) {
        event->ignore();
        return;
    }
    Screen::closeEvent(event);
    // The data set is closed only when the base class has not refused the close.
    if (event->isAccepted())
        quRapor->close();
}

void TfrmraporAlma::listeyiAc()
{
    // A copy, so the marked-only condition is added for this opening and never accumulates in
    // m_criteria.
    db::Criteria c = m_criteria;
    if (m_onlyMarked)
        c.add(markedForPrinting());
    // Closing first makes open use the new conditions.
    quRapor->close();
    quRapor->setCriteria(c);
    quRapor->open();
}

ReportSearch TfrmraporAlma::arama() const
{
    ReportSearch s;
    s.tarih = edTarih->value();
    s.ad = edMusteriAdi->text();
    s.soyad = edMusteriSoyadi->text();
    s.siparisNo = edSiparisNo->text();
    s.odemesiYapilmayanlar = ticked(cbOdemesiYapilmayanlar);
    s.odemesiYapilanlar = ticked(cbOdemesiYapilanlar);
    s.teslimEdilmeyenler = ticked(cbTeslimEdilmeyenler);
    s.teslimEdilenler = ticked(cbTeslimEdilenler);
    return s;
}

void TfrmraporAlma::ara()
{
    // The row being edited is stored before the search, because listeyiAc closes quRapor.
    gridRapor->commitEdit();
    quRapor->checkBrowseMode();
    const ReportSearch s = arama();
    // On a throw m_criteria and m_arama keep the previous search, and the exception is passed on
    // to run.
    try {
        m_criteria = orderReportCriteria(s);
    } catch (...) {
        // The list stays closed until a search that can run.
        quRapor->close();
        throw;
    }
    // The words are updated only once the criteria were built, so the heading matches the rows
    // listed.
    m_arama = describe(s);
    listeyiAc();
}

void TfrmraporAlma::raporAl()
{
    gridRapor->commitEdit();
    // After a failed search the list is closed, so storing is only attempted when it is open.
    if (quRapor->isOpen())
        quRapor->checkBrowseMode();
    // This stays set, so every later search also keeps to the marked orders until the screen is
    // shown again.
    m_onlyMarked = true;
    listeyiAc();
    reports::Report r(QString::fromLatin1(kListeSablonu));
    addListHeading(r, *quRapor->connection(), QStringLiteral("Seçilen Siparişler"), m_arama);
    // The template reads the rows under the name kListDataSet.
    r.add(kListDataSet, *quRapor);
    registry().reports().preview(r, this);
}

} // namespace orders
