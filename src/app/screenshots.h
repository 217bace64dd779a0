#pragma once
// Pictures of the program for its documentation (docs/screenshots starts the program with
// TERAVEL_SCREENSHOTS set to a folder): once the main window is up, each screen is opened in
// turn from its command, the whole desktop is saved as <folder>/<name>.png, the screen is
// closed, and at the end the program ends.
#include <QString>

class Tfrmana;

namespace shell {

void takeScreenshots(Tfrmana& mainWindow, const QString& folder);

} // namespace shell
