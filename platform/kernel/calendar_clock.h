// The calendar clock the time calls read: the system's real-time clock, or a fixed time
// (the headless runner's, so that a script deals the same cards and dates its scores the
// same on every run).
#pragma once

#include <cstdint>
#include <optional>

namespace kavro::platform::kernel {

// Milliseconds since 1970-01-01 UTC: the one reading of the real-time clock in the layer.
int64_t realCalendarMillis();

// What GetSystemTime and GetSystemTimeAsFileTime tell: the fixed time when one is set,
// else the real clock.
int64_t calendarMillis();

// Fixes the clock at so many seconds since 1970; unset, it is the real clock again. The
// seconds must be in range (calendarSecondsInRange).
void fixCalendarClock(std::optional<int64_t> seconds);

// Whether so many seconds since 1970 are a time the calendar calls can convert without
// overflow: 1601 to 30828, as a Windows file time counts 100-nanosecond ticks from 1601 in
// 63 bits.
bool calendarSecondsInRange(long long seconds);

} // namespace kavro::platform::kernel
