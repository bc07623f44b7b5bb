#include "display/sdl/sdl_density.h"

#include <SDL_syswm.h>

#include <algorithm>
#include <cmath>

#include "display/sdl/sdl_options.h"

namespace kavro::platform::display::sdl {

float densityFromOutputs() {
    float ddpi = 0, hdpi = 0, vdpi = 0;
    return SDL_GetDisplayDPI(0, &ddpi, &hdpi, &vdpi) == 0 ? std::max(hdpi, 0.0f) : 0.0f;
}

float densityFromServer(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
        Display* x = info.info.x11.display;
        int screen = DefaultScreen(x);
        int mm = DisplayWidthMM(x, screen);
        if (mm > 0) return float(DisplayWidth(x, screen)) * 25.4f / float(mm);
    }
#else
    (void)window;
#endif
    return 0;
}

int scaleForDensity(float dpi, const Rect& content) {
    int scale = dpi > 0 ? std::clamp(int(std::lround(dpi / 96.0f)), 1, kMaxScale) : 1;
    // A window larger than the screen helps nobody: shrink the guess until it fits.
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && !content.empty()) {
        while (scale > 1 && (content.width() * scale > usable.w || content.height() * scale > usable.h)) --scale;
    }
    return scale;
}

} // namespace kavro::platform::display::sdl
