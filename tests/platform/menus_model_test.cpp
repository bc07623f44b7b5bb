// Menu objects and their state: what the game reads and changes through GetMenu,
// EnableMenuItem and CheckMenuItem, on a menu shaped like the game's own.
#include <gtest/gtest.h>

#include <cstring>

#include "api/windows_api.h"
#include "menus/accelerators.h"
#include "menus/menu_layout.h"
#include "menus/menu_store.h"
#include "menus/menu_text.h"
#include "resources/resource_ids.h"

namespace kavro::platform::menus {
namespace {

// Builds one menu from static resource tables and checks what the Windows menu calls read from it
// and change in it. The tables nest: a bar of four titles, each pointing at the items of its
// pull-down. The fixture turns them into a fresh menu for each of its tests, so a state changed in
// one does not reach the next. The last three tests need no menu: they run item text parsing,
// accelerator matching and pop-up placement over literal inputs.
const res::MenuItemDef kGame[] = {
    {"&New Deal\tCtrl+N", IDM_NEWDEAL, 0, nullptr, 0},
    {"&Redeal\tCtrl+R", IDM_REDEAL, 0, nullptr, 0},
    {nullptr, 0, MF_SEPARATOR, nullptr, 0},
    {"E&xit\tCtrl+X", IDM_EXIT, 0, nullptr, 0},
};
const res::MenuItemDef kEdit[] = {{"&Undo\tCtrl+Z", IDM_UNDO, MF_GRAYED, nullptr, 0}};
const res::MenuItemDef kOption[] = {
    {"&Show Playable Cards\tCtrl+S", IDM_SHOWPLAYABLE, MF_CHECKED, nullptr, 0},
    {"Low Scores...", IDM_LOWSCORES, 0, nullptr, 0},
};
const res::MenuItemDef kHelp[] = {
    {"How to Play...", IDM_HOWTOPLAY, 0, nullptr, 0},
    {nullptr, 0, MF_SEPARATOR, nullptr, 0},
    {"About Kavro...", IDM_ABOUT, 0, nullptr, 0},
};
// The last number in a row is the length of the array beside it, written by hand. An item added to
// kGame means changing its 4 here and the counts the tests expect.
const res::MenuItemDef kBar[] = {
    {"&Game", 0, MF_POPUP, kGame, 4},
    {"&Edit", 0, MF_POPUP, kEdit, 1},
    {"&Option", 0, MF_POPUP, kOption, 2},
    {"&Help", 0, MF_POPUP, kHelp, 3},
};
const res::MenuDef kMenu{IDR_MAINMENU, kBar, 4};

class MenuModel : public ::testing::Test {
protected:
    // A fatal failure here skips the test body, so the tests use the handle without checking it
    // again.
    void SetUp() override {
        menu = MenuStore::instance().create(kMenu);
        ASSERT_NE(menu, nullptr);
    }
    // Runs after each test, which is why the test that destroys the menu itself creates another
    // before it ends.
    void TearDown() override { DestroyMenu(menu); }
    HMENU menu = nullptr;
};

TEST_F(MenuModel, StateOfEveryKindOfItem) {
    struct Case {
        const char* what;
        // Picks the menu to ask, given the bar's handle. The lambdas below capture nothing, so
        // they convert to this plain function pointer.
        HMENU (*in)(HMENU);
        UINT id;
        UINT flags;
        UINT expected;
    };
    auto bar = [](HMENU m) { return m; };
    auto game = [](HMENU m) { return GetSubMenu(m, 0); };
    // By command the search goes down into the pop-ups; by position it stays in the menu given. A
    // title packs its item count above the flags: Game gives (4 << 8) | 0x10 = 0x410. Separators
    // and titles carry id 0 in the tables, so a search for command 0 must not stop at one of them.
    const Case cases[] = {
        {"plain item by command", bar, IDM_NEWDEAL, MF_BYCOMMAND, MF_ENABLED},
        {"greyed item found inside a pop-up", bar, IDM_UNDO, MF_BYCOMMAND, MF_GRAYED},
        {"checked item", bar, IDM_SHOWPLAYABLE, MF_BYCOMMAND, MF_CHECKED},
        {"bar title: item count high, MF_POPUP low", bar, 0, MF_BYPOSITION, (4u << 8) | MF_POPUP},
        {"last bar title", bar, 3, MF_BYPOSITION, (3u << 8) | MF_POPUP},
        {"separator by position", game, 2, MF_BYPOSITION, MF_SEPARATOR},
        {"item by position", game, 3, MF_BYPOSITION, MF_ENABLED},
        {"command not in the menu", bar, 40009, MF_BYCOMMAND, static_cast<UINT>(-1)},
        {"position past the end", bar, 4, MF_BYPOSITION, static_cast<UINT>(-1)},
        {"id 0 is no command", bar, 0, MF_BYCOMMAND, static_cast<UINT>(-1)},
    };
    for (const Case& c : cases) EXPECT_EQ(GetMenuState(c.in(menu), c.id, c.flags), c.expected) << c.what;
}

TEST_F(MenuModel, EnableMenuItemReturnsThePreviousStateAndChangesIt) {
    // The calls build on each other: each returned value is the state the call before it left,
    // starting from the grey set in kEdit. MF_BYCOMMAND is 0, so leaving it out below still means
    // by command.
    EXPECT_EQ(EnableMenuItem(menu, IDM_UNDO, MF_BYCOMMAND | MF_ENABLED), static_cast<BOOL>(MF_GRAYED));
    EXPECT_EQ(GetMenuState(menu, IDM_UNDO, MF_BYCOMMAND), static_cast<UINT>(MF_ENABLED));
    EXPECT_EQ(EnableMenuItem(menu, IDM_UNDO, MF_ENABLED), static_cast<BOOL>(MF_ENABLED));
    EXPECT_EQ(EnableMenuItem(menu, IDM_UNDO, MF_GRAYED), static_cast<BOOL>(MF_ENABLED));
    EXPECT_EQ(GetMenuState(menu, IDM_UNDO, MF_BYCOMMAND), static_cast<UINT>(MF_GRAYED));
    // Disabled without grey is its own state, and a check mark survives enabling changes.
    EXPECT_EQ(EnableMenuItem(menu, IDM_SHOWPLAYABLE, MF_DISABLED), static_cast<BOOL>(MF_ENABLED));
    EXPECT_EQ(GetMenuState(menu, IDM_SHOWPLAYABLE, MF_BYCOMMAND), static_cast<UINT>(MF_DISABLED | MF_CHECKED));
    // By position inside a pop-up, and a bar title by position.
    HMENU game = GetSubMenu(menu, 0);
    // Changed by position through the pop-up and read back by command through the bar: both ways
    // reach the same item.
    EXPECT_EQ(EnableMenuItem(game, 1, MF_BYPOSITION | MF_GRAYED), static_cast<BOOL>(MF_ENABLED));
    EXPECT_EQ(GetMenuState(menu, IDM_REDEAL, MF_BYCOMMAND), static_cast<UINT>(MF_GRAYED));
    EXPECT_EQ(EnableMenuItem(menu, 1, MF_BYPOSITION | MF_GRAYED), static_cast<BOOL>(MF_ENABLED));
    // Greying a title keeps its count and pop-up bits: one item gives 0x100 | 0x10 | 0x1 = 0x111.
    EXPECT_EQ(GetMenuState(menu, 1, MF_BYPOSITION), (1u << 8) | MF_POPUP | MF_GRAYED);
    // What is not there reports -1 and changes nothing.
    EXPECT_EQ(EnableMenuItem(menu, 40009, MF_GRAYED), -1);
    EXPECT_EQ(EnableMenuItem(menu, 9, MF_BYPOSITION | MF_GRAYED), -1);
    EXPECT_EQ(EnableMenuItem(nullptr, IDM_UNDO, MF_GRAYED), -1);
}

TEST_F(MenuModel, CheckMenuItemReturnsThePreviousMark) {
    EXPECT_EQ(CheckMenuItem(menu, IDM_SHOWPLAYABLE, MF_BYCOMMAND | MF_UNCHECKED), static_cast<DWORD>(MF_CHECKED));
    EXPECT_EQ(GetMenuState(menu, IDM_SHOWPLAYABLE, MF_BYCOMMAND), static_cast<UINT>(MF_UNCHECKED));
    EXPECT_EQ(CheckMenuItem(menu, IDM_SHOWPLAYABLE, MF_UNCHECKED), static_cast<DWORD>(MF_UNCHECKED));
    EXPECT_EQ(CheckMenuItem(menu, IDM_SHOWPLAYABLE, MF_CHECKED), static_cast<DWORD>(MF_UNCHECKED));
    EXPECT_EQ(GetMenuState(menu, IDM_SHOWPLAYABLE, MF_BYCOMMAND), static_cast<UINT>(MF_CHECKED));
    // Checking a greyed item keeps it grey.
    EXPECT_EQ(CheckMenuItem(menu, IDM_UNDO, MF_CHECKED), static_cast<DWORD>(MF_UNCHECKED));
    // The call above returned the mark alone, without the grey; the full state has both bits, 0x1
    // | 0x8 = 0x9.
    EXPECT_EQ(GetMenuState(menu, IDM_UNDO, MF_BYCOMMAND), static_cast<UINT>(MF_GRAYED | MF_CHECKED));
    // DWORD is unsigned, so the -1 needs a cast here, unlike the signed BOOL of EnableMenuItem.
    EXPECT_EQ(CheckMenuItem(menu, 40009, MF_CHECKED), static_cast<DWORD>(-1));
    EXPECT_EQ(CheckMenuItem(GetSubMenu(menu, 2), 5, MF_BYPOSITION | MF_CHECKED), static_cast<DWORD>(-1));
}

TEST_F(MenuModel, StructureAndStrings) {
    EXPECT_EQ(GetMenuItemCount(menu), 4);
    HMENU game = GetSubMenu(menu, 0);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(GetMenuItemCount(game), 4);
    EXPECT_EQ(GetSubMenu(game, 0), nullptr);
    EXPECT_EQ(GetSubMenu(menu, 4), nullptr);
    EXPECT_EQ(GetSubMenu(menu, -1), nullptr);
    // A literal number, so renumbering IDM_NEWDEAL fails here, where comparing with the constant
    // would not.
    EXPECT_EQ(GetMenuItemID(game, 0), 40005u);
    EXPECT_EQ(GetMenuItemID(game, 2), 0u);                    // separator
    EXPECT_EQ(GetMenuItemID(menu, 0), static_cast<UINT>(-1)); // pop-up
    EXPECT_EQ(GetMenuItemID(game, 4), static_cast<UINT>(-1));

    char text[64];
    // The raw text is counted, ampersand and tab included and the NUL left out: 9 + 1 + 6 = 16.
    EXPECT_EQ(GetMenuStringA(menu, IDM_NEWDEAL, text, sizeof text, MF_BYCOMMAND), 16);
    EXPECT_STREQ(text, "&New Deal\tCtrl+N");
    EXPECT_EQ(GetMenuStringA(menu, 0, text, sizeof text, MF_BYPOSITION), 5);
    EXPECT_STREQ(text, "&Game");
    // The buffer still holds "&Game" with its NUL at index 5, just where the cut text must end.
    // Without the fill, a missing terminator would go unnoticed.
    std::memset(text, 'x', sizeof text);
    EXPECT_EQ(GetMenuStringA(menu, IDM_ABOUT, text, 6, MF_BYCOMMAND), 5); // at most size - 1 and a NUL
    EXPECT_STREQ(text, "About");
    // With no buffer the call returns the full length, which lets a caller size one.
    EXPECT_EQ(GetMenuStringA(menu, IDM_ABOUT, nullptr, 0, MF_BYCOMMAND), 14);
    EXPECT_EQ(GetMenuStringA(game, 2, text, sizeof text, MF_BYPOSITION), 0);
    EXPECT_EQ(GetMenuStringA(menu, 40009, text, sizeof text, MF_BYCOMMAND), 0);
}

TEST_F(MenuModel, DestroyingAMenuDestroysItsPopups) {
    // Taken before the destruction, since afterwards the bar can no longer be asked for it.
    HMENU game = GetSubMenu(menu, 0);
    ASSERT_TRUE(DestroyMenu(menu));
    EXPECT_EQ(GetMenuItemCount(menu), -1);
    EXPECT_EQ(GetMenuItemCount(game), -1);
    EXPECT_EQ(GetMenuState(menu, IDM_UNDO, MF_BYCOMMAND), static_cast<UINT>(-1));
    EXPECT_FALSE(DestroyMenu(menu));
    EXPECT_FALSE(DestroyMenu(game));
    // A handle of another kind never reaches a menu.
    menu = MenuStore::instance().create(kMenu);
    // A live menu exists again at this point, so the -1 comes from the kind of handle and not from
    // an empty store.
    EXPECT_EQ(GetMenuItemCount(toHandle<HMENU>(kAccelHandleBase)), -1);
    EXPECT_EQ(GetMenuItemCount(toHandle<HMENU>(kWindowHandleBase)), -1);
}

TEST(MenuText, LabelsShortcutsAndMnemonics) {
    struct Case {
        const char* text;
        const char* label;
        const char* shortcut;
        char mnemonic;
        int index;
    };
    // The index counts in the label, after the marks are removed: in "&&A&b" the pair becomes one
    // '&' at 0, A is at 1 and b at 2. The first single mark wins, and an item without one has
    // mnemonic 0 and index -1.
    const Case cases[] = {
        {"&New Deal\tCtrl+N", "New Deal", "Ctrl+N", 'n', 0},
        {"E&xit\tCtrl+X", "Exit", "Ctrl+X", 'x', 1},
        {"Low Scores...", "Low Scores...", "", 0, -1},
        {"A&&B", "A&B", "", 0, -1},
        {"&&A&b", "&Ab", "", 'b', 2},
        {"trailing&", "trailing", "", 0, -1},
        {"&One &Two", "One Two", "", 'o', 0},
    };
    for (const Case& c : cases) {
        ItemText t = parseItemText(c.text);
        EXPECT_EQ(t.label, c.label) << c.text;
        EXPECT_EQ(t.shortcut, c.shortcut) << c.text;
        EXPECT_EQ(t.mnemonic(), c.mnemonic) << c.text;
        EXPECT_EQ(t.mnemonicIndex, c.index) << c.text;
    }
    EXPECT_TRUE(mnemonicMatches(parseItemText("E&xit"), 'X'));
    EXPECT_TRUE(mnemonicMatches(parseItemText("E&xit"), 'x'));
    EXPECT_FALSE(mnemonicMatches(parseItemText("E&xit"), 'e'));
    // An item without a mnemonic reports 0, so comparing characters alone would let key 0 match
    // it.
    EXPECT_FALSE(mnemonicMatches(parseItemText("Exit"), 0));
}

TEST(AcceleratorMatch, KeysCharactersAndExactModifiers) {
    // Entries with FVIRTKEY name a key, the others a character; 26 is the control character of Z,
    // the 26th letter. FNOINVERT plays no part in matching.
    AccelTable table{{
        {FVIRTKEY | FCONTROL | FNOINVERT, 'N', IDM_NEWDEAL},
        {FVIRTKEY | FCONTROL | FNOINVERT, 'X', IDM_EXIT},
        {FVIRTKEY | FSHIFT | FCONTROL, VK_F2, 7},
        {FNOINVERT, 26, IDM_UNDO},
        {FALT, 'q', 8},
    }};
    const BYTE none = 0;
    struct Case {
        UINT message;
        WPARAM key;
        BYTE mods;
        int expected; // command, 0 for no match
    };
    // Character entries ignore Ctrl but not Alt: 26 fails as WM_SYSCHAR for want of FALT, and 'q',
    // which has it, fails as WM_CHAR.
    const Case cases[] = {
        {WM_KEYDOWN, 'N', FCONTROL, IDM_NEWDEAL},
        {WM_KEYDOWN, 'N', none, 0},              // N alone is typing
        {WM_KEYDOWN, 'N', FCONTROL | FSHIFT, 0}, // modifiers must match exactly
        {WM_SYSKEYDOWN, 'N', FCONTROL | FALT, 0},
        {WM_KEYUP, 'N', FCONTROL, 0}, // only presses fire
        {WM_CHAR, 'N', FCONTROL, 0},  // a key entry is not a character entry
        {WM_KEYDOWN, VK_F2, FCONTROL | FSHIFT, 7},
        {WM_CHAR, 26, none, IDM_UNDO},     // Ctrl+Z as its character
        {WM_CHAR, 26, FCONTROL, IDM_UNDO}, // character entries ignore the modifiers
        {WM_KEYDOWN, 26, none, 0},
        {WM_KEYDOWN, 'Z', FCONTROL, 0},
        {WM_SYSCHAR, 26, FALT, 0},
        {WM_SYSCHAR, 'q', FALT, 8},
        {WM_CHAR, 'q', none, 0},
    };
    for (const Case& c : cases) {
        const ACCEL* hit = matchAccelerator(table, c.message, c.key, c.mods);
        EXPECT_EQ(hit ? hit->cmd : 0, c.expected) << "message " << c.message << " key " << c.key;
    }
}

TEST(PopupPlacement, HangsBelowItsTitleAndStaysOnTheScreen) {
    // The screen in the opening window's picture coordinates: it may begin left of and
    // above the window, and the pop-up may reach past the window itself.
    const Rect screen{-100, -50, 497, 390};
    EXPECT_EQ(placePopup({10, 22, 50, 41}, 120, 80, screen), (Point{10, 41}));
    // 350 + 120 = 470 and 319 + 60 = 379 both stay inside 497 and 390, so nothing moves.
    EXPECT_EQ(placePopup({350, 300, 390, 319}, 120, 60, screen), (Point{350, 319})); // past the window, on screen
    // 450 + 120 would pass the right edge, so the left becomes 497 - 120 = 377.
    EXPECT_EQ(placePopup({450, 22, 490, 41}, 120, 80, screen), (Point{377, 41}));    // shifted left
    // 359 + 80 = 439 passes the bottom at 390, so the pop-up ends at the title's top: 340 - 80 =
    // 260.
    EXPECT_EQ(placePopup({10, 340, 50, 359}, 120, 80, screen), (Point{10, 260}));    // above its title
    // It fits neither below (41 + 500) nor above (22 - 500), so the top edge is kept and the
    // overflow falls at the bottom.
    EXPECT_EQ(placePopup({10, 22, 50, 41}, 120, 500, screen), (Point{10, -50}));     // taller than the screen
    // Shifting left would give 497 - 700 = -203, beyond the screen's left edge, so it stops at
    // -100.
    EXPECT_EQ(placePopup({10, 22, 50, 41}, 700, 80, screen), (Point{-100, 41}));     // wider than the screen
    // A rectangle without size stands for a point, and a negative position on the screen is not
    // pulled to 0.
    EXPECT_EQ(placePopup({-90, 100, -90, 100}, 60, 40, screen), (Point{-90, 100}));  // a point left of the window
}

} // namespace
} // namespace kavro::platform::menus
