#include "app/cli.h"
#include "screen/application.h"
#include "app/startup.h"

int main(int argc, char* argv[])
{
    // A command runs without a window; the program itself makes its one application object.
    if (argc > 1 && isCommand(argv[1])) {
        QCoreApplication core(argc, argv);
        if (auto code = runCommandLine(core.arguments()))
            return *code;
        return 2;
    }
    screen::Application app(argc, argv);
    return runProgram(app);
}
