// The default window procedure: what a window does with the messages it leaves alone.
#include <algorithm>
#include <cstring>

#include "core/core_state.h"

namespace kavro::platform::core {
namespace {

// Returns 1 only after filling the client area; without a class brush, 0 tells the caller that
// nothing was erased.
LRESULT eraseBackground(Window& w, HDC hdc) {
    HBRUSH brush = w.cls ? w.cls->background : nullptr;
    if (!brush) return 0;
    RECT client;
    GetClientRect(w.handle, &client);
    FillRect(hdc, &client, brush);
    return 1;
}

// Climbs from any child to its top-level window, and does nothing if that has no menu, is disabled
// or no hook is set.
void keyboardMenu(Window& w, unsigned ch) {
    Window& top = topLevelWindow(w);
    if (top.menu && top.enabled && state().menuHooks.keyboardEntry) state().menuHooks.keyboardEntry(top.handle, ch);
}

} // namespace
} // namespace kavro::platform::core

using namespace kavro::platform::core;

extern "C" {

LRESULT DefWindowProcA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = find(hwnd);
    if (!w) return 0;
    switch (message) {
    case WM_NCCREATE:
        return TRUE;
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_ERASEBKGND:
        return eraseBackground(*w, reinterpret_cast<HDC>(wParam));
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // The empty pair validates the update region; without it the window would go on being
        // asked to paint.
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_SETTEXT: {
        // A null pointer clears the text.
        w->text = lParam ? reinterpret_cast<const char*>(lParam) : "";
        if (w->top) {
            w->top->frameDirty = true;
            if (state().display && w->top->displayId) state().display->setTitle(w->top->displayId, w->text);
        }
        return TRUE;
    }
    case WM_GETTEXT: {
        // A zero size has to be refused before 1 is subtracted from it below. The size counts the
        // terminator: with 4, "hello" is copied as "hel" and 3 is returned.
        if (wParam == 0 || !lParam) return 0;
        size_t n = std::min(w->text.size(), static_cast<size_t>(wParam) - 1);
        std::memcpy(reinterpret_cast<char*>(lParam), w->text.data(), n);
        reinterpret_cast<char*>(lParam)[n] = '\0';
        return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(w->text.size());
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE && !w->iconic) {
            HWND focus = GetFocus();
            // Focus already inside this window stays on the child that has it.
            if (!focus || topLevelOf(focus) != hwnd) SetFocus(hwnd);
        }
        return 0;
    case WM_SYSCOMMAND:
        // The low four bits of a system command are reserved for Windows, so they are masked off
        // before comparing.
        switch (wParam & 0xFFF0) {
        case SC_CLOSE:
            // Sent rather than destroying here, so that the window's own procedure can handle or
            // refuse the close.
            SendMessageA(hwnd, WM_CLOSE, 0, 0);
            break;
        case SC_MINIMIZE:
            ShowWindow(hwnd, SW_MINIMIZE);
            break;
        case SC_RESTORE:
            ShowWindow(hwnd, SW_RESTORE);
            break;
        case SC_MOVE:
            keyboardMove(topLevelOf(hwnd));
            break;
        case SC_KEYMENU:
            // A space, as from Alt+Space, opens the system menu; any other value goes to the menu
            // bar, with 0 standing for no character.
            if (lParam == ' ') {
                Window& top = topLevelWindow(*w);
                if ((top.style & WS_SYSMENU) && top.enabled && state().menuHooks.openSystemMenu)
                    state().menuHooks.openSystemMenu(top.handle, nullptr);
            } else {
                keyboardMenu(*w, static_cast<unsigned>(lParam));
            }
            break;
        default:
            break;
        }
        return 0;
    case WM_SYSKEYDOWN:
        // Bit 29 is set while Alt is held down.
        if (wParam == VK_F4 && (lParam & (1 << 29))) {
            HWND top = topLevelOf(hwnd);
            // A disabled top-level window, such as one behind a modal dialog, is not closed.
            if (IsWindowEnabled(top)) PostMessageA(top, WM_SYSCOMMAND, SC_CLOSE, 0);
        } else if (wParam == VK_F10 && (GetKeyState(VK_SHIFT) & 0x8000)) {
            SendMessageA(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(-1, -1)); // from the keyboard
        } else if (wParam == VK_F10) {
            PostMessageA(topLevelOf(hwnd), WM_SYSCOMMAND, SC_KEYMENU, 0);
        }
        return 0;
    case WM_SYSKEYUP:
        // Alt opens the menu on release, and only if nothing else came in between; clearing the
        // flag makes one press count once.
        if (wParam == VK_MENU && state().altAlone) {
            state().altAlone = false;
            PostMessageA(topLevelOf(hwnd), WM_SYSCOMMAND, SC_KEYMENU, 0);
        }
        return 0;
    case WM_SYSCHAR:
        if (wParam != 0) PostMessageA(topLevelOf(hwnd), WM_SYSCOMMAND, SC_KEYMENU, static_cast<LPARAM>(wParam));
        return 0;
    case WM_MOUSEACTIVATE:
        return 1;
    case WM_RBUTTONUP: {
        // The right button's release asks for the window's shortcut menu, in screen coordinates.
        POINT p{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
        ClientToScreen(hwnd, &p);
        SendMessageA(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(p.x, p.y));
        return 0;
    }
    case WM_CONTEXTMENU:
        // A child without a menu of its own leaves it to its parent.
        if (w->isChild() && w->parent) return SendMessageA(w->parent, WM_CONTEXTMENU, wParam, lParam);
        return 0;
    default:
        return 0;
    }
}

} // extern "C"
