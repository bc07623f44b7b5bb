// Renders an outline font at one pixel size into the glyphs of a raster font, with
// FreeType: every byte of Windows-1252, each glyph's pixels (ink or none), bearings and advance as
// the hinter left them, and the strike's line metrics.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "font_files.h"

struct FT_LibraryRec_;

namespace kavro::fontbake {

struct RenderedGlyph {
    int left = 0; // pen position to the bitmap's first column
    int top = 0;  // baseline up to the bitmap's first row
    int width = 0;
    int height = 0;
    int advance = 0;               // whole pixels to the next glyph's pen position
    std::vector<uint8_t> coverage; // width * height, 0 (none) or 255 (ink)
};

struct Strike {
    std::string family; // as the file names itself
    bool bold = false;
    int pixelSize = 0;
    int ascent = 0;
    int descent = 0;
    std::string notice; // the font's copyright notice and licence, as the file states them
    std::string licence;
    std::array<RenderedGlyph, 256> glyphs;

    int height() const { return ascent + descent; }
    // Mean advance over A-Z and a-z: what dialog base units are measured by.
    double averageLetterWidth() const;
};

class Rasterizer {
public:
    Rasterizer();
    ~Rasterizer();
    Rasterizer(const Rasterizer&) = delete;
    Rasterizer& operator=(const Rasterizer&) = delete;

    // Nothing when FreeType cannot open the file at that size. A bold face whose stems the
    // hinter left one pixel wide is smeared across (bold_smear.h).
    std::optional<Strike> render(const FontFile& file, int pixelSize);
    // The glyphs as the hinter leaves them, without the smear.
    std::optional<Strike> renderHinted(const FontFile& file, int pixelSize);

private:
    FT_LibraryRec_* library_ = nullptr;
};

} // namespace kavro::fontbake
