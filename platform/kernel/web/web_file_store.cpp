#include "kernel/web/web_file_store.h"

#include <emscripten.h>

// The functions of web_storage.js, linked into the program by the browser build. Names are
// the stored names, in UTF-8. Open and save wait for the browser (Asyncify).
extern "C" {
int kavro_store_open(const char* name, int exclusive); // a platform error code
int kavro_store_save(const char* name);                // 1 when stored
void kavro_store_close(const char* name);
}

namespace kavro::platform::kernel::web {

DWORD WebFileStore::open(const std::string& path, bool exclusive) {
    return static_cast<DWORD>(kavro_store_open(path.c_str(), exclusive ? 1 : 0));
}

bool WebFileStore::store(const std::string& path) { return kavro_store_save(path.c_str()) == 1; }

void WebFileStore::close(const std::string& path) { kavro_store_close(path.c_str()); }

void WebFileStore::pause(DWORD milliseconds) { emscripten_sleep(milliseconds); }

} // namespace kavro::platform::kernel::web
