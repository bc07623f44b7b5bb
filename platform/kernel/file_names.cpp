// Calls on file names: DeleteFileA and MoveFileExA. The platform refuses both for a file
// that another open holds without sharing, and for a read-only file; so do they.
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "kernel/last_error.h"
#include "kernel/share_lock.h"

namespace kavro::platform::kernel {
namespace {

// The lock held over a name change: released when it goes out of scope.
class NameHold {
public:
    NameHold() = default;
    ~NameHold() {
        if (fd_ >= 0) close(fd_);
    }
    NameHold(const NameHold&) = delete;
    NameHold& operator=(const NameHold&) = delete;

    // False with the last error set when `path` is open elsewhere.
    bool take(const char* path) {
        int fd = holdForNameChange(path);
        if (fd == -1) return false;
        fd_ = fd;
        return true;
    }

private:
    int fd_ = -1;
};

// Refuses a directory and a read-only file; false with the last error set.
bool mayChangeName(const struct stat& info) {
    if (S_ISDIR(info.st_mode) || (S_ISREG(info.st_mode) && isReadOnlyMode(info.st_mode))) {
        fail(ERROR_ACCESS_DENIED);
        return false;
    }
    return true;
}

std::string directoryOf(const char* path) {
    std::string p(path);
    size_t slash = p.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : p.substr(0, slash);
}

bool syncDirectory(const std::string& directory) {
    int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = fsync(fd) == 0;
    close(fd);
    return ok;
}

bool syncFile(const char* path) {
    int fd = open(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno == ELOOP; // a symbolic link has no data of its own
    bool ok = fsync(fd) == 0;
    close(fd);
    return ok;
}

} // namespace
} // namespace kavro::platform::kernel

using namespace kavro::platform;
using kernel::fail;
using kernel::failFromErrno;

BOOL DeleteFileA(LPCSTR fileName) {
    if (!fileName || !*fileName) return fail(ERROR_PATH_NOT_FOUND);
    struct stat info {};
    if (lstat(fileName, &info) != 0) return failFromErrno();
    if (!kernel::mayChangeName(info)) return FALSE;
    kernel::NameHold hold;
    if (!hold.take(fileName)) return FALSE;
    if (unlink(fileName) != 0) return failFromErrno();
    return TRUE;
}

BOOL MoveFileExA(LPCSTR existing, LPCSTR replacement, DWORD flags) {
    if (!existing || !*existing || !replacement || !*replacement) return fail(ERROR_INVALID_PARAMETER);
    struct stat source {};
    if (lstat(existing, &source) != 0) return failFromErrno();
    kernel::NameHold sourceHold;
    if (!sourceHold.take(existing)) return FALSE;

    kernel::NameHold targetHold;
    struct stat target {};
    bool targetExists = lstat(replacement, &target) == 0;
    if (targetExists) {
        if (!(flags & MOVEFILE_REPLACE_EXISTING)) return fail(ERROR_ALREADY_EXISTS);
        if (!kernel::mayChangeName(target)) return FALSE;
        if (!targetHold.take(replacement)) return FALSE;
    }
    // Write-through: the data reaches the disk before the name points at it, and the
    // name before the call returns.
    bool writeThrough = (flags & MOVEFILE_WRITE_THROUGH) != 0;
    if (writeThrough && !kernel::syncFile(existing)) return failFromErrno();
    int result = (flags & MOVEFILE_REPLACE_EXISTING) ? rename(existing, replacement)
                                                      : renameat2(AT_FDCWD, existing, AT_FDCWD, replacement,
                                                                  RENAME_NOREPLACE);
    if (result != 0) return errno == EEXIST ? fail(ERROR_ALREADY_EXISTS) : failFromErrno();
    if (writeThrough && !kernel::syncDirectory(kernel::directoryOf(replacement))) return failFromErrno();
    return TRUE;
}
