// The headless runner's script: one command a line (click, key, type, clipboard, close,
// clock, shot, shot-window, shot-screen, state, check-repaint), turned into input on a
// memory display as the program goes idle. A malformed line ends the program with status 2.
#pragma once

#include <deque>
#include <functional>
#include <istream>
#include <string>

#include "display/headless/memory_display.h"
#include "runner/probe.h"

namespace kavro::platform::runner {

class Script {
public:
    // Becomes the display's input source.
    Script(display::MemoryDisplay& display, Probe& probe);

    // Where the commands come from: a stream read line by line as the program goes idle.
    void setStream(std::istream* stream) { stream_ = stream; }
    // Commands given directly (tests); they are used before the stream.
    void queueCommands(std::initializer_list<std::string> lines);
    void queueCommand(std::string line) { commands_.push_back(std::move(line)); }
    // Called when the program is idle and no command is left; returns false when no
    // input will come. Without a handler, running out of commands ends input.
    void setIdleHandler(std::function<bool()> handler) { idle_ = std::move(handler); }

    // Performs one command; returns an error text for a malformed one.
    std::string perform(const std::string& line);

private:
    bool nextCommand(std::string& line);
    bool performNext(); // the display's input source
    std::string click(std::istream& args);
    std::string pressKey(const std::string& name);
    std::string typeText(const std::string& text);
    std::string writeShot(const std::string& file, bool wholeWindow);
    bool hasActiveWindow() const;

    display::MemoryDisplay& display_;
    Probe& probe_;
    std::deque<std::string> commands_;
    std::istream* stream_ = nullptr;
    int lineNumber_ = 0;
    std::function<bool()> idle_;
};

} // namespace kavro::platform::runner
