/*
 * Builds the call search screen: search fields and three buttons above a read-only grid, all over
 * the one dataset that calls::setupCallQuery prepares. Every search path reads the fields into a
 * CallSearch through arama, turns that into criteria with calls::callSearchCriteria and filters
 * the dataset, and the grid shows the rows with a count footer. raporAl gives the same dataset's
 * rows to a report template and writes the non-blank criteria into its heading. m_searching keeps
 * a second search from starting while one is still running.
 */
#include "calls/cagriSorgulama.h"

#include "screen/dateedit.h"
#include "screen/grid.h"
#include "screen/messages.h"
#include "screen/registry.h"
#include "calls/reportheading.h"
#include "db/dataset.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmcagriSorgulama::TfrmcagriSorgulama(screen::Registry& registry, QWidget* parent)
    : Screen(registry, parent)
{
    setObjectName(QStringLiteral("frmcagriSorgulama"));
    setWindowTitle(QStringLiteral("Çağrı Sorgulama"));

    edTelefon = new QLineEdit;
    edAd = new QLineEdit;
    edSoyad = new QLineEdit;
    edAboneNo = new QLineEdit;
    edTarih = new screen::DateEdit;
    comboIslem = new QComboBox;
    comboIslem->setEditable(true);
    comboIslem->addItems(calls::islemDegerleri());
    // Together with the empty edit text on the next line, the editable combo starts blank, so no
    // İşlem Biçimi criterion applies until the user picks or types one.
    comboIslem->setCurrentIndex(-1);
    comboIslem->setEditText(QString());
    // Typed text is never added to the list, so currentText may hold a value that is not one of
    // calls::islemDegerleri.
    comboIslem->setInsertPolicy(QComboBox::NoInsert);
    for (QLineEdit* e : {edTelefon, edAd, edSoyad, edAboneNo})
        e->setClearButtonEnabled(true);
    // Ad and Soyad are capped at 50 characters, which also caps what each keystroke search sends.
    edAd->setMaxLength(50);
    edSoyad->setMaxLength(50);

    auto* fields = new QGridLayout;
    auto label = [](const QString& t) { return new QLabel(t); };
    fields->addWidget(label(QStringLiteral("Telefon")), 0, 0);
    fields->addWidget(edTelefon, 0, 1);
    fields->addWidget(label(QStringLiteral("Ad")), 0, 2);
    fields->addWidget(edAd, 0, 3);
    fields->addWidget(label(QStringLiteral("Soyad")), 0, 4);
    fields->addWidget(edSoyad, 0, 5);
    fields->addWidget(label(QStringLiteral("Tarih")), 1, 0);
    fields->addWidget(edTarih, 1, 1);
    fields->addWidget(label(QStringLiteral("AboneNo")), 1, 2);
    fields->addWidget(edAboneNo, 1, 3);
    fields->addWidget(label(QStringLiteral("İşlem Biçimi")), 1, 4);
    fields->addWidget(comboIslem, 1, 5);

    btnAra = new QPushButton(QStringLiteral("Ara"));
    btnRapor = new QPushButton(QStringLiteral("Rapor Alma"));
    btnKapat = new QPushButton(QStringLiteral("Kapat"));
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(btnAra);
    buttons->addWidget(btnRapor);
    buttons->addWidget(btnKapat);

    auto* box = new QGroupBox(QStringLiteral("Arama Kriterleri"));
    auto* boxLayout = new QHBoxLayout(box);
    boxLayout->addLayout(fields, 1);
    boxLayout->addLayout(buttons);

    qucagriSorgulama = new db::DataSet(this);
    calls::setupCallQuery(*qucagriSorgulama);

    viewCagri = new screen::Grid;
    viewCagri->setDataSet(qucagriSorgulama);
    viewCagri->addColumn(QStringLiteral("AboneNo"), QStringLiteral("Abone Numarası"), screen::Grid::ReadOnly, 110)
        .addColumn(QStringLiteral("abonead"), QStringLiteral("abonead"), screen::Grid::ReadOnly, 130)
        .addColumn(QStringLiteral("abonesoyad"), QStringLiteral("abonesoyad"), screen::Grid::ReadOnly, 130)
        .addColumn(QStringLiteral("CallerID"), QStringLiteral("Telefon"), screen::Grid::ReadOnly, 110)
        .addColumn(QStringLiteral("Islem"), QStringLiteral("Islem"), screen::Grid::ReadOnly, 120)
        .addColumn(QStringLiteral("Tarih"), QStringLiteral("Tarih"), screen::Grid::ReadOnly, 90)
        .addColumn(QStringLiteral("Saat"), QStringLiteral("Saat"), screen::Grid::ReadOnly, 70)
        .addColumn(QStringLiteral("Aciklama"), QStringLiteral("Aciklama"), screen::Grid::ReadOnly);
    viewCagri->horizontalHeader()->setStretchLastSection(true);
    viewCagri->setEmptyText(QStringLiteral("Kriterlere uygun bir veri bulunamadı"));
    viewCagri->addFooterCount(QStringLiteral("AboneNo"), QStringLiteral("%1 çağrı"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addWidget(viewCagri, 1);
    resize(900, 560);

    // sorguOlustur returns early while the screen is hidden, so the grid gets its first rows from
    // this dataset only after the screen is shown.
    openOnShow({qucagriSorgulama});
    // Enter in AboneNo searches and moves on to Ad; Enter in Telefon searches.
    enterChain({edAboneNo, edAd});
    onEnter(edAboneNo, [this] { sorguOlustur(); }, AfterEnter::MoveOn);
    onEnter(edTelefon, [this] { sorguOlustur(); });

    // The filter triggers go through run, the same wrapper the report button uses, while the Enter
    // handlers above call sorguOlustur directly.
    auto search = [this] { run([this] { sorguOlustur(); }); };
    // Ad, Soyad, Tarih and İşlem Biçimi filter again on every change, for example once per typed
    // letter, while Telefon and AboneNo filter only on Enter or "Ara".
    connect(edAd, &QLineEdit::textChanged, this, search);
    connect(edSoyad, &QLineEdit::textChanged, this, search);
    connect(edTarih, &screen::DateEdit::valueEdited, this, search);
    connect(comboIslem, &QComboBox::editTextChanged, this, search);
    connect(btnAra, &QPushButton::clicked, this, search);
    connect(btnRapor, &QPushButton::clicked, this, [this] { run([this] { raporAl(); }); });
    connect(btnKapat, &QPushButton::clicked, this, &QWidget::close);
}

// The texts are copied untrimmed; raporAl trims them for its heading, and callSearchCriteria
// receives them exactly as typed.
calls::CallSearch TfrmcagriSorgulama::arama() const
{
    calls::CallSearch s;
    s.telefon = edTelefon->text();
    s.ad = edAd->text();
    s.soyad = edSoyad->text();
    s.aboneNo = edAboneNo->text();
    s.tarih = edTarih->value();
    s.islem = comboIslem->currentText();
    return s;
}

void TfrmcagriSorgulama::sorguOlustur()
{
    // Only a shown screen reads its data; the fields keep what was typed until then.
    if (!isVisible() || m_searching)
        return;
    // The guard's destructor clears m_searching on every way out, including the early return from
    // the catch and an exception thrown by filter, so the flag cannot stay set and block every
    // later search.
    m_searching = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m_searching};
    // The criteria are built before anything is filtered, so input that throws InvalidCallSearch
    // never reaches filter as a partial search.
    db::Criteria criteria;
    try {
        criteria = calls::callSearchCriteria(arama());
    } catch (const calls::InvalidCallSearch& e) {
        // A number field that holds no number: nothing can match, the grid shows no rows.
        qucagriSorgulama->filter(db::Criteria().raw(QStringLiteral("1 = 0")));
        // The message comes after the grid has already been emptied, so the list never keeps rows
        // from the previous search while the error is shown.
        messages().plain(e.message(), this);
        return;
    }
    qucagriSorgulama->filter(criteria);
}

void TfrmcagriSorgulama::raporAl()
{
    // The report can be taken while no search has opened the dataset yet; opening it here gives
    // the template rows to read.
    if (!qucagriSorgulama->isOpen())
        qucagriSorgulama->open();
    // When readForReport returns false, nothing is shown.
    if (!readForReport({qucagriSorgulama}))
        return;
    reports::Report r(QString::fromLatin1(kRaporSablonu));
    // The template reads these eight columns, in this order, under the name kRaporVeri.
    r.add(QString::fromLatin1(kRaporVeri), *qucagriSorgulama,
          {QStringLiteral("AboneNo"), QStringLiteral("abonead"), QStringLiteral("abonesoyad"), QStringLiteral("Tarih"),
           QStringLiteral("Saat"), QStringLiteral("CallerID"), QStringLiteral("Islem"), QStringLiteral("Aciklama")});
    // The report heading is filled from the dataset's own database connection.
    calls::addReportHeading(r, *qucagriSorgulama->connection());
    // The heading names the search that produced the list.
    const calls::CallSearch s = arama();
    QStringList parts;
    // A blank or space-only field adds nothing; others add "Caption: text" with the text trimmed,
    // e.g. Soyad "  ab " gives "Soyad: ab".
    auto given = [&parts](const char* caption, const QString& text) {
        // The caption is converted from UTF-8 because "İşlem Biçimi" holds non-ASCII characters in
        // a plain char literal.
        if (!text.trimmed().isEmpty())
            parts << QString::fromUtf8(caption) + QStringLiteral(": ") + text.trimmed();
    };
    given("Telefon", s.telefon);
    given("Ad", s.ad);
    given("Soyad", s.soyad);
    given("AboneNo", s.aboneNo);
    // An unset date adds no part; a set one is written as dd.MM.yyyy.
    if (s.tarih.isValid())
        given("Tarih", s.tarih.toString(QStringLiteral("dd.MM.yyyy")));
    given("İşlem Biçimi", s.islem);
    // With no criteria the heading reads "Tüm çağrılar"; otherwise the parts are joined in field
    // order, e.g. Ad "ab" and AboneNo "12" give "Ad: ab, AboneNo: 12".
    r.set(QStringLiteral("arama"), parts.isEmpty() ? QStringLiteral("Tüm çağrılar") : parts.join(QStringLiteral(", ")));
    showReport(r);
}
