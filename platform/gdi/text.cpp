/*
 * Draws and measures single lines of text with the font selected in a device context. The two
 * exported calls check their arguments and resolve the handle; TextOutA then converts its point to
 * device coordinates for drawRun. Drawing and measuring share runWidth, so an opaque background is
 * as wide as the reported extent.
 */
#include "gdi/text.h"

#include <cstring>

namespace kavro::platform::gdi {

int runWidth(FontFace& face, std::string_view text) { return face.runWidth(text); }

void drawRun(DeviceContext& dc, Canvas& canvas, Point at, std::string_view text, const unsigned char* underline) {
    FontFace& face = dc.font();
    uint32_t ink = pixelFromColorRef(dc.textColor);
    // The background goes first, or it would cover the glyphs.
    if (dc.bkMode == OPAQUE)
        canvas.fill(Rect::ofSize(at.x, at.y, runWidth(face, text), face.height()), pixelFromColorRef(dc.bkColor));
    int baseline = at.y + face.ascent();
    int x = at.x;
    for (size_t i = 0; i < text.size(); ++i) {
        // The cast keeps bytes above 127 from becoming negative.
        const Glyph& g = face.glyph(static_cast<unsigned char>(text[i]));
        if (g.width > 0 && g.height > 0)
            canvas.blend(Rect::ofSize(x + g.left, baseline - g.top, g.width, g.height), face.coverage(g), g.width, ink);
        if (underline && underline[i]) canvas.fill(Rect::ofSize(x, baseline + 1, g.advance, 1), ink);
        // Blank glyphs advance too, so spaces keep their width.
        x += g.advance;
    }
}

} // namespace kavro::platform::gdi

using namespace kavro::platform;
using namespace kavro::platform::gdi;

extern "C" {

BOOL TextOutA(HDC hdc, int x, int y, LPCSTR text, int length) {
    DeviceContext* dc = dcOf(hdc);
    // Null text is accepted only with length zero.
    if (!dc || length < 0 || (length > 0 && !text)) return FALSE;
    Canvas canvas = dc->canvas();
    drawRun(*dc, canvas, dc->toDevice(x, y), std::string_view(text ? text : "", size_t(length)));
    return TRUE;
}

BOOL GetTextExtentPoint32A(HDC hdc, LPCSTR text, int length, LPSIZE size) {
    DeviceContext* dc = dcOf(hdc);
    if (!dc || !size || length < 0 || (length > 0 && !text)) return FALSE;
    FontFace& face = dc->font();
    size->cx = runWidth(face, std::string_view(text ? text : "", size_t(length)));
    size->cy = face.height();
    return TRUE;
}

} // extern "C"
