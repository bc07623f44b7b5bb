// A picture drawn at a fractional scale without blurring its edges or doubling uneven
// columns: each device pixel is the average of the picture pixels under it, weighted by how
// much of it each covers, as if the picture were enlarged by a large whole number with
// every pixel a sharp square and then reduced to the device grid by area. A column of the
// picture thus stays one solid run of device pixels, with at most one blended pixel at each
// of its edges (the "sharp bilinear" look, with the exact area in place of the bilinear
// weights).
#pragma once

#include <cstdint>
#include <vector>

#include "base/geometry.h"
#include "base/surface.h"

namespace kavro::platform::display::web {

class SharpScale {
public:
    // A picture of pictureWidth x pictureHeight drawn on deviceWidth x deviceHeight pixels.
    void setSizes(int pictureWidth, int pictureHeight, int deviceWidth, int deviceHeight);

    // The device pixels whose value depends on the picture pixels of `changed`.
    Rect deviceRect(const Rect& changed) const;
    // Picture coordinates of a device pixel (the picture pixel covering most of it).
    Point pictureAt(Point device) const;

    // The device pixels of `device` (within the device size) drawn from `picture`, row by
    // row, as 0xAABBGGRR words (the canvas's bytes R, G, B, A).
    void draw(const Surface& picture, const Rect& device, std::vector<uint32_t>& out) const;

private:
    // For each device pixel along one side: the first picture pixel under it and the
    // weights (in 1/256, summing to 256) of the `taps` pixels from there.
    struct Axis {
        int picture = 0, device = 0, taps = 0;
        std::vector<int> first;
        std::vector<uint16_t> weights; // device x taps
        void build(int pictureLength, int deviceLength);
    };
    Axis x_, y_;
};

} // namespace kavro::platform::display::web
