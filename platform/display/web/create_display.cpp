// The program's screen in a web page. The page passes its address's parameters as the
// command line: --epoch SECONDS (?epoch=, the calendar clock fixed, for a given deal) and
// --scale N (?scale=, the whole scale; otherwise the largest that fits the page).
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "display/display.h"
#include "display/web/web_display.h"
#include "display/web/web_file_store.h"
#include "kernel/calendar_clock.h"
#include "kernel/file_store.h"

namespace kavro::platform::display {
namespace {

bool wholeNumber(const char* text, long long low, long long high, long long& out) {
    char* end = nullptr;
    out = std::strtoll(text, &end, 10);
    return end != text && *end == '\0' && out >= low && out <= high;
}

} // namespace

std::unique_ptr<Display> createDisplay(int argc, char** argv, int& exitCode) {
    std::optional<int> scale;
    for (int i = 1; i < argc; ++i) {
        long long n = 0;
        if (std::strcmp(argv[i], "--scale") == 0 && i + 1 < argc) {
            if (!wholeNumber(argv[++i], 1, 8, n)) {
                std::fprintf(stderr, "kavro: the scale is a whole number from 1 to 8, not '%s'\n", argv[i]);
                exitCode = 2;
                return nullptr;
            }
            scale = static_cast<int>(n);
        } else if (std::strcmp(argv[i], "--epoch") == 0 && i + 1 < argc) {
            if (!wholeNumber(argv[++i], LLONG_MIN, LLONG_MAX, n) || !kernel::calendarSecondsInRange(n)) {
                std::fprintf(stderr, "kavro: the epoch is whole seconds from 1601 to 30828, not '%s'\n", argv[i]);
                exitCode = 2;
                return nullptr;
            }
            kernel::fixCalendarClock(n);
        } else {
            std::fprintf(stderr, "kavro: unknown option '%s'\n", argv[i]);
            exitCode = 2;
            return nullptr;
        }
    }
    static web::WebFileStore store;
    kernel::useFileStore(&store);
    exitCode = 0;
    return std::make_unique<web::WebDisplay>(scale);
}

} // namespace kavro::platform::display
