// The system menu and the caption's buttons: which items a window's style and state allow,
// what each item and button does, and the icon's clicks.
#include "core/window_system.h"
#include "menus/system_menu.h"
#include "menus_fixture.h"
#include "resources/resources.h"

namespace kavro::platform::menus::testing {
namespace {

// The pop-up's items as "text" with "(grey)" and "(default)" marks, "-" for a separator.
std::vector<std::string> describe(HMENU bar) {
    std::vector<std::string> out;
    Menu* m = MenuStore::instance().find(bar);
    // The handle passed in is a bar whose one item carries the real pop-up. Any other shape, or an
    // unknown handle, gives the single entry "no pop-up", so a comparison fails readably instead
    // of following a null pointer.
    Menu* items = m && m->items.size() == 1 ? MenuStore::instance().find(m->items[0].popup) : nullptr;
    if (!items) return {"no pop-up"};
    for (const MenuItem& item : items->items) {
        if (item.isSeparator()) {
            out.push_back("-");
            continue;
        }
        out.push_back(item.text + (item.isGreyed() ? " (grey)" : "") + (item.byDefault ? " (default)" : ""));
    }
    return out;
}

LRESULT CALLBACK plainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

TEST(SystemMenu, ItsItemsAreGreyedAsTheWindowsStyleAndStateSay) {
    // A plain TEST has no fixture behind it, so the display is made headless here, before the
    // first window exists.
    display::headlessForTests();
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = plainProc;
    wc.lpszClassName = "SystemMenuTest";
    RegisterClassExA(&wc);
    const DWORD caption = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
    const std::string close = "&Close\tAlt+F4 (default)";
    // Each case pairs a style and state with the full expected list. Size turns black only with
    // WS_THICKFRAME and Maximize only with WS_MAXIMIZEBOX. The dialog has neither box nor a sizing
    // frame, and its list shrinks to Move, the separator and Close.
    struct Case {
        const char* label;
        DWORD style;
        bool iconic;
        std::vector<std::string> items;
    } cases[] = {
        {"the main window shown normally",
         caption | WS_MINIMIZEBOX,
         false,
         {"&Restore (grey)", "&Move", "&Size (grey)", "Mi&nimize", "Ma&ximize (grey)", "-", close}},
        {"the main window minimised",
         caption | WS_MINIMIZEBOX,
         true,
         {"&Restore", "&Move (grey)", "&Size (grey)", "Mi&nimize (grey)", "Ma&ximize (grey)", "-", close}},
        {"a sizable window with a maximize box",
         caption | WS_THICKFRAME | WS_MAXIMIZEBOX,
         false,
         {"&Restore (grey)", "&Move", "&Size", "Mi&nimize (grey)", "Ma&ximize", "-", close}},
        {"a dialog", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, false, {"&Move", "-", close}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        HWND w =
            CreateWindowExA(0, "SystemMenuTest", "t", c.style, 10, 10, 200, 100, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(w, nullptr);
        // The window has to reach its state before the menu is made, because that state decides
        // the grey marks: minimised, Restore is black and Move grey; shown normally, the other way
        // round.
        ShowWindow(w, c.iconic ? SW_MINIMIZE : SW_SHOWNORMAL);
        HMENU menu = createSystemMenu(w);
        EXPECT_EQ(describe(menu), c.items);
        MenuStore::instance().destroy(menu);
        DestroyWindow(w);
    }
    display::settle();
}

using SystemMenuWindow = MenuWindow;

// The caption icon's square, and the caption's buttons, in picture coordinates.
Rect iconOf(HWND w) {
    // Worked out from the window's current frame at each call, so it also fits a window that
    // replaced the fixture's. The square starts one pixel inside the caption's top left corner.
    core::FrameLayout f = core::frameLayout(w);
    return Rect::ofSize(f.caption.left + 1, f.caption.top + 1, 14, 14);
}

TEST_F(SystemMenuWindow, AltSpaceOpensItOnTheFirstItemThatApplies) {
    key("alt+space");
    // The steps run one after another while the menu is open. The effect of a key sent in one step
    // is checked in the next, after the menu has had its turn to handle it.
    run({[&] {
             ASSERT_TRUE(session().systemMenuOpen());
             Menu* items = MenuStore::instance().find(session().openPopup());
             ASSERT_NE(items, nullptr);
             // Seven counts the separator: Restore, Move, Size, Minimize, Maximize, the line and
             // Close.
             ASSERT_EQ(items->items.size(), 7u);
             EXPECT_EQ(items->items[static_cast<size_t>(session().selectedItem())].text, "&Move") << "Restore is grey";
             // S and X are the marked letters of "&Size" and "Ma&ximize". A greyed item's letter
             // must neither run its command nor close the menu.
             key("s"); // greyed: nothing
         },
         [&] {
             EXPECT_TRUE(session().systemMenuOpen());
             key("x"); // greyed too
         },
         [&] {
             EXPECT_TRUE(session().systemMenuOpen());
             key("escape"); // back to the icon
         },
         [&] { key("escape"); }});
    EXPECT_FALSE(session().active());
    EXPECT_TRUE(IsWindow(main));
    EXPECT_FALSE(IsIconic(main));
}

TEST_F(SystemMenuWindow, MinimizeAndRestoreDoWhatTheyName) {
    key("alt+space");
    run({[&] { key("n"); }});
    EXPECT_TRUE(IsIconic(main));
    key("alt+space");
    run({[&] {
        Menu* items = MenuStore::instance().find(session().openPopup());
        ASSERT_NE(items, nullptr);
        // Index 0 is Restore. The menu opened here must show the minimised state, not the greying
        // of the earlier opening.
        EXPECT_FALSE(items->items[0].isGreyed()) << "Restore, now that the window is minimised";
        key("r");
    }});
    EXPECT_FALSE(IsIconic(main));
}

TEST_F(SystemMenuWindow, TheIconOpensItAndADoubleClickOnTheIconCloses) {
    // A window whose class has an icon, in place of the fixture's, which shows none.
    DestroyWindow(main);
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    // This procedure passes everything to DefWindowProcA, so what the icon's clicks do below is
    // default handling alone.
    wc.lpfnWndProc = plainProc;
    wc.hIcon = LoadIconA(res::programInstance(), MAKEINTRESOURCEA(IDI_KAVRO));
    ASSERT_NE(wc.hIcon, nullptr);
    wc.lpszClassName = "SystemMenuIconTest";
    RegisterClassExA(&wc);
    // Stored in the fixture's own member, so the new window is the one the checks below look at.
    main = CreateWindowExA(0, "SystemMenuIconTest", "Kavro", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                           CW_USEDEFAULT, CW_USEDEFAULT, 397, 340, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(main, nullptr);
    ShowWindow(main, SW_SHOWNORMAL);
    display::settle();

    clickAt(centre(iconOf(main)));
    run({[&] {
        EXPECT_TRUE(session().systemMenuOpen());
        clickAt({200, 200}); // elsewhere: the menu closes, nothing else
    }});
    EXPECT_FALSE(session().active());
    EXPECT_TRUE(IsWindow(main));

    clickAt(centre(iconOf(main)));
    // The second click lands on the same spot while the menu from the first is still open. The
    // pair counts as a double click and closes the window, whereas the click elsewhere above ended
    // only the menu.
    run({[&] { clickAt(centre(iconOf(main))); }});
    EXPECT_FALSE(session().active());
    EXPECT_FALSE(IsWindow(main));
}

TEST_F(SystemMenuWindow, ARightClickOnTheCaptionOpensItAtThePointer) {
    const core::FrameLayout f = core::frameLayout(main);
    const Point at{f.caption.left + 120, f.caption.top + 9};
    Rect client = f.client;
    // This command takes its point relative to the client area. The caption lies above that area,
    // so the y sent is negative.
    ASSERT_EQ(screen().perform("click " + std::to_string(at.x - client.left) + " " + std::to_string(at.y - client.top) +
                               " right"),
              "");
    run({[&] {
        ASSERT_TRUE(session().systemMenuOpen());
        EXPECT_EQ(session().popupRect().left, at.x);
        EXPECT_EQ(session().popupRect().top, at.y);
        key("c");
    }});
    EXPECT_FALSE(IsWindow(main));
}

TEST_F(SystemMenuWindow, TheGreyedMaximizeButtonDoesNothingAndMinimizeMinimizes) {
    core::FrameLayout f = core::frameLayout(main);
    // Right to left: Close, a gap, then Maximize and Minimize touching.
    const int top = f.caption.top + 2 + 7;
    // Buttons are taken as 16 wide, with 2 pixels right of Close and 2 between Close and Maximize.
    // With the caption's right edge at 390, Close starts at 372, the Maximize click falls at 362
    // and the Minimize click at 346, the middle of each.
    const int closeLeft = f.caption.right - 2 - 16;
    // The left edge before and after the click shows whether the window was moved by it.
    RECT before;
    GetWindowRect(main, &before);
    clickAt({closeLeft - 2 - 8, top}); // Maximize
    display::settle();
    RECT after;
    GetWindowRect(main, &after);
    EXPECT_EQ(after.left, before.left);
    EXPECT_FALSE(IsIconic(main));
    EXPECT_TRUE(IsWindow(main));
    clickAt({closeLeft - 2 - 16 - 8, top}); // Minimize
    display::settle();
    EXPECT_TRUE(IsIconic(main));
}

} // namespace
} // namespace kavro::platform::menus::testing
