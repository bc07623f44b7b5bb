// MENU: POPUP and MENUITEM statements with their options.
#include "parser_base.h"

namespace kavro::rc {

namespace {

struct MenuOption {
    const char* keyword;
    const char* flag;
};

// Each flag name is looked up in the symbol header when its keyword turns up, so a header has to
// define only the flags a script uses.
constexpr MenuOption kMenuOptions[] = {
    {"CHECKED", "MF_CHECKED"},           {"GRAYED", "MF_GRAYED"},
    {"INACTIVE", "MF_DISABLED"},         {"HELP", "MF_HELP"},
    {"MENUBARBREAK", "MF_MENUBARBREAK"}, {"MENUBREAK", "MF_MENUBREAK"},
};

// Options follow the item, each after a comma or a blank.
uint32_t menuOptions(ParserBase& p) {
    uint32_t flags = 0;
    for (;;) {
        // The comma is looked past, not consumed, until a known option is seen behind it. In ",
        // GRAYED HELP" the first round has ahead = 1 and takes two tokens, the second has ahead =
        // 0 and takes one.
        size_t ahead = p.peek().isPunct(",") ? 1 : 0;
        const MenuOption* found = nullptr;
        for (const MenuOption& o : kMenuOptions)
            if (p.cursor().peekKeyword(o.keyword, ahead)) found = &o;
        if (!found) {
            if (ahead) {
                // A comma with no option behind it is an error; stepping over it first makes the
                // message concern the token after the comma.
                p.cursor().next();
                p.cursor().failHere("a menu option (CHECKED, GRAYED, INACTIVE, HELP, MENUBARBREAK)");
            }
            return flags;
        }
        if (ahead) p.cursor().next();
        p.cursor().next();
        flags |= p.symbol(found->flag);
    }
}

// Expects BEGIN to be consumed already and consumes the matching END itself. Each pop-up recurses
// with depth + 1: the sixteenth nested pop-up reads its items at depth 16, and a seventeenth
// fails, which bounds the recursion.
void menuItems(ParserBase& p, std::vector<MenuItem>& items, int depth) {
    if (depth > 16) p.cursor().failHere("pop-ups nested at most 16 deep");
    for (;;) {
        if (p.acceptEnd()) return;
        MenuItem item;
        if (p.cursor().acceptKeyword("MENUITEM")) {
            if (p.cursor().acceptKeyword("SEPARATOR")) {
                item.flags = p.symbol("MF_SEPARATOR");
            } else {
                item.text = p.string("the item's text in quotes, or SEPARATOR,");
                p.comma("the item's command id");
                item.id = static_cast<uint16_t>(p.number("a command id", 0, 0xFFFF));
                item.flags = menuOptions(p);
            }
        } else if (p.cursor().acceptKeyword("POPUP")) {
            item.text = p.string("the pop-up's title in quotes");
            item.flags = p.symbol("MF_POPUP") | menuOptions(p);
            p.begin("the pop-up's items");
            menuItems(p, item.items, depth + 1);
        } else {
            // A missing END also ends up here, at the first token that cannot start an item.
            p.cursor().failHere("MENUITEM, POPUP or END");
        }
        items.push_back(std::move(item));
    }
}

} // namespace

void parseMenu(ParserBase& p, uint16_t id, Script& script) {
    Menu menu;
    menu.id = id;
    menu.language = p.language;
    p.skipMemoryOptions();
    for (;;) {
        if (p.cursor().acceptKeyword("LANGUAGE")) {
            // Applies to this menu alone; p.language, which later resources start from, stays as
            // it was.
            menu.language = p.languageStatement();
        } else if (p.cursor().acceptKeyword("CHARACTERISTICS") || p.cursor().acceptKeyword("VERSION")) {
            // The value is checked and dropped. The range admits both signed and unsigned 32-bit
            // spellings.
            p.number("a number", INT32_MIN, UINT32_MAX);
        } else {
            break;
        }
    }
    p.begin("the menu");
    menuItems(p, menu.items, 0);
    script.menus.push_back(std::move(menu));
}

} // namespace kavro::rc
