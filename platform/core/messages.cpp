// The message queue and the pump. Posted and input messages come in order; WM_PAINT is
// never queued: it is made when nothing else is waiting. The display is asked for input
// only then, once the screen is brought up to date.
#include <cstdio>
#include <cstdlib>

#include "core/core_state.h"

namespace kavro::platform::core {
namespace {

bool windowMatches(HWND msgWindow, HWND filter) {
    if (!filter) return true;
    return msgWindow == filter || IsChild(filter, msgWindow);
}

bool messageMatches(UINT message, UINT min, UINT max) {
    if (min == 0 && max == 0) return true;
    return message >= min && message <= max;
}

[[noreturn]] void endOfInput() {
    // The display will never give input again (the headless script ended).
    std::fflush(stdout);
    std::exit(0);
}

// One turn of the pump. Fills `out` and returns true when a message is there.
bool nextMessage(MSG* out, HWND filter, UINT min, UINT max, bool remove, bool block) {
    CoreState& s = state();
    for (;;) {
        for (auto it = s.queue.begin(); it != s.queue.end(); ++it) {
            if (!windowMatches(it->msg.hwnd, filter) || !messageMatches(it->msg.message, min, max)) continue;
            *out = it->msg;
            if (it->input) s.mods = it->mods;
            if (remove) s.queue.erase(it);
            return true;
        }
        if (s.quitPosted && messageMatches(WM_QUIT, min, max)) {
            *out = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(s.quitCode), 0, s.time, {0, 0}};
            if (remove) s.quitPosted = false;
            return true;
        }
        paintFrames();
        if (messageMatches(WM_PAINT, min, max)) {
            HWND p = nextWindowToPaint();
            if (p && windowMatches(p, filter)) {
                *out = MSG{p, WM_PAINT, 0, 0, s.time, {0, 0}};
                return true;
            }
        }
        // What is painted reaches the screen before the display is asked for more: the first
        // frame does not wait out the burst of events a new window brings, and each input's
        // picture shows before the next input is handled.
        presentAll();
        tellTextField();
        if (!s.display) return false;
        display::Event event;
        if (s.display->pollEvent(event)) {
            handleDisplayEvent(event);
            continue;
        }
        if (!block) return false;
        if (!s.display->waitEvent(event)) endOfInput();
        handleDisplayEvent(event);
    }
}

} // namespace

void post(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool input, unsigned mods) {
    CoreState& s = state();
    QueuedMessage q;
    q.msg = MSG{hwnd, message, wParam, lParam, s.time, {0, 0}};
    q.input = input;
    q.mods = mods;
    s.queue.push_back(q);
}

LRESULT send(Window& w, UINT message, WPARAM wParam, LPARAM lParam) {
    WNDPROC proc = w.proc;
    if (!proc) return 0;
    return proc(w.handle, message, wParam, lParam);
}

DWORD messageTime() { return state().time; }

} // namespace kavro::platform::core

using namespace kavro::platform::core;

extern "C" {

BOOL GetMessageA(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax) {
    if (!msg) return FALSE;
    if (!nextMessage(msg, hwnd, filterMin, filterMax, true, true)) {
        *msg = MSG{nullptr, WM_QUIT, 0, 0, 0, {0, 0}};
        return FALSE;
    }
    return msg->message == WM_QUIT ? FALSE : TRUE;
}

BOOL PeekMessageA(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeMsg) {
    MSG local;
    if (!msg) msg = &local;
    return nextMessage(msg, hwnd, filterMin, filterMax, (removeMsg & PM_REMOVE) != 0, false) ? TRUE : FALSE;
}

LRESULT DispatchMessageA(const MSG* msg) {
    if (!msg) return 0;
    Window* w = find(msg->hwnd);
    if (!w) return 0;
    if (msg->message != WM_PAINT) return send(*w, msg->message, msg->wParam, msg->lParam);
    w->beganPaint = false;
    HWND handle = w->handle;
    LRESULT r = send(*w, WM_PAINT, 0, 0);
    // A procedure that answers WM_PAINT without BeginPaint would be asked again forever.
    if (Window* after = find(handle); after && !after->beganPaint) ValidateRect(handle, nullptr);
    return r;
}

LRESULT SendMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = find(hwnd);
    return w ? send(*w, message, wParam, lParam) : 0;
}

BOOL PostMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (hwnd && !find(hwnd)) return FALSE;
    post(hwnd, message, wParam, lParam);
    return TRUE;
}

void PostQuitMessage(int exitCode) {
    state().quitPosted = true;
    state().quitCode = exitCode;
}

} // extern "C"
