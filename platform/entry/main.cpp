// The player's main(): take the launcher's options, set up what the port has of its own
// (entry/port.h), open the display, move into the data folder when asked, start the layer
// with the program's resources, run the program's WinMain.
// Its two messages go out through stdio: iostreams would bring their locales into the web
// page's code, a third of it.
#include <cstdio>
#include <string>

#include "api/windows_api.h"
#include "display/display.h"
#include "entry/launcher.h"
#include "entry/port.h"
#include "entry/start.h"
#include "kernel/calendar_clock.h"

int main(int argc, char** argv) {
    using namespace kavro::platform;
    entry::LaunchOptions launch = entry::takeLaunchOptions(argc, argv);
    if (!launch.failure.empty()) {
        std::fprintf(stderr, "%s\n", entry::optionFailureLine(argc > 0 ? argv[0] : nullptr, launch.failure).c_str());
        return 2;
    }
    int exitCode = 0;
    if (!entry::preparePort(launch, exitCode)) return exitCode;
    // The port and the display read the rest first, so help, version and a bad option
    // never create or enter a folder.
    std::unique_ptr<display::Display> screen = display::createDisplay(launch.argc(), launch.argv(), exitCode);
    if (!screen) return exitCode;
    std::string failure;
    if (!entry::enterDataFolder(launch, failure)) {
        std::fprintf(stderr, "%s: %s\n", entry::programName(argc > 0 ? argv[0] : nullptr).c_str(), failure.c_str());
        return 1;
    }
    if (launch.deal) kernel::holdFirstCalendarReading(*launch.deal);
    entry::startLayer(*screen);
    static char commandLine[] = "";
    return WinMain(GetModuleHandleA(nullptr), nullptr, commandLine, SW_SHOWNORMAL);
}
