/*
 * Movement detail screen: a criteria panel fills a MovementSearch, turns it into db criteria and
 * filters the movement list, which stays closed until the first search. Most criteria run the
 * search again as they change. The month field instead fills both dates for that month of the
 * current year and then searches. Showing the screen applies the current month, so the first
 * search already carries any number or name set beforehand. The statement print sends the listed
 * movements and the first row's customer to a report template.
 */
#include "accounts/carihareketdetay.h"
#include "accounts/accountdata.h"

#include "db/dataset.h"
#include "db/monthrange.h"
#include "reports/report.h"
#include "screen/dateedit.h"
#include "screen/formgrid.h"
#include "screen/grid.h"
#include "screen/messages.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace accounts {

namespace {
// The two places the statement is printed from name the same template, "cariEkstre".
constexpr const char* kEkstreButon = "D:\\Yedekler\\Melvar_Rapor/cariEkstre.fr3";
constexpr const char* kEkstreF6 = "E:/Yedekler/Melvar_Rapor/cariEkstre.fr3";
} // namespace

Tfrmcarihareketdetay::Tfrmcarihareketdetay(screen::Registry& registry, QWidget* parent) : Screen(registry, parent)
{
    setObjectName(QStringLiteral("frmcarihareketdetay"));
    setWindowTitle(QStringLiteral("Cari Hareket Detaylari"));

    quHareket = new db::DataSet(this);
    quHareket->setObjectName(QStringLiteral("quHareket"));
    setupMovementList(*quHareket);

    auto* criteria = new QGroupBox(this);
    screen::FormGrid g(criteria, 4);
    auto combo = [&g](const char* name, const QString& caption, const QStringList& items) {
        QComboBox* c = g.combo(name, caption);
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->addItems(items);
        return c;
    };
    auto date = [&g, criteria](const char* name, const QString& caption) {
        auto* d = screen::named(new screen::DateEdit(criteria), name);
        g.place(caption, d);
        return d;
    };
    edcariNo = g.line("edcariNo", QStringLiteral("Cari No"));
    edAd = g.line("edAd", QStringLiteral("Ad"));
    edSoyad = g.line("edSoyad", QStringLiteral("Soyad"));
    edUnvan = g.line("edUnvan", QStringLiteral("Firma Ünvanı"));
    // The empty first item lets the group criterion be cleared; the direction list below starts
    // with one too.
    combocariGrubu = combo("combocariGrubu", QStringLiteral("Cari Grubu"),
                           {QString(), QStringLiteral("MUSTERI"), QStringLiteral("FIRMA"), QStringLiteral("KISISEL")});
    comboislemBicimi = combo("comboislemBicimi", QStringLiteral("İşlem Biçimi"),
                             {QString(), QStringLiteral("Borc"), QStringLiteral("Alacak")});
    g.nextColumn();
    QStringList months;
    // Items run from 0 to 12. What a text means is left to db::monthRange, and a text it gives no
    // range for leaves the dates unchanged.
    for (int m = 0; m <= 12; ++m)
        months << QString::number(m);
    comboay = combo("comboay", QStringLiteral("Ay"), months);
    combobaslangicTarih = date("combobaslangicTarih", QStringLiteral("Başlangıç Tarihi"));
    combobitisTarihi = date("combobitisTarihi", QStringLiteral("Bitiş Tarihi :"));

    btnAra = new QPushButton(QStringLiteral("Ara"), this);
    btnAra->setObjectName(QStringLiteral("btnAra"));
    btnEkstre = new QPushButton(QStringLiteral("Cari Ekstre"), this);
    btnEkstre->setObjectName(QStringLiteral("btnEkstre"));
    btnKapat = new QPushButton(QStringLiteral("Kapat"), this);
    btnKapat->setObjectName(QStringLiteral("btnKapat"));
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(btnAra);
    buttons->addWidget(btnEkstre);
    buttons->addWidget(btnKapat);
    buttons->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(criteria, 1);
    top->addLayout(buttons);

    viewHareket = new screen::Grid(this);
    viewHareket->setObjectName(QStringLiteral("viewHareket"));
    viewHareket->setDataSet(quHareket);
    const int ro = screen::Grid::ReadOnly;
    viewHareket->addColumn(QStringLiteral("C_Grup"), QStringLiteral("C_Grup"), ro)
        .addColumn(QStringLiteral("unvan"), QStringLiteral("unvan"), ro)
        .addColumn(QStringLiteral("islemtarihi"), QStringLiteral("islemtarihi"), ro)
        .addColumn(QStringLiteral("cariad"), QStringLiteral("cariad"), ro)
        .addColumn(QStringLiteral("carisoyad"), QStringLiteral("carisoyad"), ro)
        .addColumn(QStringLiteral("CariNo"), QStringLiteral("Cari Kodu"), ro)
        .addColumn(QStringLiteral("Tutar"), QStringLiteral("Tutar"), ro)
        .addColumn(QStringLiteral("islemtur"), QStringLiteral("islemtur"), ro)
        .addColumn(QStringLiteral("islembicimi"), QStringLiteral("islembicimi"), ro, 140)
        .addColumn(QStringLiteral("aciklama"), QStringLiteral("Açıklama"), ro, 260);
    viewHareket->setEmptyText(QStringLiteral("Kriterlere uygun bir veri bulunamadı"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(viewHareket, 1);
    resize(1100, 620);

    // The list is opened by the first search, once the month has set the dates (afterShow), and
    // closed on close.
    openOnShow({});

    auto search = [this] { sorguOlustur(); };
    // Enter in the account number searches and moves the focus on to the first name.
    onEnter(edcariNo, [this] {
        sorguOlustur();
        edAd->setFocus(Qt::OtherFocusReason);
    });
    // The name, surname and title fields search again on every keystroke.
    connect(edAd, &QLineEdit::textChanged, this, search);
    connect(edSoyad, &QLineEdit::textChanged, this, search);
    connect(edUnvan, &QLineEdit::textChanged, this, search);
    // Picking an item and pressing Enter do the same thing: search, then move the focus to the
    // given next field.
    auto searchThen = [this](QComboBox* combo, QWidget* next) {
        auto act = [this, next] {
            sorguOlustur();
            next->setFocus(Qt::OtherFocusReason);
        };
        connect(combo, &QComboBox::activated, this, act);
        onEnter(combo, act);
    };
    searchThen(combocariGrubu, edSoyad);
    searchThen(comboislemBicimi, combobaslangicTarih);
    connect(comboay, &QComboBox::activated, this, [this] { ayDegisti(); });
    onEnter(comboay, [this] { ayDegisti(); });
    // Example: Enter on "5" applies it and records "5"; tabbing out afterwards finds the same text
    // and does nothing, while typing "6" and tabbing out applies 6.
    connect(comboay->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        if (comboay->currentText() != m_ayApplied)
            ayDegisti();
    });
    connect(combobaslangicTarih, &screen::DateEdit::valueEdited, this, search);
    connect(combobitisTarihi, &screen::DateEdit::valueEdited, this, search);
    connect(btnAra, &QPushButton::clicked, this, search);
    connect(btnEkstre, &QPushButton::clicked, this,
            [this] { run([this] { ekstreYazdir(QString::fromLatin1(kEkstreButon)); }); });
    connect(btnKapat, &QPushButton::clicked, this, &QWidget::close);
    onKey(Qt::Key_F6, [this] { ekstreYazdir(QString::fromLatin1(kEkstreF6)); });
    onKey(Qt::Key_F7, [this] { close(); });
    onKey(Qt::Key_F8, search);
}

void Tfrmcarihareketdetay::afterShow()
{
    // Opens on the current month, with any criterion set before showing.
    comboay->setEditText(QDate::currentDate().toString(QStringLiteral("MM")));
    ayDegisti();
}

void Tfrmcarihareketdetay::afterClose() { quHareket->close(); }

void Tfrmcarihareketdetay::ayDegisti()
{
    const QString text = comboay->currentText();
    // The text is recorded before it is checked, so an invalid month that has already shown its
    // message is not reported again when the focus leaves the field.
    m_ayApplied = text;
    std::optional<db::MonthRange> range;
    try {
        range = db::monthRange(text, QDate::currentDate().year());
    } catch (const db::InvalidMonth& e) {
        // An invalid month shows its message and leaves both dates and the list as they were.
        messages().plain(e.text(), this);
        return;
    }
    if (!range)
        return;
    // Both dates are set before the single search below, so that search sees the whole new range
    // at once.
    combobaslangicTarih->setValue(range->from);
    combobitisTarihi->setValue(range->to);
    sorguOlustur();
}

void Tfrmcarihareketdetay::sorguOlustur()
{
    MovementSearch s;
    s.cariNo = edcariNo->text();
    s.ad = edAd->text();
    s.soyad = edSoyad->text();
    s.unvan = edUnvan->text();
    s.grup = combocariGrubu->currentText();
    s.islemBicimi = comboislemBicimi->currentText();
    s.baslangic = combobaslangicTarih->value();
    s.bitis = combobitisTarihi->value();
    try {
        // The criteria are kept in a member because the lambda given to run reads them through
        // this rather than holding a copy.
        m_criteria = movementSearchCriteria(s);
    } catch (const InvalidSearch& e) {
        // An invalid search passes its message to rejectSearch, naming the account number field
        // and the list, and nothing is filtered.
        rejectSearch(e.message(), edcariNo, quHareket);
        return;
    }
    run([this] { quHareket->filter(m_criteria); });
}

void Tfrmcarihareketdetay::cariNoIleAra(const QString& cariNo)
{
    // Signals of the field are blocked while its text is set, so setting the text causes no search
    // by itself.
    const QSignalBlocker block(edcariNo);
    edcariNo->setText(cariNo);
    // A hidden screen does not search here; afterShow's month step runs the search, which then
    // includes this number.
    if (isVisible())
        sorguOlustur();
}

void Tfrmcarihareketdetay::adIleAra(const QString& ad)
{
    // Without the blocker, setting the name would start the textChanged search before the
    // visibility check.
    const QSignalBlocker block(edAd);
    edAd->setText(ad);
    if (isVisible())
        sorguOlustur();
}

void Tfrmcarihareketdetay::ekstreYazdir(const QString& templatePath)
{
    reports::Report r(templatePath);
    // A statement asked for before any search first runs one, so that the list is open.
    if (!quHareket->isOpen())
        sorguOlustur();
    r.add(QStringLiteral("frxcariEkstre"), *quHareket);
    r.set(QStringLiteral("firma"), businessName(*quHareket->connection()));
    // The heading of the statement: the customer of the first movement listed.
    const QList<QVariantMap> rows = r.rows(QStringLiteral("frxcariEkstre"));
    if (!rows.isEmpty())
        for (const char* f : {"CariNo", "unvan", "ADSoyad", "EkstreAdresi", "Bakiye", "BakiyeTuru"})
            r.set(QStringLiteral("cari") + QLatin1String(f), rows.first().value(QLatin1String(f)));
    showReport(r);
}

} // namespace accounts
