#pragma once
// The login's stored settings: the texts the login screen is filled with, which are also the
// name and password of the first user `teravel --first-user` adds to an empty user table.
#include "db/settings.h"

namespace shell::loginSetting {
inline const db::Setting<QString> defaultUser{"login/defaultUser", QStringLiteral("kormut")};
inline const db::Setting<QString> defaultPassword{"login/defaultPassword", QStringLiteral("kormut")};
} // namespace shell::loginSetting
