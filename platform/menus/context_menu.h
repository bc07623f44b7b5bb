// A pop-up menu opened at a point (TrackPopupMenu): a shortcut menu such as the edit
// field's. It runs its own loop until an item is chosen or the menu is dismissed.
#pragma once

#include "api/windows_api.h"

namespace kavro::platform::menus {

// With TPM_RETURNCMD the chosen command (0 for none); otherwise the command goes to
// `owner` as WM_COMMAND and the result is TRUE when one was chosen. `at` is in screen
// coordinates; the menu is kept inside the owner's top-level window.
UINT trackContextMenu(HMENU menu, UINT flags, POINT at, HWND owner);

} // namespace kavro::platform::menus
