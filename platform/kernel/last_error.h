// The thread's last error, and how the C library's error numbers (errno) read as Windows' error codes.
#pragma once

#include "api/windows_api.h"

namespace kavro::platform::kernel {

DWORD errorFromErrno(int error);

// Sets the last error from errno and returns FALSE, the usual failure of a call.
BOOL failFromErrno();
BOOL fail(DWORD error);

} // namespace kavro::platform::kernel
