// Calendar arithmetic between the Unix clock (milliseconds since 1970-01-01 UTC) and the
// platform's time records. Proleptic Gregorian calendar, UTC, no leap seconds.
#pragma once

#include <cstdint>

#include "api/windows_api.h"

namespace kavro::platform::kernel {

SYSTEMTIME systemTimeFromUnixMillis(int64_t millis);
FILETIME fileTimeFromUnixMillis(int64_t millis); // 100-ns intervals since 1601-01-01 UTC

// The calendar clock: the display's (the headless one can be fixed) once a display has
// been started, the system's real-time clock before that.
int64_t calendarMillis();

} // namespace kavro::platform::kernel
