// A pop-up menu's native window: borderless, typed for the desktop as a pop-up menu (which
// an X server shows where it is put, in front, without a window manager's frame or focus),
// its picture enlarged by its owner's scale. It lies at a fixed corner of the owner's
// picture, so a point on it is a point of the owner's picture too.
#pragma once

#include <SDL.h>

#include <memory>
#include <span>
#include <vector>

#include "base/geometry.h"
#include "base/surface.h"
#include "display/display.h"
#include "display/sdl/sdl_blit.h"

namespace kavro::platform::display::sdl {

class PopupWindow {
public:
    // Hidden until its first picture is presented; `screenCorner` in native pixels.
    static std::unique_ptr<PopupWindow> open(WindowId owner, Point at, int width, int height, int scale,
                                             Point screenCorner);
    ~PopupWindow();
    PopupWindow(const PopupWindow&) = delete;
    PopupWindow& operator=(const PopupWindow&) = delete;

    WindowId id() const { return id_; }
    WindowId owner() const { return owner_; }
    SDL_Window* sdl() const { return window_; }

    void present(const Surface& picture, std::span<const Rect> damage);
    // The desktop lost its pixels; SDL's surface still holds them.
    void repaintFromSurface();
    // A point of the native window (its pixels) in the owner's picture coordinates.
    Point toOwnerPicture(int x, int y) const;
    // Where it lies on the desktop, in native pixels.
    Rect onDesktop() const;

private:
    PopupWindow(SDL_Window* window, WindowId owner, Point at, int scale);

    SDL_Window* window_;
    WindowId id_;
    WindowId owner_;
    Point at_; // its corner in the owner's picture
    int scale_;
    bool shown_ = false;
    ScaledBlitter blitter_;
    std::vector<SDL_Rect> rects_;
};

} // namespace kavro::platform::display::sdl
