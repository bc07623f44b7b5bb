#include "core/nonclient.h"

#include "core/core_state.h"
#include "gdi/style.h"
#include "resources/resources.h"

namespace kavro::platform::core {
namespace {

namespace style = gdi::style;

RECT toRECT(const Rect& r) { return RECT{r.left, r.top, r.right, r.bottom}; }
Rect fromRECT(const RECT& r) { return Rect{r.left, r.top, r.right, r.bottom}; }

bool hasClose(const Window& w) { return (w.style & WS_SYSMENU) != 0; }

// As the classic caption: no buttons without a system menu, and a minimize or maximize
// box alone still shows both, the other one greyed.
style::CaptionButtons captionButtons(const Window& w) {
    style::CaptionButtons b;
    b.close = hasClose(w) && !w.isChild();
    b.canMinimize = (w.style & WS_MINIMIZEBOX) != 0;
    b.canMaximize = (w.style & WS_MAXIMIZEBOX) != 0;
    b.pair = b.close && (b.canMinimize || b.canMaximize);
    return b;
}

// The button drawn held down: the one the left button holds while the pointer is over it.
style::CaptionButton pushedButton(const Window& w) {
    const CoreState& s = state();
    if (s.captionPress != w.handle || !s.captionPushed) return style::CaptionButton::None;
    switch (s.captionCommand) {
    case SC_CLOSE:
        return style::CaptionButton::Close;
    case SC_MINIMIZE:
        return style::CaptionButton::Minimize;
    case SC_MAXIMIZE:
        return style::CaptionButton::Maximize;
    default:
        return style::CaptionButton::None;
    }
}

} // namespace

int captionButtonCommand(const Window& w, const FrameLayout& f, Point p) {
    if (f.caption.empty()) return -1;
    const style::CaptionButtons b = captionButtons(w);
    const struct {
        style::CaptionButton which;
        int command;
        bool enabled;
    } buttons[] = {{style::CaptionButton::Close, SC_CLOSE, true},
                   {style::CaptionButton::Minimize, SC_MINIMIZE, b.canMinimize},
                   {style::CaptionButton::Maximize, SC_MAXIMIZE, b.canMaximize}};
    for (const auto& button : buttons)
        if (fromRECT(style::captionButtonRect(toRECT(f.caption), button.which, b)).contains(p))
            return button.enabled ? button.command : 0;
    return -1;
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
    if (f.client.left > 0) style::drawWindowFrame(hdc, toRECT(f.window));
    if (!f.caption.empty()) {
        const Surface* icon = captionIcon(w);
        style::drawCaption(hdc, toRECT(f.caption), w.text.c_str(), active, captionButtons(w), pushedButton(w),
                           icon != nullptr);
        if (icon) style::drawCaptionIcon(hdc, toRECT(f.caption), *icon, windowIconMask(w));
    }
    if (!f.menuBar.empty()) {
        style::fillSysColor(hdc, toRECT(f.menuBar), COLOR_MENU);
        if (state().menuHooks.paintBar) state().menuHooks.paintBar(w.handle, w.menu, hdc, f.menuBar);
    }
}

} // namespace kavro::platform::core
