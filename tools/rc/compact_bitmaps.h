// The form kavro-rc embeds a BITMAP's file in for the layer: the compact form of
// platform/resources/compact_picture.h when it gives back exactly the pixels the BMP file
// decodes to and is smaller; the file as it is otherwise (one the layer's decoder refuses,
// more than 256 colours, or nothing gained).
#pragma once

#include <optional>
#include <vector>

namespace kavro::rc {

std::vector<unsigned char> compactBitmap(const std::vector<unsigned char>& bmp);

// The compact form alone, not read back: null for a file the layer's decoder refuses, with
// more than 256 colours, or that would not shrink.
std::optional<std::vector<unsigned char>> packBitmap(const std::vector<unsigned char>& bmp);

} // namespace kavro::rc
