// The scale that suits the screen: how many screen pixels make one pixel of the layer.
#pragma once

#include "core/geometry.h"

namespace kavro::platform::display::sdl {

// Chosen from the screen's density (96 dots per inch to a pixel), no larger than lets a
// window showing `content` fit on the screen. Needs SDL's video started.
int scaleForScreen(const Rect& content);

} // namespace kavro::platform::display::sdl
