#include "display/sdl/sdl_density.h"

#include <SDL_syswm.h>

#include <algorithm>
#include <cstdlib>

#include "display/sdl/sdl_options.h"
#include "display/sdl/sdl_x11.h"

namespace kavro::platform::display::sdl {
namespace {

float densityFromOutputs(int display) {
    float ddpi = 0, hdpi = 0, vdpi = 0;
    return SDL_GetDisplayDPI(display, &ddpi, &hdpi, &vdpi) == 0 ? std::max(hdpi, 0.0f) : 0.0f;
}

// The X server's own idea of its screen's size: virtual and remote servers report no
// outputs, but a size in millimetres (Xvfb's -dpi).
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

// GTK's whole-number scale, which desktops set for their own programs.
int gdkScale() {
    std::optional<int> scale = parseScale(std::getenv("GDK_SCALE"));
    return scale.value_or(0);
}

} // namespace

ScreenFacts screenFacts(SDL_Window* window) {
    ScreenFacts facts;
    int display = std::max(0, SDL_GetWindowDisplayIndex(window));
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(display, &usable) == 0) {
        facts.usableWidth = usable.w;
        facts.usableHeight = usable.h;
    }
    facts.dpi = xftDpi(window);
    if (facts.dpi <= 0) facts.dpi = densityFromOutputs(display);
    if (facts.dpi <= 0) facts.dpi = densityFromServer(window);
    facts.desktopScale = gdkScale();
    return facts;
}

} // namespace kavro::platform::display::sdl
