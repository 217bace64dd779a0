/*
 * Builds the province, district and neighbourhood screen. setupAddressTables configures the three
 * datasets together, and each one is shown side by side in its own grid with a navigator. The
 * constructor wires everything, and afterShow only moves the focus.
 */
#include "subscribers/refSehir.h"
#include "subscribers/customerdata.h"

#include "screen/grid.h"
#include "screen/navigator.h"
#include "db/dataset.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QScreen>
#include <QVBoxLayout>

namespace subscribers {

TfrmRefsehir::TfrmRefsehir(screen::Registry& registry, QWidget* parent) : Screen(registry, parent)
{
    setObjectName(QStringLiteral("frmRefsehir"));
    setWindowTitle(QStringLiteral("Tanımlar - İl,İlçe ve Mahalle Tanımları"));

    tbSehir = new db::DataSet(this);
    tbSehir->setObjectName(QStringLiteral("tbSehir"));
    tbIlce = new db::DataSet(this);
    tbIlce->setObjectName(QStringLiteral("tbIlce"));
    tbMahalle = new db::DataSet(this);
    tbMahalle->setObjectName(QStringLiteral("tbMahalle"));
    setupAddressTables(*tbSehir, *tbIlce, *tbMahalle);

    auto* layout = new QHBoxLayout(this);
    // Builds one column, with the grid and the navigator on the same set and the grid taking the
    // extra height. The grid and navigator pointers are written through the references, so they
    // are set only once the three calls below have run.
    auto column = [&](const char* gridName, db::DataSet* ds, screen::Grid*& grid, screen::Navigator*& nav) {
        auto* box = new QWidget(this);
        auto* l = new QVBoxLayout(box);
        l->setContentsMargins(0, 0, 0, 0);
        grid = new screen::Grid(box);
        grid->setObjectName(QLatin1String(gridName));
        grid->setDataSet(ds);
        // A reference list: typing looks a name up, it never overwrites one.
        grid->setTypingEdits(false);
        nav = new screen::Navigator(ds, registry, box);
        l->addWidget(grid, 1);
        l->addWidget(nav);
        layout->addWidget(box, 1);
    };
    column("viewSehir", tbSehir, viewSehir, navSehir);
    column("viewIlce", tbIlce, viewIlce, navIlce);
    column("viewMahalle", tbMahalle, viewMahalle, navMahalle);
    // Columns can be added only here, after the column builder has assigned the grid pointers.
    viewSehir->addColumn(QStringLiteral("Plaka"), QStringLiteral("Plaka"));
    viewSehir->addColumn(QStringLiteral("Sehir"), QStringLiteral("Sehir"));
    viewIlce->addColumn(QStringLiteral("ilce"), QStringLiteral("İlçe"));
    viewMahalle->addColumn(QStringLiteral("mahalle"), QStringLiteral("Mahalle"));
    // Only the province grid gets a search field, on the province name.
    viewSehir->setSearchField(QStringLiteral("Sehir"));
    resize(900, 560);

    // The three sets open when the screen is shown, not at construction.
    openOnShow({tbSehir, tbIlce, tbMahalle});
    // Closing drops nothing unasked: pending rows are confirmed first.
    guardClosing({tbSehir, tbIlce, tbMahalle});
    freeOnClose();
}

void TfrmRefsehir::afterShow()
{
    // The window is placed by the base, over the main window; the province list takes the keys.
    viewSehir->setFocus(Qt::OtherFocusReason);
}

} // namespace subscribers
