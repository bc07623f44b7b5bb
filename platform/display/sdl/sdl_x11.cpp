#include "display/sdl/sdl_x11.h"

#include <SDL_syswm.h>

#include <cstdlib>
#include <cstring>

namespace kavro::platform::display::sdl {

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

struct XCalls {
    char* (*resourceManagerString)(Display*) = nullptr;
    int (*deleteProperty)(Display*, Window, Atom) = nullptr;
    int (*checkTypedWindowEvent)(Display*, Window, int, XEvent*) = nullptr;
    int (*mapRaised)(Display*, Window) = nullptr;
    int (*flush)(Display*) = nullptr;
};

// Xlib as SDL loaded it; the handle stays open for the program's life.
const XCalls& xlib() {
    static XCalls calls = [] {
        XCalls c;
        if (void* lib = SDL_LoadObject("libX11.so.6")) {
            c.resourceManagerString =
                reinterpret_cast<char* (*)(Display*)>(SDL_LoadFunction(lib, "XResourceManagerString"));
            c.deleteProperty =
                reinterpret_cast<int (*)(Display*, Window, Atom)>(SDL_LoadFunction(lib, "XDeleteProperty"));
            c.checkTypedWindowEvent = reinterpret_cast<int (*)(Display*, Window, int, XEvent*)>(
                SDL_LoadFunction(lib, "XCheckTypedWindowEvent"));
            c.mapRaised = reinterpret_cast<int (*)(Display*, Window)>(SDL_LoadFunction(lib, "XMapRaised"));
            c.flush = reinterpret_cast<int (*)(Display*)>(SDL_LoadFunction(lib, "XFlush"));
        }
        return c;
    }();
    return calls;
}

bool x11Of(SDL_Window* window, SDL_SysWMinfo& info) {
    SDL_VERSION(&info.version);
    return SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11;
}

} // namespace

float xftDpi(SDL_Window* window) {
    SDL_SysWMinfo info;
    if (!x11Of(window, info) || !xlib().resourceManagerString) return 0;
    const char* resources = xlib().resourceManagerString(info.info.x11.display);
    if (resources == nullptr) return 0;
    // One "name:\tvalue" a line; only this one name matters here.
    for (const char* line = resources; *line != '\0';) {
        const char* end = std::strchr(line, '\n');
        if (std::strncmp(line, "Xft.dpi:", 8) == 0) {
            float dpi = std::strtof(line + 8, nullptr);
            return dpi > 0 && dpi < 10000 ? dpi : 0;
        }
        if (end == nullptr) break;
        line = end + 1;
    }
    return 0;
}

void dropRootTransient(SDL_Window* window) {
    SDL_SysWMinfo info;
    if (!x11Of(window, info) || !xlib().deleteProperty) return;
    // Whatever the mark names, a top-level window has none: deleting it unasked spares a
    // round trip to the server, and deleting a property that is not there does nothing.
    xlib().deleteProperty(info.info.x11.display, info.info.x11.window, XA_WM_TRANSIENT_FOR);
}

void dropQueuedExposes(SDL_Window* window) {
    SDL_SysWMinfo info;
    if (!x11Of(window, info) || !xlib().checkTypedWindowEvent) return;
    // It looks only at what has arrived (reading without waiting), so it costs no round trip.
    XEvent event;
    while (xlib().checkTypedWindowEvent(info.info.x11.display, info.info.x11.window, Expose, &event)) {}
}

bool mapWithoutFocus(SDL_Window* window) {
    SDL_SysWMinfo info;
    if (!x11Of(window, info) || !xlib().mapRaised || !xlib().flush) return false;
    xlib().mapRaised(info.info.x11.display, info.info.x11.window);
    xlib().flush(info.info.x11.display);
    return true;
}

#else

float xftDpi(SDL_Window*) { return 0; }
bool mapWithoutFocus(SDL_Window*) { return false; }
void dropRootTransient(SDL_Window*) {}
void dropQueuedExposes(SDL_Window*) {}

#endif

} // namespace kavro::platform::display::sdl
