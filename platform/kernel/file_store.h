// Where files live when the system's own file system does not keep them. On Linux there is
// no store: the files are the system's and its locks are the share modes. A program in a
// browser keeps each file in the browser's storage instead, and works on a copy of it in
// memory while it is open; the store takes the lock that keeps other pages out, brings the
// stored bytes in at each open and takes every change back before the call reports it done.
#pragma once

#include <string>
#include <utility>

#include "api/windows_api.h"

namespace kavro::platform::kernel {

class FileStore {
public:
    virtual ~FileStore() = default;
    // Before the local file is opened: takes the lock of `path` (exclusive for an open
    // without sharing) and makes the local file hold what the store holds, or not exist
    // when the store has none. ERROR_SUCCESS, ERROR_SHARING_VIOLATION when another open
    // (another page's too) holds the lock, ERROR_ACCESS_DENIED when there is no storage
    // (refused storage reads as a folder the program may not write in).
    virtual DWORD open(const std::string& path, bool exclusive) = 0;
    // The local file's bytes are stored (or the name removed when it no longer exists)
    // before this returns; false when the storage refused them.
    virtual bool store(const std::string& path) = 0;
    // Releases the lock that open took.
    virtual void close(const std::string& path) = 0;
    // Sleep: a program in a browser must let the browser run while it waits (for another
    // page's lock, the only thing the program waits for).
    virtual void pause(DWORD milliseconds) = 0;
};

// The store in use, or null (the default) for the system's own files.
FileStore* fileStore();
void useFileStore(FileStore* store);

// The name a store keys a file by: `path` made absolute against the current directory.
std::string storedName(const char* path);

// The store's lock of one name over a call, released when it goes out of scope unless
// handed on to an open file. Without a store it holds nothing and always succeeds.
class StoreHold {
public:
    StoreHold(const char* path, bool exclusive);
    ~StoreHold();
    StoreHold(const StoreHold&) = delete;
    StoreHold& operator=(const StoreHold&) = delete;

    DWORD error() const { return error_; } // ERROR_SUCCESS when held (or no store)
    // Takes the local file back into the store; true without a store.
    bool store() const;
    // The stored name, which the caller now closes (empty without a store).
    std::string release();

private:
    std::string name_; // empty when nothing is held
    DWORD error_ = ERROR_SUCCESS;
};

} // namespace kavro::platform::kernel
