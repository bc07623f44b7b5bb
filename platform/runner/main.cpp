// kavro-headless [--epoch SECONDS] [--deal SECONDS] [--xdg-data] [SCRIPT]: the program run
// exactly as kavro runs it, on a display in memory, driven by a script; at the end it prints
// the program's exit code.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>

#include "api/program_state.h"
#include "api/windows_api.h"
#include "entry/launcher.h"
#include "entry/start.h"
#include "kernel/calendar_clock.h"
#include "runner/headless_runner.h"

namespace {

using namespace kavro::platform;

// The caller picks the stream: --help prints to standard output and ends with 0, an unknown option
// prints to standard error and ends with 2.
void usage(FILE* to) {
    std::fputs("usage: kavro-headless [--epoch SECONDS] [--deal SECONDS] [--xdg-data] [SCRIPT]\n"
               "Runs the game on a display in memory, reading one command a line from SCRIPT or standard input:\n"
               "  click X Y [right] | key KEY | type TEXT | clipboard TEXT | close | clock SECONDS | shot FILE\n"
               "  shot-window FILE | shot-screen FILE | state\n"
               "  check-repaint (repaints everything and reports any difference from the screen)\n"
               "Options:\n"
               "  --epoch SECONDS  fix the calendar clock at that second since 1970 UTC (years 1601 to 30828)\n"
               "  --deal SECONDS   start with the deal of that second, as kavro --deal does; the clock stays real\n"
               "  --xdg-data       keep the data files in $XDG_DATA_HOME/kavro, as kavro --xdg-data does\n"
               "  --help           show this help and exit\n",
               to);
}

// Holds what parseOptions finds among the arguments left by takeLaunchOptions. scriptPath points
// into those arguments and owns nothing, so they must live as long as it is used.
struct RunnerOptions {
    std::optional<long long> epoch;
    const char* scriptPath = nullptr;
};

// The runner's own options; false with exitCode set to stop (help, or a bad option).
bool parseOptions(int argc, char** argv, RunnerOptions& options, int& exitCode) {
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        // When --epoch is the last argument there is no value to read, so it falls through to the
        // unknown-option branch.
        if (std::strcmp(a, "--epoch") == 0 && i + 1 < argc) {
            char* end = nullptr;
            long long s = std::strtoll(argv[++i], &end, 10);
            // Text after the digits leaves *end non-zero, so `12x` is refused. strtoll clamps a
            // number too large for it, which leaves that case to the range check.
            if (!end || *end || !kernel::calendarSecondsInRange(s)) {
                std::fprintf(stderr, "kavro-headless: --epoch takes whole seconds from 1601 to 30828, not '%s'\n",
                             argv[i]);
                exitCode = 2;
                return false;
            }
            options.epoch = s;
        } else if (std::strcmp(a, "--help") == 0) {
            usage(stdout);
            exitCode = 0;
            // A lone `-` is not an option here: it goes on to the next branch and becomes the name
            // of the script file.
            return false;
        } else if (a[0] == '-' && a[1] != '\0') {
            std::fprintf(stderr, "kavro-headless: unknown option '%s'\n", a);
            usage(stderr);
            exitCode = 2;
            return false;
        } else if (!options.scriptPath) {
            options.scriptPath = a;
        } else {
            std::fprintf(stderr, "kavro-headless: only one script, not '%s'\n", a);
            exitCode = 2;
            return false;
        }
    }
    return true;
}

} // namespace

// Ends with 2 for a bad option or an unreadable script, 1 when the data folder cannot be entered,
// 0 after --help, and otherwise with whatever WinMain returns.
int main(int argc, char** argv) {
    entry::LaunchOptions launch = entry::takeLaunchOptions(argc, argv);
    if (!launch.failure.empty()) {
        std::cerr << entry::optionFailureLine(argc > 0 ? argv[0] : nullptr, launch.failure) << "\n";
        return 2;
    }
    RunnerOptions options;
    int exitCode = 0;
    if (!parseOptions(launch.argc(), launch.argv(), options, exitCode)) return exitCode;
    // The script is opened before the data folder is entered: its name is the caller's.
    std::ifstream file;
    if (options.scriptPath) {
        file.open(options.scriptPath);
        if (!file) {
            std::fprintf(stderr, "kavro-headless: cannot read %s\n", options.scriptPath);
            return 2;
        }
    }
    std::string failure;
    if (!entry::enterDataFolder(launch, failure)) {
        std::cerr << entry::programName(argc > 0 ? argv[0] : nullptr) << ": " << failure << "\n";
        return 1;
    }
    // Declared before the runner that is given it, so it is also destroyed after it.
    runner::ProgramProbe probe(&kavro::describeProgramState);
    runner::HeadlessRunner screen(probe);
    // The runner gets a bare pointer, so the stream has to stay open in this scope until WinMain
    // is back.
    screen.setScript(options.scriptPath ? static_cast<std::istream*>(&file) : &std::cin);
    // Both clock settings come before WinMain, so the program's first reading of the calendar
    // already meets them.
    if (options.epoch) kernel::fixCalendarClock(*options.epoch);
    if (launch.deal) kernel::holdFirstCalendarReading(*launch.deal);
    entry::startLayer(screen);
    // WinMain takes a writable char pointer, which a string literal cannot be passed as.
    static char commandLine[] = "";
    int code = WinMain(GetModuleHandleA(nullptr), nullptr, commandLine, SW_SHOWNORMAL);
    std::printf("exit %d\n", code);
    std::fflush(stdout);
    return code;
}
