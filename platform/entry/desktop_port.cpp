// kavro on Linux has nothing of its own to set up: its files are the folder's own (no
// store), its clock the system's, and its options the launcher's and the display's.
#include "entry/port.h"

namespace kavro::platform::entry {

bool preparePort(LaunchOptions& launch, int& exitCode) {
    (void)launch;
    exitCode = 0;
    return true;
}

} // namespace kavro::platform::entry
