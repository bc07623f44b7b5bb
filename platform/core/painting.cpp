// Update regions, paint order and presenting.
//
// The picture of a top-level window is what painting its windows in paint order gives:
// a window before its children, and among siblings the topmost first, so that the lowest
// of overlapping unclipped siblings ends up on top. A partial repaint keeps that picture
// by one rule: whatever a window paints is damage for every window after it in paint
// order that shows there, which then paints over it again.
#include <algorithm>
#include <vector>

#include "core/core_state.h"
#include "core/nonclient.h"
#include "gdi/gdi.h"

namespace kavro::platform::core {
namespace {

struct OpenPaint {
    HDC hdc = nullptr;
    HWND window = nullptr;
    Region painted; // picture coordinates
    bool fromBeginPaint = false;
};

// Few contexts are open at once (a paint, perhaps a GetDC within it): a short list whose
// room is kept from one paint to the next.
std::vector<OpenPaint>& openPaints() {
    static std::vector<OpenPaint> open;
    return open;
}

std::vector<OpenPaint>::iterator findOpen(HDC hdc) {
    auto& open = openPaints();
    return std::find_if(open.begin(), open.end(), [hdc](const OpenPaint& p) { return p.hdc == hdc; });
}

// A shown window in paint order, with where its client area lies in the picture. Worked
// out top-down in one walk, instead of up through the ancestors for every window.
struct Placed {
    Window* window;
    Point origin; // the client area's (0, 0)
    Rect client;  // the client area, clipped by the ancestors'
};

void collectPaintOrder(Window& w, Point parentOrigin, const Rect& parentClient, std::vector<Placed>& out) {
    if (!w.visible) return;
    Point o{parentOrigin.x + w.rect.left, parentOrigin.y + w.rect.top};
    Rect client = Rect::ofSize(o.x, o.y, w.rect.width(), w.rect.height()).intersected(parentClient);
    out.push_back({&w, o, client});
    for (HWND h : w.children)
        if (Window* c = find(h)) collectPaintOrder(*c, o, client, out);
}

// The shown windows of a top-level window's picture in paint order. One list, reused so
// that painting allocates nothing; valid until the next call.
const std::vector<Placed>& paintOrder(Window& top) {
    static std::vector<Placed> order;
    order.clear();
    if (!top.visible) return order;
    Rect client = clientRectInPicture(top);
    Point origin{client.left, client.top};
    order.push_back({&top, origin, client});
    for (HWND h : top.children)
        if (Window* c = find(h)) collectPaintOrder(*c, origin, client, order);
    return order;
}

// The first shown window of `w`'s tree, in paint order, that has something to repaint.
Window* firstToPaint(Window& w) {
    if (!w.visible) return nullptr;
    if (!w.update.empty()) return &w;
    for (HWND h : w.children)
        if (Window* c = find(h))
            if (Window* found = firstToPaint(*c)) return found;
    return nullptr;
}

// The pixels of the picture that a paint of `w`, whose client area lies at `client`, may touch.
Region visibleClip(const Window& w, const Rect& client) {
    Region clip(client);
    if (w.style & WS_CLIPCHILDREN) {
        for (HWND h : w.children) {
            Window* c = find(h);
            if (c && c->visible) clip.subtract(clientRectInPicture(*c));
        }
    }
    // A window with WS_CLIPSIBLINGS, or with such an ancestor, leaves out the siblings above it.
    const Window* cur = &w;
    while (cur->isChild()) {
        Window* p = find(cur->parent);
        if (!p) break;
        if (cur->style & WS_CLIPSIBLINGS) {
            for (HWND h : p->children) {
                if (h == cur->handle) break;
                Window* s = find(h);
                if (s && s->visible) clip.subtract(clientRectInPicture(*s));
            }
        }
        cur = p;
    }
    return clip;
}

Region visibleClip(const Window& w) { return visibleClip(w, clientRectInPicture(w)); }

// True when nothing but its client rectangle limits what `w` paints (no WS_CLIPCHILDREN,
// no WS_CLIPSIBLINGS on it or an ancestor): then clipping needs no region of its own.
bool clippedByClientOnly(const Window& w) {
    if (w.style & WS_CLIPCHILDREN) return false;
    for (const Window* cur = &w; cur && cur->isChild(); cur = find(cur->parent))
        if (cur->style & WS_CLIPSIBLINGS) return false;
    return true;
}

// Damage for the windows after `painter` in paint order, where `painted` touched them.
void propagate(Window& painter, const Region& painted) {
    if (painted.empty()) return;
    bool after = false;
    for (const Placed& p : paintOrder(topLevelWindow(painter))) {
        Window* w = p.window;
        if (w == &painter) {
            after = true;
            continue;
        }
        if (!after || !painted.intersects(p.client)) continue;
        if (clippedByClientOnly(*w)) {
            // The painted pieces inside the client area, added as they are: no copies.
            for (const Rect& r : painted.rects()) {
                Rect hit = r.intersected(p.client);
                if (hit.empty()) continue;
                w->update.add(hit.translated(-p.origin.x, -p.origin.y));
                w->erasePending = true;
            }
            continue;
        }
        Region hit = painted;
        hit.intersect(visibleClip(*w, p.client));
        if (hit.empty()) continue;
        hit.translate(-p.origin.x, -p.origin.y);
        w->update.add(hit);
        w->erasePending = true;
    }
}

Window* pictureOwner(Window& w) {
    Window& top = topLevelWindow(w);
    return top.top ? &top : nullptr;
}

HDC openOver(Window& w, Region clip, bool fromBeginPaint) {
    Window* top = pictureOwner(w);
    if (!top) return nullptr;
    HDC hdc = gdi::openSurfaceDC(top->top->picture, clientOriginInPicture(w), clip);
    if (hdc) openPaints().push_back(OpenPaint{hdc, w.handle, std::move(clip), fromBeginPaint});
    return hdc;
}

void closeOver(HDC hdc) {
    auto it = findOpen(hdc);
    if (it == openPaints().end()) return;
    OpenPaint record = std::move(*it);
    openPaints().erase(it);
    gdi::closeSurfaceDC(hdc);
    Window* w = find(record.window);
    if (!w) return;
    if (Window* top = pictureOwner(*w)) top->top->damage.add(record.painted);
    propagate(*w, record.painted);
}

void composeAndPresent(Window& w) {
    TopLevelPicture& t = *w.top;
    if (t.damage.empty()) return;
    if (!w.visible || !t.displayId) {
        t.damage.clear();
        return;
    }
    const auto& rects = t.damage.rects();
    state().display->present(t.displayId, t.picture, std::span<const Rect>(rects.data(), rects.size()));
    t.damage.clear();
}

void closePopups(TopLevelPicture& t) {
    for (display::WindowId id : t.popups)
        if (state().display) state().display->destroyWindow(id);
    t.popups.clear();
}

// The overlays' own windows, made when first shown, after the owner's picture so a
// desktop stacks them in front of it.
void presentPopups(Window& w) {
    TopLevelPicture& t = *w.top;
    if (!t.overlaysChanged) return;
    t.overlaysChanged = false;
    display::Display* display = state().display;
    if (!w.visible || !t.displayId) {
        closePopups(t);
        return;
    }
    for (size_t i = 0; i < t.overlays.size(); ++i) {
        const Overlay& o = t.overlays[i];
        if (i == t.popups.size())
            t.popups.push_back(display->createPopup(t.displayId, o.at, o.picture->width(), o.picture->height()));
        const Rect whole = o.picture->bounds();
        if (t.popups[i]) display->present(t.popups[i], *o.picture, std::span<const Rect>(&whole, 1));
    }
}

} // namespace

void invalidate(Window& w, const Region& clientArea, bool erase) {
    if (!isShown(w)) return;
    Region r = clientArea;
    RECT client;
    GetClientRect(w.handle, &client);
    r.intersect(Rect{0, 0, client.right, client.bottom});
    if (r.empty()) return;
    w.update.add(r);
    if (erase) w.erasePending = true;
}

void invalidateAll(Window& w, bool erase) {
    RECT client;
    GetClientRect(w.handle, &client);
    invalidate(w, Region(Rect{0, 0, client.right, client.bottom}), erase);
    for (HWND h : w.children)
        if (Window* c = find(h); c && c->visible) invalidateAll(*c, erase);
}

void invalidateUncovered(Window& child) {
    Window* parent = find(child.parent);
    if (!parent) return;
    Rect area = Rect::ofSize(child.rect.left, child.rect.top, child.rect.width(), child.rect.height());
    invalidate(*parent, Region(area), true);
    if (parent->style & WS_CLIPCHILDREN) {
        // The parent's own paint will not reach the siblings that shared the area.
        for (HWND h : parent->children) {
            Window* s = find(h);
            if (!s || s == &child || !s->visible) continue;
            Rect overlap = area.intersected(s->rect);
            if (!overlap.empty()) invalidate(*s, Region(overlap.translated(-s->rect.left, -s->rect.top)), true);
        }
    }
}

HWND nextWindowToPaint() {
    for (HWND t : state().topLevels)
        if (Window* top = find(t))
            if (Window* w = firstToPaint(*top)) return w->handle;
    return nullptr;
}

bool anythingToPaint() {
    for (HWND t : state().topLevels)
        if (Window* top = find(t); top && top->visible && top->top->frameDirty) return true;
    return nextWindowToPaint() != nullptr;
}

void paintFrames() {
    for (HWND t : state().topLevels) {
        Window* w = find(t);
        if (!w || !w->visible || !w->top->frameDirty) continue;
        w->top->frameDirty = false;
        FrameLayout f = frameLayout(t);
        Region clip(f.window);
        clip.subtract(f.client);
        if (clip.empty()) continue;
        HDC hdc = gdi::openSurfaceDC(w->top->picture, Point{0, 0}, clip);
        paintNonClient(*w, hdc, f, state().active == t);
        gdi::closeSurfaceDC(hdc);
        w->top->damage.add(clip);
    }
}

void presentAll() {
    if (!state().display) return;
    for (HWND t : state().topLevels)
        if (Window* w = find(t); w && w->top) {
            composeAndPresent(*w);
            presentPopups(*w);
        }
}

void createPicture(Window& w) {
    w.top = std::make_unique<TopLevelPicture>();
    w.top->picture = Surface(w.rect.width(), w.rect.height(), 0xC0C0C0);
    CoreState& s = state();
    if (!s.display) return;
    FrameLayout f = frameLayout(w.handle);
    display::WindowSetup setup;
    setup.title = w.text;
    setup.width = w.rect.width();
    setup.height = w.rect.height();
    setup.client = f.client;
    setup.content = f.menuBar.empty() ? f.client : f.menuBar.united(f.client);
    if (Window* owner = find(w.owner); owner && owner->top) {
        setup.owner = owner->top->displayId;
        FrameLayout of = frameLayout(owner->handle);
        setup.position = {w.rect.left + f.client.left - (owner->rect.left + of.client.left),
                          w.rect.top + f.client.top - (owner->rect.top + of.client.top)};
    }
    setup.icon = windowIconPicture(w);
    setup.iconMask = windowIconMask(w);
    w.top->displayId = s.display->createWindow(setup);
}

void destroyPicture(Window& w) {
    if (!w.top) return;
    closePopups(*w.top);
    if (state().display && w.top->displayId) state().display->destroyWindow(w.top->displayId);
    w.top.reset();
}

void setOverlays(HWND topLevel, std::vector<Overlay> overlays) {
    Window* w = find(topLevel);
    if (!w || !w->top) return;
    TopLevelPicture& t = *w->top;
    // A window of the display keeps its place and size: one that changed is made anew.
    auto same = [](const Overlay& a, const Overlay& b) {
        return a.at == b.at && a.picture->width() == b.picture->width() && a.picture->height() == b.picture->height();
    };
    bool kept =
        overlays.size() == t.overlays.size() && std::equal(overlays.begin(), overlays.end(), t.overlays.begin(), same);
    if (!kept) closePopups(t);
    t.overlays = std::move(overlays);
    t.overlaysChanged = true;
}

Rect screenAreaOf(HWND topLevel, bool orTheWindow) {
    Window* w = find(topLevel);
    if (!w || !w->top) return {};
    if (state().display && w->top->displayId) {
        // A screen the display cannot tell keeps the pop-ups within the window, as they were.
        Rect area = state().display->screenArea(w->top->displayId);
        return area.empty() && orTheWindow ? frameLayout(topLevel).window : area;
    }
    return Rect{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}.translated(-w->rect.left,
                                                                                               -w->rect.top);
}

void invalidateMenuBar(HWND topLevel) {
    Window* w = find(topLevel);
    if (w && w->top) w->top->frameDirty = true;
}

std::string verifyRepaint() {
    std::string report;
    for (HWND t : state().topLevels) {
        Window* top = find(t);
        if (!top || !top->visible) continue;
        Surface before = top->top->picture;
        invalidateAll(*top, true);
        top->top->frameDirty = true;
        paintFrames();
        while (HWND h = nextWindowToPaint()) {
            MSG m{h, WM_PAINT, 0, 0, 0, {0, 0}};
            DispatchMessageA(&m);
        }
        const Surface& after = top->top->picture;
        long differing = 0;
        int fx = -1, fy = -1;
        for (int y = 0; y < after.height(); ++y)
            for (int x = 0; x < after.width(); ++x)
                if (after.at(x, y) != before.at(x, y)) {
                    if (!differing++) {
                        fx = x;
                        fy = y;
                    }
                }
        if (differing) {
            report +=
                (report.empty() ? "" : "; ") + ("\"" + top->text + "\" differs in " + std::to_string(differing) +
                                                " pixels, first at " + std::to_string(fx) + "," + std::to_string(fy));
        }
    }
    return report;
}

} // namespace kavro::platform::core

using namespace kavro::platform;
using namespace kavro::platform::core;

extern "C" {

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
    if (!hwnd) {
        // The whole screen: every window of the program.
        for (HWND t : state().topLevels)
            if (Window* w = find(t)) {
                invalidateAll(*w, erase != FALSE);
                w->top->frameDirty = true;
            }
        return TRUE;
    }
    Window* w = find(hwnd);
    if (!w) return FALSE;
    RECT client;
    GetClientRect(hwnd, &client);
    Rect area = rect ? Rect{rect->left, rect->top, rect->right, rect->bottom} : Rect{0, 0, client.right, client.bottom};
    invalidate(*w, Region(area), erase != FALSE);
    return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) {
    Window* w = find(hwnd);
    if (!w) return FALSE;
    if (!rect) {
        w->update.clear();
        w->erasePending = false;
    } else {
        w->update.subtract(Rect{rect->left, rect->top, rect->right, rect->bottom});
        if (w->update.empty()) w->erasePending = false;
    }
    return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL) {
    Window* w = find(hwnd);
    if (!w) return FALSE;
    Rect b = w->update.bounds();
    if (rect) *rect = {b.left, b.top, b.right, b.bottom};
    return w->update.empty() ? FALSE : TRUE;
}

BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN, UINT flags) {
    Window* w = find(hwnd);
    if (!w) return FALSE;
    bool erase = (flags & RDW_ERASE) != 0;
    if (flags & RDW_INVALIDATE) {
        if (flags & RDW_ALLCHILDREN && !rect) invalidateAll(*w, erase);
        else InvalidateRect(hwnd, rect, erase);
    }
    if (flags & RDW_UPDATENOW) UpdateWindow(hwnd);
    return TRUE;
}

BOOL UpdateWindow(HWND hwnd) {
    Window* w = find(hwnd);
    if (!w) return FALSE;
    paintFrames();
    if (!w->update.empty() && isShown(*w)) {
        MSG m{hwnd, WM_PAINT, 0, 0, state().time, {0, 0}};
        DispatchMessageA(&m);
    }
    return TRUE;
}

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT paint) {
    Window* w = find(hwnd);
    if (!w || !paint) return nullptr;
    w->beganPaint = true;
    Region update = std::move(w->update);
    w->update.clear();
    bool erase = w->erasePending;
    w->erasePending = false;
    Point o = clientOriginInPicture(*w);
    Rect bounds = update.bounds();
    Region clip = std::move(update); // becomes the paint's clip, in picture coordinates
    clip.translate(o.x, o.y);
    if (clippedByClientOnly(*w)) clip.intersect(clientRectInPicture(*w));
    else clip.intersect(visibleClip(*w));
    *paint = PAINTSTRUCT{};
    HDC hdc = openOver(*w, std::move(clip), true);
    paint->hdc = hdc;
    paint->rcPaint = {bounds.left, bounds.top, bounds.right, bounds.bottom};
    if (hdc && erase) paint->fErase = send(*w, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0) ? FALSE : TRUE;
    return hdc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* paint) {
    if (!paint || !paint->hdc) return FALSE;
    closeOver(paint->hdc);
    return TRUE;
}

HDC GetDC(HWND hwnd) {
    Window* w = find(hwnd);
    if (!w) return nullptr;
    return openOver(*w, visibleClip(*w), false);
}

int ReleaseDC(HWND, HDC hdc) {
    if (findOpen(hdc) == openPaints().end()) return 0;
    closeOver(hdc);
    return 1;
}

} // extern "C"
