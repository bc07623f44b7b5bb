// The classic look of menus: a light-grey bar with its titles, and pull-downs with a
// raised 3-D frame, check marks, etched separators and embossed greyed items.
#pragma once

#include "api/windows_api.h"
#include "base/geometry.h"
#include "base/surface.h"
#include "menus/menu_layout.h"
#include "menus/menu_store.h"

namespace kavro::platform::menus {

// Paints the whole bar; `selected` is the title shown highlighted, -1 for none.
void paintBar(HDC hdc, const Menu& menu, const Rect& bar, int selected);

// Draws a pull-down into a new picture of the layout's size; `selected` is the
// highlighted item, -1 for none.
Surface renderPopup(const Menu& menu, const PopupLayout& layout, int selected);

} // namespace kavro::platform::menus
