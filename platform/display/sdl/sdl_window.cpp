#include "display/sdl/sdl_window.h"

#include <algorithm>
#include <vector>

#include "display/sdl/sdl_keys.h"
#include "display/sdl/sdl_x11.h"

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
    } else {
        // The desktop may make the main window larger (full screen, maximised): it is
        // resizable, or window managers would keep its size there.
        flags |= SDL_WINDOW_RESIZABLE;
    }
    SDL_Window* window = SDL_CreateWindow(utf8FromCp1252(setup.title).c_str(), x, y, w, h, flags);
    if (owner != nullptr) SDL_SetHint(SDL_HINT_X11_WINDOW_TYPE, "");
    if (window == nullptr) return nullptr;
    if (owner != nullptr) {
        SDL_SetWindowModalFor(window, owner->window_);
    } else {
        dropRootTransient(window);
        SDL_SetWindowMinimumSize(window, std::max(1, setup.content.width()), std::max(1, setup.content.height()));
    }

    std::unique_ptr<NativeWindow> native(new NativeWindow(window, setup, scale));
    if (setup.icon != nullptr) native->setIcon(*setup.icon, setup.iconMask);
    return native;
}

NativeWindow::NativeWindow(SDL_Window* window, const WindowSetup& setup, int scale)
    : window_(window), id_(SDL_GetWindowID(window)), content_(setup.content), client_(setup.client), scale_(scale),
      viewScale_(scale), picture_{setup.width, setup.height} {}

NativeWindow::~NativeWindow() {
    if (view_ != nullptr) SDL_FreeSurface(view_);
    SDL_DestroyWindow(window_);
}

void NativeWindow::surfaceLost() {
    surface_ = nullptr;
    if (view_ != nullptr) SDL_FreeSurface(view_);
    view_ = nullptr;
}

void NativeWindow::setScale(int scale) {
    if (scale == scale_) return;
    scale_ = viewScale_ = scale;
    SDL_SetWindowSize(window_, std::max(1, content_.width() * scale), std::max(1, content_.height() * scale));
}

SDL_Surface* NativeWindow::surface() {
    if (surface_ == nullptr) {
        surface_ = SDL_GetWindowSurface(window_);
        if (surface_ != nullptr) fitView(surface_);
    }
    return view_ != nullptr ? view_ : surface_;
}

void NativeWindow::fitView(SDL_Surface* whole) {
    const int cw = std::max(1, content_.width()), ch = std::max(1, content_.height());
    if (whole->w == cw * scale_ && whole->h == ch * scale_) {
        viewScale_ = scale_;
        offset_ = {0, 0};
        return;
    }
    viewScale_ = std::max(1, std::min(whole->w / cw, whole->h / ch));
    offset_ = {std::max(0, (whole->w - cw * viewScale_) / 2), std::max(0, (whole->h - ch * viewScale_) / 2)};
    // The surround once, then the picture's part of the same pixels, as a surface of its own.
    SDL_FillRect(whole, nullptr, SDL_MapRGB(whole->format, 0x20, 0x20, 0x20));
    SDL_UpdateWindowSurface(window_);
    auto* corner = static_cast<uint8_t*>(whole->pixels) + size_t(offset_.y) * size_t(whole->pitch) +
                   size_t(offset_.x) * whole->format->BytesPerPixel;
    view_ = SDL_CreateRGBSurfaceWithFormatFrom(corner, std::min(whole->w - offset_.x, cw * viewScale_),
                                               std::min(whole->h - offset_.y, ch * viewScale_),
                                               whole->format->BitsPerPixel, whole->pitch, whole->format->format);
}

void NativeWindow::present(const Surface& picture, std::span<const Rect> damage) {
    SDL_Surface* target = surface();
    if (target == nullptr) return;
    if (awaitingWhole_) {
        // The damage's rectangles are disjoint: they cover what is shown when their parts
        // in it add up to all of it.
        long covered = 0;
        for (const Rect& r : damage) {
            int w = std::min(r.right, content_.right) - std::max(r.left, content_.left);
            int h = std::min(r.bottom, content_.bottom) - std::max(r.top, content_.top);
            if (w > 0 && h > 0) covered += long(w) * h;
        }
        if (covered == long(content_.width()) * content_.height()) settleExposes();
    }
    rects_.clear();
    Point origin{content_.left, content_.top};
    for (const Rect& r : damage) {
        SDL_Rect written = blitter_.copy(picture, r, origin, viewScale_, target);
        written.x += offset_.x;
        written.y += offset_.y;
        if (written.w > 0 && written.h > 0) rects_.push_back(written);
    }
    if (!rects_.empty()) SDL_UpdateWindowSurfaceRects(window_, rects_.data(), int(rects_.size()));
    if (!icon_.empty()) sendIcon();
}

void NativeWindow::settleExposes() {
    awaitingWhole_ = false;
    // A window just mapped is reported exposed whole. The frame about to go covers it, so
    // sending the same pixels again when the report is read would be work for nothing.
    SDL_Event queued[32];
    int n = SDL_PeepEvents(queued, 32, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT);
    for (int i = 0; i < n; ++i) {
        if (queued[i].window.windowID == id_ && queued[i].window.event == SDL_WINDOWEVENT_EXPOSED) ++mendedExposes_;
    }
    dropQueuedExposes(window_);
}

bool NativeWindow::takeMendedExpose() {
    if (mendedExposes_ == 0) return false;
    --mendedExposes_;
    return true;
}

void NativeWindow::repaintFromSurface() {
    if (surface_ != nullptr) SDL_UpdateWindowSurface(window_);
}

Point NativeWindow::toPicture(int x, int y) const {
    Point p{floorDiv(x - offset_.x, viewScale_) + content_.left, floorDiv(y - offset_.y, viewScale_) + content_.top};
    // Outside what is shown (the surround, or past the window while a button is held) is
    // also outside the picture's own frame, which the desktop draws instead: a click there
    // must not find the layer's caption buttons.
    if (p.x < content_.left) p.x -= content_.left + 1;
    if (p.y < content_.top) p.y -= content_.top + 1;
    if (p.x >= content_.right) p.x += picture_.width - content_.right + 1;
    if (p.y >= content_.bottom) p.y += picture_.height - content_.bottom + 1;
    return p;
}

Point NativeWindow::clientOriginOnDesktop() const {
    int x, y;
    SDL_GetWindowPosition(window_, &x, &y);
    return {x + offset_.x + (client_.left - content_.left) * viewScale_,
            y + offset_.y + (client_.top - content_.top) * viewScale_};
}

Point NativeWindow::pictureToDesktop(Point p) const {
    int x, y;
    SDL_GetWindowPosition(window_, &x, &y);
    return {x + offset_.x + (p.x - content_.left) * viewScale_, y + offset_.y + (p.y - content_.top) * viewScale_};
}

Rect NativeWindow::desktopToPicture(const Rect& desktop) const {
    Point corner = pictureToDesktop({content_.left, content_.top});
    auto ceilDiv = [](int a, int b) { return -floorDiv(-a, b); };
    return {content_.left + ceilDiv(desktop.left - corner.x, viewScale_),
            content_.top + ceilDiv(desktop.top - corner.y, viewScale_),
            content_.left + floorDiv(desktop.right - corner.x, viewScale_),
            content_.top + floorDiv(desktop.bottom - corner.y, viewScale_)};
}

void NativeWindow::setIcon(const Surface& icon, const Surface* mask) {
    const int w = icon.width(), h = icon.height();
    if (w <= 0 || h <= 0) return;
    // The desktop takes alpha, not a mask: clear where the mask lets the desktop show, else the
    // icon's corners would be black squares on a taskbar.
    const bool masked = mask != nullptr && mask->width() == w && mask->height() == h;
    icon_.assign(size_t(w) * size_t(h), 0);
    iconWidth_ = w;
    iconHeight_ = h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            icon_[size_t(y) * size_t(w) + size_t(x)] =
                masked && (mask->at(x, y) & 0xFFFFFF) != 0 ? 0 : 0xFF000000u | (icon.at(x, y) & 0xFFFFFF);
    if (surface_ != nullptr) sendIcon(); // already on screen
}

void NativeWindow::sendIcon() {
    // SDL copies the pixels into the desktop's property; the buffer may go at once.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(icon_.data(), iconWidth_, iconHeight_, 32, iconWidth_ * 4,
                                                        SDL_PIXELFORMAT_ARGB8888);
    if (s != nullptr) {
        SDL_SetWindowIcon(window_, s);
        SDL_FreeSurface(s);
    }
    icon_.clear();
    icon_.shrink_to_fit();
}

} // namespace kavro::platform::display::sdl
