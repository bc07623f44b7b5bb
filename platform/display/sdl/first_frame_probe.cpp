/*
 * Reports the monotonic time of the first call to an inherited file descriptor, then closes it.
 */
#include "display/sdl/first_frame_probe.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace kavro::platform::display::sdl {

void noteFramePresented() {
    static bool done = false;
    if (done) return;
    // Set before the checks, so an unset or rejected variable is not looked at again.
    done = true;
    const char* text = std::getenv("KAVRO_BENCH_FIRST_FRAME");
    if (text == nullptr || *text == '\0') return;
    char* end = nullptr;
    long fd = std::strtol(text, &end, 10);
    if (*end != '\0' || fd < 3) return; // never the standard streams
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    char line[32];
    int n = std::snprintf(line, sizeof line, "%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    // Only a write interrupted by a signal is retried; other failures end the loop silently.
    while (write(static_cast<int>(fd), line, static_cast<size_t>(n)) < 0 && errno == EINTR) {
    }
    close(static_cast<int>(fd));
}

} // namespace kavro::platform::display::sdl
