/*
 * Maps share modes onto non-blocking flock locks, which end when the descriptor is closed, and
 * tests permission bits for read-only files.
 */
#include "kernel/share_lock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "kernel/last_error.h"

namespace kavro::platform::kernel {

bool takeShareLock(int fd, DWORD shareMode) {
    int operation = (shareMode == 0 ? LOCK_EX : LOCK_SH) | LOCK_NB;
    for (;;) {
        if (flock(fd, operation) == 0) return true;
        if (errno != EINTR) return false;
    }
}

int holdForNameChange(const char* path) {
    int fd = open(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return -2;
    if (!takeShareLock(fd, 0)) {
        // Saved first, since close may overwrite errno.
        int error = errno;
        close(fd);
        fail(errorFromErrno(error));
        return -1;
    }
    return fd;
}

// Mode 0444 has no write bit and is read-only; 0644 is not.
bool isReadOnlyMode(unsigned mode) { return (mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0; }

} // namespace kavro::platform::kernel
