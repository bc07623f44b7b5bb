// The classic look of a top-level window: its fixed frame and its caption bar.
#include <cstring>

#include "gdi/gdi.h"
#include "gdi/style.h"

namespace kavro::platform::gdi::style {

namespace {
// Glyphs of the caption buttons, '#' the pixels drawn. The minimize bar and the maximize
// box stand on the same bottom row.
constexpr const char* kCloseGlyph[] = {
    "##....##", ".##..##.", "..####..", "...##...", "..####..", ".##..##.", "##....##",
};
// The six blank rows belong to the glyph: drawCaptionButton centres by the full height of 8, so
// they keep the bar low.
constexpr const char* kMinimizeGlyph[] = {
    "......", "......", "......", "......", "......", "......", "######", "######",
};
constexpr const char* kMaximizeGlyph[] = {
    "#########", "#########", "#.......#", "#.......#", "#.......#", "#.......#", "#.......#", "#########",
};

struct Glyph {
    // Null when there is nothing to draw. Otherwise width and height must match the strings
    // exactly, since drawGlyph indexes them without a bounds check.
    const char* const* rows;
    int width, height;
};

Glyph glyphOf(CaptionButton which) {
    switch (which) {
    case CaptionButton::Close:
        return {kCloseGlyph, 8, 7};
    case CaptionButton::Minimize:
        return {kMinimizeGlyph, 6, 8};
    case CaptionButton::Maximize:
        return {kMaximizeGlyph, 9, 8};
    case CaptionButton::None:
        break;
    }
    return {nullptr, 0, 0};
}

// Only '#' pixels are written. The rest keep what lies beneath, which lets one glyph be drawn over
// another copy of itself.
void drawGlyph(HDC hdc, const Glyph& g, int x0, int y0, COLORREF ink) {
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x)
            if (g.rows[y][x] == '#') SetPixel(hdc, x0 + x, y0 + y, ink);
}
} // namespace

HFONT captionFont() { return dialogFont("MS Sans Serif", 8, true); }

void drawWindowFrame(HDC hdc, const RECT& window) {
    drawEdge(hdc, window, Edge::Raised);
    // The face-coloured line lies two pixels in, inside the raised edge, and is one pixel thick.
    RECT face = inset(window, 2);
    // A colour index plus one stands in for a brush handle; the added one keeps index 0 from
    // becoming a null handle.
    FrameRect(hdc, &face, reinterpret_cast<HBRUSH>(static_cast<intptr_t>(COLOR_BTNFACE + 1)));
}

// Lays the buttons out from the right and returns an empty rectangle for one that is not shown,
// which drawCaption tests with right > left. With a caption ending at 200 and a button width of,
// say, 16, Close spans 182 to 198, Maximize 164 to 180 and Minimize 148 to 164, touching Maximize.
RECT captionButtonRect(const RECT& caption, CaptionButton which, const CaptionButtons& buttons) {
    if (!buttons.close) return RECT{};
    const int top = caption.top + 2;
    auto endingAt = [&](int right) {
        return RECT{right - kCaptionButtonWidth, top, right, top + kCaptionButtonHeight};
    };
    RECT close = endingAt(caption.right - 2);
    RECT maximize = endingAt(close.left - 2);
    switch (which) {
    case CaptionButton::Close:
        return close;
    case CaptionButton::Maximize:
        // Minimize and Maximize appear together or not at all; a single unavailable one is greyed
        // through canMinimize or canMaximize, not hidden.
        return buttons.pair ? maximize : RECT{};
    case CaptionButton::Minimize:
        return buttons.pair ? endingAt(maximize.left) : RECT{};
    case CaptionButton::None:
        break;
    }
    return RECT{};
}

void drawCaptionButton(HDC hdc, const RECT& r, CaptionButton glyph, bool pushed, bool enabled) {
    drawEdge(hdc, r, pushed ? Edge::ButtonPushed : Edge::Button);
    fillSysColor(hdc, inset(r, 2), COLOR_BTNFACE);
    Glyph g = glyphOf(glyph);
    if (!g.rows) return;
    // Centred, with an odd leftover pixel going to the right or bottom: a 9-wide glyph in 16
    // pixels starts at 3. A pushed button shifts its glyph one pixel right and down.
    const int x0 = r.left + (r.right - r.left - g.width) / 2 + (pushed ? 1 : 0);
    const int y0 = r.top + (r.bottom - r.top - g.height) / 2 + (pushed ? 1 : 0);
    if (enabled) {
        drawGlyph(hdc, g, x0, y0, GetSysColor(COLOR_BTNTEXT));
    } else {
        // The light copy goes first, one pixel down and right, so that the grey one covers it and
        // leaves only a lit rim.
        drawGlyph(hdc, g, x0 + 1, y0 + 1, GetSysColor(COLOR_BTNHIGHLIGHT));
        drawGlyph(hdc, g, x0, y0, GetSysColor(COLOR_GRAYTEXT));
    }
}

RECT captionIconRect(const RECT& caption) {
    // Square in the bar (the caption less its bottom line), one pixel in from its left.
    int size = caption.bottom - 1 - caption.top - 2;
    // A caption from 0 to 19 gives a size of 16: the icon covers rows 1 to 16 of an 18-row bar.
    return RECT{caption.left + 1, caption.top + 1, caption.left + 1 + size, caption.top + 1 + size};
}

// Halves the icon, each drawn pixel averaging a 2x2 block. The scale is fixed, so a 32x32 icon
// fills a size of 16; a smaller size crops it, a larger one leaves the rest unpainted.
void drawCaptionIcon(HDC hdc, const RECT& caption, const Surface& icon, const Surface* mask) {
    RECT r = captionIconRect(caption);
    const int size = r.right - r.left;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            unsigned red = 0, green = 0, blue = 0, shown = 0;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    int sx = x * 2 + dx, sy = y * 2 + dy;
                    if (sx >= icon.width() || sy >= icon.height()) continue;
                    // Black in the mask means opaque. Without a mask the whole icon is opaque;
                    // pixels beyond a smaller mask are transparent.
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
            // Dividing by the opaque pixels alone keeps hidden ones from darkening the edges.
            // Adding half rounds to nearest: 255 and 0 give 128.
            SetPixel(hdc, r.left + x, r.top + y,
                     RGB((red + shown / 2) / shown, (green + shown / 2) / shown, (blue + shown / 2) / shown));
        }
}

void drawCaption(HDC hdc, const RECT& caption, const char* text, bool active, const CaptionButtons& buttons,
                 CaptionButton pushed, bool iconLeft) {
    RECT bar{caption.left, caption.top, caption.right, caption.bottom - 1};
    fillSysColor(hdc, bar, active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    fillSysColor(hdc, RECT{caption.left, caption.bottom - 1, caption.right, caption.bottom}, COLOR_BTNFACE);

    int textRight = caption.right - 2;
    // The last button found sets the limit, so Minimize, the leftmost, must come after Close.
    // Maximize needs no test, as it never shows without Minimize.
    for (CaptionButton b : {CaptionButton::Close, CaptionButton::Minimize}) {
        RECT r = captionButtonRect(caption, b, buttons);
        if (r.right > r.left) textRight = r.left - 2;
    }
    if (text && *text) {
        HGDIOBJ oldFont = SelectObject(hdc, captionFont());
        // Only room is left for the icon here. The bar fill above would cover one already drawn,
        // so drawCaptionIcon has to run after this function.
        int textLeft = iconLeft ? captionIconRect(caption).right + 3 : caption.left + 3;
        RECT box{textLeft, bar.top, textRight, bar.bottom};
        drawText(hdc, text, static_cast<int>(std::strlen(text)), box,
                 DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX,
                 active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT);
        SelectObject(hdc, oldFont);
    }
    const struct {
        CaptionButton which;
        bool enabled;
    } shown[] = {{CaptionButton::Minimize, buttons.canMinimize},
                 {CaptionButton::Maximize, buttons.canMaximize},
                 {CaptionButton::Close, true}};
    for (const auto& b : shown) {
        RECT r = captionButtonRect(caption, b.which, buttons);
        if (r.right > r.left) drawCaptionButton(hdc, r, b.which, pushed == b.which, b.enabled);
    }
}

} // namespace kavro::platform::gdi::style
