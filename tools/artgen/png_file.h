// PNG output for the desktop icon and the contact sheet.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kavro::artgen {

// rgba holds width * height pixels, four bytes each, rows top to bottom. No time stamp or
// other varying chunk is written, so equal pictures give equal files.
void writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

} // namespace kavro::artgen
