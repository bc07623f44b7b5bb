/*
 * Draws the frame, caption and menu bar of a top-level window and finds where the caption's boxes
 * and icon lie. Callers pass a FrameLayout in picture coordinates, and the style functions work
 * out the caption's geometry and do the drawing. The box queries and the painter test the same
 * style bits and caption rectangle. No state is kept here.
 */
#include "core/nonclient.h"

#include "core/core_state.h"
#include "gdi/style.h"
#include "resources/resources_internal.h"

namespace kavro::platform::core {
namespace {

namespace style = gdi::style;

RECT toRECT(const Rect& r) { return RECT{r.left, r.top, r.right, r.bottom}; }
Rect fromRECT(const RECT& r) { return Rect{r.left, r.top, r.right, r.bottom}; }

bool hasClose(const Window& w) { return (w.style & WS_SYSMENU) != 0; }
// WS_MINIMIZEBOX has the same bit as WS_GROUP, which child controls use, so the bit counts only on
// windows that are not children.
bool hasMinimize(const Window& w) { return (w.style & WS_MINIMIZEBOX) != 0 && !w.isChild(); }

Rect captionButton(const Window& w, const FrameLayout& f, style::CaptionButton which) {
    if (f.caption.empty()) return {};
    return fromRECT(style::captionButtonRect(toRECT(f.caption), which, hasClose(w), hasMinimize(w)));
}

} // namespace

Rect closeBoxRect(const Window& w, const FrameLayout& f) {
    return hasClose(w) ? captionButton(w, f, style::CaptionButton::Close) : Rect{};
}

Rect minimizeBoxRect(const Window& w, const FrameLayout& f) {
    return hasMinimize(w) ? captionButton(w, f, style::CaptionButton::Minimize) : Rect{};
}

// The icon a caption shows at its left: a top-level window's with a system menu and a
// class icon (the main window); a dialog's caption has none.
const Surface* captionIcon(const Window& w) {
    return (w.style & WS_SYSMENU) && !w.isChild() ? windowIconPicture(w) : nullptr;
}

Rect captionIconRect(const Window& w, const FrameLayout& f) {
    return !f.caption.empty() && captionIcon(w) ? fromRECT(style::captionIconRect(toRECT(f.caption))) : Rect{};
}

const Surface* windowIconPicture(const Window& w) {
    return w.cls && w.cls->icon ? res::iconPicture(w.cls->icon) : nullptr;
}

const Surface* windowIconMask(const Window& w) { return w.cls && w.cls->icon ? res::iconMask(w.cls->icon) : nullptr; }

void paintNonClient(Window& w, HDC hdc, const FrameLayout& f, bool active) {
    // The layout decides, not the style bits: a client area starting at x = 3 (kFrameWidth) gets a
    // frame, one starting at 0 gets none.
    if (f.client.left > 0) style::drawWindowFrame(hdc, toRECT(f.window));
    if (!f.caption.empty()) {
        const Surface* icon = captionIcon(w);
        style::drawCaption(hdc, toRECT(f.caption), w.text.c_str(), active, hasClose(w), hasMinimize(w),
                           style::CaptionButton::None, icon != nullptr);
        if (icon) style::drawCaptionIcon(hdc, toRECT(f.caption), *icon, windowIconMask(w));
    }
    if (!f.menuBar.empty()) {
        // Filled before the hook paints over it; with no hook set, the bar stays plain.
        style::fillSysColor(hdc, toRECT(f.menuBar), COLOR_MENU);
        if (state().menuHooks.paintBar) state().menuHooks.paintBar(w.handle, w.menu, hdc, f.menuBar);
    }
}

} // namespace kavro::platform::core
