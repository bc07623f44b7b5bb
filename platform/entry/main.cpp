// The layer's main(): open the display, start the window system, run the program's WinMain.
#include <string>

#include "api/windows_api.h"
#include "core/window_system.h"
#include "display/display.h"

namespace kavro::platform {
void installModules(); // the layer's own window classes and hooks
}

int main(int argc, char** argv) {
    using namespace kavro::platform;
    int exitCode = 0;
    std::unique_ptr<display::Display> screen = display::createDisplay(argc, argv, core::host(), exitCode);
    if (!screen) return exitCode;
    core::start(*screen);
    installModules();
    static char commandLine[] = "";
    int code = WinMain(GetModuleHandleA(nullptr), nullptr, commandLine, SW_SHOWNORMAL);
    screen->programEnded(code);
    return code;
}
