#include "app/cli.h"
#include "screen/application.h"
#include "app/startup.h"

int main(int argc, char* argv[])
{
    {
        QCoreApplication core(argc, argv);
        if (auto code = runCommandLine(core.arguments()))
            return *code;
    }
    screen::Application app(argc, argv);
    return runProgram(app);
}
