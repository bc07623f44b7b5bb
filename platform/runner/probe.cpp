/*
 * Builds the one-line JSON state by appending to an open object, which the program's callback may
 * extend before the closing brace is added.
 */
#include "runner/probe.h"

#include "api/program_state.h"
#include "core/window_system.h"

namespace kavro::platform::runner {

std::string ProgramProbe::describeState() {
    std::string json = "{\"active\":" + kavro::jsonString(core::activeWindowTitle());
    json += ",\"clipboard\":" + kavro::jsonString(core::clipboardText());
    if (program_) program_(json);
    return json + "}";
}

std::string ProgramProbe::verifyRepaint() { return core::verifyRepaint(); }

} // namespace kavro::platform::runner
