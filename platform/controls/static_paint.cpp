#include "controls/static_paint.h"

#include "gdi/gdi.h"
#include "gdi/style.h"

namespace kavro::platform::controls {
namespace {

void drawBitmap(HDC hdc, HBITMAP bitmap) {
    BITMAP info{};
    if (!bitmap || !GetObjectA(bitmap, sizeof info, &info)) return;
    HDC memory = CreateCompatibleDC(hdc);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(hdc, 0, 0, info.bmWidth, info.bmHeight, memory, 0, 0, SRCCOPY);
    SelectObject(memory, previous);
    DeleteDC(memory);
}

UINT alignment(UINT kind) {
    if (kind == SS_CENTER) return DT_CENTER;
    if (kind == SS_RIGHT) return DT_RIGHT;
    return DT_LEFT;
}

} // namespace

void paintStatic(HDC hdc, const StaticLook& look) {
    gdi::style::fillSysColor(hdc, look.bounds, COLOR_BTNFACE);
    if (look.kind == SS_BITMAP) {
        drawBitmap(hdc, look.bitmap);
        return;
    }
    // A new line at each CR, LF or CR LF; wrapped at spaces within the width, except that
    // SS_LEFTNOWORDWRAP keeps each line whole and clips it at the right edge.
    UINT wrap = look.kind == SS_LEFTNOWORDWRAP ? 0 : DT_WORDBREAK;
    UINT format = wrap | DT_EXPANDTABS | alignment(look.kind) | (look.prefixes ? 0 : DT_NOPREFIX);
    HGDIOBJ previous = SelectObject(hdc, look.font ? look.font : gdi::systemFont());
    if (look.enabled) gdi::style::drawText(hdc, look.text, -1, look.bounds, format, COLOR_WINDOWTEXT);
    else gdi::style::drawEmbossedText(hdc, look.text, -1, look.bounds, format);
    SelectObject(hdc, previous);
}

} // namespace kavro::platform::controls
