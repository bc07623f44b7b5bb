// For tests in the layer's own process: the window system on a headless display.
#pragma once

#include "runner/headless_runner.h"

namespace kavro::platform::display {

// Starts the window system on a headless display the first time (with the layer's own
// window classes and the program's resources, as the layer's main() does); later calls
// return the same display. Running out of input while the program waits aborts the test
// program, so a stuck modal loop never passes silently. The calendar clock starts fixed at 0.
runner::HeadlessRunner& headlessForTests();

// What the `state` command adds of the program's own (the headless runner's part of the
// game, where a test links it).
void describeProgramWith(runner::ProgramProbe::DescribeProgram program);

// Does everything the program has to do without waiting for input, as a plain message
// loop would (translating keys), and brings the screen up to date.
void settle();

} // namespace kavro::platform::display
