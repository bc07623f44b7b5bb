// Calls on file names: DeleteFileA and MoveFileExA. The platform refuses both for a file
// that another open holds without sharing, and for a read-only file; so do they.
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "kernel/file_store.h"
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

int renameWithoutReplacing(const char* existing, const char* replacement) {
#ifdef RENAME_NOREPLACE
    return renameat2(AT_FDCWD, existing, AT_FDCWD, replacement, RENAME_NOREPLACE);
#else
    // A C library without renameat2 (the browser build's): the target was seen absent
    // above, and the store's holds on both names keep every other page out meanwhile.
    return rename(existing, replacement);
#endif
}

} // namespace
} // namespace kavro::platform::kernel

using namespace kavro::platform;
using kernel::fail;
using kernel::failFromErrno;

BOOL DeleteFileA(LPCSTR fileName) {
    if (!fileName || !*fileName) return fail(ERROR_PATH_NOT_FOUND);
    // A store's lock first, and with it the stored file the calls below look at.
    kernel::StoreHold stored(fileName, true);
    if (stored.error() != ERROR_SUCCESS) return fail(stored.error());
    struct stat info {};
    if (lstat(fileName, &info) != 0) return failFromErrno();
    if (!kernel::mayChangeName(info)) return FALSE;
    kernel::NameHold hold;
    if (!hold.take(fileName)) return FALSE;
    if (unlink(fileName) != 0) return failFromErrno();
    if (!stored.store()) return fail(ERROR_ACCESS_DENIED);
    return TRUE;
}

BOOL MoveFileExA(LPCSTR existing, LPCSTR replacement, DWORD flags) {
    if (!existing || !*existing || !replacement || !*replacement) return fail(ERROR_INVALID_PARAMETER);
    kernel::StoreHold storedSource(existing, true);
    if (storedSource.error() != ERROR_SUCCESS) return fail(storedSource.error());
    kernel::StoreHold storedTarget(replacement, true);
    if (storedTarget.error() != ERROR_SUCCESS) return fail(storedTarget.error());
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
                                                     : kernel::renameWithoutReplacing(existing, replacement);
    if (result != 0) return errno == EEXIST ? fail(ERROR_ALREADY_EXISTS) : failFromErrno();
    if (writeThrough && !kernel::syncDirectory(kernel::directoryOf(replacement))) return failFromErrno();
    // The new name first: a store that stops between the two keeps both, never neither.
    if (!storedTarget.store() || !storedSource.store()) return fail(ERROR_ACCESS_DENIED);
    return TRUE;
}
