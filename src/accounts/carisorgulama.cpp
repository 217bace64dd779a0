/*
 * Customer query screen that also serves as a customer picker: the criteria build an AccountSearch
 * whose db criteria filter the customer list, and each search refreshes the credit, debit and
 * balance totals. Choosing a row does nothing in plain query mode. In a picking mode it looks up
 * the registered receiver for that mode, hands it the chosen customer, and closes only if the
 * receiver takes it. Issued invoices first require complete tax data. The report button prints the
 * listed customers with totals summed from the report's own rows.
 */
#include "accounts/carisorgulama.h"
#include "accounts/accountdata.h"
#include "accounts/accountrules.h"

#include "db/dataset.h"
#include "reports/report.h"
#include "screen/grid.h"
#include "screen/messages.h"
#include "screen/registry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace accounts {

namespace {
constexpr const char* kRaporSablonu = "./rapor/carisorgulama.fr3";
}

Tfrmcarisorgulama::Tfrmcarisorgulama(screen::Registry& registry, QWidget* parent) : Screen(registry, parent)
{
    setObjectName(QStringLiteral("frmcarisorgulama"));
    setWindowTitle(QStringLiteral("Cari Sorgulama"));

    quCari = new db::DataSet(this);
    quCari->setObjectName(QStringLiteral("quCari"));
    setupAccountQuery(*quCari);

    // ---- "Arama Kriterleri", a panel that folds away
    auto* toggle = new QToolButton(this);
    toggle->setObjectName(QStringLiteral("btnAramaKriterleri"));
    toggle->setText(QStringLiteral("Arama Kriterleri"));
    toggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toggle->setArrowType(Qt::DownArrow);
    toggle->setCheckable(true);
    toggle->setChecked(true);
    toggle->setAutoRaise(true);
    auto* criteria = new QGroupBox(this);
    criteria->setObjectName(QStringLiteral("pnlAramaKriterleri"));
    // The arrow follows the panel: down while the criteria are shown, right when they are folded
    // away.
    connect(toggle, &QToolButton::toggled, criteria, [toggle, criteria](bool open) {
        criteria->setVisible(open);
        toggle->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
    });
    auto* cl = new QGridLayout(criteria);
    // Each criterion takes two grid columns, the label at col * 2 and the field beside it; for
    // example, col 1 puts the label in column 2 and the field in column 3.
    auto line = [&](const char* name, const QString& caption, int row, int col) {
        auto* e = new QLineEdit(criteria);
        e->setObjectName(QLatin1String(name));
        cl->addWidget(new QLabel(caption, criteria), row, col * 2);
        cl->addWidget(e, row, col * 2 + 1);
        return e;
    };
    edcariAd = line("edcariAd", QStringLiteral("Adı  :"), 0, 0);
    edSoyad = line("edSoyad", QStringLiteral("Soyadı :"), 1, 0);
    edFirma = line("edFirma", QStringLiteral("Firma Unvanı:"), 2, 0);
    edcarikod = line("edcarikod", QStringLiteral("Abone Numarası :"), 0, 1);
    edTckimlik = line("edTckimlik", QStringLiteral("Tc Kimlik"), 1, 1);
    combogrup = new QComboBox(criteria);
    combogrup->setObjectName(QStringLiteral("combogrup"));
    combogrup->setEditable(true);
    combogrup->setInsertPolicy(QComboBox::NoInsert);
    // The empty first item lets the group criterion be cleared.
    combogrup->addItems({QString(), QStringLiteral("SAHIS"), QStringLiteral("FIRMA")});
    cl->addWidget(new QLabel(QStringLiteral("Cari Grubu :"), criteria), 2, 2);
    cl->addWidget(combogrup, 2, 3);
    cbSadeceBorclu = new QCheckBox(QStringLiteral("Sadece Borcu Olanlar"), criteria);
    cbSadeceBorclu->setObjectName(QStringLiteral("cbSadeceBorclu"));
    cl->addWidget(cbSadeceBorclu, 3, 3);

    btnAra = new QPushButton(QStringLiteral("Ara"), this);
    btnAra->setObjectName(QStringLiteral("btnAra"));
    btnRapor = new QPushButton(QStringLiteral("Rapor Alma"), this);
    btnRapor->setObjectName(QStringLiteral("btnRapor"));
    btnKapat = new QPushButton(QStringLiteral("Kapat"), this);
    btnKapat->setObjectName(QStringLiteral("btnKapat"));
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(btnAra);
    buttons->addWidget(btnRapor);
    buttons->addWidget(btnKapat);
    buttons->addStretch();

    // ---- "Tutar Bilgileri": the totals over every customer found
    auto* totals = new QGroupBox(QStringLiteral("Tutar Bilgileri"), this);
    totals->setObjectName(QStringLiteral("grpTutarBilgileri"));
    auto* tl = new QGridLayout(totals);
    // The totals are read-only and right-aligned; only toplamlariGoster writes them.
    auto total = [&](const char* name, const QString& caption, int row) {
        auto* e = new QLineEdit(totals);
        e->setObjectName(QLatin1String(name));
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        tl->addWidget(new QLabel(caption, totals), row, 0);
        tl->addWidget(e, row, 1);
        return e;
    };
    edToplamAlacak = total("edToplamAlacak", QStringLiteral("Toplam Alacak :"), 0);
    edToplamBorc = total("edToplamBorc", QStringLiteral("Toplam Borç    :"), 1);
    edToplamBakiye = total("edToplamBakiye", QStringLiteral("Toplam Bakiye :"), 2);

    auto* top = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(toggle, 0, Qt::AlignLeft);
    left->addWidget(criteria);
    left->addStretch();
    top->addLayout(left, 1);
    top->addLayout(buttons);
    top->addWidget(totals);

    viewCari = new screen::Grid(this);
    viewCari->setObjectName(QStringLiteral("viewCari"));
    viewCari->setDataSet(quCari);
    const int ro = screen::Grid::ReadOnly;
    viewCari->addColumn(QStringLiteral("C_Grup"), QStringLiteral("Cari Grubu"), ro)
        .addColumn(QStringLiteral("carisoyad"), QStringLiteral("cari Soyadı"), ro)
        .addColumn(QStringLiteral("cariad"), QStringLiteral("cariad"), ro)
        .addColumn(QStringLiteral("unvan"), QStringLiteral("Firma"), ro)
        .addColumn(QStringLiteral("Aboneno"), QStringLiteral("Abone Numarası"), ro)
        .addColumn(QStringLiteral("Alacak"), QStringLiteral("Alacak"), ro)
        .addColumn(QStringLiteral("borc"), QStringLiteral("borc"), ro)
        .addColumn(QStringLiteral("iskonto_oran"), QStringLiteral("İskonto"), ro)
        .addColumn(QStringLiteral("Bakiye"), QStringLiteral("Bakiye"), ro)
        .addColumn(QStringLiteral("BakiyeTuru"), QStringLiteral("BakiyeTuru"), ro);
    viewCari->setEmptyText(QStringLiteral("Kriterlere uygun bir veri bulunamadı"));
    // The grid sums the credit and debit columns in its footer, separately from the totals panel.
    viewCari->addFooterSum(QStringLiteral("Alacak"));
    viewCari->addFooterSum(QStringLiteral("borc"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(viewCari, 1);
    resize(1000, 620);

    // The list is opened by the first search when shown (with the totals), and closed on close.
    openOnShow({});

    auto search = [this] { sorguOlustur(); };
    // Name, surname and firm searches run again on every keystroke; the account number searches
    // only on Enter.
    connect(edcariAd, &QLineEdit::textChanged, this, search);
    connect(edSoyad, &QLineEdit::textChanged, this, search);
    connect(edFirma, &QLineEdit::textChanged, this, search);
    enterChain({edcarikod, edTckimlik});
    onEnter(edcarikod, search, AfterEnter::MoveOn);
    // Choosing a group from the list and pressing Enter in it both search and then put the focus
    // on the surname.
    connect(combogrup, &QComboBox::activated, this, [this] {
        sorguOlustur();
        edSoyad->setFocus(Qt::OtherFocusReason);
    });
    onEnter(combogrup, [this] {
        sorguOlustur();
        edSoyad->setFocus(Qt::OtherFocusReason);
    });
    // clicked fires on a user click, not when the check state is changed with setChecked.
    connect(cbSadeceBorclu, &QCheckBox::clicked, this, search);
    connect(btnAra, &QPushButton::clicked, this, search);
    connect(btnKapat, &QPushButton::clicked, this, &QWidget::close);
    connect(btnRapor, &QPushButton::clicked, this, [this] { run([this] { raporAl(); }); });
    // A mouse press on any cell chooses its row; the row number is taken at the press and handled
    // inside run.
    connect(viewCari, &QAbstractItemView::pressed, this,
            [this](const QModelIndex& index) { run([this, row = index.row()] { satirSecildi(row); }); });
    // From the keyboard, Enter on a row chooses it as a click does.
    onEnter(viewCari, [this] { satirSecildi(viewCari->currentIndex().row()); });
}

void Tfrmcarisorgulama::afterShow()
{
    // The list shown at first: every customer with the criteria as they stand (a picker opened
    // again keeps what was typed), with the totals.
    sorguOlustur();
    edcariAd->setFocus(Qt::OtherFocusReason);
}

void Tfrmcarisorgulama::afterClose() { quCari->close(); }

void Tfrmcarisorgulama::sorguOlustur()
{
    AccountSearch s;
    s.ad = edcariAd->text();
    s.soyad = edSoyad->text();
    s.firma = edFirma->text();
    s.aboneNo = edcarikod->text();
    s.tcKimlik = edTckimlik->text();
    s.grup = combogrup->currentText();
    s.sadeceBorclu = cbSadeceBorclu->isChecked();
    try {
        m_criteria = accountSearchCriteria(s);
    } catch (const InvalidSearch& e) {
        // On invalid input the message goes through rejectSearch with the account number field,
        // and the totals are still redrawn from whatever the list holds.
        rejectSearch(e.message(), edcarikod, quCari);
        run([this] { toplamlariGoster(); });
        return;
    }
    // Filtering and the totals run in one call, so the totals are computed from the rows just
    // filtered.
    run([this] {
        quCari->filter(m_criteria);
        toplamlariGoster();
    });
}

void Tfrmcarisorgulama::toplamlariGoster()
{
    const AccountTotals t = accountTotals(*quCari);
    // Each amount is formatted the way the data set formats a double for display.
    auto money = [](double v) { return db::DataSet::displayText(v, QMetaType::Double); };
    edToplamAlacak->setText(money(t.alacak));
    edToplamBorc->setText(money(t.borc));
    // The displayed balance is whatever AccountTotals::bakiye() derives from the two sums.
    edToplamBakiye->setText(money(t.bakiye()));
}

void Tfrmcarisorgulama::handTo(bool taken)
{
    // A receiver that refuses the customer leaves the picker open for another choice.
    if (taken)
        close();
}

void Tfrmcarisorgulama::satirSecildi(int row)
{
    // Rows outside the list, such as -1 from Enter with no current row, are ignored.
    if (row < 0 || row >= quCari->rowCount())
        return;
    namespace Mode = handoff::AccountPickMode;
    const handoff::AccountChoice choice = accountChoiceAt(*quCari, row);
    screen::Registry& r = registry();
    // The mode this screen was opened in decides who receives the customer; in each picking mode,
    // a missing service means nothing happens and the picker stays open.
    switch (openingMode()) {
    case Mode::IncomingInvoice:
        if (auto* taker = r.service<handoff::IncomingInvoiceCustomer>())
            handTo(taker->takeCustomer(choice));
        break;
    case Mode::IssuedInvoice: {
        // The tax data is checked before the service is looked up, and a refusal with an empty
        // message keeps the picker open silently.
        const TaxDataCheck check = checkTaxData(choice);
        if (!check.accepted) {
            if (!check.message.isEmpty())
                messages().plain(check.message, this);
            return;
        }
        if (auto* taker = r.service<handoff::IssuedInvoiceCustomer>())
            handTo(taker->takeCustomer(choice));
        break;
    }
    case Mode::StockEntry:
        if (auto* taker = r.service<handoff::StockEntryCustomer>())
            handTo(taker->takeCustomer(choice));
        break;
    case Mode::OutgoingCheque:
        if (auto* taker = r.service<handoff::OutgoingChequeCustomer>())
            handTo(taker->takeCustomer(choice));
        break;
    default:
        break; // the customer query itself: a click only selects the row
    }
}

void Tfrmcarisorgulama::raporAl()
{
    reports::Report r(QString::fromLatin1(kRaporSablonu));
    r.add(QStringLiteral("frxDBDataset1"), *quCari);
    // The summary over the customers listed: credit, debit and the balance between them.
    double alacak = 0, borc = 0;
    for (const QVariantMap& row : r.rows(QStringLiteral("frxDBDataset1"))) {
        alacak += row.value(QStringLiteral("Alacak")).toDouble();
        borc += row.value(QStringLiteral("borc")).toDouble();
    }
    // balance takes debit first: credit 300 and debit 500 give 200 with "B", while credit 500 and
    // debit 300 give 200 with "A".
    const Balance b = balance(borc, alacak);
    r.set(QStringLiteral("firma"), businessName(*quCari->connection()));
    r.set(QStringLiteral("toplamAlacak"), alacak);
    r.set(QStringLiteral("toplamBorc"), borc);
    // Only the size of the balance is printed here; its side goes in toplamBakiyeTuru.
    r.set(QStringLiteral("toplamBakiye"), b.bakiye);
    r.set(QStringLiteral("toplamBakiyeTuru"), b.turu);
    showReport(r);
}

} // namespace accounts
