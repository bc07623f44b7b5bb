#include "display/sdl/sdl_popup.h"

#include <algorithm>

#include "display/sdl/sdl_x11.h"

namespace kavro::platform::display::sdl {

namespace {

int floorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

} // namespace

std::unique_ptr<PopupWindow> PopupWindow::open(WindowId owner, Point at, int width, int height, int scale,
                                               Point screenCorner) {
    // A pop-up menu is not the desktop's to manage: X places it exactly, keeps it in front
    // and gives it no keyboard focus, so the keys still reach the owner that runs the menu.
    Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS | SDL_WINDOW_POPUP_MENU | SDL_WINDOW_SKIP_TASKBAR;
    SDL_Window* window = SDL_CreateWindow("", screenCorner.x, screenCorner.y, std::max(1, width * scale),
                                          std::max(1, height * scale), flags);
    if (window == nullptr) return nullptr;
    return std::unique_ptr<PopupWindow>(new PopupWindow(window, owner, at, scale));
}

PopupWindow::PopupWindow(SDL_Window* window, WindowId owner, Point at, int scale)
    : window_(window), id_(SDL_GetWindowID(window)), owner_(owner), at_(at), scale_(scale) {}

PopupWindow::~PopupWindow() { SDL_DestroyWindow(window_); }

void PopupWindow::present(const Surface& picture, std::span<const Rect> damage) {
    // Shown with its first picture, so it never appears blank.
    if (!shown_) {
        shown_ = true;
        if (!mapWithoutFocus(window_)) SDL_ShowWindow(window_);
    }
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    if (target == nullptr) return;
    rects_.clear();
    for (const Rect& r : damage) {
        SDL_Rect written = blitter_.copy(picture, r, {0, 0}, scale_, target);
        if (written.w > 0 && written.h > 0) rects_.push_back(written);
    }
    if (!rects_.empty()) SDL_UpdateWindowSurfaceRects(window_, rects_.data(), int(rects_.size()));
}

void PopupWindow::repaintFromSurface() {
    if (shown_) SDL_UpdateWindowSurface(window_);
}

Rect PopupWindow::onDesktop() const {
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    SDL_GetWindowSize(window_, &w, &h);
    return Rect::ofSize(x, y, w, h);
}

Point PopupWindow::toOwnerPicture(int x, int y) const {
    return {at_.x + floorDiv(x, scale_), at_.y + floorDiv(y, scale_)};
}

} // namespace kavro::platform::display::sdl
