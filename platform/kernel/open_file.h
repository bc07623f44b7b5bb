// The files opened through CreateFileA: one descriptor each, behind a small-number handle.
#pragma once

#include "api/windows_api.h"
#include "base/handle_table.h"

namespace kavro::platform::kernel {

class OpenFile {
public:
    OpenFile(int fd, bool canRead, bool canWrite) : fd_(fd), canRead_(canRead), canWrite_(canWrite) {}
    ~OpenFile();
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    int fd() const { return fd_; }
    bool canRead() const { return canRead_; }
    bool canWrite() const { return canWrite_; }

private:
    int fd_;
    bool canRead_;
    bool canWrite_;
};

HandleTable<OpenFile>& openFiles();

// The open file behind a handle, or null with ERROR_INVALID_HANDLE set.
OpenFile* findFile(HANDLE handle);

} // namespace kavro::platform::kernel
