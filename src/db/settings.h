#pragma once
// The program's stored settings: QSettings("Trovik", "Lumen"). The connection values hs, pno,
// us, ps live at the top level; the program's own keys are grouped. On Linux the file is kept
// readable by its owner only, since it holds the database password.
#include "db/connection.h"

#include <QSettings>
#include <memory>

namespace db {

class Settings {
public:
    static std::unique_ptr<QSettings> open();
    // Restricts the settings file to its owner (after writing).
    static void protect(QSettings& s);

    // True when the connection values have been stored.
    static bool hasConnection();
    // The stored connection values over the defaults (database "teravel", host "localhost",
    // port 3306, and the default user and password, themselves settings).
    static ConnectionSettings connection();
    static void storeConnection(const QString& host, int port, const QString& user, const QString& password);

    // Any other value, with its default.
    static QVariant value(const QString& key, const QVariant& defaultValue = {});
    static void setValue(const QString& key, const QVariant& value);
};

} // namespace db
