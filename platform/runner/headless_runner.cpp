/*
 * Passes the clock setting straight to the kernel's calendar clock; the runner keeps none.
 */
#include "runner/headless_runner.h"

#include "kernel/calendar_clock.h"

namespace kavro::platform::runner {

void HeadlessRunner::setFixedClock(std::optional<int64_t> seconds) { kernel::fixCalendarClock(seconds); }

} // namespace kavro::platform::runner
