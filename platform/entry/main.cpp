// The layer's main(): take the launcher's options, open the display, move into the data
// folder when asked, start the window system with the program's resources, run the
// program's WinMain.
#include <iostream>
#include <string>

#include "api/windows_api.h"
#include "core/window_system.h"
#include "display/display.h"
#include "entry/launcher.h"
#include "entry/modules.h"
#include "resources/resources_internal.h"

int main(int argc, char** argv) {
    using namespace kavro::platform;
    entry::LaunchOptions launch = entry::takeLaunchOptions(argc, argv);
    int exitCode = 0;
    // The display reads the rest first, so help, version and a bad option never create
    // or enter a folder.
    std::unique_ptr<display::Display> screen =
        display::createDisplay(launch.argc(), launch.argv(), core::host(), exitCode);
    if (!screen) return exitCode;
    std::string failure;
    if (!entry::enterDataFolder(launch, failure)) {
        std::cerr << entry::programName(argc > 0 ? argv[0] : nullptr) << ": " << failure << "\n";
        return 1;
    }
    res::setProgramResources(res::programResources);
    core::start(*screen);
    installModules();
    static char commandLine[] = "";
    int code = WinMain(GetModuleHandleA(nullptr), nullptr, commandLine, SW_SHOWNORMAL);
    screen->programEnded(code);
    return code;
}
