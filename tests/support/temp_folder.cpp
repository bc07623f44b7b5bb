/*
 * Creates a uniquely named folder through mkdtemp on construction and deletes the whole tree on
 * destruction unless kept_ was set.
 */
#include "support/temp_folder.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace support {

TempFolder::TempFolder(const std::string& prefix) {
    std::string pattern = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
    // mkdtemp replaces the six X's inside pattern itself, so path_ may be taken only after the
    // call.
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp"); // no test can go on without its folder
        std::abort();
    }
    path_ = pattern;
}

TempFolder::~TempFolder() {
    if (kept_) return;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

std::vector<std::string> TempFolder::files() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(path_)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace support
