// The time calls: calendar time, the tick count and Sleep.
#include <cerrno>
#include <ctime>
#include <sched.h>

#include "core/window_system.h"
#include "kernel/civil_time.h"

namespace kavro::platform::kernel {

int64_t calendarMillis() {
    if (core::hasDisplay()) return core::currentDisplay().calendarMillis();
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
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
    // Milliseconds since the system started, wrapping after 49.7 days as the platform's do.
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    auto millis = static_cast<uint64_t>(now.tv_sec) * 1000 + static_cast<uint64_t>(now.tv_nsec) / 1'000'000;
    return static_cast<DWORD>(millis & 0xFFFFFFFFu);
}

void Sleep(DWORD milliseconds) {
    if (milliseconds == 0) {
        sched_yield();
        return;
    }
    timespec left{static_cast<time_t>(milliseconds / 1000), static_cast<long>(milliseconds % 1000) * 1'000'000};
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}
