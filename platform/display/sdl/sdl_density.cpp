#include "display/sdl/sdl_density.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <cmath>

#include "display/sdl/sdl_options.h"

namespace kavro::platform::display::sdl {

namespace {

// The X server's own idea of its screen's size, for servers whose outputs tell SDL none
// (virtual and remote displays): a hidden window of ours shows the way to it.
float x11ScreenDpi() {
    float dpi = 0;
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_Window* probe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN);
    if (probe == nullptr) return 0;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(probe, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
        Display* x = info.info.x11.display;
        int screen = DefaultScreen(x);
        int mm = DisplayWidthMM(x, screen);
        if (mm > 0) dpi = float(DisplayWidth(x, screen)) * 25.4f / float(mm);
    }
    SDL_DestroyWindow(probe);
#endif
    return dpi;
}

} // namespace

int scaleForScreen(const Rect& content) {
    float ddpi = 0, hdpi = 0, vdpi = 0;
    float dpi = SDL_GetDisplayDPI(0, &ddpi, &hdpi, &vdpi) == 0 ? hdpi : 0;
    if (dpi <= 0) dpi = x11ScreenDpi();
    int scale = dpi > 0 ? std::clamp(int(std::lround(dpi / 96.0f)), 1, kMaxScale) : 1;
    // A window larger than the screen helps nobody: shrink the guess until it fits.
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && !content.empty()) {
        while (scale > 1 && (content.width() * scale > usable.w || content.height() * scale > usable.h)) --scale;
    }
    return scale;
}

} // namespace kavro::platform::display::sdl
