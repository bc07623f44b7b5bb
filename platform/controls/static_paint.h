// How a static control looks: its text or picture on the dialog grey.
#pragma once

#include "api/windows_api.h"

namespace kavro::platform::controls {

struct StaticLook {
    RECT bounds{};
    UINT kind = SS_LEFT;  // SS_LEFT, SS_CENTER, SS_RIGHT, SS_LEFTNOWORDWRAP or SS_BITMAP
    bool prefixes = true; // '&' marks a mnemonic
    const char* text = "";
    HFONT font = nullptr; // null: the system font
    HBITMAP bitmap = nullptr;
    bool enabled = true;
};

void paintStatic(HDC hdc, const StaticLook& look);

} // namespace kavro::platform::controls
