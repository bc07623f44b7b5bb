// The display in memory: windows whose presented pictures are kept for reading back, and
// input events that whoever drives it pushes. Deterministic: nothing comes from outside.
// The headless runner drives it with a script; tests read its screens.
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
    // How far the layer has moved the window since it was made (memory has no places, only
    // the moves).
    Point moved(WindowId id) const;
    int windowCount() const { return static_cast<int>(windows_.size()); }

    WindowId createWindow(const WindowSetup& setup) override;
    void destroyWindow(WindowId window) override;
    void setVisible(WindowId window, bool visible) override;
    void setTitle(WindowId window, const std::string& title) override;
    void setActive(WindowId window) override;
    void minimize(WindowId window) override;
    void moveBy(WindowId window, Point delta) override;
    void present(WindowId window, const Surface& picture, std::span<const Rect> damage) override;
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
        Point moved{0, 0};
    };

    std::map<WindowId, NativeWindow> windows_;
    std::vector<WindowId> order_; // creation order, for choosing a new active window
    WindowId nextId_ = 1;
    WindowId active_ = 0;
    std::deque<Event> pending_;
    std::function<bool()> source_;
    std::string clipboard_; // the desktop's clipboard, in memory
};

} // namespace kavro::platform::display
