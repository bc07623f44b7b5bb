// Linux and web builds only: the headless runner's `state` line, one JSON object. The
// program defines describeProgramState to append its own fields, each as `,"name":value`.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace kavro {

void describeProgramState(std::string& json);

// Text as a JSON string, for every string of the line: 8-bit text is taken as Latin-1, so
// each byte survives as one code point and the reader gets the same bytes back.
inline std::string jsonString(std::string_view text) {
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
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                out += escaped;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

} // namespace kavro
