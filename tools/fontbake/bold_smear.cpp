/*
 * Builds the bold bitmap from the untouched original, so an added pixel never spreads further.
 */
#include "bold_smear.h"

namespace kavro::fontbake {

RenderedGlyph smearedAcross(const RenderedGlyph& glyph) {
    RenderedGlyph bold = glyph;
    // Zero-advance glyphs, such as control characters, still take no room.
    if (glyph.advance > 0) ++bold.advance;
    if (glyph.width == 0 || glyph.height == 0) return bold;
    bold.width = glyph.width + 1;
    bold.coverage.assign(size_t(bold.width) * glyph.height, 0);
    for (int y = 0; y < glyph.height; ++y) {
        const uint8_t* row = glyph.coverage.data() + size_t(y) * glyph.width;
        auto ink = [&](int x) { return x >= 0 && x < glyph.width && row[x] != 0; };
        uint8_t* out = bold.coverage.data() + size_t(y) * bold.width;
        // A row 101 becomes 1011: the gap stays open and the last stroke fills the added column.
        for (int x = 0; x < bold.width; ++x)
            if (ink(x) || (ink(x - 1) && !ink(x + 1))) out[x] = 255;
    }
    return bold;
}

} // namespace kavro::fontbake
