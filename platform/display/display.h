// The seam between the window system and a screen: open a window of a size, present
// damaged rectangles of its picture, wait for the next input event. Only what a screen
// is: the time is the kernel's (kernel/calendar_clock.h), and what the headless runner
// inspects of the program is the runner's own (runner/probe.h). Nothing behind this
// seam knows about HWNDs, and nothing above it includes SDL.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "base/geometry.h"
#include "base/keyboard_layout.h"
#include "base/surface.h"

namespace kavro::platform::display {

using WindowId = uint32_t; // 0 is no window

struct WindowSetup {
    std::string title;
    int width = 0; // the whole picture the layer draws: frame, caption, menu bar, client area
    int height = 0;
    Rect content;           // the part a desktop-decorated native window shows (menu bar and client area)
    Rect client;            // the client area, in picture coordinates
    WindowId owner = 0;     // a dialog's owner: placed over it and kept in front of it
    Point position{-1, -1}; // client-area origin relative to the owner's client origin; -1,-1 lets the desktop choose
    const Surface* icon = nullptr;
    const Surface* iconMask = nullptr; // the icon's AND mask: black where it shows, white where the desktop does
};

// Modifier bits for Event::mods, shared with the keyboard layout.
using platform::Mod;
using platform::ModAlt;
using platform::ModCtrl;
using platform::ModShift;

enum class EventType {
    MouseMove,
    MouseDown,
    MouseUp,
    KeyDown, // key is a virtual-key code of the layer (VK_*, 'A'..'Z', '0'..'9')
    KeyUp,
    Char,  // a character the key table cannot produce: ch is its 8-bit code
    Close, // the desktop's close box or Alt+F4 of a native window
    Minimize,
    Restore,
    Expose, // the native window lost its pixels; present it again whole
};

struct Event {
    EventType type = EventType::MouseMove;
    WindowId window = 0;
    int x = 0; // picture coordinates of the window
    int y = 0;
    int button = 1; // 1 left, 2 right
    int key = 0;
    unsigned mods = 0;
    unsigned ch = 0;
    uint32_t millis = 0; // when it happened, in milliseconds from any start: what tells a double click
};

class Display {
public:
    virtual ~Display() = default;
    virtual WindowId createWindow(const WindowSetup& setup) = 0;
    virtual void destroyWindow(WindowId window) = 0;
    virtual void setVisible(WindowId window, bool visible) = 0;
    virtual void setTitle(WindowId window, const std::string& title) = 0;
    virtual void setActive(WindowId window) = 0; // raise and give input; headless commands go here
    virtual void minimize(WindowId window) = 0;
    // The layer moved the window by so many picture pixels: its caption dragged, where the
    // layer draws the caption. A desktop that decorates its windows moves them itself.
    virtual void moveBy(WindowId window, Point delta) = 0;
    // Copies the given rectangles (picture coordinates) of `picture` to the screen.
    virtual void present(WindowId window, const Surface& picture, std::span<const Rect> damage) = 0;
    // A pop-up menu's window: borderless, in front of every window of the program, never
    // active. Its top-left corner lies at `at` in `owner`'s picture coordinates, free to
    // reach past the owner; present() shows its picture and destroyWindow() takes it away.
    // Input over it comes as the owner's, in the owner's picture coordinates, so the menu
    // hit-tests its items as when it was drawn over the owner.
    virtual WindowId createPopup(WindowId owner, Point at, int width, int height) = 0;
    // The usable part of the screen that `window` is on, in the window's picture
    // coordinates: where its pop-ups must stay.
    virtual Rect screenArea(WindowId window) = 0;
    // Blocks until the next event. False when no input will ever come again.
    virtual bool waitEvent(Event& event) = 0;
    virtual bool pollEvent(Event& event) = 0;
    // Where text is typed now: the focused edit field of `window`, in its picture
    // coordinates, or none (window 0). A display on a touch screen brings its on-screen
    // keyboard up over it.
    virtual void setTextField(WindowId window, Rect field) {
        (void)window;
        (void)field;
    }
    // The desktop's clipboard, as 8-bit text. A display without one keeps nothing.
    virtual void setClipboardText(const std::string& text) { (void)text; }
    virtual std::string clipboardText() { return {}; }
};

// Each player's display library defines this; the program links exactly one of them.
// Parses the display's own command-line options; on a bad option or no screen it
// prints one line and returns null with exitCode set.
std::unique_ptr<Display> createDisplay(int argc, char** argv, int& exitCode);

} // namespace kavro::platform::display
