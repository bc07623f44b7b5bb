// BUTTON: push buttons and default push buttons.
#include "controls/button_paint.h"
#include "controls/control_text.h"
#include "controls/controls.h"
#include "controls/window_states.h"

namespace kavro::platform::controls {
namespace {

// State of one BUTTON window. The mouse (tracking) and Space (spaceHeld) are separate ways to
// press; pushed is only the drawn look, so dragging off the button clears pushed while tracking
// stays set.
struct Button {
    std::string text;
    HFONT font = nullptr;
    bool focused = false;
    bool tracking = false;  // the left button went down on us and is still held
    bool spaceHeld = false; // Space went down while we had the focus
    bool pushed = false;    // drawn pressed
};

// SetFocus and ReleaseCapture can run other window code that destroys the button and its entry
// here, so the mouse handlers look the state up again after them.
WindowStates<Button>& buttons() {
    static WindowStates<Button> all;
    return all;
}

// The low four bits of the style hold the button type as one number, so they are compared whole
// and not tested as a flag.
bool isDefault(HWND hwnd) { return (GetWindowLongA(hwnd, GWL_STYLE) & 0x0F) == BS_DEFPUSHBUTTON; }

void setPushed(HWND hwnd, Button& b, bool pushed) {
    // Without this test each mouse move during a held press would ask for a repaint.
    if (b.pushed == pushed) return;
    b.pushed = pushed;
    InvalidateRect(hwnd, nullptr, FALSE);
}

bool pointInside(HWND hwnd, LPARAM lParam) {
    RECT r;
    GetClientRect(hwnd, &r);
    // The coordinates are signed: with the mouse captured, a point 5 pixels left of the button
    // arrives as 65531 and must become -5. PtInRect leaves out the right and bottom edges, so in a
    // width of 75, x = 74 is inside and 75 is not.
    POINT p{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
    return PtInRect(&r, p) != FALSE;
}

// BN_CLICKED to the parent. Last thing a handler does: the parent may destroy us.
void notifyClicked(HWND hwnd) {
    HWND parent = GetParent(hwnd);
    if (parent)
        SendMessageA(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), BN_CLICKED), reinterpret_cast<LPARAM>(hwnd));
}

// Drops a press in progress without clicking (focus lost, disabled).
void cancelPress(HWND hwnd, Button& b) {
    b.spaceHeld = false;
    if (b.tracking) {
        // Cleared before the capture is released, so that the WM_CAPTURECHANGED this causes finds
        // no press to end.
        b.tracking = false;
        if (GetCapture() == hwnd) ReleaseCapture();
    }
    setPushed(hwnd, b, false);
}

void paint(HWND hwnd, const Button& b) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    ButtonLook look;
    GetClientRect(hwnd, &look.bounds);
    // Borrowed from the state: the text must not change until paintButton returns.
    look.text = b.text.c_str();
    look.font = b.font;
    look.isDefault = isDefault(hwnd);
    look.pushed = b.pushed;
    look.focused = b.focused;
    look.enabled = IsWindowEnabled(hwnd) != FALSE;
    paintButton(hdc, look);
    EndPaint(hwnd, &ps);
}

LRESULT CALLBACK buttonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Button* b = buttons().find(hwnd);
    switch (message) {
    case WM_NCCREATE: {
        // The state must exist before the later messages arrive, because without it they go
        // straight to DefWindowProcA.
        Button& made = buttons().create(hwnd);
        const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        if (cs) made.text = textArgument(reinterpret_cast<LPARAM>(cs->lpszName));
        DefWindowProcA(hwnd, message, wParam, lParam);
        return TRUE;
    }
    case WM_NCDESTROY:
        buttons().erase(hwnd);
        return DefWindowProcA(hwnd, message, wParam, lParam);
    default:
        break;
    }
    if (!b) return DefWindowProcA(hwnd, message, wParam, lParam);

    switch (message) {
    case WM_PAINT:
        paint(hwnd, *b);
        return 0;
    case WM_ERASEBKGND:
        return 1; // the paint covers every pixel
    case WM_SETTEXT:
        b->text = textArgument(lParam);
        DefWindowProcA(hwnd, message, wParam, lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    case WM_GETTEXT:
        return copyTextOut(b->text, wParam, lParam);
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(b->text.size());
    case WM_SETFONT:
        b->font = reinterpret_cast<HFONT>(wParam);
        if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(b->font);
    case WM_GETDLGCODE:
        return DLGC_BUTTON | (isDefault(hwnd) ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
    case WM_SETFOCUS:
        b->focused = true;
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_KILLFOCUS:
        b->focused = false;
        cancelPress(hwnd, *b);
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_ENABLE:
        if (!wParam) cancelPress(hwnd, *b);
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (!IsWindowEnabled(hwnd)) return 0;
        SetFocus(hwnd);
        if (!(b = buttons().find(hwnd))) return 0;
        SetCapture(hwnd);
        b->tracking = true;
        setPushed(hwnd, *b, true);
        return 0;
    case WM_MOUSEMOVE:
        // Dragging off the button releases its look and dragging back presses it again, but Space
        // held down keeps it pressed wherever the pointer is.
        if (b->tracking) setPushed(hwnd, *b, pointInside(hwnd, lParam) || b->spaceHeld);
        return 0;
    case WM_LBUTTONUP: {
        if (!b->tracking) return 0;
        bool inside = pointInside(hwnd, lParam);
        // Cleared first, so the WM_CAPTURECHANGED handler does not treat this release as a lost
        // press.
        b->tracking = false;
        if (GetCapture() == hwnd) ReleaseCapture();
        if (!(b = buttons().find(hwnd))) return 0;
        setPushed(hwnd, *b, b->spaceHeld);
        // With Space still down the click is left to its WM_KEYUP, so a press by both mouse and
        // key clicks once.
        if (inside && !b->spaceHeld) notifyClicked(hwnd);
        return 0;
    }
    case WM_CAPTURECHANGED:
        // Something else took the mouse: the press ends without a click.
        if (b->tracking) {
            b->tracking = false;
            setPushed(hwnd, *b, b->spaceHeld);
        }
        return 0;
    case WM_KEYDOWN:
        // Auto-repeat sends more key-downs while Space is held; spaceHeld lets only the first one
        // start a press.
        if (wParam == VK_SPACE && IsWindowEnabled(hwnd) && !b->spaceHeld && !b->tracking) {
            b->spaceHeld = true;
            setPushed(hwnd, *b, true);
            return 0;
        }
        return DefWindowProcA(hwnd, message, wParam, lParam);
    case WM_KEYUP:
        if (wParam == VK_SPACE && b->spaceHeld) {
            // The state is settled and drawn before the parent hears of the click, since b may be
            // gone afterwards.
            b->spaceHeld = false;
            setPushed(hwnd, *b, false);
            notifyClicked(hwnd);
            return 0;
        }
        return DefWindowProcA(hwnd, message, wParam, lParam);
    case WM_CHAR:
        return 0; // a button takes no characters (Space is handled as a key)
    case BM_SETSTYLE: {
        LONG style = GetWindowLongA(hwnd, GWL_STYLE);
        // Replaces only the type bits: style 0x50010000 with wParam 1 becomes 0x50010001, which
        // isDefault then reports as a default button.
        LONG next = (style & ~0x0FL) | static_cast<LONG>(wParam & 0x0F);
        if (next != style) {
            SetWindowLongA(hwnd, GWL_STYLE, next);
            if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, FALSE);
        }
        return 0;
    }
    case BM_GETSTATE:
        return (b->pushed ? BST_PUSHED : 0) | (b->focused ? BST_FOCUS : 0);
    case BM_SETSTATE:
        setPushed(hwnd, *b, wParam != 0);
        return 0;
    case BM_CLICK:
        if (IsWindowEnabled(hwnd)) notifyClicked(hwnd);
        return 0;
    default:
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

} // namespace

void registerButtonClass() {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = buttonProc;
    wc.lpszClassName = "BUTTON";
    RegisterClassExA(&wc);
}

} // namespace kavro::platform::controls
