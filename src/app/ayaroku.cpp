/*
 * Opens the program's database connection from the stored settings and tries at most twice. When
 * no settings are stored, the settings screen is shown before the first try; after a failed first
 * try it is shown again. Each setback is told through screen::Messages, and a second failure goes
 * to the error handler as a db::ServerError carrying the server's own text.
 */
#include "app/ayaroku.h"

#include "screen/errorhandler.h"
#include "screen/messages.h"
#include "db/connection.h"
#include "db/errors.h"
#include "db/settings.h"

namespace {

const QString kTitle = QStringLiteral("Bağlantı Hatası !");

// Host, port, user and password from the settings over the connection's fixed definition.
bool openWithStoredSettings(db::Connection& connection, const QString& database, QString* error)
{
    // Every field comes from the stored settings except the database name, which the caller fixes.
    db::ConnectionSettings s = db::Settings::connection();
    s.database = database;
    return connection.open(s, error);
}

} // namespace

bool AyarOku(db::Connection& connection, screen::Messages& messages, screen::ErrorHandler& errors,
             const std::function<void()>& showSettingsScreen, const QString& database)
{
    using screen::Buttons;
    using screen::MessageKind;

    if (!db::Settings::hasConnection()) {
        messages.dialog(QStringLiteral("Ayar dosyası bulunamadı.."), kTitle, MessageKind::Error, Buttons::Ok);
        showSettingsScreen();
        if (!db::Settings::hasConnection()) {
            messages.dialog(QStringLiteral("Ayar yapmadan kullanılamaz.."), kTitle, MessageKind::Error, Buttons::Ok);
            return false;
        }
    }

    QString error;
    if (openWithStoredSettings(connection, database, &error))
        return true;

    messages.dialog(QStringLiteral("Veritabanı Bağlantısı Sağlanamadı!\nLütfen Ayarları Kontrol Ediniz.."), kTitle,
                    MessageKind::Error, Buttons::Ok);
    showSettingsScreen();
    // The operator may leave the screen without saving; with still no settings there is no second
    // try.
    if (!db::Settings::hasConnection())
        return false;
    if (openWithStoredSettings(connection, database, &error))
        return true;
    // No third attempt: the server's own text, and the program ends.
    errors.handle(db::ServerError(error));
    return false;
}
