#pragma once
// Finding a report template. A template is named by its file's base name: a fixed path such as
// "D:/Yedekler/Melvar_Rapor/siparisFisi.fr3" or "./rapor/Cagriizleme.fr3" names the template
// "siparisFisi" or "Cagriizleme". It is looked for as <name>.html in the report folder and then
// among the templates built into the program.
#include "db/settings.h"

#include <QString>

namespace reports {

// The base name of a template given by name or by a path (Windows or Unix separators).
QString templateBaseName(const QString& nameOrPath);

// A folder of templates that take the place of the shipped ones.
inline const db::Setting<QString> reportFolderSetting{"reports/folder"};

// The report folder: the setting reportFolderSetting when set, otherwise the working parameters'
// report folder (parametreler.raporyolu, first row) when the database can say; may be empty.
QString reportFolder();

// The file of a template: in the report folder (the name compared without regard to case),
// else the built-in one (":/templates/<name>.html"), else an empty text.
QString findTemplate(const QString& nameOrPath);

} // namespace reports
