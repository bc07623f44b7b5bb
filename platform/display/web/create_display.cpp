// The program's screen in a web page. The display's own option, from the page's address:
// --scale N (?scale=, the whole scale; otherwise the largest that fits the page). The
// page's other option and its file store are the entry's (entry/web_port.cpp).
#include <cstdio>
#include <cstring>

#include "base/whole_number.h"
#include "display/display.h"
#include "display/web/web_display.h"

namespace kavro::platform::display {

std::unique_ptr<Display> createDisplay(int argc, char** argv, int& exitCode) {
    std::optional<int> scale;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--scale") == 0 && i + 1 < argc) {
            const std::optional<long long> n = wholeNumber(argv[++i]);
            if (!n || *n < 1 || *n > 8) {
                std::fprintf(stderr, "kavro: the scale is a whole number from 1 to 8, not '%s'\n", argv[i]);
                exitCode = 2;
                return nullptr;
            }
            scale = static_cast<int>(*n);
        } else {
            std::fprintf(stderr, "kavro: unknown option '%s'\n", argv[i]);
            exitCode = 2;
            return nullptr;
        }
    }
    exitCode = 0;
    return std::make_unique<web::WebDisplay>(scale);
}

} // namespace kavro::platform::display
