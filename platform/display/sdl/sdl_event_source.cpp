#include "display/sdl/sdl_event_source.h"

#include <SDL_syswm.h>
#include <poll.h>

#include <cerrno>

namespace kavro::platform::display::sdl {

void EventSource::useWindow(SDL_Window* window) {
    if (known_) return;
    known_ = true;
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11)
        fd_ = ConnectionNumber(info.info.x11.display);
#else
    (void)window;
#endif
}

// On X we wait on the server's connection ourselves. SDL's own wait does the same, but
// it also posts a wake-up message through a second connection to the newest window for
// every event that arrives while it waits: a second wake-up per input, and an X error
// that ends the program when that window is destroyed before the server has read the
// message (a dialog closed by a key, the main window by Alt+F4).
bool EventSource::next(SDL_Event& event, bool block) {
    for (;;) {
        // Older events first: those SDL already holds, then what the server has sent.
        int n = SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
        if (n == 0) {
            SDL_PumpEvents();
            n = SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
        }
        if (n < 0) return false;
        if (n == 1) return true;
        if (!block) return false;
        if (fd_ < 0) return SDL_WaitEvent(&event) == 1;
        if (!waitForConnection()) return false;
    }
}

bool EventSource::waitForConnection() {
    pollfd p{fd_, POLLIN, 0};
    for (;;) {
        int r = poll(&p, 1, -1);
        if (r > 0) return (p.revents & POLLNVAL) == 0; // hang-ups are read (and reported) by Xlib
        if (r < 0 && errno != EINTR) return false;
    }
}

} // namespace kavro::platform::display::sdl
