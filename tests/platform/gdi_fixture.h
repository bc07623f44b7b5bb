// A picture with a paint context over it, for drawing tests that need no window.
#pragma once

#include <gtest/gtest.h>

#include "api/windows_api.h"
#include "gdi/gdi.h"

namespace kavro::platform::gdi::testing {

inline constexpr uint32_t kBackdrop = 0x123456;

class GdiTest : public ::testing::Test {
protected:
    // The context's logical (0, 0) lies at `origin` of the picture.
    void open(Point origin = {}, const Region* clip = nullptr) {
        close();
        hdc = openSurfaceDC(picture, origin, clip ? *clip : Region(picture.bounds()));
    }
    void close() {
        if (hdc) closeSurfaceDC(hdc);
        hdc = nullptr;
    }
    void SetUp() override { open(); }
    void TearDown() override { close(); }

    uint32_t at(int x, int y) const { return picture.at(x, y); }
    // Pixels of `r` that differ from the backdrop.
    int changedIn(const Rect& r) const {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) n += picture.at(x, y) != kBackdrop;
        return n;
    }

    Surface picture{80, 60, kBackdrop};
    HDC hdc = nullptr;
};

} // namespace kavro::platform::gdi::testing
