#include "app/memoryprobe.h"

#include "app/ana.h"
#include "app/commands.h"
#include "screen/messages.h"
#include "screen/registry.h"
#include "screen/screen.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QHeaderView>
#include <QPointer>
#include <QScrollBar>
#include <QTextStream>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <typeindex>

namespace shell {

namespace {

// Commands that open no screen: leaving the program, and the backup and restore, which run
// command files in processes of their own.
const QStringList kNoScreen = {QStringLiteral("Cikis1Click"), QStringLiteral("spSkinButton4Click"),
                               QStringLiteral("YedekAlma1Click"), QStringLiteral("YedegiGeriYukleme1Click")};

QTextStream& err()
{
    static QTextStream s(stderr);
    return s;
}

class QuietMessages : public screen::Messages {
public:
    void plain(const QString& text, QWidget*) override { err() << "message: " << text << Qt::endl; }
    screen::Answer dialog(const QString& text, const QString& title, screen::MessageKind kind, screen::Buttons buttons,
                          QWidget*) override
    {
        if (kind == screen::MessageKind::Error)
            ++errors;
        err() << (kind == screen::MessageKind::Error ? "error" : "message") << " (" << title << "): " << text
              << Qt::endl;
        return buttons == screen::Buttons::Ok ? screen::Answer::Ok : screen::Answer::No;
    }
    int errors = 0;
};

QuietMessages& quiet()
{
    static QuietMessages messages;
    return messages;
}

// The lists of a screen, on every page of it: its grids and other item views, not their
// headers nor the pop-ups of its combo boxes (windows of their own).
QList<QAbstractItemView*> listsOf(QWidget* screen)
{
    QList<QAbstractItemView*> lists;
    for (QAbstractItemView* v : screen->findChildren<QAbstractItemView*>())
        if (v->model() && v->window() == screen && !qobject_cast<QHeaderView*>(v))
            lists << v;
    return lists;
}

// Scrolls each list down to its last row, as an operator drags the scroll bar to the end: a
// data set's list reads its next batch there, as it does for the operator.
void scrollToEnd(screen::Screen* s)
{
    for (QAbstractItemView* v : listsOf(s)) {
        const int before = v->model()->rowCount(v->rootIndex());
        v->verticalScrollBar()->setValue(v->verticalScrollBar()->maximum());
        QCoreApplication::processEvents();
        err() << "  list " << v->objectName() << ": " << before << " rows, " << v->model()->rowCount(v->rootIndex())
              << " after scrolling" << Qt::endl;
    }
}

struct Tour {
    Tfrmana& window;
    QStringList ids;
    int next = 0;
    qint64 lastRss = 0;
    QList<QPointer<screen::Screen>> scrolled;
};

void finish(Tour& tour)
{
    // Let deferred work (data opened after show, freed screens) settle before measuring.
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    const Memory m = residentMemory();
    std::printf("VmRSS %lld kB\nVmHWM %lld kB\n", static_cast<long long>(m.rssKb), static_cast<long long>(m.peakKb));
    std::fflush(stdout);
    err() << "opened " << tour.ids.size() << " screens, " << quiet().errors << " errors" << Qt::endl;
    // A screen that failed to open its data holds less than it should: the figure is not the
    // program's, and the run says so by its exit code.
    QCoreApplication::exit(m.rssKb > 0 && quiet().errors == 0 ? 0 : 1);
}

void step(const std::shared_ptr<Tour>& tour)
{
    // A dialog that is not a screen (a file dialog, a message box of Qt's own) is closed, and
    // the tour goes on once its event loop has ended.
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && !qobject_cast<screen::Screen*>(modal)) {
        err() << "closed the dialog " << modal->metaObject()->className() << " \"" << modal->windowTitle() << "\""
              << Qt::endl;
        if (auto* d = qobject_cast<QDialog*>(modal))
            d->reject();
        else
            modal->close();
        QTimer::singleShot(0, &tour->window, [tour] { step(tour); });
        return;
    }
    // The screens the last command showed: their lists scrolled, and what the command cost.
    for (screen::Screen* s : Tfrmana::openScreens()) {
        if (tour->scrolled.contains(s))
            continue;
        tour->scrolled << s;
        err() << "screen " << s->objectName() << " \"" << s->windowTitle() << "\"" << Qt::endl;
        scrollToEnd(s);
    }
    const qint64 rss = residentMemory().rssKb;
    if (tour->next > 0)
        err() << "after " << tour->ids[tour->next - 1] << ": " << rss << " kB (+" << rss - tour->lastRss << ")"
              << Qt::endl;
    tour->lastRss = rss;
    if (tour->next >= tour->ids.size()) {
        finish(*tour);
        return;
    }
    const QString id = tour->ids[tour->next++];
    // The next step runs in the event loop of a modal screen this command opens (the screen
    // stays open, so its memory counts), or in the main loop once a screen beside is shown.
    QTimer::singleShot(0, &tour->window, [tour] { step(tour); });
    tour->window.runCommand(id);
}

} // namespace

bool measuringMemory()
{
    return QCoreApplication::arguments().contains(kMemoryOption);
}

void quietMessages(screen::Registry& registry)
{
    registry.setMessages(quiet());
}

LoginLines readLoginLines()
{
    QTextStream in(stdin);
    LoginLines l;
    l.name = in.readLine();
    l.password = in.readLine();
    return l;
}

void openEveryScreenAndMeasure(Tfrmana& mainWindow)
{
    auto tour = std::shared_ptr<Tour>(new Tour{mainWindow, {}, 0, 0, {}});
    // Each screen once: commands that open the same screen class (in another mode or as a
    // new row) share the function type of opens<T>.
    QList<std::type_index> seen;
    for (const Command& c : commands()) {
        if (!c.run || kNoScreen.contains(c.id))
            continue;
        const std::type_index type(c.run.target_type());
        if (seen.contains(type))
            continue;
        seen << type;
        tour->ids << c.id;
    }
    QTimer::singleShot(0, &mainWindow, [tour] { step(tour); });
}

Memory residentMemory()
{
    Memory m;
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return m;
    for (const QByteArray& line : f.readAll().split('\n')) {
        const QList<QByteArray> parts = line.simplified().split(' ');
        if (parts.size() < 2)
            continue;
        if (parts[0] == "VmRSS:")
            m.rssKb = parts[1].toLongLong();
        else if (parts[0] == "VmHWM:")
            m.peakKb = parts[1].toLongLong();
    }
    return m;
}

} // namespace shell
