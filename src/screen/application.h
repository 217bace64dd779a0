#pragma once
// The program's QApplication: an error thrown from a slot or an event handler and caught by
// nobody reaches the application-wide ErrorHandler instead of ending the program.
#include <QApplication>

namespace screen {

class ErrorHandler;

class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);

    void setErrorHandler(ErrorHandler* handler) { m_handler = handler; }
    ErrorHandler* errorHandler() const { return m_handler; }

    bool notify(QObject* receiver, QEvent* event) override;

private:
    ErrorHandler* m_handler = nullptr;
};

// Loads Qt's own Turkish texts (so stock buttons read "Evet", "Hayır", "Tamam") and makes
// Turkish the default locale. Call it once, right after the application object is made.
void installTurkish(QCoreApplication& app);

// The program's look, the same on every machine: the Fusion style, check boxes whose undecided
// state is a dash in an empty box (never a greyed tick), a focus frame on the focused list
// box, and dialog buttons without icons (a theme's icons may be missing).
void installLook(QApplication& app);
} // namespace screen
