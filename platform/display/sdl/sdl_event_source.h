// SDL's events, one at a time, waiting for them when asked to.
#pragma once

#include <SDL.h>

namespace kavro::platform::display::sdl {

class EventSource {
public:
    // The first native window tells where the desktop's connection is.
    void useWindow(SDL_Window* window);
    // The next event; with `block`, waits for one. False when none is coming (or, without
    // `block`, none is there yet).
    bool next(SDL_Event& event, bool block);

private:
    bool waitForConnection();

    bool known_ = false;
    int fd_ = -1; // the X server's connection, or -1 to let SDL wait
};

} // namespace kavro::platform::display::sdl
