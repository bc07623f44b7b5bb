// One native window of the desktop showing a top-level window's picture: the part of it
// the desktop does not decorate itself (menu bar and client area), enlarged by the scale.
// When the desktop gives the main window another size (full screen, maximised, tiled),
// the picture is shown centred at the largest whole scale that fits, on a plain surround.
#pragma once

#include <SDL.h>

#include <memory>
#include <span>
#include <vector>

#include "base/geometry.h"
#include "display/display.h"
#include "display/sdl/sdl_blit.h"
#include "base/surface.h"

namespace kavro::platform::display::sdl {

class NativeWindow {
public:
    // Opens the window hidden; `owner` (may be null) is the window a dialog belongs to.
    static std::unique_ptr<NativeWindow> open(const WindowSetup& setup, int scale, const NativeWindow* owner);
    ~NativeWindow();
    NativeWindow(const NativeWindow&) = delete;
    NativeWindow& operator=(const NativeWindow&) = delete;

    WindowId id() const { return id_; }
    SDL_Window* sdl() const { return window_; }

    // Only before the window is first shown or presented.
    void setScale(int scale);
    // The scale the picture is shown at now: a full-screen window's may be larger.
    int viewScale() const { return viewScale_; }

    void present(const Surface& picture, std::span<const Rect> damage);
    // The window is being shown: X reports the pixels it has yet to get as exposed.
    void showing() { awaitingWhole_ = true; }
    // The desktop lost the window's pixels; SDL's surface still holds them all.
    void repaintFromSurface();
    // Whether an exposure SDL reports was made before the window's pixels were last all
    // sent, and so is mended already (each such report is taken once).
    bool takeMendedExpose();
    // The surface was made anew (the window changed size): its old pixels are gone.
    void surfaceLost();

    // A point of the native window (in its pixels) in the picture's coordinates.
    Point toPicture(int x, int y) const;
    // Where the client area's origin lies on the desktop, in native pixels.
    Point clientOriginOnDesktop() const;
    // A point of the picture on the desktop, in native pixels, as the shown part is laid
    // out (a point of the frame the desktop draws instead lies as if it were shown).
    Point pictureToDesktop(Point p) const;
    // The picture pixels wholly within a rectangle of the desktop.
    Rect desktopToPicture(const Rect& desktop) const;

    // The icon goes to the desktop with the first frame presented, not before: nothing
    // shows it sooner, and the first frame need not wait for it.
    void setIcon(const Surface& icon, const Surface* mask);

    bool minimized() const { return minimized_; }
    void setMinimized(bool m) { minimized_ = m; }

private:
    NativeWindow(SDL_Window* window, const WindowSetup& setup, int scale);
    SDL_Surface* surface();
    void sendIcon();
    // Where the picture goes on a surface of this size: the scale and the offset.
    void fitView(SDL_Surface* whole);
    // Before the pixels shown since `showing` are first all sent: the exposures already
    // made need nothing more.
    void settleExposes();

    SDL_Window* window_;
    WindowId id_;
    Rect content_;
    Rect client_;
    int scale_;
    SDL_Surface* surface_ = nullptr; // owned by SDL, valid until the window changes size
    SDL_Surface* view_ = nullptr;    // ours: the part of surface_ the picture covers, when not all of it
    int viewScale_;                  // the scale shown: scale_ unless the desktop chose the size
    Point offset_;                   // of the picture's corner on the window
    struct {
        int width, height;
    } picture_; // the whole picture, frame included
    ScaledBlitter blitter_;
    std::vector<SDL_Rect> rects_;
    bool minimized_ = false;
    bool awaitingWhole_ = false; // shown, and not yet all presented since
    int mendedExposes_ = 0;      // exposures in SDL's queue that a whole present came after
    std::vector<uint32_t> icon_; // ARGB, until it is sent
    int iconWidth_ = 0;
    int iconHeight_ = 0;
};

} // namespace kavro::platform::display::sdl
