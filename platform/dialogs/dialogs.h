// Modal dialogs from resource templates and the dialog manager.
#pragma once

namespace kavro::platform::dialogs {

// The class of every dialog window. Called once by the core at start.
void registerClasses();

inline constexpr const char* kDialogClassName = "#32770";

} // namespace kavro::platform::dialogs
