// EDIT: a single-line field with a caret, typing, selection by mouse and keyboard,
// a text limit and horizontal scrolling.
#include <algorithm>
#include <cstdlib>

#include "controls/control_text.h"
#include "controls/controls.h"
#include "controls/edit_model.h"
#include "controls/edit_paint.h"
#include "controls/window_states.h"

namespace kavro::platform::controls {
namespace {

struct Edit {
    EditModel model;
    HFONT font = nullptr;
    bool focused = false;
    bool tracking = false;    // selecting with the left button held
    size_t firstVisible = 0;  // the horizontal scroll, a character index
};

WindowStates<Edit>& edits() {
    static WindowStates<Edit> all;
    return all;
}

bool readOnly(HWND hwnd) { return (GetWindowLongA(hwnd, GWL_STYLE) & ES_READONLY) != 0; }
bool shiftHeld() { return (GetKeyState(VK_SHIFT) & 0x8000) != 0; }

// Scrolls, in whole characters as the platform does, so that the caret stays in view.
void keepCaretVisible(HWND hwnd, Edit& e) {
    const std::string& text = e.model.text();
    std::vector<int> x = characterBoundaries(e.font, text);
    EditGeometry g = editGeometry(hwnd, e.font);
    if (e.firstVisible > text.size()) e.firstVisible = text.size();
    int scroll = scrollForCaret(x[e.firstVisible], x[e.model.caret()], x.back(), g.width);
    size_t first = 0;
    while (first < text.size() && x[first] < scroll) ++first;
    e.firstVisible = first;
}

// The character boundary nearest to client x.
size_t positionAt(HWND hwnd, const Edit& e, int clientX) {
    std::vector<int> x = characterBoundaries(e.font, e.model.text());
    EditGeometry g = editGeometry(hwnd, e.font);
    int target = clientX - g.left + x[std::min(e.firstVisible, x.size() - 1)];
    size_t best = 0;
    for (size_t i = 1; i < x.size(); ++i)
        if (std::abs(x[i] - target) < std::abs(x[best] - target)) best = i;
    return best;
}

void refresh(HWND hwnd, Edit& e) {
    keepCaretVisible(hwnd, e);
    InvalidateRect(hwnd, nullptr, FALSE);
}

// EN_CHANGE to the parent. Last thing a handler does: the parent may destroy us.
void notifyChanged(HWND hwnd) {
    if (HWND parent = GetParent(hwnd))
        SendMessageA(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), EN_CHANGE), reinterpret_cast<LPARAM>(hwnd));
}

void afterEdit(HWND hwnd, Edit& e, bool changed) {
    refresh(hwnd, e);
    if (changed) notifyChanged(hwnd);
}

bool handleKey(HWND hwnd, Edit& e, WPARAM key) {
    using Motion = EditModel::Motion;
    switch (key) {
    case VK_LEFT: e.model.move(Motion::Left, shiftHeld()); break;
    case VK_RIGHT: e.model.move(Motion::Right, shiftHeld()); break;
    case VK_HOME: e.model.move(Motion::Home, shiftHeld()); break;
    case VK_END: e.model.move(Motion::End, shiftHeld()); break;
    case VK_DELETE:
        afterEdit(hwnd, e, !readOnly(hwnd) && e.model.deleteForward());
        return true;
    default:
        return false;
    }
    refresh(hwnd, e);
    return true;
}

// Without ES_AUTOHSCROLL the field does not scroll: typing stops where the text would
// no longer fit.
bool fitsUnscrolled(HWND hwnd, const Edit& e, char c) {
    if (GetWindowLongA(hwnd, GWL_STYLE) & ES_AUTOHSCROLL) return true;
    EditModel after = e.model;
    if (!after.typeCharacter(c)) return true;
    return characterBoundaries(e.font, after.text()).back() < editGeometry(hwnd, e.font).width;
}

void handleChar(HWND hwnd, Edit& e, WPARAM ch) {
    if (readOnly(hwnd)) return;
    char c = static_cast<char>(ch & 0xFF);
    if (c == '\b') afterEdit(hwnd, e, e.model.backspace());
    else if (fitsUnscrolled(hwnd, e, c)) afterEdit(hwnd, e, e.model.typeCharacter(c)); // control characters change nothing
}

void paint(HWND hwnd, const Edit& e) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    EditLook look;
    GetClientRect(hwnd, &look.bounds);
    look.bordered = (GetWindowLongA(hwnd, GWL_STYLE) & WS_BORDER) || (GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    look.enabled = IsWindowEnabled(hwnd) != FALSE;
    look.focused = e.focused;
    look.text = &e.model.text();
    look.font = e.font;
    look.firstVisible = e.firstVisible;
    look.selectionStart = e.model.selectionStart();
    look.selectionEnd = e.model.selectionEnd();
    look.caret = e.model.caret();
    paintEdit(hdc, look, editGeometry(hwnd, e.font));
    EndPaint(hwnd, &ps);
}

LRESULT getSelection(const Edit& e, WPARAM startOut, LPARAM endOut) {
    DWORD start = static_cast<DWORD>(e.model.selectionStart());
    DWORD end = static_cast<DWORD>(e.model.selectionEnd());
    if (auto* p = reinterpret_cast<DWORD*>(startOut)) *p = start;
    if (auto* p = reinterpret_cast<DWORD*>(endOut)) *p = end;
    return MAKELONG(std::min<DWORD>(start, 0xFFFF), std::min<DWORD>(end, 0xFFFF));
}

LRESULT CALLBACK editProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NCCREATE: {
        Edit& made = edits().create(hwnd);
        const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        if (cs) made.model.setText(textArgument(reinterpret_cast<LPARAM>(cs->lpszName)));
        DefWindowProcA(hwnd, message, wParam, lParam);
        return TRUE;
    }
    case WM_NCDESTROY:
        edits().erase(hwnd);
        return DefWindowProcA(hwnd, message, wParam, lParam);
    default:
        break;
    }
    Edit* e = edits().find(hwnd);
    if (!e) return DefWindowProcA(hwnd, message, wParam, lParam);

    switch (message) {
    case WM_PAINT:
        paint(hwnd, *e);
        return 0;
    case WM_ERASEBKGND:
        return 1; // the paint covers every pixel
    case WM_SIZE:
        refresh(hwnd, *e);
        return 0;
    case WM_SETTEXT:
        e->model.setText(textArgument(lParam));
        e->firstVisible = 0;
        DefWindowProcA(hwnd, message, wParam, lParam);
        afterEdit(hwnd, *e, true);
        return TRUE;
    case WM_GETTEXT:
        return copyTextOut(e->model.text(), wParam, lParam);
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(e->model.text().size());
    case WM_SETFONT:
        e->font = reinterpret_cast<HFONT>(wParam);
        keepCaretVisible(hwnd, *e);
        if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(e->font);
    case WM_GETDLGCODE:
        return DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_HASSETSEL;
    case WM_SETFOCUS:
        e->focused = true;
        refresh(hwnd, *e);
        return 0;
    case WM_KILLFOCUS:
        e->focused = false;
        if (e->tracking && GetCapture() == hwnd) ReleaseCapture();
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        if (GetFocus() != hwnd) SetFocus(hwnd);
        if (!(e = edits().find(hwnd))) return 0;
        e->model.placeCaret(positionAt(hwnd, *e, static_cast<SHORT>(LOWORD(lParam))), (wParam & MK_SHIFT) != 0);
        SetCapture(hwnd);
        e->tracking = true;
        refresh(hwnd, *e);
        return 0;
    }
    case WM_MOUSEMOVE:
        if (e->tracking) {
            e->model.placeCaret(positionAt(hwnd, *e, static_cast<SHORT>(LOWORD(lParam))), true);
            refresh(hwnd, *e);
        }
        return 0;
    case WM_LBUTTONUP:
        if (e->tracking) {
            e->tracking = false;
            if (GetCapture() == hwnd) ReleaseCapture();
        }
        return 0;
    case WM_CAPTURECHANGED:
        e->tracking = false;
        return 0;
    case WM_KEYDOWN:
        if (handleKey(hwnd, *e, wParam)) return 0;
        return DefWindowProcA(hwnd, message, wParam, lParam);
    case WM_CHAR:
        handleChar(hwnd, *e, wParam);
        return 0;
    case EM_GETSEL:
        return getSelection(*e, wParam, lParam);
    case EM_SETSEL:
        e->model.select(static_cast<int>(wParam), static_cast<long>(lParam));
        refresh(hwnd, *e);
        return 0;
    case EM_LIMITTEXT:
        e->model.setLimit(static_cast<size_t>(wParam));
        return 0;
    case EM_REPLACESEL:
        afterEdit(hwnd, *e, e->model.replaceSelection(textArgument(lParam)));
        return 0;
    default:
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

} // namespace

void registerEditClass() {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = editProc;
    wc.lpszClassName = "EDIT";
    RegisterClassExA(&wc);
}

} // namespace kavro::platform::controls
