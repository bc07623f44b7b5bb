// Everything the generator reads from resources/art: the pixel maps and the lettering.
#pragma once

#include <string>

#include "lettering.h"
#include "pixel_map.h"

namespace kavro::artgen {

struct ArtSources {
    PixelMapBook maps;
    StrokeFont lettering;

    static ArtSources loadFolder(const std::string& folder) {
        return {PixelMapBook::loadFolder(folder), StrokeFont::loadFile(folder + "/lettering.strokes")};
    }
};

} // namespace kavro::artgen
