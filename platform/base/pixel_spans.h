// A picture's pixels handed over a part of a row at a time, by a decoder to whatever
// draws them: a picture can then be read where it is drawn and never be held decoded.
#pragma once

#include <cstdint>

namespace kavro::platform {

class SpanSink {
public:
    // `count` pixels (0x00RRGGBB) of row `y`, from column `x` on.
    virtual void span(int x, int y, int count, const uint32_t* pixels) = 0;

protected:
    ~SpanSink() = default;
};

} // namespace kavro::platform
