// The system menu of a top-level window: the window commands its style and state allow.
#pragma once

#include "api/windows_api.h"

namespace kavro::platform::menus {

// A bar of one pop-up, made afresh for each opening (MenuStore::destroy frees it). A window
// that can be minimised, maximised or sized gets Restore, Move, Size, Minimize, Maximize and
// Close, each greyed where it cannot apply now; any other (a dialog) Move and Close. Close
// is the default item. The items' ids are the SC_* commands they send.
HMENU createSystemMenu(HWND topLevel);

} // namespace kavro::platform::menus
