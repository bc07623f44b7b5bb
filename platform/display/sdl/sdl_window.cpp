#include "display/sdl/sdl_window.h"

#include <algorithm>
#include <vector>

#include "display/sdl/sdl_keys.h"

namespace kavro::platform::display::sdl {

namespace {

int floorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// A dialog's native position: its client origin at `position` from the owner's client
// origin, both in the layer's pixels, so the offset is scaled as the pictures are.
Point dialogPosition(const WindowSetup& setup, int scale, const NativeWindow& owner) {
    Point ownerClient = owner.clientOriginOnDesktop();
    return {ownerClient.x + (setup.position.x - (setup.client.left - setup.content.left)) * scale,
            ownerClient.y + (setup.position.y - (setup.client.top - setup.content.top)) * scale};
}

} // namespace

std::unique_ptr<NativeWindow> NativeWindow::open(const WindowSetup& setup, int scale, const NativeWindow* owner) {
    int w = std::max(1, setup.content.width() * scale);
    int h = std::max(1, setup.content.height() * scale);
    int x = SDL_WINDOWPOS_UNDEFINED;
    int y = SDL_WINDOWPOS_UNDEFINED;
    Uint32 flags = SDL_WINDOW_HIDDEN;
    if (owner != nullptr) {
        if (setup.position.x == -1 && setup.position.y == -1) {
            // Centred over the owner.
            int ox, oy, ow, oh;
            SDL_GetWindowPosition(owner->window_, &ox, &oy);
            SDL_GetWindowSize(owner->window_, &ow, &oh);
            x = ox + (ow - w) / 2;
            y = oy + (oh - h) / 2;
        } else {
            Point p = dialogPosition(setup, scale, *owner);
            x = p.x;
            y = p.y;
        }
        // A dialog belongs to its owner: not a window of its own in the task bar, and
        // typed as a dialog so the desktop keeps it in front of the owner.
        flags |= SDL_WINDOW_SKIP_TASKBAR;
        SDL_SetHint(SDL_HINT_X11_WINDOW_TYPE, "_NET_WM_WINDOW_TYPE_DIALOG");
    }
    SDL_Window* window = SDL_CreateWindow(utf8FromCp1252(setup.title).c_str(), x, y, w, h, flags);
    if (owner != nullptr) SDL_SetHint(SDL_HINT_X11_WINDOW_TYPE, "");
    if (window == nullptr) return nullptr;
    if (owner != nullptr) SDL_SetWindowModalFor(window, owner->window_);

    std::unique_ptr<NativeWindow> native(new NativeWindow(window, setup, scale));
    if (setup.icon != nullptr) native->setIcon(*setup.icon, setup.iconMask);
    return native;
}

NativeWindow::NativeWindow(SDL_Window* window, const WindowSetup& setup, int scale)
    : window_(window), id_(SDL_GetWindowID(window)), content_(setup.content), client_(setup.client), scale_(scale) {}

NativeWindow::~NativeWindow() { SDL_DestroyWindow(window_); }

void NativeWindow::setScale(int scale) {
    if (scale == scale_) return;
    scale_ = scale;
    SDL_SetWindowSize(window_, std::max(1, content_.width() * scale), std::max(1, content_.height() * scale));
}

SDL_Surface* NativeWindow::surface() {
    if (surface_ == nullptr) surface_ = SDL_GetWindowSurface(window_);
    return surface_;
}

void NativeWindow::present(const Surface& picture, std::span<const Rect> damage) {
    SDL_Surface* target = surface();
    if (target == nullptr) return;
    rects_.clear();
    Point origin{content_.left, content_.top};
    for (const Rect& r : damage) {
        SDL_Rect written = blitter_.copy(picture, r, origin, scale_, target);
        if (written.w > 0 && written.h > 0) rects_.push_back(written);
    }
    if (!rects_.empty()) SDL_UpdateWindowSurfaceRects(window_, rects_.data(), int(rects_.size()));
}

void NativeWindow::repaintFromSurface() {
    if (surface_ != nullptr) SDL_UpdateWindowSurface(window_);
}

Point NativeWindow::toPicture(int x, int y) const {
    return {floorDiv(x, scale_) + content_.left, floorDiv(y, scale_) + content_.top};
}

Point NativeWindow::clientOriginOnDesktop() const {
    int x, y;
    SDL_GetWindowPosition(window_, &x, &y);
    return {x + (client_.left - content_.left) * scale_, y + (client_.top - content_.top) * scale_};
}

void NativeWindow::setIcon(const Surface& icon, const Surface* mask) {
    const int w = icon.width(), h = icon.height();
    if (w <= 0 || h <= 0) return;
    // The desktop takes alpha, not a mask: clear where the mask lets the desktop show, else the
    // icon's corners would be black squares on a taskbar.
    const bool masked = mask != nullptr && mask->width() == w && mask->height() == h;
    std::vector<uint32_t> argb(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            argb[size_t(y) * size_t(w) + size_t(x)] =
                masked && (mask->at(x, y) & 0xFFFFFF) != 0 ? 0 : 0xFF000000u | (icon.at(x, y) & 0xFFFFFF);
    // SDL copies the pixels into the desktop's property; the buffer may go at once.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(argb.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
    if (s == nullptr) return;
    SDL_SetWindowIcon(window_, s);
    SDL_FreeSurface(s);
}

} // namespace kavro::platform::display::sdl
