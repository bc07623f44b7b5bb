// The accelerator table (IDR_ACCELERATORS) in a loop like the program's: keys fire commands, a greyed
// command's key does nothing, Ctrl+Z fires through the character TranslateMessage makes.
#include "menus_fixture.h"
#include "resources/resource_ids.h"

namespace kavro::platform::menus::testing {
namespace {

// Loads the accelerator table for a window with the main menu and checks which keys turn into
// commands there. A test sets the state of menu items or of the window, calls press() to give one
// key and drain the message queue, then compares the journal the window procedure wrote. The state
// of the menu item therefore decides the outcome as much as the table does. The window is made
// before the table is loaded and outlives it, since each translation needs both.
class Accelerators : public MenuWindow {
protected:
    void SetUp() override {
        MenuWindow::SetUp();
        accel = LoadAcceleratorsA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_ACCELERATORS));
        ASSERT_NE(accel, nullptr);
    }
    void TearDown() override {
        DestroyAcceleratorTable(accel);
        MenuWindow::TearDown();
    }
    // The program's loop over what is queued: the table sees each message first.
    void press(const std::string& name) {
        // Emptied first, so that the journal afterwards holds only what this key caused.
        journal().clear();
        key(name);
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
            // A nonzero result means the table has used the message up, so it must not be
            // dispatched as well. For Ctrl+Z the key message is declined, TranslateMessage posts
            // character 26, and a later turn of this same loop offers that character to the table.
            if (!TranslateAcceleratorA(main, accel, &m)) {
                TranslateMessage(&m);
                DispatchMessageA(&m);
            }
        }
    }
    HACCEL accel = nullptr;
};

TEST_F(Accelerators, KeysSendTheirCommandsAsAcceleratorCommands) {
    // The journal shows id, notification code and lParam. The 1 marks an accelerator, where a menu
    // choice would give 0, and lParam is 0 because no control sent the command.
    const std::pair<const char*, std::string> cases[] = {
        {"ctrl+n", "command " + std::to_string(IDM_NEWDEAL) + " 1 0"},
        {"ctrl+r", "command " + std::to_string(IDM_REDEAL) + " 1 0"},
        {"ctrl+s", "command " + std::to_string(IDM_SHOWPLAYABLE) + " 1 0"},
        {"ctrl+x", "command " + std::to_string(IDM_EXIT) + " 1 0"},
    };
    for (auto [keys, expected] : cases) {
        press(keys);
        EXPECT_EQ(journal(), std::vector<std::string>{expected}) << keys;
    }
    // Other modifiers, or none, are not the accelerator: the letter is typed instead.
    press("n");
    EXPECT_EQ(journal(), std::vector<std::string>{"char 110"});
    press("ctrl+shift+n");
    EXPECT_EQ(commandCount(), 0);
    press("alt+n");
    EXPECT_EQ(commandCount(), 0);
}

TEST_F(Accelerators, CtrlZFiresOnlyWhileUndoIsEnabled) {
    ASSERT_EQ(GetMenuState(menu(), IDM_UNDO, MF_BYCOMMAND), static_cast<UINT>(MF_GRAYED));
    press("ctrl+z");
    EXPECT_EQ(journal(), std::vector<std::string>{}); // no command, and the character 26 is used up

    EnableMenuItem(menu(), IDM_UNDO, MF_ENABLED);
    press("ctrl+z");
    EXPECT_EQ(journal(), std::vector<std::string>{"command " + std::to_string(IDM_UNDO) + " 1 0"});

    EnableMenuItem(menu(), IDM_UNDO, MF_GRAYED);
    press("ctrl+z");
    EXPECT_EQ(journal(), std::vector<std::string>{});
}

TEST_F(Accelerators, AGreyedOrDisabledMenuItemSilencesItsKey) {
    EnableMenuItem(menu(), IDM_NEWDEAL, MF_GRAYED);
    press("ctrl+n");
    EXPECT_EQ(journal(), std::vector<std::string>{});
    EnableMenuItem(menu(), IDM_NEWDEAL, MF_DISABLED);
    press("ctrl+n");
    EXPECT_EQ(journal(), std::vector<std::string>{});
    EnableMenuItem(menu(), IDM_NEWDEAL, MF_ENABLED);
    press("ctrl+n");
    EXPECT_EQ(journal(), std::vector<std::string>{"command " + std::to_string(IDM_NEWDEAL) + " 1 0"});
}

TEST_F(Accelerators, KeysWorkWhileAChildHasTheFocusButNotWhileTheWindowIsDisabled) {
    // For a child window the menu argument carries its id, here 5. The keys go to the child, but
    // the command still arrives at the main window, which is the one press() hands to the table.
    HWND child = CreateWindowExA(0, "MenuTestFrame", nullptr, WS_CHILD | WS_VISIBLE, 10, 10, 50, 20, main,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(5)), nullptr, nullptr);
    ASSERT_NE(child, nullptr);
    SetFocus(child);
    press("ctrl+r");
    EXPECT_EQ(journal(), std::vector<std::string>{"command " + std::to_string(IDM_REDEAL) + " 1 0"});

    EnableWindow(main, FALSE);
    // Character 26 is built by hand, so no key press is needed. Undo is enabled first, which
    // leaves the disabled window as the one reason for the 0; the same message then gives 1.
    MSG m{main, WM_CHAR, 26, 1, 0, {0, 0}};
    EnableMenuItem(menu(), IDM_UNDO, MF_ENABLED);
    journal().clear();
    EXPECT_EQ(TranslateAcceleratorA(main, accel, &m), 0);
    EXPECT_EQ(journal(), std::vector<std::string>{});
    EnableWindow(main, TRUE);
    EXPECT_EQ(TranslateAcceleratorA(main, accel, &m), 1);
    EXPECT_EQ(journal(), std::vector<std::string>{"command " + std::to_string(IDM_UNDO) + " 1 0"});
    EnableMenuItem(menu(), IDM_UNDO, MF_GRAYED);
    DestroyWindow(child);
}

TEST_F(Accelerators, WhatIsNotATableFindsNothing) {
    EXPECT_EQ(LoadAcceleratorsA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDB_CARD_BACK)), nullptr);
    MSG m{main, WM_CHAR, 26, 1, 0, {0, 0}};
    // A loaded table would use this character up even with undo greyed, so 0 here means that no
    // table was found.
    EXPECT_EQ(TranslateAcceleratorA(main, nullptr, &m), 0);
    EXPECT_EQ(TranslateAcceleratorA(main, reinterpret_cast<HACCEL>(menu()), &m), 0);
    EXPECT_EQ(TranslateAcceleratorA(main, accel, nullptr), 0);
    EXPECT_FALSE(DestroyAcceleratorTable(reinterpret_cast<HACCEL>(menu())));
}

} // namespace
} // namespace kavro::platform::menus::testing
