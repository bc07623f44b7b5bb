// Start-up of the window core, the hooks other modules fill, and what the displays may
// ask of the core.
#include <cstdio>

#include "api/program_state.h"
#include "core/core_state.h"

namespace kavro {
// The program may report its own state; without it the runner shows the layer's alone.
__attribute__((weak)) void describeProgramState(std::string&) {}
} // namespace kavro

namespace kavro::platform::core {

void start(display::Display& display) { state().display = &display; }

display::Display& currentDisplay() { return *state().display; }

bool hasDisplay() { return state().display != nullptr; }

void setInputHook(InputHook hook) { state().inputHook = std::move(hook); }

void setMenuHooks(const MenuHooks& hooks) { state().menuHooks = hooks; }

BOOL isDialog(HWND hwnd) {
    Window* w = find(hwnd);
    return w && w->dialog ? TRUE : FALSE;
}

void markDialog(HWND hwnd) {
    if (Window* w = find(hwnd)) w->dialog = true;
}

std::string jsonString(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20 || c >= 0x7F) {
                // 8-bit text is Latin-1 here; JSON wants Unicode escapes.
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

// What the displays may ask of the window core.
class CoreHost final : public display::Host {
public:
    std::string describeState() override {
        Window* active = find(state().active);
        std::string json = "{\"active\":" + jsonString(active ? active->text : "");
        kavro::describeProgramState(json);
        return json + "}";
    }
    std::string verifyRepaint() override { return core::verifyRepaint(); }
};

display::Host& host() {
    static CoreHost h;
    return h;
}

} // namespace kavro::platform::core
