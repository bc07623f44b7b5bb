// A dialog that would reach past the usable screen is moved in as little as needed, both
// as a rule and as the headless display places the dialog.
#include <gtest/gtest.h>

#include "dialogs/screen_fit.h"
#include "dialogs_fixture.h"
#include "runner/headless_runner.h"

namespace kavro::platform::dialogs::testing {
namespace {

TEST(KeptOnScreen, MovedInAsLittleAsNeeded) {
    const Rect screen{0, 0, 1000, 600};
    struct Case {
        const char* label;
        Rect window, expected;
    } cases[] = {
        {"inside, left alone", {100, 100, 400, 300}, {100, 100, 400, 300}},
        {"touching the edges, left alone", {0, 0, 1000, 600}, {0, 0, 1000, 600}},
        {"past the right edge", {800, 100, 1100, 300}, {700, 100, 1000, 300}},
        {"past the bottom", {100, 500, 400, 700}, {100, 400, 400, 600}},
        {"past the left and top", {-30, -5, 270, 195}, {0, 0, 300, 200}},
        {"wider and taller than the screen: its top-left corner on it", {200, 100, 1400, 800}, {0, 0, 1200, 700}},
    };
    for (const Case& c : cases) EXPECT_EQ(keptOnScreen(c.window, screen), c.expected) << c.label;
    EXPECT_EQ(keptOnScreen({800, 100, 1100, 300}, Rect{}), (Rect{800, 100, 1100, 300})) << "no screen told: as asked";
    // A screen that does not start at 0 (a panel at the top and left).
    EXPECT_EQ(keptOnScreen({-10, 10, 90, 60}, Rect{24, 30, 1000, 600}), (Rect{24, 30, 124, 80}));
}

// Where the headless display shows the dialog that is open, on its screen.
Rect shownDialog(runner::HeadlessRunner& screen) {
    const display::WindowId id = screen.activeWindow();
    const Point at = screen.place(id);
    const display::WindowSetup* setup = screen.setup(id);
    return setup ? Rect::ofSize(at.x, at.y, setup->width, setup->height) : Rect{};
}

INT_PTR CALLBACK closingProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) return TRUE;
    if (message == WM_COMMAND) {
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

TEST_F(DialogTest, ADialogPastTheScreensEdgeIsMovedOnIt) {
    const Rect full = screen().screenRect();
    Rect natural;
    steps({[&] {
        natural = shownDialog(screen());
        command("key escape");
    }});
    run(kInfoDialog, closingProc, 0, owner);
    ASSERT_FALSE(natural.empty());
    ASSERT_TRUE(full.contains(Point{natural.right - 1, natural.bottom - 1})) << "the fixture's dialog fits its screen";

    // A screen that ends 20 pixels before the dialog's right edge and 15 before its bottom.
    screen().setScreen(natural.right - 20, natural.bottom - 15);
    Rect kept;
    steps({[&] {
        kept = shownDialog(screen());
        command("key escape");
    }});
    run(kInfoDialog, closingProc, 0, owner);
    screen().setScreen(full.width(), full.height());
    EXPECT_EQ(kept, natural.translated(-20, -15)) << "moved in by just what it reached past";
}

} // namespace
} // namespace kavro::platform::dialogs::testing
