// A bold made from a glyph whose stems are one pixel wide, as the classic system makes a
// bold from a raster font: drawn again one pixel to the right over itself, one pixel wider
// and one further on. The copy adds a pixel right of an ink pixel only where the pixel after
// that one is not ink too, so that a one-pixel gap between two strokes of a row stays open:
// a w, m or % whose strokes stand one pixel apart stays legible instead of a solid blob.
#pragma once

#include "rasterizer.h"

namespace kavro::fontbake {

RenderedGlyph smearedAcross(const RenderedGlyph& glyph);

} // namespace kavro::fontbake
