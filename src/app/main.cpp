#include "app/cli.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    {
        QCoreApplication core(argc, argv);
        if (auto code = runCommandLine(core.arguments()))
            return *code;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QOR Yardımcı Programı"));
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("QOR Yardımcı Programı"));
    w.setCentralWidget(new QLabel(QStringLiteral("QOR Yardımcı Programı")));
    w.showMaximized();
    return app.exec();
}
