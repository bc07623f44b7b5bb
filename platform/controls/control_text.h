// The text messages every control answers the same way.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>

#include "api/windows_api.h"

namespace kavro::platform::controls {

// WM_GETTEXT: at most size - 1 characters and a NUL; the count copied.
inline LRESULT copyTextOut(const std::string& text, WPARAM size, LPARAM buffer) {
    char* out = reinterpret_cast<char*>(buffer);
    if (!out || size == 0) return 0;
    size_t n = std::min(text.size(), static_cast<size_t>(size) - 1);
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
    return static_cast<LRESULT>(n);
}

inline std::string textArgument(LPARAM text) {
    const char* s = reinterpret_cast<const char*>(text);
    return s && !IS_INTRESOURCE(s) ? std::string(s) : std::string();
}

} // namespace kavro::platform::controls
