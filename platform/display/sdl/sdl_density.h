// What the screen tells about the scale that suits it (see scale_choice.h for the rule).
#pragma once

#include <SDL.h>

#include "display/sdl/scale_choice.h"

namespace kavro::platform::display::sdl {

// The facts for the screen `window` is on: its usable size, the desktop's density (Xft.dpi,
// else what SDL reads from the outputs, else the X server's own idea of its screen) and
// GDK_SCALE. On Wayland SDL gives sizes in the output's logical pixels and the compositor
// enlarges the window by the output's scale itself, so the choice made in those pixels
// already honours it.
ScreenFacts screenFacts(SDL_Window* window);

} // namespace kavro::platform::display::sdl
