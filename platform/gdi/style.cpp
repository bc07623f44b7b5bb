// The classic look: edges, text in system colours, push buttons and edit fields.
#include "gdi/style.h"

#include <cstdint>
#include <cstring>

namespace kavro::platform::gdi::style {

namespace {
// FillRect and FrameRect accept a colour index plus one in place of a brush handle; the added one
// keeps index 0 from looking like a null handle. No brush is created here, so there is none to
// delete.
HBRUSH sysBrush(int colorIndex) { return reinterpret_cast<HBRUSH>(static_cast<intptr_t>(colorIndex + 1)); }
} // namespace

void fillSysColor(HDC hdc, const RECT& r, int colorIndex) { FillRect(hdc, &r, sysBrush(colorIndex)); }

// Nothing is clamped: a rectangle narrower than twice the inset comes out with right before left,
// which drawBevelLines and drawFocusRect treat as empty.
RECT inset(const RECT& r, int by) { return RECT{r.left + by, r.top + by, r.right - by, r.bottom - by}; }

// The top and left lines stop one pixel short, leaving the top-right and bottom-left corners to
// the other colour. In a 10 x 10 rectangle at the origin, the top line covers x 0 to 8 and the
// right line covers y 0 to 9.
void drawBevelLines(HDC hdc, const RECT& r, int topLeft, int bottomRight) {
    if (r.right <= r.left || r.bottom <= r.top) return;
    fillSysColor(hdc, RECT{r.left, r.top, r.right - 1, r.top + 1}, topLeft);
    fillSysColor(hdc, RECT{r.left, r.top, r.left + 1, r.bottom - 1}, topLeft);
    fillSysColor(hdc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
    fillSysColor(hdc, RECT{r.right - 1, r.top, r.right, r.bottom}, bottomRight);
}

void drawEdge(HDC hdc, const RECT& r, Edge edge) {
    struct Colours {
        int outerTopLeft, outerBottomRight, innerTopLeft, innerBottomRight;
    };
    Colours c{};
    switch (edge) {
    case Edge::Raised:
        c = {COLOR_3DLIGHT, COLOR_3DDKSHADOW, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW};
        break;
    case Edge::Sunken:
        c = {COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT, COLOR_3DDKSHADOW, COLOR_3DLIGHT};
        break;
    case Edge::Button:
        c = {COLOR_BTNHIGHLIGHT, COLOR_3DDKSHADOW, COLOR_3DLIGHT, COLOR_BTNSHADOW};
        break;
    case Edge::ButtonPushed:
        c = {COLOR_3DDKSHADOW, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW, COLOR_3DLIGHT};
        break;
    }
    // The outer ring lies on the rectangle's own border and the inner ring one pixel inside it, so
    // callers that fill the face inset by 2.
    drawBevelLines(hdc, r, c.outerTopLeft, c.outerBottomRight);
    drawBevelLines(hdc, inset(r, 1), c.innerTopLeft, c.innerBottomRight);
}

void drawFocusRect(HDC hdc, const RECT& r) {
    if (r.right <= r.left || r.bottom <= r.top) return;
    // The dots of a half-tone pattern laid from the context's origin, so the same rectangle
    // always gets the same dots; each outline pixel is inverted once, corners included.
    auto dot = [&](int x, int y) {
        if ((x + y) % 2 != 0) PatBlt(hdc, x, y, 1, 1, DSTINVERT);
    };
    for (int x = r.left; x < r.right; ++x) {
        dot(x, r.top);
        // In a rectangle one pixel high the top and bottom rows coincide; inverting that row twice
        // would erase the dots. The column loop guards a one-pixel width in the same way, and
        // skips the first and last rows because the corners are already done.
        if (r.bottom - 1 > r.top) dot(x, r.bottom - 1);
    }
    for (int y = r.top + 1; y < r.bottom - 1; ++y) {
        dot(r.left, y);
        if (r.right - 1 > r.left) dot(r.right - 1, y);
    }
}

void drawText(HDC hdc, const char* text, int length, const RECT& r, UINT format, int colorIndex) {
    COLORREF oldColor = SetTextColor(hdc, GetSysColor(colorIndex));
    int oldMode = SetBkMode(hdc, TRANSPARENT);
    // DrawTextA takes a rectangle it may change, so it gets a copy and the caller's stays as it
    // was.
    RECT box = r;
    DrawTextA(hdc, text, length, &box, format);
    SetBkMode(hdc, oldMode);
    SetTextColor(hdc, oldColor);
}

// The order matters: the grey text must come second to cover the highlight where the two overlap.
void drawEmbossedText(HDC hdc, const char* text, int length, const RECT& r, UINT format) {
    drawText(hdc, text, length, RECT{r.left + 1, r.top + 1, r.right + 1, r.bottom + 1}, format, COLOR_BTNHIGHLIGHT);
    drawText(hdc, text, length, r, format, COLOR_GRAYTEXT);
}

// ---- push buttons

void drawButtonFace(HDC hdc, const RECT& r, const ButtonState& state) {
    RECT rc = r;
    if (state.isDefault) {
        FrameRect(hdc, &rc, sysBrush(COLOR_3DDKSHADOW));
        // FrameRect draws one pixel wide, so the rest of the button moves in by one: a default
        // button of 75 x 23 has 73 x 21 left for its edge and face.
        rc = inset(rc, 1);
    }
    if (state.pushed) {
        // Held down, the classic button goes flat: a grey line around an unlit face.
        FrameRect(hdc, &rc, sysBrush(COLOR_BTNSHADOW));
        // The flat look has a one-pixel line, so the face starts 1 pixel in; at rest the edge is
        // two pixels deep and the face starts 2 in. Either way the frame and face leave no gap.
        fillSysColor(hdc, inset(rc, 1), COLOR_BTNFACE);
    } else {
        drawEdge(hdc, rc, Edge::Button);
        fillSysColor(hdc, inset(rc, 2), COLOR_BTNFACE);
    }
}

RECT buttonLabelRect(const RECT& r, const ButtonState& state) {
    // The inset of 3 is the same with or without the default frame, so a label does not move when
    // a button gains or loses default status.
    RECT box = inset(r, 3);
    if (state.pushed) {
        box.left += 1;
        box.top += 1;
        box.right += 1;
        box.bottom += 1;
    }
    return box;
}

// Two pixels for the edge, plus one for the outer frame of a default button. The pushed state does
// not shift it.
RECT buttonFocusRect(const RECT& r, const ButtonState& state) { return inset(r, state.isDefault ? 3 : 2); }

// The face goes first because it fills over whatever was there, and the focus dots go last because
// they invert the pixels already drawn. A null text is treated as an empty label.
void drawButton(HDC hdc, const RECT& r, const char* text, const ButtonState& state) {
    drawButtonFace(hdc, r, state);
    RECT label = buttonLabelRect(r, state);
    const UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    const int length = text ? static_cast<int>(std::strlen(text)) : 0;
    if (length > 0) {
        if (state.enabled) drawText(hdc, text, length, label, format, COLOR_BTNTEXT);
        else drawEmbossedText(hdc, text, length, label, format);
    }
    if (state.focused) drawFocusRect(hdc, buttonFocusRect(r, state));
}

// ---- edit fields

void drawField(HDC hdc, const RECT& r, bool enabled) {
    drawEdge(hdc, r, Edge::Sunken);
    // The inside is inset by kFieldBorder, which must equal the two-pixel depth of drawEdge; a
    // smaller value would paint over the inner ring and a larger one would leave a gap.
    fillSysColor(hdc, fieldInterior(r), enabled ? COLOR_WINDOW : COLOR_BTNFACE);
}

RECT fieldInterior(const RECT& r) { return inset(r, kFieldBorder); }

} // namespace kavro::platform::gdi::style
