/*
 * Reads and writes whole files in binary mode, so no byte is translated, and reports a failure
 * through the returned value.
 */
#include "support/files.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace support {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushing first brings an error in bytes still buffered into the result.
    return static_cast<bool>(out.flush());
}

bool fileExists(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::exists(path, ignored);
}

} // namespace support
