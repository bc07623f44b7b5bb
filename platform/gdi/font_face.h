// One baked raster font at one pixel size, as text is measured and drawn with it.
#pragma once

#include <string_view>

#include "gdi/raster_font.h"

namespace kavro::platform::gdi {

using Glyph = RasterGlyph;

// Hinting rounds each glyph's advance on its own; between two glyphs whose bearings moved
// apart (or together) by more than half a pixel this takes the pixel back, so spacing
// stays even while the stems stay on whole pixels.
// A space keeps its whole width: word gaps of two pixels read as none.
inline int pairAdjust(const Glyph& previous, const Glyph& next) {
    if (previous.width == 0 || previous.height == 0 || next.width == 0 || next.height == 0) return 0;
    int drift = previous.rsbDelta - next.lsbDelta;
    if (drift > 32) return -1;
    if (drift < -31) return 1;
    return 0;
}

class FontFace {
public:
    explicit constexpr FontFace(const RasterFont& font) : font_(&font) {}

    int pixelSize() const { return font_->pixelSize; }
    int ascent() const { return font_->ascent; }
    int descent() const { return font_->descent; }
    int height() const { return font_->ascent + font_->descent; }
    std::string_view family() const { return font_->family; }
    bool bold() const { return font_->bold; }

    // The glyph of a 1252 byte; control characters are empty and take no room.
    const Glyph& glyph(unsigned char byte) const { return font_->glyphs[byte]; }
    // Its width * height coverage, row by row.
    const uint8_t* coverage(const Glyph& g) const { return font_->coverage + g.offset; }
    int advance(unsigned char byte) const { return glyph(byte).advance; }
    // The width of a run of 8-bit text, its spacing corrected as it is drawn.
    int runWidth(std::string_view text) const {
        int width = 0;
        const Glyph* previous = nullptr;
        for (char c : text) {
            const Glyph& g = glyph(static_cast<unsigned char>(c));
            if (previous) width += pairAdjust(*previous, g);
            width += g.advance;
            previous = &g;
        }
        return width;
    }

private:
    const RasterFont* font_;
};

} // namespace kavro::platform::gdi
