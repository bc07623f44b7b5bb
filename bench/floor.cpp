// The floor of the start-up benchmark: the least an SDL2 program can do to show a window
// of kavro's size. It opens a native window as large as the part of kavro's main window
// that the desktop does not decorate itself (menu bar and client area, 391 x 315), fills
// it, presents one frame through the window surface with framebuffer acceleration off,
// as kavro's display does, and then waits for events until it is closed or killed.
// The benchmark sees its frame reach the screen as it sees kavro's (present_probe.cpp).
#include <SDL.h>

#include <cstdio>

namespace {
constexpr int kWidth = 391;
constexpr int kHeight = 315;
} // namespace

int main() {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow("floor", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kWidth, kHeight, SDL_WINDOW_SHOWN);
    SDL_Surface* surface = window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
    if (surface == nullptr) {
        std::fprintf(stderr, "floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 192, 192, 192));
    SDL_UpdateWindowSurface(window);

    SDL_Event event;
    while (SDL_WaitEvent(&event) == 1) {
        if (event.type == SDL_QUIT) break;
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
