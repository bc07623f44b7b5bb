// Icon 107 and the larger renderings of its motif for the desktop.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pixel_map.h"

namespace kavro::artgen {

struct IconArt {
    IndexedImage image;       // 32 x 32, base colours
    std::vector<bool> opaque; // false where the desktop shows through
};

IconArt drawIcon(const PixelMapBook& book);

// The same motif drawn smoothly at size x size pixels, with a transparent background (RGBA).
std::vector<uint8_t> drawLargeIcon(int size);

// The motif on an opaque square of the desk's colour, kept within the middle circle of 80 %
// of its width that a launcher keeps whatever shape it cuts the icon to ("maskable").
std::vector<uint8_t> drawMaskableIcon(int size);

} // namespace kavro::artgen
