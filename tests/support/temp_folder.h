// A fresh empty folder under the temporary directory, removed with everything in it at
// the end of its scope.
#pragma once

#include <string>
#include <vector>

namespace support {

class TempFolder {
public:
    explicit TempFolder(const std::string& prefix = "kavro-test");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& path() const { return path_; }
    // The names of the files in it, sorted.
    std::vector<std::string> files() const;
    // Leaves the folder in place at the end (for a look at what a fault left).
    void keep() { kept_ = true; }

private:
    std::string path_;
    bool kept_ = false;
};

} // namespace support
