// The scale that suits the screen: how many screen pixels make one pixel of the layer.
#pragma once

#include <SDL.h>

#include "base/geometry.h"

namespace kavro::platform::display::sdl {

// The screen's density in dots per inch as SDL reads it from the outputs, or 0 when it
// cannot tell (virtual and remote X servers).
float densityFromOutputs();

// The X server's own idea of its screen's size, found through one of our windows; 0 when
// it has none, or the window is not on X.
float densityFromServer(SDL_Window* window);

// 96 dots per inch to a pixel, but no larger than lets a window showing `content` fit on
// the screen.
int scaleForDensity(float dpi, const Rect& content);

} // namespace kavro::platform::display::sdl
