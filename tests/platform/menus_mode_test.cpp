// Menu mode on the program's menu (IDR_MAINMENU): mouse and keyboard navigation, choosing, greyed
// items, check marks and what the window receives.
#include <algorithm>

#include "menus_fixture.h"
#include "resources/resource_ids.h"

namespace kavro::platform::menus::testing {
namespace {

enum GameItem { NewDeal, Redeal, GameSeparator, Exit };

HMENU popupOf(HMENU bar, int title) { return GetSubMenu(bar, title); }

TEST_F(MenuWindow, ClickingATitleAndThenAnItemSendsItsCommand) {
    clickTitle(Game);
    run({[&] {
        EXPECT_TRUE(session().active());
        EXPECT_EQ(session().openPopup(), popupOf(menu(), Game));
        EXPECT_EQ(session().selectedItem(), -1); // the mouse has not reached an item yet
        clickItem(Redeal);
    }});
    EXPECT_FALSE(session().active());
    EXPECT_EQ(journal(),
              (std::vector<std::string>{"initmenu", "initpopup 0", "command " + std::to_string(IDM_REDEAL) + " 0 0"}));
    // The menu's input hook is gone: a click in the client area reaches the window again.
    journal().clear();
    clickAt(centre(core::frameLayout(main).client));
    display::settle();
    EXPECT_EQ(journal(), (std::vector<std::string>{"click"}));
}

TEST_F(MenuWindow, GreyedItemsAndSeparatorsDoNothing) {
    clickTitle(Edit);
    run({[&] {
             ASSERT_EQ(session().openPopup(), popupOf(menu(), Edit));
             moveTo(centre(session().popupItemRect(0)));
         },
         [&] {
             EXPECT_EQ(session().selectedItem(), -1); // a greyed item takes no highlight
             clickItem(0);
         },
         [&] {
             EXPECT_TRUE(session().active()); // still open, nothing chosen
             EXPECT_EQ(commandCount(), 0);
             key("enter");
         },
         [&] {
             EXPECT_EQ(commandCount(), 0);
             key("u"); // the greyed item's mnemonic
         },
         [&] {
             EXPECT_EQ(commandCount(), 0);
             EXPECT_TRUE(session().active());
             clickTitle(Game); // the move switches to Game, the press on the open title closes it
         }});
    EXPECT_FALSE(session().active());
    EXPECT_EQ(commandCount(), 0);

    clickTitle(Game);
    run({[&] { clickItem(GameSeparator); },
         [&] {
             EXPECT_TRUE(session().active());
             EXPECT_EQ(commandCount(), 0);
             clickAt(centre(core::frameLayout(main).client)); // a click elsewhere closes, and is used up
         }});
    EXPECT_FALSE(session().active());
    EXPECT_EQ(commandCount(), 0);
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "click"), 0);
}

TEST_F(MenuWindow, MovingAcrossTitlesSwitchesPullDowns) {
    clickTitle(Game);
    run({[&] { moveTo(centre(title(Option))); },
         [&] {
             EXPECT_EQ(session().selectedTitle(), Option);
             EXPECT_EQ(session().openPopup(), popupOf(menu(), Option));
             moveTo(centre(session().popupItemRect(1)));
         },
         [&] {
             EXPECT_EQ(session().selectedItem(), 1);
             moveTo({bar().left + 2, bar().bottom + 200}); // off the pull-down
         },
         [&] {
             EXPECT_EQ(session().selectedItem(), -1);
             EXPECT_EQ(session().openPopup(), popupOf(menu(), Option));
             clickItem(1);
         }});
    EXPECT_EQ(journal(), (std::vector<std::string>{"initmenu", "initpopup 0", "initpopup 2",
                                                   "command " + std::to_string(IDM_LOWSCORES) + " 0 0"}));
}

TEST_F(MenuWindow, KeyboardSelectsTheBarMovesAndChooses) {
    key("alt"); // Alt pressed and released alone
    run({[&] {
             EXPECT_EQ(session().selectedTitle(), Game);
             EXPECT_EQ(session().openPopup(), nullptr);
             key("right");
         },
         [&] {
             EXPECT_EQ(session().selectedTitle(), Edit);
             EXPECT_EQ(session().openPopup(), nullptr);
             key("down");
         },
         [&] {
             EXPECT_EQ(session().openPopup(), popupOf(menu(), Edit));
             EXPECT_EQ(session().selectedItem(), -1); // its only item is grey
             key("left");                             // the neighbour opens, its first item selected
         },
         [&] {
             EXPECT_EQ(session().openPopup(), popupOf(menu(), Game));
             EXPECT_EQ(session().selectedItem(), NewDeal);
             key("down");
         },
         [&] {
             EXPECT_EQ(session().selectedItem(), Redeal);
             key("down");
         },
         [&] {
             EXPECT_EQ(session().selectedItem(), Exit); // over the separator
             key("down");
         },
         [&] {
             EXPECT_EQ(session().selectedItem(), NewDeal); // round to the top
             key("up");
         },
         [&] {
             EXPECT_EQ(session().selectedItem(), Exit);
             key("left"); // from the first title round to the last
         },
         [&] {
             EXPECT_EQ(session().selectedTitle(), Help);
             EXPECT_EQ(session().openPopup(), popupOf(menu(), Help));
             key("down");
         },
         [&] {
             EXPECT_EQ(session().selectedItem(), 2); // About, over the separator
             key("enter");
         }});
    EXPECT_FALSE(session().active());
    EXPECT_TRUE(commandSent(IDM_ABOUT));
    EXPECT_EQ(commandCount(), 1);
}

TEST_F(MenuWindow, AltMnemonicOpensAndAMnemonicChooses) {
    key("alt+o");
    run({[&] {
        EXPECT_EQ(session().openPopup(), popupOf(menu(), Option));
        EXPECT_EQ(session().selectedItem(), 0);
        key("s");
    }});
    EXPECT_EQ(journal(), (std::vector<std::string>{"initmenu", "initpopup 2",
                                                   "command " + std::to_string(IDM_SHOWPLAYABLE) + " 0 0"}));
    // The keys released while the menu was open are up for the window system too.
    EXPECT_EQ(GetKeyState('O') & 0x8000, 0);
    EXPECT_EQ(GetKeyState(VK_MENU) & 0x8000, 0);

    // F10, then a title's mnemonic, then an item's.
    journal().clear();
    key("f10");
    run({[&] {
             EXPECT_EQ(session().selectedTitle(), Game);
             key("h");
         },
         [&] {
             EXPECT_EQ(session().openPopup(), popupOf(menu(), Help));
             key("e"); // no item of Help has it: nothing
         },
         [&] {
             EXPECT_TRUE(session().active());
             key("escape");
         },
         [&] {
             EXPECT_EQ(session().openPopup(), nullptr);
             EXPECT_EQ(session().selectedTitle(), Help); // backed out to the title
             key("g");
         },
         [&] { key("x"); }});
    EXPECT_TRUE(commandSent(IDM_EXIT));

    // Alt with a letter no title has opens nothing.
    journal().clear();
    key("alt+q");
    display::settle();
    EXPECT_FALSE(session().active());
    EXPECT_EQ(journal(), std::vector<std::string>{});
}

TEST_F(MenuWindow, EscapeBacksOutAndAltAloneLeaves) {
    clickTitle(Help);
    run({[&] { key("escape"); },
         [&] {
             EXPECT_TRUE(session().active());
             EXPECT_EQ(session().openPopup(), nullptr);
             EXPECT_EQ(session().selectedTitle(), Help);
             key("escape");
         }});
    EXPECT_FALSE(session().active());

    key("alt");
    run({[&] { key("alt"); }});
    EXPECT_FALSE(session().active());
    EXPECT_EQ(commandCount(), 0);
}

TEST_F(MenuWindow, ChangesWhileOpenShowAtOnce) {
    clickTitle(Option);
    run({[&] {
             EXPECT_EQ(GetMenuState(menu(), IDM_SHOWPLAYABLE, MF_BYCOMMAND), static_cast<UINT>(MF_CHECKED));
             CheckMenuItem(menu(), IDM_SHOWPLAYABLE, MF_UNCHECKED);
             EnableMenuItem(menu(), IDM_LOWSCORES, MF_GRAYED);
             key("shift");
         },
         [&] {
             EXPECT_EQ(session().openPopup(), popupOf(menu(), Option));
             key("down");
         },
         [&] {
             EXPECT_EQ(session().selectedItem(), 0); // the greyed Low Scores is passed over
             key("down");
         },
         [&] {
             EXPECT_EQ(session().selectedItem(), 0);
             key("enter");
         }});
    EXPECT_TRUE(commandSent(IDM_SHOWPLAYABLE));
    EnableMenuItem(menu(), IDM_LOWSCORES, MF_ENABLED);
    CheckMenuItem(menu(), IDM_SHOWPLAYABLE, MF_CHECKED);
}

} // namespace
} // namespace kavro::platform::menus::testing
