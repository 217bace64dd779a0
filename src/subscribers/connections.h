#pragma once
// Connects the subscriber screens with the screens they hand customers and numbers to, and
// tells the order entry screen how to open the subscriber query. Called once at start-up.
namespace subscribers {

void connectScreens();

} // namespace subscribers
