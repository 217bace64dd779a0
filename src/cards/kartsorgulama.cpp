/*
 * Runs the card movement query screen. The filter fields are read into a CardSearch, which filters
 * the movement data set and also feeds the totals query, and the three totals go into read-only
 * fields. Almost any filter change reruns the search through run. sorguOlustur ignores calls while
 * the screen is hidden or a search is already running. afterShow sets the date range and runs the
 * first search; afterClose closes the data set.
 */
#include "cards/kartsorgulama.h"

#include "db/dataset.h"
#include "screen/dateedit.h"
#include "screen/grid.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace cards {

const QStringList& TfrmkartSorgulama::bankalar()
{
    // The list is built once, on the first call, and the card definitions screen shares it for its
    // bank combo.
    static const QStringList b = {
        QStringLiteral("Akbank"),        QStringLiteral("Garanti"), QStringLiteral("İş Bankası"),
        QStringLiteral("FinansBank"),    QStringLiteral("Family Finans"), QStringLiteral("TEB"),
        QStringLiteral("BankAsya"),      QStringLiteral("VakıfBank"), QStringLiteral("Ziraat"),
        QStringLiteral("Halkbankası"),   QStringLiteral("HSBC"),    QStringLiteral("Oyakbank"),
    };
    return b;
}

namespace {

// Unlike the combo helper of the definitions screen, this one makes its own combo and starts with
// no item chosen and empty text, so a new screen applies no bank or type filter.
QComboBox* editableList(const char* name, const QStringList& items)
{
    auto* c = new QComboBox;
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->addItems(items);
    c->setCurrentIndex(-1);
    c->setEditText(QString());
    return c;
}

// Read-only fields hold the totals: they are right-aligned and take no focus, so Tab passes over
// them.
QLineEdit* lineEdit(const char* name, bool readOnly = false)
{
    auto* e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(readOnly);
    if (readOnly) {
        e->setAlignment(Qt::AlignRight);
        e->setFocusPolicy(Qt::NoFocus);
    }
    return e;
}

} // namespace

TfrmkartSorgulama::TfrmkartSorgulama(screen::Registry& registry, QWidget* parent) : Screen(registry, parent)
{
    setObjectName(QStringLiteral("frmkartSorgulama"));
    setWindowTitle(QStringLiteral("Kart Sorgulama"));

    quKartHareket = new db::DataSet(this);
    quKartHareket->setObjectName(QStringLiteral("quKartHareket"));
    defineCardMovementQuery(*quKartHareket);

    comboBanka = editableList("comboBanka", bankalar());
    edKartNo = lineEdit("edKartNo");
    edKartNo->setMaxLength(16);
    edAdi = lineEdit("edAdi");
    edAdi->setMaxLength(45);
    edSoyadi = lineEdit("edSoyadi");
    edSoyadi->setMaxLength(45);
    // The items are the exact texts islemTuruOf accepts. A typed "Borç" or any other text gives no
    // type condition, so both types are listed.
    comboIslemTuru = editableList("comboIslemTuru", {QStringLiteral("Borc"), QStringLiteral("Alacak")});
    edBaslangic = new screen::DateEdit;
    edBaslangic->setObjectName(QStringLiteral("edBaslangic"));
    edBitis = new screen::DateEdit;
    edBitis->setObjectName(QStringLiteral("edBitis"));

    auto* filters = new QGridLayout;
    auto label = [](const QString& t) { return new QLabel(t); };
    filters->addWidget(label(QStringLiteral("Banka Adı *:")), 0, 0);
    filters->addWidget(comboBanka, 0, 1);
    filters->addWidget(label(QStringLiteral("Kredi Kart Numarası")), 1, 0);
    filters->addWidget(edKartNo, 1, 1);
    filters->addWidget(label(QStringLiteral("İşlem Türü")), 2, 0);
    filters->addWidget(comboIslemTuru, 2, 1);
    filters->addWidget(label(QStringLiteral("Adı")), 0, 2);
    filters->addWidget(edAdi, 0, 3);
    filters->addWidget(label(QStringLiteral("Soyadı")), 1, 2);
    filters->addWidget(edSoyadi, 1, 3);

    auto* tarih = new QGroupBox(QStringLiteral("Tarih Aralığı"));
    auto* tarihForm = new QFormLayout(tarih);
    tarihForm->addRow(QStringLiteral("Başlangıç"), edBaslangic);
    tarihForm->addRow(QStringLiteral("Bitiş"), edBitis);

    edHarcanan = lineEdit("edHarcanan", true);
    edOdenen = lineEdit("edOdenen", true);
    edOdenmesiGereken = lineEdit("edOdenmesiGereken", true);
    auto* tutar = new QGroupBox(QStringLiteral("Tutar Bilgileri"));
    auto* tutarForm = new QFormLayout(tutar);
    tutarForm->addRow(QStringLiteral("Harcanan Tutar"), edHarcanan);
    tutarForm->addRow(QStringLiteral("Ödenen Tutar"), edOdenen);
    tutarForm->addRow(QStringLiteral("Ödenmesi Gereken"), edOdenmesiGereken);

    btnAra = new QPushButton(QStringLiteral("Ara"));
    btnAra->setObjectName(QStringLiteral("btnAra"));
    btnKapat = new QPushButton(QStringLiteral("Kapat"));
    btnKapat->setObjectName(QStringLiteral("btnKapat"));
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(btnAra);
    buttons->addWidget(btnKapat);
    buttons->addStretch();

    auto* top = new QHBoxLayout;
    top->addLayout(filters, 1);
    top->addWidget(tarih);
    top->addWidget(tutar);
    top->addLayout(buttons);

    viewKart = new screen::Grid;
    viewKart->setObjectName(QStringLiteral("viewKart"));
    viewKart->setDataSet(quKartHareket);
    viewKart->addColumn(QStringLiteral("KartNo"), QStringLiteral("Kart No"), screen::Grid::ReadOnly, 150)
        .addColumn(QStringLiteral("BankaAdi"), QStringLiteral("Banka Adı"), screen::Grid::ReadOnly, 130)
        .addColumn(QStringLiteral("Tarih"), QStringLiteral("Tarih"), screen::Grid::ReadOnly, 90)
        .addColumn(QStringLiteral("Soyadi"), QStringLiteral("Soyadı"), screen::Grid::ReadOnly, 120)
        .addColumn(QStringLiteral("Adi"), QStringLiteral("Adı"), screen::Grid::ReadOnly, 120)
        .addColumn(QStringLiteral("islemTutar"), QStringLiteral("islemTutar"), screen::Grid::ReadOnly, 100)
        .addColumn(QStringLiteral("islemBicimi"), QStringLiteral("islemBicimi"), screen::Grid::ReadOnly);
    viewKart->horizontalHeader()->setStretchLastSection(true);
    viewKart->setEmptyText(QStringLiteral("Gösterilecek Herhangi Bir Veri Yok"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(viewKart, 1);
    resize(1000, 580);

    // Each search goes through run, so an error from the data layer is handled by the screen
    // rather than escaping a signal.
    auto search = [this] { run([this] { sorguOlustur(); }); };
    // editTextChanged fires on every keystroke, so typing a bank name reruns the query for each
    // character.
    connect(comboBanka, &QComboBox::editTextChanged, this, search);
    // A bank chosen from the list: on to the card number.
    connect(comboBanka, &QComboBox::textActivated, this, [this] { edKartNo->setFocus(Qt::OtherFocusReason); });
    connect(edKartNo, &QLineEdit::textChanged, this, search);
    connect(edAdi, &QLineEdit::textChanged, this, search);
    connect(edSoyadi, &QLineEdit::textChanged, this, search);
    connect(comboIslemTuru, &QComboBox::editTextChanged, this, search);
    // Only the start date is wired up; the end date waits for the next search.
    connect(edBaslangic, &screen::DateEdit::valueEdited, this, search);
    // "Bitiş" takes effect at the next search.
    connect(btnAra, &QPushButton::clicked, this, search);
    connect(btnKapat, &QPushButton::clicked, this, &QWidget::close);
}

CardSearch TfrmkartSorgulama::arama() const
{
    CardSearch s;
    // For an editable combo, currentText is the edit text, so a typed bank name that is not in the
    // list is used as it is.
    s.bankaAdi = comboBanka->currentText();
    s.kartNo = edKartNo->text();
    s.adi = edAdi->text();
    s.soyadi = edSoyadi->text();
    s.islemTuru = comboIslemTuru->currentText();
    s.baslangic = edBaslangic->value();
    s.bitis = edBitis->value();
    return s;
}

void TfrmkartSorgulama::afterShow()
{
    const QDate today = QDate::currentDate();
    // The range covers 41 days, today included. The end date is set before sorguOlustur reads the
    // fields.
    edBitis->setValue(today);
    edBaslangic->setValue(today.addDays(-40));
    // This direct call runs the first search once the screen is visible, since changes made before
    // that were ignored.
    sorguOlustur();
}

// Closing the screen also closes its data set.
void TfrmkartSorgulama::afterClose() { quKartHareket->close(); }

void TfrmkartSorgulama::sorguOlustur()
{
    // Only a shown screen reads its data; the fields keep what was chosen until then.
    if (!isVisible() || m_searching)
        return;
    // The flag stops any search that signals set off during this one from running it again.
    m_searching = true;
    // The destructor clears the flag on every exit, including when filter or cardTotals throws, so
    // later searches are not blocked.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m_searching};
    const CardSearch s = arama();
    // The list gets the full criteria (text, type and dates), while cardTotals applies only the
    // text filters.
    quKartHareket->filter(cardMovementCriteria(s));
    const CardTotals t = cardTotals(*quKartHareket->connection(), s);
    // The totals are whole numbers and are shown without any formatting.
    edHarcanan->setText(QString::number(t.harcanan));
    edOdenen->setText(QString::number(t.odenen));
    edOdenmesiGereken->setText(QString::number(t.odenmesiGereken()));
}

} // namespace cards
