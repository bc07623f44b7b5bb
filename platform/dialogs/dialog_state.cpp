/*
 * Keeps a shared state for each registered dialog window and uses it to hold focus and
 * default-button look together. focusControl moves the focus, records it and calls
 * syncDefaultLook, which walks dialogChildren and restyles the push buttons. A window without a
 * state can still list its children and take the focus, but its button look is left alone.
 */
#include "dialogs/dialog_state.h"

#include <algorithm>

namespace kavro::platform::dialogs {

std::map<HWND, std::shared_ptr<DialogState>>& DialogRegistry::states() {
    static std::map<HWND, std::shared_ptr<DialogState>> all;
    return all;
}

std::shared_ptr<DialogState> DialogRegistry::find(HWND dialog) {
    auto& all = states();
    auto it = all.find(dialog);
    return it == all.end() ? nullptr : it->second;
}

void DialogRegistry::add(HWND dialog, std::shared_ptr<DialogState> state) { states()[dialog] = std::move(state); }

void DialogRegistry::remove(HWND dialog) { states().erase(dialog); }

std::vector<HWND> dialogChildren(HWND dialog) {
    std::vector<HWND> ordered;
    if (auto state = DialogRegistry::find(dialog))
        for (HWND c : state->controls)
            if (IsWindow(c) && GetParent(c) == dialog) ordered.push_back(c);
    // Siblings are listed topmost first and a new child goes on top: walking from the
    // bottom gives creation order.
    std::vector<HWND> others;
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        if (std::find(ordered.begin(), ordered.end(), c) == ordered.end()) others.push_back(c);
    // Children met as C, B, A are appended as A, B, C.
    ordered.insert(ordered.end(), others.rbegin(), others.rend());
    return ordered;
}

namespace {

bool isPushButton(HWND hwnd) {
    LRESULT code = SendMessageA(hwnd, WM_GETDLGCODE, 0, 0);
    return (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

} // namespace

void focusControl(HWND dialog, HWND control) {
    if (!control) return;
    LRESULT code = SendMessageA(control, WM_GETDLGCODE, 0, 0);
    if (code & DLGC_HASSETSEL) SendMessageA(control, EM_SETSEL, 0, -1);
    SetFocus(control);
    // SetFocus runs message handlers that may send the focus elsewhere or close the dialog, so the
    // state is looked up after it and the control is recorded only if it really has the focus.
    if (auto state = DialogRegistry::find(dialog); state && GetFocus() == control) state->focusSave = control;
    syncDefaultLook(dialog);
}

void syncDefaultLook(HWND dialog) {
    auto state = DialogRegistry::find(dialog);
    if (!state) return;
    HWND focus = GetFocus();
    if (focus && focus != dialog && !IsChild(dialog, focus)) return; // the focus is elsewhere: keep the look
    HWND target = nullptr;
    if (focus && focus != dialog && isPushButton(focus)) {
        target = focus;
    } else {
        HWND def = GetDlgItem(dialog, state->defaultId);
        if (def && isPushButton(def)) target = def;
    }
    // A null target does not stop here, so a button still drawn as default loses that look.
    if (target == state->lookDefault && target) return;
    for (HWND c : dialogChildren(dialog)) {
        LRESULT code = SendMessageA(c, WM_GETDLGCODE, 0, 0);
        if (!(code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) continue;
        bool isDefault = (code & DLGC_DEFPUSHBUTTON) != 0;
        // Only buttons whose reported style differs from the wanted one get the message, which
        // spares the others a redraw.
        if (isDefault != (c == target))
            SendMessageA(c, BM_SETSTYLE, c == target ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
    }
    state->lookDefault = target;
}

} // namespace kavro::platform::dialogs
