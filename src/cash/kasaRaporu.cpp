/*
 * Builds the cash intake screen around one read-only data set, defined by defineIntakeReport and
 * shown in a grid with a footer total. A change to the kind combo or either date, or a click on
 * Ara, runs sorguOlustur, which passes the dates and the kind text to intakeCriteria and filters
 * the data set. The month combo first turns a month into the two dates. Nothing is read until the
 * screen is visible, and afterShow starts it on the current month. raporAl sends the same data set
 * and the heading values to the report preview.
 */
#include "cash/kasaRaporu.h"

#include "cash/cashdata.h"
#include "db/connection.h"
#include "db/dataset.h"
#include "db/monthrange.h"
#include "screen/dateedit.h"
#include "screen/grid.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace cash {

Tfrmkasayagirenraporu::Tfrmkasayagirenraporu(screen::Registry& registry, QWidget* parent) : Screen(registry, parent)
{
    setObjectName(QStringLiteral("frmkasayagirenraporu"));
    setWindowTitle(QStringLiteral("Kasa Giriş Raporları"));

    quKasaRapor = new db::DataSet(this);
    quKasaRapor->setObjectName(QStringLiteral("quKasaRapor"));
    defineIntakeReport(*quKasaRapor);

    comboIslemBicimi = new QComboBox;
    comboIslemBicimi->setObjectName(QStringLiteral("comboIslemBicimi"));
    comboIslemBicimi->setEditable(true);
    comboIslemBicimi->setInsertPolicy(QComboBox::NoInsert);
    comboIslemBicimi->addItems({QStringLiteral("Borc"), QStringLiteral("Alacak")});
    // Index -1 and an empty edit text leave the kind blank, which islemturuOf maps to no kind
    // condition, so account rows and cash-book rows are both listed.
    comboIslemBicimi->setCurrentIndex(-1);
    comboIslemBicimi->setEditText(QString());
    comboAy = new QComboBox;
    comboAy->setObjectName(QStringLiteral("comboAy"));
    comboAy->setEditable(true);
    comboAy->setInsertPolicy(QComboBox::NoInsert);
    // The items run from 0 to 12; ayDegisti receives the edit text, not the index.
    for (int m = 0; m <= 12; ++m)
        comboAy->addItem(QString::number(m));
    comboAy->setCurrentIndex(-1);
    comboAy->setEditText(QString());
    edBaslangic = new screen::DateEdit;
    edBaslangic->setObjectName(QStringLiteral("edBaslangic"));
    edBitis = new screen::DateEdit;
    edBitis->setObjectName(QStringLiteral("edBitis"));

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("İşlem Biçimi")), 0, 0);
    fields->addWidget(comboIslemBicimi, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("Ay")), 0, 2);
    fields->addWidget(comboAy, 0, 3);
    fields->addWidget(new QLabel(QStringLiteral("Başlangıç Tarihi")), 1, 0);
    fields->addWidget(edBaslangic, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("Bitiş Tarihi :")), 1, 2);
    fields->addWidget(edBitis, 1, 3);

    btnAra = new QPushButton(QStringLiteral("Ara"));
    btnAra->setObjectName(QStringLiteral("btnAra"));
    btnRapor = new QPushButton(QStringLiteral("Rapor Alma"));
    btnRapor->setObjectName(QStringLiteral("btnRapor"));
    btnCariEkstre = new QPushButton(QStringLiteral("Cari Ekstre"));
    btnCariEkstre->setObjectName(QStringLiteral("btnCariEkstre"));
    btnKapat = new QPushButton(QStringLiteral("Kapat"));
    btnKapat->setObjectName(QStringLiteral("btnKapat"));
    auto* buttons = new QGridLayout;
    buttons->addWidget(btnAra, 0, 0);
    buttons->addWidget(btnRapor, 0, 1);
    buttons->addWidget(btnCariEkstre, 1, 0);
    buttons->addWidget(btnKapat, 1, 1);

    auto* box = new QGroupBox;
    auto* boxLayout = new QHBoxLayout(box);
    boxLayout->addLayout(fields);
    boxLayout->addStretch();
    boxLayout->addLayout(buttons);

    viewRapor = new screen::Grid;
    viewRapor->setObjectName(QStringLiteral("viewRapor"));
    viewRapor->setDataSet(quKasaRapor);
    for (const char* f : {"ADSoyad", "unvan", "islemtarihi", "islembicimi", "Tutar", "aciklama"})
        viewRapor->addColumn(QString::fromLatin1(f), QString::fromLatin1(f), screen::Grid::ReadOnly);
    // Widths are set for the first five columns only; the last one, aciklama, stretches to fill
    // the rest.
    viewRapor->setColumnWidth(0, 170);
    viewRapor->setColumnWidth(1, 150);
    viewRapor->setColumnWidth(2, 90);
    viewRapor->setColumnWidth(3, 130);
    viewRapor->setColumnWidth(4, 100);
    viewRapor->horizontalHeader()->setStretchLastSection(true);
    viewRapor->setEmptyText(QStringLiteral("Kriterlere uygun bir veri bulunamadı"));
    viewRapor->addFooterSum(QStringLiteral("Tutar"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addWidget(viewRapor, 1);
    resize(900, 560);

    // These connections are made after the combos were blanked, so building the screen starts no
    // search.
    auto search = [this] { run([this] { sorguOlustur(); }); };
    connect(comboIslemBicimi, &QComboBox::editTextChanged, this, search);
    connect(edBaslangic, &screen::DateEdit::valueEdited, this, search);
    connect(edBitis, &screen::DateEdit::valueEdited, this, search);
    connect(comboAy, &QComboBox::editTextChanged, this,
            [this](const QString& text) { run([this, text] { ayDegisti(text); }); });
    connect(btnAra, &QPushButton::clicked, this, search);
    connect(btnRapor, &QPushButton::clicked, this, [this] { run([this] { raporAl(); }); });
    connect(btnKapat, &QPushButton::clicked, this, &QWidget::close);
    // "Cari Ekstre" has no action.
}

void Tfrmkasayagirenraporu::afterShow()
{
    // The current month, which sets the dates and reads the list once.
    const QString ay = QDate::currentDate().toString(QStringLiteral("MM"));
    // toString("MM") gives a two-digit month such as "05". If the combo already shows that text,
    // setting it again changes nothing and raises no edit signal, so the month step is called
    // directly; otherwise the edit signal runs it.
    if (comboAy->currentText() == ay)
        ayDegisti(ay);
    else
        comboAy->setEditText(ay);
}

void Tfrmkasayagirenraporu::afterClose() { quKasaRapor->close(); }

void Tfrmkasayagirenraporu::ayDegisti(const QString& text)
{
    // An empty month text leaves the dates as they are, and a text for which monthRange gives no
    // range also stops here without searching.
    if (text.trimmed().isEmpty())
        return;
    const auto range = db::monthRange(text.trimmed(), QDate::currentDate().year());
    if (!range)
        return;
    // Both dates are set before the search so the criteria read the new month; the year is always
    // the current one.
    edBaslangic->setValue(range->from);
    edBitis->setValue(range->to);
    sorguOlustur();
}

void Tfrmkasayagirenraporu::sorguOlustur()
{
    // Only a shown screen reads its data; the fields keep what was chosen until then.
    if (!isVisible() || m_searching)
        return;
    m_searching = true;
    // The guard struct clears the flag whenever the function leaves, including when filter throws,
    // so a failed search does not block later ones.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m_searching};
    quKasaRapor->filter(intakeCriteria(edBaslangic->value(), edBitis->value(), comboIslemBicimi->currentText()));
}

void Tfrmkasayagirenraporu::raporAl()
{
    // A data set that was never opened is read first so the report has rows; while the screen is
    // hidden this call does nothing.
    if (!quKasaRapor->isOpen())
        sorguOlustur();
    reports::Report report(QString::fromLatin1(kRaporSablonu));
    report.add(QString::fromLatin1(kRaporVeri), *quKasaRapor,
               {QStringLiteral("ADSoyad"), QStringLiteral("unvan"), QStringLiteral("islemtarihi"),
                QStringLiteral("islembicimi"), QStringLiteral("Tutar"), QStringLiteral("aciklama")});
    report.set(QStringLiteral("firma"), firmaAdi(*quKasaRapor->connection()));
    report.set(QStringLiteral("tarihAraligi"), tarihAraligiText(edBaslangic->value(), edBitis->value()));
    const auto tur = islemturuOf(comboIslemBicimi->currentText());
    // With no kind chosen the heading says Tümü; otherwise it takes the first word of the list
    // text, e.g. "Alacak" → 1 → "Alacak Kaydedildi" → "Alacak".
    report.set(QStringLiteral("islemBicimi"), !tur ? QStringLiteral("Tümü")
                                              : islemBicimiText(*tur).section(QLatin1Char(' '), 0, 0));
    showReport(report);
}

} // namespace cash
