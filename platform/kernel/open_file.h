// The files opened through CreateFileA: one descriptor each, behind a small-number handle.
#pragma once

#include <string>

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
    // A file kept by a store (see file_store.h): its name there, whose lock this open
    // holds until it closes. Empty for the system's own files.
    const std::string& storedName() const { return storedName_; }
    void setStoredName(std::string name) { storedName_ = std::move(name); }
    // Takes a change back into the store; true for the system's own files.
    bool storeChange() const;
    bool canRead() const { return canRead_; }
    bool canWrite() const { return canWrite_; }

private:
    int fd_;
    bool canRead_;
    bool canWrite_;
    std::string storedName_;
};

HandleTable<OpenFile>& openFiles();

// The open file behind a handle, or null with ERROR_INVALID_HANDLE set.
OpenFile* findFile(HANDLE handle);

} // namespace kavro::platform::kernel
