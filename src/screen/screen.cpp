/*
 * Base window of the program's screens: it places itself over the main window, opens its declared
 * data sets when shown, asks before closing over pending changes, and handles keys and Enter
 * chains through an event filter on the application. Subclasses declare what they need with
 * openOnShow, guardClosing, enterChain, onEnter, onKey and checkOnSave; showEvent, closeEvent and
 * eventFilter then act on those lists, so openOnShow must come before a showing to take part in
 * it. Steps that can fail go through run, which hands them to the registry's error handler.
 * execModal runs a nested event loop that hideEvent or the destructor ends.
 */
#include "screen/screen.h"

#include "screen/errorhandler.h"
#include "screen/grid.h"
#include "screen/messages.h"
#include "screen/registry.h"
#include "db/criteria.h"
#include "db/dataset.h"
#include "screen/screensettings.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLocale>
#include <QProgressDialog>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextEdit>
#include <limits>

namespace screen {

// Always a top-level window of its own, even with a parent.
Screen::Screen(Registry& registry, QWidget* parent)
    : QWidget(parent, Qt::Window), m_registry(&registry), m_binder(new Binder(this, &registry.errors()))
{
    // Closing a screen never ends the program; only the main window does.
    setAttribute(Qt::WA_QuitOnClose, false);
}

// A screen destroyed while running modally ends its loop so execModal can return, and its filter
// is taken off the application so no event reaches a deleted object.
Screen::~Screen()
{
    if (m_loop)
        m_loop->quit();
    if (m_filterInstalled)
        qApp->removeEventFilter(this);
}

Messages& Screen::messages() const { return m_registry->messages(); }
ErrorHandler& Screen::errors() const { return m_registry->errors(); }

QString Screen::guardText(GuardText text)
{
    return text == GuardText::PendingChanges
               ? QStringLiteral("Yarım kalan değişiklikler var.Kapatırsanız bu değişiklikler yok sayılacak.Devam etmek "
                                "istermisiniz?")
               : QStringLiteral("Yarın kalan işleminiz var.Çıkmak İstiyormusunuz?");
}

// Returns the guard's result; handleEnter uses it to stop a chain after a failed action.
bool Screen::run(const std::function<void()>& f) { return errors().guard(f, this); }

void Screen::showReport(const reports::Report& report, ReportOutput::Action action)
{
    run([&] { registry().reports().run(report, action, this); });
}

// Loads every row of the open data sets before a report is built. total adds the server count of
// each set that can still fetch and the loaded count of each finished set: 30 loaded rows plus a
// server count of 12000 gives 12030. With nothing left to fetch, no question or progress is shown.
bool Screen::readForReport(const QList<db::DataSet*>& dataSets)
{
    qlonglong total = 0;
    bool more = false;
    for (db::DataSet* ds : dataSets) {
        if (!ds->isOpen())
            continue;
        if (ds->canFetchMore()) {
            total += ds->serverCount();
            more = true;
        } else {
            total += ds->rowCount();
        }
    }
    if (!more)
        return true;
    if (total > reportRowLimit.value()
        && !messages().confirm(QStringLiteral("Rapor %1 satır içeriyor; hazırlanması uzun sürebilir. Devam edilsin mi?")
                                   .arg(QLocale().toString(total)),
                               QStringLiteral("Büyük Rapor"), this))
        return false;
    QProgressDialog progress(QStringLiteral("Rapor hazırlanıyor..."), QStringLiteral("Vazgeç"), 0,
                             int(std::min<qlonglong>(total, std::numeric_limits<int>::max())), this);
    progress.setWindowModality(Qt::WindowModal);
    // The dialog appears only if reading takes longer than half a second.
    progress.setMinimumDuration(500);
    qlonglong before = 0;
    for (db::DataSet* ds : dataSets) {
        while (ds->isOpen() && ds->canFetchMore()) {
            ds->fetchMore();
            // before holds the rows of sets already read, so the bar keeps rising from one set to
            // the next; clamped so that more rows than counted never pass the maximum.
            progress.setValue(int(std::min<qlonglong>(before + ds->rowCount(), progress.maximum())));
            // Rows read so far stay loaded; false tells the caller not to build the report.
            if (progress.wasCanceled())
                return false;
        }
        before += ds->isOpen() ? ds->rowCount() : 0;
    }
    return true;
}

// ---------------------------------------------------------------- showing and closing

void Screen::showBeside()
{
    // Placed only on the first showing; later showings leave the window where the user moved it.
    if (!m_placed) {
        m_placed = true;
        ensurePolished();
        placeWindow(this, mainWindow());
    }
    setWindowModality(Qt::NonModal);
    show();
    raise();
    activateWindow();
}

void Screen::execModal()
{
    if (!m_placed) {
        // Placed before it is mapped, so the window manager shows it where it belongs.
        m_placed = true;
        ensurePolished();
        placeWindow(this, mainWindow());
    }
    setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    QPointer<Screen> self = this;
    show();
    activateWindow();
    // The loop runs only if the window really became visible, since hideEvent is what ends it.
    if (isVisible()) {
        m_loop = &loop;
        loop.exec(QEventLoop::DialogExec);
    }
    // The screen may have been deleted while the loop ran, so self guards every member access.
    if (self) {
        m_loop = nullptr;
        setWindowModality(Qt::NonModal);
    }
}

QWidget* Screen::mainWindow() const
{
    // Falls back to any visible QMainWindow; null means the window is centred on its screen's area
    // instead.
    if (QWidget* w = m_registry->mainWindow(); w && w->isVisible())
        return w;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("QMainWindow") && w->isVisible())
            return w;
    return nullptr;
}

void Screen::placeWindow(QWidget* window, QWidget* over)
{
    QScreen* screen = (over && over->screen()) ? over->screen() : window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The window manager adds a title bar and borders outside the widget's own geometry.
    const QRect area = screen->availableGeometry().adjusted(4, 30, -4, -8);
    // Big enough for what the layout asks, as big as the screen's author made it, never bigger
    // than the desktop (nothing below the bottom of a small screen).
    QSize size = window->testAttribute(Qt::WA_Resized) ? window->size() : QSize();
    // With a hint of 800x600 and an area of 1024x560 after the margins, the window becomes
    // 800x560.
    size = size.expandedTo(window->sizeHint()).expandedTo(window->minimumSizeHint());
    if (size.width() < 120 || size.height() < 60) // no layout to ask: keep the window's own size
        size = size.expandedTo(window->size());
    // minimumSize wins over the area, so a window bigger than a small screen keeps its minimum.
    size = size.boundedTo(area.size()).expandedTo(window->minimumSize());
    window->resize(size);
    const QRect centreOf = over && over->isVisible() ? over->frameGeometry() : area;
    QRect r(QPoint(0, 0), size);
    r.moveCenter(centreOf.center());
    // Pushed back inside the area right and bottom first, so the left and top edges win when the
    // window is still too big.
    if (r.right() > area.right())
        r.moveRight(area.right());
    if (r.bottom() > area.bottom())
        r.moveBottom(area.bottom());
    if (r.left() < area.left())
        r.moveLeft(area.left());
    if (r.top() < area.top())
        r.moveTop(area.top());
    window->move(r.topLeft());
}

void Screen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Shows from the window system, such as restoring a minimised window, do not reopen data or
    // rerun afterShow.
    if (event->spontaneous())
        return;
    if (!m_placed) {
        m_placed = true;
        placeWindow(this, mainWindow());
    }
    if (!m_filterInstalled) {
        // Installed on the application so keys are seen before the child that has the focus;
        // eventFilter keeps only those inside this screen.
        qApp->installEventFilter(this);
        m_filterInstalled = true;
    }
    if (m_mapping)
        errors().install(*m_mapping);
    // Each data set opens under its own guard, so one failure does not keep the others or
    // afterShow from running.
    for (db::DataSet* ds : std::as_const(m_open))
        run([ds] { ds->open(); });
    run([this] { afterShow(); });
}

void Screen::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (event->spontaneous())
        return;
    // Taken off on hide, so a hidden screen handles no keys.
    if (m_filterInstalled) {
        qApp->removeEventFilter(this);
        m_filterInstalled = false;
    }
    if (m_loop)
        m_loop->quit(); // a modal screen returns once it is no longer shown
}

void Screen::closeEvent(QCloseEvent* event)
{
    bool pending = false;
    for (db::DataSet* ds : std::as_const(m_watched))
        pending = pending || ds->hasPendingChanges();
    if (pending) {
        // Remembered because the question box takes the focus; it returns to the field when the
        // user stays.
        QPointer<QWidget> focus = QApplication::focusWidget();
        if (!messages().confirmDefaultNo(guardText(m_guardText), QStringLiteral("Çıkış Onayı"), this)) {
            event->ignore();
            if (focus)
                focus->setFocus(Qt::OtherFocusReason);
            return;
        }
        // Only this list is rolled back; guardClosing makes it the watched list when none was
        // given.
        for (db::DataSet* ds : std::as_const(m_cancelled))
            run([ds] { ds->cancel(); });
    }
    event->accept();
    // The flag is the one from the last openOnShow call.
    if (m_closeOnClose)
        for (db::DataSet* ds : std::as_const(m_open))
            ds->close();
    run([this] { afterClose(); });
    // Emitted last; the registry then frees a screen it owns that is no longer current.
    emit closed();
}

void Screen::rejectSearch(const QString& message, QWidget* focus, db::DataSet* results)
{
    messages().plain(message, this);
    if (results && results->isOpen())
        run([results] { results->filter(db::Criteria().raw(QStringLiteral("1 = 0"))); });
    if (focus)
        focus->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- declarations

void Screen::openOnShow(const QList<db::DataSet*>& dataSets, bool closeOnClose)
{
    // Calls add up: each adds its data sets, while the flag of the last call applies to all of
    // them.
    m_open += dataSets;
    m_closeOnClose = closeOnClose;
}

void Screen::guardClosing(const QList<db::DataSet*>& watched, GuardText text, const QList<db::DataSet*>& cancelled)
{
    m_watched = watched;
    m_guardText = text;
    m_cancelled = cancelled.isEmpty() ? watched : cancelled;
}

void Screen::enterChain(const QList<QWidget*>& fields, QAbstractButton* clickAtEnd)
{
    m_chains << Chain{fields, clickAtEnd};
}

void Screen::onEnter(QWidget* field, std::function<void()> action, AfterEnter then)
{
    // A second call for the same field replaces both its action and its follow-up.
    m_enterActions.insert(field, std::move(action));
    m_enterThen.insert(field, then);
}

// One action per key; a later call for the same key replaces the earlier one.
void Screen::onKey(int key, std::function<void()> action) { m_keys.insert(key, std::move(action)); }

void Screen::checkOnSave(db::DataSet* dataSet, std::function<bool(const db::DataSet&)> failed, const QString& message,
                         QWidget* focus)
{
    QPointer<QWidget> target = focus;
    QPointer<Screen> self = this;
    // Runs in the data set's beforePost list, possibly after the screen or field is gone, hence
    // the guarded pointers; a passing check does nothing.
    dataSet->beforePost.append([self, target, failed = std::move(failed), message](db::DataSet& d) {
        if (!self || !failed(d))
            return;
        self->messages().plain(message, self);
        if (target)
            target->setFocus(Qt::OtherFocusReason);
    });
}

// ---------------------------------------------------------------- keys

bool Screen::eventFilter(QObject* watched, QEvent* event)
{
    // m_delivering is set while handleEnter resends an Enter to its field, so that resend passes
    // straight through.
    if (event->type() != QEvent::KeyPress || m_delivering || !watched->isWidgetType())
        return false;
    auto* receiver = static_cast<QWidget*>(watched);
    // The filter sees keys for every window; only those aimed at this screen or its children are
    // handled.
    if (receiver != this && !isAncestorOf(receiver))
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // Only keys without modifiers match, the keypad aside: Shift+F2 does not run the action for
    // F2.
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    if (auto it = m_keys.constFind(key->key()); it != m_keys.constEnd()) {
        // Copied so the action still runs if it changes m_keys.
        const auto action = *it;
        // A cell being edited in a grid is written first, as leaving it would.
        run([this] {
            for (Grid* g : findChildren<Grid*>())
                g->commitEdit();
        });
        run(action);
        // The key is consumed even when the action failed.
        return true;
    }
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        return handleEnter(receiver, event);
    return false;
}

QWidget* Screen::chainFieldOf(QWidget* receiver) const
{
    // The receiver may be a part of the field (the line inside a date or list editor).
    for (QWidget* w = receiver; w && w != this; w = w->parentWidget()) {
        // Checked from the receiver outwards, so the innermost registered widget is the field.
        if (m_enterActions.contains(w))
            return w;
        for (const Chain& c : m_chains)
            if (c.fields.contains(w))
                return w;
    }
    return nullptr;
}

Screen::Chain* Screen::chainOf(QWidget* field, int* index)
{
    for (Chain& c : m_chains) {
        // A field in several chains belongs to the first one declared.
        const int i = int(c.fields.indexOf(field));
        if (i >= 0) {
            *index = i;
            return &c;
        }
    }
    return nullptr;
}

bool Screen::handleEnter(QWidget* receiver, QEvent* event)
{
    QWidget* field = chainFieldOf(receiver);
    if (!field)
        return false; // a field outside every chain: Enter does nothing special
    // The field gets its Enter first (a multi-line field its new line, a line edit its
    // editingFinished), then the chain moves on.
    QPointer<QWidget> guardReceiver = receiver;
    m_delivering = true;
    // The field sees the Enter before any action, so a line edit has already emitted
    // editingFinished.
    QCoreApplication::sendEvent(receiver, event);
    m_delivering = false;
    // The field's own handling deleted the receiver: the event counts as handled and nothing else
    // runs.
    if (!guardReceiver)
        return true;
    QPointer<Screen> self = this;
    if (auto it = m_enterActions.constFind(field); it != m_enterActions.constEnd()) {
        const auto action = *it;
        const bool ok = run(action);
        // Stay keeps the focus on the field, and a failed action also leaves it there for
        // correction.
        if (!self || !ok || m_enterThen.value(field) == AfterEnter::Stay)
            return true;
    }
    int index = -1;
    if (Chain* chain = chainOf(field, &index))
        moveAlong(*chain, index);
    return true;
}

void Screen::moveAlong(Chain& chain, int index)
{
    for (int i = index + 1; i < chain.fields.size(); ++i) {
        QWidget* next = chain.fields[i];
        // Skips hidden, disabled and unfocusable fields: in A, B, C with B disabled, Enter on A
        // focuses C.
        if (next && next->isVisible() && next->isEnabled() && next->focusPolicy() != Qt::NoFocus) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
    }
    // Past the last usable field, the end button is clicked only if enabled, under the error
    // guard.
    if (chain.clickAtEnd && chain.clickAtEnd->isEnabled()) {
        QPointer<QAbstractButton> b = chain.clickAtEnd;
        run([b] {
            if (b)
                b->click();
        });
    }
}

} // namespace screen
