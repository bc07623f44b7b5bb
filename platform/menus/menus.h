// The menus module's one entry for the window core.
#pragma once

namespace kavro::platform::menus {

// Gives the core the menu bar painter and the ways into menu mode; called once at start.
void install();

} // namespace kavro::platform::menus
