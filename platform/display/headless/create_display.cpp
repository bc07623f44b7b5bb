// kavro-headless [--epoch SECONDS] [SCRIPT]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>

#include "display/headless/headless_display.h"

namespace kavro::platform::display {
namespace {

// The caller picks the stream: asked-for help goes to standard output, help after a bad option to
// standard error.
void usage(FILE* to) {
    std::fputs("usage: kavro-headless [--epoch SECONDS] [SCRIPT]\n"
               "Runs the game on a display in memory, reading one command a line from SCRIPT or standard input:\n"
               "  click X Y | key KEY | type TEXT | close | clock SECONDS | shot FILE | shot-window FILE | state\n"
               "  check-repaint (repaints everything and reports any difference from the screen)\n",
               to);
}

} // namespace

// A null result does not by itself mean failure: --help also returns null, with exitCode 0, while
// errors set 2. On success exitCode is left as it was.
std::unique_ptr<Display> createDisplay(int argc, char** argv, Host& host, int& exitCode) {
    auto display = std::make_unique<HeadlessDisplay>(host);
    static std::ifstream file; // lives as long as the program reads it
    const char* scriptPath = nullptr;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (std::strcmp(a, "--epoch") == 0 && i + 1 < argc) {
            char* end = nullptr;
            long long s = std::strtoll(argv[++i], &end, 10);
            // Characters left after the number, as in 12x, are refused, and so is a time that the
            // clock cannot hold.
            if (!end || *end || !HeadlessDisplay::clockInRange(s)) {
                std::fprintf(stderr, "kavro-headless: --epoch takes whole seconds from 1601 to 30828, not '%s'\n",
                             argv[i]);
                exitCode = 2;
                return nullptr;
            }
            display->setFixedClock(s);
        } else if (std::strcmp(a, "--help") == 0) {
            usage(stdout);
            exitCode = 0;
            return nullptr;
        } else if (a[0] == '-' && a[1] != '\0') {
            // An --epoch with no value after it ends up here too. A lone '-' does not; it is taken
            // as a script name.
            std::fprintf(stderr, "kavro-headless: unknown option '%s'\n", a);
            usage(stderr);
            exitCode = 2;
            return nullptr;
        } else if (!scriptPath) {
            scriptPath = a;
        } else {
            std::fprintf(stderr, "kavro-headless: only one script, not '%s'\n", a);
            exitCode = 2;
            return nullptr;
        }
    }
    // The script is opened only after the whole command line has been accepted, so a bad option is
    // reported before an unreadable file.
    if (scriptPath) {
        file.open(scriptPath);
        if (!file) {
            std::fprintf(stderr, "kavro-headless: cannot read %s\n", scriptPath);
            exitCode = 2;
            return nullptr;
        }
        // The display keeps just this pointer, so the stream must outlive its reading; a local
        // stream would be gone once this function returns.
        display->setScript(&file);
    } else {
        display->setScript(&std::cin);
    }
    return display;
}

} // namespace kavro::platform::display
