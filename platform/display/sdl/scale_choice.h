// The scale a window opens at without --scale: how many screen pixels make one pixel of
// the layer. Kept free of SDL so that the rule is tested alone.
//
// The rule: the largest whole scale at which the whole window, frame included, fits within
// two thirds of the usable screen's width and height; never less than the desktop's own
// scale (its density in steps of 96 dots per inch, or GDK_SCALE), as long as the window
// then still fits the usable screen at all; 1 to kMaxScale.
#pragma once

#include <algorithm>
#include <cmath>

#include "display/sdl/sdl_options.h"

namespace kavro::platform::display::sdl {

struct ScreenFacts {
    int usableWidth = 0; // the screen less the desktop's panels, in pixels; 0 when unknown
    int usableHeight = 0;
    float dpi = 0;        // Xft.dpi, else the density the screen reports; 0 when unknown
    int desktopScale = 0; // GDK_SCALE; 0 when unset
};

// The largest whole scale at which width x height fits within maxWidth x maxHeight (0 if none).
constexpr int largestFit(int width, int height, int maxWidth, int maxHeight) {
    if (width <= 0 || height <= 0) return kMaxScale;
    return std::clamp(std::min(maxWidth / width, maxHeight / height), 0, kMaxScale);
}

inline int chooseScale(const ScreenFacts& screen, int windowWidth, int windowHeight) {
    int density = screen.dpi > 0 ? int(std::lround(screen.dpi / 96.0f)) : 1;
    density = std::clamp(std::max(density, screen.desktopScale), 1, kMaxScale);
    if (screen.usableWidth <= 0 || screen.usableHeight <= 0) return density;
    int roomy = largestFit(windowWidth, windowHeight, screen.usableWidth * 2 / 3, screen.usableHeight * 2 / 3);
    int whole = std::max(1, largestFit(windowWidth, windowHeight, screen.usableWidth, screen.usableHeight));
    return std::max({1, roomy, std::min(density, whole)});
}

} // namespace kavro::platform::display::sdl
