#include "display/sdl/sdl_window.h"

#include <algorithm>

#include "display/sdl/sdl_keys.h"

namespace kavro::platform::display::sdl {

namespace {

int floorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// A dialog's native position: its client origin at `position` from the owner's client
// origin, both in the layer's pixels, so the offset is scaled as the pictures are.
Point dialogPosition(const WindowSpec& spec, int scale, const NativeWindow& owner) {
    Point ownerClient = owner.clientOriginOnDesktop();
    return {ownerClient.x + (spec.position.x - (spec.client.left - spec.content.left)) * scale,
            ownerClient.y + (spec.position.y - (spec.client.top - spec.content.top)) * scale};
}

} // namespace

std::unique_ptr<NativeWindow> NativeWindow::open(const WindowSpec& spec, int scale, const NativeWindow* owner) {
    int w = std::max(1, spec.content.width() * scale);
    int h = std::max(1, spec.content.height() * scale);
    int x = SDL_WINDOWPOS_UNDEFINED;
    int y = SDL_WINDOWPOS_UNDEFINED;
    Uint32 flags = SDL_WINDOW_HIDDEN;
    if (owner != nullptr) {
        if (spec.position.x == -1 && spec.position.y == -1) {
            // Centred over the owner.
            int ox, oy, ow, oh;
            SDL_GetWindowPosition(owner->window_, &ox, &oy);
            SDL_GetWindowSize(owner->window_, &ow, &oh);
            x = ox + (ow - w) / 2;
            y = oy + (oh - h) / 2;
        } else {
            Point p = dialogPosition(spec, scale, *owner);
            x = p.x;
            y = p.y;
        }
        // A dialog belongs to its owner: not a window of its own in the task bar, and
        // typed as a dialog so the desktop keeps it in front of the owner.
        flags |= SDL_WINDOW_SKIP_TASKBAR;
        SDL_SetHint(SDL_HINT_X11_WINDOW_TYPE, "_NET_WM_WINDOW_TYPE_DIALOG");
    }
    SDL_Window* window = SDL_CreateWindow(utf8FromCp1252(spec.title).c_str(), x, y, w, h, flags);
    if (owner != nullptr) SDL_SetHint(SDL_HINT_X11_WINDOW_TYPE, "");
    if (window == nullptr) return nullptr;
    if (owner != nullptr) SDL_SetWindowModalFor(window, owner->window_);

    std::unique_ptr<NativeWindow> native(new NativeWindow(window, spec, scale));
    if (spec.icon != nullptr) native->setIcon(*spec.icon);
    return native;
}

NativeWindow::NativeWindow(SDL_Window* window, const WindowSpec& spec, int scale)
    : window_(window), id_(SDL_GetWindowID(window)), content_(spec.content), client_(spec.client), scale_(scale) {}

NativeWindow::~NativeWindow() { SDL_DestroyWindow(window_); }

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

void NativeWindow::setIcon(const Surface& icon) {
    if (icon.width() <= 0 || icon.height() <= 0) return;
    // SDL copies the pixels into the desktop's property; the surface may go at once.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(icon.data()), icon.width(),
                                                        icon.height(), 32, icon.pitchBytes(), SDL_PIXELFORMAT_RGB888);
    if (s == nullptr) return;
    SDL_SetWindowIcon(window_, s);
    SDL_FreeSurface(s);
}

} // namespace kavro::platform::display::sdl
