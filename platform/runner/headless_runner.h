// The headless runner: a memory display driven by a script, the pair kavro-headless runs
// the program on and the tests drive it with.
#pragma once

#include <optional>

#include "display/headless/memory_display.h"
#include "runner/probe.h"
#include "runner/script.h"

namespace kavro::platform::runner {

class HeadlessRunner final : public display::MemoryDisplay {
public:
    explicit HeadlessRunner(Probe& probe) : script_(*this, probe) {}

    void setScript(std::istream* script) { script_.setStream(script); }
    void queueCommands(std::initializer_list<std::string> lines) { script_.queueCommands(lines); }
    void queueCommand(std::string line) { script_.queueCommand(std::move(line)); }
    void setIdleHandler(std::function<bool()> handler) { script_.setIdleHandler(std::move(handler)); }
    std::string perform(const std::string& line) { return script_.perform(line); }
    // The calendar clock the program reads, fixed at so many seconds since 1970 or real.
    static void setFixedClock(std::optional<int64_t> seconds);

private:
    Script script_;
};

} // namespace kavro::platform::runner
