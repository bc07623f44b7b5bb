/*
 * Keeps one error code per thread, written by fail and SetLastError and read by GetLastError.
 * Failures of C library calls pass through errorFromErrno on their way to fail.
 */
#include "kernel/last_error.h"

#include <cerrno>

namespace kavro::platform::kernel {
namespace {
thread_local DWORD lastError = ERROR_SUCCESS;
}

DWORD errorFromErrno(int error) {
    switch (error) {
    case 0:
        return ERROR_SUCCESS;
    case ENOENT:
        return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return ERROR_PATH_NOT_FOUND;
    case EEXIST:
        return ERROR_FILE_EXISTS;
    case EBADF:
        return ERROR_INVALID_HANDLE;
    case EINVAL:
        return ERROR_INVALID_PARAMETER;
    // A non-blocking flock gives this error when another open holds a conflicting lock.
    case EWOULDBLOCK:
        return ERROR_SHARING_VIOLATION;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return ERROR_DISK_FULL;
    default:
        return ERROR_ACCESS_DENIED; // EACCES, EPERM, EROFS, EISDIR, EBUSY and the rest
    }
}

// Reads errno as it stands, so call it before any cleanup that could overwrite the failure.
BOOL failFromErrno() { return fail(errorFromErrno(errno)); }

BOOL fail(DWORD error) {
    lastError = error;
    return FALSE;
}

} // namespace kavro::platform::kernel

using namespace kavro::platform;

DWORD GetLastError(void) { return kernel::lastError; }

void SetLastError(DWORD error) { kernel::lastError = error; }
