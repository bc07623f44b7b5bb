// The scale a window opens at on a real screen, from the screen's size and density.
#include <gtest/gtest.h>

#include "display/sdl/scale_choice.h"

using kavro::platform::display::sdl::chooseScale;
using kavro::platform::display::sdl::ScreenFacts;

namespace {

// The main window as the desktop shows it, frame included, at scale 1.
constexpr int kWidth = 397, kHeight = 340;

TEST(ScaleChoice, TheLargestThatFitsTwoThirdsOfTheScreenAndNeverBelowTheDesktopsScale) {
    struct Case {
        const char* screen;
        ScreenFacts facts;
        int scale;
    } cases[] = {
        {"1080p with a panel", {1920, 1050, 96, 0}, 2},
        {"1080p", {1920, 1080, 96, 0}, 2},
        {"1440p", {2560, 1410, 96, 0}, 2},
        {"2160p", {3840, 2160, 96, 0}, 4},
        {"2160p at 192 dpi", {3840, 2160, 192, 0}, 4},
        {"4320p: no more than the largest scale", {7680, 4320, 96, 0}, 8},
        {"a small laptop", {1366, 768, 96, 0}, 1},
        {"1280x1024 at 192 dpi", {1280, 1024, 192, 0}, 2},
        {"a small screen at 192 dpi: the density, though past two thirds", {1280, 800, 192, 0}, 2},
        {"GDK_SCALE above the fit", {1920, 1080, 96, 3}, 3},
        {"a density too large for the screen shrinks to fit it", {800, 600, 288, 0}, 1},
        {"a tiny screen still gets scale 1", {320, 240, 96, 0}, 1},
        {"no usable size known: the density", {0, 0, 192, 0}, 2},
        {"nothing known", {0, 0, 0, 0}, 1},
        {"a density past the largest scale", {0, 0, 2000, 0}, 8},
    };
    for (const Case& c : cases) EXPECT_EQ(chooseScale(c.facts, kWidth, kHeight), c.scale) << c.screen;
}

} // namespace
