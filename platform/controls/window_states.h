// Per-window state of a control class, kept beside the window core and dropped when the
// window is destroyed. Looked up anew after any call that may run other code (a parent's
// notification may destroy the control).
#pragma once

#include <map>
#include <memory>

#include "api/windows_api.h"

namespace kavro::platform::controls {

template <class State>
class WindowStates {
public:
    State* find(HWND hwnd) {
        auto it = states_.find(hwnd);
        return it == states_.end() ? nullptr : it->second.get();
    }
    State& create(HWND hwnd) { return *(states_[hwnd] = std::make_unique<State>()); }
    void erase(HWND hwnd) { states_.erase(hwnd); }

private:
    std::map<HWND, std::unique_ptr<State>> states_;
};

} // namespace kavro::platform::controls
