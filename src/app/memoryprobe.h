#pragma once
// The memory measurement (bench/, `teravel --memory-after-screens`): after a real login, the
// screen of every command of the command table is opened once, each list is scrolled down to
// the end of the rows it read when it opened, and the program's resident memory is printed on
// standard output before the program ends:
//
//   VmRSS 123456 kB
//   VmHWM 234567 kB
//
// Messages go to standard error instead of message boxes, and a dialog that is not a screen is
// closed, so nothing waits for an operator.
#include <QString>

class QCoreApplication;
class Tfrmana;

namespace screen {
class Registry;
}

namespace shell {

inline const QString kMemoryOption = QStringLiteral("--memory-after-screens");

// True when the program was started to measure its memory.
bool measuringMemory();

// Messages that write to standard error and answer every question with No (OK for OK-only
// messages); installed in the registry before the login.
void quietMessages(screen::Registry& registry);

// The user name and password, two lines on standard input (never on the command line, where
// every user of the machine could read them).
struct LoginLines {
    QString name;
    QString password;
};
LoginLines readLoginLines();

// Opens every screen, scrolls, prints the memory and ends the event loop (code 0; 1 when an
// error was shown on the way, such as a screen that could not open its data).
void openEveryScreenAndMeasure(Tfrmana& mainWindow);

// The program's resident memory and its peak, in kB, from /proc/self/status (0 when unknown).
struct Memory {
    qint64 rssKb = 0;
    qint64 peakKb = 0;
};
Memory residentMemory();

} // namespace shell
