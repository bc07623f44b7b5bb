// How large the page shows the game: the main window as large as the page's area allows,
// at a whole scale (every picture pixel a square of device pixels) wherever that fills at
// least 85 % of the side that limits it, else at the largest fraction that fits, drawn
// sharp (sharp_scale.h). Below a whole scale of 1 the same fraction shows it smaller,
// whole, rather than cut.
#pragma once

#include <algorithm>
#include <cmath>

namespace kavro::platform::display::web {

inline constexpr double kWholeScaleShare = 0.85;
inline constexpr double kSmallestScale = 0.25; // a window is never drawn smaller than this

// The factor from picture pixels to device pixels for a window of width x height on an
// area of areaWidth x areaHeight device pixels, within a page of pageWidth x pageHeight
// (the area and the page's own strip or buttons): the share is of the page's side.
inline double fillScale(int width, int height, int areaWidth, int areaHeight, int pageWidth, int pageHeight) {
    if (width <= 0 || height <= 0 || areaWidth <= 0 || areaHeight <= 0) return 1;
    const double across = double(areaWidth) / width, down = double(areaHeight) / height;
    const double fit = std::min(across, down);
    const double whole = std::floor(fit);
    const double share = across <= down ? whole * width / std::max(pageWidth, areaWidth)
                                        : whole * height / std::max(pageHeight, areaHeight);
    if (whole >= 1 && share >= kWholeScaleShare) return whole;
    return std::max(fit, kSmallestScale);
}

inline bool isWholeScale(double factor) { return factor >= 1 && factor == std::floor(factor); }

// A picture side's length on the page: exact at a whole scale, the fraction rounded down.
inline int deviceLength(int pictureLength, double factor) {
    if (isWholeScale(factor)) return pictureLength * static_cast<int>(factor);
    return std::max(1, static_cast<int>(std::floor(pictureLength * factor)));
}

} // namespace kavro::platform::display::web
