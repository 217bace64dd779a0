/*
 * Sets up two matching panels, one for the kasa table and one for kasagruplari. Each panel has a
 * name field bound to its data set, a navigator, and a read-only grid on the same data set.
 * Editing happens through the bound field and the navigator buttons, while the grid only shows
 * rows and moves between them. Both data sets are handed to openOnShow, and a new row moves the
 * focus to its name field.
 */
#include "cash/kasaTanimlama.h"

#include "cash/cashdata.h"
#include "db/dataset.h"
#include "screen/grid.h"
#include "screen/navigator.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace cash {

namespace {

// Both grids share this one empty-list text.
const QString kBosListe = QStringLiteral("Gösterilecek Herhangi Bir Veri Yok");

// The navigator of both panels: no moving buttons (the list moves), and the hints of this screen.
screen::Navigator* navigator(const char* name, db::DataSet* ds, screen::Registry& registry, QWidget* parent)
{
    using N = screen::Navigator;
    auto* nav = new N(ds, registry, parent);
    nav->setObjectName(QString::fromLatin1(name));
    // Only record actions are shown, so moving between rows is left to the grid.
    nav->setVisibleButtons({N::Insert, N::Delete, N::Edit, N::Post, N::Cancel, N::Refresh});
    nav->button(N::Insert)->setToolTip(QStringLiteral("Yeni Kayıt"));
    nav->button(N::Delete)->setToolTip(QStringLiteral("Kaydı Sil"));
    nav->button(N::Edit)->setToolTip(QStringLiteral("Kaydı  Düzenle"));
    nav->button(N::Post)->setToolTip(QStringLiteral("Değişiklikleri Onayla"));
    nav->button(N::Refresh)->setToolTip(QStringLiteral("Yenile"));
    return nav;
}

} // namespace

TfrmkasaTanimlama::TfrmkasaTanimlama(screen::Registry& registry, QWidget* parent) : Screen(registry, parent)
{
    setObjectName(QStringLiteral("frmkasaTanimlama"));
    setWindowTitle(QStringLiteral("Kasa Tanımları"));

    tbKasa = new db::DataSet(this);
    tbKasa->setObjectName(QStringLiteral("tbKasa"));
    defineKasaTable(*tbKasa);
    tbKasaGruplari = new db::DataSet(this);
    tbKasaGruplari->setObjectName(QStringLiteral("tbKasaGruplari"));
    defineKasaGruplariTable(*tbKasaGruplari);

    edKasaAdi = new QLineEdit;
    edKasaAdi->setObjectName(QStringLiteral("edKasaAdi"));
    // The maximum lengths limit what each field accepts before the text reaches its bound column.
    edKasaAdi->setMaxLength(65);
    edGrupAdi = new QLineEdit;
    edGrupAdi->setObjectName(QStringLiteral("edGrupAdi"));
    edGrupAdi->setMaxLength(95);
    bind(edKasaAdi, tbKasa, QStringLiteral("kasaadi"));
    bind(edGrupAdi, tbKasaGruplari, QStringLiteral("grupAdi"));

    navKasa = navigator("navKasa", tbKasa, registry, this);
    navGrup = navigator("navGrup", tbKasaGruplari, registry, this);

    viewKasa = new screen::Grid;
    viewKasa->setObjectName(QStringLiteral("viewKasa"));
    viewKasa->setDataSet(tbKasa);
    // The grid columns are read-only, so a name changes only through the bound field above it.
    viewKasa->addColumn(QStringLiteral("kasaadi"), QStringLiteral("Kasa Adı"), screen::Grid::ReadOnly);
    viewKasa->setEmptyText(kBosListe);
    viewGrup = new screen::Grid;
    viewGrup->setObjectName(QStringLiteral("viewGrup"));
    viewGrup->setDataSet(tbKasaGruplari);
    viewGrup->addColumn(QStringLiteral("grupAdi"), QStringLiteral("Grup Adı"), screen::Grid::ReadOnly);
    viewGrup->setEmptyText(kBosListe);
    // The single column of each grid stretches across its panel.
    for (screen::Grid* g : {viewKasa, viewGrup})
        g->horizontalHeader()->setStretchLastSection(true);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(panel(QStringLiteral("Kasa Tanımlamaları"), QStringLiteral("Kasa Adı *:"), edKasaAdi, navKasa,
                            viewKasa));
    layout->addWidget(panel(QStringLiteral("Kasa Grupları"), QStringLiteral("Grup Adı *:"), edGrupAdi, navGrup,
                            viewGrup));
    resize(760, 440);

    openOnShow({tbKasa, tbKasaGruplari});
    // A new row puts the cursor into its name.
    tbKasa->afterInsert.append([this](db::DataSet&) { edKasaAdi->setFocus(Qt::OtherFocusReason); });
    tbKasaGruplari->afterInsert.append([this](db::DataSet&) { edGrupAdi->setFocus(Qt::OtherFocusReason); });
}

QWidget* TfrmkasaTanimlama::panel(const QString& caption, const QString& fieldCaption, QLineEdit* field,
                                  screen::Navigator* nav, screen::Grid* grid)
{
    // The grid gets stretch factor 1 so it takes the panel's spare height, while the field and the
    // navigator keep their size.
    auto* box = new QGroupBox(caption);
    auto* form = new QFormLayout;
    form->addRow(fieldCaption, field);
    auto* layout = new QVBoxLayout(box);
    layout->addLayout(form);
    layout->addWidget(nav);
    layout->addWidget(grid, 1);
    return box;
}

} // namespace cash
