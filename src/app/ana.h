#pragma once
// The main window: the menu, the navigation tree and the further commands (all of them run
// through the command table of commands.h), the working parameters the backup commands read,
// and the exit confirmation. It holds the program's one database connection for its whole life.
#include "app/backup.h"

#include <QMainWindow>

class QLabel;
class QMenu;
class QTreeWidget;
class TfrmYedekIslemi;
class QTreeWidgetItem;

namespace db {
class Connection;
class DataSet;
} // namespace db
namespace screen {
class Registry;
class Screen;
} // namespace screen

class Tfrmana : public QMainWindow {
    Q_OBJECT
public:
    Tfrmana(screen::Registry& registry, db::Connection& VTBaglantisi, QWidget* parent = nullptr);
    ~Tfrmana() override;

    screen::Registry& registry() const { return m_registry; }
    db::Connection& VTBaglantisi() const { return m_VTBaglantisi; }

    // Applies the stored connection settings and opens the connection (asking for settings
    // when there are none, and trying twice). False: the program cannot go on.
    bool AyarOku();

    // Set by the login screen when a login succeeds; never returns to false.
    void setLoginAccepted() { m_loginAccepted = true; }
    bool loginAccepted() const { return m_loginAccepted; }
    // The account that logged in (the user definitions screen keeps it from removing itself).
    void setCurrentUserId(int id) { m_currentUserId = id; }
    int currentUserId() const { return m_currentUserId; }
    // The name of that account, shown in the status bar.
    void setCurrentUserName(const QString& name);

    // The screens shown now (the "Pencere" menu lists them; exit closes them first).
    static QList<screen::Screen*> openScreens();
    // Shows the server, the user, the caller-ID source and its state and the calls waiting.
    void updateStatusBar();

    // Runs the command with this id (menu items, tree leaves and further commands all come
    // here). An unknown id or a command without a screen yet does nothing.
    virtual void runCommand(const QString& id);

    // The navigation tree's double-click: the leaf whose text equals the selected node's opens
    // its screen; a group node opens nothing.
    void TreeView1DblClick();

    // Backup and restore: run the command files of the working folder read when the window was
    // shown, in a window that shows their progress and outcome (returned; nullptr when nothing
    // started, the reason told in a message). A restore first names the dump and its date and
    // goes on only when the operator says Yes.
    TfrmYedekIslemi* YedekAlma1Click();
    TfrmYedekIslemi* YedegiGeriYukleme1Click();

    // The menu item with these captions (for tests and screenshots).
    QAction* menuAction(const QString& menu, const QString& item) const;

    QTreeWidget* TreeView1 = nullptr;
    db::DataSet* tbparametreler = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenu();
    void buildStatusBar();
    void fillWindowMenu(QMenu* menu);
    QWidget* buildSidePanel();
    QWidget* buildCentre();
    QString commandFile(backup::Command command) const;

    screen::Registry& m_registry;
    db::Connection& m_VTBaglantisi;
    bool m_loginAccepted = false;
    int m_currentUserId = 0;
    bool m_ending = false;
    QString m_currentUserName;
    bool m_followingLogger = false;
    QLabel* m_statusServer = nullptr;
    QLabel* m_statusUser = nullptr;
    QLabel* m_statusCallerId = nullptr;
    QLabel* m_statusWaiting = nullptr;
};
