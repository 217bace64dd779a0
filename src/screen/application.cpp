#include "screen/application.h"

#include "screen/errorhandler.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdio>

namespace screen {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        if (m_handler)
            m_handler->handle(e);
        else
            std::fprintf(stderr, "Unhandled error: %s\n", e.what());
    }
    return false;
}

void installTurkish(QCoreApplication& app)
{
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    auto* tr = new QTranslator(&app);
    if (tr->load(QLocale(QLocale::Turkish), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(tr);
    else
        delete tr;
}

} // namespace screen
