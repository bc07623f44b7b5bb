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

// Takes out of Xlib's queue the Expose events of the window that have reached it and SDL
// has not yet read. Called just before the window's pixels are all sent anew: those events
// were made before that, so the sending mends what they report.
void dropQueuedExposes(SDL_Window* window);

// Maps a hidden window in front of the others, and false when the window is not on X.
// Without a window manager SDL_ShowWindow gives every window it shows the keyboard focus;
// a pop-up menu must leave it with its owner, whose menu reads the keys (the focus moving
// away and back would also replay the keys held as new presses, and an Alt replayed and
// released closes the menu at once).
bool mapWithoutFocus(SDL_Window* window);

} // namespace kavro::platform::display::sdl
