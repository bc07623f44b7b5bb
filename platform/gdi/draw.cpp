// Shapes and pixel copies: rectangles, fills, frames, lines, pixels, PatBlt and BitBlt.
#include "gdi/dc.h"
#include "gdi/lines.h"
#include "gdi/objects.h"

using namespace kavro::platform;
using namespace kavro::platform::gdi;

namespace {

// Swaps edges that come in the wrong order: {30, 5, 10, 20} becomes {10, 5, 30, 20}.
Rect normalized(Rect r) {
    if (r.right < r.left) std::swap(r.left, r.right);
    if (r.bottom < r.top) std::swap(r.top, r.bottom);
    return r;
}

// A frame `width` pixels thick on the inside of `r`.
void fillFrame(Canvas& canvas, const Rect& r, int width, uint32_t pixel) {
    if (r.empty()) return;
    // Opposite sides would meet or overlap, so the frame is the whole rectangle: at width 2, that
    // is any side of 4 pixels or less.
    if (r.width() <= 2 * width || r.height() <= 2 * width) {
        canvas.fill(r, pixel);
        return;
    }
    canvas.fill({r.left, r.top, r.right, r.top + width}, pixel);
    canvas.fill({r.left, r.bottom - width, r.right, r.bottom}, pixel);
    // The side strips stop short of the corners, which the top and bottom strips have already
    // painted.
    canvas.fill({r.left, r.top + width, r.left + width, r.bottom - width}, pixel);
    canvas.fill({r.right - width, r.top + width, r.right, r.bottom - width}, pixel);
}

} // namespace

extern "C" {

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
    DeviceContext* dc = dcOf(hdc);
    if (!dc) return FALSE;
    Rect r = normalized(dc->toDevice(left, top, right, bottom));
    Canvas canvas = dc->canvas();
    const Pen& pen = dc->pen();
    const Brush& brush = dc->brush();
    if (pen.style == PS_NULL) {
        // Without an outline Windows fills one pixel less to the right and bottom.
        if (!brush.hollow) canvas.fill({r.left, r.top, r.right - 1, r.bottom - 1}, brush.pixel);
        return TRUE;
    }
    // The outline lies on the outermost pixels, inside the right and bottom edges.
    int w = pen.width;
    // A 2 pixel pen on {0, 0, 10, 8} leaves {2, 2, 8, 6} for the brush, so the fill stays clear of
    // the outline.
    if (!brush.hollow) canvas.fill({r.left + w, r.top + w, r.right - w, r.bottom - w}, brush.pixel);
    if (pen.style == PS_SOLID) {
        fillFrame(canvas, r, w, pen.pixel);
    } else if (!r.empty()) {
        // Lines run between pixels, while right and bottom are exclusive edges, hence the minus
        // one: {0, 0, 10, 8} has its corners at (0, 0) and (9, 7). The four lines go round in
        // order, each starting where the one before ended.
        Point a{r.left, r.top}, b{r.right - 1, r.top}, c{r.right - 1, r.bottom - 1}, d{r.left, r.bottom - 1};
        drawLine(canvas, pen, a, b);
        drawLine(canvas, pen, b, c);
        drawLine(canvas, pen, c, d);
        drawLine(canvas, pen, d, a);
    }
    return TRUE;
}

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush) {
    DeviceContext* dc = dcOf(hdc);
    const Brush* b = brushOf(brush);
    if (!dc || !rect || !b) return 0;
    // Unlike Rectangle, this passes the edges on in the order given. A hollow brush paints nothing
    // and still counts as success.
    if (!b->hollow) dc->canvas().fill(dc->toDevice(rect->left, rect->top, rect->right, rect->bottom), b->pixel);
    return 1;
}

int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush) {
    DeviceContext* dc = dcOf(hdc);
    const Brush* b = brushOf(brush);
    if (!dc || !rect || !b) return 0;
    Canvas canvas = dc->canvas();
    // The frame is one pixel thick and takes its colour from the brush; the selected pen plays no
    // part.
    if (!b->hollow) fillFrame(canvas, dc->toDevice(rect->left, rect->top, rect->right, rect->bottom), 1, b->pixel);
    return 1;
}

BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop) {
    DeviceContext* dc = dcOf(hdc);
    uint8_t index = ropIndex(rop);
    // There is no source context here, so an operation that reads one is refused.
    if (!dc || ropUsesSource(index)) return FALSE;
    // A negative size reaches left or up from the start: x 10 with width -4 covers 6 to 10.
    Rect r = normalized(dc->toDevice(x, y, long(x) + width, long(y) + height));
    const Brush& brush = dc->brush();
    // A hollow brush leaves nothing to paint with.
    if (ropUsesPattern(index) && brush.hollow) return TRUE;
    dc->canvas().rop(r, index, brush.pixel);
    return TRUE;
}

BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop) {
    DeviceContext* to = dcOf(dst);
    uint8_t index = ropIndex(rop);
    if (!to) return FALSE;
    // A zero or negative size succeeds without drawing, even when the source is invalid; PatBlt
    // turns a negative size round instead.
    if (width <= 0 || height <= 0) return TRUE;
    uint32_t pattern = to->brush().pixel;
    Rect area = to->toDevice(x, y, long(x) + width, long(y) + height);
    // The source handle is not looked at on this path, so it may be null.
    if (!ropUsesSource(index)) {
        to->canvas().rop(area, index, pattern);
        return TRUE;
    }
    DeviceContext* from = dcOf(src);
    if (!from) return FALSE;
    Canvas canvas = to->canvas(); // first: a context copying onto itself has its bitmap decoded
    // Asking uses up the bitmap's one encoded copy, so a non-null answer has to be drawn from at
    // once.
    if (const EncodedPicture* encoded = from->copyEncoded()) {
        canvas.blit(area, *encoded, from->toDevice(srcX, srcY), index, pattern);
        return TRUE;
    }
    if (!from->surface()) return FALSE;
    canvas.blit(area, *from->surface(), from->toDevice(srcX, srcY), index, pattern);
    return TRUE;
}

BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT previous) {
    DeviceContext* dc = dcOf(hdc);
    if (!dc) return FALSE;
    if (previous) *previous = POINT{dc->position.x, dc->position.y};
    // The position is kept logical and already bounded: an x of 300000000 is stored, and later
    // reported, as 268435456.
    dc->position = {DeviceContext::bounded(x), DeviceContext::bounded(y)};
    return TRUE;
}

BOOL LineTo(HDC hdc, int x, int y) {
    DeviceContext* dc = dcOf(hdc);
    if (!dc) return FALSE;
    Canvas canvas = dc->canvas();
    drawLine(canvas, dc->pen(), dc->toDevice(dc->position.x, dc->position.y), dc->toDevice(x, y));
    // The position moves on even when clipping hides the line, so the next LineTo continues from
    // here.
    dc->position = {DeviceContext::bounded(x), DeviceContext::bounded(y)};
    return TRUE;
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
    DeviceContext* dc = dcOf(hdc);
    if (!dc) return CLR_INVALID;
    Point p = dc->toDevice(x, y);
    Canvas canvas = dc->canvas();
    // Only the low 24 bits are drawn and returned, so a real colour can't be mistaken for
    // CLR_INVALID.
    if (!canvas.plot(p.x, p.y, pixelFromColorRef(color & 0xFFFFFF))) return CLR_INVALID;
    return color & 0xFFFFFF;
}

COLORREF GetPixel(HDC hdc, int x, int y) {
    DeviceContext* dc = dcOf(hdc);
    if (!dc) return CLR_INVALID;
    Point p = dc->toDevice(x, y);
    Canvas canvas = dc->canvas();
    // This test has to come before the read: the clip lies inside the surface, so a visible point
    // is one that at() can reach.
    if (!canvas.visible(p.x, p.y)) return CLR_INVALID;
    return colorRefFromPixel(dc->surface()->at(p.x, p.y));
}

} // extern "C"
