// Start-up of the window core, the hooks other modules fill, and what the headless
// runner may ask of the core.
#include "core/core_state.h"

namespace kavro::platform::core {

void start(display::Display& display) { state().display = &display; }

display::Display& currentDisplay() { return *state().display; }

bool hasDisplay() { return state().display != nullptr; }

void setInputHook(InputHook hook) { state().inputHook = std::move(hook); }

void setMenuHooks(const MenuHooks& hooks) { state().menuHooks = hooks; }

// Without a display (unit tests) the clipboard lives here.
std::string& clipboardWithoutDisplay() {
    static std::string text;
    return text;
}

void setClipboardText(const std::string& text) {
    if (hasDisplay()) currentDisplay().setClipboardText(text);
    else clipboardWithoutDisplay() = text;
}

std::string clipboardText() { return hasDisplay() ? currentDisplay().clipboardText() : clipboardWithoutDisplay(); }

BOOL isDialog(HWND hwnd) {
    Window* w = find(hwnd);
    return w && w->dialog ? TRUE : FALSE;
}

void markDialog(HWND hwnd) {
    if (Window* w = find(hwnd)) w->dialog = true;
}

std::string activeWindowTitle() {
    Window* active = find(state().active);
    return active ? active->text : "";
}

} // namespace kavro::platform::core
