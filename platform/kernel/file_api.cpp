// CreateFileA and the calls on an open file handle.
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "kernel/file_store.h"
#include "kernel/last_error.h"
#include "kernel/open_file.h"
#include "kernel/share_lock.h"

namespace kavro::platform::kernel {
namespace {

struct Opened {
    int fd = -1;
    bool existed = false;
};

int openFlags(DWORD access) {
    bool read = (access & GENERIC_READ) != 0;
    bool write = (access & GENERIC_WRITE) != 0;
    int flags = O_CLOEXEC | O_NOCTTY;
    if (read && write) return flags | O_RDWR;
    if (write) return flags | O_WRONLY;
    return flags | O_RDONLY;
}

// Opens by the creation disposition, telling whether the file was there before.
Opened openByDisposition(const char* name, int flags, DWORD creation, mode_t mode) {
    Opened result;
    switch (creation) {
    case CREATE_NEW:
        result.fd = open(name, flags | O_CREAT | O_EXCL, mode);
        return result;
    case OPEN_EXISTING:
    case TRUNCATE_EXISTING:
        result.fd = open(name, flags);
        result.existed = true;
        return result;
    default: // CREATE_ALWAYS, OPEN_ALWAYS
        // Open first and create only when absent, so that an existing file is told apart;
        // a file made or removed in between just takes another round.
        for (int round = 0; round < 8; ++round) {
            result.fd = open(name, flags);
            if (result.fd >= 0 || errno != ENOENT) {
                result.existed = true;
                return result;
            }
            result.fd = open(name, flags | O_CREAT | O_EXCL, mode);
            if (result.fd >= 0 || errno != EEXIST) {
                result.existed = false;
                return result;
            }
        }
        return result;
    }
}

} // namespace

OpenFile::~OpenFile() {
    close(fd_);
    if (!storedName_.empty()) fileStore()->close(storedName_);
}

bool OpenFile::storeChange() const { return storedName_.empty() || fileStore()->store(storedName_); }

HandleTable<OpenFile>& openFiles() {
    static HandleTable<OpenFile> table(kFileHandleBase);
    return table;
}

OpenFile* findFile(HANDLE handle) {
    OpenFile* file = openFiles().get(fromHandle(handle));
    if (!file) fail(ERROR_INVALID_HANDLE);
    return file;
}

} // namespace kavro::platform::kernel

using namespace kavro::platform;
using kernel::fail;
using kernel::failFromErrno;

HANDLE CreateFileA(LPCSTR fileName, DWORD access, DWORD shareMode, LPSECURITY_ATTRIBUTES security, DWORD creation,
                   DWORD flags, HANDLE templateFile) {
    (void)security;
    (void)templateFile;
    if (!fileName || !*fileName || creation < CREATE_NEW || creation > TRUNCATE_EXISTING) {
        fail(fileName && *fileName ? ERROR_INVALID_PARAMETER : ERROR_PATH_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    bool canRead = (access & GENERIC_READ) != 0;
    bool canWrite = (access & GENERIC_WRITE) != 0;
    if (creation == TRUNCATE_EXISTING && !canWrite) {
        fail(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    // A store's lock comes first, and with it the stored bytes the open then finds.
    kernel::StoreHold hold(fileName, shareMode == 0);
    if (hold.error() != ERROR_SUCCESS) {
        fail(hold.error());
        return INVALID_HANDLE_VALUE;
    }
    mode_t mode = (flags & FILE_ATTRIBUTE_READONLY) ? 0444 : 0666;
    kernel::Opened opened = kernel::openByDisposition(fileName, kernel::openFlags(access), creation, mode);
    if (opened.fd < 0) {
        failFromErrno();
        return INVALID_HANDLE_VALUE;
    }
    auto file = std::make_unique<kernel::OpenFile>(opened.fd, canRead, canWrite);
    struct stat info {};
    if (fstat(opened.fd, &info) != 0) {
        failFromErrno();
        return INVALID_HANDLE_VALUE;
    }
    // A directory is not a file here, and a read-only file takes no write access.
    if (S_ISDIR(info.st_mode) || (opened.existed && canWrite && kernel::isReadOnlyMode(info.st_mode))) {
        fail(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    if (!kernel::takeShareLock(opened.fd, shareMode)) {
        failFromErrno();
        return INVALID_HANDLE_VALUE;
    }
    // Truncate only once the lock is held, so a refused open changes nothing.
    bool truncate = creation == TRUNCATE_EXISTING || (creation == CREATE_ALWAYS && opened.existed);
    if (truncate && ftruncate(opened.fd, 0) != 0) {
        failFromErrno();
        return INVALID_HANDLE_VALUE;
    }
    // A file made or emptied here exists so only once the store has it. A store that
    // refuses a new file is a folder the program may not write in: nothing is left behind.
    if ((truncate || !opened.existed) && !hold.store()) {
        if (!opened.existed) unlink(fileName);
        fail(opened.existed ? ERROR_DISK_FULL : ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    file->setStoredName(hold.release());
    bool reportExisting = opened.existed && (creation == CREATE_ALWAYS || creation == OPEN_ALWAYS);
    SetLastError(reportExisting ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return toHandle<HANDLE>(kernel::openFiles().add(std::move(file)));
}

BOOL ReadFile(HANDLE handle, LPVOID buffer, DWORD toRead, LPDWORD read, LPOVERLAPPED overlapped) {
    if (read) *read = 0;
    if (overlapped) return fail(ERROR_INVALID_PARAMETER);
    kernel::OpenFile* file = kernel::findFile(handle);
    if (!file) return FALSE;
    if (!file->canRead()) return fail(ERROR_ACCESS_DENIED);
    if (!buffer && toRead) return fail(ERROR_INVALID_PARAMETER);
    // A regular file gives fewer bytes than asked only at its end; keep asking until then.
    DWORD done = 0;
    while (done < toRead) {
        ssize_t n = ::read(file->fd(), static_cast<char*>(buffer) + done, toRead - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            if (read) *read = done;
            return failFromErrno();
        }
        if (n == 0) break;
        done += static_cast<DWORD>(n);
    }
    if (read) *read = done;
    return TRUE;
}

BOOL WriteFile(HANDLE handle, LPCVOID buffer, DWORD toWrite, LPDWORD written, LPOVERLAPPED overlapped) {
    if (written) *written = 0;
    if (overlapped) return fail(ERROR_INVALID_PARAMETER);
    kernel::OpenFile* file = kernel::findFile(handle);
    if (!file) return FALSE;
    if (!file->canWrite()) return fail(ERROR_ACCESS_DENIED);
    if (!buffer && toWrite) return fail(ERROR_INVALID_PARAMETER);
    // A short write is continued; a write that stops (disk full) fails with the bytes it
    // did write reported, never as a success.
    DWORD done = 0;
    while (done < toWrite) {
        ssize_t n = ::write(file->fd(), static_cast<const char*>(buffer) + done, toWrite - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            if (written) *written = done;
            return failFromErrno();
        }
        if (n == 0) {
            if (written) *written = done;
            return fail(ERROR_DISK_FULL);
        }
        done += static_cast<DWORD>(n);
    }
    // Written only once stored: a store that refuses the bytes is a full disk.
    if (done > 0 && !file->storeChange()) return fail(ERROR_DISK_FULL);
    if (written) *written = done;
    return TRUE;
}

DWORD SetFilePointer(HANDLE handle, LONG distance, LONG* distanceHigh, DWORD method) {
    kernel::OpenFile* file = kernel::findFile(handle);
    if (!file) return INVALID_SET_FILE_POINTER;
    int64_t offset = distance;
    if (distanceHigh)
        offset = static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(*distanceHigh)) << 32) |
                                      static_cast<uint32_t>(distance));
    int whence = method == FILE_BEGIN     ? SEEK_SET
                 : method == FILE_CURRENT ? SEEK_CUR
                 : method == FILE_END     ? SEEK_END
                                          : -1;
    if (whence < 0) {
        fail(ERROR_INVALID_PARAMETER);
        return INVALID_SET_FILE_POINTER;
    }
    off_t base = whence == SEEK_SET ? 0 : lseek(file->fd(), 0, whence);
    if (base < 0) {
        failFromErrno();
        return INVALID_SET_FILE_POINTER;
    }
    if (offset < 0 && base < -offset) {
        fail(ERROR_NEGATIVE_SEEK);
        return INVALID_SET_FILE_POINTER;
    }
    // Without a high part the position must fit 32 bits, as Windows requires.
    if (!distanceHigh && base + offset > static_cast<int64_t>(UINT32_MAX - 1)) {
        fail(ERROR_INVALID_PARAMETER);
        return INVALID_SET_FILE_POINTER;
    }
    off_t position = lseek(file->fd(), static_cast<off_t>(base + offset), SEEK_SET);
    if (position < 0) {
        failFromErrno();
        return INVALID_SET_FILE_POINTER;
    }
    if (distanceHigh) *distanceHigh = static_cast<LONG>(static_cast<uint64_t>(position) >> 32);
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(static_cast<uint64_t>(position) & 0xFFFFFFFFu);
}

BOOL FlushFileBuffers(HANDLE handle) {
    kernel::OpenFile* file = kernel::findFile(handle);
    if (!file) return FALSE;
    if (!file->canWrite()) return fail(ERROR_ACCESS_DENIED);
    return fsync(file->fd()) == 0 ? TRUE : failFromErrno();
}

BOOL SetEndOfFile(HANDLE handle) {
    kernel::OpenFile* file = kernel::findFile(handle);
    if (!file) return FALSE;
    if (!file->canWrite()) return fail(ERROR_ACCESS_DENIED);
    off_t position = lseek(file->fd(), 0, SEEK_CUR);
    if (position < 0 || ftruncate(file->fd(), position) != 0) return failFromErrno();
    if (!file->storeChange()) return fail(ERROR_DISK_FULL);
    return TRUE;
}

DWORD GetFileSize(HANDLE handle, LPDWORD sizeHigh) {
    kernel::OpenFile* file = kernel::findFile(handle);
    struct stat info {};
    if (!file || fstat(file->fd(), &info) != 0) {
        if (file) failFromErrno();
        return INVALID_FILE_SIZE;
    }
    uint64_t size = static_cast<uint64_t>(info.st_size);
    if (sizeHigh) *sizeHigh = static_cast<DWORD>(size >> 32);
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(size & 0xFFFFFFFFu);
}

BOOL CloseHandle(HANDLE object) {
    // Files are the only kernel objects of this layer.
    if (!kernel::openFiles().remove(fromHandle(object))) return fail(ERROR_INVALID_HANDLE);
    return TRUE;
}
