/*
 * Turns a template name or path into a file. templateBaseName strips the folder and the extension.
 * reportFolder picks the folder whose templates replace the built-in ones. findTemplate searches
 * that folder before the resources.
 */
#include "reports/templates.h"

#include "db/connection.h"

#include <QDir>
#include <QFileInfo>

namespace reports {

QString templateBaseName(const QString& nameOrPath)
{
    QString name = nameOrPath.trimmed();
    // Either separator counts, whichever comes last: "./rapor/Cagriizleme.fr3" keeps
    // "Cagriizleme.fr3".
    const int slash = int(std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\'))));
    if (slash >= 0)
        name = name.mid(slash + 1);
    const int dot = int(name.lastIndexOf(QLatin1Char('.')));
    // Only a dot after the first character cuts, so "Cagriizleme.fr3" gives "Cagriizleme" while
    // ".fr3" stays whole.
    if (dot > 0)
        name.truncate(dot);
    return name;
}

QString reportFolder()
{
    const QString configured = reportFolderSetting.value();
    if (!configured.isEmpty())
        return configured;
    db::Connection* c = db::Connection::main();
    // Without an open main connection there is no second source, and the result is empty.
    if (!c || !c->isOpen())
        return {};
    try {
        return c->scalar(QStringLiteral("SELECT raporyolu FROM parametreler ORDER BY ID LIMIT 1")).toString();
    } catch (const std::exception&) {
        return {}; // no parameters table or no server: the built-in templates serve
    }
}

QString findTemplate(const QString& nameOrPath)
{
    const QString base = templateBaseName(nameOrPath);
    if (base.isEmpty())
        return {};
    const QString folder = reportFolder();
    if (!folder.isEmpty()) {
        QDir dir(QDir::fromNativeSeparators(folder));
        if (dir.exists()) {
            const auto files = dir.entryInfoList({QStringLiteral("*.html"), QStringLiteral("*.htm")}, QDir::Files);
            // completeBaseName drops only the last extension; the first matching file in the
            // listing wins.
            for (const QFileInfo& f : files)
                if (f.completeBaseName().compare(base, Qt::CaseInsensitive) == 0)
                    return f.absoluteFilePath();
        }
    }
    const QString builtIn = QStringLiteral(":/templates/%1.html").arg(base);
    if (QFileInfo::exists(builtIn))
        return builtIn;
    return {};
}

} // namespace reports
