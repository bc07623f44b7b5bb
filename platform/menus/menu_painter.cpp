/*
 * Draws the menu bar straight into a given device context and a pull-down into a picture of its
 * own, which the caller lays over the window. Item flags become a style state, and the style
 * module does the drawing from it. Nothing is kept between calls, so a change of state or
 * highlight shows only after another call.
 */
#include "menus/menu_painter.h"

#include "gdi/gdi.h"
#include "gdi/style.h"

namespace kavro::platform::menus {
namespace {

namespace style = gdi::style;

RECT toRECT(const Rect& r) { return RECT{r.left, r.top, r.right, r.bottom}; }

// A small right-pointing triangle for an item that leads to a further pull-down.
void drawArrow(HDC hdc, int x, int cy, int colorIndex) {
    // Four columns, each one pixel wide, with heights 7, 5, 3 and 1 centred on cy, form the
    // triangle.
    for (int i = 0; i < 4; ++i) style::fillSysColor(hdc, RECT{x + i, cy - 3 + i, x + i + 1, cy + 4 - i}, colorIndex);
}

void paintPopupItem(HDC hdc, const MenuItem& item, const Rect& r, bool selected) {
    if (item.isSeparator()) {
        style::drawPopupSeparator(hdc, toRECT(r));
        return;
    }
    style::MenuItemState state;
    state.highlighted = selected && !item.isInactive(); // what does nothing takes no highlight
    state.grayed = item.isGreyed();
    state.checked = (item.flags & MF_CHECKED) != 0;
    state.isDefault = item.byDefault;
    style::drawPopupItem(hdc, toRECT(r), item.text.c_str(), state);
    if (item.isPopup()) {
        // The arrow goes on top of the finished item, so its ink has to follow the item's state to
        // stay visible on a highlight.
        int ink = state.grayed ? COLOR_GRAYTEXT : state.highlighted ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT;
        drawArrow(hdc, r.right - style::kPopupRightMargin / 2 - 2, r.top + r.height() / 2, ink);
    }
}

} // namespace

void paintBar(HDC hdc, const Menu& menu, const Rect& bar, int selected) {
    style::fillSysColor(hdc, toRECT(bar), COLOR_MENU);
    std::vector<Rect> titles = layoutBar(menu, bar);
    for (size_t i = 0; i < titles.size(); ++i) {
        const MenuItem& item = menu.items[i];
        // An empty rectangle marks a title that found no room on the bar.
        if (titles[i].empty() || item.isSeparator()) continue;
        style::MenuItemState state;
        // An inactive title gets no highlight even while it is the selected one.
        state.highlighted = static_cast<int>(i) == selected && !item.isInactive();
        state.grayed = item.isGreyed();
        style::drawMenuTitle(hdc, toRECT(titles[i]), item.text.c_str(), state);
    }
}

Surface renderPopup(const Menu& menu, const PopupLayout& layout, int selected) {
    // The menu colour fills the whole picture first, so if no device context can be had the caller
    // still gets a plain panel of the right size.
    Surface picture(layout.width, layout.height, gdi::sysColorPixel(COLOR_MENU));
    HDC hdc = gdi::openSurfaceDC(picture, {0, 0}, Region(picture.bounds()));
    if (!hdc) return picture;
    style::drawPopupFrame(hdc, RECT{0, 0, layout.width, layout.height});
    // Bounded by both counts, because the layout may have been computed before the menu's items
    // changed.
    for (size_t i = 0; i < layout.items.size() && i < menu.items.size(); ++i)
        paintPopupItem(hdc, menu.items[i], layout.items[i], static_cast<int>(i) == selected);
    gdi::closeSurfaceDC(hdc);
    return picture;
}

} // namespace kavro::platform::menus
