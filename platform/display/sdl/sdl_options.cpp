/*
 * Turns the command line and one environment variable into a ParseResult, leaving the printing and
 * the exit to the caller. Arguments are read from left to right, and the first help, version or
 * mistake ends the reading. Scales from both sources pass through the same strict parser, but a
 * bad one clears `run` only when it came from the command line.
 */
#include "display/sdl/sdl_options.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace kavro::platform::display::sdl {

namespace {

// KAVRO_VERSION has to be a string literal, since it is joined to its neighbour at compile time.
constexpr const char* kVersionLine = "kavro " KAVRO_VERSION;

// The range 1 to 8 is spelled out here and in the messages below; a change to kMaxScale must be
// made there as well.
constexpr const char* kUsage = "Usage: kavro [OPTION]...\n"
                               "A patience card game: clear a pyramid of cards by playing them onto the waste\n"
                               "pile one rank above or below its top card.\n"
                               "\n"
                               "Options:\n"
                               "  --scale N    show the window N times its size, N from 1 to 8\n"
                               "               (default: what fits the screen and the desktop's scale)\n"
                               "  --xdg-data   keep the data files in $XDG_DATA_HOME/kavro (see below)\n"
                               "  --deal SECONDS\n"
                               "               start with the deal of that calendar second (since 1970 UTC,\n"
                               "               0 to 4294967295): the deal's number, which kavro-solve solves\n"
                               "  --help       show this help and exit\n"
                               "  --version    show the version and exit\n"
                               "\n"
                               "Environment:\n"
                               "  KAVRO_SCALE  the scale when --scale is not given\n"
                               "\n"
                               "The low scores and preferences are kept in the current directory, or with\n"
                               "--xdg-data in $XDG_DATA_HOME/kavro (default ~/.local/share/kavro), created when\n"
                               "missing; the desktop's menu entry starts the game that way.\n";

} // namespace

std::optional<int> parseScale(const char* text) {
    if (text == nullptr) return std::nullopt;
    std::string_view s(text);
    // Two characters at most keep `v` within 99, so it cannot overflow; "08" still passes as 8.
    if (s.empty() || s.size() > 2) return std::nullopt;
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    // Catches "0" and two-digit values such as "12".
    if (v < 1 || v > kMaxScale) return std::nullopt;
    return v;
}

ParseResult parseOptions(int argc, char** argv) {
    ParseResult result;
    // A mistake on the command line: one line, which says where to look.
    auto fail = [&](const std::string& message) {
        result.errors += "kavro: " + message + ". Try 'kavro --help'.\n";
        result.run = false;
        result.exitCode = 2;
        return result;
    };

    std::optional<int> cliScale;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg(argv[i]);
        const char* scaleText = nullptr;
        if (arg == "--help" || arg == "-h") {
            result.output = kUsage;
            result.run = false;
            // Later arguments go unread, but earlier ones were checked: "--scale 9 --help" reports
            // the bad scale.
            return result;
        } else if (arg == "--version") {
            result.output = std::string(kVersionLine) + "\n";
            result.run = false;
            return result;
        } else if (arg == "--scale") {
            if (i + 1 >= argc) return fail("option '--scale' needs a whole number from 1 to 8");
            // The next argument is taken as the value whatever it looks like, so "--scale --help"
            // is an invalid scale, not a request for help.
            scaleText = argv[++i];
        } else if (arg.starts_with("--scale=")) {
            // Points into argv itself, so the text stays terminated; "--scale=" leaves an empty
            // string, which parseScale refuses.
            scaleText = argv[i] + std::strlen("--scale=");
        } else if (arg.starts_with("-")) {
            return fail("unknown option '" + std::string(arg) + "'");
        } else {
            return fail("unexpected argument '" + std::string(arg) + "'");
        }
        // Only the two scale forms get this far, so `scaleText` is set. When the option is
        // repeated, the last value wins.
        cliScale = parseScale(scaleText);
        if (!cliScale) return fail("invalid scale '" + std::string(scaleText) + "' (a whole number from 1 to 8)");
    }

    // The command line takes precedence, and the variable is then not even looked at. An empty
    // variable counts as unset.
    if (cliScale) {
        result.options.scale = cliScale;
    } else if (const char* env = std::getenv("KAVRO_SCALE"); env != nullptr && *env != '\0') {
        // A bad value in the environment should not keep the game from starting.
        result.options.scale = parseScale(env);
        // `run` stays true here, so `errors` can hold text on a run that goes ahead.
        if (!result.options.scale)
            result.errors += std::string("kavro: ignoring KAVRO_SCALE='") + env + "' (a whole number from 1 to 8)\n";
    }
    return result;
}

} // namespace kavro::platform::display::sdl
