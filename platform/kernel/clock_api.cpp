// The time calls: calendar time, the tick count and Sleep.
#include <cerrno>
#include <cstdint>
#include <ctime>
#include <utility>
#include <sched.h>

#include "kernel/calendar_clock.h"
#include "kernel/civil_time.h"
#include "kernel/file_store.h"

namespace kavro::platform::kernel {

namespace {

std::optional<int64_t>& fixedMillis() {
    static std::optional<int64_t> fixed;
    return fixed;
}

std::optional<int64_t>& heldFirstMillis() {
    static std::optional<int64_t> held;
    return held;
}

} // namespace

int64_t realCalendarMillis() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

int64_t calendarMillis() {
    // A held reading is handed out once: the exchange empties the slot as it returns the value, so
    // the next call falls through to the fixed time or, without one, the real clock.
    if (heldFirstMillis()) return std::exchange(heldFirstMillis(), std::nullopt).value();
    return fixedMillis() ? *fixedMillis() : realCalendarMillis();
}

void holdFirstCalendarReading(int64_t unixSeconds) { heldFirstMillis() = unixSeconds * 1000; }

void fixCalendarClock(std::optional<int64_t> seconds) {
    fixedMillis() = seconds ? std::optional<int64_t>(*seconds * 1000) : std::nullopt;
}

bool calendarSecondsInRange(long long seconds) {
    constexpr long long from1601To1970 = 11'644'473'600;
    // Seconds since 1601 times ten million must still fit a signed 64-bit count: 922,337,203,685
    // less the 11,644,473,600 before 1970 leaves 910,692,730,085 as the last second accepted.
    constexpr long long last = INT64_MAX / 10'000'000 - from1601To1970;
    return seconds >= -from1601To1970 && seconds <= last;
}

} // namespace kavro::platform::kernel

using namespace kavro::platform;

void GetSystemTime(LPSYSTEMTIME time) {
    if (time) *time = kernel::systemTimeFromUnixMillis(kernel::calendarMillis());
}

void GetSystemTimeAsFileTime(LPFILETIME time) {
    if (time) *time = kernel::fileTimeFromUnixMillis(kernel::calendarMillis());
}

DWORD GetTickCount(void) {
    // Milliseconds since the system started, wrapping after 49.7 days as Windows' count does.
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    auto millis = static_cast<uint64_t>(now.tv_sec) * 1000 + static_cast<uint64_t>(now.tv_nsec) / 1'000'000;
    return static_cast<DWORD>(millis & 0xFFFFFFFFu);
}

void Sleep(DWORD milliseconds) {
    // With a store in use every wait goes to it, a zero one included, so neither sched_yield nor
    // nanosleep is reached.
    if (kernel::FileStore* store = kernel::fileStore()) {
        store->pause(milliseconds);
        return;
    }
    if (milliseconds == 0) {
        sched_yield();
        return;
    }
    // The nanosecond part must stay below one billion, hence the split: 1500 ms becomes 1 s and
    // 500,000,000 ns.
    timespec left{static_cast<time_t>(milliseconds / 1000), static_cast<long>(milliseconds % 1000) * 1'000'000};
    // An interrupted nanosleep writes the time remaining back into left, so the next round waits
    // only for the rest.
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {}
}
