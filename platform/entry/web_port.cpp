// The web page's own set-up. The page passes its address's parameters as the command line:
// --epoch SECONDS (?epoch=) fixes the calendar clock, for a given deal, and is taken here;
// the display reads the rest (--scale). The program's files are kept in the browser's
// storage (kernel/web/).
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <vector>

#include "base/whole_number.h"
#include "entry/port.h"
#include "kernel/calendar_clock.h"
#include "kernel/file_store.h"
#include "kernel/web/web_file_store.h"

namespace kavro::platform::entry {

bool preparePort(LaunchOptions& launch, int& exitCode) {
    // args ends with the NULL after the last argument; an --epoch there has no value and is
    // left for the display, which names it as unknown.
    std::vector<char*>& args = launch.args;
    for (size_t i = 1; i + 1 < args.size();) {
        if (std::strcmp(args[i], "--epoch") != 0 || i + 2 >= args.size()) {
            ++i;
            continue;
        }
        // Whole seconds, within what the calendar calls can convert.
        const std::optional<long long> seconds = wholeNumber(args[i + 1]);
        if (!seconds || !kernel::calendarSecondsInRange(*seconds)) {
            std::fprintf(stderr, "kavro: the epoch is whole seconds from 1601 to 30828, not '%s'\n", args[i + 1]);
            exitCode = 2;
            return false;
        }
        kernel::fixCalendarClock(*seconds);
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i + 2));
    }
    static kernel::web::WebFileStore store;
    kernel::useFileStore(&store);
    exitCode = 0;
    return true;
}

} // namespace kavro::platform::entry
