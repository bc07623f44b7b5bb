// The dialog item functions: controls by id, and the tab and group order.
#include <algorithm>

#include "dialogs/dialog_state.h"

using namespace kavro::platform::dialogs;

namespace {

// The control's own visibility counts, not its dialog's: WM_INITDIALOG looks for tab
// stops before the dialog is first shown.
bool takesInput(HWND c) { return (GetWindowLongA(c, GWL_STYLE) & WS_VISIBLE) && IsWindowEnabled(c); }
bool isTabStop(HWND c) { return takesInput(c) && (GetWindowLongA(c, GWL_STYLE) & WS_TABSTOP); }
bool startsGroup(HWND c) { return (GetWindowLongA(c, GWL_STYLE) & WS_GROUP) != 0; }

// The next (or previous) control after `from` that passes `ok`, going round the list.
// Without a start, the first (or last) one that passes; `from` itself when no other does.
template <class Ok>
HWND stepRound(const std::vector<HWND>& list, HWND from, bool previous, Ok ok) {
    const int n = static_cast<int>(list.size());
    if (n == 0) return from;
    auto it = std::find(list.begin(), list.end(), from);
    int start = it == list.end() ? (previous ? n : -1) : static_cast<int>(it - list.begin());
    for (int k = 1; k <= n; ++k) {
        int i = ((start + (previous ? -k : k)) % n + n) % n;
        if (list[i] == from) break;
        if (ok(list[i])) return list[i];
    }
    return from;
}

} // namespace

extern "C" {

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
    if (!IsWindow(dialog)) return nullptr;
    std::vector<HWND> list = dialogChildren(dialog);
    if (control && std::find(list.begin(), list.end(), control) == list.end()) control = nullptr;
    return stepRound(list, control, previous != FALSE, isTabStop);
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
    if (!IsWindow(dialog)) return nullptr;
    std::vector<HWND> list = dialogChildren(dialog);
    auto it = std::find(list.begin(), list.end(), control);
    if (it == list.end()) return stepRound(list, nullptr, previous != FALSE, takesInput);
    // The group runs from the nearest WS_GROUP control at or before this one (or the
    // first control) up to the next WS_GROUP control.
    auto first = it;
    while (first != list.begin() && !startsGroup(*first)) --first;
    auto last = it + 1;
    while (last != list.end() && !startsGroup(*last)) ++last;
    std::vector<HWND> group(first, last);
    return stepRound(group, control, previous != FALSE, takesInput);
}

BOOL SetDlgItemTextA(HWND dialog, int id, LPCSTR text) {
    HWND c = GetDlgItem(dialog, id);
    return c ? SetWindowTextA(c, text) : FALSE;
}

UINT GetDlgItemTextA(HWND dialog, int id, LPSTR buffer, int maxCount) {
    HWND c = GetDlgItem(dialog, id);
    if (!c) {
        if (buffer && maxCount > 0) buffer[0] = '\0';
        return 0;
    }
    return static_cast<UINT>(GetWindowTextA(c, buffer, maxCount));
}

LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND c = GetDlgItem(dialog, id);
    return c ? SendMessageA(c, message, wParam, lParam) : 0;
}

} // extern "C"
