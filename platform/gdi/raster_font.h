// The layer's fonts: raster fonts rendered once at build time (tools/fontbake), every byte
// of Windows-1252 for each face and pixel size the layer draws with, compiled into the
// program as constant tables. Nothing about fonts is looked up or rendered at run time.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kavro::platform::gdi {

struct RasterGlyph {
    uint32_t offset; // of its first coverage byte in the font's coverage table
    int8_t left;     // pen position to the bitmap's first column
    int8_t top;      // baseline up to the bitmap's first row
    uint8_t width;
    uint8_t height;
    uint8_t advance; // whole pixels; a run is as wide as its glyphs' advances added up
    uint8_t unused[3];
};
// The generator writes glyphs as positional initialisers in this order.
static_assert(sizeof(RasterGlyph) == 12 && offsetof(RasterGlyph, left) == 4 && offsetof(RasterGlyph, advance) == 8,
              "RasterGlyph layout");

struct RasterFont {
    const char* family;
    bool bold;
    int pixelSize;
    int ascent;                // baseline below the cell's top
    int descent;               // cell's bottom below the baseline
    const RasterGlyph* glyphs; // 256, by byte; control characters are empty with no advance
    const uint8_t* coverage;   // each glyph's width * height rows, 0 (none) or 255 (ink)
    const char* source;        // the outline font it was rendered from, and its copyright notice
};

struct RasterFontSet {
    const RasterFont* fonts;
    size_t count;
    size_t system; // the paint default
    size_t fixed;  // OEM_FIXED_FONT, ANSI_FIXED_FONT
    // The family that stands in for a face asked for and not baked, and the pixel size per
    // point at which its strikes were chosen to fit the dialog base units.
    const char* dialogFamily;
    double dialogPixelsPerPoint;
};

// Made by the generator.
extern const RasterFontSet kRasterFonts;

} // namespace kavro::platform::gdi
