// The classic look of a top-level window: its fixed frame and its caption bar.
#include <cstring>

#include "gdi/gdi_internal.h"
#include "gdi/style.h"

namespace kavro::platform::gdi::style {

namespace {
// Glyphs of the caption buttons, '#' the pixels drawn.
constexpr const char* kCloseGlyph[] = {
    "##....##", ".##..##.", "..####..", "...##...", "..####..", ".##..##.", "##....##",
};
// Seven rows of eight columns like the close glyph, because drawCaptionButton loops over that
// fixed size for both. The bar is drawn six wide in the two bottom rows, left of centre.
constexpr const char* kMinimizeGlyph[] = {
    "........", "........", "........", "........", "........", "######..", "######..",
};
} // namespace

HFONT captionFont() { return dialogFont("MS Sans Serif", 8, true); }

// The two-pixel edge and the one-pixel line of face colour add up to kWindowFrameWidth; a change
// to one needs the other changed too.
void drawWindowFrame(HDC hdc, const RECT& window) {
    drawEdge(hdc, window, Edge::Raised);
    RECT face = inset(window, 2);
    FrameRect(hdc, &face, reinterpret_cast<HBRUSH>(static_cast<intptr_t>(COLOR_BTNFACE + 1)));
}

RECT captionButtonRect(const RECT& caption, CaptionButton which, bool hasClose, bool hasMinimize) {
    const int top = caption.top + 2;
    // For a caption from x 0 to 200 with its top at 0, close is 182,2,198,16. Minimize then ends
    // two pixels to its left, at 164,2,180,16, or takes the close button's place when there is
    // none.
    RECT close{caption.right - 2 - kCaptionButtonWidth, top, caption.right - 2, top + kCaptionButtonHeight};
    if (which == CaptionButton::Close) return hasClose ? close : RECT{};
    if (which == CaptionButton::Minimize && hasMinimize) {
        int right = hasClose ? close.left - 2 : caption.right - 2;
        return RECT{right - kCaptionButtonWidth, top, right, top + kCaptionButtonHeight};
    }
    return RECT{};
}

void drawCaptionButton(HDC hdc, const RECT& r, CaptionButton glyph, bool pushed) {
    drawEdge(hdc, r, pushed ? Edge::ButtonPushed : Edge::Button);
    fillSysColor(hdc, inset(r, 2), COLOR_BTNFACE);
    if (glyph == CaptionButton::None) return;
    const char* const* rows = glyph == CaptionButton::Close ? kCloseGlyph : kMinimizeGlyph;
    // A 16 by 14 button puts the 8 by 7 glyph 4 pixels in and 3 down, or 5 and 4 while pushed, so
    // the glyph moves with the press.
    const int x0 = r.left + (r.right - r.left - 8) / 2 + (pushed ? 1 : 0);
    const int y0 = r.top + (r.bottom - r.top - 7) / 2 + (pushed ? 1 : 0);
    const COLORREF ink = GetSysColor(COLOR_BTNTEXT);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 8; ++x)
            if (rows[y][x] == '#') SetPixel(hdc, x0 + x, y0 + y, ink);
}

// A caption 19 pixels high gives a 16-pixel square, with one pixel of the bar free above and below
// it.
RECT captionIconRect(const RECT& caption) {
    // Square in the bar (the caption less its bottom line), one pixel in from its left.
    int size = caption.bottom - 1 - caption.top - 2;
    return RECT{caption.left + 1, caption.top + 1, caption.left + 1 + size, caption.top + 1 + size};
}

// The size comes from the caption, not the icon: each drawn pixel reads a 2 by 2 block, so a
// 16-pixel square takes in the top-left 32 by 32 pixels of the icon.
void drawCaptionIcon(HDC hdc, const RECT& caption, const Surface& icon, const Surface* mask) {
    RECT r = captionIconRect(caption);
    const int size = r.right - r.left;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            unsigned red = 0, green = 0, blue = 0, shown = 0;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    int sx = x * 2 + dx, sy = y * 2 + dy;
                    // Blocks reaching past a smaller icon count just the pixels that exist.
                    if (sx >= icon.width() || sy >= icon.height()) continue;
                    // Without a mask every icon pixel shows. With one, a pixel beyond the mask's
                    // edge counts as hidden, and the top byte of the mask pixel is ignored.
                    bool opaque =
                        !mask || (sx < mask->width() && sy < mask->height() && (mask->at(sx, sy) & 0xFFFFFF) == 0);
                    if (!opaque) continue;
                    uint32_t p = icon.at(sx, sy);
                    red += (p >> 16) & 0xFF;
                    green += (p >> 8) & 0xFF;
                    blue += p & 0xFF;
                    ++shown;
                }
            // Shown where at least half of its four pixels are.
            if (shown < 2) continue;
            // Hidden pixels are left out of the mean, so they don't tint the edges. Adding half
            // the divisor rounds to nearest: 255 and 0 give (255 + 1) / 2 = 128. RGB puts the
            // channels in COLORREF order, where red is the low byte, unlike the surface's pixels.
            SetPixel(hdc, r.left + x, r.top + y,
                     RGB((red + shown / 2) / shown, (green + shown / 2) / shown, (blue + shown / 2) / shown));
        }
}

void drawCaption(HDC hdc, const RECT& caption, const char* text, bool active, bool hasClose, bool hasMinimize,
                 CaptionButton pushed, bool iconLeft) {
    RECT bar{caption.left, caption.top, caption.right, caption.bottom - 1};
    fillSysColor(hdc, bar, active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    fillSysColor(hdc, RECT{caption.left, caption.bottom - 1, caption.right, caption.bottom}, COLOR_BTNFACE);

    RECT close = captionButtonRect(caption, CaptionButton::Close, hasClose, hasMinimize);
    RECT minimize = captionButtonRect(caption, CaptionButton::Minimize, hasClose, hasMinimize);
    int textRight = caption.right - 2;
    if (hasClose) textRight = close.left - 2;
    // Minimize lies left of close, so this test comes second and its limit wins when both buttons
    // are present.
    if (hasMinimize) textRight = minimize.left - 2;
    if (text && *text) {
        // drawText uses whatever font is selected, so the caption font goes in first and the
        // caller's is put back afterwards.
        HGDIOBJ oldFont = SelectObject(hdc, captionFont());
        int textLeft = iconLeft ? captionIconRect(caption).right + 3 : caption.left + 3;
        RECT box{textLeft, bar.top, textRight, bar.bottom};
        // DT_NOPREFIX keeps a '&' in a title as a plain character instead of an underline mark.
        drawText(hdc, text, static_cast<int>(std::strlen(text)), box,
                 DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX,
                 active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT);
        SelectObject(hdc, oldFont);
    }
    if (hasMinimize) drawCaptionButton(hdc, minimize, CaptionButton::Minimize, pushed == CaptionButton::Minimize);
    if (hasClose) drawCaptionButton(hdc, close, CaptionButton::Close, pushed == CaptionButton::Close);
}

} // namespace kavro::platform::gdi::style
