#include "support/harness.h"

#include <cstdio>
#include <cstdlib>

#include "core/window_system.h"
#include "entry/modules.h"
#include "resources/resources_internal.h"

namespace kavro::platform::display {

HeadlessDisplay& headlessForTests() {
    static HeadlessDisplay* display = [] {
        auto* d = new HeadlessDisplay(core::host());
        d->setIdleHandler([] {
            std::fprintf(stderr, "headless test display: the program waits for input that no test gives\n");
            std::abort();
            return false;
        });
        d->setFixedClock(0);
        res::setProgramResources(res::programResources);
        core::start(*d);
        installModules();
        return d;
    }();
    return *display;
}

void settle() {
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
        if (m.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(m.wParam)); // leave it for the caller's loop
            break;
        }
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }
}

} // namespace kavro::platform::display
