/*
 * Keeps the process-wide store pointer and ties a store's lock to a scope. StoreHold opens the
 * absolute name on construction and closes it on destruction, unless release has passed that duty
 * on.
 */
#include "kernel/file_store.h"

#include <climits>
#include <unistd.h>

namespace kavro::platform::kernel {
namespace {

FileStore*& current() {
    static FileStore* store = nullptr;
    return store;
}

} // namespace

FileStore* fileStore() { return current(); }

void useFileStore(FileStore* store) { current() = store; }

std::string storedName(const char* path) {
    std::string name(path);
    if (!name.empty() && name[0] == '/') return name;
    char folder[PATH_MAX];
    if (!getcwd(folder, sizeof folder)) return name;
    std::string base(folder);
    if (base.empty() || base.back() != '/') base += '/';
    return base + name;
}

StoreHold::StoreHold(const char* path, bool exclusive) {
    FileStore* store = fileStore();
    if (!store) return;
    std::string name = storedName(path);
    error_ = store->open(name, exclusive);
    // The name is kept only after a successful open, so the destructor never closes a lock that
    // was refused.
    if (error_ == ERROR_SUCCESS) name_ = std::move(name);
}

StoreHold::~StoreHold() {
    if (!name_.empty()) fileStore()->close(name_);
}

bool StoreHold::store() const { return name_.empty() || fileStore()->store(name_); }

// Emptying name_ here keeps the destructor from closing a lock the caller now owns.
std::string StoreHold::release() { return std::exchange(name_, std::string()); }

} // namespace kavro::platform::kernel
