#include "display/web/sharp_scale.h"

#include <algorithm>

namespace kavro::platform::display::web {

// Device pixel d covers [d * P, (d + 1) * P) and picture pixel i covers [i * D, (i + 1) * D),
// both in units of 1 / D of a picture pixel (P, D the picture and device lengths): the
// overlaps are whole numbers, so the weights are exact up to their rounding to 1/256, and
// the rounding is made on the running sum, so that they add up to 256 exactly.
void SharpScale::Axis::build(int pictureLength, int deviceLength) {
    picture = std::max(1, pictureLength);
    device = std::max(1, deviceLength);
    const long long P = picture, D = device;
    taps = static_cast<int>((P + D - 1) / D) + 1;
    first.assign(static_cast<size_t>(device), 0);
    weights.assign(static_cast<size_t>(device) * static_cast<size_t>(taps), 0);
    for (long long d = 0; d < D; ++d) {
        const long long start = d * P, end = (d + 1) * P;
        const long long i0 = start / D;
        first[static_cast<size_t>(d)] = static_cast<int>(i0);
        long long covered = 0;
        int given = 0;
        for (int t = 0; t < taps; ++t) {
            const long long i = i0 + t;
            const long long from = std::max(start, i * D), to = std::min(end, (i + 1) * D);
            if (to > from) covered += to - from;
            const int upTo = static_cast<int>((covered * 256 + P / 2) / P);
            weights[static_cast<size_t>(d) * static_cast<size_t>(taps) + static_cast<size_t>(t)] =
                static_cast<uint16_t>(upTo - given);
            given = upTo;
        }
    }
}

void SharpScale::setSizes(int pictureWidth, int pictureHeight, int deviceWidth, int deviceHeight) {
    x_.build(pictureWidth, deviceWidth);
    y_.build(pictureHeight, deviceHeight);
}

Rect SharpScale::deviceRect(const Rect& changed) const {
    // Device pixel d reaches picture pixels up to ((d + 1) * P - 1) / D: the first device
    // pixel touching `changed` and the one past the last.
    auto from = [](const Axis& a, int i) {
        return static_cast<int>((static_cast<long long>(i) * a.device) / a.picture);
    };
    auto to = [](const Axis& a, int i) {
        return static_cast<int>((static_cast<long long>(i) * a.device + a.picture - 1) / a.picture);
    };
    Rect r{from(x_, changed.left), from(y_, changed.top), to(x_, changed.right), to(y_, changed.bottom)};
    return r.intersected(Rect{0, 0, x_.device, y_.device});
}

Point SharpScale::pictureAt(Point device) const {
    auto along = [](const Axis& a, int d) {
        const long long centre = 2LL * d + 1; // in half device pixels
        return static_cast<int>(std::clamp<long long>(centre * a.picture / (2LL * a.device), 0, a.picture - 1));
    };
    return {along(x_, device.x), along(y_, device.y)};
}

void SharpScale::draw(const Surface& picture, const Rect& device, std::vector<uint32_t>& out) const {
    out.resize(static_cast<size_t>(device.width()) * static_cast<size_t>(device.height()));
    uint32_t* o = out.data();
    const int lastX = picture.width() - 1, lastY = picture.height() - 1;
    for (int dy = device.top; dy < device.bottom; ++dy) {
        const int y0 = y_.first[static_cast<size_t>(dy)];
        const uint16_t* wy = &y_.weights[static_cast<size_t>(dy) * static_cast<size_t>(y_.taps)];
        for (int dx = device.left; dx < device.right; ++dx) {
            const int x0 = x_.first[static_cast<size_t>(dx)];
            const uint16_t* wx = &x_.weights[static_cast<size_t>(dx) * static_cast<size_t>(x_.taps)];
            uint32_t r = 0, g = 0, b = 0;
            for (int ty = 0; ty < y_.taps; ++ty) {
                if (wy[ty] == 0) continue;
                const uint32_t* row = picture.row(std::min(y0 + ty, lastY));
                for (int tx = 0; tx < x_.taps; ++tx) {
                    const uint32_t w = uint32_t(wy[ty]) * wx[tx];
                    if (w == 0) continue;
                    const uint32_t p = row[std::min(x0 + tx, lastX)];
                    r += w * ((p >> 16) & 0xFF);
                    g += w * ((p >> 8) & 0xFF);
                    b += w * (p & 0xFF);
                }
            }
            r = (r + 32768) >> 16;
            g = (g + 32768) >> 16;
            b = (b + 32768) >> 16;
            *o++ = 0xFF000000u | (b << 16) | (g << 8) | r;
        }
    }
}

} // namespace kavro::platform::display::web
