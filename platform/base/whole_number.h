// A whole number written in decimal as a command line or a script gives it: the whole
// text, after any leading blanks and an optional sign, as strtoll reads it.
#pragma once

#include <cstdlib>
#include <optional>

namespace kavro::platform {

inline std::optional<long long> wholeNumber(const char* text) {
    char* end = nullptr;
    const long long value = std::strtoll(text, &end, 10);
    if (end == text || *end != '\0') return std::nullopt;
    return value;
}

} // namespace kavro::platform
