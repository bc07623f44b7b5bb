/*
 * Builds a window's system menu from constant tables. createSystemMenu picks the long or short
 * table by the window's style, has MenuStore turn it into a bar with one pop-up, then greys the
 * commands that applies refuses for the present style and minimised state.
 */
#include "menus/system_menu.h"

#include "menus/menu_store.h"

namespace kavro::platform::menus {
namespace {

constexpr res::MenuItemDef kFullItems[] = {
    {"&Restore", SC_RESTORE, 0, nullptr, 0},     {"&Move", SC_MOVE, 0, nullptr, 0},
    {"&Size", SC_SIZE, 0, nullptr, 0},           {"Mi&nimize", SC_MINIMIZE, 0, nullptr, 0},
    {"Ma&ximize", SC_MAXIMIZE, 0, nullptr, 0},   {nullptr, 0, MF_SEPARATOR, nullptr, 0},
    {"&Close\tAlt+F4", SC_CLOSE, 0, nullptr, 0},
};
constexpr res::MenuItemDef kShortItems[] = {
    {"&Move", SC_MOVE, 0, nullptr, 0},
    {nullptr, 0, MF_SEPARATOR, nullptr, 0},
    {"&Close\tAlt+F4", SC_CLOSE, 0, nullptr, 0},
};
// The last number must equal the length of the item table it points to, so a row added above needs
// its count raised here.
constexpr res::MenuItemDef kFullTitle[] = {{"", 0, MF_POPUP, kFullItems, 7}};
constexpr res::MenuItemDef kShortTitle[] = {{"", 0, MF_POPUP, kShortItems, 3}};

// Whether the command applies to a window of this style in this state. The layer keeps no
// maximised state, so a window is either shown normally or minimised.
bool applies(UINT command, DWORD style, bool iconic) {
    switch (command) {
    case SC_RESTORE:
        return iconic;
    case SC_MOVE:
        return !iconic;
    case SC_SIZE:
        return (style & WS_THICKFRAME) && !iconic;
    case SC_MINIMIZE:
        return (style & WS_MINIMIZEBOX) && !iconic;
    case SC_MAXIMIZE:
        return (style & WS_MAXIMIZEBOX) != 0;
    default:
        return true;
    }
}

} // namespace

HMENU createSystemMenu(HWND topLevel) {
    const DWORD style = static_cast<DWORD>(GetWindowLongA(topLevel, GWL_STYLE));
    // One of the three bits is enough for the long menu. A window with only WS_MINIMIZEBOX, shown
    // normally, gets Restore, Size and Maximize greyed, while Move, Minimize and Close stay live.
    const bool full = (style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) != 0;
    const res::MenuDef def{0, full ? kFullTitle : kShortTitle, 1};
    MenuStore& store = MenuStore::instance();
    HMENU bar = store.create(def);
    Menu* m = store.find(bar);
    // The commands lie in the pop-up of the bar's only title, not in the bar itself, hence the
    // second look-up.
    Menu* items = m && !m->items.empty() ? store.find(m->items[0].popup) : nullptr;
    if (!items) return bar;
    const bool iconic = IsIconic(topLevel) != FALSE;
    for (MenuItem& item : items->items) {
        if (item.isSeparator()) continue;
        if (!applies(item.id, style, iconic)) item.flags |= MF_GRAYED;
        item.byDefault = item.id == SC_CLOSE;
    }
    return bar;
}

} // namespace kavro::platform::menus
