/*
 * Edits the program's two folder parameters, the backup (working) folder and the default report
 * folder, which are kept in the parametreler table ordered by ID. The constructor builds the data
 * set and two line edits bound to its calismayolu and raporyolu columns, and hands the data set to
 * openOnShow. afterShow then goes to the first row, or appends one when the table is empty.
 * btnKaydetClick saves through checkBrowseMode inside run.
 */
#include "app/parametre.h"

#include "db/dataset.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

Tfrmparametre::Tfrmparametre(screen::Registry& registry, QWidget* parent) : Screen(registry, parent)
{
    setObjectName(QStringLiteral("frmparametre"));
    setWindowTitle(QStringLiteral("Parametreler"));

    tbparametreler = new db::DataSet(this);
    tbparametreler->setObjectName(QStringLiteral("tbparametreler"));
    tbparametreler->setTable(QStringLiteral("parametreler"));
    // Ordering by ID makes first() land on the lowest ID, so when there are several rows only that
    // one is edited.
    tbparametreler->setOrderBy(QStringLiteral("ID"));

    edCalismaYolu = new QLineEdit(this);
    edCalismaYolu->setObjectName(QStringLiteral("edCalismaYolu"));
    // Each folder path is limited to 95 typed characters; the report field below has the same
    // limit.
    edCalismaYolu->setMaxLength(95);
    edRaporYolu = new QLineEdit(this);
    edRaporYolu->setObjectName(QStringLiteral("edRaporYolu"));
    edRaporYolu->setMaxLength(95);
    btnKaydet = new QPushButton(QStringLiteral("Ayarları Kaydet"), this);
    btnKaydet->setObjectName(QStringLiteral("btnKaydet"));
    btnKapat = new QPushButton(QStringLiteral("Kapat"), this);
    btnKapat->setObjectName(QStringLiteral("btnKapat"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Varsayılan Yedekleme  Klasörü"), edCalismaYolu);
    form->addRow(QStringLiteral("Varsayılan Rapor Klasörü"), edRaporYolu);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnKaydet);
    buttons->addWidget(btnKapat);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setMinimumWidth(480);

    bind(edCalismaYolu, tbparametreler, QStringLiteral("calismayolu"));
    bind(edRaporYolu, tbparametreler, QStringLiteral("raporyolu"));
    openOnShow({tbparametreler});

    connect(btnKaydet, &QPushButton::clicked, this, &Tfrmparametre::btnKaydetClick);
    connect(btnKapat, &QPushButton::clicked, this, &QWidget::close);
}

void Tfrmparametre::afterShow()
{
    // Nothing is positioned or appended unless the data set is open, so a closed set is never
    // touched here.
    if (!tbparametreler->isOpen())
        return;
    // A database without parameters gets its first row here, saved with "Ayarları Kaydet".
    if (tbparametreler->isEmpty())
        run([this] { tbparametreler->append(); });
    else
        tbparametreler->first();
}

void Tfrmparametre::btnKaydetClick()
{
    // Saves the pending row; an unchanged one is left as it is.
    run([this] { tbparametreler->checkBrowseMode(); });
}
