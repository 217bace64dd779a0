#pragma once
// The program's stored settings: QSettings("Trovik", "Lumen"). The connection values hs, pno,
// us, ps live at the top level; the program's own keys are grouped ("connection/", "login/",
// "sms/", "reports/", "callerid/").
//
// Every key is declared once, with its type and default, as a `Setting<T>` next to the code
// that owns it (the connection keys below; the others in their area's settings header); code
// reads and writes a key only through its declaration.
//
// The file holds the database password, so on Linux it is made readable by its owner only
// before anything is written to it.
#include "db/connection.h"

#include <QSettings>
#include <QVariant>
#include <memory>

namespace db {

class Settings {
public:
    // The settings file, created empty and owner-only when it does not exist yet (and an
    // existing file readable by others made owner-only), so no value is ever written to a file
    // others can read.
    static std::unique_ptr<QSettings> open();

    // True when the connection values have been stored.
    static bool hasConnection();
    // The stored connection values over the defaults (database "teravel", host "localhost",
    // port 3306, and the default user and password, themselves settings), with the statement
    // timeout `connection/timeout` (seconds, 15 unless set).
    static ConnectionSettings connection();
    static void storeConnection(const QString& host, int port, const QString& user, const QString& password);

    static QVariant value(const QString& key, const QVariant& defaultValue = {});
    static void setValue(const QString& key, const QVariant& value);
    static bool contains(const QString& key);
};

// One stored setting: its key and its default.
template <typename T>
class Setting {
public:
    explicit Setting(const char* key, T defaultValue = T()) : m_key(QLatin1String(key)), m_default(std::move(defaultValue)) {}

    const QString& key() const { return m_key; }
    const T& defaultValue() const { return m_default; }

    // The stored value, or the default when none is stored.
    T value() const { return convert(Settings::value(m_key)); }
    T value(const QSettings& s) const { return convert(s.value(m_key)); }
    bool isStored() const { return Settings::contains(m_key); }
    bool isStored(const QSettings& s) const { return s.contains(m_key); }

    void store(const T& v) const { Settings::setValue(m_key, QVariant::fromValue(v)); }
    void store(QSettings& s, const T& v) const { s.setValue(m_key, QVariant::fromValue(v)); }

private:
    T convert(const QVariant& v) const { return v.isValid() ? v.value<T>() : m_default; }

    QString m_key;
    T m_default;
};

// The connection values, written together by the connection settings screen and
// `teravel --write-settings`, and the fall-backs used while they are not stored.
namespace connectionSetting {
inline const Setting<QString> host{"hs", ConnectionSettings{}.host};
inline const Setting<int> port{"pno", ConnectionSettings{}.port};
inline const Setting<QString> user{"us"};
inline const Setting<QString> password{"ps"};
// The user and password used while "us" and "ps" are not stored.
inline const Setting<QString> defaultUser{"connection/defaultUser", QStringLiteral("root")};
inline const Setting<QString> defaultPassword{"connection/defaultPassword"};
// A Unix socket path; when set, the host and port are not used.
inline const Setting<QString> socket{"connection/socket"};
// Seconds a statement waits for a server that takes or answers nothing (read and write
// timeouts of every connection of the program).
inline const Setting<int> timeout{"connection/timeout", ConnectionSettings{}.readTimeoutSeconds};
} // namespace connectionSetting

} // namespace db
