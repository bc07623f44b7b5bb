// What the X desktop tells or needs that SDL 2 has no call for. Xlib's functions come from
// the copy SDL itself loaded, so the program does not link it and runs on Wayland without it.
#pragma once

#include <SDL.h>

namespace kavro::platform::display::sdl {

// The Xft.dpi of the X resources (the density desktops set for their scale), or 0 when
// the window is not on X or none is set.
float xftDpi(SDL_Window* window);

// SDL marks a new window transient for the root window when no window manager has yet
// defined the Motif hints' atom; taskbars then leave such a window out. A top-level window
// of ours belongs to no other: the mark is taken away again. (A dialog's mark, naming its
// owner, comes later from SDL_SetWindowModalFor.)
void dropRootTransient(SDL_Window* window);

} // namespace kavro::platform::display::sdl
