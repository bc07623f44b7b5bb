/*
 * Creates one headless display per process on first use and pumps its message queue for the tests.
 * The probe is shared: the display is built on it, and describeProgramWith may change its program
 * before or after that.
 */
#include "support/harness.h"

#include <cstdio>
#include <cstdlib>

#include "api/windows_api.h"
#include "entry/start.h"

namespace kavro::platform::display {

namespace {

runner::ProgramProbe& probe() {
    static runner::ProgramProbe program;
    return program;
}

} // namespace

runner::HeadlessRunner& headlessForTests() {
    static runner::HeadlessRunner* display = [] {
        auto* d = new runner::HeadlessRunner(probe());
        d->setIdleHandler([] {
            std::fprintf(stderr, "headless test display: the program waits for input that no test gives\n");
            std::abort();
            return false;
        });
        // Set before startLayer, so that the layer already starts under the fixed clock.
        d->setFixedClock(0);
        entry::startLayer(*d);
        return d;
    }();
    return *display;
}

void describeProgramWith(runner::ProgramProbe::DescribeProgram program) { probe().setProgram(program); }

void settle() {
    MSG m;
    // PeekMessageA does not wait, so an empty queue ends the loop.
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
