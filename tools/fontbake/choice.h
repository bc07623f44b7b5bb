// Which faces and sizes are baked: the ones the layer draws with, chosen on the build
// machine from the fonts fontconfig finds there. The dialog templates ask for
// 8-point "MS Sans Serif", which is not installed here: a metric-compatible sans face stands
// in, at a size at which every template text fits the 6 x 13 pixel base units.
#pragma once

#include <string>
#include <vector>

#include "font_files.h"
#include "rasterizer.h"

namespace kavro::fontbake {

// The families the baked faces go by: their own names are reserved for the original
// fonts, and a raster copy is a modified version of one.
inline constexpr const char* kSansFamily = "Kavro Sans";
inline constexpr const char* kMonoFamily = "Kavro Mono";

struct BakedStrike {
    std::string family; // kSansFamily or kMonoFamily
    std::string source; // the file it was rendered from, for the generated source's header
    Strike strike;
};

struct BakedFonts {
    std::vector<BakedStrike> strikes; // each file and size once
    int system = 0;                   // indexes into strikes
    int fixed = 0;
    // The pixel size per point of the dialog strikes, chosen at the templates' point size.
    double dialogPixelsPerPoint = 1.25;
};

// The faces of the system font, the fixed font and the dialog font (regular and bold at the
// templates' 8 points). Fails with a message when the machine has no font for one.
BakedFonts chooseFonts(FontFiles& files, Rasterizer& rasterizer);

} // namespace kavro::fontbake
