// One baked raster font at one pixel size, as text is measured and drawn with it.
#pragma once

#include <string_view>

#include "gdi/raster_font.h"

namespace kavro::platform::gdi {

using Glyph = RasterGlyph;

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
    // The width of a run of 8-bit text: its characters' widths added up, with no pairs
    // spaced apart, so a caret placed by single characters stands where the run ends.
    int runWidth(std::string_view text) const {
        int width = 0;
        for (char c : text) width += glyph(static_cast<unsigned char>(c)).advance;
        return width;
    }

private:
    const RasterFont* font_;
};

} // namespace kavro::platform::gdi
