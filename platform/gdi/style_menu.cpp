// The classic look of menus: the bar's titles and the pull-downs.
#include <cstring>
#include <string_view>

#include "gdi/gdi.h"
#include "gdi/style.h"

namespace kavro::platform::gdi::style {

namespace {

// Width of a label as drawn: a '&' marks the next character, "&&" shows one '&'.
int labelWidth(HFONT font, std::string_view label) {
    int width = 0;
    for (size_t i = 0; i < label.size(); ++i) {
        // Stepping past the '&' measures the character after it: "E&xit" counts four characters,
        // "&&" one, and a lone '&' at the end none.
        if (label[i] == '&' && ++i == label.size()) break;
        width += textWidth(font, &label[i], 1);
    }
    return width;
}

// Both views point into the caller's text, which must outlive them.
struct ItemText {
    std::string_view label;
    std::string_view keys; // after the '\t', empty when none
};

// Splits at the first tab: "Undo\tCtrl+Z" gives "Undo" and "Ctrl+Z". Null text counts as empty.
ItemText splitItem(const char* text) {
    std::string_view all = text ? text : "";
    size_t tab = all.find('\t');
    if (tab == std::string_view::npos) return {all, {}};
    return {all.substr(0, tab), all.substr(tab + 1)};
}

// The length is passed along because a label cut at a tab has no terminator of its own. colorIndex
// is ignored when embossed.
void drawMenuText(HDC hdc, std::string_view s, const RECT& r, UINT format, int colorIndex, bool embossed) {
    const int length = static_cast<int>(s.size());
    format |= DT_SINGLELINE | DT_VCENTER;
    if (embossed) drawEmbossedText(hdc, s.data(), length, r, format);
    else drawText(hdc, s.data(), length, r, format, colorIndex);
}

} // namespace

HFONT menuFont(bool bold) { return dialogFont("MS Sans Serif", 8, bold); }

int popupItemHeight() { return fontHeight(menuFont()) + 5; }

// Has to agree with drawPopupItem on font and margins, so `bold` should equal the item's
// isDefault. The keys are measured raw, '&' included, as they are drawn with DT_NOPREFIX.
int popupItemWidth(const char* text, bool bold) {
    ItemText item = splitItem(text);
    HFONT font = menuFont(bold);
    int width = kPopupCheckColumn + labelWidth(font, item.label) + kPopupRightMargin;
    if (!item.keys.empty())
        width += kPopupShortcutGap + textWidth(font, item.keys.data(), static_cast<int>(item.keys.size()));
    return width;
}

int menuTitleWidth(const char* text) { return labelWidth(menuFont(), text ? text : "") + 2 * kMenuTitlePad; }

// Fills the background only when highlighted; otherwise the bar must already be painted under the
// title.
void drawMenuTitle(HDC hdc, const RECT& r, const char* text, const MenuItemState& state) {
    HGDIOBJ oldFont = SelectObject(hdc, menuFont());
    std::string_view label = text ? text : "";
    if (state.highlighted) {
        fillSysColor(hdc, r, COLOR_HIGHLIGHT);
        drawMenuText(hdc, label, r, DT_CENTER, state.grayed ? COLOR_GRAYTEXT : COLOR_HIGHLIGHTTEXT, false);
    } else {
        drawMenuText(hdc, label, r, DT_CENTER, COLOR_MENUTEXT, state.grayed);
    }
    SelectObject(hdc, oldFont);
}

void drawPopupFrame(HDC hdc, const RECT& r) {
    fillSysColor(hdc, inset(r, 2), COLOR_MENU);
    drawEdge(hdc, r, Edge::Raised);
}

void drawPopupItem(HDC hdc, const RECT& r, const char* text, const MenuItemState& state) {
    HGDIOBJ oldFont = SelectObject(hdc, menuFont(state.isDefault));
    fillSysColor(hdc, r, state.highlighted ? COLOR_HIGHLIGHT : COLOR_MENU);
    // Greyed text is embossed on the plain face; on the highlight it is simply grey.
    const bool embossed = state.grayed && !state.highlighted;
    // Also passed for greyed items off the highlight, where embossing makes it irrelevant.
    int ink = COLOR_MENUTEXT;
    if (state.highlighted) ink = state.grayed ? COLOR_GRAYTEXT : COLOR_HIGHLIGHTTEXT;
    ItemText item = splitItem(text);
    // Label and keys share this box, one aligned left and the other right; popupItemWidth provides
    // the gap between them.
    RECT box{r.left + kPopupCheckColumn, r.top, r.right - kPopupRightMargin, r.bottom};
    drawMenuText(hdc, item.label, box, DT_LEFT, ink, embossed);
    if (!item.keys.empty()) drawMenuText(hdc, item.keys, box, DT_RIGHT | DT_NOPREFIX, ink, embossed);
    if (state.checked) {
        const int cx = r.left + kPopupCheckColumn / 2, cy = r.top + (r.bottom - r.top) / 2;
        // The light copy must precede the grey one, which then covers all but its lower right rim.
        if (embossed) drawCheckMark(hdc, cx + 1, cy + 1, COLOR_BTNHIGHLIGHT);
        drawCheckMark(hdc, cx, cy, embossed ? COLOR_GRAYTEXT : ink);
    }
    SelectObject(hdc, oldFont);
}

void drawPopupSeparator(HDC hdc, const RECT& r) {
    // Two lines about the middle, dark above light, look like a groove: a row from 0 to 8 gets
    // them at 3 and 4.
    const int y = r.top + (r.bottom - r.top) / 2 - 1;
    fillSysColor(hdc, RECT{r.left + 1, y, r.right - 1, y + 1}, COLOR_BTNSHADOW);
    fillSysColor(hdc, RECT{r.left + 1, y + 1, r.right - 1, y + 2}, COLOR_BTNHIGHLIGHT);
}

// Centres the 7x7 mark on (cx, cy): a cx of 10 covers columns 7 to 13.
void drawCheckMark(HDC hdc, int cx, int cy, int colorIndex) {
    static constexpr const char* kRows[7] = {"......#", ".....##", "#...###", "##.###.",
                                             "#####..", ".###...", "..#...."};
    const COLORREF ink = GetSysColor(colorIndex);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 7; ++x)
            if (kRows[y][x] == '#') SetPixel(hdc, cx - 3 + x, cy - 3 + y, ink);
}

} // namespace kavro::platform::gdi::style
