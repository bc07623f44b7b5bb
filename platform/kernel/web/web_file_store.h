// The browser's storage as the program's file store: each file's bytes one record of
// IndexedDB, and a Web Lock of the page's origin in place of the file lock, so that two
// pages of the game share the files as two copies of the program share a folder. Its page
// side is web_storage.js beside it; only the web page links either.
#pragma once

#include "kernel/file_store.h"

namespace kavro::platform::kernel::web {

class WebFileStore final : public FileStore {
public:
    DWORD open(const std::string& path, bool exclusive) override;
    bool store(const std::string& path) override;
    void close(const std::string& path) override;
    void pause(DWORD milliseconds) override;
};

} // namespace kavro::platform::kernel::web
