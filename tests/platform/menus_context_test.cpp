// Shortcut menus (CreatePopupMenu, AppendMenuA, TrackPopupMenu) over the program's main
// window: choosing by keys and by mouse, greyed items, dismissing, and where the command goes.
#include <algorithm>

#include "menus_fixture.h"

namespace kavro::platform::menus::testing {
namespace {

class ContextMenu : public MenuWindow {
protected:
    void SetUp() override {
        MenuWindow::SetUp();
        menu_ = CreatePopupMenu();
        AppendMenuA(menu_, MF_STRING, 7, "&One");
        AppendMenuA(menu_, MF_STRING | MF_GRAYED, 8, "&Two");
        AppendMenuA(menu_, MF_SEPARATOR, 0, nullptr);
        AppendMenuA(menu_, MF_STRING, 9, "T&hree");
    }
    void TearDown() override {
        DestroyMenu(menu_);
        MenuWindow::TearDown();
    }
    // Opens the menu at client point (20, 30) of the main window; `keys` are the runner's
    // commands given while it waits.
    BOOL track(UINT flags, std::initializer_list<std::string> keys) {
        for (const std::string& k : keys) screen().queueCommand(k);
        POINT at{20, 30};
        ClientToScreen(main, &at);
        return TrackPopupMenu(menu_, flags, at.x, at.y, 0, main, nullptr);
    }
    HMENU menu_ = nullptr;
};

TEST_F(ContextMenu, KeysChooseSkippingGreyedItemsAndTheCommandIsReturnedOrSent) {
    struct Case {
        const char* label;
        std::initializer_list<std::string> keys;
        BOOL returned;
    } cases[] = {
        {"Down twice passes the greyed item and the separator", {"key down", "key down", "key enter"}, 9},
        {"a mnemonic chooses at once", {"key o"}, 7},
        {"a greyed item's mnemonic does nothing", {"key t", "key escape"}, 0},
        {"Escape chooses nothing", {"key escape"}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(track(TPM_RETURNCMD, c.keys), c.returned) << c.label;
        EXPECT_EQ(commandCount(), 0) << c.label << ": with TPM_RETURNCMD nothing is sent";
    }
    EXPECT_EQ(track(0, {"key h"}), TRUE);
    display::settle();
    EXPECT_TRUE(commandSent(9)) << "without TPM_RETURNCMD the owner gets WM_COMMAND";
}

TEST_F(ContextMenu, TheMouseChoosesAndAPressElsewhereDismissesAndIsUsedUp) {
    Rect client = core::frameLayout(main).client;
    Point at{client.left + 20, client.top + 30};
    auto clickLine = [&](Point p) {
        return "click " + std::to_string(p.x - client.left) + " " + std::to_string(p.y - client.top);
    };
    // The first item lies just below and right of the point the menu opened at.
    EXPECT_EQ(track(TPM_RETURNCMD, {clickLine({at.x + 10, at.y + 8})}), 7);
    EXPECT_EQ(track(TPM_RETURNCMD, {clickLine({client.right - 5, client.bottom - 5})}), 0);
    display::settle();
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "click"), 0) << "the dismissing press reached the window";
    // Afterwards clicks reach the window again.
    clickAt(centre(client));
    display::settle();
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "click"), 1);
}

TEST_F(ContextMenu, IsAWindowOfItsOwnWithItsCornerAtThePointKeptWithinTheScreen) {
    const Rect client = core::frameLayout(main).client;
    const Point place = screen().place(screen().activeWindow());
    const Rect window = screen().screen(screen().activeWindow())->bounds();
    struct Case {
        const char* label;
        Point at;       // client coordinates of the main window
        Point screenTo; // the screen's right and bottom edges, in the main window's picture; 0, 0 leaves it
        bool pastWindow;
    } cases[] = {
        {"inside the window", {20, 30}, {0, 0}, false},
        {"at the window's right and bottom edges it reaches past them",
         {client.width() - 4, client.height() - 4},
         {0, 0},
         true},
        {"kept within a screen that ends with the window",
         {client.width() - 4, client.height() - 4},
         {window.right, window.bottom},
         false},
    };
    std::vector<display::WindowId> shown;
    Rect menuRect; // in the main window's picture coordinates
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const Rect full = screen().screenRect();
        if (c.screenTo.x != 0) screen().setScreen(place.x + c.screenTo.x, place.y + c.screenTo.y);
        const Surface before = *screen().screen(screen().activeWindow());
        shown.clear();
        menuRect = {};
        POINT at{c.at.x, c.at.y};
        ClientToScreen(main, &at);
        // What the screen holds while the menu waits for its first input.
        screen().setIdleHandler([&] {
            shown = screen().popups();
            if (shown.size() == 1) {
                Point corner = screen().place(shown[0]);
                const Surface* picture = screen().screen(shown[0]);
                menuRect = Rect::ofSize(corner.x - place.x, corner.y - place.y, picture->width(), picture->height());
            }
            screen().queueCommand("key escape");
            return true;
        });
        TrackPopupMenu(menu_, TPM_RETURNCMD, at.x, at.y, 0, main, nullptr);
        display::settle();
        screen().setScreen(full.width(), full.height());
        ASSERT_EQ(shown.size(), 1u) << "the menu is one window of its own";
        EXPECT_TRUE(screen().popups().empty()) << "closed, its window is gone";
        // Drawn in its own window, not into the main window's picture.
        const Surface& after = *screen().screen(screen().activeWindow());
        int changed = 0;
        for (int y = 0; y < after.height(); ++y)
            for (int x = 0; x < after.width(); ++x) changed += after.at(x, y) != before.at(x, y);
        EXPECT_EQ(changed, 0);
        Rect onScreen =
            (c.screenTo.x != 0 ? Rect{0, 0, c.screenTo.x, c.screenTo.y} : full.translated(-place.x, -place.y));
        EXPECT_TRUE(onScreen.contains(menuRect)) << "within the screen";
        if (c.screenTo.x == 0) {
            EXPECT_EQ(menuRect.left, client.left + c.at.x);
            EXPECT_EQ(menuRect.top, client.top + c.at.y);
        } else { // shifted left to the screen's edge, and above the point where it fits
            EXPECT_EQ(menuRect.right, c.screenTo.x);
            EXPECT_EQ(menuRect.bottom, client.top + c.at.y);
        }
        EXPECT_EQ(!window.contains(menuRect), c.pastWindow);
    }
}

} // namespace
} // namespace kavro::platform::menus::testing
