// The display learns where the player types: the focused window when it takes characters
// (an edit field), as a rectangle of its top-level picture. A touch screen has no keyboard
// until a field asks for one, and its on-screen keyboard and input methods place themselves
// by the field.
#include "core/core_state.h"

namespace kavro::platform::core {

void tellTextField() {
    CoreState& s = state();
    if (!s.display) return;
    Window* focus = find(s.focus);
    // Asked once for each focus: a field's wishes do not change while it has it.
    if (s.focus != s.textFocus) {
        s.textFocus = s.focus;
        s.textWanted = focus && focus->isChild() && (send(*focus, WM_GETDLGCODE, 0, 0) & DLGC_WANTCHARS);
        focus = find(s.focus); // the answer may have destroyed it
    }
    display::WindowId window = 0;
    Rect field;
    if (focus && s.textWanted && s.focus == s.textFocus && isShown(*focus)) {
        Window& top = topLevelWindow(*focus);
        if (top.top && top.top->displayId) {
            window = top.top->displayId;
            field = clientRectInPicture(*focus);
        }
    }
    if (window == s.textWindow && (window == 0 || field == s.textField)) return;
    s.textWindow = window;
    s.textField = field;
    s.display->setTextField(window, field);
}

} // namespace kavro::platform::core
