// The preferences file: the Show Playable Cards option and the last name entered.
#pragma once

#include "windows_api.h"

// The whole file: 104 bytes, little-endian.
struct PrefsRecord {
    LONG showPlayable; // 0 off, anything else on; the game writes 0 or 1
    char name[100];    // playerName, NUL-ended; the bytes after the NUL are not significant
};

extern const char prefsFileName[];

void loadPreferences(HWND window);
void savePreferences();
