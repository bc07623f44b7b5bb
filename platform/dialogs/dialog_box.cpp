// Modal dialogs: a dialog window and its controls made from a template, its own message
// loop on the caller's thread, and its end.
#include <string>

#include "core/window_system.h"
#include "dialogs/dialog_state.h"
#include "dialogs/dialogs.h"
#include "dialogs/screen_fit.h"
#include "gdi/gdi.h"
#include "resources/resources.h"

namespace kavro::platform::dialogs {
namespace {

bool isDefPushButton(const res::ControlDef& c) {
    std::string cls = c.className ? c.className : "";
    for (char& ch : cls) ch = static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 32 : ch);
    return cls == "BUTTON" && (c.style & 0x0F) == BS_DEFPUSHBUTTON;
}

// The text a control is created with: its own, or "#n" naming resource n (a picture).
std::string controlText(const res::ControlDef& c) {
    if (c.text) return c.text;
    if (c.textId >= 0) return "#" + std::to_string(c.textId);
    return {};
}

// Where the dialog's client area goes, in screen coordinates: at the template position,
// relative to the owner's client area (or to the screen with DS_ABSALIGN), at the
// template size.
RECT clientPlace(const res::DialogDef& def, HWND owner, BaseUnits units) {
    POINT origin{0, 0};
    if (owner && !(def.style & DS_ABSALIGN)) ClientToScreen(owner, &origin);
    int left = origin.x + unitsToPixelsX(def.x, units);
    int top = origin.y + unitsToPixelsY(def.y, units);
    return {left, top, left + unitsToPixelsX(def.cx, units), top + unitsToPixelsY(def.cy, units)};
}

// The outer rectangle around that client area: the fixed frame and the caption.
RECT outerRect(const RECT& client, DWORD style) {
    int frame = core::kFrameWidth;
    int caption = (style & WS_CAPTION) == WS_CAPTION ? core::kCaptionHeight : 0;
    return {client.left - frame, client.top - frame - caption, client.right + frame, client.bottom + frame};
}

// The dialog moved in, as little as needed, where it would reach past the usable part of
// the screen its owner is on (as the display tells it).
void keepOnScreen(HWND owner, RECT& client, RECT& outer) {
    if (!owner) return;
    RECT ownerRect;
    if (!GetWindowRect(owner, &ownerRect)) return;
    Rect usable = core::screenAreaOf(owner, false).translated(ownerRect.left, ownerRect.top);
    if (usable.empty()) return;
    Rect now{outer.left, outer.top, outer.right, outer.bottom};
    Rect kept = keptOnScreen(now, usable);
    const int dx = kept.left - now.left, dy = kept.top - now.top;
    client = {client.left + dx, client.top + dy, client.right + dx, client.bottom + dy};
    outer = {kept.left, kept.top, kept.right, kept.bottom};
}

// Should the window core lay the frame out otherwise, the client area is put right.
void correctPlacement(HWND dialog, const RECT& client) {
    core::FrameLayout f = core::frameLayout(dialog);
    int width = client.right - client.left, height = client.bottom - client.top;
    POINT at{0, 0};
    ClientToScreen(dialog, &at);
    if (at.x == client.left && at.y == client.top && f.client.width() == width && f.client.height() == height) return;
    MoveWindow(dialog, client.left - f.client.left, client.top - f.client.top,
               width + f.window.width() - f.client.width(), height + f.window.height() - f.client.height(), FALSE);
}

bool createControls(HWND dialog, const res::DialogDef& def, HINSTANCE instance, DialogState& state) {
    for (uint16_t i = 0; i < def.controlCount; ++i) {
        const res::ControlDef& c = def.controls[i];
        std::string text = controlText(c);
        HWND control = CreateWindowExA(c.exStyle, c.className, text.c_str(), c.style | WS_CHILD,
                                       unitsToPixelsX(c.x, state.units), unitsToPixelsY(c.y, state.units),
                                       unitsToPixelsX(c.cx, state.units), unitsToPixelsY(c.cy, state.units), dialog,
                                       reinterpret_cast<HMENU>(static_cast<intptr_t>(c.id)), instance, nullptr);
        if (!control) return false;
        state.controls.push_back(control);
        SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(state.font), FALSE);
    }
    // A new child goes on top of its siblings, but a dialog stacks its controls in template
    // order, the first on top; so where they overlap, the later ones are painted over the
    // earlier (a label on a picture).
    for (auto it = state.controls.rbegin(); it != state.controls.rend(); ++it) BringWindowToTop(*it);
    // The default id is the template's default push button, or IDOK without one.
    for (uint16_t i = 0; i < def.controlCount; ++i)
        if (isDefPushButton(def.controls[i])) {
            state.defaultId = def.controls[i].id;
            break;
        }
    return true;
}

HWND createDialog(const res::DialogDef& def, HINSTANCE instance, HWND owner, const std::shared_ptr<DialogState>& state,
                  DLGPROC proc) {
    bool setFont = (def.style & DS_SETFONT) && def.fontName;
    state->font = setFont ? gdi::dialogFont(def.fontName, def.pointSize) : gdi::systemFont();
    state->units = setFont ? baseUnitsForPoints(def.pointSize) : BaseUnits{};
    DWORD style = (def.style & ~(WS_VISIBLE | WS_CHILD)) | WS_POPUP;
    DWORD exStyle = def.exStyle | ((def.style & DS_MODALFRAME) ? WS_EX_DLGMODALFRAME : 0);
    RECT client = clientPlace(def, owner, state->units);
    RECT outer = outerRect(client, style);
    keepOnScreen(owner, client, outer);
    HWND dialog =
        CreateWindowExA(exStyle, kDialogClassName, def.caption ? def.caption : "", style, outer.left, outer.top,
                        outer.right - outer.left, outer.bottom - outer.top, owner, nullptr, instance, nullptr);
    if (!dialog) return nullptr;
    core::markDialog(dialog);
    state->window = dialog;
    DialogRegistry::add(dialog, state);
    correctPlacement(dialog, client);
    // The procedure sees the font before any control exists, as on Windows.
    state->proc = proc;
    if (setFont) SendMessageA(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(state->font), FALSE);
    if (!IsWindow(dialog) || !createControls(dialog, def, instance, *state)) {
        if (IsWindow(dialog)) DestroyWindow(dialog);
        return nullptr;
    }
    return dialog;
}

// WM_INITDIALOG and its focus rule: TRUE puts the focus on the first tab stop.
void initialize(HWND dialog, DialogState& state, LPARAM initParam) {
    HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE);
    state.initializing = true;
    LRESULT giveFocus = SendMessageA(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), initParam);
    state.initializing = false;
    if (!IsWindow(dialog) || state.ended) return;
    if (giveFocus) {
        first = GetNextDlgTabItem(dialog, nullptr, FALSE);
        if (first) focusControl(dialog, first);
        else SetFocus(dialog);
    }
    HWND focus = GetFocus();
    if (focus && IsChild(dialog, focus)) state.focusSave = focus;
}

// The owner takes no input while its modal dialog is open, from WM_INITDIALOG on.
void disableOwner(DialogState& state) {
    if (state.owner && IsWindowEnabled(state.owner)) {
        EnableWindow(state.owner, FALSE);
        state.ownerDisabled = true;
    }
}

// Shows the dialog in front of its owner, with the focus where the start left it.
void present(HWND dialog, DialogState& state) {
    ShowWindow(dialog, SW_SHOW);
    HWND focus = GetFocus();
    if (state.focusSave && IsWindow(state.focusSave) && focus != state.focusSave) SetFocus(state.focusSave);
    else if (!focus || (focus != dialog && !IsChild(dialog, focus))) SetFocus(dialog);
    syncDefaultLook(dialog);
}

void runModalLoop(HWND dialog, const DialogState& state) {
    while (!state.ended && IsWindow(dialog)) {
        MSG msg;
        if (!GetMessageA(&msg, nullptr, 0, 0)) {
            // The program is quitting: the loop that called us must see WM_QUIT too.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (!IsDialogMessageA(dialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
}

void giveBackOwner(DialogState& state) {
    if (!state.ownerDisabled) return;
    state.ownerDisabled = false;
    if (IsWindow(state.owner)) EnableWindow(state.owner, TRUE);
}

// The window to activate when a dialog goes: its owner when that takes input, else the
// newest other dialog still shown (a dialog that opened this one over the same owner).
HWND successor(HWND dialog, HWND owner) {
    if (owner && IsWindowVisible(owner) && IsWindowEnabled(owner)) return owner;
    HWND best = nullptr;
    for (HWND w = GetWindow(dialog, GW_HWNDFIRST); w; w = GetWindow(w, GW_HWNDNEXT))
        if (w != dialog && IsWindowVisible(w) && IsWindowEnabled(w) && core::isDialog(w)) best = w;
    return best ? best : owner;
}

} // namespace
} // namespace kavro::platform::dialogs

using namespace kavro::platform;
using namespace kavro::platform::dialogs;

extern "C" {

INT_PTR DialogBoxParamA(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM initParam) {
    if (owner && !IsWindow(owner)) return 0;
    const res::DialogDef* def = res::findDialog(instance, templateName);
    if (!def) return -1;
    if (owner) owner = core::topLevelOf(owner);
    auto state = std::make_shared<DialogState>();
    state->owner = owner;
    disableOwner(*state);
    HWND dialog = createDialog(*def, instance, owner, state, proc);
    if (!dialog) {
        giveBackOwner(*state);
        return -1;
    }
    initialize(dialog, *state, initParam);
    if (IsWindow(dialog) && !state->ended) {
        present(dialog, *state);
        runModalLoop(dialog, *state);
    }
    giveBackOwner(*state);
    if (IsWindow(dialog)) DestroyWindow(dialog);
    return state->result;
}

BOOL EndDialog(HWND dialog, INT_PTR result) {
    auto state = DialogRegistry::find(dialog);
    if (!state) return FALSE;
    state->ended = true;
    state->result = result;
    giveBackOwner(*state);
    if (GetActiveWindow() == dialog) {
        if (HWND next = successor(dialog, state->owner)) {
            SetActiveWindow(next);
            HWND focus = GetFocus();
            if (!focus || focus == dialog || IsChild(dialog, focus)) SetFocus(next);
        }
    }
    ShowWindow(dialog, SW_HIDE);
    PostMessageA(dialog, WM_NULL, 0, 0); // wakes the modal loop if it waits
    return TRUE;
}

} // extern "C"
