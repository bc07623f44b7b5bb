// A dialog kept on the screen, as the dialog manager keeps it: one that would reach past
// the usable screen (the screen less the desktop's panels) is moved in, as little as
// needed; one larger than the screen keeps its top-left corner, and with it its caption
// and close box, on the screen.
#pragma once

#include <algorithm>

#include "base/geometry.h"

namespace kavro::platform::dialogs {

inline Rect keptOnScreen(const Rect& window, const Rect& usable) {
    if (usable.empty()) return window;
    int dx = 0, dy = 0;
    if (window.right > usable.right) dx = usable.right - window.right;
    if (window.left + dx < usable.left) dx = usable.left - window.left;
    if (window.bottom > usable.bottom) dy = usable.bottom - window.bottom;
    if (window.top + dy < usable.top) dy = usable.top - window.top;
    return window.translated(dx, dy);
}

} // namespace kavro::platform::dialogs
