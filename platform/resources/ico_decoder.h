// Decodes ICO files: picks the image nearest the wanted size (then the most colours) and
// splits it into the colour picture and the transparency mask (see resources/resources.h).
#pragma once

#include <cstddef>
#include <optional>

#include "base/surface.h"

namespace kavro::platform::res {

struct DecodedIcon {
    Surface picture; // 0x00RRGGBB, 0 where transparent
    Surface mask;    // 0x000000 opaque, 0xFFFFFF transparent
    int bitsPerPixel = 0;
};

// Null for malformed files and for PNG-compressed images, which our art does not use.
std::optional<DecodedIcon> decodeIco(const unsigned char* data, size_t size, int wantedSize = 32);

} // namespace kavro::platform::res
