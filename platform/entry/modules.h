// The layer's own window classes and hooks: controls, dialogs and menus.
#pragma once

namespace kavro::platform {

// Installs them once, after the window system has started and before the program runs.
void installModules();

} // namespace kavro::platform
