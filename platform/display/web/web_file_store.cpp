/*
 * Hands file-store calls on to the page's storage functions, and pauses to Emscripten's sleep,
 * keeping no state of its own.
 */
#include "display/web/web_file_store.h"

#include <emscripten.h>

#include "display/web/web_bridge.h"

namespace kavro::platform::display::web {

DWORD WebFileStore::open(const std::string& path, bool exclusive) {
    return static_cast<DWORD>(kavro_store_open(path.c_str(), exclusive ? 1 : 0));
}

// Only an answer of exactly 1 counts as stored.
bool WebFileStore::store(const std::string& path) { return kavro_store_save(path.c_str()) == 1; }

void WebFileStore::close(const std::string& path) { kavro_store_close(path.c_str()); }

void WebFileStore::pause(DWORD milliseconds) { emscripten_sleep(milliseconds); }

} // namespace kavro::platform::display::web
