// Copies part of a picture onto an SDL surface, enlarged by a whole number (nearest
// neighbour, so every pixel stays crisp and exact).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "base/geometry.h"
#include "base/surface.h"

namespace kavro::platform::display::sdl {

class ScaledBlitter {
public:
    // Copies `area` of `picture` to `target`, where picture point `origin` lands on the
    // target's (0, 0) and every pixel becomes scale x scale. Returns the target rectangle
    // written (empty when nothing of `area` falls on the target).
    SDL_Rect copy(const Surface& picture, const Rect& area, Point origin, int scale, SDL_Surface* target);

private:
    std::vector<uint32_t> row_; // one enlarged row when the target's format needs converting
};

} // namespace kavro::platform::display::sdl
