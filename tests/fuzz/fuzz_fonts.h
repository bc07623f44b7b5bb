// Measures text in the layer's fonts once, so that fontconfig has read its configuration
// before the first input (see withoutLeakChecks).
#pragma once

#include "windows_api.h"

inline void warmUpFonts()
{
    HDC dc = CreateCompatibleDC(NULL);
    const int fonts[] = {SYSTEM_FONT, DEFAULT_GUI_FONT};
    for (int font : fonts) {
        HGDIOBJ old = SelectObject(dc, GetStockObject(font));
        SIZE size;
        GetTextExtentPoint32A(dc, "Kavro", 5, &size);
        SelectObject(dc, old);
    }
    DeleteDC(dc);
}
