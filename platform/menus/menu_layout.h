// Where the parts of a menu lie: the titles on the bar and the items of a pull-down.
// Both the painter and the mouse hit tests use these, so they always agree.
#pragma once

#include <vector>

#include "base/geometry.h"
#include "menus/menu_store.h"

namespace kavro::platform::menus {

// The sizes come from the style module (gdi/style.h), which draws the parts.

// Title rectangles in the coordinates of `bar`, one per item of `menu` (a title that
// does not fit is empty).
std::vector<Rect> layoutBar(const Menu& menu, const Rect& bar);
int titleAt(const std::vector<Rect>& titles, Point p); // -1 when none

struct PopupLayout {
    int width = 0;
    int height = 0;
    std::vector<Rect> items; // pull-down coordinates
};
PopupLayout layoutPopup(const Menu& menu);
int popupItemAt(const PopupLayout& layout, Point local); // -1 when none

// Where a pop-up of `size` opens under `title` (a point for a shortcut menu), free to reach
// past the window that opens it and kept inside `screen` (both in that window's picture
// coordinates): shifted left when it would pass the screen's right side, moved above the
// title when it would pass the bottom and fits there, else pushed up as far as needed.
Point placePopup(const Rect& title, int width, int height, const Rect& screen);

} // namespace kavro::platform::menus
