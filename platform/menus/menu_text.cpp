/*
 * Splits an item's text at its first tab and strips the '&' markers from the label, noting which
 * character the mnemonic is.
 */
#include "menus/menu_text.h"

#include <cctype>

namespace kavro::platform::menus {

char ItemText::mnemonic() const {
    if (mnemonicIndex < 0 || mnemonicIndex >= static_cast<int>(label.size())) return 0;
    return static_cast<char>(std::tolower(static_cast<unsigned char>(label[mnemonicIndex])));
}

ItemText parseItemText(std::string_view text) {
    ItemText out;
    size_t tab = text.find('\t');
    std::string_view label = text.substr(0, tab);
    if (tab != std::string_view::npos) out.shortcut = std::string(text.substr(tab + 1));
    for (size_t i = 0; i < label.size(); ++i) {
        char c = label[i];
        // "Save &As" gives the label "Save As" and index 5, counted without the marker. A '&' that
        // ends the label marks nothing and is dropped.
        if (c == '&' && i + 1 < label.size()) {
            ++i;
            // "&&" is a literal ampersand; the first single marker names the mnemonic.
            if (label[i] != '&' && out.mnemonicIndex < 0) out.mnemonicIndex = static_cast<int>(out.label.size());
            out.label.push_back(label[i]);
        } else if (c != '&') {
            out.label.push_back(c);
        }
    }
    return out;
}

bool mnemonicMatches(const ItemText& text, unsigned ch) {
    char m = text.mnemonic();
    // The range check comes first because tolower is defined only for unsigned char values and
    // EOF.
    return m != 0 && ch < 256 && std::tolower(static_cast<int>(ch)) == static_cast<unsigned char>(m);
}

} // namespace kavro::platform::menus
