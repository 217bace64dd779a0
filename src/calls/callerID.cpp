/*
 * Builds the screen that edits the caller table, where each row pairs a calling number with a
 * subscriber number. tbCallerID is the editable caller table shared by the navigator, the grid and
 * the form, and tbAbone is a read-only subscriber list that feeds the subscriber drop-down. The
 * number, default flag and note are bound straight to tbCallerID's current row. The subscriber
 * goes through the drop-down instead: aboneSec writes the chosen Aboneno into the row, and
 * aboneGoster moves the drop-down back whenever the current row or its aboneno changes. hizliAra
 * filters tbCallerID from the two quick-search fields.
 */
#include "calls/callerID.h"

#include "screen/grid.h"
#include "screen/messages.h"
#include "screen/navigator.h"
#include "db/dataset.h"
#include "db/datasetmodel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QVBoxLayout>

TfrmCallerID::TfrmCallerID(screen::Registry& registry, QWidget* parent)
    : Screen(registry, parent)
{
    setObjectName(QStringLiteral("frmCallerID"));
    setWindowTitle(QStringLiteral("Abone - Çağrı Numarası Eşleştirme"));

    tbCallerID = new db::DataSet(this);
    tbCallerID->setTable(QStringLiteral("caller"));
    tbAbone = new db::DataSet(this);
    // The subscriber list is read-only and ordered by name, so the drop-down lists subscribers
    // alphabetically rather than by number.
    tbAbone->setQuery(QStringLiteral("SELECT Aboneno, ad, soyad FROM abone"));
    tbAbone->setOrderBy(QStringLiteral("ad, soyad, Aboneno"));
    tbAbone->setReadOnly(true);

    navCallerID = new screen::Navigator(tbCallerID, registry);

    // ---- "Bilgi Giriş Ekranı": the current number's row; rolled up by its check mark ----
    edCallerID = new QLineEdit;
    screen::Binder::digitsOnly(edCallerID, 18);
    edAciklama = new QLineEdit;
    edAciklama->setMaxLength(255);
    cbVarsayilan = new QCheckBox;
    comboAbone = new QComboBox;
    // The model's rows follow tbAbone's rows one for one, which aboneSec relies on when it turns a
    // drop-down row into tbAbone->valueAt(row).
    auto* aboneModel = new db::DataSetModel(tbAbone, comboAbone);
    aboneModel->addColumn(QStringLiteral("Aboneno"), QStringLiteral("Abone No"), true);
    aboneModel->addColumn(QStringLiteral("ad"), QStringLiteral("Adı"), true);
    aboneModel->addColumn(QStringLiteral("soyad"), QStringLiteral("Soyadı"), true);
    comboAboneView = new QTableView;
    comboAboneView->setSelectionBehavior(QAbstractItemView::SelectRows);
    comboAboneView->verticalHeader()->hide();
    comboAboneView->horizontalHeader()->setStretchLastSection(true);
    comboAbone->setModel(aboneModel);
    // The popup is a table, so each choice shows number, name and surname, while setModelColumn(0)
    // keeps only the subscriber number in the closed box.
    comboAbone->setView(comboAboneView);
    comboAbone->setModelColumn(0);
    comboAbone->setMinimumWidth(140);
    // The popup is wider than the closed box so all three columns fit in it.
    comboAboneView->setMinimumWidth(360);

    pnlBilgi = new QGroupBox(QStringLiteral("Bilgi Giriş Ekranı"));
    // Unchecking the group hides its body through the toggled connection below, which rolls the
    // form up; it starts checked, so the form is open at first.
    pnlBilgi->setCheckable(true);
    pnlBilgi->setChecked(true);
    auto* body = new QWidget;
    auto* form = new QFormLayout(body);
    form->addRow(QStringLiteral("Caller ID :"), edCallerID);
    form->addRow(QStringLiteral("Abone :"), comboAbone);
    form->addRow(QStringLiteral("Varsayılan :"), cbVarsayilan);
    form->addRow(QStringLiteral("Açıklama :"), edAciklama);
    auto* pnlLayout = new QVBoxLayout(pnlBilgi);
    pnlLayout->addWidget(body);
    connect(pnlBilgi, &QGroupBox::toggled, body, &QWidget::setVisible);

    // ---- "Hızlı Arama" ----
    edAraCallerID = new QLineEdit;
    screen::Binder::digitsOnly(edAraCallerID, 18);
    edAraAboneNo = new QLineEdit;
    auto* araBox = new QGroupBox(QStringLiteral("Hızlı Arama"));
    auto* araLayout = new QFormLayout(araBox);
    araLayout->addRow(QStringLiteral("Caller ID :"), edAraCallerID);
    araLayout->addRow(QStringLiteral("Abone No :"), edAraAboneNo);

    viewCaller = new screen::Grid;
    viewCaller->setDataSet(tbCallerID);
    viewCaller->addColumn(QStringLiteral("callerID"), QStringLiteral("Caller ID"), screen::Grid::Editable, 130)
        .addColumn(QStringLiteral("aboneno"), QStringLiteral("Abone"), screen::Grid::Editable, 90)
        .addColumn(QStringLiteral("aciklama"), QStringLiteral("Açıklama"), screen::Grid::Editable, 260)
        .addColumn(QStringLiteral("default"), QStringLiteral("Varsayılan"), screen::Grid::CheckBox, 80);
    viewCaller->setEmptyText(QStringLiteral("Kriterlere Uygun Veri Bulunamadı"));

    auto* top = new QHBoxLayout;
    top->addWidget(pnlBilgi, 2);
    top->addWidget(araBox, 1, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(navCallerID);
    layout->addLayout(top);
    layout->addWidget(viewCaller, 1);
    resize(640, 520);

    openOnShow({tbAbone, tbCallerID});
    guardClosing({tbCallerID});
    enterChain({edCallerID, comboAbone, cbVarsayilan, edAciklama});
    // aboneno is not bound here; it goes through comboAbone and the signal handlers below.
    bind(edCallerID, tbCallerID, QStringLiteral("callerID"));
    bind(cbVarsayilan, tbCallerID, QStringLiteral("default"));
    bind(edAciklama, tbCallerID, QStringLiteral("aciklama"));

    // activated fires only on the user's own choice and not when aboneGoster sets the index in
    // code, so showing a row's subscriber never writes it back.
    connect(comboAbone, &QComboBox::activated, this, [this](int row) { run([this, row] { aboneSec(row); }); });
    // Moving to another row, reloading, or any other row change makes the drop-down show the
    // subscriber again.
    connect(tbCallerID, &db::DataSet::currentChanged, this, [this] { aboneGoster(); });
    connect(tbCallerID, &db::DataSet::reset, this, [this] { aboneGoster(); });
    connect(tbCallerID, &db::DataSet::rowChanged, this, [this] { aboneGoster(); });
    // The field name is compared without regard to case, so editing aboneno in the grid also moves
    // the drop-down.
    connect(tbCallerID, &db::DataSet::fieldValueChanged, this, [this](const QString& f) {
        if (f.compare(QStringLiteral("aboneno"), Qt::CaseInsensitive) == 0)
            aboneGoster();
    });
    // Each change in either quick-search field filters again, e.g. once per typed digit.
    auto search = [this] { run([this] { hizliAra(); }); };
    connect(edAraCallerID, &QLineEdit::textChanged, this, search);
    connect(edAraAboneNo, &QLineEdit::textChanged, this, search);
}

void TfrmCallerID::hizliAra()
{
    // Nothing is filtered before the table has been opened.
    if (!tbCallerID->isOpen())
        return;
    db::Criteria c;
    // Numbers are kept without their leading zero, as the caller-ID unit's digits become them.
    QString digits = edAraCallerID->text().trimmed();
    // Leading zeros are removed: "0532" searches for "532", and "000" leaves nothing, so no number
    // condition is added.
    while (digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    if (!digits.isEmpty())
        c.beginsWith(QStringLiteral("CAST(t.`callerID` AS CHAR)"), digits);
    if (const QString no = edAraAboneNo->text().trimmed(); !no.isEmpty()) {
        bool ok = false;
        const qlonglong n = no.toLongLong(&ok);
        // A subscriber number that does not parse as an integer, such as "12a", empties the grid
        // with a condition that matches nothing and explains why.
        if (!ok) {
            tbCallerID->filter(db::Criteria().raw(QStringLiteral("1 = 0")));
            messages().plain(QStringLiteral("Abone No bir sayı olmalıdır."), this);
            return;
        }
        c.equals(QStringLiteral("t.`aboneno`"), n);
    }
    // When both fields are blank, c carries no condition at all.
    tbCallerID->filter(c);
}

void TfrmCallerID::aboneSec(int row)
{
    // The row must be a valid index into tbAbone; an out-of-range row, or a closed caller table,
    // changes nothing.
    if (!tbCallerID->isOpen() || row < 0 || row >= tbAbone->rowCount())
        return;
    // On an empty table with no pending edit, a new row is appended first so the choice has a row
    // to land in; otherwise it goes into the current row.
    if (tbCallerID->isEmpty() && !tbCallerID->hasPendingChanges())
        tbCallerID->append();
    tbCallerID->setValue(QStringLiteral("aboneno"), tbAbone->valueAt(row, QStringLiteral("Aboneno")));
}

void TfrmCallerID::aboneGoster()
{
    // While either table is closed or no row is current, the drop-down is blanked.
    if (!tbAbone->isOpen() || !tbCallerID->isOpen() || tbCallerID->currentRow() < 0) {
        comboAbone->setCurrentIndex(-1);
        return;
    }
    const QVariant no = tbCallerID->value(QStringLiteral("aboneno"));
    // The drop-down emits no signals while its index is set below.
    const QSignalBlocker block(comboAbone);
    // A null or unknown aboneno blanks the drop-down; otherwise the index used is tbAbone's
    // current row after locate, which matches the drop-down's row order.
    if (no.isNull() || !tbAbone->locate(QStringLiteral("Aboneno"), no))
        comboAbone->setCurrentIndex(-1);
    else
        comboAbone->setCurrentIndex(tbAbone->currentRow());
}
