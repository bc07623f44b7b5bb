/*
 * Picks a baked font for a request and hands out the face built from it. FontLibrary builds its
 * faces in the order of the font set, so the index that nearestFont finds in the set also finds
 * the face. A dialog request is turned into a family and pixel size, then takes the same route
 * through nearest.
 */
#include "gdi/font_library.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <tuple>

namespace kavro::platform::gdi {

namespace {

bool sameName(std::string_view a, std::string_view b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

} // namespace

size_t nearestFont(std::span<const RasterFont> fonts, std::string_view family, bool bold, int pixelSize) {
    size_t best = 0;
    std::tuple<bool, bool, int, bool> bestScore{true, true, 0, true};
    for (size_t i = 0; i < fonts.size(); ++i) {
        const RasterFont& f = fonts[i];
        // Tuples compare left to right and false sorts before true, so family outweighs weight and
        // weight outweighs size. For 12 pixels with 11 and 13 baked, both are 1 away and 11 wins
        // on the last field; a full tie keeps the earlier font.
        auto score = std::make_tuple(!sameName(f.family, family), f.bold != bold, std::abs(f.pixelSize - pixelSize),
                                     f.pixelSize > pixelSize);
        // The first font is taken whatever its score, since the starting distance of 0 could
        // otherwise beat later mismatched fonts.
        if (i == 0 || score < bestScore) {
            best = i;
            bestScore = score;
        }
    }
    return best;
}

FontLibrary& FontLibrary::instance() {
    static FontLibrary library(kRasterFonts);
    return library;
}

FontLibrary::FontLibrary(const RasterFontSet& set) : set_(set) {
    faces_.reserve(set.count);
    for (size_t i = 0; i < set.count; ++i) faces_.emplace_back(set.fonts[i]);
}

FontFace& FontLibrary::nearest(std::string_view family, bool bold, int pixelSize) {
    return faces_[nearestFont(std::span(set_.fonts, set_.count), family, bold, pixelSize)];
}

FontFace& FontLibrary::dialog(std::string_view faceName, int pointSize, bool bold) {
    pointSize = std::clamp(pointSize, 4, 72);
    bool baked = std::any_of(set_.fonts, set_.fonts + set_.count,
                             [&](const RasterFont& f) { return sameName(f.family, faceName); });
    int pixelSize = static_cast<int>(std::lround(pointSize * set_.dialogPixelsPerPoint));
    return nearest(baked ? faceName : std::string_view(set_.dialogFamily), bold, pixelSize);
}

} // namespace kavro::platform::gdi
