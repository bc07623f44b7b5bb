#include "core/nonclient.h"

#include "core/core_state.h"
#include "gdi/gdi_internal.h"

namespace kavro::platform::core {
namespace {

void fill(HDC hdc, const Rect& r, COLORREF c) {
    HBRUSH b = CreateSolidBrush(c);
    RECT rr{r.left, r.top, r.right, r.bottom};
    FillRect(hdc, &rr, b);
    DeleteObject(b);
}

void line(HDC hdc, int x0, int y0, int x1, int y1, COLORREF c) {
    HPEN pen = CreatePen(PS_SOLID, 1, c);
    HGDIOBJ old = SelectObject(hdc, pen);
    MoveToEx(hdc, x0, y0, nullptr);
    LineTo(hdc, x1, y1);
    SelectObject(hdc, old);
    DeleteObject(pen);
}

// A raised 3-D edge two pixels deep around r.
void raisedEdge(HDC hdc, const Rect& r) {
    line(hdc, r.left, r.bottom - 1, r.left, r.top, RGB(192, 192, 192));
    line(hdc, r.left, r.top, r.right - 1, r.top, RGB(192, 192, 192));
    line(hdc, r.right - 1, r.top, r.right - 1, r.bottom - 1, RGB(0, 0, 0));
    line(hdc, r.right - 1, r.bottom - 1, r.left - 1, r.bottom - 1, RGB(0, 0, 0));
    line(hdc, r.left + 1, r.bottom - 2, r.left + 1, r.top + 1, RGB(255, 255, 255));
    line(hdc, r.left + 1, r.top + 1, r.right - 2, r.top + 1, RGB(255, 255, 255));
    line(hdc, r.right - 2, r.top + 1, r.right - 2, r.bottom - 2, RGB(128, 128, 128));
    line(hdc, r.right - 2, r.bottom - 2, r.left, r.bottom - 2, RGB(128, 128, 128));
}

void captionButton(HDC hdc, const Rect& r, bool close) {
    fill(hdc, r, RGB(192, 192, 192));
    raisedEdge(hdc, r);
    int cx = r.left + r.width() / 2, cy = r.top + r.height() / 2;
    if (close) {
        for (int i = -3; i <= 3; ++i) {
            SetPixel(hdc, cx + i - 1, cy + i - 1, RGB(0, 0, 0));
            SetPixel(hdc, cx + i, cy + i - 1, RGB(0, 0, 0));
            SetPixel(hdc, cx - i - 1, cy + i - 1, RGB(0, 0, 0));
            SetPixel(hdc, cx - i, cy + i - 1, RGB(0, 0, 0));
        }
    } else {
        fill(hdc, Rect{cx - 4, cy + 2, cx + 2, cy + 4}, RGB(0, 0, 0));
    }
}

} // namespace

Rect closeBoxRect(const Window& w, const FrameLayout& f) {
    if (f.caption.empty() || !(w.style & WS_SYSMENU)) return {};
    return Rect::ofSize(f.caption.right - 18, f.caption.top + 2, 16, 14);
}

Rect minimizeBoxRect(const Window& w, const FrameLayout& f) {
    if (f.caption.empty() || !(w.style & WS_MINIMIZEBOX) || w.isChild()) return {};
    Rect close = closeBoxRect(w, f);
    int right = close.empty() ? f.caption.right - 2 : close.left - 2;
    return Rect::ofSize(right - 16, f.caption.top + 2, 16, 14);
}

const Surface* windowIconPicture(const Window&) { return nullptr; }

void paintNonClient(Window& w, HDC hdc, const FrameLayout& f, bool active) {
    const Rect& r = f.window;
    fill(hdc, r, RGB(192, 192, 192));
    if (f.client.left > 0) raisedEdge(hdc, r);
    if (!f.caption.empty()) {
        Rect bar{f.caption.left, f.caption.top, f.caption.right, f.caption.bottom - 1};
        fill(hdc, bar, active ? RGB(0, 0, 128) : RGB(128, 128, 128));
        HGDIOBJ oldFont = SelectObject(hdc, gdi::dialogFont("MS Sans Serif", 8, true));
        SetBkMode(hdc, TRANSPARENT);
        SetTextColor(hdc, active ? RGB(255, 255, 255) : RGB(192, 192, 192));
        RECT tr{bar.left + 4, bar.top, bar.right - 40, bar.bottom};
        DrawTextA(hdc, w.text.c_str(), -1, &tr, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
        SelectObject(hdc, oldFont);
        if (Rect c = closeBoxRect(w, f); !c.empty()) captionButton(hdc, c, true);
        if (Rect m = minimizeBoxRect(w, f); !m.empty()) captionButton(hdc, m, false);
    }
    if (!f.menuBar.empty()) {
        fill(hdc, f.menuBar, RGB(192, 192, 192));
        if (state().menuHooks.paintBar) state().menuHooks.paintBar(w.handle, w.menu, hdc, f.menuBar);
    }
}

} // namespace kavro::platform::core
