// The command line of the program on a real screen: what kavro itself accepts before
// the window system starts. Kept apart from SDL so it can be read and checked alone.
#pragma once

#include <optional>
#include <string>

namespace kavro::platform::display::sdl {

inline constexpr int kMaxScale = 8;

struct Options {
    std::optional<int> scale; // unset: chosen from the screen's density
};

struct ParseResult {
    bool run = true; // false: stop now with exitCode (help, version, or a bad option)
    int exitCode = 0;
    Options options;
    std::string output; // for stdout: help or version
    std::string errors; // for stderr: what was wrong, or what was ignored
};

// Reads argv (and the environment variable KAVRO_SCALE); help, version and errors come
// back as text for the caller to print.
ParseResult parseOptions(int argc, char** argv);

// A scale written as text: a whole number from 1 to kMaxScale, nothing else.
std::optional<int> parseScale(const char* text);

} // namespace kavro::platform::display::sdl
