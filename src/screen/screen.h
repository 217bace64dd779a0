#pragma once
// The base of every screen. A screen declares, in its constructor, what it needs and the base
// does the wiring:
//
//   Tfrmcari::Tfrmcari(screen::Registry& r, QWidget* parent) : Screen(r, parent) {
//       ...build widgets, tbCari = new db::DataSet(this); tbCari->setTable("cari"); ...
//       openOnShow({tbCari, quIl});                          // opened when shown, closed on close
//       guardClosing({tbCari});                              // "Çıkış Onayı" over pending changes
//       enterChain({edAd, edSoyad, edTelefon, edAdres});     // Enter moves along
//       enterChain({edKullanici, edParola}, btnTamam);       // Enter in the last field clicks
//       onEnter(edAra, [this] { sorguOlustur(); });          // Enter-key search
//       onKey(Qt::Key_F2, [this] { tbCari->append(); });     // anywhere inside the screen
//       checkOnSave(tbCari, [](auto& d) { return d.text("Ad").isEmpty(); }, "Ad giriniz", edAd);
//       bind(edAd, tbCari, "Ad");                            // data-bound editors (Binder)
//       useErrorMapping(screen::MyException::standard());   // installed when shown
//   }
//
// Errors thrown by the actions given here are shown through the application-wide handler.
#include "screen/binder.h"
#include "screen/myexception.h"
#include "screen/reportoutput.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QAbstractButton;
class QEventLoop;

namespace db {
class DataSet;
}

namespace screen {

class ErrorHandler;
class Messages;
class Registry;

class Screen : public QWidget {
    Q_OBJECT
public:
    enum class GuardText {
        PendingChanges, // "Yarım kalan değişiklikler var.Kapatırsanız bu değişiklikler yok sayılacak.Devam etmek istermisiniz?"
        UnfinishedWork  // "Yarın kalan işleminiz var.Çıkmak İstiyormusunuz?"
    };
    enum class AfterEnter { Stay, MoveOn };

    explicit Screen(Registry& registry, QWidget* parent = nullptr);
    ~Screen() override;

    Registry& registry() const { return *m_registry; }
    Messages& messages() const;
    ErrorHandler& errors() const;

    // A small number set by the opener before the screen is shown; each screen says what it selects.
    int openingMode() const { return m_openingMode; }
    void setOpeningMode(int mode) { m_openingMode = mode; }

    // Shows the screen as a window beside the main window.
    void showBeside();
    // Shows the screen modally and returns when it has been closed.
    void execModal();

    // Runs f; an error it throws is shown through the error handler. False when f failed.
    bool run(const std::function<void()>& f);

    // Shows a report in the preview (or prints it at once) through the registry's report output.
    void showReport(const reports::Report& report, ReportOutput::Action action = ReportOutput::Action::Preview);
    // Reads every row the data sets hold before a report prints them. Over more rows than the
    // setting reports/maxRows (20,000 unless set) it asks first ("Büyük Rapor") and shows its
    // progress while reading; false when the operator said No or stopped it.
    bool readForReport(const QList<db::DataSet*>& dataSets);

    // Sizes a window for its content (at least its layout's size hint, at most the desktop) and
    // centres it over `over` (the desktop when null), wholly inside the desktop. Every screen is
    // placed so the first time it is shown.
    static void placeWindow(QWidget* window, QWidget* over);
    // The program's main window, when one is shown.
    QWidget* mainWindow() const;

    // A search the operator typed wrong: shows the message, puts the focus on the field and
    // empties `results`, so no earlier rows stay in the grid looking like this search's.
    void rejectSearch(const QString& message, QWidget* focus, db::DataSet* results);

    // The texts of the closing guard.
    static QString guardText(GuardText text);

    // Set by the registry for screens it made (they are freed once closed and no longer current).
    bool isOwnedByRegistry() const { return m_ownedByRegistry; }
    void setOwnedByRegistry(bool owned) { m_ownedByRegistry = owned; }

signals:
    // After the screen has closed (its data sets closed).
    void closed();

protected:
    // ---- Declarations, made in the constructor ----
    // Data sets opened, in this order, when the screen is shown (a failure is reported and the
    // screen stays without that data), and closed when it closes unless told otherwise.
    void openOnShow(const QList<db::DataSet*>& dataSets, bool closeOnClose = true);
    // Before closing: when one of the watched data sets has pending changes, asks with the
    // chosen text, titled "Çıkış Onayı". Yes cancels the pending changes of `cancelled` (the
    // watched ones unless given) and closes; No keeps the screen as it was, focus included.
    void guardClosing(const QList<db::DataSet*>& watched, GuardText text = GuardText::PendingChanges,
                      const QList<db::DataSet*>& cancelled = {});
    // Enter in one of the fields moves the focus to the next one that can take it (Enter still
    // reaches the field itself, so a multi-line field keeps its new line). Enter in the last
    // field clicks `clickAtEnd` when given.
    void enterChain(const QList<QWidget*>& fields, QAbstractButton* clickAtEnd = nullptr);
    // Enter in the field runs the action (an Enter-key search), then moves along the field's
    // chain when asked to.
    void onEnter(QWidget* field, std::function<void()> action, AfterEnter then = AfterEnter::Stay);
    // A function key (or any key without modifiers) handled wherever the focus is in the screen.
    void onKey(int key, std::function<void()> action);
    // A save-time check on a data set: when `failed` holds just before a row is saved, shows
    // the plain message and moves the focus to `focus`; the save goes on all the same.
    void checkOnSave(db::DataSet* dataSet, std::function<bool(const db::DataSet&)> failed, const QString& message,
                     QWidget* focus = nullptr);
    // The error mapping this screen installs when it is shown (it stays after the screen closes).
    void useErrorMapping(const MyException& mapping) { m_mapping = mapping; }
    // Frees the screen when it closes (instead of hiding it).
    void freeOnClose() { setAttribute(Qt::WA_DeleteOnClose); }

    // Data-bound editors: see Binder.
    Binder& binder() { return *m_binder; }
    template <class W, class... A> void bind(W* widget, db::DataSet* ds, const QString& field, A&&... more)
    {
        m_binder->bind(widget, ds, field, std::forward<A>(more)...);
    }

    // ---- Steps a screen may add to ----
    // After the declared data sets have been opened on show.
    virtual void afterShow() {}
    // After the screen has closed.
    virtual void afterClose() {}

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Chain {
        QList<QWidget*> fields;
        QPointer<QAbstractButton> clickAtEnd;
    };

    bool handleEnter(QWidget* receiver, QEvent* event);
    void moveAlong(Chain& chain, int index);
    Chain* chainOf(QWidget* field, int* index);
    QWidget* chainFieldOf(QWidget* receiver) const;

    Registry* m_registry;
    Binder* m_binder;
    QEventLoop* m_loop = nullptr;
    int m_openingMode = 0;
    bool m_ownedByRegistry = false;
    bool m_filterInstalled = false;
    bool m_placed = false;
    bool m_delivering = false;
    QList<db::DataSet*> m_open;
    bool m_closeOnClose = true;
    QList<db::DataSet*> m_watched, m_cancelled;
    GuardText m_guardText = GuardText::PendingChanges;
    QList<Chain> m_chains;
    QHash<QWidget*, std::function<void()>> m_enterActions;
    QHash<QWidget*, AfterEnter> m_enterThen;
    QHash<int, std::function<void()>> m_keys;
    std::optional<MyException> m_mapping;
};

} // namespace screen
