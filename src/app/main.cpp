#include "app/cli.h"
#include "app/startup.h"

#include <QCoreApplication>

int main(int argc, char* argv[])
{
    {
        QCoreApplication core(argc, argv);
        if (auto code = runCommandLine(core.arguments()))
            return *code;
    }
    return runProgram(argc, argv);
}
