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

} // namespace
} // namespace kavro::platform::menus::testing
