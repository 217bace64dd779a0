/*
 * Shows waiting orders for confirmation; ticking the status box and storing the row confirms that
 * order. After each store, one refresh of the list is queued on the event loop, so confirmed
 * orders drop out once the save and any row move are complete. Enter in the first-name field
 * filters the list by that name. On close, a ticked row that is not yet stored is stored first,
 * and the screen stays open if that fails.
 */
#include "orders/siparisonay.h"
#include "orders/orderbook.h"

#include "screen/dateedit.h"
#include "screen/grid.h"
#include "screen/navigator.h"
#include "screen/registry.h"
#include "db/dataset.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace orders {

TfrmsiparisOnaylama::TfrmsiparisOnaylama(screen::Registry& registry, QWidget* parent) : Screen(registry, parent)
{
    setObjectName(QStringLiteral("frmsiparisOnaylama"));
    setWindowTitle(QStringLiteral("Sipariş Onaylama"));
    resize(1100, 560);

    quSiparis = new db::DataSet(this);
    // The dataset is given the waiting-orders definition before the navigator and grid are
    // attached to it.
    defineWaitingOrders(*quSiparis);

    auto* layout = new QVBoxLayout(this);
    auto* panel = new QGroupBox(QStringLiteral("Arama Kriterleri"));
    auto* g = new QGridLayout(panel);
    edAd = new QLineEdit;
    edSoyad = new QLineEdit;
    edAboneNo = new QLineEdit;
    edSiparisNo = new QLineEdit;
    edTarih = new screen::DateEdit;
    g->addWidget(new QLabel(QStringLiteral("Adı  :")), 0, 0);
    g->addWidget(edAd, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Soyadı :")), 1, 0);
    g->addWidget(edSoyad, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Abone Numarası")), 0, 2);
    g->addWidget(edAboneNo, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Siparis Numarası :")), 1, 2);
    g->addWidget(edSiparisNo, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Tarih :")), 0, 4);
    g->addWidget(edTarih, 0, 5);
    btnAra = new QPushButton(QStringLiteral("Ara"));
    btnKapat = new QPushButton(QStringLiteral("Kapat"));
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {btnAra, btnKapat}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    g->addLayout(buttons, 1, 5);
    layout->addWidget(panel);

    navSiparis = new screen::Navigator(quSiparis, registry);
    using N = screen::Navigator;
    // The navigator has no insert or delete buttons, so rows are only browsed, edited, stored,
    // cancelled and refreshed here.
    navSiparis->setVisibleButtons({N::First, N::Prior, N::Next, N::Last, N::Edit, N::Post, N::Cancel, N::Refresh});
    layout->addWidget(navSiparis);

    gridSiparis = new screen::Grid;
    using G = screen::Grid;
    gridSiparis->addColumn(QStringLiteral("SiparisDurumu"), QStringLiteral("SiparişDurumu"), G::CheckBox)
        .addColumn(QStringLiteral("Hareket_Id"), QStringLiteral("Hareket_Id"))
        .addColumn(QStringLiteral("Aboneno"), QStringLiteral("Aboneno"))
        .addColumn(QStringLiteral("Tarih"), QStringLiteral("Tarih"))
        .addColumn(QStringLiteral("urunAdi"), QStringLiteral("Ürün Adı"), G::ReadOnly)
        .addColumn(QStringLiteral("Miktar"), QStringLiteral("Miktarı"))
        .addColumn(QStringLiteral("Birim_Fiyat"), QStringLiteral("Fiyat"))
        .addColumn(QStringLiteral("Net_Tutar"), QStringLiteral("Net Tutar"), G::ReadOnly)
        .addColumn(QStringLiteral("cariad"), QStringLiteral("cariad"), G::ReadOnly)
        .addColumn(QStringLiteral("carisoyad"), QStringLiteral("carisoyad"), G::ReadOnly);
    gridSiparis->setDataSet(quSiparis);
    gridSiparis->setSelectionMode(QAbstractItemView::ExtendedSelection);
    gridSiparis->setEmptyText(QStringLiteral("Aradığınız kriterlere uygun veri bulunamadı"));
    layout->addWidget(gridSiparis, 1);

    // The list opens when the screen is shown.
    openOnShow({quSiparis});

    // A stored row is read again with the list: a confirmed order leaves it. Read after the
    // save has finished (the grid may be moving to another row).
    QPointer<TfrmsiparisOnaylama> self = this;
    quSiparis->afterPost << [self](db::DataSet&) {
        // m_refreshQueued folds several stores made before the timer fires into a single refresh;
        // three rows stored in one event turn queue one refresh, not three.
        if (!self || self->m_refreshQueued)
            return;
        self->m_refreshQueued = true;
        // A zero timer runs after the current event is finished, when the post and any grid row
        // change have completed.
        QTimer::singleShot(0, self, [self] {
            self->m_refreshQueued = false;
            // The refresh is skipped if the list was closed meanwhile, or if a new edit has
            // started, so reading again cannot throw that edit away.
            if (self->quSiparis->isOpen() && !self->quSiparis->hasPendingChanges())
                self->run([self] { self->quSiparis->refresh(); });
        });
    };

    onEnter(edAd, [this] { adaGoreSuz(); });
    connect(btnKapat, &QPushButton::clicked, this, &QWidget::close);
}

void TfrmsiparisOnaylama::adaGoreSuz()
{
    gridSiparis->commitEdit();
    quSiparis->checkBrowseMode();
    // The pending edit is committed and stored before the filter changes, so a ticked row is not
    // lost with the old row set.
    quSiparis->filter(waitingOrdersNamed(edAd->text()));
}

void TfrmsiparisOnaylama::closeEvent(QCloseEvent* event)
{
    // A ticked order is confirmed, not lost with the screen.
    gridSiparis->commitEdit();
    // If storing the ticked row fails, the close is refused and the tick stays on screen.
    if (quSiparis->hasPendingChanges() && !run([this] { quSiparis->checkBrowseMode(); })) {
        event->ignore();
        return;
    }
    Screen::closeEvent(event);
}

} // namespace orders
