// The display in memory: windows whose presented pictures are kept for reading back, and
// input events that whoever drives it pushes. Deterministic: nothing comes from outside.
// The headless runner drives it with a script; tests read its screens.
//
// Its screen is a picture of its own size on which every window has a place, as a desktop
// would give it: the main window centred, a dialog where the layer asks from its owner (or
// centred over it), a pop-up at its corner from its owner, each then moved as the layer
// moves it. Input goes to the active window whatever the place.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <vector>

#include "display/display.h"

namespace kavro::platform::display {

class MemoryDisplay : public Display {
public:
    // Input for the active window (e.window is set to it).
    void push(Event e);
    bool hasPendingInput() const { return !pending_.empty(); }
    // Called when the program waits and no input is pending: it pushes more and returns
    // true, or returns false when no input will come. Without one, input has ended.
    void setInputSource(std::function<bool()> source) { source_ = std::move(source); }

    WindowId activeWindow() const { return active_; }
    const Surface* screen(WindowId id) const; // what was presented, whole picture
    Surface clientShot(WindowId id) const;    // its client area
    const WindowSetup* setup(WindowId id) const;
    bool visible(WindowId id) const;
    // How far the layer has moved the window since it was made.
    Point moved(WindowId id) const;
    int windowCount() const { return static_cast<int>(windows_.size()); }

    // The screen: 1024 x 768 unless set. A window takes its place when it is made; the
    // screen's area, which pop-ups stay within, counts at once.
    void setScreen(int width, int height) { screen_ = {0, 0, width, height}; }
    Rect screenRect() const { return screen_; }
    // The window's picture corner on the screen.
    Point place(WindowId id) const;
    // The pop-up windows shown now, oldest first.
    std::vector<WindowId> popups() const;
    // The active window's pictures with the pop-ups over it, as the screen shows them
    // there: `area` in the active window's picture coordinates.
    Surface activeShot(const Rect& area) const;
    // The whole screen: the desktop, the windows shown in the order they were made, and the
    // pop-ups in front.
    Surface screenShot() const;

    WindowId createWindow(const WindowSetup& setup) override;
    void destroyWindow(WindowId window) override;
    void setVisible(WindowId window, bool visible) override;
    void setTitle(WindowId window, const std::string& title) override;
    void setActive(WindowId window) override;
    void minimize(WindowId window) override;
    void moveBy(WindowId window, Point delta) override;
    void present(WindowId window, const Surface& picture, std::span<const Rect> damage) override;
    WindowId createPopup(WindowId owner, Point at, int width, int height) override;
    Rect screenArea(WindowId window) override;
    bool waitEvent(Event& event) override;
    bool pollEvent(Event& event) override;
    void setClipboardText(const std::string& text) override { clipboard_ = text; }
    std::string clipboardText() override { return clipboard_; }

private:
    struct NativeWindow {
        WindowSetup setup;
        Surface screen;
        bool visible = false;
        bool minimized = false;
        bool popup = false;
        Point moved{0, 0};
        Point place{0, 0}; // the picture's corner on the screen
    };
    // Draws the shown windows (the pop-ups alone, or every window) onto `out`, whose
    // corner lies at `corner` on the screen.
    void compose(Surface& out, Point corner, bool popupsOnly) const;

    std::map<WindowId, NativeWindow> windows_;
    std::vector<WindowId> order_; // creation order, for choosing a new active window
    WindowId nextId_ = 1;
    WindowId active_ = 0;
    std::deque<Event> pending_;
    std::function<bool()> source_;
    std::string clipboard_; // the desktop's clipboard, in memory
    Rect screen_{0, 0, 1024, 768};
};

} // namespace kavro::platform::display
