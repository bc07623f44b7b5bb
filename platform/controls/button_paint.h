// How a push button looks in each of its states.
#pragma once

#include "api/windows_api.h"

namespace kavro::platform::controls {

struct ButtonLook {
    RECT bounds{};
    const char* text = "";
    HFONT font = nullptr;   // null: the system font
    bool isDefault = false; // the black outer frame
    bool pushed = false;
    bool focused = false;
    bool enabled = true;
};

void paintButton(HDC hdc, const ButtonLook& look);

} // namespace kavro::platform::controls
