#pragma once
// main() for a widget test: runs the test object under the program's own application class, so
// an error thrown from a slot or an event handler reaches the error handler as in the program.
// The test links teravel_screen.
#include "screen/application.h"

#include <QtTest>

#define TERAVEL_SCREEN_TEST_MAIN(TestObject)                                                                           \
    int main(int argc, char* argv[])                                                                                   \
    {                                                                                                                  \
        screen::Application app(argc, argv);                                                                           \
        TestObject tc;                                                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                                          \
    }
