// EDIT: a single-line field with a caret, typing, selection by mouse and keyboard, word
// moves, one level of undo, the clipboard, a shortcut menu, a text limit and horizontal
// scrolling. The keys are those of the Windows field: Ctrl+Z or Alt+Backspace undo, Ctrl+C or
// Ctrl+Insert copy, Ctrl+X or Shift+Delete cut, Ctrl+V or Shift+Insert paste, Ctrl+A
// selects all.
#include <algorithm>
#include <cstdlib>

#include "controls/control_text.h"
#include "controls/controls.h"
#include "controls/edit_model.h"
#include "controls/edit_paint.h"
#include "controls/window_states.h"
#include "core/window_system.h"

namespace kavro::platform::controls {
namespace {

// What one EDIT window keeps between messages. The model owns text, caret, selection and undo; the
// other fields tie it to its window. It lives from WM_NCCREATE to WM_NCDESTROY, so a pointer to it
// must not be used after a call that may destroy the window.
struct Edit {
    EditModel model;
    HFONT font = nullptr;
    bool focused = false;
    bool tracking = false;   // selecting with the left button held
    size_t firstVisible = 0; // the horizontal scroll, a character index
};

// Shared by all EDIT windows and built on first use; each window finds its own state by its
// handle.
WindowStates<Edit>& edits() {
    static WindowStates<Edit> all;
    return all;
}

// Reads the style afresh each time, so a change made with SetWindowLongA takes effect at the next
// edit.
bool readOnly(HWND hwnd) { return (GetWindowLongA(hwnd, GWL_STYLE) & ES_READONLY) != 0; }
bool shiftHeld() { return (GetKeyState(VK_SHIFT) & 0x8000) != 0; }
bool ctrlHeld() { return (GetKeyState(VK_CONTROL) & 0x8000) != 0; }

// Scrolls, in whole characters as Windows does, so that the caret stays in view.
void keepCaretVisible(HWND hwnd, Edit& e) {
    // Boundary i is the x where character i starts, and the last one is the width of the whole
    // text, so an index up to text.size() is valid.
    const std::string& text = e.model.text();
    std::vector<int> x = characterBoundaries(e.font, text);
    EditGeometry g = editGeometry(hwnd, e.font);
    // The text may have become shorter since the last scroll: with 8 characters scrolled off and
    // only 3 left, the index drops to 3 before it is used below.
    if (e.firstVisible > text.size()) e.firstVisible = text.size();
    int scroll = scrollForCaret(x[e.firstVisible], x[e.model.caret()], x.back(), g.width);
    // Rounds the pixel scroll up to a character boundary. With boundaries 0, 7, 14, 21 and a
    // scroll of 10, the first visible character becomes 2, at x 14.
    size_t first = 0;
    while (first < text.size() && x[first] < scroll) ++first;
    e.firstVisible = first;
}

// The character boundary nearest to client x.
size_t positionAt(HWND hwnd, const Edit& e, int clientX) {
    std::vector<int> x = characterBoundaries(e.font, e.model.text());
    EditGeometry g = editGeometry(hwnd, e.font);
    // Turns client x into text x by taking off the left margin and adding the width that is
    // scrolled away.
    int target = clientX - g.left + x[std::min(e.firstVisible, x.size() - 1)];
    size_t best = 0;
    // With boundaries 0, 8, 16, a target of 11 gives 1 and a target of 13 gives 2. On a tie, as at
    // 12, the strict comparison keeps the left one.
    for (size_t i = 1; i < x.size(); ++i)
        if (std::abs(x[i] - target) < std::abs(x[best] - target)) best = i;
    return best;
}

// The character under client x (past the text: the last one).
size_t characterAt(HWND hwnd, const Edit& e, int clientX) {
    std::vector<int> x = characterBoundaries(e.font, e.model.text());
    EditGeometry g = editGeometry(hwnd, e.font);
    int target = clientX - g.left + x[std::min(e.firstVisible, x.size() - 1)];
    // Unlike positionAt this does not round to the nearest edge: with boundaries 0, 8, 16, a
    // target of 15 is still on character 1, where positionAt would answer 2.
    size_t i = 0;
    while (i + 1 < x.size() && x[i + 1] <= target) ++i;
    return i;
}

// Scrolling comes first so that the repaint uses the new first visible character. No erase is
// asked for, since the paint covers the whole field.
void refresh(HWND hwnd, Edit& e) {
    keepCaretVisible(hwnd, e);
    InvalidateRect(hwnd, nullptr, FALSE);
}

// EN_CHANGE to the parent. Last thing a handler does: the parent may destroy us.
void notifyChanged(HWND hwnd) {
    if (HWND parent = GetParent(hwnd))
        SendMessageA(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), EN_CHANGE), reinterpret_cast<LPARAM>(hwnd));
}

// The repaint is requested even when nothing changed; the parent hears only of real changes. The
// notification comes after the last use of e, and callers must not touch e afterwards either.
void afterEdit(HWND hwnd, Edit& e, bool changed) {
    refresh(hwnd, e);
    if (changed) notifyChanged(hwnd);
}

// The edits the keys, the messages and the shortcut menu share. Each ends the handler.
void copy(const Edit& e) {
    // Without a selection the clipboard keeps what it had.
    if (e.model.hasSelection()) core::setClipboardText(e.model.selectedText());
}

void cut(HWND hwnd, Edit& e) {
    if (readOnly(hwnd) || !e.model.hasSelection()) return;
    // The copy has to come first, because replacing the selection with nothing removes the text to
    // be copied.
    copy(e);
    afterEdit(hwnd, e, e.model.replaceSelection({}));
}

void paste(HWND hwnd, Edit& e) {
    if (readOnly(hwnd)) return;
    // The model reports whether the text changed, and only then is EN_CHANGE sent.
    afterEdit(hwnd, e, e.model.paste(core::clipboardText()));
}

void clear(HWND hwnd, Edit& e) {
    if (readOnly(hwnd) || !e.model.hasSelection()) return;
    afterEdit(hwnd, e, e.model.replaceSelection({}));
}

void undo(HWND hwnd, Edit& e) {
    if (readOnly(hwnd)) return;
    afterEdit(hwnd, e, e.model.undo());
}

void selectAll(HWND hwnd, Edit& e) {
    // An end of -1 stands for the end of the text, as in EM_SETSEL.
    e.model.select(0, -1);
    refresh(hwnd, e);
}

// Returns true when the key is used up; other keys go on to DefWindowProcA. Caret moves share the
// refresh at the end, while the editing keys return at once, since their handlers have refreshed
// already and e may be gone by then.
bool handleKey(HWND hwnd, Edit& e, WPARAM key) {
    using Motion = EditModel::Motion;
    const bool ctrl = ctrlHeld(), shift = shiftHeld();
    switch (key) {
    case VK_LEFT:
        e.model.move(ctrl ? Motion::WordLeft : Motion::Left, shift);
        break;
    case VK_RIGHT:
        e.model.move(ctrl ? Motion::WordRight : Motion::Right, shift);
        break;
    case VK_HOME:
        e.model.move(Motion::Home, shift);
        break;
    case VK_END:
        e.model.move(Motion::End, shift);
        break;
    case VK_DELETE:
        // In a read-only field the test stops before deleteForward, so the text stays and no
        // EN_CHANGE is sent.
        if (shift) cut(hwnd, e);
        else afterEdit(hwnd, e, !readOnly(hwnd) && e.model.deleteForward());
        return true;
    case VK_INSERT:
        // Ctrl is tested first, so Ctrl+Shift+Insert copies. Insert alone is consumed without
        // effect.
        if (ctrl) copy(e);
        else if (shift) paste(hwnd, e);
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
    // Tries the character on a copy of the model, so the model's own rules decide what the text
    // would become and the real one stays untouched.
    EditModel after = e.model;
    // A character that changes nothing cannot overflow the field; the caller's own attempt then
    // changes nothing either.
    if (!after.typeCharacter(c)) return true;
    // A text exactly as wide as the field is already refused: 99 pixels fit into 100, 100 do not.
    return characterBoundaries(e.font, after.text()).back() < editGeometry(hwnd, e.font).width;
}

void handleChar(HWND hwnd, Edit& e, WPARAM ch) {
    char c = static_cast<char>(ch & 0xFF);
    // Ctrl+A, C, V, X and Z come as the characters 1, 3, 22, 24 and 26.
    switch (c) {
    case 0x01:
        selectAll(hwnd, e);
        return;
    case 0x03:
        copy(e);
        return;
    case 0x16:
        paste(hwnd, e);
        return;
    case 0x18:
        cut(hwnd, e);
        return;
    case 0x1A:
        undo(hwnd, e);
        return;
    default:
        break;
    }
    // Checked only after the shortcuts, so select all and copy still work in a read-only field;
    // cut, paste and undo make the check themselves.
    if (readOnly(hwnd)) return;
    if (c == '\b') afterEdit(hwnd, e, e.model.backspace());
    else if (fitsUnscrolled(hwnd, e, c))
        afterEdit(hwnd, e, e.model.typeCharacter(c)); // control characters change nothing
}

// The shortcut menu: its commands are the messages that do them, each greyed when it
// cannot apply. `at` is in screen coordinates; (-1, -1) came from the keyboard, and the menu
// then opens just below the caret.
void contextMenu(HWND hwnd, Edit& e, POINT at) {
    if (at.x == -1 && at.y == -1) {
        EditGeometry g = editGeometry(hwnd, e.font);
        std::vector<int> x = characterBoundaries(e.font, e.model.text());
        // The indexes are clamped to the last boundary, so a first visible index left over from a
        // longer text stays in range.
        size_t first = std::min(e.firstVisible, x.size() - 1);
        // The caret's x is its distance from the first visible character: with a left edge of 4,
        // the caret boundary at 40 and the first visible one at 16, the menu opens at 28.
        at = {g.left + x[std::min(e.model.caret(), x.size() - 1)] - x[first], g.top + g.lineHeight};
        ClientToScreen(hwnd, &at);
    }
    const bool writable = !readOnly(hwnd), selected = e.model.hasSelection();
    // With everything already selected, Select All is greyed.
    const bool all = e.model.selectionStart() == 0 && e.model.selectionEnd() == e.model.text().size();
    auto state = [](bool on) { return static_cast<UINT>(on ? MF_ENABLED : MF_GRAYED); };
    // The item ids are message numbers, so a chosen command can be sent to the window as it
    // stands.
    HMENU menu = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING | state(writable && e.model.canUndo()), WM_UNDO, "&Undo");
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_STRING | state(writable && selected), WM_CUT, "Cu&t");
    AppendMenuA(menu, MF_STRING | state(selected), WM_COPY, "&Copy");
    AppendMenuA(menu, MF_STRING | state(writable && !core::clipboardText().empty()), WM_PASTE, "&Paste");
    AppendMenuA(menu, MF_STRING | state(writable && selected), WM_CLEAR, "&Delete");
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_STRING | state(!e.model.text().empty() && !all), EM_SETSEL, "Select &All");
    // TPM_RETURNCMD brings back the chosen id, or 0 when the menu is dismissed, and TPM_NONOTIFY
    // keeps menu notifications from the window.
    UINT command = static_cast<UINT>(TrackPopupMenu(
        menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY, at.x, at.y, 0, hwnd, nullptr));
    DestroyMenu(menu);
    // EM_SETSEL needs its range, 0 to -1; the other commands take no arguments. Sending instead of
    // calling the helpers makes editProc look the state up again, as messages handled while the
    // menu was open may have removed e.
    if (command == EM_SETSEL) SendMessageA(hwnd, EM_SETSEL, 0, -1);
    else if (command != 0) SendMessageA(hwnd, command, 0, 0);
}

void paint(HWND hwnd, const Edit& e) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    EditLook look;
    GetClientRect(hwnd, &look.bounds);
    // Either style counts as a border: the plain one or the sunken client edge.
    look.bordered =
        (GetWindowLongA(hwnd, GWL_STYLE) & WS_BORDER) || (GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    look.enabled = IsWindowEnabled(hwnd) != FALSE;
    look.focused = e.focused;
    // Only a pointer is passed, so the model's text must not change before paintEdit returns.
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
    // Either address may be null, for a caller that wants only the other value or just the packed
    // result.
    if (auto* p = reinterpret_cast<DWORD*>(startOut)) *p = start;
    if (auto* p = reinterpret_cast<DWORD*>(endOut)) *p = end;
    // Each half of the result holds 16 bits, so larger positions are capped: 70000 is stored in
    // full through the pointer but appears as 65535 here.
    return MAKELONG(std::min<DWORD>(start, 0xFFFF), std::min<DWORD>(end, 0xFFFF));
}

// Creation and destruction are handled first because they make and remove the state; the second
// switch can then rely on e being there.
LRESULT CALLBACK editProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NCCREATE: {
        Edit& made = edits().create(hwnd);
        const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        // The first text goes straight into the model, without an EN_CHANGE to the parent.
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
    // Messages can arrive before WM_NCCREATE or after the state is erased; they get the default
    // handling.
    if (!e) return DefWindowProcA(hwnd, message, wParam, lParam);

    switch (message) {
    case WM_PAINT:
        paint(hwnd, *e);
        return 0;
    case WM_ERASEBKGND:
        return 1; // the paint covers every pixel
    case WM_SIZE:
        // A new width can push the caret out of view, so the scroll is worked out again.
        refresh(hwnd, *e);
        return 0;
    case WM_SETTEXT:
        e->model.setText(textArgument(lParam));
        // The old scroll belongs to the old text; afterEdit then scrolls only as far as the new
        // caret needs.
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
        // Character widths depend on the font, so the scroll must be recomputed even when the
        // sender asks for no redraw.
        keepCaretVisible(hwnd, *e);
        if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(e->font);
    case WM_GETDLGCODE:
        // Tells the dialog code to leave characters and arrow keys to the field, and that it
        // understands EM_SETSEL, so tabbing into it can select its text.
        return DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_HASSETSEL;
    case WM_SETFOCUS:
        e->focused = true;
        refresh(hwnd, *e);
        return 0;
    case WM_KILLFOCUS:
        e->focused = false;
        // A drag ends with the focus. Releasing the capture leads to WM_CAPTURECHANGED, which
        // clears tracking.
        if (e->tracking && GetCapture() == hwnd) ReleaseCapture();
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_LBUTTONDOWN: {
        if (GetFocus() != hwnd) SetFocus(hwnd);
        // SetFocus runs other handlers, which may have destroyed this window, so the state is
        // looked up again before use.
        if (!(e = edits().find(hwnd))) return 0;
        // The cast to SHORT keeps the sign: 0xFFFB is -5, left of the field. With Shift held the
        // click extends the selection instead of starting a new one.
        e->model.placeCaret(positionAt(hwnd, *e, static_cast<SHORT>(LOWORD(lParam))), (wParam & MK_SHIFT) != 0);
        SetCapture(hwnd);
        e->tracking = true;
        refresh(hwnd, *e);
        return 0;
    }
    case WM_LBUTTONDBLCLK:
        // The word under the pointer with its spaces; the button's drag does not go on.
        if (GetFocus() != hwnd) SetFocus(hwnd);
        if (!(e = edits().find(hwnd))) return 0;
        e->model.selectWordAt(characterAt(hwnd, *e, static_cast<SHORT>(LOWORD(lParam))));
        refresh(hwnd, *e);
        return 0;
    case WM_RBUTTONDOWN:
        if (GetFocus() != hwnd) SetFocus(hwnd);
        return 0;
    case WM_CONTEXTMENU:
        // Sign extension matters here too: the keyboard's position arrives as 0xFFFF in both
        // halves and must become (-1, -1) for contextMenu to recognise it.
        contextMenu(hwnd, *e, POINT{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))});
        return 0;
    case WM_MOUSEMOVE:
        if (e->tracking) {
            // The capture keeps these messages coming outside the field, so a drag past either
            // edge moves the caret further and scrolls the text.
            e->model.placeCaret(positionAt(hwnd, *e, static_cast<SHORT>(LOWORD(lParam))), true);
            refresh(hwnd, *e);
        }
        return 0;
    case WM_LBUTTONUP:
        if (e->tracking) {
            // Cleared before the capture is released, so the WM_CAPTURECHANGED that follows finds
            // the drag already over.
            e->tracking = false;
            if (GetCapture() == hwnd) ReleaseCapture();
        }
        return 0;
    case WM_CAPTURECHANGED:
        // Covers a capture taken away by another window, after which no button-up would arrive
        // here.
        e->tracking = false;
        return 0;
    case WM_KEYDOWN:
        if (handleKey(hwnd, *e, wParam)) return 0;
        return DefWindowProcA(hwnd, message, wParam, lParam);
    case WM_CHAR:
        handleChar(hwnd, *e, wParam);
        return 0;
    case WM_SYSKEYDOWN:
        if (wParam == VK_BACK) {
            undo(hwnd, *e); // Alt+Backspace
            return 0;
        }
        return DefWindowProcA(hwnd, message, wParam, lParam);
    case WM_SYSCHAR:
        if (wParam == '\b') return 0; // Alt+Backspace was the undo; it opens no menu
        return DefWindowProcA(hwnd, message, wParam, lParam);
    case WM_UNDO:
    case EM_UNDO: {
        // Asked before the undo, which changes the answer and may, through EN_CHANGE, end the life
        // of e.
        bool could = e->model.canUndo() && !readOnly(hwnd);
        undo(hwnd, *e);
        return could ? TRUE : FALSE;
    }
    case EM_CANUNDO:
        return e->model.canUndo() ? TRUE : FALSE;
    case EM_EMPTYUNDOBUFFER:
        e->model.forgetUndo();
        return 0;
    case WM_CUT:
        cut(hwnd, *e);
        return 0;
    case WM_COPY:
        copy(*e);
        return 0;
    case WM_PASTE:
        paste(hwnd, *e);
        return 0;
    case WM_CLEAR:
        clear(hwnd, *e);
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
        // The second argument passes on whether the caller wants the replacement to be undoable.
        // Read-only is not checked here, as the style holds back the user's edits and not the
        // program's.
        afterEdit(hwnd, *e, e->model.replaceSelection(textArgument(lParam), wParam != FALSE));
        return 0;
    default:
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

} // namespace

void registerEditClass() {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    // Without this style a second click would arrive as another WM_LBUTTONDOWN, and
    // double-clicking would not select a word.
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = editProc;
    wc.lpszClassName = "EDIT";
    RegisterClassExA(&wc);
}

} // namespace kavro::platform::controls
