#pragma once
// Settings of the shared screen behaviour.
#include "db/settings.h"

namespace screen {

// Above this many rows a report asks before reading them (Screen::readForReport).
inline const db::Setting<qlonglong> reportRowLimit{"reports/maxRows", 20000};

} // namespace screen
