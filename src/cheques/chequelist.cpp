/*
 * Builds the tracking-list screen shared by the incoming, outgoing and combined lists from a
 * Setup: a search panel, a grid on the data set that defineTrackingList prepares, and footers from
 * trackingFooterSums. Control changes call ara, which stores pending edits and filters with
 * trackingCriteria. The month box fills both date fields through aySecildi, and raporAl previews
 * rowsGroupedByType. In pick mode a row click closes the screen and only then passes the row's ID
 * to handOver, which each subclass defines.
 */
#include "cheques/chequelist.h"
#include "cheques/chequerules.h"
#include "cheques/chequewidgets.h"

#include "screen/dateedit.h"
#include "screen/grid.h"
#include "screen/registry.h"
#include "screen/reportoutput.h"
#include "db/dataset.h"
#include "db/monthrange.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace cheques {

ChequeList::ChequeList(screen::Registry& registry, QWidget* parent, const Setup& setup)
    : Screen(registry, parent), m_setup(setup)
{
    setWindowTitle(setup.caption);
    const ListKind kind = setup.kind;

    quCekTakip = new db::DataSet(this);
    quCekTakip->setObjectName(QStringLiteral("quCekTakip"));
    defineTrackingList(*quCekTakip, kind);
    // The combined list keeps the paid amount and the due date pending until the row is left; the
    // other lists store them at once.
    storeChanges(*quCekTakip, kind == ListKind::Combined ? WriteBack::TickAtOnce : WriteBack::AtOnce);

    auto* panel = new QGroupBox(QStringLiteral("Arama Kriterleri"), this);
    auto* g = new QGridLayout(panel);
    edAd = new QLineEdit(panel);
    edSoyad = new QLineEdit(panel);
    edUnvan = new QLineEdit(panel);
    edBaslangic = new screen::DateEdit(panel);
    edBitis = new screen::DateEdit(panel);
    comboBanka = textList(incomingBanks(), panel, true);
    comboCekTipi = textList(chequeTypes(), panel, true);
    QStringList months;
    // The choices 0 to 12 are passed as text to db::monthRange.
    for (int m = 0; m <= 12; ++m)
        months << QString::number(m);
    comboAy = textList(months, panel, true);
    comboAy->setMinimumWidth(60);
    auto label = [&](const QString& text, QWidget* w, int row, int col) {
        g->addWidget(new QLabel(text, panel), row, col);
        g->addWidget(w, row, col + 1);
    };
    label(QStringLiteral("Adı :"), edAd, 0, 0);
    label(QStringLiteral("Soyadı  :"), edSoyad, 1, 0);
    label(QStringLiteral("Unvan  :"), edUnvan, 2, 0);
    label(QStringLiteral("Başlangıç Tarihi"), edBaslangic, 0, 2);
    label(QStringLiteral("Bitiş Tarihi"), edBitis, 1, 2);
    label(QStringLiteral("Ay"), comboAy, 2, 2);
    label(QStringLiteral("Banka"), comboBanka, 0, 4);
    label(QStringLiteral("Çek Tipi :"), comboCekTipi, 1, 4);
    cbGunuGecen = new QCheckBox(QStringLiteral("Gunu Geçen Taksitler"), panel);
    cbOdenmis = new QCheckBox(QStringLiteral("Ödenmiş Taksitler"), panel);
    g->addWidget(cbGunuGecen, 0, 6);
    g->addWidget(cbOdenmis, 1, 6);
    // Only the incoming list gets both stock boxes, and only the combined list gets cbElde alone.
    // Otherwise these boxes stay null, which search() and the connections below check.
    if (kind == ListKind::Incoming) {
        cbElde = new QCheckBox(QStringLiteral("Elinizdeki Çekler"), panel);
        cbCikilmis = new QCheckBox(QStringLiteral("Çıkılmış Olan Çekler"), panel);
        g->addWidget(cbElde, 0, 7);
        g->addWidget(cbCikilmis, 1, 7);
    } else if (kind == ListKind::Combined) {
        cbElde = new QCheckBox(QStringLiteral("Eldeki Çekler"), panel);
        g->addWidget(cbElde, 0, 7);
    }
    btnAra = new QPushButton(QStringLiteral("Ara"), panel);
    btnRaporAlma = new QPushButton(QStringLiteral("Rapor Alma"), panel);
    btnKapat = new QPushButton(QStringLiteral("Kapat"), panel);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {btnAra, btnRaporAlma, btnKapat}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    g->addLayout(buttons, 3, 0, 1, 8);

    gridCek = new screen::Grid(this);
    gridCek->setObjectName(QStringLiteral("gridCek"));
    for (const Column& c : setup.columns)
        gridCek->addColumn(QLatin1String(c.field), c.caption, c.options);
    gridCek->setDataSet(quCekTakip);
    gridCek->setEmptyText(QStringLiteral("Aradığınız kriterlere uygun veri bulunamadı"));
    for (const QString& f : trackingFooterSums(kind))
        gridCek->addFooterSum(f, f == QLatin1String("Kalan_Tutar") ? kalanTutarSumExpression() : QString());

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addWidget(gridCek, 1);
    resize(1200, 680);

    openOnShow({quCekTakip});

    // Which controls search the moment they change; the others are read by the next search.
    auto search = [this] {
        if (!m_setting)
            run([this] { ara(); });
    };
    // In the combined list, the dates and both tick boxes take effect only at the next Ara.
    const bool datesSearch = kind != ListKind::Combined;
    connect(edAd, &QLineEdit::textChanged, this, search);
    connect(edSoyad, &QLineEdit::textChanged, this, search);
    connect(edUnvan, &QLineEdit::textChanged, this, search);
    connect(comboBanka, &QComboBox::currentTextChanged, this, search);
    connect(comboCekTipi, &QComboBox::currentTextChanged, this, search);
    if (cbElde)
        connect(cbElde, &QCheckBox::toggled, this, search);
    if (datesSearch) {
        connect(edBaslangic, &screen::DateEdit::valueEdited, this, search);
        connect(edBitis, &screen::DateEdit::valueEdited, this, search);
        connect(cbGunuGecen, &QCheckBox::toggled, this, search);
        connect(cbOdenmis, &QCheckBox::toggled, this, search);
    }
    connect(comboAy, &QComboBox::currentTextChanged, this,
            [this](const QString& text) { run([this, text] { aySecildi(text); }); });
    connect(btnAra, &QPushButton::clicked, this, [this] { run([this] { ara(); }); });
    connect(btnRaporAlma, &QPushButton::clicked, this, [this] { run([this] { raporAl(); }); });
    connect(btnKapat, &QPushButton::clicked, this, &QWidget::close);
    connect(gridCek, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& i) { run([this, i] { satirTiklandi(i.row()); }); });
}

void ChequeList::afterShow()
{
    // Every cheque of the list, until a search narrows it.
    if (quCekTakip->isOpen() && !quCekTakip->criteria().isEmpty())
        quCekTakip->filter({});
}

void ChequeList::closeEvent(QCloseEvent* event)
{
    // A paid amount or due date typed into the list and not stored yet is kept.
    if (quCekTakip->hasPendingChanges() && !run([this] { quCekTakip->checkBrowseMode(); })) {
        event->ignore();
        return;
    }
    Screen::closeEvent(event);
}

TrackingSearch ChequeList::search() const
{
    TrackingSearch s;
    s.ad = edAd->text();
    s.soyad = edSoyad->text();
    s.unvan = edUnvan->text();
    s.banka = comboBanka->currentText();
    s.cekTipi = comboCekTipi->currentText();
    s.baslangic = edBaslangic->value();
    s.bitis = edBitis->value();
    s.gunuGecen = cbGunuGecen->isChecked();
    s.odenmis = cbOdenmis->isChecked();
    // A null box reads as unticked.
    s.elde = cbElde && cbElde->isChecked();
    s.cikilmis = cbCikilmis && cbCikilmis->isChecked();
    return s;
}

void ChequeList::ara()
{
    // Pending edits are stored before the filter reads the rows again.
    quCekTakip->checkBrowseMode();
    quCekTakip->filter(trackingCriteria(m_setup.kind, search(), QDate::currentDate()));
}

void ChequeList::aySecildi(const QString& text)
{
    // Nothing while the field is being emptied to type another month.
    if (text.trimmed().isEmpty())
        return;
    // The month is taken in the current year. If the text does not give a month, nothing changes.
    const auto month = db::monthRange(text, QDate::currentDate().year());
    if (!month)
        return;
    // m_setting stops the search lambda from running while the two dates are set one after the
    // other.
    m_setting = true;
    edBaslangic->setValue(month->from);
    edBitis->setValue(month->to);
    m_setting = false;
    // The combined list waits for Ara.
    if (m_setup.kind != ListKind::Combined)
        ara();
}

void ChequeList::raporAl()
{
    // Pending edits are stored first, so the report shows them.
    quCekTakip->checkBrowseMode();
    reports::Report r(m_setup.templatePath);
    r.add(m_setup.reportDataSet, rowsGroupedByType(*quCekTakip));
    registry().reports().preview(r, this);
}

void ChequeList::satirTiklandi(int row)
{
    // Outside pick mode, or when the row is out of range, a click only edits.
    if (!isPickMode() || row < 0 || !quCekTakip->isOpen() || row >= quCekTakip->rowCount())
        return;
    // The ID is read before the row is stored and the screen closes.
    const QVariant id = quCekTakip->valueAt(row, QStringLiteral("ID"));
    quCekTakip->checkBrowseMode();
    close();
    // If the close was refused, for example because a pending edit could not be stored, nothing is
    // handed over.
    if (isVisible())
        return;
    handOver(id);
}

} // namespace cheques
