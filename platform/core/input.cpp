// Input from the display becomes messages: clicks go to the deepest shown window under
// the point (a disabled one passes them to its parent), keys to the focus window.
#include <array>
#include <cstdlib>

#include "core/core_state.h"
#include "base/keyboard_layout.h"
#include "core/nonclient.h"

namespace kavro::platform::core {
namespace {

// Each display event enters at handleDisplayEvent, which offers it to the input hook before
// routing it by type. Mouse events pass through mouseEvent, where a caption drag or a held caption
// button takes them ahead of the capture window and of the window found under the point. Keys go
// through keyEvent to the window keyTarget picks. Both mostly end in post, so window procedures
// see input later, when the pump hands it out. Button, drag, capture and focus state lives in
// CoreState, shared with the pump and the caption painting; the table of held keys and the last
// press are static here.
std::array<bool, 256>& keysDown() {
    static std::array<bool, 256> keys{};
    return keys;
}

// Null when the id belongs to no top-level window's main display window; the caller then drops
// mouse events, while keys still find their way by focus.
Window* windowOfDisplay(display::WindowId id) {
    for (HWND t : state().topLevels)
        if (Window* w = find(t); w && w->top && w->top->displayId == id) return w;
    return nullptr;
}

// The deepest shown window at `p` (picture coordinates) inside `w`.
Window& deepestAt(Window& w, Point p) {
    // Siblings are listed topmost first, so the first hit is the one in front. The search then
    // stays inside it and never comes back to a sibling behind. `p` needs no conversion on the way
    // down, since the rectangles tested are all in picture coordinates.
    for (HWND h : w.children) {
        Window* c = find(h);
        if (c && c->visible && clientRectInPicture(*c).contains(p)) return deepestAt(*c, p);
    }
    return w;
}

// The last left-button press, which a second one close by and soon after makes a double
// click (for classes with CS_DBLCLKS; a third press starts again).
struct LastPress {
    HWND window = nullptr;
    Point at;
    uint32_t millis = 0;
};
constexpr uint32_t kDoubleClickMillis = 500;
constexpr int kDoubleClickSlop = 2; // pixels either way

LastPress& lastPress() {
    static LastPress press;
    return press;
}

UINT pressMessage(const Window& target, const display::Event& e, Point p) {
    LastPress& last = lastPress();
    bool takesDouble = target.cls && (target.cls->style & CS_DBLCLKS);
    bool isDouble = takesDouble && last.window == target.handle && isDoubleClick(last.at, last.millis, p, e.millis);
    // A double click clears the record, so presses at 1000, 1200 and 1350 ms on one spot give
    // DOWN, DBLCLK, DOWN. Without the reset the third would pair with the second.
    last = isDouble ? LastPress{} : LastPress{target.handle, p, e.millis};
    return isDouble ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN;
}

// Going through SHORT keeps negative coordinates, which a captured mouse left of or above its
// window gives: -3 is packed as 0xFFFD and reads back as -3 when the half is taken as signed.
LPARAM pointParam(int x, int y) {
    return MAKELPARAM(static_cast<WORD>(static_cast<SHORT>(x)), static_cast<WORD>(static_cast<SHORT>(y)));
}

WPARAM mouseKeys(unsigned mods, bool left) {
    WPARAM k = 0;
    if (left) k |= MK_LBUTTON;
    if (mods & display::ModShift) k |= MK_SHIFT;
    if (mods & display::ModCtrl) k |= MK_CONTROL;
    return k;
}

// The window moves so that the point of its caption the mouse took stays under the mouse:
// each move of the mouse, in the window's own coordinates, is how far the window goes.
void moveBy(Window& top, Point delta) {
    if (delta.x == 0 && delta.y == 0) return;
    // Only the position changes. The picture is relative to the window, so nothing has to be
    // repainted after a move.
    top.rect = Rect::ofSize(top.rect.left + delta.x, top.rect.top + delta.y, top.rect.width(), top.rect.height());
    if (state().display && top.top) state().display->moveBy(top.top->displayId, delta);
}

void dragEvent(Window& top, const display::Event& e) {
    CoreState& s = state();
    if (e.type == display::EventType::MouseUp || !s.leftButtonDown) {
        s.dragging = nullptr;
        return;
    }
    // dragFrom stays as it was at the press, because the window catches up with the mouse. Taken
    // at (40, 10) with the mouse now at (45, 12), the window goes by (5, 2), and the pointer is at
    // (40, 10) in it again.
    moveBy(top, {e.x - s.dragFrom.x, e.y - s.dragFrom.y});
}

void setCaptionPushed(Window& top, bool pushed) {
    CoreState& s = state();
    // Moves that stay on one side of the button's edge stop here, so the frame is redrawn only
    // when the look changes.
    if (s.captionPushed == pushed) return;
    s.captionPushed = pushed;
    if (top.top) top.top->frameDirty = true;
}

// While a caption button is held: it follows the pointer, and acts on the release over it.
void captionPressEvent(Window& top, const display::Event& e, Point p) {
    CoreState& s = state();
    // The pointer must be in the window that took the press and over the same button; sliding on
    // to a neighbouring button counts as off.
    const bool over =
        &top == find(s.captionPress) && captionButtonCommand(top, frameLayout(top.handle), p) == s.captionCommand;
    if (e.type == display::EventType::MouseMove) {
        if (Window* held = find(s.captionPress)) setCaptionPushed(*held, over); // off its window: not over it
        return;
    }
    if (e.type != display::EventType::MouseUp || e.button != 1) return;
    // The command is copied and the press forgotten before anything is posted. `over` was worked
    // out earlier for the same reason: it reads the fields cleared here.
    const int command = s.captionCommand;
    if (Window* held = find(s.captionPress)) setCaptionPushed(*held, false);
    s.captionPress = nullptr;
    s.captionCommand = 0;
    if (over && top.enabled) post(top.handle, WM_SYSCOMMAND, static_cast<WPARAM>(command), 0);
}

void mouseEvent(Window& top, const display::Event& e) {
    CoreState& s = state();
    Point p{e.x, e.y};
    bool down = e.type == display::EventType::MouseDown;
    bool up = e.type == display::EventType::MouseUp;
    if (e.button == 1) {
        // Updated before any early return below, so that GetKeyState and the MK_LBUTTON flag hold
        // even when a drag or a caption press takes the event.
        if (down) s.leftButtonDown = true;
        if (up) s.leftButtonDown = false;
    }
    // A mouse press while Alt is held means Alt was not pressed by itself.
    if (down) s.altAlone = false;
    if (s.dragging && !find(s.dragging)) s.dragging = nullptr; // the window went meanwhile
    if (s.dragging) {
        if (s.dragging == top.handle) dragEvent(top, e);
        else if (up) s.dragging = nullptr;
        return;
    }
    if (s.captionPress) {
        // A new press while one is still recorded means the earlier release was missed, so it
        // falls through and is handled as a fresh press.
        if (find(s.captionPress) && !down && (s.leftButtonDown || up)) {
            captionPressEvent(top, e, p);
            return;
        }
        // The window went, or its release never came (it was let go off the screen): forget it.
        if (Window* held = find(s.captionPress)) setCaptionPushed(*held, false);
        s.captionPress = nullptr;
    }

    Window* target = nullptr;
    // Capture counts only for events of its own top-level window. It comes before the enabled and
    // client area tests, so the captured window keeps getting the mouse over the frame and outside
    // the window.
    if (Window* cap = find(s.capture); cap && &topLevelWindow(*cap) == &top) {
        target = cap;
    } else {
        if (!top.enabled) return; // a modal dialog holds the input
        FrameLayout f = frameLayout(top.handle);
        if (!f.client.contains(p)) {
            if (up && e.button == 2 && f.caption.contains(p) && captionButtonCommand(top, f, p) < 0 &&
                (top.style & WS_SYSMENU) && s.menuHooks.openSystemMenu) {
                // A right click on the caption: the system menu, at the pointer.
                if (s.active != top.handle) activate(top.handle);
                s.menuHooks.openSystemMenu(top.handle, &e);
                return;
            }
            if (!down || e.button != 1) return;
            if (s.active != top.handle) activate(top.handle);
            if (f.menuBar.contains(p) && top.menu && s.menuHooks.pressOnBar) {
                // The buttons and the icon lie within the caption, so they are tested before the
                // plain caption; otherwise a press on them would start a drag.
                s.menuHooks.pressOnBar(top.handle, p);
            } else if (int command = captionButtonCommand(top, f, p); command >= 0) {
                if (command > 0) { // a greyed button takes the press and does nothing
                    s.captionPress = top.handle;
                    s.captionCommand = command;
                    setCaptionPushed(top, true);
                }
            } else if (captionIconRect(top, f).contains(p) && s.menuHooks.openSystemMenu) {
                s.menuHooks.openSystemMenu(top.handle, &e);
            } else if (f.caption.contains(p)) {
                s.dragging = top.handle;
                s.dragFrom = p;
            }
            return;
        }
        target = &deepestAt(top, p);
        while (target && !target->enabled && target->isChild()) target = find(target->parent);
        if (!target || !target->enabled) return;
        if (down && s.active != top.handle) activate(top.handle);
    }
    UINT message = WM_MOUSEMOVE;
    if (down) message = e.button == 1 ? pressMessage(*target, e, p) : WM_RBUTTONDOWN;
    if (up) message = e.button == 1 ? WM_LBUTTONUP : WM_RBUTTONUP;
    // The point is relative to the client area of the window that gets the message, which need not
    // be the one under the pointer.
    Point o = clientOriginInPicture(*target);
    post(target->handle, message, mouseKeys(e.mods, s.leftButtonDown), pointParam(p.x - o.x, p.y - o.y), true, e.mods);
}

HWND keyTarget() {
    CoreState& s = state();
    Window* active = find(s.active);
    if (!active) return nullptr;
    // Focus left in a window outside the active top-level one is passed over, and the active
    // window itself takes the keys.
    if (Window* f = find(s.focus); f && &topLevelWindow(*f) == active) return f->handle;
    return active->handle;
}

void keyEvent(const display::Event& e) {
    CoreState& s = state();
    bool down = e.type == display::EventType::KeyDown;
    // Recorded before a target is looked for, so a release is noted even with no active window and
    // no key stays down in the table.
    if (e.key > 0 && e.key < 256) keysDown()[static_cast<size_t>(e.key)] = down;
    // True only while Alt is the last key pressed; the next key press clears it, and its own
    // release leaves it as it is.
    if (down) s.altAlone = e.key == VK_MENU;
    HWND target = keyTarget();
    if (!target) return;
    bool alt = (e.mods & display::ModAlt) || e.key == VK_MENU;
    // The release of Alt counts as a system key by its key code, whether or not the modifier bits
    // still hold Alt.
    bool system = alt || e.key == VK_F10;
    UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    LPARAM flags = 1;
    if (alt) flags |= 1 << 29;
    if (!down) flags |= static_cast<LPARAM>(0xC0000000u);
    post(target, message, static_cast<WPARAM>(e.key), flags, true, e.mods);
}

} // namespace

void handleDisplayEvent(const display::Event& e) {
    CoreState& s = state();
    // Message time advances by one for each display event and is no clock; double clicks are
    // measured with the event's own millis instead.
    ++s.time;
    Window* top = windowOfDisplay(e.window);
    // An event the hook takes goes no further: button state, key table and queue stay untouched by
    // it.
    if (s.inputHook && top && s.inputHook(top->handle, e)) return;
    switch (e.type) {
    case display::EventType::MouseMove:
    case display::EventType::MouseDown:
    case display::EventType::MouseUp:
        if (top) mouseEvent(*top, e);
        break;
    case display::EventType::KeyDown:
    case display::EventType::KeyUp:
        keyEvent(e);
        break;
    case display::EventType::Char:
        if (HWND target = keyTarget()) post(target, WM_CHAR, e.ch & 0xFF, 1, true, e.mods);
        break;
    case display::EventType::Close:
        // Closing is only asked for, as a system command the window's procedure may answer as it
        // likes. A disabled window, such as the owner of a modal dialog, ignores it.
        if (top && top->enabled) post(top->handle, WM_SYSCOMMAND, SC_CLOSE, 0);
        break;
    case display::EventType::Minimize:
        if (top) top->iconic = true;
        break;
    case display::EventType::Restore:
        if (top) top->iconic = false;
        break;
    case display::EventType::Expose:
        // The picture is still whole, so it is only presented again; no window gets a WM_PAINT for
        // this.
        if (top) top->top->damage.add(top->top->picture.bounds());
        break;
    }
}

bool isDoubleClick(Point first, uint32_t firstMillis, Point second, uint32_t secondMillis) {
    // Both limits are inclusive: 500 ms and 2 pixels still count. The unsigned difference survives
    // the counter's wrap: from 0xFFFFFFF0 to 0x10 is 32 ms.
    return secondMillis - firstMillis <= kDoubleClickMillis && std::abs(second.x - first.x) <= kDoubleClickSlop &&
           std::abs(second.y - first.y) <= kDoubleClickSlop;
}

void keyboardMove(HWND topLevel) {
    Window* top = find(topLevel);
    if (!top || !top->top || !top->enabled) return;
    // A step of 8 pixels a press, as the classic desktop's keyboard move takes.
    constexpr int step = 8;
    Point moved{0, 0};
    bool done = false;
    // The hook holds references to `moved`, `done` and `topLevel`, so it must be removed before
    // this function returns. It runs inside GetMessageA, when the pump takes an event from the
    // display.
    setInputHook([&](HWND, const display::Event& e) {
        if (e.type == display::EventType::KeyUp) return false; // the keys' state stays right
        if (e.type == display::EventType::KeyDown) {
            Point delta{0, 0};
            switch (e.key) {
            case VK_LEFT:
                delta = {-step, 0};
                break;
            case VK_RIGHT:
                delta = {step, 0};
                break;
            case VK_UP:
                delta = {0, -step};
                break;
            case VK_DOWN:
                delta = {0, step};
                break;
            case VK_RETURN:
                done = true;
                break;
            case VK_ESCAPE:
                // Takes back everything moved so far: after two steps right and one down, `moved`
                // is (16, 8) and the window goes by (-16, -8).
                delta = {-moved.x, -moved.y};
                done = true;
                break;
            default:
                break;
            }
            if (Window* w = find(topLevel)) moveBy(*w, delta);
            moved = {moved.x + delta.x, moved.y + delta.y};
        } else if (e.type == display::EventType::MouseDown || e.type == display::EventType::Close) {
            done = true;
        }
        // A taken event puts nothing in the queue, so without this message GetMessageA would go on
        // waiting for input with `done` already set.
        if (done) PostMessageA(nullptr, WM_NULL, 0, 0); // wakes the loop below to see it
        return true;
    });
    while (!done && find(topLevel)) {
        MSG msg;
        BOOL got = GetMessageA(&msg, nullptr, 0, 0);
        if (got <= 0) {
            // GetMessageA has cleared the posted quit by now; it is posted again with the same
            // exit code.
            if (got == 0) PostQuitMessage(static_cast<int>(msg.wParam)); // the outer loop must see it too
            break;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    setInputHook({});
}

} // namespace kavro::platform::core

using namespace kavro::platform;
using namespace kavro::platform::core;

extern "C" {

BOOL TranslateMessage(const MSG* msg) {
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
    // These are the modifiers of the input message last taken from the queue, not those of the
    // latest event, so fast typing keeps its capitals.
    unsigned mods = state().mods;
    bool alt = (mods & kavro::platform::display::ModAlt) != 0;
    // Alt is taken out for the lookup, so Alt+F finds the same character as F, and shows only in
    // the message becoming WM_SYSCHAR.
    unsigned ch = charForKey(static_cast<int>(msg->wParam), alt ? mods & ~kavro::platform::display::ModAlt : mods);
    if (!ch) return FALSE;
    // The character is the next message the loop sees, ahead of later input.
    QueuedMessage q;
    q.msg = MSG{msg->hwnd, static_cast<UINT>(alt ? WM_SYSCHAR : WM_CHAR), ch, msg->lParam, state().time, {0, 0}};
    q.input = true;
    q.mods = mods;
    state().queue.push_front(q);
    return TRUE;
}

// Shift, Ctrl and Alt follow the input message last taken from the queue, whereas the left button
// and other keys follow the events as they arrive. The left and right variants share one bit and
// give the same answer.
SHORT GetKeyState(int vk) {
    CoreState& s = state();
    bool down = false;
    switch (vk) {
    case VK_SHIFT:
    case VK_LSHIFT:
    case VK_RSHIFT:
        down = s.mods & kavro::platform::display::ModShift;
        break;
    case VK_CONTROL:
    case VK_LCONTROL:
    case VK_RCONTROL:
        down = s.mods & kavro::platform::display::ModCtrl;
        break;
    case VK_MENU:
    case VK_LMENU:
    case VK_RMENU:
        down = s.mods & kavro::platform::display::ModAlt;
        break;
    case VK_LBUTTON:
        down = s.leftButtonDown;
        break;
    default:
        down = vk > 0 && vk < 256 && keysDown()[static_cast<size_t>(vk)];
        break;
    }
    // 0x8000 makes the SHORT negative, which is how callers test for a held key. The low toggle
    // bit is never set.
    return static_cast<SHORT>(down ? 0x8000 : 0);
}

} // extern "C"
