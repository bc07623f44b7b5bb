// The calendar clock the time calls read: the system's real-time clock, or a fixed time
// (the headless runner's, so that a script deals the same cards and dates its scores the
// same on every run).
#pragma once

#include <cstdint>
#include <optional>

namespace kavro::platform::kernel {

// Milliseconds since 1970-01-01 UTC: the one reading of the real-time clock in the layer.
int64_t realCalendarMillis();

// What GetSystemTime and GetSystemTimeAsFileTime tell: the held first reading once (see
// below), then the fixed time when one is set, else the real clock.
int64_t calendarMillis();

// `--deal`: the program's first reading of the calendar, which its first shuffle makes at
// start-up, gives this second; every later one (New Deal, a score's date) the clock's own.
void holdFirstCalendarReading(int64_t unixSeconds);

// Fixes the clock at so many seconds since 1970; unset, it is the real clock again. The
// seconds must be in range (calendarSecondsInRange).
void fixCalendarClock(std::optional<int64_t> seconds);

// Whether so many seconds since 1970 are a time the calendar calls can convert without
// overflow: 1601 to 30828, as a Windows file time counts 100-nanosecond ticks from 1601 in
// 63 bits.
bool calendarSecondsInRange(long long seconds);

} // namespace kavro::platform::kernel
