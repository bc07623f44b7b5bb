// An item's text as the resource writes it: "&New Deal\tCtrl+N". The label carries the
// mnemonic marker '&' ("&&" is a literal ampersand); the part after the tab is shown
// right-aligned as the key that does the same.
#pragma once

#include <string>
#include <string_view>

namespace kavro::platform::menus {

struct ItemText {
    std::string label;      // without the markers
    std::string shortcut;   // after the tab, empty when none
    int mnemonicIndex = -1; // index into label of the underlined character, -1 when none
    char mnemonic() const;  // lower-case mnemonic character, 0 when none
};

ItemText parseItemText(std::string_view text);

// Case-insensitive comparison of a typed character with a mnemonic.
bool mnemonicMatches(const ItemText& text, unsigned ch);

} // namespace kavro::platform::menus
