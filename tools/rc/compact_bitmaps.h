// The form kavro-rc embeds a BITMAP's file in for the layer: the compact form of
// platform/resources/compact_picture.h when it gives back exactly the pixels the BMP file
// decodes to and is smaller; the file as it is otherwise (one the layer's decoder refuses,
// more than 256 colours, or nothing gained).
#pragma once

#include <vector>

namespace kavro::rc {

std::vector<unsigned char> compactBitmap(const std::vector<unsigned char>& bmp);

} // namespace kavro::rc
