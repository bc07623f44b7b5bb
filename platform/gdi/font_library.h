// The baked fonts and the choice among them. As on a system of fixed raster fonts, a face
// or size that is asked for and not baked gets the nearest one that is: the family asked
// for (else the dialog stand-in), then the weight, then the nearest pixel size (the smaller
// of two as near).
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "gdi/font_face.h"
#include "gdi/raster_font.h"

namespace kavro::platform::gdi {

// The index in `fonts` (not empty) of the one nearest the request.
size_t nearestFont(std::span<const RasterFont> fonts, std::string_view family, bool bold, int pixelSize);

class FontLibrary {
public:
    // The program's own baked fonts.
    static FontLibrary& instance();

    explicit FontLibrary(const RasterFontSet& set);
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    FontFace& system() { return faces_[set_.system]; }
    FontFace& fixed() { return faces_[set_.fixed]; }
    FontFace& nearest(std::string_view family, bool bold, int pixelSize);
    // A dialog template's face at its point size: the family when one is baked by that name,
    // else the stand-in, at the pixel size its strikes were chosen at per point.
    FontFace& dialog(std::string_view faceName, int pointSize, bool bold);

private:
    const RasterFontSet& set_;
    std::vector<FontFace> faces_; // one per baked font, never moved: handles point at them
};

} // namespace kavro::platform::gdi
