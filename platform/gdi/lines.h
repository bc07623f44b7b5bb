// Lines drawn with a pen: one-pixel Bresenham steps, the end point left out as on the
// platform, a square nib for wider pens, and the dash patterns of cosmetic pens.
#pragma once

#include "gdi/objects.h"
#include "gdi/raster.h"

namespace kavro::platform::gdi {

// Device coordinates. Returns nothing; a null pen draws nothing.
void drawLine(Canvas& canvas, const Pen& pen, Point from, Point to);

} // namespace kavro::platform::gdi
