// Writes the baked fonts as C++ source of the layer's raster font tables (gdi/raster_font.h).
#pragma once

#include <string>

#include "choice.h"

namespace kavro::fontbake {

// The whole generated file. Fails when a glyph does not fit the table's fields.
std::string generatedSource(const BakedFonts& baked);

} // namespace kavro::fontbake
