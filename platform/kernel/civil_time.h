// Calendar arithmetic between the Unix clock (milliseconds since 1970-01-01 UTC) and the
// Windows time records. Proleptic Gregorian calendar, UTC, no leap seconds.
#pragma once

#include <cstdint>

#include "api/windows_api.h"

namespace kavro::platform::kernel {

SYSTEMTIME systemTimeFromUnixMillis(int64_t millis);
FILETIME fileTimeFromUnixMillis(int64_t millis); // 100-ns intervals since 1601-01-01 UTC

} // namespace kavro::platform::kernel
