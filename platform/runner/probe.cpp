/*
 * Answers the runner's questions about the running program. The state is built as one JSON object,
 * the window core's fields first and the program's own after them, while the repaint check is
 * passed on to the window core.
 */
#include "runner/probe.h"

#include <cstdio>

#include "core/window_system.h"

namespace kavro::platform::runner {

std::string ProgramProbe::describeState() {
    std::string json = "{\"active\":" + jsonString(core::activeWindowTitle());
    json += ",\"clipboard\":" + jsonString(core::clipboardText());
    // The object is still open here and already has fields, so the callback appends its own with
    // leading commas and leaves the closing brace alone.
    if (program_) program_(json);
    return json + "}";
}

std::string ProgramProbe::verifyRepaint() { return core::verifyRepaint(); }

std::string jsonString(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20 || c >= 0x7F) {
                // JSON wants Unicode escapes; a Latin-1 byte is its own code point.
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

} // namespace kavro::platform::runner
