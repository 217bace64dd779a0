/*
 * Builds the main window from several parts: a menu bar from the shell menu table plus a window
 * menu, a navigation tree whose leaves lead to commands, a centre panel, and a status bar showing
 * the server, user and caller-ID state. Menu items, tree leaves and the exit button all go through
 * runCommand, which looks a command up by id and runs it under the error handler. The parameters
 * table opens on the first program-triggered show and supplies the working folder where backup and
 * restore command files are found. A show without an accepted login ends the program, while a
 * normal close asks first and closes every open screen before quitting.
 */
#include "app/ana.h"

#include "app/VTAyar.h"
#include "app/ayaroku.h"
#include "app/backup.h"
#include "app/commands.h"
#include "app/menus.h"
#include "app/yedekislemi.h"
#include "screen/messages.h"
#include "screen/registry.h"
#include "screen/screen.h"
#include "calls/calllogger.h"
#include "db/connection.h"
#include "db/dataset.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QStatusBar>
#include <QPushButton>
#include <QShowEvent>
#include <QSplitter>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

// The registry and connection are held by reference, so both must outlive the main window.
Tfrmana::Tfrmana(screen::Registry& registry, db::Connection& VTBaglantisi, QWidget* parent)
    : QMainWindow(parent), m_registry(registry), m_VTBaglantisi(VTBaglantisi)
{
    setObjectName(QStringLiteral("frmana"));
    setWindowTitle(QStringLiteral("QOR Yardımcı Programı"));
    buildMenu();
    // The size when the window manager does not maximise it: most of a small desktop.
    if (QScreen* sc = QGuiApplication::primaryScreen()) {
        const QSize area = sc->availableGeometry().size();
        // Example: an available area of 1920x1040 gives min(1200, 1728) by min(760, 936), that is
        // 1200x760. An area of 1280x680 gives 1152x612.
        resize(std::min(1200, area.width() * 9 / 10), std::min(760, area.height() * 9 / 10));
    } else {
        resize(1024, 700);
    }

    auto* splitter = new QSplitter(this);
    splitter->addWidget(buildSidePanel());
    splitter->addWidget(buildCentre());
    // Extra width on resizing goes to the centre panel, not to the navigation tree.
    splitter->setStretchFactor(1, 1);
    setCentralWidget(splitter);

    // The parameters table is only configured here; showEvent opens it and moves to its first row,
    // which commandFile reads.
    tbparametreler = new db::DataSet(this, &m_VTBaglantisi);
    tbparametreler->setObjectName(QStringLiteral("tbparametreler"));
    tbparametreler->setTable(QStringLiteral("parametreler"));
    tbparametreler->setOrderBy(QStringLiteral("ID"));

    buildStatusBar();
    // The call logger is provided after the main window is made: the status bar follows it from
    // the first show on, and looks again now and then besides.
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &Tfrmana::updateStatusBar);
    // The status bar is also refreshed every 5 s, so connection and caller-ID changes appear even
    // without a signal.
    timer->start(5000);
}

Tfrmana::~Tfrmana() = default;

bool Tfrmana::AyarOku()
{
    // The settings screen is offered to ::AyarOku as a callback and shown modally only when that
    // function calls it; its result is returned as given.
    return ::AyarOku(m_VTBaglantisi, m_registry.messages(), m_registry.errors(), [this] {
        // Freed when it closes.
        auto* settings = new TfrmVTAyar(m_registry, this);
        settings->execModal();
    });
}

// Collects the visible screens that are windows, with no duplicates. The main window itself is a
// QMainWindow, not a Screen, so it is never listed.
QList<screen::Screen*> Tfrmana::openScreens()
{
    QList<screen::Screen*> screens;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* s = qobject_cast<screen::Screen*>(w); s && s->isVisible())
            screens << s;
    // Screens shown as windows of another screen are top-level windows too, but not children
    // listed by topLevelWidgets when they have a parent: look among them as well.
    for (QWidget* w : QApplication::allWidgets())
        if (auto* s = qobject_cast<screen::Screen*>(w); s && s->isVisible() && s->isWindow() && !screens.contains(s))
            screens << s;
    return screens;
}

void Tfrmana::fillWindowMenu(QMenu* menu)
{
    menu->clear();
    const QList<screen::Screen*> screens = openScreens();
    if (screens.isEmpty()) {
        // With no open screen, the menu holds a single disabled line instead of being empty.
        menu->addAction(QStringLiteral("Açık pencere yok"))->setEnabled(false);
        return;
    }
    for (screen::Screen* s : screens) {
        QAction* a = menu->addAction(s->windowTitle());
        // QPointer turns null if the screen is freed while the menu is open, so a late click then
        // does nothing.
        QPointer<screen::Screen> target = s;
        connect(a, &QAction::triggered, this, [target] {
            if (!target)
                return;
            if (target->isMinimized())
                target->showNormal();
            target->raise();
            target->activateWindow();
        });
    }
}

void Tfrmana::buildStatusBar()
{
    m_statusServer = new QLabel(this);
    m_statusUser = new QLabel(this);
    m_statusCallerId = new QLabel(this);
    m_statusWaiting = new QLabel(this);
    m_statusServer->setObjectName(QStringLiteral("durumSunucu"));
    m_statusUser->setObjectName(QStringLiteral("durumKullanici"));
    m_statusCallerId->setObjectName(QStringLiteral("durumArayanNumara"));
    m_statusWaiting->setObjectName(QStringLiteral("durumBekleyenCagri"));
    statusBar()->addWidget(m_statusServer);
    statusBar()->addWidget(m_statusUser);
    statusBar()->addPermanentWidget(m_statusCallerId);
    statusBar()->addPermanentWidget(m_statusWaiting);
    // The labels are filled right away, before the first timer tick or show.
    updateStatusBar();
}

void Tfrmana::updateStatusBar()
{
    const db::ConnectionSettings c = m_VTBaglantisi.settings();
    // Example: with no socket, host "db" and port 3306 give "db:3306"; a set socket path is shown
    // in its place.
    const QString server = c.socket.isEmpty() ? QStringLiteral("%1:%2").arg(c.host).arg(c.port) : c.socket;
    m_statusServer->setText(QStringLiteral("Sunucu: %1  Veritabanı: %2").arg(server, c.database));
    m_statusUser->setText(QStringLiteral("Kullanıcı: %1").arg(m_currentUserName.isEmpty() ? QStringLiteral("-")
                                                                                           : m_currentUserName));
    const calls::CallLogger* logger = m_registry.service<calls::CallLogger>();
    if (!logger) {
        m_statusCallerId->setText(QStringLiteral("Arayan numara: kapalı"));
        m_statusWaiting->setText(QStringLiteral("Bekleyen çağrı: 0"));
        return;
    }
    const calls::DeviceStatus st = logger->status();
    // The two known source kinds are shown in Turkish; any other kind is shown as reported.
    QString source = st.sourceKind == QLatin1String("modem")     ? QStringLiteral("modem")
                     : st.sourceKind == QLatin1String("network") ? QStringLiteral("ağ")
                                                                 : st.sourceKind;
    QString state;
    // The checks are ordered: standby wins over everything, then an empty source kind means off,
    // and only then does the connected flag decide.
    if (logger->isStandby())
        state = QStringLiteral("başka program dinliyor");
    else if (st.sourceKind.isEmpty())
        state = QStringLiteral("kapalı");
    else if (st.connected)
        state = QStringLiteral("bağlı");
    else
        state = QStringLiteral("yeniden deneniyor");
    m_statusCallerId->setText(source.isEmpty() ? QStringLiteral("Arayan numara: %1").arg(state)
                                               : QStringLiteral("Arayan numara (%1): %2").arg(source, state));
    // The tooltip carries the device's last error text, which is empty when none was reported.
    m_statusCallerId->setToolTip(st.lastError);
    m_statusWaiting->setText(QStringLiteral("Bekleyen çağrı: %1").arg(st.waitingCalls));
}

void Tfrmana::setCurrentUserName(const QString& name)
{
    m_currentUserName = name;
    updateStatusBar();
}

void Tfrmana::buildMenu()
{
    for (const shell::Menu& m : shell::mainMenu()) {
        QMenu* menu = menuBar()->addMenu(m.caption);
        for (const shell::MenuItem& item : m.items) {
            if (item.separatorBefore)
                menu->addSeparator();
            QAction* a = menu->addAction(item.caption);
            // An item with no command still appears in the menu but does nothing when chosen.
            if (item.command.isEmpty())
                continue; // shown, no function
            a->setObjectName(item.command);
            const QString id = item.command;
            // The id is captured by value, since item is a loop reference that goes out of scope.
            connect(a, &QAction::triggered, this, [this, id] { runCommand(id); });
        }
    }
    // The open screens, to bring one forward: a window menu stands just before the help menu.
    auto* windows = new QMenu(QStringLiteral("Pencere"), menuBar());
    windows->setObjectName(QStringLiteral("menuPencere"));
    QAction* help = nullptr;
    // If no help menu is found, help stays null and insertMenu appends the window menu at the end
    // of the bar.
    for (QAction* a : menuBar()->actions())
        if (a->menu() && a->text() == QStringLiteral("Yardım"))
            help = a;
    menuBar()->insertMenu(help, windows);
    // The list is rebuilt each time the menu opens, so it always shows the screens open at that
    // moment.
    connect(windows, &QMenu::aboutToShow, this, [this, windows] { fillWindowMenu(windows); });
}

QWidget* Tfrmana::buildSidePanel()
{
    auto* panel = new QWidget(this);
    auto* layout = new QVBoxLayout(panel);

    TreeView1 = new QTreeWidget(panel);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setMinimumWidth(240);
    for (const shell::TreeGroup& g : shell::navigationTree()) {
        auto* group = new QTreeWidgetItem(TreeView1, {g.caption});
        for (const shell::TreeLeaf& l : g.leaves)
            new QTreeWidgetItem(group, {l.caption});
    }
    // A group node opens when it is selected.
    connect(TreeView1, &QTreeWidget::currentItemChanged, this, [](QTreeWidgetItem* item) {
        if (item && item->childCount() > 0)
            item->setExpanded(true);
    });
    // The double-click opens the screen; the tree's own expand-on-double-click stays off so a
    // leaf's double-click does nothing else.
    TreeView1->setExpandsOnDoubleClick(false);
    connect(TreeView1, &QTreeWidget::itemDoubleClicked, this, [this] { TreeView1DblClick(); });
    layout->addWidget(TreeView1, 1);

    auto* exitButton = new QPushButton(QStringLiteral("Çıkış"), panel);
    exitButton->setObjectName(QStringLiteral("spSkinButton4"));
    // The exit button runs the command registered under this id, exactly as a menu item with that
    // id would.
    connect(exitButton, &QPushButton::clicked, this, [this] { runCommand(QStringLiteral("spSkinButton4Click")); });
    layout->addWidget(exitButton);
    return panel;
}

QWidget* Tfrmana::buildCentre()
{
    auto* centre = new QWidget(this);
    centre->setObjectName(QStringLiteral("anaMerkez"));
    centre->setStyleSheet(QStringLiteral("#anaMerkez { background: #eef3f8; }"));
    auto* layout = new QVBoxLayout(centre);

    auto* logos = new QHBoxLayout;
    // The logos come from the program's Qt resources; a missing image leaves an empty label.
    for (const char* name : {":/shell/images/logo1.png", ":/shell/images/logo2.png"}) {
        auto* logo = new QLabel(centre);
        logo->setPixmap(QPixmap(QString::fromLatin1(name)));
        logo->setAlignment(Qt::AlignCenter);
        logos->addWidget(logo);
    }
    layout->addStretch(1);
    layout->addLayout(logos);
    layout->addStretch(2);

    auto* support = new QGroupBox(QStringLiteral("Destek Bilgileri"), centre);
    support->setObjectName(QStringLiteral("DestekBilgileri"));
    auto* lines = new QVBoxLayout(support);
    for (const QString& line : {QStringLiteral("E-posta : destek@qor-yazilim.com.tr"),
                                QStringLiteral("Telefon : 0 (464) 217 00 00"),
                                QStringLiteral("GSM       : 0 (532) 000 00 00")})
        lines->addWidget(new QLabel(line, support));
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(support);
    layout->addLayout(bottom);
    return centre;
}

void Tfrmana::runCommand(const QString& id)
{
    // An unknown id, or a command with no function, is ignored without a message.
    const shell::Command* c = shell::findCommand(id);
    if (!c || !c->run)
        return;
    // Running under the error handler means a failure inside the command is reported by that
    // handler instead of escaping into the event loop.
    m_registry.errors().guard([&] { c->run(*this); }, this);
}

void Tfrmana::TreeView1DblClick()
{
    QTreeWidgetItem* item = TreeView1->currentItem();
    if (!item)
        return;
    // The command is found from the item's caption text; when that gives an empty id, as for a
    // group node, the double-click does nothing.
    const QString command = shell::treeLeafCommand(item->text(0));
    if (!command.isEmpty())
        runCommand(command);
}

QString Tfrmana::commandFile(backup::Command command) const
{
    // Without an open, non-empty parameters table, no working folder is known and the path is
    // empty.
    if (!tbparametreler->isOpen() || tbparametreler->isEmpty())
        return {};
    return backup::commandFilePath(tbparametreler->text(QStringLiteral("calismayolu")), command);
}

TfrmYedekIslemi* Tfrmana::YedekAlma1Click()
{
    auto* w = new TfrmYedekIslemi(m_registry, this);
    // The screen is returned only if calistir started the work, so a caller can follow the running
    // backup.
    if (!w->calistir(backup::Command::Backup, commandFile(backup::Command::Backup), {}, m_VTBaglantisi.settings()))
        return nullptr;
    return w;
}

TfrmYedekIslemi* Tfrmana::YedegiGeriYukleme1Click()
{
    const QString title = QStringLiteral("Yedeği Geri Yükleme");
    const QString file = commandFile(backup::Command::Restore);
    // An empty path also ends here, and the message then shows an empty file name.
    if (file.isEmpty() || !QFileInfo(file).isFile()) {
        m_registry.messages().dialog(
            QStringLiteral("Yedek geri yüklenemedi: %1 bulunamadı.").arg(QDir::toNativeSeparators(file)), title,
            screen::MessageKind::Error, screen::Buttons::Ok, this);
        return nullptr;
    }
    // dumpToRestore gives the path of the dump the restore command file will load; an empty result
    // means there is none to restore.
    const QString dump = backup::dumpToRestore(file);
    if (dump.isEmpty()) {
        m_registry.messages().dialog(QStringLiteral("Geri yüklenecek yedek bulunamadı."), title,
                                     screen::MessageKind::Error, screen::Buttons::Ok, this);
        return nullptr;
    }
    // The operator sees which dump, and of when, replaces the data; No is the default answer.
    const QString question =
        QStringLiteral("%1 dosyasındaki %2 tarihli yedek geri yüklenecek. Şu anki veriler bu yedekteki halleriyle "
                       "değişecek. Devam etmek istiyor musunuz?")
            .arg(QDir::toNativeSeparators(dump),
                 QFileInfo(dump).lastModified().toString(QStringLiteral("dd.MM.yyyy HH:mm")));
    // Any answer but an explicit yes leaves the data untouched.
    if (!m_registry.messages().confirmDefaultNo(question, QStringLiteral("Geri Yükleme Onayı"), this))
        return nullptr;
    auto* w = new TfrmYedekIslemi(m_registry, this);
    // The restore gets the dump as its one extra argument, the same file shown in the question.
    if (!w->calistir(backup::Command::Restore, file, {dump}, m_VTBaglantisi.settings()))
        return nullptr;
    return w;
}

// Finds an action by the captions of its top menu and item; the first match wins, and null means
// none.
QAction* Tfrmana::menuAction(const QString& menu, const QString& item) const
{
    for (QAction* top : menuBar()->actions()) {
        if (top->text() != menu || !top->menu())
            continue;
        for (QAction* a : top->menu()->actions())
            if (a->text() == item)
                return a;
    }
    return nullptr;
}

void Tfrmana::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Show events from the window system, such as restoring from minimised, are skipped; only
    // shows made by the program run the steps below.
    if (event->spontaneous())
        return;
    if (!m_loginAccepted) {
        // Shown without a login: the program ends at once.
        m_ending = true;
        // A zero timer lets showEvent finish before the window is hidden and the event loop leaves
        // with code 1.
        QTimer::singleShot(0, this, [this] {
            hide();
            QCoreApplication::exit(1);
        });
        return;
    }
    // m_followingLogger makes sure the logger's signals are connected only once, however many
    // times the window is shown.
    if (auto* logger = m_registry.service<calls::CallLogger>(); logger && !m_followingLogger) {
        m_followingLogger = true;
        connect(logger, &calls::CallLogger::statusChanged, this, &Tfrmana::updateStatusBar);
        connect(logger, &calls::CallLogger::callLogged, this, &Tfrmana::updateStatusBar);
    }
    updateStatusBar();
    // The table is opened once; later shows find it open and skip this. An open failure is
    // reported by the error handler and the table stays closed.
    if (!tbparametreler->isOpen()) {
        m_registry.errors().guard(
            [this] {
                tbparametreler->open();
                tbparametreler->first();
            },
            this);
    }
}

void Tfrmana::closeEvent(QCloseEvent* event)
{
    // Once the program is already ending, or no login was accepted, the window closes without
    // asking.
    if (m_ending || !m_loginAccepted) {
        event->accept();
        return;
    }
    if (!m_registry.messages().confirmDefaultNo(QStringLiteral("Çıkmak İstiyormusunuz?"), QStringLiteral("Çıkış Onayı"),
                                                this)) {
        event->ignore();
        return;
    }
    // Every open screen closes first, each asking about its own unsaved changes; one answered
    // No keeps its screen, and the main window with it, open.
    for (screen::Screen* s : openScreens()) {
        // The list is taken before any screen closes, so a screen already hidden by the time the
        // loop reaches it is skipped.
        if (s->isVisible() && !s->close()) {
            event->ignore();
            s->raise();
            s->activateWindow();
            return;
        }
    }
    // m_ending is set before quitting so that any further close on the way out is accepted without
    // asking again.
    m_ending = true;
    event->accept();
    // Every other screen closes with the main window: the program ends here.
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}
