/*
 * Converts milliseconds since 1970 into the two Windows time structures. For a SYSTEMTIME the
 * count is split into whole days, which become a date, and a remainder, which gives the time of
 * day. A FILETIME needs no calendar, just a shift to 1601 and a scale to 100-nanosecond ticks.
 */
#include "kernel/civil_time.h"

namespace kavro::platform::kernel {
namespace {

constexpr int64_t millisPerDay = 86'400'000;

// Rounds down, where plain division rounds toward zero. Thus -1 ms is day -1 with 86,399,999 ms
// left, 23:59:59.999 on 31 December 1969.
int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Days since 1970-01-01 to a civil date, by 400-year eras counted from 0000-03-01.
void civilFromDays(int64_t days, int64_t& year, unsigned& month, unsigned& day) {
    // Moves day 0 to 0000-03-01. With years starting in March, the leap day comes last and doesn't
    // shift the other months.
    days += 719468;
    int64_t era = floorDiv(days, 146097);
    auto dayOfEra = static_cast<unsigned>(days - era * 146097);
    unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    unsigned shiftedMonth = (5 * dayOfYear + 2) / 153; // March is 0
    day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
    month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
    // January and February still belong to the March-based year before, hence the added one.
    year = static_cast<int64_t>(yearOfEra) + era * 400 + (month <= 2 ? 1 : 0);
}

} // namespace

SYSTEMTIME systemTimeFromUnixMillis(int64_t millis) {
    int64_t days = floorDiv(millis, millisPerDay);
    int64_t inDay = millis - days * millisPerDay;
    int64_t year;
    unsigned month, day;
    civilFromDays(days, year, month, day);
    SYSTEMTIME t{};
    t.wYear = static_cast<WORD>(year);
    t.wMonth = static_cast<WORD>(month);
    t.wDayOfWeek = static_cast<WORD>(days + 4 - floorDiv(days + 4, 7) * 7); // 1970-01-01 was a Thursday
    t.wDay = static_cast<WORD>(day);
    t.wHour = static_cast<WORD>(inDay / 3'600'000);
    t.wMinute = static_cast<WORD>(inDay / 60'000 % 60);
    t.wSecond = static_cast<WORD>(inDay / 1000 % 60);
    t.wMilliseconds = static_cast<WORD>(inDay % 1000);
    return t;
}

FILETIME fileTimeFromUnixMillis(int64_t millis) {
    constexpr int64_t millisFrom1601To1970 = 11'644'473'600'000;
    auto ticks = static_cast<uint64_t>((millis + millisFrom1601To1970) * 10'000);
    FILETIME t{};
    t.dwLowDateTime = static_cast<DWORD>(ticks & 0xFFFFFFFFu);
    t.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
    return t;
}

} // namespace kavro::platform::kernel
