// Writes a surface as an 8-bit RGB PNG file.
#pragma once

#include <string>

#include "base/surface.h"

namespace kavro::platform::runner {

bool writePng(const std::string& path, const Surface& picture, const Rect& area);

} // namespace kavro::platform::runner
