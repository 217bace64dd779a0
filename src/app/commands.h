#pragma once
// The main window's commands: THE one place where a screen is wired into the program.
//
// Every menu item, navigation-tree leaf and further command of the main window names a command
// by its id (the handler's name, e.g. "SiparisAlma1Click"). A command either runs a function or
// is still empty: an empty command's menu item and tree leaf stay visible and do nothing.
//
// To wire a screen (commands.cpp):
//   1. include its header and add its library to SHELL_SCREEN_LIBS in src/app/CMakeLists.txt;
//   2. fill its line of the table:  {"SiparisAlma1Click", opens<Tfrmsiparisal>(Beside)},
//   3. if it is made hidden at start-up, put it in its place in createHiddenScreens().
// Where a menu item or tree leaf sits is in menus.cpp; a new command also needs a place there.
#include "screen/registry.h"

#include <QString>
#include <QVector>
#include <functional>

class Tfrmana;

namespace shell {

using CommandRun = std::function<void(Tfrmana&)>;

struct Command {
    QString id;
    CommandRun run;   // empty: the screen does not exist yet
};

// Opens a new instance of screen T through the registry: shown modally or beside the main
// window, re-pointing T's current-instance reference or not, with an opening mode.
template <class T>
CommandRun opens(screen::Registry::Shown shown, screen::Registry::Reference reference = screen::Registry::Repoint,
                 int openingMode = 0);

const QVector<Command>& commands();
// The command with this id, or nullptr.
const Command* findCommand(const QString& id);

// Makes, hidden and in their fixed order, the screens that exist from start-up on (their
// current-instance references point at them). Screens open their data when shown.
void createHiddenScreens(screen::Registry& registry);

} // namespace shell
