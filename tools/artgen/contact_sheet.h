// A sheet that shows every generated picture side by side, to judge the art by eye.
#pragma once

#include <string>

#include "art_sources.h"

namespace kavro::artgen {

// The 52 faces in suit rows, the back, a few faces shaded the way the game marks playable
// cards, the icon, the title picture and the banner, on the table's grey, each pixel scale
// times over.
void writeContactSheet(const ArtSources& art, const std::string& path, int scale);

} // namespace kavro::artgen
