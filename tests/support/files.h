// Whole files as bytes.
#pragma once

#include <string>

namespace support {

// The file's bytes; empty when it cannot be read.
std::string readFile(const std::string& path);
// Replaces the file with these bytes; false when they could not all be written.
bool writeFile(const std::string& path, const std::string& bytes);
bool fileExists(const std::string& path);

} // namespace support
