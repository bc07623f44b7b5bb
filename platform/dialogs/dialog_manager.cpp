// The dialog manager: default handling of dialog windows and the keyboard interface
// (Tab order, Enter, Escape, arrows within a group).
#include "dialogs/dialog_state.h"
#include "dialogs/dialogs.h"

using namespace kavro::platform::dialogs;

namespace {

// Messages whose handled result is the procedure's own return value, not DWL_MSGRESULT.
bool returnsDirectly(UINT message) {
    // For these messages the value itself is the answer, such as the brush handle of the
    // WM_CTLCOLOR messages, so reading DWL_MSGRESULT instead would lose it.
    switch (message) {
    case WM_INITDIALOG:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
        return true;
    default:
        return false;
    }
}

// A thread message has a null hwnd and counts as outside, so IsDialogMessageA leaves it to its
// caller.
bool isWithin(HWND dialog, HWND hwnd) { return hwnd && (hwnd == dialog || IsChild(dialog, hwnd)); }

// The saved control may since have been destroyed, moved to another parent or disabled; then the
// first tab stop takes its place. With no tab stop either, the focus is not moved.
void restoreFocus(HWND dialog, DialogState& state) {
    HWND target = state.focusSave;
    if (!target || !IsWindow(target) || !IsChild(dialog, target) || !IsWindowEnabled(target))
        target = GetNextDlgTabItem(dialog, nullptr, FALSE);
    if (target) focusControl(dialog, target);
}

void sendCommand(HWND dialog, int id, HWND control) {
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(control));
}

// A focused push button wins over the default one, and a disabled button swallows the key instead
// of passing it on. IDOK is sent only when no default id is reported or no control has that id.
void pressEnter(HWND dialog, HWND focus, LRESULT focusCode) {
    if (focus && focus != dialog && (focusCode & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) {
        if (IsWindowEnabled(focus)) sendCommand(dialog, GetDlgCtrlID(focus), focus);
        return;
    }
    LRESULT def = SendMessageA(dialog, DM_GETDEFID, 0, 0);
    if (HIWORD(def) == DC_HASDEFID) {
        if (HWND button = GetDlgItem(dialog, LOWORD(def))) {
            if (IsWindowEnabled(button)) sendCommand(dialog, LOWORD(def), button);
            return;
        }
    }
    sendCommand(dialog, IDOK, GetDlgItem(dialog, IDOK));
}

// An arrow key moves to the next control of the group that can hold the focus.
void moveInGroup(HWND dialog, HWND focus, bool previous) {
    // Static controls are stepped over: from A in a group of A, a label and B, the right arrow
    // passes the label and stops at B. A step that gives null or comes back to the start leaves
    // the focus alone.
    HWND next = focus;
    for (;;) {
        next = GetNextDlgGroupItem(dialog, next, previous);
        if (!next || next == focus) return;
        if (!(SendMessageA(next, WM_GETDLGCODE, 0, 0) & DLGC_STATIC)) break;
    }
    focusControl(dialog, next);
}

// Runs when the dialog procedure did not handle the message. The state is null for a window that
// has no registry entry, so each case that reads it tests it first.
LRESULT defaultHandling(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam,
                        const std::shared_ptr<DialogState>& state) {
    switch (message) {
    case WM_ERASEBKGND: {
        RECT r;
        GetClientRect(dialog, &r);
        FillRect(reinterpret_cast<HDC>(wParam), &r, GetSysColorBrush(COLOR_BTNFACE));
        return 1;
    }
    case WM_CLOSE: {
        // The close box means Cancel; a dialog whose Cancel button is disabled stays.
        HWND cancel = GetDlgItem(dialog, IDCANCEL);
        // The command is posted, not sent, so WM_CLOSE returns before the procedure acts on it. A
        // dialog without a Cancel control still gets the command, with a null handle.
        if (!cancel || IsWindowEnabled(cancel))
            PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
        return 0;
    }
    case WM_SETFONT:
        if (state) state->font = reinterpret_cast<HFONT>(wParam);
        return 0;
    case WM_GETFONT:
        return state ? reinterpret_cast<LRESULT>(state->font) : 0;
    case DM_GETDEFID:
        // The 0 given without a state lacks DC_HASDEFID in its high word, which makes pressEnter
        // fall back to IDOK.
        return state ? MAKELONG(state->defaultId, DC_HASDEFID) : 0;
    case DM_SETDEFID:
        if (state) {
            state->defaultId = static_cast<int>(wParam);
            // Forgetting the drawn button keeps syncDefaultLook from returning early, so the
            // button styles are compared again.
            state->lookDefault = nullptr;
            syncDefaultLook(dialog);
        }
        return TRUE;
    case WM_NEXTDLGCTL: {
        // A nonzero low word of lParam means that wParam is the control itself; otherwise wParam
        // is a direction, nonzero for the previous tab stop.
        HWND target =
            LOWORD(lParam) ? reinterpret_cast<HWND>(wParam) : GetNextDlgTabItem(dialog, GetFocus(), wParam != 0);
        if (target && IsChild(dialog, target)) focusControl(dialog, target);
        return 0;
    }
    case WM_SETFOCUS:
        // The dialog itself has nothing to type into: the focus goes on to its control.
        if (state && !state->ended && !state->initializing) restoreFocus(dialog, *state);
        return 0;
    case WM_ACTIVATE:
        if (!state) break;
        if (LOWORD(wParam) == WA_INACTIVE) {
            HWND focus = GetFocus();
            // Saved on the way out, so that restoreFocus can bring the same control back at the
            // next activation. A focus outside the dialog does not overwrite it.
            if (focus && IsChild(dialog, focus)) state->focusSave = focus;
            return 0;
        }
        if (!state->ended && !state->initializing) restoreFocus(dialog, *state);
        return 0;
    case WM_NCDESTROY:
        // DefDlgProcA still holds its own shared pointer, so the state outlives this removal until
        // that call returns.
        DialogRegistry::remove(dialog);
        break;
    default:
        break;
    }
    return DefWindowProcA(dialog, message, wParam, lParam);
}

// Messages of the class go through DefDlgProcA, which asks the dialog's own procedure before any
// default handling.
LRESULT CALLBACK dialogWindowProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefDlgProcA(dialog, message, wParam, lParam);
}

// The keyboard interface for one message of the dialog; false lets it go to its window.
bool handleKey(HWND dialog, const MSG& msg) {
    if (msg.message != WM_KEYDOWN) return false;
    // The control is asked about this very key, with the message in lParam, so its answer may
    // differ from key to key. DLGC_WANTALLKEYS keeps even Enter and Escape from the dialog.
    LRESULT code = SendMessageA(msg.hwnd, WM_GETDLGCODE, msg.wParam, reinterpret_cast<LPARAM>(&msg));
    if (code & DLGC_WANTALLKEYS) return false;
    switch (msg.wParam) {
    case VK_TAB:
        if (code & DLGC_WANTTAB) return false;
        SendMessageA(dialog, WM_NEXTDLGCTL, (GetKeyState(VK_SHIFT) & 0x8000) ? 1 : 0, 0);
        return true;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
        if (code & DLGC_WANTARROWS) return false;
        moveInGroup(dialog, GetFocus(), msg.wParam == VK_LEFT || msg.wParam == VK_UP);
        return true;
    case VK_RETURN:
        // The code came from msg.hwnd, so that window is passed along with it rather than the
        // result of GetFocus.
        pressEnter(dialog, msg.hwnd, code);
        return true;
    case VK_ESCAPE:
        sendCommand(dialog, IDCANCEL, GetDlgItem(dialog, IDCANCEL));
        return true;
    default:
        return false;
    }
}

} // namespace

namespace kavro::platform::dialogs {

void registerClasses() {
    // Fields not set below stay zero, including the background brush; the WM_ERASEBKGND case
    // paints the background instead.
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = dialogWindowProc;
    wc.lpszClassName = kDialogClassName;
    RegisterClassExA(&wc);
}

} // namespace kavro::platform::dialogs

extern "C" {

// The procedure goes first, and a nonzero return means that it handled the message. Holding the
// shared pointer here keeps the state alive even if the procedure destroys the window.
LRESULT DefDlgProcA(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    std::shared_ptr<DialogState> state = DialogRegistry::find(dialog);
    if (state && state->proc) {
        INT_PTR handled = state->proc(dialog, message, wParam, lParam);
        if (handled) return returnsDirectly(message) ? handled : GetWindowLongPtrA(dialog, DWL_MSGRESULT);
        // The procedure may have destroyed the dialog, and default handling must not work on a
        // dead handle.
        if (!IsWindow(dialog)) return 0;
    }
    return defaultHandling(dialog, message, wParam, lParam, state);
}

// TRUE means the message is used up, either as a dialog key or by being dispatched here, so the
// caller must not dispatch it again.
BOOL IsDialogMessageA(HWND dialog, LPMSG msg) {
    if (!msg || !IsWindow(dialog) || !isWithin(dialog, msg->hwnd)) return FALSE;
    if (!handleKey(dialog, *msg)) {
        TranslateMessage(msg);
        DispatchMessageA(msg);
    }
    // Handling the message may have closed the dialog, so the window and its state are looked up
    // afresh. A click can also move the focus without focusControl, which is why the focus and the
    // button look are brought up to date here.
    if (IsWindow(dialog)) {
        if (auto state = DialogRegistry::find(dialog)) {
            HWND focus = GetFocus();
            if (focus && IsChild(dialog, focus)) state->focusSave = focus;
        }
        syncDefaultLook(dialog);
    }
    return TRUE;
}

} // extern "C"
