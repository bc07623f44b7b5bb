// Calendar conversion of the kernel's time calls.
#include <ctime>
#include <gtest/gtest.h>

#include "api/windows_api.h"
#include "kernel/calendar_clock.h"
#include "kernel/civil_time.h"

namespace {

using kavro::platform::kernel::fileTimeFromUnixMillis;
using kavro::platform::kernel::systemTimeFromUnixMillis;

struct Instant {
    int64_t millis;
    WORD year, month, dayOfWeek, day, hour, minute, second, milliseconds;
};

TEST(KernelTime, SystemTimeFieldsOfKnownInstants) {
    const Instant cases[] = {
        {0, 1970, 1, 4, 1, 0, 0, 0, 0},
        {826033530250, 1996, 3, 2, 5, 13, 45, 30, 250},
        {951782400000, 2000, 2, 2, 29, 0, 0, 0, 0}, // a leap day of a 400-year leap year
        {1709251199999, 2024, 2, 4, 29, 23, 59, 59, 999},
        {4107542400000, 2100, 3, 1, 1, 0, 0, 0, 0},   // 2100 has no 29 February
        {2147483648000, 2038, 1, 2, 19, 3, 14, 8, 0}, // past the 32-bit seconds limit
        {-1, 1969, 12, 3, 31, 23, 59, 59, 999},
    };
    for (const Instant& c : cases) {
        SYSTEMTIME t = systemTimeFromUnixMillis(c.millis);
        SCOPED_TRACE(c.millis);
        EXPECT_EQ(t.wYear, c.year);
        EXPECT_EQ(t.wMonth, c.month);
        EXPECT_EQ(t.wDayOfWeek, c.dayOfWeek);
        EXPECT_EQ(t.wDay, c.day);
        EXPECT_EQ(t.wHour, c.hour);
        EXPECT_EQ(t.wMinute, c.minute);
        EXPECT_EQ(t.wSecond, c.second);
        EXPECT_EQ(t.wMilliseconds, c.milliseconds);
    }
}

TEST(KernelTime, FileTimeCountsHundredNanosecondsSince1601) {
    FILETIME epoch = fileTimeFromUnixMillis(0);
    uint64_t ticks = (static_cast<uint64_t>(epoch.dwHighDateTime) << 32) | epoch.dwLowDateTime;
    EXPECT_EQ(ticks, 116444736000000000ull);
    FILETIME later = fileTimeFromUnixMillis(1500);
    uint64_t laterTicks = (static_cast<uint64_t>(later.dwHighDateTime) << 32) | later.dwLowDateTime;
    EXPECT_EQ(laterTicks - ticks, 15'000'000ull);
}

// Unfixed, the calls read the real clock; the headless runner fixes it for a script.
TEST(KernelTime, UnfixedTheCallsFollowTheRealClock) {
    kavro::platform::kernel::fixCalendarClock(std::nullopt);
    // std::time reads a coarse clock that may lag the precise one by a tick, so the bounds
    // come from the same clock the calls read.
    auto wholeSeconds = [] {
        timespec t{};
        clock_gettime(CLOCK_REALTIME, &t);
        return t.tv_sec;
    };
    time_t before = wholeSeconds();
    SYSTEMTIME now{};
    GetSystemTime(&now);
    FILETIME file{};
    GetSystemTimeAsFileTime(&file);
    time_t after = wholeSeconds();

    tm utc{};
    gmtime_r(&before, &utc);
    EXPECT_EQ(now.wYear, utc.tm_year + 1900);
    uint64_t ticks = (static_cast<uint64_t>(file.dwHighDateTime) << 32) | file.dwLowDateTime;
    int64_t seconds = static_cast<int64_t>(ticks / 10'000'000) - 11644473600;
    EXPECT_GE(seconds, before);
    EXPECT_LE(seconds, after);
}

TEST(KernelTime, FixedTheCallsTellTheFixedTime) {
    kavro::platform::kernel::fixCalendarClock(826033530); // 1996-03-05 13:45:30 UTC
    SYSTEMTIME now{};
    GetSystemTime(&now);
    FILETIME file{};
    GetSystemTimeAsFileTime(&file);
    kavro::platform::kernel::fixCalendarClock(std::nullopt);

    EXPECT_EQ(now.wYear, 1996);
    EXPECT_EQ(now.wMonth, 3);
    EXPECT_EQ(now.wDay, 5);
    EXPECT_EQ(now.wDayOfWeek, 2);
    EXPECT_EQ(now.wHour, 13);
    EXPECT_EQ(now.wMinute, 45);
    EXPECT_EQ(now.wSecond, 30);
    uint64_t ticks = (static_cast<uint64_t>(file.dwHighDateTime) << 32) | file.dwLowDateTime;
    EXPECT_EQ(ticks, (826033530ull + 11644473600ull) * 10'000'000ull);
}

TEST(KernelTime, AFixedClockIsATimeFrom1601To30828) {
    using kavro::platform::kernel::calendarSecondsInRange;
    EXPECT_TRUE(calendarSecondsInRange(-11'644'473'600)); // 1601-01-01
    EXPECT_FALSE(calendarSecondsInRange(-11'644'473'601));
    EXPECT_TRUE(calendarSecondsInRange(INT64_MAX / 10'000'000 - 11'644'473'600));
    EXPECT_FALSE(calendarSecondsInRange(INT64_MAX / 10'000'000 - 11'644'473'600 + 1)); // its ticks overflow
}

TEST(KernelTime, SleepLetsTheTickCountAdvance) {
    DWORD start = GetTickCount();
    Sleep(30);
    EXPECT_GE(GetTickCount() - start, 29u); // a lower bound only: Sleep waits at least this long
}

} // namespace
