/*
 * Computes the rectangles of bar titles and pull-down items, finds the one under a point, and
 * picks the corner where a pull-down opens. It keeps no state: each result follows from the
 * arguments and the style module's measures, so a layout must be computed again after the menu's
 * items change.
 */
#include "menus/menu_layout.h"

#include <algorithm>

#include "gdi/style.h"

namespace kavro::platform::menus {

namespace style = gdi::style;

std::vector<Rect> layoutBar(const Menu& menu, const Rect& bar) {
    // Rectangles start empty and stay so for titles that do not fit, which keeps the indexes in
    // step with the menu's items.
    std::vector<Rect> titles(menu.items.size());
    int x = bar.left;
    // Titles run from the left; a help title and those after it are pushed to the right end.
    size_t helpFrom = menu.items.size();
    for (size_t i = 0; i < menu.items.size(); ++i)
        if (menu.items[i].flags & MF_HELP) {
            helpFrom = i;
            break;
        }
    auto width = [&](size_t i) { return style::menuTitleWidth(menu.items[i].text.c_str()); };
    for (size_t i = 0; i < helpFrom; ++i) {
        int w = width(i);
        // On a bar from 0 to 200, widths 40 and 50 give 0 to 40 and 40 to 90; a help title 45 wide
        // then takes 155 to 200.
        if (x + w <= bar.right) titles[i] = {x, bar.top + 1, x + w, bar.bottom - 1};
        // Advances even past a title that did not fit, so that no later one is squeezed into its
        // place.
        x += w;
    }
    int right = bar.right;
    // Counts down from the last item to helpFrom inclusive; the decrement inside the test keeps
    // the unsigned index from wrapping when helpFrom is 0.
    for (size_t i = menu.items.size(); i-- > helpFrom;) {
        int w = width(i);
        if (right - w >= x) titles[i] = {right - w, bar.top + 1, right, bar.bottom - 1};
        right -= w;
    }
    return titles;
}

int titleAt(const std::vector<Rect>& titles, Point p) {
    for (size_t i = 0; i < titles.size(); ++i)
        if (titles[i].contains(p)) return static_cast<int>(i);
    return -1;
}

PopupLayout layoutPopup(const Menu& menu) {
    PopupLayout out;
    // Labels are left-aligned and key texts right-aligned, so the widest item decides.
    int inner = 0;
    for (const MenuItem& item : menu.items)
        if (!item.isSeparator()) inner = std::max(inner, style::popupItemWidth(item.text.c_str(), item.byDefault));
    out.width = 2 * style::kPopupFrame + inner;
    int y = style::kPopupFrame;
    int itemHeight = style::popupItemHeight();
    for (const MenuItem& item : menu.items) {
        int h = item.isSeparator() ? style::kPopupSeparatorHeight : itemHeight;
        out.items.push_back({style::kPopupFrame, y, out.width - style::kPopupFrame, y + h});
        y += h;
    }
    out.height = y + style::kPopupFrame;
    return out;
}

int popupItemAt(const PopupLayout& layout, Point local) {
    for (size_t i = 0; i < layout.items.size(); ++i)
        if (layout.items[i].contains(local)) return static_cast<int>(i);
    return -1;
}

Point placePopup(const Rect& title, int width, int height, const Rect& screen) {
    Point at{title.left, title.bottom};
    if (at.x + width > screen.right) at.x = screen.right - width;
    // Comes after the shift to the left, so a pop-up wider than the screen shows its left edge.
    if (at.x < screen.left) at.x = screen.left;
    if (at.y + height > screen.bottom) {
        if (title.top - height >= screen.top) at.y = title.top - height;
        else at.y = std::max(screen.top, screen.bottom - height);
    }
    return at;
}

} // namespace kavro::platform::menus
