/*
 * Lists the logged calls in an editable grid over a DataSet. The DataSet starts with the
 * waiting-calls criteria and is opened when the screen is shown. A Navigator moves through and
 * edits rows, and the Islem and AboneNo columns get their own delegates. Buttons switch between
 * waiting calls and all calls, or hand the current call on through the registry. followLogger ties
 * the screen to the CallLogger: each logged call runs kayitGuncelle. kayitGuncelle rereads the
 * first batch and moves to the call; while a change is pending or an editor is open, it stores the
 * id in m_yenilenecek. The stateChanged and closeEditor handlers then reread once the edit is
 * over.
 */
#include "calls/cagriIzleme.h"

#include "screen/grid.h"
#include "screen/navigator.h"
#include "calls/calllist.h"
#include "calls/calllogger.h"
#include "calls/customerdelegate.h"
#include "calls/islemdelegate.h"
#include "db/connection.h"
#include "db/dataset.h"
#include "handoff/ordering.h"
#include "handoff/subscribercard.h"
#include "screen/registry.h"

#include <QAbstractItemDelegate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The order header's view of a call's customer: the first two of its numbers become the
// header's telephones.
handoff::OrderCustomer orderCustomer(const calls::CallCustomer& c)
{
    handoff::OrderCustomer o;
    o.musteriNo = c.cariNo;
    o.ad = c.ad;
    o.soyad = c.soyad;
    o.adres = c.adres;
    const QVariantList phones = c.phones();
    // QList::value gives an invalid QVariant past the end, so a customer with one number gets an
    // empty telefon2.
    o.telefon1 = phones.value(0);
    o.telefon2 = phones.value(1);
    return o;
}

// An editor is open in the list: the view keeps its editors as children of its viewport, and
// hides one as it closes it.
bool editorOpen(const QAbstractItemView* view)
{
    // Only direct children of the viewport count, and a hidden child is an editor that is already
    // closing.
    const QList<QWidget*> children = view->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    return std::any_of(children.begin(), children.end(), [](const QWidget* w) { return !w->isHidden(); });
}

} // namespace

TfrmcagriIzleme::TfrmcagriIzleme(screen::Registry& registry, QWidget* parent)
    : Screen(registry, parent)
{
    setObjectName(QStringLiteral("frmcagriIzleme"));
    setWindowTitle(QStringLiteral("Çağrı İzleme"));
    setWindowState(Qt::WindowMaximized);

    tbCalling = new db::DataSet(this);
    calls::setupCallList(*tbCalling);
    // The criteria are set before the list is opened, so the first read shows only waiting calls.
    tbCalling->setCriteria(calls::waitingCalls());

    lblBaslik = new QLabel(QStringLiteral("Çağrı Listesi"));
    QFont f = lblBaslik->font();
    // The title is 1.4 times the default size; for example 10 pt becomes 14 pt.
    f.setPointSizeF(f.pointSizeF() * 1.4);
    f.setBold(true);
    lblBaslik->setFont(f);

    viewCagri = new screen::Grid;
    viewCagri->setDataSet(tbCalling);
    viewCagri->addColumn(QStringLiteral("Saat"), QStringLiteral("Saat"), screen::Grid::ReadOnly, 80)
        .addColumn(QStringLiteral("Tarih"), QStringLiteral("Tarih"), screen::Grid::Editable, 100)
        .addColumn(QStringLiteral("abonead"), QStringLiteral("Adı Soyadı"), screen::Grid::ReadOnly, 200)
        .addColumn(QStringLiteral("CallerID"), QStringLiteral("TelefonNo"), screen::Grid::ReadOnly, 120)
        .addColumn(QStringLiteral("Islem"), QStringLiteral("Yapılan İşlem"), screen::Grid::Editable, 150)
        .addColumn(QStringLiteral("AboneNo"), QStringLiteral("Tam Adres"), screen::Grid::Editable);
    // The last column, Tam Adres, has no fixed width and takes the remaining space.
    viewCagri->horizontalHeader()->setStretchLastSection(true);
    viewCagri->setEmptyText(QStringLiteral("Kriterlere Uygun Veri Bulunamadı"));
    auto* islem = new calls::IslemDelegate(tbCalling, viewCagri);
    auto* customer = new calls::CustomerDelegate(tbCalling, viewCagri);
    // Columns are found by field name, so the delegates follow their fields if the column order
    // changes.
    viewCagri->setItemDelegateForColumn(viewCagri->columnOfField(QStringLiteral("Islem")), islem);
    viewCagri->setItemDelegateForColumn(viewCagri->columnOfField(QStringLiteral("AboneNo")), customer);

    navCalling = new screen::Navigator(tbCalling, registry);
    navCalling->setVisibleButtons({screen::Navigator::Prior, screen::Navigator::Next, screen::Navigator::Delete,
                                   screen::Navigator::Edit, screen::Navigator::Post, screen::Navigator::Cancel,
                                   screen::Navigator::Refresh});
    const QList<QPair<screen::Navigator::Button, const char*>> hints = {
        {screen::Navigator::Prior, "Önceki Kayıt"},       {screen::Navigator::Next, "Sonraki Kayıt"},
        {screen::Navigator::Delete, "Sil"},               {screen::Navigator::Edit, "Düzenle"},
        {screen::Navigator::Post, "Değişiklikleri Kaydet"}, {screen::Navigator::Cancel, "Vazgeç"},
        {screen::Navigator::Refresh, "Yenile"},
    };
    for (const auto& [b, hint] : hints)
        navCalling->button(b)->setToolTip(QString::fromUtf8(hint));

    btnBekleyenler = new QPushButton(QStringLiteral("Sadece Bekleyenler"));
    btnTumu = new QPushButton(QStringLiteral("Tümü"));
    btnSiparisAl = new QPushButton(QStringLiteral("Siparis Al"));
    btnAboneEkle = new QPushButton(QStringLiteral("Abone Ekle"));
    btnKapat = new QPushButton(QStringLiteral("Kapat"));
    auto* tools = new QHBoxLayout;
    tools->addWidget(navCalling);
    tools->addSpacing(16);
    for (QPushButton* b : {btnBekleyenler, btnTumu, btnSiparisAl, btnAboneEkle})
        tools->addWidget(b);
    tools->addStretch();
    tools->addWidget(btnKapat);

    stDurum = new QStatusBar;
    stDurum->setSizeGripEnabled(false);
    lblVT = new QLabel;
    lblCallerID = new QLabel(QStringLiteral("CallerID Aktif değil..."));
    lblSonArayan = new QLabel(QStringLiteral("Son Arayan :"));
    stDurum->addWidget(lblVT, 1);
    stDurum->addWidget(lblCallerID, 1);
    stDurum->addWidget(lblSonArayan, 2);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblBaslik);
    layout->addWidget(viewCagri, 1);
    layout->addLayout(tools);
    layout->addWidget(stDurum);
    resize(1000, 620);

    openOnShow({tbCalling});
    guardClosing({tbCalling});

    connect(btnBekleyenler, &QPushButton::clicked, this, [this] { run([this] { sadeceBekleyenler(); }); });
    connect(btnTumu, &QPushButton::clicked, this, [this] { run([this] { tumu(); }); });
    connect(btnSiparisAl, &QPushButton::clicked, this, [this] { run([this] { siparisAl(); }); });
    connect(btnAboneEkle, &QPushButton::clicked, this, [this] { run([this] { aboneEkle(); }); });
    // "Kapat" closes the screen (hides it: the calls are logged all the same).
    connect(btnKapat, &QPushButton::clicked, this, &QWidget::close);

    // A list read while an editor was open waits for the editor to close (after its choice is
    // written).
    for (QAbstractItemDelegate* d : {static_cast<QAbstractItemDelegate*>(islem), static_cast<QAbstractItemDelegate*>(customer),
                                     viewCagri->itemDelegate()})
        connect(d, &QAbstractItemDelegate::closeEditor, this, [this] {
            // Deferred to the next event-loop pass, so the delegate has written its choice and
            // hidden the editor before editorOpen is checked again.
            QTimer::singleShot(0, this, [this] {
                // Checked again when the timer fires, since another path may already have reread
                // the list and cleared the id.
                if (m_yenilenecek >= 0)
                    run([this] { kayitGuncelle(m_yenilenecek); });
            });
        });

    // Button states follow every change of the current row, a reset of the list and an edited row.
    auto update = [this] { butonlariGuncelle(); };
    connect(tbCalling, &db::DataSet::currentChanged, this, update);
    connect(tbCalling, &db::DataSet::reset, this, update);
    connect(tbCalling, &db::DataSet::rowChanged, this, update);
    connect(tbCalling, &db::DataSet::stateChanged, this, [this](db::DataSet::State s) {
        butonlariGuncelle();
        // Once the operator's change is over, the list waiting to be read is read (after the
        // save has finished).
        if (s == db::DataSet::State::Browse && m_yenilenecek >= 0)
            QTimer::singleShot(0, this, [this] {
                // Checked again for the same reason as in the closeEditor handler.
                if (m_yenilenecek >= 0)
                    run([this] { kayitGuncelle(m_yenilenecek); });
            });
    });
    butonlariGuncelle();

    // Unlike the device-status screen, this one also gets an explicit first status draw.
    followLogger(registry.service<calls::CallLogger>());
    durumGoster();
}

void TfrmcagriIzleme::followLogger(calls::CallLogger* logger)
{
    if (m_logger)
        disconnect(m_logger, nullptr, this, nullptr);
    m_logger = logger;
    if (logger) {
        // Each logged call id goes through run to kayitGuncelle, which may reread at once or wait
        // for the operator.
        connect(logger, &calls::CallLogger::callLogged, this, [this](int id) { run([this, id] { kayitGuncelle(id); }); });
        connect(logger, &calls::CallLogger::callReceived, this,
                [this](const QString& number) { lblSonArayan->setText(QStringLiteral("Son Arayan :") + number); });
        connect(logger, &calls::CallLogger::started, this, &TfrmcagriIzleme::durumGoster);
        connect(logger, &calls::CallLogger::statusChanged, this, &TfrmcagriIzleme::durumGoster);
        connect(logger, &QObject::destroyed, this, [this] {
            m_logger = nullptr;
            durumGoster();
        });
    }
    durumGoster();
}

void TfrmcagriIzleme::durumGoster()
{
    db::Connection* c = tbCalling->connection();
    // A null connection shows as not connected.
    lblVT->setText(c && c->isOpen() ? QStringLiteral("VT Bağlı..") : QStringLiteral("VT Bağlı değil..."));
    lblCallerID->setText(m_logger && m_logger->isStarted() ? QStringLiteral("CallerID Sistem Aktif..")
                                                           : QStringLiteral("CallerID Aktif değil..."));
    // A second program of the desk: why it does not listen.
    lblCallerID->setToolTip(m_logger && m_logger->isStandby() ? m_logger->status().lastError : QString());
}

void TfrmcagriIzleme::butonlariGuncelle()
{
    // currentRow is negative when the list has no current row, which disables both buttons.
    const bool hasCall = tbCalling->isOpen() && tbCalling->currentRow() >= 0;
    const qlonglong aboneNo = hasCall ? tbCalling->value(QStringLiteral("AboneNo")).toLongLong() : 0;
    // Siparis Al needs a nonzero AboneNo and an OrderTaking service.
    btnSiparisAl->setEnabled(aboneNo != 0 && registry().service<handoff::OrderTaking>());
    // A withheld or unknown number gives no telephone to start a customer with.
    const qlonglong callerId = hasCall ? tbCalling->value(QStringLiteral("CallerID")).toLongLong() : 0;
    btnAboneEkle->setEnabled(callerId > 0 && registry().service<handoff::SubscriberCard>());
}

void TfrmcagriIzleme::sadeceBekleyenler()
{
    tbCalling->checkBrowseMode();
    // An open list is filtered in place; a closed list only keeps the criteria for when it is
    // opened.
    if (tbCalling->isOpen())
        tbCalling->filter(calls::waitingCalls());
    else
        tbCalling->setCriteria(calls::waitingCalls());
}

void TfrmcagriIzleme::tumu()
{
    tbCalling->checkBrowseMode();
    // An empty Criteria removes the waiting-only condition, so all calls are shown.
    if (tbCalling->isOpen())
        tbCalling->filter(db::Criteria());
    else
        tbCalling->setCriteria(db::Criteria());
}

void TfrmcagriIzleme::siparisAl()
{
    const calls::CallCustomer customer = calls::currentCustomer(*tbCalling);
    auto* orders = registry().service<handoff::OrderTaking>();
    // Checked again here: only a positive AboneNo with a provided service starts an order;
    // otherwise nothing happens.
    if (customer.aboneNo > 0 && orders)
        orders->newOrderFor(orderCustomer(customer));
}

void TfrmcagriIzleme::aboneEkle()
{
    auto* card = registry().service<handoff::SubscriberCard>();
    if (!tbCalling->isOpen() || tbCalling->currentRow() < 0 || !card)
        return;
    const qlonglong telefon = tbCalling->value(QStringLiteral("CallerID")).toLongLong();
    // A withheld or zero number does nothing, even though the row and the service exist.
    if (telefon > 0)
        card->newSubscriberWithPhone(telefon);
}

void TfrmcagriIzleme::kayitGuncelle(int loggedId)
{
    // The status bar is refreshed even when the list is closed or the read is postponed.
    durumGoster();
    if (!tbCalling->isOpen())
        return; // the hidden instance reads its list when it is shown
    // The operator's change first, and an editor open in the list (a "Yapılan İşlem" being
    // chosen) is not closed under them: the list is read once it is over.
    if (tbCalling->hasPendingChanges() || editorOpen(viewCagri)) {
        // Keeps the largest id asked for; for example, ids 41 and 42 logged during an edit leave
        // 42 to move to.
        m_yenilenecek = std::max(m_yenilenecek, loggedId);
        return;
    }
    // Cleared before the read, so the deferred handlers do not read the list a second time.
    m_yenilenecek = -1;
    // The newest calls are at the top: the first batch is read again, not every row the
    // operator has scrolled through.
    tbCalling->refresh(db::DataSet::Reread::FirstBatch);
    // The default id of 0 rereads without moving; a deferred read with m_yenilenecek at 42 locates
    // ID 42.
    if (loggedId > 0)
        tbCalling->locate(QStringLiteral("ID"), loggedId);
}
