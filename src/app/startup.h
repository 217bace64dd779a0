#pragma once
// The program's start: the main window, the connection (with the settings asked for when
// needed), the screens that exist from the start, the login, and the event loop. Returns the
// program's exit code.
namespace screen {
class Application;
}

int runProgram(screen::Application& app);
