// STATIC: texts (left, centred or right, wrapped at spaces or clipped, broken at each line end) and
// pictures (SS_BITMAP, sized to the picture).
#include "controls/control_text.h"
#include "controls/controls.h"
#include "controls/static_paint.h"
#include "controls/window_states.h"

namespace kavro::platform::controls {
namespace {

// What one control remembers between messages. It is created at WM_NCCREATE and erased at
// WM_NCDESTROY, so pointers to it hold only while the window lives.
struct Static {
    std::string text;
    HFONT font = nullptr;
    HBITMAP bitmap = nullptr;
};

// One table shared by all STATIC windows, built at the first call.
WindowStates<Static>& statics() {
    static WindowStates<Static> all;
    return all;
}

UINT kind(HWND hwnd) { return static_cast<UINT>(GetWindowLongA(hwnd, GWL_STYLE)) & SS_TYPEMASK; }

// Shrinks or grows the control to its picture, keeping its top-left corner.
void fitToBitmap(HWND hwnd, HBITMAP bitmap) {
    // A null or unreadable handle leaves the control at its present size.
    BITMAP info{};
    if (!bitmap || !GetObjectA(bitmap, sizeof info, &info)) return;
    SetWindowPos(hwnd, nullptr, 0, 0, info.bmWidth, info.bmHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The picture a bitmap static names by its text: an ordinal or "#n".
HBITMAP loadNamedBitmap(HINSTANCE instance, LPCSTR name) {
    // An ordinal travels in the pointer's value and must not be dereferenced, hence IS_INTRESOURCE
    // is tested before the first character is read.
    if (!name || (!IS_INTRESOURCE(name) && !name[0])) return nullptr;
    return LoadBitmapA(instance, name);
}

void paint(HWND hwnd, const Static& s) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    StaticLook look;
    GetClientRect(hwnd, &look.bounds);
    LONG style = GetWindowLongA(hwnd, GWL_STYLE);
    look.kind = static_cast<UINT>(style) & SS_TYPEMASK;
    look.prefixes = !(style & SS_NOPREFIX);
    // The look borrows the text's buffer, which is enough because paintStatic finishes before `s`
    // can change.
    look.text = s.text.c_str();
    look.font = s.font;
    look.bitmap = s.bitmap;
    look.enabled = IsWindowEnabled(hwnd) != FALSE;
    paintStatic(hdc, look);
    EndPaint(hwnd, &ps);
}

// Works in two stages: the first switch handles the messages that make, complete or drop the
// state, and the second runs only once the state has been found. Without state, messages go to
// DefWindowProcA.
LRESULT CALLBACK staticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NCCREATE: {
        // The state has to exist before WM_CREATE, which looks it up to store the picture.
        Static& made = statics().create(hwnd);
        const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        if (cs) made.text = textArgument(reinterpret_cast<LPARAM>(cs->lpszName));
        DefWindowProcA(hwnd, message, wParam, lParam);
        return TRUE;
    }
    case WM_CREATE: {
        const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        if (Static* s = statics().find(hwnd); s && cs && (static_cast<UINT>(cs->style) & SS_TYPEMASK) == SS_BITMAP) {
            s->bitmap = loadNamedBitmap(cs->hInstance, cs->lpszName);
            fitToBitmap(hwnd, s->bitmap);
        }
        return 0;
    }
    case WM_NCDESTROY:
        // Erased before the default handling, so a message arriving after this finds no state.
        statics().erase(hwnd);
        return DefWindowProcA(hwnd, message, wParam, lParam);
    default:
        break;
    }
    Static* s = statics().find(hwnd);
    if (!s) return DefWindowProcA(hwnd, message, wParam, lParam);

    switch (message) {
    case WM_PAINT:
        paint(hwnd, *s);
        return 0;
    case WM_ERASEBKGND:
        return 1; // the paint fills the whole control
    case WM_SETTEXT:
        s->text = textArgument(lParam);
        // The window core keeps its own copy of the text, updated here so that both agree.
        // WM_GETTEXT is answered from the control's copy.
        DefWindowProcA(hwnd, message, wParam, lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    case WM_GETTEXT:
        return copyTextOut(s->text, wParam, lParam);
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(s->text.size());
    case WM_SETFONT:
        s->font = reinterpret_cast<HFONT>(wParam);
        // The low word of lParam is the sender's request to redraw at once.
        if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(s->font);
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case STM_SETIMAGE: {
        if (wParam != IMAGE_BITMAP) return 0;
        // The replaced handle goes back to the sender, and the control does not delete it.
        HBITMAP old = s->bitmap;
        s->bitmap = reinterpret_cast<HBITMAP>(lParam);
        // Other kinds store the picture but keep their size, as paintStatic draws it only for
        // SS_BITMAP.
        if (kind(hwnd) == SS_BITMAP) fitToBitmap(hwnd, s->bitmap);
        InvalidateRect(hwnd, nullptr, TRUE);
        return reinterpret_cast<LRESULT>(old);
    }
    case STM_GETIMAGE:
        return wParam == IMAGE_BITMAP ? reinterpret_cast<LRESULT>(s->bitmap) : 0;
    default:
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

} // namespace

// Must run before the first STATIC window is created. The class needs no background brush because
// staticProc answers WM_ERASEBKGND itself.
void registerStaticClass() {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = staticProc;
    wc.lpszClassName = "STATIC";
    RegisterClassExA(&wc);
}

} // namespace kavro::platform::controls
