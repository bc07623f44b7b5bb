// The program's screen on Linux: options first (help and version need no display), then
// SDL's video alone, set up to cost nothing the game does not use. Messages go out through
// stdio: the program has no other use for iostreams, whose start-up it then does not pay.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "display/display.h"
#include "display/sdl/sdl_display.h"
#include "display/sdl/sdl_options.h"

namespace kavro::platform::display {

namespace {

void configureSdl() {
    // Software pixels straight to the window: no renderer, no GL driver loaded, no threads.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // A card game has no business keeping the screen awake.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // Ctrl+C in a terminal ends the program as any other; the windows' close boxes are
    // our only way to quit.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // An ordinary desktop window: let the compositor treat it as one.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // A click that brings a window to the front is a click too, as the layer's windows
    // expect; SDL would drop any click that comes within moments of the window's focus.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
}

bool tryVideo(const char* driver) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
    if (SDL_Init(SDL_INIT_VIDEO) == 0) return true;
    SDL_Quit();
    return false;
}

// Only the desktop's own displays: SDL would otherwise fall back to taking over the
// console or to drawing nowhere. A driver named in SDL_VIDEODRIVER still wins.
bool startVideo(std::string& failure) {
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    if (chosen != nullptr && *chosen != '\0') {
        if (SDL_Init(SDL_INIT_VIDEO) == 0) return true;
        failure = std::string("no display found (") + SDL_GetError() + ")";
        return false;
    }
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    bool haveX11 = x11 != nullptr && *x11 != '\0';
    const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
    // Without a runtime directory a relative Wayland name leads nowhere (and the library
    // would say so on stderr).
    bool haveWayland =
        wayland != nullptr && *wayland != '\0' && (wayland[0] == '/' || (runtimeDir != nullptr && *runtimeDir != '\0'));
    if (haveX11 && tryVideo("x11")) return true;
    if (haveWayland && tryVideo("wayland")) return true;
    if (haveX11) {
        failure = std::string("no display found (cannot open display '") + x11 + "')";
    } else if (haveWayland) {
        failure = std::string("no display found (cannot connect to Wayland display '") + wayland + "')";
    } else {
        failure = "no display found (set DISPLAY or WAYLAND_DISPLAY)";
    }
    return false;
}

} // namespace

} // namespace kavro::platform::display

// Read only by LeakSanitizer, in sanitizer builds: libdbus, which SDL loads to reach the
// desktop's session bus, keeps a buffer it never frees when there is no bus to reach
// (CI, a bare X server). Not ours to free.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

namespace kavro::platform::display {

std::unique_ptr<Display> createDisplay(int argc, char** argv, int& exitCode) {
    sdl::ParseResult parsed = sdl::parseOptions(argc, argv);
    std::fputs(parsed.output.c_str(), stdout);
    std::fputs(parsed.errors.c_str(), stderr);
    if (!parsed.run) {
        exitCode = parsed.exitCode;
        return nullptr;
    }
    configureSdl();
    std::string failure;
    if (!startVideo(failure)) {
        std::fprintf(stderr, "kavro: %s\n", failure.c_str());
        exitCode = 1;
        return nullptr;
    }
    exitCode = 0;
    return std::make_unique<sdl::SdlDisplay>(parsed.options.scale);
}

} // namespace kavro::platform::display
