/*
 * Lists cash movements that are read once into CashListModel and then narrowed in memory. The date
 * edits, the kind radio buttons and Ara call filtrele, which rebuilds the lines from the loaded
 * movements without reading the database. yenidenOku reloads from the main connection and must be
 * followed by a filter, since setMovements leaves the list empty. The screen reloads when shown
 * and drops the movements when closed. raporAl reloads before copying the listed rows, with their
 * ID, into the report.
 */
#include "cash/kasahareketSorgulama.h"

#include "cash/cashdata.h"
#include "cash/cashlist.h"
#include "db/connection.h"
#include "reports/report.h"
#include "screen/dateedit.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace cash {

TfrmkasagirisCikisIslemleri::TfrmkasagirisCikisIslemleri(screen::Registry& registry, QWidget* parent)
    : Screen(registry, parent)
{
    setObjectName(QStringLiteral("frmkasagirisCikisIslemleri"));
    setWindowTitle(QStringLiteral("Kasa Giriş Çıkış İşlemleri Sorgulama"));

    edTarihinden = new screen::DateEdit;
    edTarihinden->setObjectName(QStringLiteral("edTarihinden"));
    edTarihine = new screen::DateEdit;
    edTarihine->setObjectName(QStringLiteral("edTarihine"));
    auto* tarih = new QGroupBox(QStringLiteral("İşlem Tarihi"));
    auto* tarihLayout = new QHBoxLayout(tarih);
    tarihLayout->addWidget(new QLabel(QStringLiteral("Tarihinden")));
    tarihLayout->addWidget(edTarihinden);
    tarihLayout->addWidget(new QLabel(QStringLiteral("Tarihine")));
    tarihLayout->addWidget(edTarihine);

    rbGelir = new QRadioButton(QStringLiteral("Gelir"));
    rbGelir->setObjectName(QStringLiteral("rbGelir"));
    rbGider = new QRadioButton(QStringLiteral("Gider"));
    rbGider->setObjectName(QStringLiteral("rbGider"));
    rbTumu = new QRadioButton(QStringLiteral("Tümü"));
    rbTumu->setObjectName(QStringLiteral("rbTumu"));
    auto* tur = new QGroupBox(QStringLiteral("İşlem Türü"));
    auto* turLayout = new QHBoxLayout(tur);
    // The button group makes the three choices exclusive. None is checked at the start, so filtre
    // leaves the kind as CashFilter sets it, the same as with Tümü.
    auto* turGroup = new QButtonGroup(this);
    for (QRadioButton* rb : {rbGelir, rbGider, rbTumu}) {
        turLayout->addWidget(rb);
        turGroup->addButton(rb);
    }

    btnAra = new QPushButton(QStringLiteral("Ara"));
    btnAra->setObjectName(QStringLiteral("btnAra"));
    btnRapor = new QPushButton(QStringLiteral("Rapor Alma"));
    btnRapor->setObjectName(QStringLiteral("btnRapor"));
    btnKapat = new QPushButton(QStringLiteral("Kapat"));
    btnKapat->setObjectName(QStringLiteral("btnKapat"));
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(btnAra);
    buttons->addWidget(btnRapor);
    buttons->addWidget(btnKapat);

    auto* top = new QHBoxLayout;
    top->addWidget(tarih);
    top->addWidget(tur);
    top->addStretch();
    top->addLayout(buttons);

    m_model = new CashListModel(this);
    viewKasa = new CashListView;
    viewKasa->setObjectName(QStringLiteral("viewKasa"));
    viewKasa->setModel(m_model);
    viewKasa->setEmptyText(QStringLiteral("Kriterlere uygun bir veri bulunamadı"));
    // Column 1 is aciklama, which takes the spare width; the date and the three amount columns get
    // a fixed width of 110.
    viewKasa->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    for (int c : {0, 2, 3, 4})
        viewKasa->setColumnWidth(c, 110);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(viewKasa, 1);
    resize(820, 560);

    auto filter = [this] { run([this] { filtrele(); }); };
    connect(edTarihinden, &screen::DateEdit::valueEdited, this, filter);
    connect(edTarihine, &screen::DateEdit::valueEdited, this, filter);
    // buttonClicked comes from clicks, so a setChecked call in code starts no filtering.
    connect(turGroup, &QButtonGroup::buttonClicked, this, filter);
    connect(btnAra, &QPushButton::clicked, this, filter);
    connect(btnRapor, &QPushButton::clicked, this, [this] { run([this] { raporAl(); }); });
    connect(btnKapat, &QPushButton::clicked, this, &QWidget::close);
}

CashFilter TfrmkasagirisCikisIslemleri::filtre() const
{
    CashFilter f;
    f.from = edTarihinden->value();
    f.to = edTarihine->value();
    // Tümü and an unchecked group both leave the kind unset here.
    if (rbGelir->isChecked())
        f.kind = MovementKind::Gelir;
    else if (rbGider->isChecked())
        f.kind = MovementKind::Gider;
    return f;
}

void TfrmkasagirisCikisIslemleri::filtrele() { m_model->applyFilter(filtre()); }

void TfrmkasagirisCikisIslemleri::yenidenOku()
{
    db::Connection* c = db::Connection::main();
    if (!c)
        return;
    // Without the filter that follows, the list would stay empty after a reload.
    m_model->setMovements(loadCashMovements(*c));
    filtrele();
}

void TfrmkasagirisCikisIslemleri::afterShow() { yenidenOku(); }

// Clearing on close drops the loaded movements, so a reopened screen shows no old rows before
// afterShow reloads.
void TfrmkasagirisCikisIslemleri::afterClose() { m_model->clear(); }

void TfrmkasagirisCikisIslemleri::raporAl()
{
    // Reloading first makes the report follow the database rather than what was loaded when the
    // screen opened, with the current filter applied again.
    yenidenOku();
    QList<QVariantMap> rows;
    rows.reserve(m_model->rowCount());
    // ID is exported even though the list has no such column; value answers it from the movement.
    static const QStringList fields = {QStringLiteral("islemtarihi"), QStringLiteral("ID"), QStringLiteral("aciklama"),
                                       QStringLiteral("edGelir"), QStringLiteral("edGider"), QStringLiteral("Bakiye")};
    for (int r = 0; r < m_model->rowCount(); ++r) {
        QVariantMap row;
        for (const QString& f : fields)
            row.insert(f, m_model->value(r, f));
        rows << row;
    }
    reports::Report report(QString::fromLatin1(kRaporSablonu));
    report.add(QString::fromLatin1(kRaporVeri), rows);
    const CashFilter f = filtre();
    report.set(QStringLiteral("firma"), firmaAdi(*db::Connection::main()));
    report.set(QStringLiteral("tarihAraligi"), tarihAraligiText(f.from, f.to));
    report.set(QStringLiteral("islemTuru"), f.kind == MovementKind::Gelir   ? QStringLiteral("Gelir")
                                            : f.kind == MovementKind::Gider ? QStringLiteral("Gider")
                                                                            : QStringLiteral("Tümü"));
    // The last row's Bakiye is the balance at the end of the filtered list; an empty list reports
    // 0.
    report.set(QStringLiteral("sonBakiye"), rows.isEmpty() ? 0.0 : rows.last().value(QStringLiteral("Bakiye")).toDouble());
    showReport(report);
}

} // namespace cash
