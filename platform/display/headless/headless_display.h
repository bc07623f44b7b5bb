// The display that draws into memory and takes its input from a script: the test and
// inspection tool. Deterministic: input only from the script, time only from its clock.
#pragma once

#include <deque>
#include <functional>
#include <istream>
#include <map>
#include <optional>
#include <string>

#include "display/display.h"

namespace kavro::platform::display {

class HeadlessDisplay final : public Display {
public:
    explicit HeadlessDisplay(Host& host);

    // Where the commands come from: a stream read line by line as the program goes idle.
    void setScript(std::istream* script);
    // Commands given directly (tests); they are used before the stream.
    void queueCommands(std::initializer_list<std::string> lines);
    void queueCommand(std::string line);
    // Called when the program is idle and no command is left; returns false when no
    // input will come. Without a handler, running out of input ends input.
    void setIdleHandler(std::function<bool()> handler);
    void setFixedClock(std::optional<int64_t> seconds);
    // Whether a fixed clock of so many seconds since 1970 is a time of the platform's
    // calendar (1601 to 30828), which the calendar calls can convert without overflow.
    static bool clockInRange(long long seconds);

    // Performs one runner command; returns an error text for a malformed one.
    std::string perform(const std::string& line);

    WindowId activeWindow() const { return active_; }
    const Surface* screen(WindowId id) const;   // what was presented, whole picture
    Surface clientShot(WindowId id) const;      // its client area
    const WindowSetup* setup(WindowId id) const;
    bool visible(WindowId id) const;
    int windowCount() const { return static_cast<int>(windows_.size()); }

    WindowId createWindow(const WindowSetup& setup) override;
    void destroyWindow(WindowId window) override;
    void setVisible(WindowId window, bool visible) override;
    void setTitle(WindowId window, const std::string& title) override;
    void setActive(WindowId window) override;
    void minimize(WindowId window) override;
    void present(WindowId window, const Surface& picture, std::span<const Rect> damage) override;
    bool waitEvent(Event& event) override;
    bool pollEvent(Event& event) override;
    int64_t calendarMillis() override;
    void programEnded(int exitCode) override;

private:
    struct NativeWindow {
        WindowSetup setup;
        Surface screen;
        bool visible = false;
        bool minimized = false;
    };
    bool nextCommand(std::string& line);
    std::string pressKey(const std::string& name);
    std::string typeText(const std::string& text);
    std::string writeShot(const std::string& file, bool wholeWindow);
    void push(Event e);

    Host& host_;
    std::map<WindowId, NativeWindow> windows_;
    std::vector<WindowId> order_; // creation order, for choosing a new active window
    WindowId nextId_ = 1;
    WindowId active_ = 0;
    std::deque<Event> pending_;
    std::deque<std::string> commands_;
    std::istream* script_ = nullptr;
    int lineNumber_ = 0;
    std::function<bool()> idle_;
    std::optional<int64_t> fixedSeconds_;
};

} // namespace kavro::platform::display
