/*
 * Lists order headers that match the search fields and deletes either the current order or every
 * listed one. Each edit of a search field, and the "Ara" button, rebuilds the list through
 * filtrele. filtrele stores the criteria of the search in m_criteria, and listelenenleriSil
 * deletes by those same criteria. A correction typed into the grid is committed and stored before
 * any search, delete or close, so it is not lost when the dataset is closed or read again.
 */
#include "orders/siparisiptal.h"
#include "orders/orderbook.h"
#include "orders/orderdata.h"

#include "screen/dateedit.h"
#include "screen/grid.h"
#include "screen/messages.h"
#include "screen/registry.h"
#include "db/connection.h"
#include "db/dataset.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orders {

Tfrmsiparisiptal::Tfrmsiparisiptal(screen::Registry& registry, QWidget* parent) : Screen(registry, parent)
{
    setObjectName(QStringLiteral("frmsiparisiptal"));
    setWindowTitle(QStringLiteral("Sipariş Düzenleme ve İptal Etme"));
    resize(820, 600);

    quSiparis = new db::DataSet(this);
    // The dataset gets its order-header definition here, before the grid is attached to it further
    // down.
    defineOrderHeaders(*quSiparis);

    auto* layout = new QVBoxLayout(this);
    auto* panel = new QGroupBox(QStringLiteral("Arama Kriterleri"));
    auto* g = new QGridLayout(panel);
    edMusteriAdi = new QLineEdit;
    edMusteriSoyadi = new QLineEdit;
    edBaslangic = new screen::DateEdit;
    edBitis = new screen::DateEdit;
    edSiparisNo = new QLineEdit;
    edMusteriAdi->setMaxLength(45);
    edMusteriSoyadi->setMaxLength(45);
    g->addWidget(new QLabel(QStringLiteral("Müşteri Adı :")), 0, 0);
    g->addWidget(edMusteriAdi, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Müşteri Soyadı :")), 1, 0);
    g->addWidget(edMusteriSoyadi, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Başlangıç Tarihi")), 0, 2);
    g->addWidget(edBaslangic, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Bitiş Tarihi")), 1, 2);
    g->addWidget(edBitis, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Sipariş No :")), 2, 0);
    g->addWidget(edSiparisNo, 2, 1);
    btnAra = new QPushButton(QStringLiteral("Ara"));
    btnSeciliSil = new QPushButton(QStringLiteral("Seçilen Kaydı Sil"));
    btnListeyiSil = new QPushButton(QStringLiteral("Listelenen Kayıtları  Silme"));
    btnKapat = new QPushButton(QStringLiteral("Kapat"));
    auto* buttons = new QHBoxLayout;
    // Auto-default is turned off so that Enter in a search field does not press one of these
    // buttons.
    for (QPushButton* b : {btnAra, btnSeciliSil, btnListeyiSil, btnKapat}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    g->addLayout(buttons, 3, 0, 1, 4);
    layout->addWidget(panel);

    gridSiparis = new screen::Grid;
    using G = screen::Grid;
    gridSiparis->addColumn(QStringLiteral("SiparisNo"), QStringLiteral("SiparisNo"), G::ReadOnly)
        .addColumn(QStringLiteral("musSoyad"), QStringLiteral("Soyadı"))
        .addColumn(QStringLiteral("musAd"), QStringLiteral("Müşteri Adı"))
        .addColumn(QStringLiteral("Teslimalinan_Tarih"), QStringLiteral("Teslimalinan_Tarih"));
    gridSiparis->setDataSet(quSiparis);
    gridSiparis->setEmptyText(QStringLiteral("Kriterlere uygun veri bulunamadı"));
    layout->addWidget(gridSiparis, 1);

    // Every keystroke in a name or order-number field, every date edit and "Ara" run the same
    // rebuild through run, as the delete buttons do.
    auto rebuild = [this] { run([this] { filtrele(); }); };
    connect(edMusteriAdi, &QLineEdit::textChanged, this, rebuild);
    connect(edMusteriSoyadi, &QLineEdit::textChanged, this, rebuild);
    connect(edBaslangic, &screen::DateEdit::valueEdited, this, rebuild);
    connect(edBitis, &screen::DateEdit::valueEdited, this, rebuild);
    connect(edSiparisNo, &QLineEdit::textChanged, this, rebuild);
    connect(btnAra, &QPushButton::clicked, this, rebuild);
    connect(btnSeciliSil, &QPushButton::clicked, this, [this] { run([this] { seciliSil(); }); });
    connect(btnListeyiSil, &QPushButton::clicked, this, [this] { run([this] { listelenenleriSil(); }); });
    connect(btnKapat, &QPushButton::clicked, this, &QWidget::close);
}

void Tfrmsiparisiptal::afterShow()
{
    // The list is filled once when the screen shows, from whatever the search fields hold then.
    filtrele();
}

void Tfrmsiparisiptal::closeEvent(QCloseEvent* event)
{
    // A correction typed into the list is stored, as when its row is left.
    gridSiparis->commitEdit();
    // When the pending correction cannot be stored, the close is refused so the typed value stays
    // on screen.
    if (quSiparis->hasPendingChanges() && !run([this] { quSiparis->checkBrowseMode(); })) {
        event->ignore();
        return;
    }
    Screen::closeEvent(event);
    // The dataset is closed only after Screen::closeEvent accepts, because the base class may
    // still refuse the close.
    if (event->isAccepted())
        quSiparis->close();
}

void Tfrmsiparisiptal::filtrele()
{
    // The pending grid edit is committed and stored before the dataset is closed for the new
    // search; otherwise a typed correction would be dropped by close.
    gridSiparis->commitEdit();
    quSiparis->checkBrowseMode();
    CancelSearch s;
    s.ad = edMusteriAdi->text();
    s.soyad = edMusteriSoyadi->text();
    s.from = edBaslangic->value();
    s.to = edBitis->value();
    s.siparisNo = edSiparisNo->text();
    try {
        // orderHeaderCriteria can throw for search text it cannot turn into criteria. The catch
        // then leaves criteria that match no row and a closed list before passing the error on.
        m_criteria = orderHeaderCriteria(s);
    } catch (...) {
        // A search that cannot run shows nothing, so nothing can be deleted by mistake.
        m_criteria = db::Criteria().raw(QStringLiteral("1 = 0"));
        quSiparis->close();
        throw;
    }
    // The criteria take effect on the next open, so the close, set and open must stay in this
    // order.
    quSiparis->close();
    quSiparis->setCriteria(m_criteria);
    quSiparis->open();
}

void Tfrmsiparisiptal::seciliSil()
{
    gridSiparis->commitEdit();
    // Nothing happens when the list is closed, as after a failed search, or when it has no current
    // row.
    if (!quSiparis->isOpen() || quSiparis->currentRow() < 0)
        return;
    removeOrder(*quSiparis);
}

void Tfrmsiparisiptal::listelenenleriSil()
{
    gridSiparis->commitEdit();
    if (!quSiparis->isOpen())
        return;
    quSiparis->checkBrowseMode();
    // The count is asked of the server, so it covers every matching order and not only the rows
    // fetched. With three matches the question reads "Listelenen 3 sipariş…", and the same 3 goes
    // to removeOrders.
    const qlonglong count = quSiparis->serverCount();
    if (count <= 0)
        return;
    const QString question =
        QStringLiteral("Listelenen %1 sipariş, kalemleriyle birlikte silinecek. Devam etmek istiyor musunuz?")
            .arg(count);
    if (!messages().confirmDefaultNo(question, QStringLiteral("Silme Onayı"), this))
        return;
    try {
        // Deletion goes by m_criteria, the criteria of the last successful search, not row by row
        // through the dataset.
        removeOrders(*quSiparis->connection(), m_criteria, count);
    } catch (...) {
        // The list is read again whether the delete succeeds or fails, so it shows what is stored.
        quSiparis->refresh();
        throw;
    }
    quSiparis->refresh();
}

} // namespace orders
