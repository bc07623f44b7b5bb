// For the start-up benchmark only: with KAVRO_BENCH_FIRST_FRAME=FD in the environment, the
// moment the first picture has reached the desktop is written once to the file descriptor
// FD, as the nanoseconds of CLOCK_MONOTONIC and a newline. The benchmark's minimal SDL
// program reports the same moment the same way, so the two start-ups compare exactly.
#pragma once

namespace kavro::platform::display::sdl {

// Called after every present; reports the first one and does nothing ever after.
void noteFramePresented();

} // namespace kavro::platform::display::sdl
