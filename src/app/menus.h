#pragma once
// Where the main window's commands are placed: the main menu, in its order, and the navigation
// tree's groups and leaves. Each entry names a command of commands.h by id; an entry with no id
// has no function (it is shown and does nothing).
#include <QString>
#include <QVector>

namespace shell {

struct MenuItem {
    QString caption;
    QString command;
    bool separatorBefore = false;
};

struct Menu {
    QString caption;
    QVector<MenuItem> items;
};

struct TreeLeaf {
    QString caption;
    QString command;
};

struct TreeGroup {
    QString caption;
    QVector<TreeLeaf> leaves;
};

const QVector<Menu>& mainMenu();
const QVector<TreeGroup>& navigationTree();

// The command of the first tree leaf whose text is exactly this (case and accents count), or
// an empty text when no leaf has it (a group node, for one).
QString treeLeafCommand(const QString& text);

} // namespace shell
